#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>

#include "character/CharacterData.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "session/SessionCharacter.h"
#include "session/SessionIds.h"
#include "session/SessionRules.h"
#include "session/SessionWindow.h"
#include "tests/ui/SessionWindowFixture.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// Keys in the window and its pages: Tab, Esc, Enter, Ctrl+A and Japanese input.
namespace session_window {
namespace {

// Keys typed in the session window go through its own dialog handling:
// Tab moves between its fields, Esc hides it, Enter ends a typed number
// without hiding it; the main window's accelerators act only there.
TEST_F(SessionWindowTest, KeysInTheSessionWindow) {
    ::Command(ID_CHARACTER_ADD);
    ChooseTab(0);
    HWND window = Open();
    const auto field = [window](int id) { return GetDlgItem(window, id); };

    PressKeysThroughTheLoop(field(IDC_SS_ACTION_MODIFIER), VK_TAB, false, false, false);
    EXPECT_EQ(GetFocus(), field(IDC_SS_ACT_MODIFIER));
    PressKeysThroughTheLoop(GetFocus(), VK_TAB, false, true, false);
    EXPECT_EQ(GetFocus(), field(IDC_SS_ACTION_MODIFIER));
    HWND weapons = GetSessionPage(kWeaponPage);
    PressKeysThroughTheLoop(GetDlgItem(weapons, IDC_SW_ACCURACY_USER), VK_TAB, false, false, false);
    EXPECT_EQ(GetFocus(), GetDlgItem(weapons, IDC_SW_ACCURACY_CHECK));

    // A number typed, then Enter: the number stands and the window stays.
    const int monster = std::stoi(Item(window, IDC_SS_MONSTER_BASE)) +
                        std::stoi(Item(window, IDC_SS_MONSTER_SITUATIONAL));
    SendMessageA(field(IDC_SS_MONSTER_USER), EM_SETSEL, 0, -1);
    PressKeysThroughTheLoop(field(IDC_SS_MONSTER_USER), '3', false, false, false);
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_USER), "3");
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_CHECK), FormatCheckDice(monster + 3));
    PressKeysThroughTheLoop(field(IDC_SS_MONSTER_USER), VK_RETURN, false, false, false);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_USER), "3");

    // Ctrl+Tab is the main window's key: here it leaves the sheet's
    // character alone, and the session keeps serving it.
    PressKeysThroughTheLoop(field(IDC_SS_MONSTER_USER), VK_TAB, true, false, false);
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(GetCurrentCharacter().GetNickname(), "ソードマン");
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_USER), "3");
    PressKeysThroughTheLoop(SheetControl(IDC_NAME), VK_TAB, true, false, false);
    EXPECT_EQ(SelectedTab(), 1);
    ChooseTab(0);

    // Esc in a field, or in a page's field, hides the window.
    PressKeysThroughTheLoop(field(IDC_SS_MONSTER_USER), VK_ESCAPE, false, false, false);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetSessionWindow(), window);
    EXPECT_EQ(Open(), window);
    PressKeysThroughTheLoop(GetDlgItem(weapons, IDC_SW_ACCURACY_USER), VK_ESCAPE, false, false, false);
    EXPECT_FALSE(IsWindowVisible(window));
    ExpectSheetUnchanged();
}

// Enter on a focused button presses it, the window's own or a page's,
// whether the keyboard came to it by Tab or by a click; the window stays.
TEST_F(SessionWindowTest, EnterPressesTheFocusedButton) {
    HWND window = Open();
    HWND weapons = GetSessionPage(kWeaponPage);
    HWND magic = ShowSessionPage(kMagicPage);
    SelectRow(GetDlgItem(weapons, IDC_SW_LIST), 1);  // the gun: 2 bullets
    Choose(weapons, IDC_SW_BULLET, "照準弾");
    Choose(magic, IDC_SM_KIND, "秘術");
    Choose(magic, IDC_SM_SPELL, "光弾");
    ASSERT_EQ(Item(magic, IDC_SM_COST_TOTAL), "1");
    const auto mp = [window] { return std::stoi(Item(window, IDC_SS_MP_CURRENT)); };

    for (const bool byTab : {true, false}) {
        SCOPED_TRACE(byTab ? "by Tab" : "focused");
        const auto enter = [&](HWND holder, int before, int button) {
            HWND target = GetDlgItem(holder, button);
            if (byTab) {
                PressKeysThroughTheLoop(GetDlgItem(holder, before), VK_TAB, false, false, false);
                ASSERT_EQ(GetFocus(), target);
            }
            PressKeysThroughTheLoop(target, VK_RETURN, false, false, false);
            EXPECT_TRUE(IsWindowVisible(window));
        };

        ChooseSessionTab(kWeaponPage);
        Click(weapons, IDC_SW_CONSUME);
        ASSERT_EQ(Item(weapons, IDC_SW_LOADED), "1");
        enter(weapons, IDC_SW_MAGAZINE, IDC_SW_RELOAD);  // 装填
        EXPECT_EQ(Item(weapons, IDC_SW_LOADED), "2");

        ChooseSessionTab(kMagicPage);
        int before = mp();
        enter(magic, IDC_SM_COST_TOTAL, IDC_SM_COST_APPLY);  // 適用
        EXPECT_EQ(mp(), before - 1);

        before = mp();
        SetItemText(window, IDC_SS_MP_SPENT, "2");
        enter(window, IDC_SS_MP_SPENT, IDC_SS_MP_SPENT_APPLY);
        EXPECT_EQ(mp(), before - 2);
        EXPECT_EQ(Item(window, IDC_SS_MP_SPENT), "0");
    }
    ExpectSheetUnchanged();
}

// Enter on a list or a check box, of the window or a page, is the window's
// OK: it hides, and the box keeps its state.
TEST_F(SessionWindowTest, EnterOnAListOrACheckBoxHidesTheWindow) {
    HWND window = Open();
    const struct {
        int page;  // -1: the window itself
        int control;
    } cases[] = {
        {kWeaponPage, IDC_SW_LIST},
        {kEquipPage, IDC_SE_ORNAMENT_LIST},
        {kWeaponPage, IDC_SW_NO_CRITICAL},
        {-1, IDC_SS_MAGIC_RESISTED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        HWND holder = c.page < 0 ? window : ShowSessionPage(c.page);
        HWND control = GetDlgItem(holder, c.control);
        const LRESULT checked = SendMessageA(control, BM_GETCHECK, 0, 0);
        PressKeysThroughTheLoop(control, VK_RETURN, false, false, false);
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_EQ(SendMessageA(control, BM_GETCHECK, 0, 0), checked);
        EXPECT_EQ(Open(), window);
    }
    ExpectSheetUnchanged();
}

// Hiding the window, by Esc or by the close box, gives the keyboard back to
// the sheet's control that had it.
TEST_F(SessionWindowTest, HidingGivesTheKeyboardBackToTheSheet) {
    HWND window = Open();
    SendMessageA(window, WM_CLOSE, 0, 0);
    const struct {
        const char* way;
        int sheetControl;
    } cases[] = {{"Esc", IDC_NAME}, {"close box", IDC_MONEY}, {"Esc", IDC_SKILL_LIST}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + " " + std::to_string(c.sheetControl));
        SetForegroundWindow(GetMainWindow());
        SetFocus(SheetControl(c.sheetControl));
        ASSERT_EQ(GetFocus(), SheetControl(c.sheetControl));
        EXPECT_EQ(Open(), window);
        HWND field = GetDlgItem(window, IDC_SS_MONSTER_USER);
        if (std::string(c.way) == "Esc") {
            PressKeysThroughTheLoop(field, VK_ESCAPE, false, false, false);
        } else {
            SetForegroundWindow(window);
            SetFocus(field);
            SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_EQ(GetFocus(), SheetControl(c.sheetControl));
    }
}

// Ctrl+A selects the whole text of a field of the window or of a page; the
// main window's other keys still do nothing here.
TEST_F(SessionWindowTest, ControlASelectsAFieldsText) {
    HWND window = Open();
    for (HWND field :
         {GetDlgItem(window, IDC_SS_MEMO), GetDlgItem(GetSessionPage(kWeaponPage), IDC_SW_ACCURACY_USER)}) {
        SetWindowTextA(field, "12345");
        SendMessageA(field, EM_SETSEL, 2, 2);
        PressKeysThroughTheLoop(field, 'A', true, false, false);
        DWORD start = 1, end = 0;
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u) << GetDlgCtrlID(field);
        EXPECT_EQ(end, 5u) << GetDlgCtrlID(field);
        EXPECT_EQ(GetText(field), "12345");
    }
    // Ctrl+S saves nothing from here.
    const std::string status = StatusText();
    PressKeysThroughTheLoop(GetDlgItem(window, IDC_SS_MEMO), 'S', true, false, false);
    EXPECT_EQ(StatusText(), status);
    EXPECT_TRUE(IsWindowVisible(window));
}

// Japanese given as Unicode key input reaches the window's and the pages'
// fields whole, through the program's loop and the window's own dialog
// handling.
TEST_F(SessionWindowTest, JapaneseKeyInputReachesItsFieldsWhole) {
    HWND window = Open();
    const std::pair<HWND, const char*> fields[] = {
        {GetDlgItem(window, IDC_SS_MEMO), "眠りの歌"},
        {GetDlgItem(GetSessionPage(kWeaponPage), IDC_SW_ACCURACY_USER), "２"}};
    for (const auto& [field, text] : fields) {
        SCOPED_TRACE(GetDlgCtrlID(field));
        SetForegroundWindow(window);
        SetFocus(field);
        ASSERT_EQ(GetFocus(), field);
        SendMessageA(field, EM_SETSEL, 0, -1);
        SendUnicodeKeys(text);
        AfterInput quit([] { PostQuitMessage(0); });
        RunMainMessageLoop();
        EXPECT_EQ(GetText(field), text);
    }
}

}  // namespace
}  // namespace session_window
