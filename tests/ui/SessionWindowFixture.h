/*
 * Drives the session window the way a user does, starting from the main sheet, and records the
 * sheet and the current character so tests can prove the window changed neither.
 * SessionWindowTest's SetUp resets the session character and starts the program. It then fills the
 * current character with a fixed build, refreshes the sheet, and snapshots the sheet's controls
 * and the character's saved bytes; ExpectSheetUnchanged compares against those. The free helpers
 * send the messages a control itself would send: a combo selection followed by CBN_SELCHANGE, a
 * tab selection followed by TCN_SELCHANGE to its parent, and list item states the list reports on
 * its own. ShowSessionPage chooses the tab before asking for the page, since a page is made when
 * its tab is chosen.
 */
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "records/Database.h"
#include "session/SessionCharacter.h"
#include "session/SessionIds.h"
#include "session/SessionWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// The session window opened from the real main sheet: the fixture and the
// ways a user reaches the window's and the pages' controls.
namespace session_window {

using Cells = std::vector<std::string>;

// What the main sheet shows: every control's text and check state, every
// list cell.
inline std::vector<std::string> SheetSnapshot() {
    std::vector<std::string> shown;
    // Only direct children are read, in window order; each entry starts with the control id and a
    // colon, so a control that moves or disappears shows up in the comparison.
    for (HWND child = GetWindow(GetMainSheet(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        const std::string id = std::to_string(GetDlgCtrlID(child)) + ":";
        if (std::string(name) == "SysListView32") {
            const int rows = static_cast<int>(SendMessageA(child, LVM_GETITEMCOUNT, 0, 0));
            HWND header = reinterpret_cast<HWND>(SendMessageA(child, LVM_GETHEADER, 0, 0));
            const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
            for (int r = 0; r < rows; ++r) {
                // The row's raw state-image bits lead the entry, so ticking or unticking a list
                // row changes the snapshot even when no cell text changes.
                const auto state = SendMessageA(child, LVM_GETITEMSTATE, r, LVIS_STATEIMAGEMASK);
                std::string row = id;
                row += std::to_string(state);
                for (int c = 0; c < columns; ++c) {
                    row += '|';
                    row += GetListViewCellText(child, r, c);
                }
                shown.push_back(row);
            }
        } else {
            // BM_GETCHECK is sent to every control that is not a list, so a button's check state
            // is recorded next to its text.
            shown.push_back(id + GetText(child) + "|" +
                            std::to_string(SendMessageA(child, BM_GETCHECK, 0, 0)));
        }
    }
    return shown;
}

// The bytes of the character's file.
inline std::string CharacterBytes(const CharacterData& character, const TempFolder& folder) {
    const std::string path = folder.File("snapshot.txt");
    // A failed save yields an empty string, so it compares equal only to another failed save.
    if (character.Save(path) != 1) return "";
    return folder.Read("snapshot.txt");
}

inline SkillEntry Class(const std::string& name, int level) {
    return SkillEntry(database.skills.FindByName(name), level);
}

inline std::string Item(HWND dialog, int id) { return GetItemText(dialog, id); }

// As a user's choice: the selection, then the notification the combo sends.
inline void Choose(HWND dialog, int id, const std::string& text) {
    HWND combo = GetDlgItem(dialog, id);
    SelectComboName(combo, text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

inline void ChooseIndex(HWND dialog, int id, int index) {
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The list sends its own item-changed notifications.
inline void SelectRow(HWND list, int row) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

inline void Tick(HWND list, int row, bool on) {
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // In a checkbox list, state image 1 is the empty box and 2 the ticked one; Ticked reads the
    // same index back.
    item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

inline bool Ticked(HWND list, int row) {
    // The state-image index sits in bits 12 to 15, so 0x2000 shifted right by 12 gives 2, which
    // means ticked.
    return ((SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12) ==
           2;
}

inline std::vector<std::string> Row(HWND list, int row, int columns) {
    std::vector<std::string> cells;
    for (int c = 0; c < columns; ++c) cells.push_back(GetListViewCellText(list, row, c));
    return cells;
}

inline int Rows(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

inline int SelectedRow(HWND list) {
    // Searching from -1 starts before the first row; when no row is selected the result is -1.
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

inline void ChooseTabOf(HWND tab, int index) {
    SendMessageA(tab, TCM_SETCURSEL, index, 0);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the notice is built by hand. Its id is always
    // IDC_SS_TAB, which fits only the session window's tab.
    NMHDR notice = {tab, IDC_SS_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetParent(tab), WM_NOTIFY, IDC_SS_TAB, reinterpret_cast<LPARAM>(&notice));
}

inline void ChooseSessionTab(int index) { ChooseTabOf(GetDlgItem(GetSessionWindow(), IDC_SS_TAB), index); }

// A page as the user reaches it: its tab chosen, which makes it the first
// time.
inline HWND ShowSessionPage(int index) {
    ChooseSessionTab(index);
    return GetSessionPage(index);
}

// sheetwright's main window on the sample database with a prepared
// character; the tests open the session window from its sheet.
class SessionWindowTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        // If the base fixture skipped, the program is never started, and TearDown still runs Stop.
        if (IsSkipped()) return;
        // Resetting before Start keeps a previous test's session state from reaching this window.
        ResetSessionCharacterForTests();
        Start();
        if (HasFatalFailure()) return;
        Prepare(GetCurrentCharacter());
        RefreshMainDialog();
        // Both snapshots are taken after RefreshMainDialog, so they hold the prepared character as
        // the sheet shows it.
        sheetBefore = SheetSnapshot();
        characterBefore = CharacterBytes(GetCurrentCharacter(), program);
    }

    void TearDown() override {
        Stop();
        ResetSessionCharacterForTests();
        SheetFixture::TearDown();
    }

    static void Prepare(CharacterData& c) {
        c.SetNickname("ソードマン");
        c.SetRace(database.tribes.FindByName("人間"));
        c.SetBaseValues({7, 7, 7});
        c.SetAbilityDice({6, 6, 6, 6, 6, 6});
        c.SetSkills({Class("剣士", 3), Class("機工士", 2), Class("秘術師", 3), Class("プリースト", 2),
                     Class("斥候", 2), Class("騎手", 3)});
        c.SetBattleSkills(0, {"全力攻撃", "魔法拡大", "狙い撃ち"});
        c.SetWeapon(0, database.weapons.FindByName("長剣"));
        c.EquipWeapon(0);
        c.SetWeapon(1, database.weapons.FindByName("魔導銃"));
        c.SetProtector(0, database.protectors.FindByName("革鎧"));
        c.EquipProtector(0);
        c.SetProtector(1, database.protectors.FindByName("小盾"));
        c.SetOrnament(0, database.ornaments.FindByName("第三の腕帯"));
        c.SetOrnament(1, database.ornaments.FindByName("賢者の額冠"));
        c.SetOrnament(2, database.ornaments.FindByName("器用の指輪"));
        c.SetOrnament(3, database.ornaments.FindByName("力の腕輪"));
        c.EquipOrnament("腰", 0);
        c.EquipOrnament("頭", 0);
    }

    HWND Open() {
        // The window is read back after opening, so a second call while the window exists returns
        // the same handle, which the tests rely on.
        OpenSessionWindow(GetMainSheet(), GetCurrentCharacter(), GetCharacters());
        return GetSessionWindow();
    }

    // Neither the sheet nor the character has changed.
    void ExpectSheetUnchanged() {
        EXPECT_EQ(SheetSnapshot(), sheetBefore);
        EXPECT_EQ(CharacterBytes(GetCurrentCharacter(), program), characterBefore);
    }

    std::vector<std::string> sheetBefore;
    std::string characterBefore;
};

}  // namespace session_window
