#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "records/Database.h"
#include "session/MagicPageModel.h"
#include "session/SessionCharacter.h"
#include "session/SessionIds.h"
#include "session/SessionWindow.h"
#include "tests/ui/SessionWindowFixture.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// The weapon and magic pages: rows, checks and damage texts, bullets, spells and their costs.
namespace session_window {
namespace {

TEST_F(SessionWindowTest, WeaponPage) {
    HWND window = Open();
    HWND page = GetSessionPage(kWeaponPage);
    HWND list = GetDlgItem(page, IDC_SW_LIST);
    const CharacterData& character = GetCurrentCharacter();
    ASSERT_EQ(Rows(list), 2);
    EXPECT_EQ(Row(list, 0, 10),
              (std::vector<std::string>{
                  "長剣", "剣/B", std::to_string(character.GetWeaponRequiredStrength(0)),
                  std::to_string(character.GetWeaponAccuracy(0)), std::to_string(character.GetWeaponPower(0)),
                  std::to_string(character.GetWeaponExtraDamage(0)),
                  std::to_string(character.GetWeaponCritical(0)), "0", "0/0", ""}));
    EXPECT_EQ(Row(list, 1, 10)[0], "魔導銃");
    EXPECT_EQ(Row(list, 1, 10)[8], "2/2");  // a listed gun comes loaded
    EXPECT_TRUE(Ticked(list, 0));
    EXPECT_FALSE(Ticked(list, 1));

    // The first row is chosen on showing: its values and damage text.
    EXPECT_EQ(SelectedRow(list), 0);
    EXPECT_EQ(Item(page, IDC_SW_POWER_BASE), std::to_string(character.GetWeaponPower(0)));
    EXPECT_EQ(Item(page, IDC_SW_CRITICAL_BASE), "10");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_SW_BULLET)));
    const std::string extra = std::to_string(character.GetWeaponExtraDamage(0));
    EXPECT_EQ(Item(page, IDC_SW_DAMAGE_TEXT), "k15@10+" + extra);
    SetItemText(page, IDC_SW_CRITICAL_USER, "3");  // 13: no critical roll
    EXPECT_EQ(Item(page, IDC_SW_DAMAGE_TEXT), "k15+" + extra);
    SetItemText(page, IDC_SW_CRITICAL_USER, "-5");  // never below 8
    EXPECT_EQ(Item(page, IDC_SW_DAMAGE_TEXT), "k15@8+" + extra);
    Click(page, IDC_SW_NO_CRITICAL);
    EXPECT_EQ(Item(page, IDC_SW_DAMAGE_TEXT), "k15+" + extra);
    SetItemText(page, IDC_SW_ACCURACY_USER, "2");
    EXPECT_EQ(Item(page, IDC_SW_ACCURACY_CHECK), "2d6+" + std::to_string(character.GetWeaponAccuracy(0) + 2));

    // Unticking the sword unequips it in the session only.
    Tick(list, 0, false);
    EXPECT_FALSE(SessionCharacter().IsWeaponEquipped(0));
    EXPECT_TRUE(character.IsWeaponEquipped(0));

    // The gun: bullets, loading and consuming.
    SelectRow(list, 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_SW_BULLET)));
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SW_BULLET)),
              (std::vector<std::string>{"通常弾", "照準弾", "遠射弾"}));
    EXPECT_EQ(Item(page, IDC_SW_LOADED), "2");
    EXPECT_EQ(Item(page, IDC_SW_MAGAZINE), "2");
    EXPECT_EQ(Item(page, IDC_SW_RANGE_TOTAL), "30");
    Choose(page, IDC_SW_BULLET, "照準弾");
    EXPECT_EQ(Item(page, IDC_SW_POWER_BASE), "10");
    EXPECT_EQ(Item(page, IDC_SW_BULLET_COST), "1");
    EXPECT_EQ(Item(page, IDC_SW_BULLETS_PER_USE), "1");
    EXPECT_EQ(Item(page, IDC_SW_BULLET_REMARKS), "命中を助ける。");
    EXPECT_EQ(Item(page, IDC_SW_ACCURACY_SITUATIONAL), "2");  // the bullet's
    SetItemText(page, IDC_SW_LOADED, "9");
    EXPECT_EQ(Item(page, IDC_SW_LOADED), "2");
    EXPECT_EQ(GetListViewCellText(list, 1, 8), "2/2");
    const std::string mp = Item(window, IDC_SS_MP_CURRENT);
    Click(page, IDC_SW_CONSUME);
    EXPECT_EQ(Item(page, IDC_SW_LOADED), "1");
    EXPECT_EQ(GetListViewCellText(list, 1, 8), "1/2");
    EXPECT_EQ(Item(window, IDC_SS_MP_CURRENT), std::to_string(std::stoi(mp) - 1));
    // Fired empty, the gun takes nothing and costs nothing.
    Click(page, IDC_SW_CONSUME);
    EXPECT_EQ(GetListViewCellText(list, 1, 8), "0/2");
    const std::string emptied = Item(window, IDC_SS_MP_CURRENT);
    EXPECT_EQ(emptied, std::to_string(std::stoi(mp) - 2));
    Click(page, IDC_SW_CONSUME);
    EXPECT_EQ(Item(page, IDC_SW_LOADED), "0");
    EXPECT_EQ(GetListViewCellText(list, 1, 8), "0/2");
    EXPECT_EQ(Item(window, IDC_SS_MP_CURRENT), emptied);
    Click(page, IDC_SW_RELOAD);
    EXPECT_EQ(GetListViewCellText(list, 1, 8), "2/2");

    // 射程/2 of a bullet halves the range, rounding up.
    Choose(page, IDC_SW_BULLET, "遠射弾");
    EXPECT_EQ(Item(page, IDC_SW_RANGE_SITUATIONAL), "20");
    EXPECT_EQ(Item(page, IDC_SW_RANGE_TOTAL), "50");
    SessionCharacter().AddEffect(database.effects.FindByName("濃霧"), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SW_RANGE_USER, EN_UPDATE), 0);
    EXPECT_EQ(Item(page, IDC_SW_RANGE_TOTAL), "25");
    SetItemText(page, IDC_SW_RANGE_USER, "1");
    EXPECT_EQ(Item(page, IDC_SW_RANGE_TOTAL), "26");

    // Back to the sword: no bullet counts any more.
    SelectRow(list, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_SW_BULLET)));
    EXPECT_EQ(Item(page, IDC_SW_RANGE_SITUATIONAL), "0");

    // Ambidextrous: -2 on accuracy.
    const int accuracy = std::stoi(Item(page, IDC_SW_ACCURACY_SITUATIONAL));
    Click(page, IDC_SW_AMBIDEXTROUS);
    EXPECT_EQ(std::stoi(Item(page, IDC_SW_ACCURACY_SITUATIONAL)), accuracy - 2);
    ExpectSheetUnchanged();
}

// 消費 takes the bullets of one use and pays the mental points of the cost
// field, never the bullet count; a negative count or cost typed (ー reads
// as a minus) neither loads bullets nor gives mental points back.
TEST_F(SessionWindowTest, ConsumePaysTheCostAndNeverGivesBack) {
    HWND window = Open();
    HWND page = GetSessionPage(kWeaponPage);
    SelectRow(GetDlgItem(page, IDC_SW_LIST), 1);
    ASSERT_EQ(Item(page, IDC_SW_LOADED), "2");
    const struct {
        const char* perUse;
        const char* cost;
        int loaded, paid;
    } uses[] = {{"1", "3", 1, 3}, {"ー２", "1", 1, 1}, {"1", "ー５", 0, 0}, {"ー１", "ー１", 0, 0}};
    for (const auto& use : uses) {
        SCOPED_TRACE(testing::Message() << use.perUse << " " << use.cost);
        SetItemText(page, IDC_SW_BULLETS_PER_USE, use.perUse);
        SetItemText(page, IDC_SW_BULLET_COST, use.cost);
        const int mp = std::stoi(Item(window, IDC_SS_MP_CURRENT));
        Click(page, IDC_SW_CONSUME);
        EXPECT_EQ(Item(page, IDC_SW_LOADED), std::to_string(use.loaded));
        EXPECT_EQ(Item(window, IDC_SS_MP_CURRENT), std::to_string(mp - use.paid));
    }
    ExpectSheetUnchanged();
}

TEST_F(SessionWindowTest, MagicPage) {
    HWND window = Open();
    HWND page = ShowSessionPage(kMagicPage);
    const CharacterData& character = GetCurrentCharacter();
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SM_TYPE)),
              (std::vector<std::string>{"攻撃", "回復", "支援", "その他"}));
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SM_TYPE)), "攻撃");

    Choose(page, IDC_SM_KIND, "秘術");
    EXPECT_EQ(Item(page, IDC_SM_LEVEL), "3");
    EXPECT_EQ(Item(page, IDC_SM_POWER_BASE), std::to_string(character.GetMagicPower("秘術")));
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SM_SPELL)),
              (std::vector<std::string>{SpellSeparator(1), "光弾", SpellSeparator(3), "雷撃"}));
    Choose(page, IDC_SM_TYPE, "その他");
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SM_SPELL)),
              (std::vector<std::string>{SpellSeparator(1), "灯火", SpellSeparator(2), "施錠"}));
    // A huge level lists what the database holds.
    SetItemText(page, IDC_SM_LEVEL, "2147483647");
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SM_SPELL)),
              (std::vector<std::string>{SpellSeparator(1), "灯火", SpellSeparator(2), "施錠"}));
    Choose(page, IDC_SM_TYPE, "攻撃");
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SM_SPELL)).size(), 6u);
    SetItemText(page, IDC_SM_LEVEL, "3");

    // A kind of the same level lists its own spells.
    Choose(page, IDC_SM_KIND, "深淵術");
    EXPECT_EQ(Item(page, IDC_SM_LEVEL), "0");
    EXPECT_TRUE(ComboItems(GetDlgItem(page, IDC_SM_SPELL)).empty());
    Choose(page, IDC_SM_KIND, "秘術");

    // 魔法拡大 extends the range; its casting penalty shows as situational.
    Choose(window, IDC_SS_DECLARATION_FIRST, "魔法拡大");
    EXPECT_EQ(Item(page, IDC_SM_CASTING_SITUATIONAL), "-2");
    Choose(page, IDC_SM_SPELL, "光弾");
    EXPECT_EQ(Item(page, IDC_SM_TARGET), "1体");
    EXPECT_EQ(Item(page, IDC_SM_RANGE), "40m/射撃");
    EXPECT_EQ(Item(page, IDC_SM_RESISTANCE), "半減");
    EXPECT_EQ(Item(page, IDC_SM_ATTRIBUTE), "衝撃");
    EXPECT_EQ(Item(page, IDC_SM_REMARKS), "魔力の弾を撃ち出す。");
    EXPECT_EQ(Item(page, IDC_SM_COST), "1");
    EXPECT_EQ(Item(page, IDC_SM_SPELL_POWER), "10");
    EXPECT_EQ(Item(page, IDC_SM_SPELL_CRITICAL), "10");
    const int power = character.GetMagicPower("秘術");
    const int casting = character.GetCastingValue("秘術");
    EXPECT_EQ(Item(page, IDC_SM_POWER_TOTAL), std::to_string(power));
    EXPECT_EQ(Item(page, IDC_SM_CASTING_CHECK), "2d6+" + std::to_string(casting - 2));
    const int damage = character.GetMagicDamage("秘術");
    EXPECT_EQ(Item(page, IDC_SM_DICE_TEXT), "k10@10+" + std::to_string(damage));
    SetItemText(page, IDC_SM_DAMAGE_USER, "2");
    EXPECT_EQ(Item(page, IDC_SM_DICE_TEXT), "k10@10+" + std::to_string(damage + 2));
    Click(page, IDC_SM_RESISTED);
    EXPECT_EQ(Item(page, IDC_SM_DICE_TEXT), "k10+" + std::to_string(power) + " 1/2+2");

    // The cost applied to the session window's mental points.
    SetItemText(page, IDC_SM_COST_MULTIPLIER, "3");
    SetItemText(page, IDC_SM_COST_REDUCTION, "1");
    EXPECT_EQ(Item(page, IDC_SM_COST_TOTAL), "2");
    const int mp = std::stoi(Item(window, IDC_SS_MP_CURRENT));
    Click(page, IDC_SM_COST_APPLY);
    EXPECT_EQ(Item(window, IDC_SS_MP_CURRENT), std::to_string(mp - 2));
    EXPECT_EQ(Item(page, IDC_SM_COST_TOTAL), "2");
    // Reductions beyond the cost make it free; they never give MP back.
    SetItemText(page, IDC_SM_COST_MULTIPLIER, "1");
    SetItemText(page, IDC_SM_COST_REDUCTION, "5");
    EXPECT_EQ(Item(page, IDC_SM_COST_TOTAL), "0");
    Click(page, IDC_SM_COST_APPLY);
    EXPECT_EQ(Item(window, IDC_SS_MP_CURRENT), std::to_string(mp - 2));

    // Another template changes the damage text at once.
    ChooseIndex(window, IDC_SS_DICE, 1);
    EXPECT_EQ(Item(page, IDC_SM_DICE_TEXT), "K10+" + std::to_string(power) + "h2+2");

    // Healing: the recovery total, and 回復 as the type.
    Choose(page, IDC_SM_KIND, "神聖術");
    Choose(page, IDC_SM_TYPE, "回復");
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_SM_SPELL)),
              (std::vector<std::string>{SpellSeparator(1), "癒し"}));

    // The chosen spell stays chosen when the window hides and shows.
    Choose(page, IDC_SM_SPELL, "癒し");
    const std::string target = Item(page, IDC_SM_TARGET);
    SendMessageA(window, WM_CLOSE, 0, 0);
    Open();
    EXPECT_EQ(GetComboText(GetDlgItem(page, IDC_SM_SPELL)), "癒し");
    EXPECT_EQ(Item(page, IDC_SM_TARGET), target);
    ExpectSheetUnchanged();
}

}  // namespace
}  // namespace session_window
