/*
 * Checks the main window's helpers and the sheet model that turns a CharacterData into dialog
 * fields and list rows. The helpers build the window title and status-bar texts from lists of file
 * names, map rulebook ownership to and from a comma-terminated text, choose tabs for commands and
 * pick which accelerator table and dialog handling a loop message goes through. The sheet tests
 * check field ids, counts and order against the control id ranges, and when a value shows as a
 * dash instead of a number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/MainWindowModel.h"
#include "manager/MessageRouting.h"
#include "manager/SheetModel.h"
#include "manager/SheetwrightIds.h"

namespace {

TEST(MainWindowModel, TitleCarriesVersionAndPlayerName) {
    // With an empty player name the title ends right after the label.
    EXPECT_EQ(MainWindowTitle(""), "MarloweTallyroll2 ver 1.616b プレイヤー名:");
    EXPECT_EQ(MainWindowTitle("山田"), "MarloweTallyroll2 ver 1.616b プレイヤー名:山田");
}

// A failed save names the files it did not write, as the user knows them
// (from the program folder on), then the files of deleted characters it
// could not remove, and keeps a long list short.
TEST(MainWindowModel, SaveStatusSaysWhetherEverythingWasWritten) {
    // The two-argument form and an empty list of unremoved files both report success.
    EXPECT_EQ(SaveStatusText({}, "12:34:56"), "12:34:56 データを保存しました");
    EXPECT_EQ(SaveStatusText({}, "12:34:56", {}), "12:34:56 データを保存しました");
    const struct {
        std::vector<std::string> notWritten;
        std::vector<std::string> notRemoved;
        const char* expected;
    } cases[] = {
        {{"Data\\1.txt"}, {}, "12:34:56 データを保存できませんでした: Data\\1.txt"},
        {{"Data\\0.txt", "Data\\p.txt"}, {}, "12:34:56 データを保存できませんでした: Data\\0.txt、Data\\p.txt"},
        {{"Data\\0.txt", "Data\\1.txt", "Data\\2.txt", "Data\\3.txt", "Data\\4.txt", "Data\\p.txt"},
         {},
         "12:34:56 データを保存できませんでした: Data\\0.txt、Data\\1.txt、Data\\2.txt ほか 3 件"},
        {{}, {"Data\\3.txt"}, "12:34:56 データを保存できませんでした　削除できなかったファイル: Data\\3.txt"},
        {{"Data\\0.txt"},
         {"Data\\2.txt", "Data\\3.txt"},
         "12:34:56 データを保存できませんでした: Data\\0.txt　削除できなかったファイル: Data\\2.txt、Data\\3.txt"},
    };
    // More than three names keep the first three and count the rest, so six unwritten files show
    // three and a count of 3; a save whose only problem is an unremoved file is still reported as
    // failed.
    for (const auto& c : cases) EXPECT_EQ(SaveStatusText(c.notWritten, "12:34:56", c.notRemoved), c.expected);

    const struct {
        const char* path;
        const char* shown;
    } names[] = {
        {"C:\\ソフト\\Data\\1.txt", "Data\\1.txt"},
        {"C:\\ソフト\\Data\\p.txt", "Data\\p.txt"},
        {"C:\\ソフト2\\Data\\1.txt", "C:\\ソフト2\\Data\\1.txt"},  // another folder stays whole
        {"C:\\ソフト", "C:\\ソフト"},
    };
    // Only a path inside the program folder is shortened, and only past the folder and its
    // separator; a sibling folder whose name starts the same, and the folder itself, come back
    // unchanged.
    for (const auto& n : names) EXPECT_EQ(FileNameForUser(n.path, "C:\\ソフト"), n.shown) << n.path;
}

// Files that did not read cleanly are named after start-up; otherwise the
// status bar reads as always.
TEST(MainWindowModel, StartStatusNamesFilesThatDidNotReadCleanly) {
    EXPECT_EQ(StartStatusText({}), "Tallyroll");
    const std::string text = StartStatusText({"Data\\0.txt", "Data\\2.txt"});
    // rfind at position 0 checks that the text starts with the named files; the rest need only
    // mention the .orig copies.
    EXPECT_EQ(text.rfind("完全には読み込めなかったファイル: Data\\0.txt、Data\\2.txt", 0), 0u) << text;
    EXPECT_NE(text.find(".orig"), std::string::npos) << text;
}

// A database that did not read comes first, naming the folder looked in;
// the files not read, or not read cleanly, follow, with the note on the
// copies once after them; with files named, the folder's long path comes
// last.
TEST(MainWindowModel, StartStatusNamesTheDatabaseAndTheFilesNotRead) {
    const std::string note = "（保存の前に元の内容を .orig に残します）";
    const std::string database = "データベースが読めません: C:\\ソフト\\Database";
    const std::string folder = "　データベースの場所: C:\\ソフト\\Database";
    // Without files named, a non-empty folder gives the long database message alone; with files
    // named the database part shortens and the folder moves to the end. Four unread files show
    // three and count one more.
    const struct {
        std::vector<std::string> unclean;
        std::vector<std::string> notRead;
        const char* folder;
        std::string expected;
    } cases[] = {
        {{}, {}, "", "Tallyroll"},
        {{}, {}, "C:\\ソフト\\Database", database},
        {{}, {"Data\\1.txt", "Data\\p.txt"}, "", "読み込めなかったファイル: Data\\1.txt、Data\\p.txt" + note},
        {{"Data\\0.txt"}, {"Data\\2.txt"}, "",
         "完全には読み込めなかったファイル: Data\\0.txt　読み込めなかったファイル: Data\\2.txt" + note},
        {{"Data\\0.txt"}, {}, "C:\\ソフト\\Database",
         "データベースが読めません　完全には読み込めなかったファイル: Data\\0.txt" + note + folder},
        {{}, {"Data\\1.txt", "Data\\2.txt", "Data\\3.txt", "Data\\4.txt"}, "C:\\ソフト\\Database",
         "データベースが読めません　読み込めなかったファイル: Data\\1.txt、Data\\2.txt、Data\\3.txt ほか 1 件" + note +
             folder},
    };
    for (const auto& c : cases) EXPECT_EQ(StartStatusText(c.unclean, c.notRead, c.folder), c.expected);
}

TEST(MainWindowModel, RulebookOwnershipIsASubstringSearchOfNameAndComma) {
    struct Case {
        const char* owned;
        const char* name;
        int expected;
    } cases[] = {
        {"X,Y,", "X", 1}, {"X,Y,", "Y", 1}, {"AX,", "X", 1}, {"X", "X", 0}, {"", "X", 0}, {"XY,", "X", 0},
        // Searched by character: Ｂ (82 61) ends in "a" but holds no "a".
        {"Ｂ,", "a", 0}, {"Ｂa,", "a", 1},
    };
    // An entry is owned when the name followed by a comma appears anywhere in the owned text, so
    // "AX," owns X and a name without its comma does not; name, short label and code pass through
    // unchanged.
    for (const Case& c : cases) {
        RulebookData book;
        book.name = c.name;
        book.shortLabel = "短";
        book.code = "4000000000";
        const RulebookChoice choice = MakeRulebookChoice(book, c.owned);
        EXPECT_EQ(choice.owned, c.expected) << c.owned << " / " << c.name;
        EXPECT_EQ(choice.name, c.name);
        EXPECT_EQ(choice.shortLabel, "短");
        EXPECT_EQ(choice.code, "4000000000");
    }
}

TEST(MainWindowModel, OwnedTextJoinsOwnedNamesEachWithAComma) {
    // The first two fields are the owned flag and the name; the joined text uses the same
    // name-plus-comma form the ownership search looks for.
    std::vector<RulebookChoice> choices = {{0, "A", "a", ""}, {0, "B", "b", ""}, {0, "C", "c", ""}};
    EXPECT_EQ(OwnedRulebooksText(choices), "");
    choices[0].owned = 1;
    choices[2].owned = 1;
    EXPECT_EQ(OwnedRulebooksText(choices), "A,C,");
}

TEST(MainWindowModel, TabCommandsNeverWrapAndSkipTheSelectedTab) {
    struct Case {
        int command, selected, count, expected;
    } cases[] = {
        {ID_NEXT_TAB, 0, 3, 1},     {ID_NEXT_TAB, 2, 3, -1},     {ID_PREVIOUS_TAB, 2, 3, 1},
        {ID_PREVIOUS_TAB, 0, 3, -1}, {ID_FIRST_TAB, 2, 3, 0},     {ID_FIRST_TAB, 0, 3, -1},
        {ID_LAST_TAB, 0, 3, 2},     {ID_LAST_TAB, 2, 3, -1},     {ID_NEXT_TAB, 0, 1, -1},
        {ID_FILE_SAVE, 0, 3, -1},
    };
    // -1 means the selection stays: the command would pass an end, there is one tab, or the
    // command is not a tab command.
    for (const Case& c : cases)
        EXPECT_EQ(TabForCommand(c.command, c.selected, c.count), c.expected)
            << c.command << " " << c.selected << "/" << c.count;
    // After deleting the tab at an index the examples select index - 1, held at 0.
    EXPECT_EQ(TabAfterDelete(0), 0);
    EXPECT_EQ(TabAfterDelete(3), 2);
}

// The main window's accelerators never act in the session window, whose
// keys all go through its own table and dialog handling; in the main window
// only Tab goes through the sheet's.
TEST(MainWindowModel, TheLoopRoutesByTheWindowAMessageIsFor) {
    // Main-window messages always go through the main accelerators, and through the sheet's dialog
    // handling unless they are key downs other than Tab; session-window messages always take the
    // session's table and dialog, and other windows take neither.
    const LoopRoute sheet{LoopAccelerators::kMain, LoopDialog::kMainSheet};
    const LoopRoute mainKey{LoopAccelerators::kMain, LoopDialog::kNone};
    const LoopRoute session{LoopAccelerators::kSession, LoopDialog::kSessionWindow};
    const LoopRoute plain{LoopAccelerators::kNone, LoopDialog::kNone};
    struct Case {
        LoopWindow window;
        bool keyDown, tab;
        LoopRoute expected;
    } cases[] = {
        {LoopWindow::kMain, true, true, sheet},         {LoopWindow::kMain, true, false, mainKey},
        {LoopWindow::kMain, false, false, sheet},       {LoopWindow::kSession, true, true, session},
        {LoopWindow::kSession, true, false, session},   {LoopWindow::kSession, false, false, session},
        {LoopWindow::kOther, true, false, plain},       {LoopWindow::kOther, false, false, plain},
    };
    for (const Case& c : cases) {
        const LoopRoute route = RouteLoopMessage(c.window, c.keyDown, c.tab);
        EXPECT_TRUE(route == c.expected) << static_cast<int>(c.window) << " " << c.keyDown << c.tab;
    }
}

TEST(MainWindowModel, TotalPriceText) {
    EXPECT_EQ(TotalPriceText("ソラ", 1234), "ソラの所持品の総額：1234ガメル");
}

// Element 0 matches the contract level in both contracts, elements 1 to 6 rank the six elements in
// row order, and the last is a count that is 0 here and 5 at level 15. Water in one row gives 1 +
// (6 - 1) / 2 = 3, cut to 2c = 2; fire in no row ranks 0.
TEST(SheetModel, FairySummaryRanksAndSpecialCount) {
    FairyContract contract;
    contract.level = 3;
    // 土 in three rows, 水 in one, 炎 in none; 風 光 闇 in every row.
    for (int row = 0; row < 3; ++row) contract.rows[row][0] = 1;
    contract.rows[0][1] = 1;
    for (int row = 0; row < kFairyContractLevels; ++row)
        for (int e = 3; e < kFairyElements; ++e) contract.rows[row][e] = 1;
    // rank = c + (2L - c) / 2, at most 2c and 15; 15 + (6 - 15) / 2 truncates to 11.
    EXPECT_EQ(FairySummary(contract), (std::vector<int>{3, 4, 2, 0, 11, 11, 11, 0}));

    FairyContract full;
    full.level = 15;
    for (auto& row : full.rows) row.fill(1);
    EXPECT_EQ(FairySummary(full), (std::vector<int>{15, 15, 15, 15, 15, 15, 15, 5}));
    // 1 + (0 - 1) / 2: the negative half truncates toward zero.
    FairyContract odd;
    odd.level = 0;
    odd.rows[0][0] = 1;
    EXPECT_EQ(FairySummary(odd)[1], 1);
}

// Renders a field as the sheet shows it: a number field as its decimal, any other as its text.
std::string Shown(const SheetField& field) { return field.isNumber ? std::to_string(field.number) : field.text; }

TEST(SheetModel, NoMagicAndNoMonsterLoreShowDashes) {
    const CharacterData character;
    // A default character has no MP, so the first three MP fields show dashes while the last still
    // shows the number 0.
    ASSERT_EQ(character.GetMP(), 0);
    const SheetFields mp = MpFields(character);
    ASSERT_EQ(mp.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(mp[k].id, IDC_MP_FIRST + k);
        EXPECT_EQ(Shown(mp[k]), "―");
    }
    EXPECT_EQ(mp[3].id, IDC_MP_FIRST + 3);
    EXPECT_EQ(Shown(mp[3]), "0");

    // Monster knowledge and initiative show dashes in their first two fields but numbers in the
    // last two, the last being the character's check value.
    for (const auto& [check, first] : {std::pair{"魔物知識", IDC_MONSTER_FIRST}, {"先制力", IDC_INITIATIVE_FIRST}}) {
        const SheetFields row = CheckRowFields(character, check, first);
        ASSERT_EQ(row.size(), 4u);
        EXPECT_EQ(Shown(row[0]), "―") << check;
        EXPECT_EQ(Shown(row[1]), "―") << check;
        EXPECT_TRUE(row[2].isNumber && row[3].isNumber) << check;
        EXPECT_EQ(row[3].number, character.GetCheckValue(check));
    }
    // Resistances always show numbers.
    for (const SheetField& field : CheckRowFields(character, "生命抵抗力", IDC_LIFE_RESIST_FIRST))
        EXPECT_TRUE(field.isNumber);
    // Evasion likewise shows dashes in its first two fields.
    const SheetFields evasion = EvasionFields(character);
    EXPECT_EQ(Shown(evasion[0]), "―");
    EXPECT_EQ(Shown(evasion[1]), "―");
}

TEST(SheetModel, AbilityFieldsFollowTheInputsInSheetOrder) {
    CharacterData character;
    character.SetBaseValues({7, 8, 9});
    character.SetAbilityDice({1, 2, 3, 4, 5, 6});
    character.SetGrowth({0, 1, 0, 0, 2, 0});
    const SheetFields fields = AbilityFields(character);
    // Fields run 3 base values, 6 dice and 6 growth entries, then three per ability in
    // SheetAbilityNames order, so ability i's value sits at 15 + 3i + 1 and its bonus at 15 + 3i +
    // 2.
    ASSERT_EQ(fields.size(), 3u + 6 + 6 + 18);
    EXPECT_EQ(fields[0].id, IDC_BASE_FIRST);
    EXPECT_EQ(fields[2].number, 9);
    EXPECT_EQ(fields[3 + 5].id, IDC_DICE_FIRST + 5);
    EXPECT_EQ(fields[3 + 5].number, 6);
    // Index 9 + 4 is the fifth growth entry, 2.
    EXPECT_EQ(fields[9 + 4].number, 2);
    for (int i = 0; i < 6; ++i) {
        const std::string& name = SheetAbilityNames()[i];
        EXPECT_EQ(fields[15 + 3 * i + 1].id, IDC_ABILITY_FIRST + i);
        EXPECT_EQ(fields[15 + 3 * i + 1].number, character.GetAbility(name)) << name;
        EXPECT_EQ(fields[15 + 3 * i + 2].number, character.GetAbilityBonus(name, 0)) << name;
    }
}

TEST(SheetModel, CarriedItemsShowNoCountForZero) {
    CharacterData character;
    ItemData rope;
    rope.name = "ロープ";
    rope.category = "冒険道具";
    rope.quantity = 0;
    ItemData potion;
    potion.name = "薬";
    potion.quantity = 3;
    potion.remarks = "苦い";
    character.SetItem(0, rope);
    character.SetItem(1, potion);
    // A zero quantity and an unset category or remarks give empty cells, so the rope's count is
    // blank while the potion's reads 3.
    const SheetList list = ItemRows(character);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0], (std::vector<std::string>{"ロープ", "冒険道具", "", ""}));
    EXPECT_EQ(list.rows[1], (std::vector<std::string>{"薬", "", "3", "苦い"}));
}

}  // namespace
