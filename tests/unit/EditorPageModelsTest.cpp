#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditorIds.h"
#include "editor/EquipmentPageModels.h"
#include "editor/MagicPageModels.h"
#include "editor/PageFields.h"
#include "tests/unit/EditorRecordFields.h"

namespace {

using Strings = std::vector<std::string>;
using Entries = std::map<int, Strings>;
using IdTexts = std::vector<std::pair<int, std::string>>;

IdTexts Written(const std::vector<ShownControl>& shown) {
    IdTexts texts;
    for (const ShownControl& control : shown) texts.emplace_back(control.id, control.text);
    return texts;
}

bool BeginsWith(const std::string& entry, const std::string& text) {
    if (entry.size() < text.size()) return false;
    return std::equal(text.begin(), text.end(), entry.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// What the controls give back after a show, as the window's boxes behave: a
// choice box selects the first entry that begins with the text (or with the
// fallback) and then gives that entry.
ControlTexts ReadBack(const std::vector<ShownControl>& shown, const Entries& entries = {}) {
    ControlTexts texts;
    for (const ShownControl& control : shown) {
        std::string text = control.text;
        auto box = entries.find(control.id);
        if (control.kind == ControlKind::Choice && box != entries.end()) {
            auto find = [&](const std::string& prefix) {
                return std::find_if(box->second.begin(), box->second.end(),
                                    [&](const std::string& entry) { return BeginsWith(entry, prefix); });
            };
            auto found = box->second.end();
            if (control.search == ChoiceSearch::Prefix && !text.empty()) found = find(text);
            if (found == box->second.end() && !control.fallback.empty()) found = find(control.fallback);
            if (found != box->second.end()) text = *found;
        }
        texts[control.id] = text;
    }
    return texts;
}

// Shows the record, lets the controls read back, changes some of them (as
// typed, without telling) and stores.
template <class T>
T ShowAndStore(PageModel<T>& model, const T& record, const ControlTexts& typed = {},
               const Entries& entries = {}) {
    const std::vector<ShownControl> shown = model.Show(record);
    ControlTexts controls = ReadBack(shown, entries);
    model.Shown(shown, controls);
    for (const auto& [id, text] : typed) controls[id] = text;
    return model.Store(record, controls);
}

TEST(PageModelTest, ShowsEachPageAsItsTableSays) {
    struct Case {
        const char* what;
        IdTexts shown;
        IdTexts expected;
    };
    PageModel<WeaponData> weapons(WeaponFields());
    PageModel<ProtectorData> protectors(ProtectorFields());
    PageModel<OrnamentData> ornaments(OrnamentFields());
    PageModel<ItemData> items(ItemFields());
    PageModel<MagicData> magics(MagicFields());
    PageModel<BulletData> bullets(BulletFields());
    PageModel<EffectData> effects(EffectFields());
    PageModel<BeastData> beasts(BeastFields());
    PageModel<BeastPartData> parts(BeastPartFields());
    const Case cases[] = {
        {"weapon",
         Written(weapons.Show(ParseLine<WeaponData>("槍:槍:B:両手:9,1,20,10,2,3,4:命中力+1:150,7,1:長い。"))),
         {{1027, "槍"}, {1029, "槍"}, {1019, "B"}, {1028, "両手"}, {1032, "9"}, {1034, "1"}, {1035, "20"},
          {1036, "10"}, {1037, "2"}, {1038, "3"}, {1039, "4"}, {1030, "命中力+1"}, {1040, "150"},
          {1041, "7"}, {1031, "長い。"}}},
        // Power 120 and critical value 13 have no meaning on the page.
        {"weapon out of range",
         Written(weapons.Show(ParseLine<WeaponData>("魔剣:剣:S:片手:1,0,120,13,0,0,0::0,0:"))),
         {{1027, "魔剣"}, {1029, "剣"}, {1019, "S"}, {1028, "片手"}, {1032, "1"}, {1034, "0"}, {1035, "―"},
          {1036, "―"}, {1037, "0"}, {1038, "0"}, {1039, "0"}, {1030, ""}, {1040, "0"}, {1041, "0"},
          {1031, ""}}},
        {"empty weapon",
         Written(weapons.Show(WeaponData())),
         {{1027, ""}, {1029, ""}, {1019, ""}, {1028, ""}, {1032, "0"}, {1034, "0"}, {1035, "0"}, {1036, "―"},
          {1037, "0"}, {1038, "0"}, {1039, "0"}, {1030, ""}, {1040, "0"}, {1041, "0"}, {1031, ""}}},
        // Defence first, then evasion.
        {"protector",
         Written(protectors.Show(ParseLine<ProtectorData>("円盾:盾:B:1,2,3:回避力+1:60,1:丸い"))),
         {{1043, "円盾"}, {1044, "盾"}, {1045, "B"}, {1046, "1"}, {1047, "3"}, {1048, "2"}, {1049, "回避力+1"},
          {1050, "60"}, {1051, "1"}, {1052, "丸い"}}},
        {"ornament",
         Written(ornaments.Show(ParseLine<OrnamentData>("指輪:指:知力+1:500,2:光る"))),
         {{1054, "指輪"}, {1055, "指"}, {1056, "知力+1"}, {1057, "500"}, {1058, "2"}, {1059, "光る"}}},
        {"item",
         Written(items.Show(ParseLine<ItemData>("松明:冒険道具:6,0:明るい"))),
         {{1061, "松明"}, {1062, "冒険道具"}, {1063, "6"}, {1064, "0"}, {1065, "明るい"}}},
        {"spell",
         Written(magics.Show(ParseLine<MagicData>("雷撃:秘術,3,攻撃:4:20,10:1体:20m/射撃:半減:一瞬:雷:痛い"))),
         {{1002, "雷撃"}, {1003, "秘術"}, {1004, "3"}, {1008, "攻撃"}, {1005, "4"}, {1006, "20"}, {1007, "10"},
          {1009, "1体"}, {1010, "20m/射撃"}, {1012, "半減"}, {1015, "一瞬"}, {1016, "雷"}, {1011, "痛い"}}},
        // No power (-1), a negative one kept with its type, critical value 0.
        {"spell without power", Written(magics.Show(ParseLine<MagicData>("灯火:秘術,1,補助:1:,:1つ"))),
         {{1002, "灯火"}, {1003, "秘術"}, {1004, "1"}, {1008, "補助"}, {1005, "1"}, {1006, "―"}, {1007, "―"},
          {1009, "1つ"}, {1010, ""}, {1012, ""}, {1015, ""}, {1016, ""}, {1011, ""}}},
        {"empty spell", Written(magics.Show(MagicData())),
         {{1002, ""}, {1003, ""}, {1004, "0"}, {1008, ""}, {1005, "0"}, {1006, "―"}, {1007, "―"},
          {1009, ""}, {1010, ""}, {1012, ""}, {1015, ""}, {1016, ""}, {1011, ""}}},
        {"bullet", Written(bullets.Show(ParseLine<BulletData>("散弾:魔動機術,5:3,2:101:射程/2:撒く"))),
         {{1017, "散弾"}, {1018, "魔動機術"}, {1019, "5"}, {1020, "3"}, {1023, "2"}, {1021, "―"},
          {1024, "射程/2"}, {1025, "撒く"}}},
        {"effect", Written(effects.Show(ParseLine<EffectData>("剛力:練体術:18:筋力+6:強い"))),
         {{1072, "剛力"}, {1071, "練体術"}, {1070, "18"}, {1069, "筋力+6"}, {1068, "強い"}}},
        {"mount", Written(beasts.Show(ParseLine<BeastData>("翼竜:騎獣:7,15:30:飛行,騎乗"))),
         {{1102, "翼竜"}, {1104, "騎獣"}, {1106, "7"}, {1105, "15"}, {1107, "30"}}},
        {"mount part", Written(parts.Show(ParseLine<BeastPartData>("胴体:軍馬,2:4,3:3,5,-3,1:15,8"))),
         {{1085, "胴体"}, {1096, "軍馬"}, {1095, "2"}, {1084, "4"}, {1089, "3"}, {1090, "3"}, {1091, "5"},
          {1093, "-3"}, {1094, "1"}, {1097, "15"}, {1098, "8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, c.expected);
    }

    // Only the item's category is shown without a search; only the
    // bullet's kind falls back to another entry.
    for (const ShownControl& control : items.Show(ItemData()))
        EXPECT_EQ(control.search, control.id == IDC_ITEM_CATEGORY ? ChoiceSearch::None : ChoiceSearch::Prefix);
    for (const ShownControl& control : bullets.Show(BulletData()))
        EXPECT_EQ(control.fallback, control.id == IDC_BULLET_KIND ? "魔動機術" : "");
    for (const ShownControl& control : weapons.Show(WeaponData()))
        EXPECT_EQ(control.kind, control.id == IDC_WEAPON_CATEGORY || control.id == IDC_WEAPON_RANK
                                    ? ControlKind::Choice
                                    : control.text == "" ? ControlKind::Text : ControlKind::Number);
}

// The pane stores on every change of row: a record only looked at must come
// back as it was, also where the page shows "―", where a box shows another
// entry than the record's text, and in what the page has no control for.
TEST(PageModelTest, RecordsOnlyLookedAtComeBackUnchanged) {
    const Entries weaponBoxes = {{IDC_WEAPON_CATEGORY, {"剣術", "Bow"}}, {IDC_WEAPON_RANK, {"B", "A"}}};
    PageModel<WeaponData> weapons(WeaponFields());
    for (const char* line : {"魔剣:剣:b:片手:1,0,120,13,0,0,0:x:100,5,1:備考:続き",
                             "短剣:未知の分類:A:片手:1,2,-5,7,3,4,5::0,0,0:", "弓:bo:B::0,0,0,0,0,0,0::0,0,0:"}) {
        SCOPED_TRACE(line);
        const WeaponData record = ParseLine<WeaponData>(line);
        EXPECT_EQ(Fields(ShowAndStore(weapons, record, {}, weaponBoxes)), Fields(record));
    }

    PageModel<MagicData> magics(MagicFields());
    for (const char* line : {"治癒:神聖,2,支援:3:-20,13:1体", "灯火:秘術,1,補助:1:,:1つ", "大魔法:秘術,9,攻撃:9:1000,0"}) {
        SCOPED_TRACE(line);
        const MagicData record = ParseLine<MagicData>(line);
        EXPECT_EQ(Fields(ShowAndStore(magics, record, {}, {{IDC_MAGIC_TYPE, MagicTypeChoices()}})),
                  Fields(record));
    }
    EXPECT_EQ(ShowAndStore(magics, MagicData()).power, kMagicNoPower);

    PageModel<BulletData> bullets(BulletFields());
    const BulletData bullet = ParseLine<BulletData>("古弾:古代術,1:1,1:-3::");
    EXPECT_EQ(Fields(ShowAndStore(bullets, bullet, {}, {{IDC_BULLET_KIND, {"秘術", "魔動機術"}}})), Fields(bullet));

    PageModel<ItemData> items(ItemFields());
    ItemData item = ParseLine<ItemData>("袋:冒険:50,0,1:");
    item.quantity = 3;
    EXPECT_EQ(Fields(ShowAndStore(items, item, {}, {{IDC_ITEM_CATEGORY, {"冒険道具"}}})), Fields(item));

    PageModel<BeastData> beasts(BeastFields());
    const BeastData beast = ParseLine<BeastData>("翼竜:騎獣:7,15:30:飛行,騎乗");
    EXPECT_EQ(Fields(ShowAndStore(beasts, beast)), Fields(beast));
}

// A control that shows something else than after the show goes into the
// record as its Part's rule reads it.
TEST(PageModelTest, ChangedControlsAreStored) {
    struct Case {
        int id;
        std::string typed;
        std::string line;
    };
    const std::string weapon = "魔剣:剣:B:片手:1,0,120,13,0,0,0::100,5,1:";
    PageModel<WeaponData> weapons(WeaponFields());
    const Case weaponCases[] = {
        {IDC_WEAPON_POWER, "25", "魔剣:剣:B:片手:1,0,25,13,0,0,0::100,5,1:"},
        {IDC_WEAPON_POWER, "", "魔剣:剣:B:片手:1,0,0,13,0,0,0::100,5,1:"},
        {IDC_WEAPON_CRITICAL, "abc", "魔剣:剣:B:片手:1,0,120,0,0,0,0::100,5,1:"},
        {IDC_WEAPON_CATEGORY, "大剣", "魔剣:大剣:B:片手:1,0,120,13,0,0,0::100,5,1:"},
        {IDC_WEAPON_NAME, "聖剣", "聖剣:剣:B:片手:1,0,120,13,0,0,0::100,5,1:"},
        {IDC_WEAPON_HONOUR, "-2", "魔剣:剣:B:片手:1,0,120,13,0,0,0::100,-2,1:"},
        // A record is one line of its file.
        {IDC_WEAPON_REMARKS, "一行目\r\n二行目\n", "魔剣:剣:B:片手:1,0,120,13,0,0,0::100,5,1:一行目二行目"},
    };
    for (const Case& c : weaponCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ShowAndStore(weapons, ParseLine<WeaponData>(weapon), {{c.id, c.typed}}).Serialize(), c.line);
    }

    PageModel<ProtectorData> protectors(ProtectorFields());
    const ProtectorData protector = ParseLine<ProtectorData>("鎧:鎧:B:7,1,3::100,0,0:");
    EXPECT_EQ(ShowAndStore(protectors, protector, {{IDC_PROTECTOR_DEFENCE, "5"}}).Serialize(),
              "鎧:鎧:B:7,1,5::100,0,0:");
    EXPECT_EQ(ShowAndStore(protectors, protector, {{IDC_PROTECTOR_EVASION, "2"}}).Serialize(),
              "鎧:鎧:B:7,2,3::100,0,0:");

    // An emptied power or critical value stores "none", which the writer
    // leaves out; any other text is read as a number.
    PageModel<MagicData> magics(MagicFields());
    const MagicData spell = ParseLine<MagicData>("雷撃:秘術,3,攻撃:4:20,10:1体");
    const MagicData cleared = ShowAndStore(magics, spell, {{IDC_MAGIC_POWER, ""}});
    EXPECT_EQ(cleared.power, kMagicNoPower);
    EXPECT_EQ(cleared.Serialize(), "雷撃:秘術,3,攻撃:4:,10:1体:::::");
    EXPECT_EQ(ShowAndStore(magics, cleared).power, kMagicNoPower);
    EXPECT_EQ(ShowAndStore(magics, spell, {{IDC_MAGIC_POWER, "―"}}).power, 0);
    const MagicData noCritical = ShowAndStore(magics, spell, {{IDC_MAGIC_CRITICAL, ""}});
    EXPECT_EQ(noCritical.criticalValue, kMagicNoCritical);
    EXPECT_EQ(noCritical.Serialize(), "雷撃:秘術,3,攻撃:4:20,:1体:::::");
    EXPECT_EQ(ShowAndStore(magics, spell, {{IDC_MAGIC_CRITICAL, "13"}}).Serialize(), "雷撃:秘術,3,攻撃:4:20,13:1体:::::");
    EXPECT_EQ(ShowAndStore(magics, spell, {{IDC_MAGIC_TYPE, "その他"}}).type, "その他");

    PageModel<BeastPartData> parts(BeastPartFields());
    const BeastPartData part = ParseLine<BeastPartData>("胴体:軍馬,1:3,2:2,4,2,1:12,6");
    EXPECT_EQ(ShowAndStore(parts, part, {{IDC_BEASTPART_LEVEL, "05"}, {IDC_BEASTPART_FAMILIAR, "大狼"}}).Serialize(),
              "胴体:大狼,5:3,2:2,4,2,1:12,6");

    // What the page does not show stays: the familiar's extra list.
    PageModel<BeastData> beasts(BeastFields());
    EXPECT_EQ(ShowAndStore(beasts, ParseLine<BeastData>("翼竜:騎獣:7,15:30:飛行,騎乗"), {{IDC_BEAST_MOVEMENT, "35"}})
                  .Serialize(),
              "翼竜:騎獣:7,15:35:飛行,騎乗");
}

// A box showing another entry than the record's text keeps the text until
// the user chooses, even the same entry again.
TEST(PageModelTest, TouchedControlsAreStoredEvenWithTheTextTheyShowed) {
    PageModel<WeaponData> weapons(WeaponFields());
    const WeaponData record = ParseLine<WeaponData>("弓:bo:B::0,0,0,0,0,0,0::0,0,0:");
    const std::vector<ShownControl> shown = weapons.Show(record);
    const ControlTexts controls = ReadBack(shown, {{IDC_WEAPON_CATEGORY, {"Bow"}}});
    EXPECT_EQ(controls.at(IDC_WEAPON_CATEGORY), "Bow");
    weapons.Shown(shown, controls);
    EXPECT_EQ(weapons.Store(record, controls).category, "bo");
    weapons.Touch(IDC_WEAPON_CATEGORY);
    EXPECT_EQ(weapons.Store(record, controls).category, "Bow");
    EXPECT_EQ(weapons.Changed(controls), (ControlTexts{{IDC_WEAPON_CATEGORY, "Bow"}}));

    // A new show forgets what was touched.
    weapons.Shown(shown, controls);
    EXPECT_TRUE(weapons.Changed(controls).empty());

    // With nothing shown, every control counts.
    weapons.Forget();
    EXPECT_EQ(weapons.Changed(controls), controls);
}

// A bullet without kind is shown with the entry of the bullets' magic and
// takes it on storing; a kind the box does not offer stays.
TEST(PageModelTest, BulletKindFallsBackToItsMagic) {
    PageModel<BulletData> bullets(BulletFields());
    const Entries boxes = {{IDC_BULLET_KIND, {"秘術", "魔動機術", "魔動機術・改"}}};
    EXPECT_EQ(ShowAndStore(bullets, BulletData(), {}, boxes).magicKind, "魔動機術");
    EXPECT_EQ(ShowAndStore(bullets, ParseLine<BulletData>("古弾:古代術,1"), {}, boxes).magicKind, "古代術");
    EXPECT_EQ(ShowAndStore(bullets, ParseLine<BulletData>("弾:秘,1"), {}, boxes).magicKind, "秘");
    // No such entry: the box stays empty and so does the kind.
    EXPECT_EQ(ShowAndStore(bullets, BulletData(), {}, {{IDC_BULLET_KIND, {"秘術"}}}).magicKind, "");
}

TEST(PageModelTest, NumberAndTextRules) {
    EXPECT_EQ(NumberText(0, 0, 100), "0");
    EXPECT_EQ(NumberText(100, 0, 100), "100");
    EXPECT_EQ(NumberText(-1, 0, 100), "―");
    EXPECT_EQ(NumberText(101, 0, 100), "―");
    EXPECT_EQ(NumberValue("", std::nullopt), 0);
    EXPECT_EQ(NumberValue("", 1000), 1000);
    EXPECT_EQ(NumberValue(" 7", 1000), 7);
    EXPECT_EQ(NumberValue("―", 1000), 0);
    // The second byte of ソ is a backslash and stays.
    EXPECT_EQ(FieldText("ソ\r\nA\rB\n"), "ソAB");
}

// A number field the user left shows what storing takes from it; a field
// still as shown, a text field and an emptied "none" field are left alone.
TEST(PageModelTest, ALeftNumberFieldShowsWhatIsStored) {
    PageModel<MagicData> magic(MagicFields());
    const MagicData record = ParseLine<MagicData>("治癒:秘術,2,支援:3:,12:1体:接触:なし:一瞬::");
    const std::vector<ShownControl> shown = magic.Show(record);
    magic.Shown(shown, ReadBack(shown, {}));
    const struct {
        int id;
        const char* text;
        std::optional<std::string> left;
    } cases[] = {
        {IDC_MAGIC_COST, "1,000", "1"},         {IDC_MAGIC_COST, "５０", "50"},
        {IDC_MAGIC_COST, "", "0"},              {IDC_MAGIC_COST, "abc", "0"},
        {IDC_MAGIC_COST, "3", std::nullopt},    // as shown, untouched
        {IDC_MAGIC_POWER, "―", std::nullopt},   // as shown: keeps "no power"
        {IDC_MAGIC_POWER, "", std::nullopt},    // empty stores "no power"
        {IDC_MAGIC_POWER, "+30", "30"},         {IDC_MAGIC_NAME, "1,000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(magic.LeftText(c.id, c.text), c.left) << c.id << " " << c.text;
    // Touched, a field as shown is the user's too.
    magic.Touch(IDC_MAGIC_POWER);
    EXPECT_EQ(magic.LeftText(IDC_MAGIC_POWER, "―"), "0");
    EXPECT_EQ(NumberValue("－７", std::nullopt), -7);
}

TEST(PageModelTest, ListRowsAndChoices) {
    std::vector<BeastPartData> parts = {ParseLine<BeastPartData>("胴体:軍馬,1:3,2"),
                                        ParseLine<BeastPartData>("頭:大狼,12")};
    EXPECT_EQ(BeastPartRows(parts), (RecordRows{{"軍馬", "1", "胴体"}, {"大狼", "12", "頭"}}));
    EXPECT_EQ(NameRows(parts), (RecordRows{{"胴体"}, {"頭"}}));

    DatabaseList<KindData> kinds;
    kinds.files = {"a.txt", "b.txt"};
    kinds.groups = {{ParseLine<KindData>("冒険道具"), ParseLine<KindData>("薬品")}, {ParseLine<KindData>("食料")}};
    EXPECT_EQ(ChoiceNames(kinds), (Strings{"冒険道具", "薬品", "食料"}));
    EXPECT_EQ(MagicTypeChoices(), (Strings{"攻撃", "回復", "支援", "その他"}));
}

}  // namespace
