#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "session/SessionCharacter.h"
#include "session/SessionIds.h"
#include "session/SessionWindow.h"
#include "tests/ui/SessionWindowFixture.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// Pages made when first chosen, controls taken once, and what a change repaints.
namespace session_window {
namespace {

// What a window or page shows, control by control in their order: class,
// text, enabled and check state, a combo's entries and choice, a list's
// rows with their states and cells. A page inside is read on its own.
std::vector<std::string> Shows(HWND dialog) {
    std::vector<std::string> shown;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string kind = ClassOf(child);
        if (kind == "#32770") continue;
        std::string state = std::to_string(GetDlgCtrlID(child)) + " " + ShownState(child)[child];
        if (lstrcmpiA(kind.c_str(), "ComboBox") == 0) {
            for (const std::string& entry : ComboItems(child)) state += "|" + entry;
        }
        shown.push_back(state);
    }
    return shown;
}

// The controls whose readings differ, "made late | made early", one a
// line, for a failure's message.
std::string Unlike(const std::vector<std::string>& late, const std::vector<std::string>& early) {
    std::string text;
    for (std::size_t i = 0; i < std::max(late.size(), early.size()); ++i) {
        const std::string made = i < late.size() ? late[i] : "(none)";
        const std::string was = i < early.size() ? early[i] : "(none)";
        if (made != was) text += made + "  |  " + was + "\n";
    }
    return text;
}

// Play on the window and the page it shows at first: effects running, the
// act modifier, a declaration, another damage template, two rounds, damage
// taken, mental points spent, the gun chosen and fired.
void PlayOnTheFirstPage(HWND window) {
    for (const char* effect : {"生命の気", "鈍足", "集中", "衰弱", "指揮の声"})
        SessionCharacter().AddEffect(database.effects.FindByName(effect), 0);
    ClearAndType(GetDlgItem(window, IDC_SS_ACT_MODIFIER), "1");
    Choose(window, IDC_SS_DECLARATION_FIRST, "魔法拡大");
    ChooseIndex(window, IDC_SS_DICE, 1);
    Click(window, IDC_SS_ADVANCE_ROUND);
    Click(window, IDC_SS_ADVANCE_ROUND);
    SetItemText(window, IDC_SS_PHYSICAL_DAMAGE, "20");
    Click(window, IDC_SS_PHYSICAL_APPLY);
    SetItemText(window, IDC_SS_MP_SPENT, "3");
    Click(window, IDC_SS_MP_SPENT_APPLY);
    HWND weapons = GetSessionPage(kWeaponPage);
    SelectRow(GetDlgItem(weapons, IDC_SW_LIST), 1);
    Choose(weapons, IDC_SW_BULLET, "照準弾");
    Click(weapons, IDC_SW_CONSUME);
}

// Only the page shown is made with the window; each other page is made when
// its tab is first chosen, and then shows, and leaves the window and the
// first page showing, exactly what it would had it been made with the
// window before the same play.
TEST_F(SessionWindowTest, APageMadeWhenFirstChosenShowsWhatOneMadeWithTheWindowShows) {
    struct Shown {
        std::vector<std::string> window, page, weapons;
    };
    const auto read = [](int page) {
        ChooseSessionTab(page);
        return Shown{Shows(GetSessionWindow()), Shows(GetSessionPage(page)), Shows(GetSessionPage(kWeaponPage))};
    };
    HWND window = Open();
    for (int page = kMagicPage; page < kSessionPageCount; ++page) EXPECT_EQ(GetSessionPage(page), nullptr) << page;
    for (int page = kMagicPage; page < kSessionPageCount; ++page) ChooseSessionTab(page);
    ChooseSessionTab(kWeaponPage);
    PlayOnTheFirstPage(window);
    ASSERT_EQ(SessionCharacter().GetEffectCount(), 4);  // 集中 ran out
    std::vector<Shown> madeWithTheWindow;
    for (int page = 0; page < kSessionPageCount; ++page) madeWithTheWindow.push_back(read(page));

    const char* const names[kSessionPageCount] = {"weapon", "magic", "equipment", "effect",
                                                  "judge",  "ability", "familiar"};
    for (int page = kMagicPage; page < kSessionPageCount; ++page) {
        SCOPED_TRACE(names[page]);
        DestroyWindow(GetSessionWindow());
        ResetSessionCharacterForTests();
        window = Open();
        ASSERT_EQ(GetSessionPage(page), nullptr);
        PlayOnTheFirstPage(window);
        const Shown late = read(page);
        const Shown& early = madeWithTheWindow[static_cast<std::size_t>(page)];
        EXPECT_TRUE(late.page == early.page) << Unlike(late.page, early.page);
        EXPECT_TRUE(late.window == early.window) << Unlike(late.window, early.window);
        EXPECT_TRUE(late.weapons == early.weapons) << Unlike(late.weapons, early.weapons);
    }
    ExpectSheetUnchanged();
}

// The window and its pages take their controls once, as they are made:
// opening steps once through the window's children and the shown page's,
// each other page's first visit once through its own, and neither looks up
// any by id; hiding, showing again and a change that every page follows
// look up none at all (under Wine each lookup is a round trip to the
// server).
TEST_F(SessionWindowTest, ControlsAreTakenOnceAndNeverLookedUpAgain) {
    HWND button = GetDlgItem(GetMainSheet(), IDC_SESSION);
    const auto stepsOf = [](const std::function<void()>& action) {
        ControlLookupCount lookups;
        action();
        const int steps = lookups.Calls("GetWindow");
        EXPECT_EQ(lookups.Calls(), steps) << lookups.Describe();
        return steps;
    };
    // Each control, and the step past the last.
    const auto children = [](HWND dialog) {
        int count = 1;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
        return count;
    };
    const int opening = stepsOf([button] { SendMessageA(button, BM_CLICK, 0, 0); });
    HWND window = GetSessionWindow();
    ASSERT_TRUE(window);
    // The shown page, made after the window took its controls, is none of
    // the window's.
    EXPECT_EQ(opening, children(window) - 1 + children(GetSessionPage(kWeaponPage)));
    HWND tab = GetDlgItem(window, IDC_SS_TAB);
    for (int page = kMagicPage; page < kSessionPageCount; ++page) {
        ASSERT_EQ(GetSessionPage(page), nullptr) << page;
        const int visit = stepsOf([tab, page] { ChooseTabOf(tab, page); });
        EXPECT_EQ(visit, children(GetSessionPage(page))) << page;
    }

    ChooseSessionTab(kParamPage);
    HWND dexterity = GetDlgItem(GetSessionPage(kParamPage), IDC_SP_VALUE_USER);
    const std::string accuracyBefore = Item(GetSessionPage(kWeaponPage), IDC_SW_ACCURACY_BASE);
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"hide", [window] { SendMessageA(window, WM_CLOSE, 0, 0); }},
        {"show again", [button] { SendMessageA(button, BM_CLICK, 0, 0); }},
        {"a change every page follows", [dexterity] { ClearAndType(dexterity, "6"); }},
    };
    for (const auto& [name, action] : actions) {
        ControlLookupCount lookups;
        action();
        EXPECT_EQ(lookups.Calls(), 0) << name << "\n" << lookups.Describe();
    }
    EXPECT_TRUE(IsWindowVisible(window));
    // The dexterity of 6 more reached the weapon page's accuracy.
    EXPECT_NE(Item(GetSessionPage(kWeaponPage), IDC_SW_ACCURACY_BASE), accuracyBefore);
}

// A value changed in the window or on a page repaints the controls whose
// content it changed and no other: no window repainted whole, no control
// written with what it already shows.
TEST_F(SessionWindowTest, AChangeRepaintsOnlyTheControlsItChanges) {
    HWND window = Open();
    struct Case {
        int tab;  // -1: a field of the window itself, with the weapon page shown
        int field;
        const char* typed;
    };
    const Case cases[] = {
        {-1, IDC_SS_ACT_MODIFIER, "1"},        // every situational field follows
        {kWeaponPage, IDC_SW_ACCURACY_USER, "3"},
        {kMagicPage, IDC_SM_POWER_USER, "2"},
        {kJudgePage, IDC_SJ_USER, "4"},
        {kParamPage, IDC_SP_VALUE_USER, "6"},  // dexterity: every page follows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ChooseSessionTab(c.tab < 0 ? kWeaponPage : c.tab);
        HWND field = GetDlgItem(c.tab < 0 ? window : GetSessionPage(c.tab), c.field);
        SetFocus(field);
        DispatchPending();
        ASSERT_EQ(WindowsToRepaint(window), std::vector<HWND>{}) << DescribeWindows(WindowsToRepaint(window));
        const std::map<HWND, std::string> before = ShownState(window);
        ClearAndType(field, c.typed);
        const std::vector<HWND> changed = ChangedWindows(before, ShownState(window));
        EXPECT_GE(changed.size(), 2u) << "the change reached no other control";
        std::vector<HWND> unchanged;
        for (HWND repainted : WindowsToRepaint(window)) {
            if (repainted != field && std::find(changed.begin(), changed.end(), repainted) == changed.end())
                unchanged.push_back(repainted);
        }
        EXPECT_EQ(unchanged, std::vector<HWND>{}) << "repainted, though unchanged:\n" << DescribeWindows(unchanged);
        DispatchPending();
    }
}

}  // namespace
}  // namespace session_window
