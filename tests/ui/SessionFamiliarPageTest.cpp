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
#include "tests/ui/SessionWindowFixture.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// The familiar page: a familiar's parts, equipment and flight, and the rider it carries.
namespace session_window {
namespace {

TEST_F(SessionWindowTest, FamiliarPage) {
    HWND window = Open();
    HWND page = ShowSessionPage(kBeastPage);
    HWND parts = GetDlgItem(page, IDC_SB_PARTS);
    HWND equipment = GetDlgItem(page, IDC_SB_EQUIPMENT);
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SB_KIND)), "騎獣");
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SB_FAMILIAR)), (Cells{"軍馬", "大狼", "翼竜"}));
    ASSERT_EQ(Rows(equipment), 6);
    EXPECT_EQ(Rows(parts), 0);

    Choose(page, IDC_SB_FAMILIAR, "大狼");
    EXPECT_EQ(Item(page, IDC_SB_LEVEL), "3");
    ASSERT_EQ(Rows(parts), 2);
    // 騎手's own 使役回避力[騎獣]+1 counts for every riding beast.
    EXPECT_EQ(Row(parts, 0, 7), (Cells{"頭", "4", "6", "4", "2", "14/14", "8/8"}));
    EXPECT_EQ(Row(parts, 1, 7), (Cells{"胴体", "0", "0", "4", "3", "18/18", "8/8"}));
    EXPECT_EQ(Item(page, IDC_SB_LIFE_BASE), "4");
    EXPECT_EQ(Item(page, IDC_SB_LIFE_CHECK), "2d6+4");
    EXPECT_EQ(Item(page, IDC_SB_MOVEMENT), "20");
    EXPECT_EQ(SelectedRow(parts), 0);
    EXPECT_EQ(Item(page, IDC_SB_ACCURACY_CHECK), "2d6+4");
    EXPECT_EQ(Item(page, IDC_SB_STRIKE_TEXT), "2d6+6");
    EXPECT_EQ(Item(page, IDC_SB_HP_TEXT), "HP 14/14");

    // 活力の鈴: HP +5 moves the maximum and the current HP alike.
    Tick(equipment, 4, true);
    EXPECT_EQ(Item(page, IDC_SB_HPMAX_EQUIPMENT), "5");
    EXPECT_EQ(Item(page, IDC_SB_HPMAX_TOTAL), "19");
    EXPECT_EQ(Item(page, IDC_SB_HP_TEXT), "HP 19/19");
    EXPECT_EQ(Item(page, IDC_SB_MP_TEXT), "MP 10/10");
    SetItemText(page, IDC_SB_HP_CURRENT, "12");
    SetItemText(page, IDC_SB_ACCURACY_USER, "1");
    EXPECT_EQ(Item(page, IDC_SB_ACCURACY_CHECK), "2d6+5");
    EXPECT_EQ(GetListViewCellText(parts, 0, 1), "5");
    EXPECT_EQ(GetListViewCellText(parts, 0, 5), "12/19");

    // The other part has its own state; coming back finds the first one's
    // ticks, modifier and current HP as they were.
    SelectRow(parts, 1);
    EXPECT_EQ(Item(page, IDC_SB_HP_TEXT), "HP 18/18");
    EXPECT_FALSE(Ticked(equipment, 4));
    EXPECT_EQ(Item(page, IDC_SB_ACCURACY_USER), "0");
    SelectRow(parts, 0);
    EXPECT_TRUE(Ticked(equipment, 4));
    EXPECT_EQ(Item(page, IDC_SB_ACCURACY_USER), "1");
    EXPECT_EQ(Item(page, IDC_SB_HP_TEXT), "HP 12/19");
    EXPECT_EQ(GetListViewCellText(parts, 1, 5), "18/18");

    // Flight: +1 on the familiar's accuracy and evasion, the state kept; an
    // effect on the familiar counts once.
    Click(page, IDC_SB_FLYING);
    EXPECT_EQ(Item(page, IDC_SB_ACCURACY_BASE), "5");
    EXPECT_EQ(Item(page, IDC_SB_EVASION_BASE), "5");
    EXPECT_EQ(Item(page, IDC_SB_HP_TEXT), "HP 12/19");
    HWND effects = ShowSessionPage(kEffectPage);
    Choose(effects, IDC_SF_CATEGORY, "補助魔法");
    Choose(effects, IDC_SF_EFFECT, "指揮の声");
    Click(effects, IDC_SF_ADD);
    EXPECT_EQ(Item(page, IDC_SB_ACCURACY_BASE), "6");
    EXPECT_EQ(Item(page, IDC_SB_STRIKE_BASE), "8");
    EXPECT_EQ(Item(page, IDC_SB_ACCURACY_CHECK), "2d6+7");
    // Riding a flying beast lifts the rider's evasion; riding is also the
    // word of 騎乗の心得's (騎乗)回避力+1.
    const int evasion = std::stoi(Item(window, IDC_SS_EVASION_SITUATIONAL));
    Click(page, IDC_SB_RIDING);
    EXPECT_EQ(Item(window, IDC_SS_EVASION_SITUATIONAL), std::to_string(evasion + 2));
    Click(page, IDC_SB_FLYING);
    EXPECT_EQ(Item(window, IDC_SS_EVASION_SITUATIONAL), std::to_string(evasion + 1));

    // Another level starts afresh.
    SetItemText(page, IDC_SB_LEVEL, "4");
    EXPECT_EQ(Row(parts, 0, 7)[5], "17/17");
    EXPECT_FALSE(Ticked(equipment, 4));
    EXPECT_EQ(Item(page, IDC_SB_ACCURACY_USER), "0");
    EXPECT_EQ(Item(page, IDC_SB_HP_TEXT), "HP 17/17");

    // A typed name no familiar has: the next refresh finds no part, and the
    // part chosen before is gone with the rest (no cells made anew for it).
    SelectRow(parts, 1);
    HWND familiar = GetDlgItem(page, IDC_SB_FAMILIAR);
    SendMessageA(familiar, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextA(familiar, "無名");
    SetItemText(window, IDC_SS_ACT_MODIFIER, "1");  // one refresh of every page
    EXPECT_EQ(Rows(parts), 0);
    EXPECT_EQ(SelectedRow(parts), -1);
    ExpectSheetUnchanged();
}

// Another kind lists its own equipment with every box clear, and so does
// the first kind chosen again.
TEST_F(SessionWindowTest, AnotherFamiliarKindStartsWithEveryEquipmentBoxClear) {
    Open();
    HWND page = ShowSessionPage(kBeastPage);
    HWND equipment = GetDlgItem(page, IDC_SB_EQUIPMENT);
    Choose(page, IDC_SB_FAMILIAR, "大狼");
    ASSERT_EQ(Rows(equipment), 6);
    for (int row : {0, 1, 4}) Tick(equipment, row, true);
    const auto ticked = [equipment] {
        std::vector<int> rows;
        for (int row = 0; row < Rows(equipment); ++row)
            if (Ticked(equipment, row)) rows.push_back(row);
        return rows;
    };
    ASSERT_EQ(ticked(), (std::vector<int>{0, 1, 4}));
    ChooseIndex(page, IDC_SB_KIND, 1);
    EXPECT_EQ(Row(equipment, 0, 1), (Cells{"呪符の札"}));
    EXPECT_EQ(Rows(equipment), 2);
    EXPECT_EQ(ticked(), std::vector<int>{});
    Tick(equipment, 1, true);
    ChooseIndex(page, IDC_SB_KIND, 0);
    EXPECT_EQ(Rows(equipment), 6);
    EXPECT_EQ(ticked(), std::vector<int>{});
    ExpectSheetUnchanged();
}

}  // namespace
}  // namespace session_window
