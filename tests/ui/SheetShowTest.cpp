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
#include "tests/ui/DialogSurvey.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

// What the sheet shows of a character, read back from its controls, and
// that showing it never changes it.

namespace {

using Rows = std::vector<std::vector<std::string>>;

class SheetShowTest : public SheetFixture {};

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

// The remarks column takes the rest of its list less a vertical scroll
// bar's room: with rows enough for the bar, the columns end at the client
// area's edge, nothing under the bar and no horizontal bar; with few rows,
// the room stays blank. Both ways round, as characters are switched.
TEST_F(SheetShowTest, TheRemarksColumnLeavesRoomForAScrollBar) {
    LoadSample();
    CharacterData many;
    for (int i = 0; i < 30; ++i) {
        many.SetWeapon(i, SampleWeapon("長剣"));
        many.SetProtector(i, SampleProtector("革鎧"));
        many.SetOrnament(i, SampleOrnament("器用の指輪"));
        many.SetItem(i, SampleItem("傷薬", 1));
    }
    WriteCharacters({KnownCharacter(), many});
    Start();
    for (const int tab : {0, 1, 0}) {
        ChooseTab(tab);
        for (const int id : {IDC_WEAPON_LIST, IDC_PROTECTOR_LIST, IDC_ORNAMENT_LIST, IDC_ITEM_LIST}) {
            SCOPED_TRACE(std::to_string(tab) + " " + std::to_string(id));
            if (tab == 1) {
                ASSERT_TRUE(ShowsVerticalScrollBar(SheetControl(id)));
            }
            if (id != IDC_ORNAMENT_LIST && tab == 0) {
                ASSERT_FALSE(ShowsVerticalScrollBar(SheetControl(id)));
            }
            EXPECT_TRUE(ColumnsFillTheList(SheetControl(id)));
        }
    }
}

}  // namespace

namespace {

// Under the Japanese UI font every label and button shows its whole text,
// and the nickname field shows all ten characters it takes.
TEST_F(SheetShowTest, EveryTextFitsItsControl) {
    Start();
    for (const CutText& cut : FindCutTexts(GetMainSheet()))
        ADD_FAILURE() << "control " << cut.id << " \"" << cut.text << "\" needs " << cut.needed << " px, has "
                      << cut.room;

    for (const std::string longest : {"ソ表ソ表ソ表ソ表ソ表", "ＷＷＷＷＷＷＷＷＷＷ", "WWWWWWWWWW"}) {
        HWND nickname = SheetControl(IDC_NICKNAME);
        RECT shown = {};
        SendMessageA(nickname, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
        EXPECT_LE(TextWidth(nickname, longest), shown.right - shown.left) << longest;
    }
}

}  // namespace
