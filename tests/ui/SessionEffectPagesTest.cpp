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

// The effect, judge and ability pages: running effects, checks and ability values.
namespace session_window {
namespace {

void DeselectRows(HWND list) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

TEST_F(SessionWindowTest, EffectPage) {
    HWND window = Open();
    HWND page = ShowSessionPage(kEffectPage);
    HWND list = GetDlgItem(page, IDC_SF_LIST);
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SF_CATEGORY)),
              (Cells{"補助魔法", "妨害", "練体術", "歌曲", "状態"}));
    Choose(page, IDC_SF_CATEGORY, "状態");
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SF_EFFECT)), (Cells{"濃霧", "疲労", "集中", "衰弱", "暗闇"}));
    Choose(page, IDC_SF_EFFECT, "集中");
    EXPECT_EQ(Item(page, IDC_SF_DURATION), "1");
    EXPECT_EQ(Item(page, IDC_SF_ELAPSED), "0");
    EXPECT_EQ(Item(page, IDC_SF_REMARKS), "1ラウンドだけ続く。");

    const int monster = std::stoi(Item(window, IDC_SS_MONSTER_SITUATIONAL));
    const int life = std::stoi(Item(window, IDC_SS_LIFE_SITUATIONAL));
    Choose(page, IDC_SF_EFFECT, "衰弱");
    SetItemText(page, IDC_SF_ELAPSED, "1");
    Click(page, IDC_SF_ADD);
    ASSERT_EQ(Rows(list), 1);
    EXPECT_EQ(Row(list, 0, 2), (Cells{"衰弱", "1/3"}));
    EXPECT_TRUE(Ticked(list, 0));
    EXPECT_EQ(SelectedRow(list), 0);
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_SITUATIONAL), std::to_string(monster - 1));

    Choose(page, IDC_SF_CATEGORY, "補助魔法");
    Choose(page, IDC_SF_EFFECT, "加護の光");
    Click(page, IDC_SF_ADD);
    EXPECT_EQ(Row(list, 1, 2), (Cells{"加護の光", "0/3"}));
    EXPECT_EQ(SelectedRow(list), 1);
    EXPECT_EQ(Item(window, IDC_SS_LIFE_SITUATIONAL), std::to_string(life - 1 + 1));  // 衰弱 and 加護の光

    // Adding a running effect again only sets its time, and chooses its row.
    Choose(page, IDC_SF_CATEGORY, "状態");
    Choose(page, IDC_SF_EFFECT, "衰弱");
    EXPECT_EQ(Item(page, IDC_SF_ELAPSED), "1");
    SetItemText(page, IDC_SF_ELAPSED, "2");
    Click(page, IDC_SF_ADD);
    ASSERT_EQ(Rows(list), 2);
    EXPECT_EQ(Row(list, 0, 2), (Cells{"衰弱", "2/3"}));
    EXPECT_EQ(SelectedRow(list), 0);

    // A round: 衰弱 runs out, 加護の光 ages.
    Click(window, IDC_SS_ADVANCE_ROUND);
    ASSERT_EQ(Rows(list), 1);
    EXPECT_EQ(Row(list, 0, 2), (Cells{"加護の光", "1/3"}));
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_SITUATIONAL), std::to_string(monster));

    // Unticked, it neither counts nor ages.
    Tick(list, 0, false);
    EXPECT_EQ(SessionCharacter().IsEffectEnabled(0), 0);
    EXPECT_EQ(Item(window, IDC_SS_LIFE_SITUATIONAL), std::to_string(life));
    Click(window, IDC_SS_ADVANCE_ROUND);
    EXPECT_EQ(Row(list, 0, 2), (Cells{"加護の光", "1/3"}));
    Tick(list, 0, true);
    EXPECT_EQ(Item(window, IDC_SS_LIFE_SITUATIONAL), std::to_string(life + 1));

    // Choosing its row shows it in the combos.
    Choose(page, IDC_SF_CATEGORY, "妨害");
    DeselectRows(list);
    SelectRow(list, 0);
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SF_CATEGORY)), "補助魔法");
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SF_EFFECT)), "加護の光");
    EXPECT_EQ(Item(page, IDC_SF_ELAPSED), "1");

    // 転倒: -2 on action checks, none on the resistances.
    const int evasion = std::stoi(Item(window, IDC_SS_EVASION_SITUATIONAL));
    Click(page, IDC_SF_FALLEN);
    EXPECT_EQ(Item(window, IDC_SS_EVASION_SITUATIONAL), std::to_string(evasion - 2));
    EXPECT_EQ(Item(window, IDC_SS_LIFE_SITUATIONAL), std::to_string(life + 1));

    Click(page, IDC_SF_DELETE);
    EXPECT_EQ(Rows(list), 0);
    EXPECT_EQ(SessionCharacter().GetEffectCount(), 0);
    // Deleting with no effect chosen does nothing.
    Choose(page, IDC_SF_CATEGORY, "歌曲");
    SessionCharacter().AddEffect(database.effects.FindByName("疲労"), 0);
    Click(page, IDC_SF_DELETE);
    EXPECT_EQ(SessionCharacter().GetEffectCount(), 1);
    ExpectSheetUnchanged();
}

TEST_F(SessionWindowTest, JudgePage) {
    HWND window = Open();
    HWND page = ShowSessionPage(kJudgePage);
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SJ_CHECK)).size(), database.judges.records.size() + 1);
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SJ_CLASS)),
              (Cells{"", "剣士", "機工士", "秘術師", "プリースト", "斥候", "騎手", "冒険者レベル"}));
    EXPECT_EQ(Item(page, IDC_SJ_TEXT), "2d6");

    Choose(page, IDC_SJ_CHECK, "聞き耳");
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SJ_CLASS)), "斥候");
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SJ_ABILITY)), "知力");
    EXPECT_EQ(Item(page, IDC_SJ_CLASS_LEVEL), "2");
    EXPECT_EQ(Item(page, IDC_SJ_ABILITY_BONUS), "2");
    EXPECT_EQ(Item(page, IDC_SJ_TIME), "1ラウンド");
    EXPECT_EQ(Item(page, IDC_SJ_TEXT), "2d6+4");
    SetItemText(page, IDC_SJ_USER, "1");
    EXPECT_EQ(Item(page, IDC_SJ_TEXT), "2d6+5");

    // The best class is not learned: no class, no ability.
    Choose(page, IDC_SJ_CHECK, "見識");
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SJ_CLASS)), "");
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SJ_ABILITY)), "");
    EXPECT_EQ(Item(page, IDC_SJ_CLASS_LEVEL), "0");
    EXPECT_EQ(Item(page, IDC_SJ_ABILITY_BONUS), "0");
    EXPECT_EQ(Item(page, IDC_SJ_TEXT), "2d6+1");

    // A check item with a power: the damage text of the template.
    Choose(page, IDC_SJ_ITEM, "火炎壺");
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SJ_CLASS)), "斥候");
    EXPECT_EQ(Item(page, IDC_SJ_POWER), "30");
    EXPECT_EQ(Item(page, IDC_SJ_TEXT), "k30+5");
    // The next refresh turns it back into the check's text.
    SetItemText(window, IDC_SS_ACT_MODIFIER, "1");
    EXPECT_EQ(Item(page, IDC_SJ_POWER), "");
    EXPECT_EQ(Item(page, IDC_SJ_SITUATIONAL), "1");
    EXPECT_EQ(Item(page, IDC_SJ_TEXT), "2d6+2");
    ExpectSheetUnchanged();
}

TEST_F(SessionWindowTest, AbilityPage) {
    HWND window = Open();
    HWND page = ShowSessionPage(kParamPage);
    const int hp = GetCurrentCharacter().GetHP();
    EXPECT_EQ(Item(page, IDC_SP_VALUE_BASE + 2), "13");
    EXPECT_EQ(Item(page, IDC_SP_HP_BASE), std::to_string(hp));
    EXPECT_EQ(Item(page, IDC_SP_HP_TOTAL), std::to_string(hp));
    EXPECT_EQ(Item(page, IDC_SP_MOVE_TOTAL), "13");
    EXPECT_EQ(Item(window, IDC_SS_NORMAL_MOVE), "13");
    EXPECT_EQ(Item(window, IDC_SS_FULL_MOVE), "39");

    // A typed 筋力 modifier: the total moves, the base stays; at 18 the
    // bonus rises.
    SetItemText(page, IDC_SP_VALUE_USER + 2, "2");
    EXPECT_EQ(Item(page, IDC_SP_VALUE_BASE + 2), "13");
    EXPECT_EQ(Item(page, IDC_SP_VALUE_TOTAL + 2), "15");
    EXPECT_EQ(Item(page, IDC_SP_BONUS_TOTAL + 2), "2");
    SetItemText(page, IDC_SP_VALUE_USER + 2, "5");
    EXPECT_EQ(Item(page, IDC_SP_BONUS_TOTAL + 2), "3");
    EXPECT_EQ(Item(page, IDC_SP_BONUS_BASE + 2), "3");
    // A typed bonus modifier moves only the bonus.
    SetItemText(page, IDC_SP_BONUS_USER + 2, "1");
    EXPECT_EQ(Item(page, IDC_SP_BONUS_TOTAL + 2), "4");
    EXPECT_EQ(Item(page, IDC_SP_BONUS_BASE + 2), "3");
    EXPECT_EQ(Item(page, IDC_SP_VALUE_TOTAL + 2), "18");
    EXPECT_EQ(SessionCharacter().GetBonusAdjustments()[2], 1);

    // An effect of 生命力+6: the situational column, the total, the HP base
    // and the session window's maximum and current HP all follow.
    HWND effects = ShowSessionPage(kEffectPage);
    Choose(effects, IDC_SF_CATEGORY, "練体術");
    Choose(effects, IDC_SF_EFFECT, "生命の気");
    Click(effects, IDC_SF_ADD);
    EXPECT_EQ(Item(page, IDC_SP_VALUE_SITUATIONAL + 3), "6");
    EXPECT_EQ(Item(page, IDC_SP_VALUE_TOTAL + 3), "19");
    EXPECT_EQ(Item(page, IDC_SP_HP_BASE), std::to_string(hp + 6));
    EXPECT_EQ(Item(window, IDC_SS_HP_MAXIMUM), std::to_string(hp + 6));
    EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), std::to_string(hp + 6));

    // 移動力/2 halves the movement, rounding up.
    Choose(effects, IDC_SF_CATEGORY, "妨害");
    Choose(effects, IDC_SF_EFFECT, "鈍足");
    Click(effects, IDC_SF_ADD);
    EXPECT_EQ(Item(page, IDC_SP_MOVE_TOTAL), "7");
    EXPECT_EQ(Item(window, IDC_SS_NORMAL_MOVE), "7");
    EXPECT_EQ(Item(window, IDC_SS_FULL_MOVE), "21");

    // The adjustments survive hiding and showing.
    SendMessageA(window, WM_CLOSE, 0, 0);
    Open();
    EXPECT_EQ(Item(page, IDC_SP_VALUE_TOTAL + 2), "18");
    EXPECT_EQ(Item(window, IDC_SS_HP_MAXIMUM), std::to_string(hp + 6));
    ExpectSheetUnchanged();
}

}  // namespace
}  // namespace session_window
