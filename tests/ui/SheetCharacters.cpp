/*
 * Builds the characters the window tests load, and holds the hand-worked texts the sheet must show
 * for one of them. Every record comes from the loaded sample database by exact name through the
 * local lookup helpers. A failed lookup is reported as a test failure, but the helpers still
 * return whatever the table gave back. KnownCharacter and ExpectKnownCharacterShown belong
 * together: each expected field, list row and caption is derived from the values KnownCharacter
 * sets, so changing one needs the matching change in the other.
 */
#include "tests/ui/SheetCharacters.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

namespace {

// Looks a class up by name and pairs it with a level. The name check reports a class missing from
// the sample data at the call site; the entry is still built from the record that came back.
SkillEntry Class(const std::string& name, int level) {
    const SkillData skill = database.skills.FindByName(name);
    EXPECT_EQ(skill.name, name);
    return SkillEntry(skill, level);
}

// Works on any table. FindByName's result is compared by name, so a typo or an absent record fails
// with the table's message, and the record is returned either way.
template <class T>
T Found(const DataTable<T>& table, const std::string& name) {
    const T record = table.FindByName(name);
    EXPECT_EQ(record.name, name) << "not in the sample database";
    return record;
}

}  // namespace

WeaponData SampleWeapon(const std::string& name) { return Found(database.weapons, name); }
ProtectorData SampleProtector(const std::string& name) { return Found(database.protectors, name); }
OrnamentData SampleOrnament(const std::string& name) { return Found(database.ornaments, name); }

// The quantity is set after the lookup and replaces whatever the table's record carried. A
// quantity of 0 shows as an empty count cell in the item list.
ItemData SampleItem(const std::string& name, int quantity) {
    ItemData item = Found(database.items, name);
    item.quantity = quantity;
    return item;
}

CharacterData KnownCharacter() {
    CharacterData character;
    character.SetNickname("ソ表アリア");
    character.SetName("アリア・ソレイユ");
    character.SetTitle("灰色の剣");
    character.SetSex(Found(database.sexes, "女性"));
    character.SetAge("19");
    character.SetImpurity("1");
    character.SetRace(Found(database.tribes, "人間"));
    // This key carries the race after a colon, while the sheet shows only 傭兵. Found's exact-name
    // check would not match, so FindByName is called directly.
    character.SetBirth(database.births.FindByName("傭兵:人間"));
    // The base values are 技 体 心. Each ability is its base plus its die plus its growth, e.g. 器用度 8
    // + 7 + 1 = 16 and 筋力 10 + 6 + 2 = 18. The bonus is the ability over 6, e.g. 19 / 6 = 3.
    character.SetBaseValues({8, 10, 6});
    character.SetAbilityDice({7, 8, 6, 9, 5, 7});
    // The growth total shown is 1 + 0 + 2 + 0 + 0 + 1 = 4.
    character.SetGrowth({1, 0, 2, 0, 0, 1});
    // 12000 experience against 9000 spent on classes leaves 3000 on the sheet. Honor of 30 total
    // minus 10 used shows a balance of 20.
    character.SetExperience(12000);
    character.SetMoney(777);
    character.SetHonorTotal(30);
    character.SetHonorUsed(10);
    character.SetMemo("北の村の出身。\r\n剣を学ぶ。");
    character.SetUrlLink(UrlReference(Found(database.urls, "サンプル規則集"), "12"));
    // Fighter 3 is the highest class and sets adventurer level 3, which feeds the resistances and
    // HP. Priest 2 and Fairy Tamer 2 together give MP 3 × 4 + 精神力 14 = 26.
    character.SetSkills({Class("剣士", 3), Class("プリースト", 2), Class("フェアリーテイマー", 2), Class("斥候", 2)});
    character.SetFaith(Found(database.faiths, "光翼神アルディス"));
    character.SetBattleSkills(0, {"全力攻撃", "防御の心得"});
    character.SetSecretBattleSkills({"蒼天流・燕返し"});
    TechniqueGroups techniques;
    techniques["練体術"] = {Found(database.techniques, "剛力の気")};
    character.SetTechniques(techniques);
    LanguageBits both;
    both.set(kLanguageSpeakBit);
    both.set(kLanguageReadBit);
    character.SetLanguages({LanguageEntry(Found(database.languages, "共通語"), both)});
    character.SetWeapon(0, SampleWeapon("長剣"));
    // Equipping index 0 makes this the checked row of the weapon list.
    character.EquipWeapon(0);
    character.SetProtector(0, SampleProtector("革鎧"));
    character.EquipProtector(0);
    character.SetProtector(1, SampleProtector("小盾"));
    character.EquipProtector(1);
    character.SetOrnament(0, SampleOrnament("守りの護符"));
    character.SetOrnament(1, SampleOrnament("聖印"));
    character.SetOrnament(2, SampleOrnament("器用の指輪"));
    // This call also takes index 0, yet the expected rows show 聖印 on その他 and 器用の指輪 left carried.
    character.EquipOrnament("首", 0);
    character.EquipOrnament("その他", 0);
    character.SetItem(0, SampleItem("背負い袋", 1));
    character.SetItem(1, SampleItem("傷薬", 3));
    // Quantity 0 leaves the count column of this row blank.
    character.SetItem(2, SampleItem("松明(6本)", 0));
    // 土 and 水 in the two rows in force; 光 in row 5, beyond the level.
    FairyContract contract;
    contract.level = kFairyContractLevels;
    contract.rows[0][0] = 1;
    contract.rows[1][1] = 1;
    contract.rows[4][4] = 1;
    character.SetFairyContract(contract);
    return character;
}

// SetSkills acts on the current page, so the page is switched before each call: page 0 gets Fairy
// Tamer 2 and page 1 gets Fairy Tamer 5. The character is returned with page 0 current, so the
// sheet opens on 基本.
CharacterData TwoPageTamer() {
    CharacterData character;
    character.SetNickname("妖精使い");
    std::vector<PageData> pages(2);
    pages[0].title = "基本";
    // Only the first page is marked unstrengthened; the second keeps PageData's default.
    pages[0].traitsStrengthened = false;
    pages[1].title = "成長";
    character.SetPages(pages);
    character.SetCurrentPage(0);
    character.SetSkills({Class("フェアリーテイマー", 2)});
    character.SetCurrentPage(1);
    character.SetSkills({Class("フェアリーテイマー", 5)});
    FairyContract contract;
    contract.level = kFairyContractLevels;
    // Row r takes element r % kFairyElements, which is one contract in each of rows 0 to 4.
    for (int row = 0; row < 5; ++row) contract.rows[row][row % kFairyElements] = 1;
    character.SetFairyContract(contract);
    character.SetCurrentPage(0);
    return character;
}

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One control's expected text, compared whole, line breaks included.
struct FieldCase {
    int id;
    const char* text;
};

// Worked out by hand from the known character and the sample database.
const FieldCase kKnownFields[] = {
    {IDC_NICKNAME, "ソ表アリア"}, {IDC_NAME, "アリア・ソレイユ"}, {IDC_TITLE, "灰色の剣"},
    {IDC_SEX, "女性"}, {IDC_AGE, "19"}, {IDC_IMPURITY, "1"}, {IDC_RACE, "人間"}, {IDC_BIRTH, "傭兵"},
    {IDC_FAITH, "光翼神アルディス"}, {IDC_MEMO, "北の村の出身。\r\n剣を学ぶ。"},
    {IDC_URL, "サンプル規則集"}, {IDC_URL_PAGE, "12"}, {IDC_TRAITS_LABEL, "種族特徴[強化なし]"},
    // 技 体 心, each on the second line of its tall field.
    {1013, "\r\n8"}, {1014, "\r\n10"}, {1015, "\r\n6"},
    // Dice, growth, modifiers, values, bonuses: 器用度 敏捷度 筋力 生命力 知力 精神力.
    {1016, "7"}, {1017, "8"}, {1018, "6"}, {1019, "9"}, {1020, "5"}, {1021, "7"},
    {1022, "1"}, {1023, "0"}, {1024, "2"}, {1025, "0"}, {1026, "0"}, {1027, "1"},
    {1029, "0"}, {1030, "0"}, {1031, "0"}, {1032, "0"}, {1033, "0"}, {1034, "0"},
    {1035, "16"}, {1036, "16"}, {1037, "18"}, {1038, "19"}, {1039, "11"}, {1040, "14"},
    {1041, "+2"}, {1042, "+2"}, {1043, "+3"}, {1044, "+3"}, {1045, "+1"}, {1046, "+2"},
    // Adventurer level, growth count, experience left, used and total.
    {1048, "3"}, {1049, "4"}, {1050, "3000"}, {1051, "9000"}, {1052, "12000"},
    // 生抵 3 + 生命力 +3; 精抵 3 + 精神力 +2.
    {1106, "3"}, {1107, "3"}, {1108, "0"}, {1109, "6"},
    {1110, "3"}, {1111, "2"}, {1112, "0"}, {1113, "5"},
    // HP 3×3 + 19 + 適応力 2; MP 3×(プリースト 2 + フェアリーテイマー 2) + 14.
    {1118, "9"}, {1119, "19"}, {1120, "2"}, {1121, "30"},
    {1114, "12"}, {1115, "14"}, {1116, "0"}, {1117, "26"},
    // No 学者 or 吟遊詩人: 魔物知識 untrained; 先制力 from 斥候 2.
    {1122, "―"}, {1123, "―"}, {1124, "0"}, {1125, "0"},
    {1126, "2"}, {1127, "2"}, {1128, "0"}, {1129, "4"},
    {1130, "3"}, {1131, "16"}, {1132, "48"},
    // 剣士 3 + 敏捷度 +2, 小盾 1, 防御の心得 1; 革鎧 3, 守りの護符 1.
    {1611, "3"}, {1612, "2"}, {1613, "1"}, {1614, "1"}, {1615, "7"},
    {1621, ""}, {1622, ""}, {1623, "3"}, {1624, "1"}, {1625, "4"},
    {IDC_MONEY, "777"}, {IDC_HONOR_BALANCE, "20"}, {IDC_HONOR_USED, "10"}, {IDC_HONOR_TOTAL, "30"},
};

// One expected list: its cells row by row and, when captionColumn is not negative, the header text
// of that column, which carries the page title in brackets.
struct ListCase {
    int id;
    int captionColumn;
    const char* caption;
    Rows rows;
};

// The nine body parts come first, each worn item beside its part. Carried ornaments follow with an
// empty part cell.
std::vector<ListCase> KnownLists() {
    Rows ornaments = {{"頭", "", ""},  {"耳", "", ""}, {"顔", "", ""},           {"首", "守りの護符", ""},
                      {"背中", "", ""}, {"手", "", ""}, {"腰", "", ""},           {"足", "", ""},
                      {"その他", "聖印", ""}, {"", "器用の指輪", ""}};
    return {
        {IDC_SKILL_LIST, 0, "技能[基本]", {{"剣士", "3"}, {"プリースト", "2"}, {"フェアリーテイマー", "2"}, {"斥候", "2"}}},
        {IDC_BATTLE_SKILL_LIST, 1, "戦闘特技[基本]", {{"1", "全力攻撃"}, {"3", "防御の心得"}, {"秘", "蒼天流・燕返し"}}},
        {IDC_TECHNIQUE_LIST, 0, "練技等[基本]", {{"剛力の気"}}},
        {IDC_LANGUAGE_LIST, 0, "言語[基本]", {{"共通語", "○", "○"}, {"妖精語", "○", ""}}},
        // 命中 剣士 3 + 器用度 +2 + 燕返し 1; 追加ダメージ 剣士 3 + 筋力 +3.
        {IDC_WEAPON_LIST, 0, "武器[基本]", {{"長剣", "剣/B", "片手", "10", "6", "15", "6", "10", "0", "0", ""}}},
        {IDC_PROTECTOR_LIST, 0, "防具[基本]", {{"革鎧", "非/B", "7", "0", "3", ""}, {"小盾", "盾/B", "1", "1", "0", ""}}},
        {IDC_ORNAMENT_LIST, 1, "装飾品[基本]", ornaments},
        // 魔力 2 + 知力 +1; the worn 聖印 adds 1 to casting and healing.
        {IDC_MAGIC_LIST, -1, "", {{"神聖術", "3", "4", "3", "4", "0"}, {"妖精術", "3", "3", "3", "3", "0"}}},
        // Level 2: the 光 of row 5 is not in force.
        {IDC_FAIRY_LIST, -1, "", {{"2", "2", "2", "0", "0", "0", "0", "0"}}},
        {IDC_ITEM_LIST, -1, "",
         {{"背負い袋", "冒険道具", "1", ""}, {"傷薬", "薬品", "3", "HPを回復する。"}, {"松明(6本)", "冒険道具", "", ""}}},
    };
}

}  // namespace

// EXPECT rather than ASSERT lets every mismatch of one run be reported, each tagged with its
// control or list id.
void ExpectKnownCharacterShown() {
    for (const FieldCase& field : kKnownFields) EXPECT_EQ(Sheet(field.id), field.text) << "field " << field.id;
    for (const ListCase& list : KnownLists()) {
        EXPECT_EQ(ListCells(list.id), list.rows) << "list " << list.id;
        // Lists marked -1 have no page-titled column to check.
        if (list.captionColumn >= 0) {
            EXPECT_EQ(ColumnTitle(list.id, list.captionColumn), list.caption);
        }
    }
    // Both protectors are equipped, so both rows must be ticked.
    for (int row = 0; row < 2; ++row) EXPECT_TRUE(RowChecked(IDC_PROTECTOR_LIST, row)) << row;
    EXPECT_TRUE(RowChecked(IDC_WEAPON_LIST, 0));
    EXPECT_EQ(ListBoxItems(SheetControl(IDC_RACE_TRAITS)), (std::vector<std::string>{"幸運の星", "適応力"}));
    // Only the births offered for 人間 may appear, and no others.
    EXPECT_EQ(ComboItems(SheetControl(IDC_BIRTH)), (std::vector<std::string>{"傭兵", "学徒", "旅人", "神官見習い"}));
    EXPECT_TRUE(IsWindowEnabled(SheetControl(IDC_FAITH)));
    EXPECT_TRUE(IsWindowEnabled(SheetControl(IDC_FAIRY_LIST)));
    // The selected tab is titled with the nickname.
    EXPECT_EQ(TabText(SelectedTab()), "ソ表アリア");
}

