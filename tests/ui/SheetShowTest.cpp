#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "character/CharacterFile.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/TextFile.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

// What the sheet shows of a character, read back from its controls, and
// that showing it never changes it.

namespace {

using Rows = std::vector<std::vector<std::string>>;

class SheetShowTest : public SheetFixture {};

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

struct ListCase {
    int id;
    int captionColumn;
    const char* caption;
    Rows rows;
};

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

std::string ColumnTitle(int listId, int column) {
    char text[128] = {};
    LVCOLUMNA header = {};
    header.mask = LVCF_TEXT;
    header.pszText = text;
    header.cchTextMax = sizeof text;
    SendMessageA(SheetControl(listId), LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
    return text;
}

void ExpectKnownCharacterShown() {
    for (const FieldCase& field : kKnownFields) EXPECT_EQ(Sheet(field.id), field.text) << "field " << field.id;
    for (const ListCase& list : KnownLists()) {
        EXPECT_EQ(ListCells(list.id), list.rows) << "list " << list.id;
        if (list.captionColumn >= 0) {
            EXPECT_EQ(ColumnTitle(list.id, list.captionColumn), list.caption);
        }
    }
    for (int row = 0; row < 2; ++row) EXPECT_TRUE(RowChecked(IDC_PROTECTOR_LIST, row)) << row;
    EXPECT_TRUE(RowChecked(IDC_WEAPON_LIST, 0));
    EXPECT_EQ(ListBoxItems(SheetControl(IDC_RACE_TRAITS)), (std::vector<std::string>{"幸運の星", "適応力"}));
    EXPECT_EQ(ComboItems(SheetControl(IDC_BIRTH)), (std::vector<std::string>{"傭兵", "学徒", "旅人", "神官見習い"}));
    EXPECT_TRUE(IsWindowEnabled(SheetControl(IDC_FAITH)));
    EXPECT_TRUE(IsWindowEnabled(SheetControl(IDC_FAIRY_LIST)));
    EXPECT_EQ(TabText(SelectedTab()), "ソ表アリア");
}

TEST_F(SheetShowTest, ShowsEveryFieldAndRowOfAKnownCharacter) {
    LoadSample();
    WriteCharacters({KnownCharacter(), CharacterData()});
    Start();
    ExpectKnownCharacterShown();

    // A blank character in between leaves nothing of the first behind.
    ChooseTab(1);
    for (const int list : {IDC_SKILL_LIST, IDC_BATTLE_SKILL_LIST, IDC_TECHNIQUE_LIST, IDC_LANGUAGE_LIST,
                           IDC_WEAPON_LIST, IDC_PROTECTOR_LIST, IDC_MAGIC_LIST, IDC_FAIRY_LIST, IDC_ITEM_LIST})
        EXPECT_EQ(RowCount(list), 0) << list;
    EXPECT_EQ(RowCount(IDC_ORNAMENT_LIST), 9);
    EXPECT_EQ(Sheet(IDC_NICKNAME), "");
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST), "+0");
    ChooseTab(0);
    ExpectKnownCharacterShown();
}

// A character holds no sex, race, birth, reference or faith: the combos
// show none, and what needs a race does nothing.
TEST_F(SheetShowTest, CombosShowNoSelectionForWhatTheCharacterDoesNotHold) {
    LoadSample();
    WriteCharacters({KnownCharacter(), CharacterData()});
    Start();
    ChooseTab(1);
    for (const int combo : {IDC_SEX, IDC_RACE, IDC_BIRTH, IDC_URL, IDC_FAITH}) {
        EXPECT_EQ(ComboSelection(combo), CB_ERR) << combo;
        EXPECT_EQ(Sheet(combo), "") << combo;
    }
    // Without a race there is no birth to choose.
    EXPECT_EQ(SendMessageA(SheetControl(IDC_BIRTH), CB_GETCOUNT, 0, 0), 0);
    // The faith combo of a non-priest is empty and disabled, and its
    // notices store nothing.
    EXPECT_FALSE(IsWindowEnabled(SheetControl(IDC_FAITH)));
    SendMessageA(GetMainSheet(), WM_COMMAND, MAKEWPARAM(IDC_FAITH, CBN_SETFOCUS),
                 reinterpret_cast<LPARAM>(SheetControl(IDC_FAITH)));
    EXPECT_EQ(GetCurrentCharacter().GetFaith().name, "");
    Press(IDC_ROLL);
    EXPECT_EQ(GetCurrentCharacter().GetAbilityDice(), (AbilityValues{}));
    EXPECT_EQ(Sheet(IDC_DICE_FIRST), "0");

    // Saved as held: nothing was picked up from the sheet.
    Command(ID_FILE_SAVE);
    CharacterData saved;
    ASSERT_EQ(saved.Load(CharacterFilePath(DataFolder(program.Path()), 1)), 1);
    EXPECT_EQ(saved.GetSex().name, "");
    EXPECT_EQ(saved.GetRace().name, "");
    EXPECT_EQ(saved.GetFaith().name, "");
    EXPECT_EQ(saved.GetUrlLink().url.name, "");
}

// Loading, showing every page and tab, and saving writes the very bytes
// that were read: a later page's higher Fairy Tamer level keeps its rows.
TEST_F(SheetShowTest, ShowingNeverChangesTheCharacter) {
    LoadSample();
    WriteCharacters({TwoPageTamer(), KnownCharacter()});
    const std::string data = DataFolder(program.Path());
    std::vector<std::string> before;
    for (int i = 0; i < 2; ++i) before.push_back(program.Read("Data/" + std::to_string(i) + ".txt"));
    Start();
    EXPECT_EQ(ListCells(IDC_FAIRY_LIST), (Rows{{"2", "2", "2", "0", "0", "0", "0", "0"}}));
    ChooseTab(1);
    ChooseTab(0);
    ShowCharacterPage(1);
    EXPECT_EQ(ListCells(IDC_FAIRY_LIST), (Rows{{"5", "2", "2", "2", "2", "2", "0", "0"}}));
    EXPECT_EQ(Sheet(IDC_TRAITS_LABEL), "種族特徴[強化あり]");
    EXPECT_EQ(ColumnTitle(IDC_SKILL_LIST, 0), "技能[成長]");
    ShowCharacterPage(0);
    EXPECT_EQ(Sheet(IDC_TRAITS_LABEL), "種族特徴[強化なし]");
    RefreshMainDialog();
    Command(ID_FILE_SAVE);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(program.Read("Data/" + std::to_string(i) + ".txt"), before[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(GetCharacters()[0].GetFairyContract().rows, TwoPageTamer().GetFairyContract().rows);
}

}  // namespace

namespace {

struct Misfit {
    int id;
    std::string text;
    int needed;
    int width;
    bool operator==(const Misfit&) const = default;
};

void PrintTo(const Misfit& misfit, std::ostream* out) {
    *out << misfit.id << " \"" << misfit.text << "\" needs " << misfit.needed << " px of " << misfit.width;
}

int TextWidth(HWND control, const std::string& text) {
    HDC context = GetDC(control);
    const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = SelectObject(context, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {};
    GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(context, previous);
    ReleaseDC(control, context);
    return size.cx;
}

BOOL CALLBACK CollectMisfit(HWND control, LPARAM param) {
    auto* misfits = reinterpret_cast<std::vector<Misfit>*>(param);
    char kind[32] = {};
    GetClassNameA(control, kind, sizeof kind);
    const std::string className = kind;
    const std::string text = GetText(control);
    if (text.empty() || (className != "Static" && className != "Button")) return TRUE;
    RECT client = {};
    GetClientRect(control, &client);
    // A push button draws its text inside its edges.
    const int room = client.right - (className == "Button" ? 6 : 0);
    const int needed = TextWidth(control, text);
    if (needed > room) misfits->push_back({GetDlgCtrlID(control), text, needed, room});
    return TRUE;
}

// Under the Japanese UI font every label and button shows its whole text,
// and the nickname field shows all ten characters it takes.
TEST_F(SheetShowTest, EveryTextFitsItsControl) {
    Start();
    std::vector<Misfit> misfits;
    EnumChildWindows(GetMainSheet(), CollectMisfit, reinterpret_cast<LPARAM>(&misfits));
    EXPECT_EQ(misfits, std::vector<Misfit>{});

    for (const std::string longest : {"ソ表ソ表ソ表ソ表ソ表", "ＷＷＷＷＷＷＷＷＷＷ", "WWWWWWWWWW"}) {
        HWND nickname = SheetControl(IDC_NICKNAME);
        RECT shown = {};
        SendMessageA(nickname, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
        EXPECT_LE(TextWidth(nickname, longest), shown.right - shown.left) << longest;
    }
}

}  // namespace
