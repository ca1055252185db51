/*
 * Google Test cases that open the program's modal dialogs for real and act in them as a user
 * would. Each test gives a ModalDriver a callback that receives the open dialog. The callback
 * reads controls, changes them through the messages the controls themselves send, and closes the
 * dialog with OK, Cancel or IDCANCEL. The test then checks the dialog function's result and what
 * it wrote back to the record passed in. The fixture resets the database and playerInfo before and
 * after every test and clears the entry dialog's characters, so no test sees another's data.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "manager/ControlClasses.h"
#include "manager/DialogCommands.h"
#include "manager/DialogIds.h"
#include "manager/DialogModels.h"
#include "manager/ExportedDialogs.h"
#include "manager/ToolDialogs.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"
#include "window/ModalDialogs.h"

namespace {

using Strings = std::vector<std::string>;

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

int ComboSelection(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

// Picks an entry as the user would: the selection, then the notice.
void PickCombo(HWND dialog, int id, int index) {
    // Setting the selection alone sends no CBN_SELCHANGE, so the dialog would not react; the
    // WM_COMMAND that follows is what it handles.
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, index, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(dialog, id)));
}

void Notify(HWND dialog, int id, UINT code) {
    // Builds the NMHDR a control would send, with only the header filled, which is enough for
    // notices such as TCN_SELCHANGE.
    NMHDR notice = {Item(dialog, id), static_cast<UINT_PTR>(id), code};
    SendMessageA(dialog, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&notice));
}

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT ends the test at once if the control classes cannot be set up, before any dialog
        // is opened.
        ASSERT_TRUE(InitSheetwrightControls());
        ResetDatabaseForTests();
        playerInfo = PlayerInfo();
    }
    void TearDown() override {
        // The entry dialog may still point at a test's local character vector, which is gone once
        // the test ends.
        SetEntryDialogCharacters(nullptr);
        ResetDatabaseForTests();
        playerInfo = PlayerInfo();
    }
};

BattleSkillChoice SampleChoice() {
    // Three standard feats are chosen, the third in no candidate list; the secret list starts with
    // a separator line.
    BattleSkillChoice choice;
    choice.standardCandidates = {"全力攻撃", "魔法誘導", "武器習熟"};
    choice.revisedCandidates = {"改訂一", "改訂二"};
    choice.chosenFeats = {"全力攻撃", "武器習熟", "どこにもない"};
    choice.secretCandidates = {"---流派甲---", "秘伝一", "秘伝二"};
    choice.chosenSecretFeats = {"秘伝二"};
    return choice;
}

TEST_F(DialogsTest, BattleSkillShowsChoicesAndCommitsOnOk) {
    BattleSkillChoice choice = SampleChoice();
    std::vector<int> shown;
    ModalDriver driver([&](HWND dialog) {
        EXPECT_EQ(GetText(dialog), "戦闘特技");
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_BS_TAB, TCM_GETCURSEL, 0, 0), 0);
        // Indices count one entry ahead of the candidates (combo 2040 holds four entries for three
        // candidates). So 全力攻撃 reads 1, 武器習熟 reads 3, and the secret 秘伝二 reads 3, behind the
        // separator.
        for (int id : {2033, 2034, 2035, 2036, 2065, 2066}) shown.push_back(ComboSelection(dialog, id));
        EXPECT_EQ(SendDlgItemMessageA(dialog, 2040, CB_GETCOUNT, 0, 0), 4);
        PickCombo(dialog, 2033, 0);  // level 1 emptied
        PickCombo(dialog, 2037, 2);  // level 9: 魔法誘導
        PickCombo(dialog, 2066, 1);  // a separator
        PickCombo(dialog, 2070, 2);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(BattleSkillDlg(Instance(), nullptr, &choice));
    EXPECT_TRUE(driver.Ran());
    // The third name matches no entry: no selection, and, left so, it
    // stays in its place.
    EXPECT_EQ(shown, (std::vector<int>{1, 3, -1, -1, 3, -1}));
    // The tab was never changed, so the standard rules stay chosen.
    EXPECT_EQ(choice.revised, 0);
    // Emptying level 1 drops 全力攻撃, the unmatched name keeps its place, and level 9's pick comes
    // last. For secrets, the separator pick adds nothing and 秘伝一 follows 秘伝二.
    EXPECT_EQ(choice.chosenFeats, (Strings{"武器習熟", "どこにもない", "魔法誘導"}));
    EXPECT_EQ(choice.chosenSecretFeats, (Strings{"秘伝二", "秘伝一"}));
}

// A feat whose name begins another's keeps its own entry, and a name no
// entry is (one the database lacks) selects none, not an entry it begins:
// OK with no change gives back what was chosen.
TEST_F(DialogsTest, BattleSkillSelectsTheExactNameBeforeAnyPrefix) {
    BattleSkillChoice choice;
    choice.standardCandidates = {"全力攻撃II", "全力攻撃", "魔法誘導"};
    choice.chosenFeats = {"全力攻撃", "全力攻撃II", "魔法"};
    choice.secretCandidates = {"---流派---", "秘伝一式", "秘伝一"};
    choice.chosenSecretFeats = {"秘伝一"};
    std::vector<int> shown;
    ModalDriver driver([&](HWND dialog) {
        for (int id : {2033, 2034, 2035, 2065}) shown.push_back(ComboSelection(dialog, id));
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(BattleSkillDlg(Instance(), nullptr, &choice));
    EXPECT_TRUE(driver.Ran());
    // 全力攻撃 selects index 2, its own entry, and not index 1, whose 全力攻撃II begins with it. 魔法
    // selects nothing even though 魔法誘導 begins with it, and 秘伝一 selects 3 rather than 秘伝一式 at 2.
    EXPECT_EQ(shown, (std::vector<int>{2, 1, -1, 3}));
    EXPECT_EQ(choice.chosenFeats, (Strings{"全力攻撃", "全力攻撃II", "魔法"}));
    EXPECT_EQ(choice.chosenSecretFeats, Strings{"秘伝一"});
}

TEST_F(DialogsTest, BattleSkillTabChangeClearsTheLevels) {
    BattleSkillChoice choice = SampleChoice();
    int revisedEntries = 0;
    int selection = 0;
    ModalDriver driver([&](HWND dialog) {
        // Setting the tab selection sends no notice by itself, so TCN_SELCHANGE is delivered by
        // hand.
        SendDlgItemMessageA(dialog, IDC_BS_TAB, TCM_SETCURSEL, 1, 0);
        Notify(dialog, IDC_BS_TAB, TCN_SELCHANGE);
        revisedEntries = static_cast<int>(SendDlgItemMessageA(dialog, 2033, CB_GETCOUNT, 0, 0));
        selection = ComboSelection(dialog, 2034);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(BattleSkillDlg(Instance(), nullptr, &choice));
    // The level combos now hold the two revised feats plus the extra entry, with no level
    // selected. OK stores the revised rule with no feats, and the secret feats are kept.
    EXPECT_EQ(revisedEntries, 3);
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(choice.revised, 1);
    EXPECT_TRUE(choice.chosenFeats.empty());
    EXPECT_EQ(choice.chosenSecretFeats, Strings{"秘伝二"});
}

// Every level's and secret's combo, dropped down with a long list, shows
// whole entries once the dialog has cut its list as it drops.
TEST_F(DialogsTest, BattleSkillCombosDropWholeEntries) {
    BattleSkillChoice choice = SampleChoice();
    // Starts non-empty so that a callback that never ran fails the comparison.
    std::vector<std::string> cut = {"not opened"};
    ModalDriver driver([&](HWND dialog) {
        cut = CombosDroppingPartEntries(dialog);
        Click(dialog, IDCANCEL);
    });
    BattleSkillDlg(Instance(), nullptr, &choice);
    EXPECT_EQ(cut, Strings{});
}

TEST_F(DialogsTest, BattleSkillCancelLeavesTheRecord) {
    BattleSkillChoice choice = SampleChoice();
    choice.revised = 1;
    int tab = -1;
    ModalDriver driver([&](HWND dialog) {
        // A record with revised set to 1 opens on the second tab.
        tab = static_cast<int>(SendDlgItemMessageA(dialog, IDC_BS_TAB, TCM_GETCURSEL, 0, 0));
        PickCombo(dialog, 2033, 1);
        Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(BattleSkillDlg(Instance(), nullptr, &choice));
    EXPECT_EQ(tab, 1);
    // Cancel returns false and leaves the feats and the revised flag as they were given.
    EXPECT_EQ(choice.chosenFeats, SampleChoice().chosenFeats);
    EXPECT_EQ(choice.revised, 1);
}

TEST_F(DialogsTest, ExportedDialogsRefuseAMissingRecord) {
    // A null record returns false; no driver is set up, so each call is expected to return without
    // a dialog to answer.
    EXPECT_FALSE(BattleSkillDlg(Instance(), nullptr, nullptr));
    EXPECT_FALSE(FairyDlg(Instance(), nullptr, nullptr));
    EXPECT_FALSE(RuleBookDlg(Instance(), nullptr, nullptr));
}

HWND FairyBox(HWND dialog, int row, int element) {
    // Column 0 of the grid holds the row's label, so element k's box is in column k + 1.
    return GetCheckboxListCellBox(Item(dialog, IDC_FAIRY_GRID), row, element + 1);
}

bool BoxChecked(HWND dialog, int row, int element) {
    return SendMessageA(FairyBox(dialog, row, element), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

Strings FairyRow(HWND dialog, int row) {
    Strings cells;
    // The label cell and every element cell: kFairyElements + 1 cells in all.
    for (int column = 0; column <= kFairyElements; ++column)
        cells.push_back(GetListViewCellText(Item(dialog, IDC_FAIRY_GRID), row, column));
    return cells;
}

void StepLevel(HWND dialog, int delta) {
    // The UDN_DELTAPOS an arrow press would send, taken from the spin's current position, so the
    // dialog applies `delta` as though the user pressed an arrow.
    NMUPDOWN step = {};
    step.hdr = {Item(dialog, IDC_FAIRY_SPIN), IDC_FAIRY_SPIN, UDN_DELTAPOS};
    step.iPos = static_cast<int>(SendDlgItemMessageA(dialog, IDC_FAIRY_SPIN, UDM_GETPOS32, 0, 0));
    step.iDelta = delta;
    SendMessageA(dialog, WM_NOTIFY, IDC_FAIRY_SPIN, reinterpret_cast<LPARAM>(&step));
}

FairyContract SampleContract() {
    FairyContract contract;
    contract.level = 3;
    contract.rows[0][0] = contract.rows[0][1] = 1;  // two: the row is full
    contract.rows[1][0] = 1;
    contract.rows[2][5] = 1;
    contract.rows[7][2] = 1;  // above the level
    return contract;
}

TEST_F(DialogsTest, FairyGridCountsLocksAndCommits) {
    FairyContract contract = SampleContract();
    ModalDriver driver([&](HWND dialog) {
        EXPECT_EQ(GetText(dialog), "妖精魔法契約");
        EXPECT_EQ(FairyRow(dialog, 0)[0], "1");
        // The rows after the level rows hold totals. 計 counts ticks per element: element 0 in rows
        // 1 and 2 gives 2, element 5 in row 3 gives 1, and the tick in row 8, above the level, is
        // not counted. The rank and 召喚 rows follow.
        EXPECT_EQ(FairyRow(dialog, 15), (Strings{"計", "2", "1", "0", "0", "0", "1"}));
        EXPECT_EQ(FairyRow(dialog, 16), (Strings{"rank", "4", "2", "0", "0", "0", "2"}));
        EXPECT_EQ(FairyRow(dialog, 17), (Strings{"召喚", "3", "3", "0", "0", "0", "3"}));
        // 基本 shows the level, 3.
        EXPECT_EQ(GetItemText(dialog, IDC_FAIRY_BASIC), "3");
        EXPECT_EQ(GetItemText(dialog, IDC_FAIRY_SPECIAL), "0");
        EXPECT_EQ(GetItemText(dialog, IDC_FAIRY_LEVEL), "3");
        EXPECT_TRUE(BoxChecked(dialog, 0, 1));
        EXPECT_FALSE(IsWindowEnabled(FairyBox(dialog, 0, 2)));  // row 1 holds two
        EXPECT_TRUE(IsWindowEnabled(FairyBox(dialog, 1, 2)));
        EXPECT_FALSE(IsWindowEnabled(FairyBox(dialog, 3, 0)));  // above the level
        EXPECT_FALSE(BoxChecked(dialog, 7, 2));

        // A second box in row 2 locks its other four; the totals follow.
        
        SendMessageA(FairyBox(dialog, 1, 2), BM_CLICK, 0, 0);
        EXPECT_TRUE(BoxChecked(dialog, 1, 2));
        EXPECT_FALSE(IsWindowEnabled(FairyBox(dialog, 1, 3)));
        // Column 3 is element 2, which now has one tick.
        EXPECT_EQ(FairyRow(dialog, 15)[3], "1");

        // Down to level 2: row 3 goes dark and empty.
        StepLevel(dialog, -1);
        EXPECT_FALSE(IsWindowEnabled(FairyBox(dialog, 2, 5)));
        EXPECT_FALSE(BoxChecked(dialog, 2, 5));
        EXPECT_EQ(FairyRow(dialog, 15)[6], "0");
        EXPECT_EQ(GetItemText(dialog, IDC_FAIRY_BASIC), "2");
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(FairyDlg(Instance(), nullptr, &contract));
    EXPECT_TRUE(driver.Ran());
    // The new level and the new tick are stored. Row 3's tick, shown cleared at level 2, stays in
    // the record.
    EXPECT_EQ(contract.level, 2);
    EXPECT_EQ(contract.rows[1][2], 1);
    EXPECT_EQ(contract.rows[0][0], 1);
    EXPECT_EQ(contract.rows[2][5], 1);  // above the new level: as it was
    EXPECT_EQ(contract.rows[7][2], 1);
}

// A level typed with the input method on, full-width, comes whole through
// the dialog's loop and counts where the arrows take it from.
TEST_F(DialogsTest, FairyLevelTypedFullWidthIsWhereTheArrowsStart) {
    FairyContract contract = SampleContract();
    std::string shown;
    ModalDriver driver([&](HWND dialog) {
        HWND field = Item(dialog, IDC_FAIRY_LEVEL);
        SetFocus(field);
        SendMessageA(field, EM_SETSEL, 0, -1);
        // As the dialog's loop dispatches it.
        PostMessageW(field, WM_CHAR, Wide("２")[0], 1);
        MSG message;
        while (PeekMessageW(&message, field, WM_CHAR, WM_CHAR, PM_REMOVE)) DispatchMessageW(&message);
        shown = GetText(field);
        StepLevel(dialog, 1);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(FairyDlg(Instance(), nullptr, &contract));
    EXPECT_TRUE(driver.Ran());
    // The field keeps the full-width digit as typed, and one step up from it gives 3, so it was
    // read as 2.
    EXPECT_EQ(shown, "２");
    EXPECT_EQ(contract.level, 3);
}

// A level typed into its field counts once the field is left, read as
// every number field reads it and kept within the grid; a text with no
// number leaves the level as it was. The field, the arrows, the grid and
// 基本 then show the level held, and OK stores it, also when pressed with
// the level still being typed.
TEST_F(DialogsTest, FairyLevelTypedCountsOnceTheFieldIsLeft) {
    struct Case {
        std::string typed;
        int level;
        bool leave;
    };
    // For example, "99" is held at the top of the grid, 15; "abc" keeps the sample's 3; "６" is
    // typed, but the field is never left.
    const Case cases[] = {
        {"７", 7, true},  {"ー３", 0, true}, {"　５", 5, true}, {"+4", 4, true},
        {"99", 15, true}, {"abc", 3, true},  {"６", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FairyContract contract = SampleContract();
        ModalDriver driver([&](HWND dialog) {
            HWND field = Item(dialog, IDC_FAIRY_LEVEL);
            SetFocus(field);
            SetItemText(dialog, IDC_FAIRY_LEVEL, c.typed);
            if (c.leave) {
                // Moving the focus away to the clear button is what makes the typed level count.
                SetFocus(Item(dialog, IDC_FAIRY_CLEAR));
                EXPECT_EQ(GetText(field), ToString(c.level));
                EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_FAIRY_SPIN, UDM_GETPOS32, 0, 0), c.level);
                EXPECT_EQ(GetItemText(dialog, IDC_FAIRY_BASIC), ToString(c.level));
                if (c.level > 0) {
                    // The row at the level is open and the first row past it is closed.
                    EXPECT_TRUE(IsWindowEnabled(FairyBox(dialog, c.level - 1, 3)));
                }
                if (c.level < kFairyContractLevels) {
                    EXPECT_FALSE(IsWindowEnabled(FairyBox(dialog, c.level, 3)));
                }
                // The arrows go on from the level held.
                StepLevel(dialog, 1);
                EXPECT_EQ(GetText(field), ToString(std::min(c.level + 1, kFairyContractLevels)));
                StepLevel(dialog, -1);
            }
            Click(dialog, IDOK);
        });
        EXPECT_TRUE(FairyDlg(Instance(), nullptr, &contract));
        EXPECT_TRUE(driver.Ran());
        // After the arrow pair, a level that was left ends at min(level + 1, 15) - 1, with a floor
        // of 0. So 99 gives 15, stays 15 going up and ends at 14 going down, while 0 goes to 1 and
        // back to 0. The unleft "６" is read when OK is pressed and stored as 6.
        EXPECT_EQ(contract.level,
                  c.leave ? std::max(std::min(c.level + 1, kFairyContractLevels) - 1, 0) : c.level);
    }
}

// The boxes stand in their cells from the start, after each cell's indent,
// so that the first paint moves none of them; the paint leaves them there,
// and the list then repaints what a tick changes, the totals.
TEST_F(DialogsTest, FairyBoxesStandInTheirCellsBeforeTheFirstPaint) {
    FairyContract contract = SampleContract();
    ModalDriver driver([&](HWND dialog) {
        HWND list = Item(dialog, IDC_FAIRY_GRID);
        // Lists each box that is not at its cell's label rectangle plus 6 across and 2 down, or is
        // not 12 wide. LVM_GETSUBITEMRECT takes the subitem in `top` and the part in `left`, and
        // the box is mapped from the screen to the list's client.
        const auto misplaced = [&] {
            Strings found;
            for (int row = 0; row < kFairyContractLevels; ++row) {
                for (int element = 0; element < kFairyElements; ++element) {
                    RECT label = {};
                    label.top = element + 1;
                    label.left = LVIR_LABEL;
                    SendMessageA(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&label));
                    RECT box = {};
                    GetWindowRect(FairyBox(dialog, row, element), &box);
                    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&box), 2);
                    if (box.left != label.left + 6 || box.top != label.top + 2 || box.right - box.left != 12)
                        found.push_back(std::to_string(row) + ":" + std::to_string(element));
                }
            }
            return found;
        };
        // The boxes are checked while the dialog is still hidden, before its first paint, and
        // again after it.
        EXPECT_FALSE(IsWindowVisible(dialog));
        EXPECT_EQ(misplaced(), Strings());
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        EXPECT_EQ(misplaced(), Strings());
        // No pending update after the paint shows the boxes moved nothing; after a tick, the list
        // has an update region for the changed totals.
        EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
        SendMessageA(FairyBox(dialog, 1, 2), BM_CLICK, 0, 0);
        EXPECT_EQ(FairyRow(dialog, 15)[3], "1");
        EXPECT_TRUE(GetUpdateRect(list, nullptr, FALSE));
        Click(dialog, IDCANCEL);
    });
    FairyDlg(Instance(), nullptr, &contract);
    EXPECT_TRUE(driver.Ran());
    // Cancel discards the tick made in the dialog.
    EXPECT_EQ(contract.rows[1][2], 0);
}

TEST_F(DialogsTest, FairyClearAndCancel) {
    const struct {
        const char* note;
        int button;
        bool cleared;
    } cases[] = {{"clear then OK", IDOK, true}, {"clear then Cancel", IDCANCEL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        FairyContract contract = SampleContract();
        Strings totals;
        ModalDriver driver([&](HWND dialog) {
            Click(dialog, IDC_FAIRY_CLEAR);
            totals = FairyRow(dialog, 15);
            Click(dialog, c.button);
        });
        EXPECT_TRUE(FairyDlg(Instance(), nullptr, &contract));  // true after Cancel as well
        EXPECT_EQ(totals, (Strings{"計", "0", "0", "0", "0", "0", "0"}));
        EXPECT_EQ(contract.rows[0][0], c.cleared ? 0 : 1);
        // Clearing spares ticks above the level, here row 8, even when OK follows.
        EXPECT_EQ(contract.rows[7][2], 1);
        EXPECT_EQ(contract.level, 3);
    }
}

TEST_F(DialogsTest, FairyLevelBeyondTheGridFromACaller) {
    FairyContract contract;
    // A level past the grid is held at the grid's top, 15, shown as 基本 and stored back; the tick
    // in the last row survives.
    contract.level = 40;
    contract.rows[14][0] = 1;
    std::string basic;
    ModalDriver driver([&](HWND dialog) {
        basic = GetItemText(dialog, IDC_FAIRY_BASIC);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(FairyDlg(Instance(), nullptr, &contract));
    EXPECT_EQ(basic, "15");
    EXPECT_EQ(contract.level, 15);
    EXPECT_EQ(contract.rows[14][0], 1);
}

std::vector<RulebookChoice> SampleBooks() {
    std::vector<RulebookChoice> books(3);
    // The first field is the owned flag and the last is the code checked after the dialog.
    books[0] = {1, "本一", "一", "1"};
    books[1] = {0, "本二", "二", "2"};
    books[2] = {1, "本三", "三", "3"};
    return books;
}

TEST_F(DialogsTest, RulebooksShowAndCommitOwnedFlags) {
    const struct {
        const char* note;
        int button;
        bool result;
        std::vector<int> owned;
    } cases[] = {{"OK", IDOK, true, {0, 1, 1}}, {"Cancel", IDCANCEL, false, {1, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        std::vector<RulebookChoice> books = SampleBooks();
        Strings names;
        std::vector<int> checks;
        ModalDriver driver([&](HWND dialog) {
            HWND list = Item(dialog, IDC_RULEBOOK_LIST);
            for (int row = 0; row < RowCount(list); ++row) {
                names.push_back(GetListViewCellText(list, row, 0));
                checks.push_back(ListView_GetCheckState(list, row) ? 1 : 0);
            }
            // Unticks the first book and ticks the second through the list's own check state.
            ListView_SetCheckState(list, 0, FALSE);
            ListView_SetCheckState(list, 1, TRUE);
            Click(dialog, c.button);
        });
        EXPECT_EQ(RuleBookDlg(Instance(), nullptr, &books), c.result);
        EXPECT_EQ(names, (Strings{"本一", "本二", "本三"}));
        EXPECT_EQ(checks, (std::vector<int>{1, 0, 1}));
        std::vector<int> owned;
        for (const RulebookChoice& book : books) owned.push_back(book.owned);
        EXPECT_EQ(owned, c.owned);
        // The code is untouched either way.
        EXPECT_EQ(books[1].code, "2");
    }
}

TEST_F(DialogsTest, RulebooksEmptyListOk) {
    std::vector<RulebookChoice> books;
    int rows = -1;
    ModalDriver driver([&](HWND dialog) {
        // An empty list still opens, and OK returns true.
        rows = RowCount(Item(dialog, IDC_RULEBOOK_LIST));
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(RuleBookDlg(Instance(), nullptr, &books));
    EXPECT_EQ(rows, 0);
}

TEST_F(DialogsTest, PlayerName) {
    const struct {
        int button;
        INT_PTR result;
        const char* name;
    } cases[] = {{IDOK, IDOK, "花子"}, {IDCANCEL, IDCANCEL, "太郎"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        playerInfo.SetPlayerName("太郎");
        std::string shown;
        ModalDriver driver([&](HWND dialog) {
            shown = GetItemText(dialog, IDC_PLAYER_NAME);
            SetItemText(dialog, IDC_PLAYER_NAME, "花子");
            Click(dialog, c.button);
        });
        // RunModalDialog returns the button that ended the dialog; the player name changes only on
        // OK.
        EXPECT_EQ(RunModalDialog(Instance(), "PLAYERDLG", nullptr, PlayerDlgProc, 0, DialogEdits::Held),
                  c.result);
        EXPECT_EQ(shown, "太郎");
        EXPECT_EQ(playerInfo.GetPlayerName(), c.name);
    }
}

void SetBand(HWND dialog, int id, const std::string& text) {
    // The EN_UPDATE that typing would send is delivered by hand so the dialog rebuilds its text.
    SetItemText(dialog, id, text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(Item(dialog, id)));
}

TEST_F(DialogsTest, EntryTextFollowsTheOptions) {
    RulebookData a;
    a.Parse("追加A:甲:1");
    RulebookData b;
    b.Parse("追加B:乙:2");
    database.supplements.AddOrReplace(a);
    database.supplements.AddOrReplace(b);
    // The core book and 追加A are owned; 追加B is in the database but not owned.
    playerInfo.SetOwnedRulebooks("ルールブックⅠ,追加A,");
    std::vector<CharacterData> characters(2);
    characters[0].SetNickname("甲野");
    characters[1].SetNickname("乙野");
    SetEntryDialogCharacters(&characters);
    const std::string line = "ルルブ,サプリ:旧/無/無,甲";

    std::string whole, rows, outOfBand, fullWidth, leftLowest;
    ModalDriver driver([&](HWND dialog) {
        whole = GetItemText(dialog, IDC_ENTRY_TEXT);
        Click(dialog, IDC_ENTRY_ROW_ONLY);
        rows = GetItemText(dialog, IDC_ENTRY_TEXT);
        SetBand(dialog, IDC_ENTRY_LOWEST, "1");
        // With the lowest bound set to 1, the text is just the rulebook line.
        outOfBand = GetItemText(dialog, IDC_ENTRY_TEXT);
        // Typed full width, and left.
        SetBand(dialog, IDC_ENTRY_LOWEST, "");
        // A full-width １ typed and then left gives the same text, and the field is rewritten as a
        // half-width 1.
        TypeAndLeave(GetDlgItem(dialog, IDC_ENTRY_LOWEST), "１", GetDlgItem(dialog, IDC_ENTRY_HIGHEST));
        fullWidth = GetItemText(dialog, IDC_ENTRY_TEXT);
        leftLowest = GetItemText(dialog, IDC_ENTRY_LOWEST);
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);  // Escape: the dialog has no buttons
    });
    EXPECT_EQ(RunModalDialog(Instance(), "ENTRYDLG", nullptr, EntryDlgProc, 0, DialogEdits::None), IDCANCEL);
    const std::string expectedWhole =
        characters[0].MakeEntryText(0) + "\n\n" + characters[1].MakeEntryText(0) + "\n\n";
    // Each character's text is followed by a blank line and the rulebook line comes last. Newlines
    // become CRLF, as an edit control shows them.
    EXPECT_EQ(whole, ReplaceAll(expectedWhole, "\n", "\r\n") + line);
    EXPECT_EQ(rows, characters[0].MakeEntryRow(0) + "\r\n" + characters[1].MakeEntryRow(0) + "\r\n" + line);
    EXPECT_EQ(outOfBand, line);
    EXPECT_EQ(fullWidth, line);
    EXPECT_EQ(leftLowest, "1");
}

// An edit takes some 30,000 characters by default; the text of many
// characters must still come whole, the rulebook line last.
TEST_F(DialogsTest, EntryTextIsWholeHoweverLong) {
    playerInfo.SetOwnedRulebooks("ルールブックⅠ,");
    // 600 characters with long nicknames give more than 60,000 bytes, beyond that default.
    std::vector<CharacterData> characters(600);
    for (std::size_t i = 0; i < characters.size(); ++i) characters[i].SetNickname("長い名前の冒険者" + std::to_string(i));
    SetEntryDialogCharacters(&characters);
    std::string whole;
    ModalDriver driver([&](HWND dialog) {
        whole = GetItemText(dialog, IDC_ENTRY_TEXT);
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(RunModalDialog(Instance(), "ENTRYDLG", nullptr, EntryDlgProc, 0, DialogEdits::None), IDCANCEL);
    std::string expected;
    for (const CharacterData& character : characters) expected += character.MakeEntryText(0) + "\n\n";
    expected = ReplaceAll(expected, "\n", "\r\n") + MakeOwnedRulebooksLine(playerInfo.GetOwnedRulebooks(), database.supplements.records);
    ASSERT_GT(expected.size(), 60000u);
    // Sizes are compared first for a short failure message; the whole text is then compared with
    // EXPECT_TRUE so a mismatch does not print both long texts.
    EXPECT_EQ(whole.size(), expected.size());
    EXPECT_TRUE(whole == expected);
}

TEST_F(DialogsTest, TitleSearch) {
    // Records read as names, a number and a book; the first record has two names.
    for (const char* record : {"竜,竜殺し:30:第一巻", "勇者:10:第二巻", "魔王:50:第三巻"}) {
        TitleData title;
        title.Parse(record);
        database.titles.AddOrReplace(title);
    }
    std::vector<Strings> first;
    int secondRows = -1;
    Strings second;
    ModalDriver driver([&](HWND dialog) {
        EXPECT_EQ(GetText(dialog), "称号");
        HWND list = Item(dialog, IDC_TITLE_LIST);
        SetItemText(dialog, IDC_TITLE_TEXT, "竜殺しの勇者");
        // Each check replaces the list's rows with the new search's results.
        Click(dialog, IDC_TITLE_CHECK);
        for (int row = 0; row < RowCount(list); ++row)
            first.push_back({GetListViewCellText(list, row, 0), GetListViewCellText(list, row, 1),
                             GetListViewCellText(list, row, 2)});
        SetItemText(dialog, IDC_TITLE_TEXT, "魔王");
        Click(dialog, IDC_TITLE_CHECK);
        secondRows = RowCount(list);
        second = {GetListViewCellText(list, 0, 0), GetListViewCellText(list, 0, 1)};
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);  // Escape: the dialog has no OK
    });
    EXPECT_EQ(RunModalDialog(Instance(), "TITLEDLG", nullptr, TitleDlgProc, 0, DialogEdits::None), IDCANCEL);
    // The first search lists the first record twice and 勇者 once; 魔王 alone finds a single row.
    EXPECT_EQ(first, (std::vector<Strings>{{"竜,竜殺し", "30", "第一巻"},
                                           {"竜,竜殺し", "30", "第一巻"},
                                           {"勇者", "10", "第二巻"}}));
    EXPECT_EQ(secondRows, 1);
    EXPECT_EQ(second, (Strings{"魔王", "50"}));
}

}  // namespace
