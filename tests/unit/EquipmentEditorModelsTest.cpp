#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "character/CharacterData.h"
#include "manager/EditorDialogIds.h"
#include "manager/EquipmentEditorModels.h"
#include "records/Database.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

// A small database: categories whose names begin alike ("剣", "剣技"), a
// rank that begins like another ("B", "BB"), duplicate groups for weapons
// and armour, three body parts.
class EquipmentEditorTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        AddRecords(database.weaponCategories, {"剣,剣:", "剣技,技:"});
        AddRecords(database.protectorCategories, {"金属鎧,金:", "盾,盾:"});
        AddRecords(database.ranks, {"B", "A", "BB"});
        AddRecords(database.weapons, {"小剣:剣:B:片手:5,0,10,10,0,0,0::100,0,0:短い",
                                      "大剣:剣:B:両手:18,0,30,10,0,0,0::800,0,0:",
                                      "重剣:剣:A:両手:22,0,34,10,0,0,0:[命中力]+2:3500,5,1:重い",
                                      "技剣:剣技:B:片手:8,1,12,9,0,0,0::500,0,0:",
                                      "長剣:剣:BB:片手:10,0,15,10,0,0,0::300,0,0:"});
        AddRecords(database.protectors, {"鎖帷子:金属鎧:B:12,0,5::500,0,0:", "板金鎧:金属鎧:B:18,-1,7::1200,0,0:",
                                         "小盾:盾:B:1,1,0::60,0,0:"});
        AddRecords(database.parts, {"頭:頭飾り,小物", "手:指輪,小物", "首:首飾り"});
        AddRecords(database.ornamentKinds, {"頭飾り", "指輪", "首飾り", "小物"});
        AddRecords(database.ornaments, {"額冠:頭飾り:知力+2:3000,0,0:", "銀の指輪:指輪::100,0,1:銀",
                                        "護符:首飾り:防護点+1:2000,0,0:"});
        AddRecords(database.itemKinds, {"冒険道具", "薬品"});
        AddRecords(database.items, {"ロープ:冒険道具:20,0,0:", "傷薬:薬品:100,0,0:HP"});
        folder.Write("dup.txt", "武器:大剣,重剣\n防具:鎖帷子,板金鎧\n");
        duplicateTable.LoadFile(folder.File("dup.txt"));
    }

    static WeaponData Weapon(const std::string& name) { return database.weapons.FindByName(name); }
    static ProtectorData Protector(const std::string& name) { return database.protectors.FindByName(name); }

    TempFolder folder;
};

TEST_F(EquipmentEditorTest, NameListsHoldTheRecordsOfTheVeryCategoryAndRank) {
    CharacterData character;
    EquipmentEditorModel<WeaponData> weapon(character, -1);
    EXPECT_EQ(weapon.CategoryChoices(), (Strings{"剣", "剣技"}));
    EXPECT_EQ(weapon.RankChoices(), (Strings{"B", "A", "BB"}));
    EquipmentEditorModel<ProtectorData> protector(character, -1);
    EquipmentEditorModel<OrnamentData> ornament(character, -1);
    EquipmentEditorModel<ItemData> item(character, -1);
    EXPECT_EQ(ornament.CategoryChoices(), (Strings{"頭飾り", "指輪", "首飾り", "小物"}));
    EXPECT_EQ(ornament.RankChoices(), Strings{});
    EXPECT_EQ(item.CategoryChoices(), (Strings{"冒険道具", "薬品"}));

    const struct {
        const char* note;
        Strings names;
        Strings expected;
    } cases[] = {
        {"剣/B: neither 剣技 nor rank BB", weapon.NameChoices("剣", "B"), {"小剣", "大剣"}},
        {"剣/A", weapon.NameChoices("剣", "A"), {"重剣"}},
        {"剣/BB", weapon.NameChoices("剣", "BB"), {"長剣"}},
        {"剣技/B", weapon.NameChoices("剣技", "B"), {"技剣"}},
        {"no rank", weapon.NameChoices("剣", ""), {}},
        {"unknown category", weapon.NameChoices("斧", "B"), {}},
        {"armour 金属鎧/B", protector.NameChoices("金属鎧", "B"), {"鎖帷子", "板金鎧"}},
        {"armour 盾/A", protector.NameChoices("盾", "A"), {}},
        {"accessory: the category alone", ornament.NameChoices("指輪", "whatever"), {"銀の指輪"}},
        {"item", item.NameChoices("薬品", ""), {"傷薬"}},
        {"empty category", item.NameChoices("", ""), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.names, c.expected) << c.note;

    EXPECT_EQ(ornament.PartChoices("小物"), (Strings{"頭", "手"}));
    EXPECT_EQ(ornament.PartChoices("首飾り"), Strings{"首"});
    EXPECT_EQ(ornament.PartChoices("首"), Strings{});
    EXPECT_TRUE(ornament.IsBodyPart("手"));
    EXPECT_FALSE(ornament.IsBodyPart("尾"));
}

template <class T>
class EquipmentEditorKindTest : public EquipmentEditorTest {};

// The sheet's row of a slot: the accessory list shows the body parts first.
template <class T>
int Row(const CharacterData& character, int slot) {
    if constexpr (std::is_same_v<T, OrnamentData>) return slot + static_cast<int>(character.GetParts().size());
    return slot;
}

using EquipmentKinds = ::testing::Types<WeaponData, ProtectorData, OrnamentData, ItemData>;
TYPED_TEST_SUITE(EquipmentEditorKindTest, EquipmentKinds);

// Opening with no row selected appends an empty entry at once; Cancel, and
// OK with an empty name, take it away again.
TYPED_TEST(EquipmentEditorKindTest, ANewEntryIsAppendedOnOpeningAndGoesWithoutAName) {
    using Kind = EquipmentKind<TypeParam>;
    CharacterData character;
    TypeParam first;
    first.name = "既存";
    Kind::Set(character, 0, first);

    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        EquipmentEditorModel<TypeParam> editor(character, -1);
        EXPECT_EQ(editor.Slot(), 1);
        editor.FinishOpening();
        EXPECT_EQ(Kind::Count(character), 2);
        if (ok) {
            editor.Ok("", {{Kind::kNameId, ""}}, "");
        } else {
            editor.Store({{Kind::kNameId, "途中の名前"}});
            editor.Cancel();
        }
        EXPECT_EQ(Kind::Count(character), 1);
        EXPECT_EQ(Kind::Get(character, 0).name, "既存");
    }

    // A name typed into the new entry stays on OK.
    EquipmentEditorModel<TypeParam> editor(character, -1);
    editor.FinishOpening();
    editor.Ok("新品", {{Kind::kNameId, "新品"}}, "");
    ASSERT_EQ(Kind::Count(character), 2);
    EXPECT_EQ(Kind::Get(character, 1).name, "新品");

    // An existing entry without a name is a blank row: Cancel drops it too,
    // and so does OK with the name cleared.
    TypeParam blank;
    Kind::Set(character, 2, blank);
    EquipmentEditorModel<TypeParam> cancelled(character, Row<TypeParam>(character, 2));
    cancelled.FinishOpening();
    cancelled.Cancel();
    EXPECT_EQ(Kind::Count(character), 2);
    EquipmentEditorModel<TypeParam> cleared(character, Row<TypeParam>(character, 0));
    cleared.FinishOpening();
    cleared.Ok("", {}, "");
    ASSERT_EQ(Kind::Count(character), 1);
    EXPECT_EQ(Kind::Get(character, 0).name, "新品");
}

// Every field with a control is stored from its text; names and texts that
// hold a separator of the item line are stored in the form the character
// file keeps, so the entry shows what a save writes and reads back.
TEST_F(EquipmentEditorTest, StoredFieldsTakeTheFormTheCharacterFileHolds) {
    CharacterData character;
    EquipmentEditorModel<WeaponData> editor(character, -1);
    editor.FinishOpening();
    editor.Ok("刀:改", {{IDC_WEAPON_CATEGORY, "剣"},      {IDC_WEAPON_RANK, "A:1"},       {IDC_WEAPON_NAME, "刀:改"},
                      {IDC_WEAPON_USAGE, "片手"},        {IDC_WEAPON_STRENGTH, "12"},    {IDC_WEAPON_ACCURACY, "-1"},
                      {IDC_WEAPON_POWER, "abc"},        {IDC_WEAPON_CRITICAL, "9"},     {IDC_WEAPON_DAMAGE, "2"},
                      {IDC_WEAPON_RANGE, "99999999999"}, {IDC_WEAPON_MAGAZINE, "6"},    {IDC_WEAPON_CODE, "a:b"},
                      {IDC_WEAPON_PRICE, "1500"},       {IDC_WEAPON_HONOUR, "5"},       {IDC_WEAPON_DECLARED, "1"},
                      {IDC_WEAPON_REMARKS, "一行目\r\n二行目: 続き"}},
              "");
    const WeaponData stored = character.GetWeapon(0);
    EXPECT_EQ(stored.name, "刀：改");
    EXPECT_EQ(stored.category, "剣");
    EXPECT_EQ(stored.rank, "A：1");
    EXPECT_EQ(stored.usage, "片手");
    EXPECT_EQ(stored.requiredStrength, 12);
    EXPECT_EQ(stored.accuracy, -1);
    EXPECT_EQ(stored.power, 0);
    EXPECT_EQ(stored.criticalValue, 9);
    EXPECT_EQ(stored.extraDamage, 2);
    EXPECT_EQ(stored.range, 2147483647);
    EXPECT_EQ(stored.magazine, 6);
    EXPECT_EQ(stored.code, "a：b");
    EXPECT_EQ(stored.price, 1500);
    EXPECT_EQ(stored.honour, 5);
    EXPECT_EQ(stored.declared, 1);
    EXPECT_EQ(stored.remarks, "一行目 二行目: 続き");

    ItemData item;
    item.name = "袋";
    character.SetItem(0, item);
    EquipmentEditorModel<ItemData> itemEditor(character, 0);
    itemEditor.FinishOpening();
    itemEditor.Ok("袋:大", {{IDC_ITEM_NAME, "袋:大"}, {IDC_ITEM_CATEGORY, "冒険\n道具"}, {IDC_ITEM_QUANTITY, "3"},
                           {IDC_ITEM_DECLARED, "0"}},
                  "");

    // What the editor stored is what the file gives back.
    ASSERT_EQ(character.Save(folder.File("c.txt")), 1);
    CharacterData loaded;
    ASSERT_EQ(loaded.Load(folder.File("c.txt")), 1);
    ASSERT_EQ(loaded.GetWeaponCount(), 1);
    EXPECT_EQ(loaded.GetWeapon(0).Serialize(), stored.Serialize());
    ASSERT_EQ(loaded.GetItemCount(), 1);
    EXPECT_EQ(loaded.GetItem(0).name, "袋：大");
    EXPECT_EQ(loaded.GetItem(0).category, "冒険 道具");
    EXPECT_EQ(loaded.GetItem(0).quantity, 3);
}

// Choosing a name copies the database record; weapons and armour take the
// category and rank of the combos, an item the category, an accessory keeps
// its own. An item's quantity becomes the record's, 0.
TEST_F(EquipmentEditorTest, ChoosingANameCopiesTheRecord) {
    CharacterData character;
    EquipmentEditorModel<WeaponData> weapon(character, -1);
    weapon.FinishOpening();
    weapon.ChooseName("重剣", "剣技", "BB");
    WeaponData chosen = character.GetWeapon(0);
    EXPECT_EQ(chosen.name, "重剣");
    EXPECT_EQ(chosen.category, "剣技");
    EXPECT_EQ(chosen.rank, "BB");
    EXPECT_EQ(chosen.power, 34);
    EXPECT_EQ(chosen.honour, 5);
    EXPECT_EQ(chosen.declared, 1);
    EXPECT_EQ(chosen.remarks, "重い");
    EXPECT_TRUE(character.IsWeaponEquipped(0));
    weapon.ChooseName("", "剣", "B");
    EXPECT_EQ(character.GetWeapon(0).name, "");
    EXPECT_EQ(character.GetWeapon(0).power, 0);

    EquipmentEditorModel<ProtectorData> protector(character, -1);
    protector.FinishOpening();
    protector.ChooseName("小盾", "盾", "A");
    EXPECT_EQ(character.GetProtector(0).rank, "A");
    EXPECT_EQ(character.GetProtector(0).evasion, 1);

    EquipmentEditorModel<OrnamentData> ornament(character, -1);
    ornament.FinishOpening();
    ornament.ChooseName("銀の指輪", "小物", "");
    EXPECT_EQ(character.GetOrnament(0).category, "指輪");
    EXPECT_EQ(character.GetOrnament(0).declared, 1);

    ItemData rope;
    rope.name = "ロープ";
    rope.quantity = 4;
    character.SetItem(0, rope);
    EquipmentEditorModel<ItemData> item(character, 0);
    item.FinishOpening();
    item.ChooseName("傷薬", "冒険道具", "");
    EXPECT_EQ(character.GetItem(0).name, "傷薬");
    EXPECT_EQ(character.GetItem(0).category, "冒険道具");
    EXPECT_EQ(character.GetItem(0).quantity, 0);
    EXPECT_EQ(character.GetItem(0).remarks, "HP");
}

// The category step stores the dialog first: a typed name stays in the
// entry while the name list changes.
TEST_F(EquipmentEditorTest, ChangingTheCategoryKeepsATypedName) {
    CharacterData character;
    EquipmentEditorModel<ItemData> editor(character, -1);
    editor.FinishOpening();
    editor.Store({{IDC_ITEM_CATEGORY, "薬品"}, {IDC_ITEM_NAME, "自作の薬"}, {IDC_ITEM_QUANTITY, "2"}});
    editor.SetCategory("冒険道具", "");
    EXPECT_EQ(editor.NameChoices("冒険道具", ""), Strings{"ロープ"});
    EXPECT_EQ(editor.Entry().name, "自作の薬");
    EXPECT_EQ(editor.Entry().category, "冒険道具");
    EXPECT_EQ(editor.Entry().quantity, 2);
}

// Opening marks a weapon or armour equipped so that its values show in
// force; Cancel puts back the entry, its unequipped state, and the entry
// of its duplicate group that the equipping displaced.
TEST_F(EquipmentEditorTest, CancelPutsBackTheEntryAndItsEquippedState) {
    CharacterData character;
    character.SetWeapon(0, Weapon("大剣"));
    character.EquipWeapon(0);
    character.SetWeapon(1, Weapon("重剣"));
    character.SetProtector(0, Protector("鎖帷子"));
    character.EquipProtector(0);
    character.SetProtector(1, Protector("板金鎧"));
    const CharacterData before = character;

    EquipmentEditorModel<WeaponData> weapon(character, 1);
    weapon.FinishOpening();
    EXPECT_TRUE(character.IsWeaponEquipped(1));
    EXPECT_EQ(character.GetWeaponList().effective, (std::set<unsigned>{1}));
    weapon.ChooseName("小剣", "剣", "B");
    weapon.StoreField(IDC_WEAPON_POWER, "99");
    weapon.Cancel();
    EXPECT_EQ(character.GetWeapon(1).Serialize(), Weapon("重剣").Serialize());
    EXPECT_FALSE(character.IsWeaponEquipped(1));
    EXPECT_TRUE(character.IsWeaponEquipped(0));
    EXPECT_EQ(character.GetWeaponList().effective, (std::set<unsigned>{0}));
    EXPECT_EQ(character.GetWeaponPower(0), before.GetWeaponPower(0));

    EquipmentEditorModel<ProtectorData> protector(character, 1);
    protector.FinishOpening();
    EXPECT_EQ(character.GetProtectorList().effective, (std::set<unsigned>{1}));
    protector.Cancel();
    EXPECT_FALSE(character.IsProtectorEquipped(1));
    EXPECT_EQ(character.GetProtectorList().effective, (std::set<unsigned>{0}));
    EXPECT_EQ(character.GetDefense(), before.GetDefense());
}

// Two wanted copies of one weapon: the later one took effect first. Putting
// the rule's steps back one by one would let the earlier one in instead;
// Cancel leaves the list exactly as it was.
TEST_F(EquipmentEditorTest, CancelKeepsWhichOfTwoEqualEntriesIsInEffect) {
    CharacterData character;
    character.SetWeapon(0, Weapon("大剣"));
    character.SetWeapon(1, Weapon("大剣"));
    character.EquipWeapon(1);
    character.EquipWeapon(0);
    character.SetWeapon(2, Weapon("重剣"));
    ASSERT_EQ(character.GetWeaponList().effective, (std::set<unsigned>{1}));

    EquipmentEditorModel<WeaponData> editor(character, 2);
    editor.FinishOpening();
    ASSERT_EQ(character.GetWeaponList().effective, (std::set<unsigned>{2}));
    editor.Cancel();
    EXPECT_EQ(character.GetWeaponList().effective, (std::set<unsigned>{1}));
    EXPECT_TRUE(character.IsWeaponEquipped(0));
    EXPECT_FALSE(character.IsWeaponEquipped(2));
}

// 重剣 took effect and refused 大剣, both wanted; armour alike. Renamed out
// of the group in its editor, the entry no longer refuses anything: what
// its former name refused takes effect, as when the file is read back.
TEST_F(EquipmentEditorTest, AnEntryRenamedOutOfItsGroupNoLongerRefusesIt) {
    const struct {
        const char* note;
        bool weapon;
        bool ok;
        std::set<unsigned> effective;
    } cases[] = {
        {"weapon renamed, OK", true, true, {0, 1}},
        {"weapon renamed, cancelled", true, false, {0}},
        {"armour renamed, OK", false, true, {0, 1}},
        {"armour renamed, cancelled", false, false, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CharacterData character;
        character.SetWeapon(0, Weapon("重剣"));
        character.SetWeapon(1, Weapon("大剣"));
        character.SetProtector(0, Protector("板金鎧"));
        character.SetProtector(1, Protector("鎖帷子"));
        for (unsigned i : {0u, 1u}) {
            character.EquipWeapon(i);
            character.EquipProtector(i);
        }
        ASSERT_EQ(character.GetWeaponList().effective, std::set<unsigned>{0});
        ASSERT_EQ(character.GetProtectorList().effective, std::set<unsigned>{0});

        const auto rename = [&](auto kind, const std::string& name, const std::string& category, int nameId) {
            EquipmentEditorModel<decltype(kind)> editor(character, 0);
            editor.FinishOpening();
            editor.ChooseName(name, category, "B");
            if (c.ok)
                editor.Ok(name, {{nameId, name}}, "");
            else
                editor.Cancel();
        };
        if (c.weapon)
            rename(WeaponData(), "小剣", "剣", IDC_WEAPON_NAME);
        else
            rename(ProtectorData(), "小盾", "盾", IDC_PROTECTOR_NAME);
        const auto effective = [&](const CharacterData& ch) {
            return c.weapon ? ch.GetWeaponList().effective : ch.GetProtectorList().effective;
        };
        EXPECT_EQ(effective(character), c.effective);
        ASSERT_EQ(character.Save(folder.File("read.txt")), 1);
        CharacterData read;
        ASSERT_EQ(read.Load(folder.File("read.txt")), 1);
        EXPECT_EQ(effective(read), effective(character));
        EXPECT_EQ(read.GetDefense(), character.GetDefense());
        EXPECT_EQ(read.GetWeaponPower(1), character.GetWeaponPower(1));
    }
}

// OK keeps what was stored; an edited weapon stays equipped, as opening
// marked it.
TEST_F(EquipmentEditorTest, OkKeepsTheEditedEntryEquipped) {
    CharacterData character;
    character.SetWeapon(0, Weapon("小剣"));
    EquipmentEditorModel<WeaponData> editor(character, 0);
    editor.FinishOpening();
    editor.Ok("小剣", {{IDC_WEAPON_NAME, "小剣"}, {IDC_WEAPON_REMARKS, "研いだ"}}, "");
    EXPECT_EQ(character.GetWeapon(0).remarks, "研いだ");
    EXPECT_EQ(character.GetWeapon(0).power, 10);
    EXPECT_TRUE(character.IsWeaponEquipped(0));
}

// Each row: the entry's number, its revision and its total; the base edit
// reaches the entry as it changes. Lv and 能力 hold numbers only for a
// weapon with a category that a class trains.
TEST_F(EquipmentEditorTest, ValueRowsFollowTheEntry) {
    AddRecords(database.skillTables, {"主:1000,1000,1500"});
    AddRecords(database.skills, {"剣士,剣:主:"});
    AddRecords(database.bases, {"命中力[剣]:剣士/器用度", "追加ダメージ[剣]:剣士/筋力"});
    CharacterData character;
    character.SetAbilityDice({12, 12, 18, 0, 0, 0});
    character.SetSkills({ClassEntry("剣士", 2)});
    character.SetWeapon(0, Weapon("重剣"));

    EquipmentEditorModel<WeaponData> editor(character, 0);
    editor.FinishOpening();
    std::vector<ValueRowView> rows = editor.ValueRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].baseId, IDC_WEAPON_STRENGTH);
    EXPECT_EQ(rows[0].base, 22);
    EXPECT_FALSE(rows[0].level.has_value());
    const ValueRowView& accuracy = rows[1];
    EXPECT_EQ(accuracy.base, 0);
    EXPECT_EQ(accuracy.revision, 2);  // the own code's [命中力]+2
    EXPECT_EQ(accuracy.total, character.GetWeaponAccuracy(0));
    EXPECT_EQ(accuracy.level, 2);
    EXPECT_EQ(accuracy.ability, character.GetWeaponAccuracyAbilityPart(0));
    EXPECT_EQ(accuracy.levelId, IDC_WEAPON_ACCURACY_LEVEL);
    EXPECT_EQ(rows[4].level, 2);

    editor.StoreField(IDC_WEAPON_ACCURACY, "3");
    const std::optional<ValueRowView> changed = editor.ValueRowOf(IDC_WEAPON_ACCURACY);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->base, 3);
    EXPECT_EQ(changed->total, accuracy.total + 3);
    EXPECT_EQ(character.GetWeapon(0).accuracy, 3);
    EXPECT_FALSE(editor.ValueRowOf(IDC_WEAPON_RANGE).has_value());

    // The code edit changes the revisions.
    editor.StoreField(IDC_WEAPON_CODE, "[命中力]+5");
    EXPECT_EQ(editor.ValueRowOf(IDC_WEAPON_ACCURACY)->revision, 5);

    // Without a category, or in one no class trains, Lv and 能力 show "―".
    editor.SetCategory("", "A");
    EXPECT_FALSE(editor.ValueRows()[1].level.has_value());
    EXPECT_FALSE(editor.ValueRows()[1].ability.has_value());
    editor.SetCategory("剣技", "A");
    EXPECT_FALSE(editor.ValueRows()[4].level.has_value());

    CharacterData other;
    other.SetProtector(0, Protector("板金鎧"));
    EquipmentEditorModel<ProtectorData> armour(other, 0);
    armour.FinishOpening();
    const std::vector<ValueRowView> armourRows = armour.ValueRows();
    ASSERT_EQ(armourRows.size(), 3u);
    EXPECT_EQ(armourRows[1].baseId, IDC_PROTECTOR_EVASION);
    EXPECT_EQ(armourRows[1].base, -1);
    EXPECT_EQ(armourRows[2].total, 7);
    EXPECT_EQ(armourRows[2].totalId, IDC_PROTECTOR_DEFENSE_TOTAL);
    EXPECT_TRUE(EquipmentEditorModel<ItemData>(other, -1).ValueRows().empty());
}

class OrnamentEditorTest : public EquipmentEditorTest {
protected:
    // Worn: 額冠 on 頭; carried: 護符, 銀の指輪.
    CharacterData Wearing() {
        CharacterData character;
        character.SetOrnament(0, database.ornaments.FindByName("額冠"));
        character.EquipOrnament("頭", 0);
        character.SetOrnament(0, database.ornaments.FindByName("護符"));
        character.SetOrnament(1, database.ornaments.FindByName("銀の指輪"));
        return character;
    }
};

// The sheet's accessory list shows the three body parts first; a carried
// row's slot is its row minus the parts.
TEST_F(OrnamentEditorTest, ACarriedRowEditsThatAccessory) {
    CharacterData character = Wearing();
    EquipmentEditorModel<OrnamentData> editor(character, 4);
    EXPECT_EQ(editor.Slot(), 1);
    EXPECT_EQ(editor.SavedPart(), "");
    EXPECT_EQ(editor.Backup().name, "銀の指輪");
    editor.FinishOpening();
    editor.Ok("銀の指輪", {{IDC_ORNAMENT_NAME, "銀の指輪"}}, "手");
    EXPECT_EQ(character.GetEquippedOrnament("手").name, "銀の指輪");
    EXPECT_EQ(character.GetOrnamentCount(), 1);
}

// A body-part row takes the worn accessory off, so it is edited as the last
// carried one; OK wears it on the part in the combo.
TEST_F(OrnamentEditorTest, ABodyPartRowEditsTheAccessoryWornThere) {
    const struct {
        const char* note;
        std::string part;
        std::string wornOnHead;
        int carried;
    } cases[] = {
        {"worn again on its part", "頭", "額冠", 2},
        {"no part: it stays carried, at the end", "", "", 3},
        {"a part the character lacks: carried too", "尾", "", 3},
        {"another part", "手", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CharacterData character = Wearing();
        EquipmentEditorModel<OrnamentData> editor(character, 0);
        EXPECT_EQ(editor.SavedPart(), "頭");
        EXPECT_EQ(editor.Slot(), 2);
        EXPECT_EQ(editor.Backup().name, "額冠");
        EXPECT_EQ(character.GetEquippedOrnament("頭").name, "");
        editor.FinishOpening();
        editor.Ok("額冠", {{IDC_ORNAMENT_NAME, "額冠"}, {IDC_ORNAMENT_REMARKS, "磨いた"}}, c.part);
        EXPECT_EQ(character.GetEquippedOrnament("頭").name, c.wornOnHead);
        EXPECT_EQ(character.GetOrnamentCount(), c.carried);
        const OrnamentData edited = c.carried == 3 ? character.GetOrnament(2) : character.GetEquippedOrnament(c.part);
        EXPECT_EQ(edited.name, "額冠");
        EXPECT_EQ(edited.remarks, "磨いた");
    }
}

// Cancel wears the accessory on its part again as it was: the dialog's
// edits do not stay in it, and the carried list keeps its order.
TEST_F(OrnamentEditorTest, CancelPutsAWornAccessoryBackAsItWas) {
    CharacterData character = Wearing();
    const CharacterData before = character;
    EquipmentEditorModel<OrnamentData> editor(character, 0);
    editor.FinishOpening();
    editor.Store({{IDC_ORNAMENT_NAME, "別物"}, {IDC_ORNAMENT_CODE, "知力+9"}});
    editor.Cancel();
    EXPECT_EQ(character.GetEquippedOrnament("頭").Serialize(), before.GetEquippedOrnament("頭").Serialize());
    ASSERT_EQ(character.GetOrnamentCount(), 2);
    EXPECT_EQ(character.GetOrnament(0).name, "護符");
    EXPECT_EQ(character.GetOrnament(1).name, "銀の指輪");
    EXPECT_EQ(character.GetAbility("知力"), before.GetAbility("知力"));

    // An empty part: a new accessory, gone on Cancel; worn there on OK.
    EquipmentEditorModel<OrnamentData> empty(character, 2);
    EXPECT_EQ(empty.SavedPart(), "首");
    EXPECT_EQ(empty.Backup().name, "");
    empty.FinishOpening();
    EXPECT_EQ(character.GetOrnamentCount(), 3);
    empty.Cancel();
    EXPECT_EQ(character.GetOrnamentCount(), 2);
    EXPECT_EQ(character.GetEquippedOrnament("首").name, "");

    EquipmentEditorModel<OrnamentData> added(character, 2);
    added.FinishOpening();
    added.ChooseName("護符", "首飾り", "");
    added.Ok("護符", {{IDC_ORNAMENT_NAME, "護符"}}, "首");
    EXPECT_EQ(character.GetEquippedOrnament("首").name, "護符");
    EXPECT_EQ(character.GetOrnamentCount(), 2);
}

// A worn accessory without a name is a blank: Cancel drops it, as for the
// other lists.
TEST_F(OrnamentEditorTest, CancelDropsANamelessWornAccessory) {
    CharacterData character = Wearing();
    character.SetOrnament(2, OrnamentData());
    character.EquipOrnament("手", 2);
    ASSERT_EQ(character.GetOrnamentList().worn.count("手"), 1u);
    EquipmentEditorModel<OrnamentData> editor(character, 1);
    editor.FinishOpening();
    editor.Cancel();
    EXPECT_EQ(character.GetOrnamentList().worn.count("手"), 0u);
    EXPECT_EQ(character.GetOrnamentCount(), 2);
    EXPECT_EQ(character.GetEquippedOrnament("頭").name, "額冠");
}

// 額冠 and 護符 share a group, 護符 later: worn on 首 after 額冠 on 頭, it
// refused 額冠. Renamed out of the group on its part, 護符 no longer
// refuses it, as the character read back from its file has it too.
TEST_F(OrnamentEditorTest, AnAccessoryRenamedOnItsPartNoLongerRefusesItsFormerGroup) {
    folder.Write("dup.txt", "装飾品:額冠,護符\n");
    duplicateTable.LoadFile(folder.File("dup.txt"));
    using Parts = std::set<std::string>;
    const struct {
        const char* note;
        std::string name;
        bool ok;
        Parts effective;
    } cases[] = {
        {"renamed, OK", "守り石", true, {"頭", "首"}},
        {"the same name, OK", "護符", true, {"首"}},
        {"renamed, cancelled", "守り石", false, {"首"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CharacterData character = Wearing();
        character.EquipOrnament("首", 0);
        ASSERT_EQ(character.GetOrnamentList().effectiveParts, Parts{"首"});
        EquipmentEditorModel<OrnamentData> editor(character, 2);
        ASSERT_EQ(editor.SavedPart(), "首");
        editor.FinishOpening();
        editor.Store({{IDC_ORNAMENT_NAME, c.name}, {IDC_ORNAMENT_REMARKS, "磨いた"}});
        if (c.ok)
            editor.Ok(c.name, {{IDC_ORNAMENT_NAME, c.name}}, "首");
        else
            editor.Cancel();
        EXPECT_EQ(character.GetOrnamentList().effectiveParts, c.effective);
        ASSERT_EQ(character.Save(folder.File("read.txt")), 1);
        CharacterData read;
        ASSERT_EQ(read.Load(folder.File("read.txt")), 1);
        EXPECT_EQ(read.GetOrnamentList().effectiveParts, c.effective);
        EXPECT_EQ(character.GetAbility("知力"), read.GetAbility("知力"));
    }
}

// Codes that add body parts: the weapon 篭手 and the belt 腕帯 each add a
// hand (手2, 手3), the armour 四脚鎧 a foot (足2), the class 多腕術師 a
// hand as well. A ring is worn on 手2, another on 手3, boots on 足2.
class PartAddingEditorTest : public EquipmentEditorTest {
protected:
    void SetUp() override {
        EquipmentEditorTest::SetUp();
        AddRecords(database.weaponCategories, {"格闘,格:"});
        AddRecords(database.weapons, {"篭手:格闘:B:片手:3,0,10,11,0,0,0:部位+手:2200,0,0:"});
        AddRecords(database.protectors, {"四脚鎧:金属鎧:B:14,0,6:部位+足:3000,0,0:"});
        AddRecords(database.parts, {"腰:帯", "足:靴", "背:帯"});
        AddRecords(database.ornamentKinds, {"帯", "靴"});
        AddRecords(database.ornaments, {"腕帯:帯:部位+手:8000,0,0:", "金の指輪:指輪:器用度+1:200,0,0:",
                                        "早足の靴:靴:移動力+1:1500,0,0:"});
        AddRecords(database.skillTables, {"主:1000,1000"});
        AddRecords(database.skills, {"多腕術師,腕:主:部位+手"});
    }

    // Weapons 大剣 (equipped, in the group of 重剣) and 篭手 (equipped);
    // armour 四脚鎧 (equipped); 腕帯 on 腰; the rings and boots on the
    // added parts; 護符 carried.
    CharacterData Equipped(const OrnamentData& belt) {
        CharacterData character;
        character.SetWeapon(0, Weapon("大剣"));
        character.EquipWeapon(0);
        character.SetWeapon(1, Weapon("篭手"));
        character.EquipWeapon(1);
        character.SetProtector(0, Protector("四脚鎧"));
        character.EquipProtector(0);
        const auto wear = [&](const OrnamentData& ornament, const std::string& part) {
            character.SetOrnament(0, ornament);
            character.EquipOrnament(part, 0);
        };
        wear(belt, "腰");
        wear(Ornament("銀の指輪"), "手2");
        wear(Ornament("金の指輪"), "手3");
        wear(Ornament("早足の靴"), "足2");
        character.SetOrnament(0, Ornament("護符"));
        EXPECT_EQ(PartsOf(character), "頭,手,手2,手3,首,腰,足,足2,背");
        return character;
    }
    CharacterData Equipped() { return Equipped(Ornament("腕帯")); }

    static OrnamentData Ornament(const std::string& name) { return database.ornaments.FindByName(name); }

    static std::string PartsOf(const CharacterData& character) {
        std::string names;
        for (const PartData& part : character.GetParts()) names += (names.empty() ? "" : ",") + part.name;
        return names;
    }

    // All that an edit can change: the saved file, which entries take
    // effect, the body parts and a value that follows the worn rings.
    std::string State(const CharacterData& character) {
        EXPECT_EQ(character.Save(folder.File("state.txt")), 1);
        std::string state = folder.Read("state.txt") + "\n";
        for (unsigned index : character.GetWeaponList().effective) state += "w" + std::to_string(index) + " ";
        for (unsigned index : character.GetProtectorList().effective) state += "p" + std::to_string(index) + " ";
        for (const std::string& part : character.GetOrnamentList().effectiveParts) state += part + " ";
        return state + "\n" + PartsOf(character) + "\n" + std::to_string(character.GetAbility("器用度"));
    }

    // The sheet's row of a body part.
    static int PartRow(const CharacterData& character, const std::string& part) {
        const std::vector<PartData>& parts = character.GetParts();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].name == part) return static_cast<int>(i);
        ADD_FAILURE() << "no part " << part;
        return -1;
    }
};

// Whatever the editor went through, OK leaves the character exactly as if
// only the final state had been chosen, and Cancel exactly as it was.
TEST_F(PartAddingEditorTest, OnlyTheFinalStateReachesTheCharacter) {
    using Edit = std::function<void(CharacterData&)>;
    using W = EquipmentEditorModel<WeaponData>;
    using P = EquipmentEditorModel<ProtectorData>;
    using O = EquipmentEditorModel<OrnamentData>;
    const Edit nothing = [](CharacterData&) {};
    const struct {
        const char* note;
        Edit edits;
        Edit finalOnly;
    } cases[] = {
        {"a weapon's code backspaced through 部位+ and back, OK",
         [](CharacterData& c) {
             W editor(c, 1);
             editor.FinishOpening();
             editor.StoreField(IDC_WEAPON_CODE, "部位+");
             editor.StoreField(IDC_WEAPON_CODE, "部位+手");
             editor.Ok("篭手", {{IDC_WEAPON_CODE, "部位+手"}}, "");
         },
         [](CharacterData& c) {
             W editor(c, 1);
             editor.FinishOpening();
             editor.Ok("篭手", {{IDC_WEAPON_CODE, "部位+手"}}, "");
         }},
        {"the same, cancelled",
         [](CharacterData& c) {
             W editor(c, 1);
             editor.FinishOpening();
             editor.StoreField(IDC_WEAPON_CODE, "部位+");
             editor.StoreField(IDC_WEAPON_CODE, "部位+手");
             editor.Cancel();
         },
         nothing},
        {"a weapon's code left at 部位+, OK",
         [](CharacterData& c) {
             W editor(c, 1);
             editor.FinishOpening();
             editor.StoreField(IDC_WEAPON_CODE, "部位+手,器用度+1");
             editor.StoreField(IDC_WEAPON_CODE, "部位+");
             editor.Ok("篭手", {}, "");
         },
         [](CharacterData& c) {
             W editor(c, 1);
             editor.FinishOpening();
             editor.StoreField(IDC_WEAPON_CODE, "部位+");
             editor.Ok("篭手", {}, "");
         }},
        {"an armour's code backspaced through 部位+ and back, OK",
         [](CharacterData& c) {
             P editor(c, 0);
             editor.FinishOpening();
             editor.StoreField(IDC_PROTECTOR_CODE, "部位+");
             editor.StoreField(IDC_PROTECTOR_CODE, "部位+足");
             editor.Ok("四脚鎧", {}, "");
         },
         [](CharacterData& c) {
             P editor(c, 0);
             editor.FinishOpening();
             editor.Ok("四脚鎧", {}, "");
         }},
        {"a weapon's name browsed through the group sibling of an equipped one and back, OK",
         [](CharacterData& c) {
             W editor(c, 1);
             editor.FinishOpening();
             editor.ChooseName("重剣", "剣", "A");
             editor.ChooseName("小剣", "剣", "B");
             editor.ChooseName("篭手", "格闘", "B");
             editor.Ok("篭手", {}, "");
         },
         [](CharacterData& c) {
             W editor(c, 1);
             editor.FinishOpening();
             editor.ChooseName("篭手", "格闘", "B");
             editor.Ok("篭手", {}, "");
         }},
        {"a new weapon browsed through the sibling to another name, OK",
         [](CharacterData& c) {
             W editor(c, -1);
             editor.FinishOpening();
             editor.ChooseName("重剣", "剣", "A");
             editor.ChooseName("小剣", "剣", "B");
             editor.Ok("小剣", {}, "");
         },
         [](CharacterData& c) {
             W editor(c, -1);
             editor.FinishOpening();
             editor.ChooseName("小剣", "剣", "B");
             editor.Ok("小剣", {}, "");
         }},
        {"an unchanged belt that adds 手3, OK on its part",
         [this](CharacterData& c) {
             O editor(c, PartRow(c, "腰"));
             editor.FinishOpening();
             editor.Ok("腕帯", {{IDC_ORNAMENT_NAME, "腕帯"}, {IDC_ORNAMENT_CODE, "部位+手"}}, "腰");
         },
         nothing},
        {"the belt, cancelled",
         [this](CharacterData& c) {
             O editor(c, PartRow(c, "腰"));
             editor.FinishOpening();
             editor.ChooseName("護符", "首飾り", "");
             editor.Cancel();
         },
         nothing},
        {"the ring on 手3, unchanged, OK on its part",
         [this](CharacterData& c) {
             O editor(c, PartRow(c, "手3"));
             editor.FinishOpening();
             editor.Ok("金の指輪", {}, "手3");
         },
         nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CharacterData edited = Equipped();
        CharacterData chosen = edited;
        c.edits(edited);
        c.finalOnly(chosen);
        EXPECT_EQ(State(edited), State(chosen));
    }
}

// A belt re-worn with a new remark, or moved to another part that takes
// belts, keeps what its added hand wears; cleared of its part, it is
// carried at the end and its hand goes, with the ring there.
TEST_F(PartAddingEditorTest, ABeltThatAddsAPartKeepsWhatThePartWears) {
    const struct {
        const char* note;
        std::string part;
        std::string onWaist;
        std::string onBack;
        std::string onThirdHand;
        Strings carried;
    } cases[] = {
        {"its own part", "腰", "腕帯", "", "金の指輪", {"護符"}},
        {"another part", "背", "", "腕帯", "金の指輪", {"護符"}},
        {"no part", "", "", "", "", {"護符", "腕帯", "金の指輪"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CharacterData character = Equipped();
        EquipmentEditorModel<OrnamentData> editor(character, PartRow(character, "腰"));
        editor.FinishOpening();
        editor.Ok("腕帯", {{IDC_ORNAMENT_NAME, "腕帯"}, {IDC_ORNAMENT_REMARKS, "締め直した"}}, c.part);
        EXPECT_EQ(character.GetEquippedOrnament("腰").name, c.onWaist);
        EXPECT_EQ(character.GetEquippedOrnament("背").name, c.onBack);
        EXPECT_EQ(character.GetEquippedOrnament("手3").name, c.onThirdHand);
        EXPECT_EQ(character.GetEquippedOrnament("手2").name, "銀の指輪");
        Strings carried;
        for (int i = 0; i < character.GetOrnamentCount(); ++i) carried.push_back(character.GetOrnament(i).name);
        EXPECT_EQ(carried, c.carried);
        const OrnamentData belt = c.part.empty() ? character.GetOrnament(1) : character.GetEquippedOrnament(c.part);
        EXPECT_EQ(belt.remarks, "締め直した");
    }
}

// A nameless accessory that adds a hand is a blank: Cancel and OK drop it,
// not the ring that the hand wore, which is carried once the hand is gone.
TEST_F(PartAddingEditorTest, ANamelessPartAddingAccessoryIsDroppedItself) {
    OrnamentData blank;
    blank.category = "帯";
    blank.code = "部位+手";
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CharacterData character = Equipped(blank);
        EquipmentEditorModel<OrnamentData> editor(character, PartRow(character, "腰"));
        EXPECT_EQ(editor.SavedPart(), "腰");
        editor.FinishOpening();
        if (ok)
            editor.Ok("", {}, "腰");
        else
            editor.Cancel();
        EXPECT_EQ(character.GetEquippedOrnament("腰").name, "");
        EXPECT_EQ(character.GetOrnamentList().worn.count("腰"), 0u);
        EXPECT_EQ(PartsOf(character), "頭,手,手2,首,腰,足,足2,背");
        Strings carried;
        for (int i = 0; i < character.GetOrnamentCount(); ++i) carried.push_back(character.GetOrnament(i).name);
        EXPECT_EQ(carried, (Strings{"護符", "金の指輪"}));
        EXPECT_EQ(character.GetEquippedOrnament("手2").name, "銀の指輪");
    }
}

// A ring that adds a hand (手2) on 手, a second ring on 手2. Moving the
// second ring onto 手 takes the first off, and with it 手2: the second ring
// is worn on 手 once, the first carried at the end.
TEST_F(PartAddingEditorTest, AnAccessoryMovedOntoThePartThatAddsItsOwnIsWornOnce) {
    AddRecords(database.ornaments, {"双子の指輪:指輪:部位+手:5000,0,0:"});
    CharacterData character;
    character.SetOrnament(0, Ornament("双子の指輪"));
    character.EquipOrnament("手", 0);
    character.SetOrnament(0, Ornament("銀の指輪"));
    character.EquipOrnament("手2", 0);
    character.SetOrnament(0, Ornament("護符"));
    ASSERT_EQ(PartsOf(character), "頭,手,手2,首,腰,足,背");

    EquipmentEditorModel<OrnamentData> editor(character, PartRow(character, "手2"));
    editor.FinishOpening();
    editor.Ok("銀の指輪", {{IDC_ORNAMENT_NAME, "銀の指輪"}, {IDC_ORNAMENT_REMARKS, "付け替えた"}}, "手");
    EXPECT_EQ(character.GetEquippedOrnament("手").name, "銀の指輪");
    EXPECT_EQ(character.GetEquippedOrnament("手").remarks, "付け替えた");
    EXPECT_EQ(PartsOf(character), "頭,手,首,腰,足,背");
    Strings carried;
    for (int i = 0; i < character.GetOrnamentCount(); ++i) carried.push_back(character.GetOrnament(i).name);
    EXPECT_EQ(carried, (Strings{"護符", "双子の指輪"}));
}

}  // namespace
