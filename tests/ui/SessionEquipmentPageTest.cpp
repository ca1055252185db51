/*
 * UI tests for the session window's equipment page, run through the SessionWindowTest fixture.
 * Each test opens the session window and reaches the armour and accessory lists. It selects a row,
 * reads the context menu through RightClickMenu and sends the menu's command ids through Command.
 * Then it checks the rows and the numbers that follow on the session window and the ability page.
 * Closing and reopening the window shows which session changes survive. Most tests end with
 * ExpectSheetUnchanged.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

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

// The equipment page: armour ticked, accessories worn, taken off, destroyed and restored.
namespace session_window {
namespace {

// A right click on the selected row of a list, as the list reports it;
// the menu it opens is read and closed.
std::vector<std::string> RightClickMenu(HWND page, HWND list) {
    return ShownPopupMenuTree([&] {
        NMITEMACTIVATE click = {};
        // The header carries the list's handle and id, so the page's WM_NOTIFY handler takes it as
        // coming from that list. iItem is the selected row, so callers must select a row first.
        click.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), static_cast<UINT>(NM_RCLICK)};
        click.iItem = SelectedRow(list);
        SendMessageA(page, WM_NOTIFY, GetDlgCtrlID(list), reinterpret_cast<LPARAM>(&click));
    });
}

// Code 0 and no control handle, as a menu choice arrives. Being sent, it returns only after the
// page has handled it.
void Command(HWND page, int id) { SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

TEST_F(SessionWindowTest, EquipmentPage) {
    HWND window = Open();
    HWND params = ShowSessionPage(kParamPage);
    HWND page = ShowSessionPage(kEquipPage);
    HWND armour = GetDlgItem(page, IDC_SE_PROTECTOR_LIST);
    HWND accessories = GetDlgItem(page, IDC_SE_ORNAMENT_LIST);
    ASSERT_EQ(Rows(armour), 2);
    EXPECT_EQ(Row(armour, 0, 6), (Cells{"革鎧", "非/B", "7", "0", "3", ""}));
    EXPECT_EQ(Row(armour, 1, 6), (Cells{"小盾", "盾/B", "1", "1", "0", ""}));
    EXPECT_TRUE(Ticked(armour, 0));
    EXPECT_FALSE(Ticked(armour, 1));

    // Ticking the shield equips it in the session: evasion follows at once.
    const int evasion = std::stoi(Item(window, IDC_SS_EVASION_BASE));
    // The shield's fourth cell, its evasion, reads 1, so the evasion base rises by exactly one.
    Tick(armour, 1, true);
    EXPECT_TRUE(SessionCharacter().IsProtectorEquipped(1));
    EXPECT_EQ(Item(window, IDC_SS_EVASION_BASE), std::to_string(evasion + 1));

    // Reads three cells of every row each time it is called, so it shows the list as it stands
    // after each command.
    const auto rows = [&] {
        std::vector<Cells> shown;
        for (int r = 0; r < Rows(accessories); ++r) shown.push_back(Row(accessories, r, 3));
        return shown;
    };
    // The worn pieces lead with their slot, carried ones show " " and, as later steps show,
    // destroyed ones sink to the end.
    EXPECT_EQ(rows(), (std::vector<Cells>{{"頭", "賢者の額冠", ""},
                                          {"腰", "第三の腕帯", "手の部位が一つ増える。"},
                                          {" ", "器用の指輪", ""},
                                          {" ", "力の腕輪", ""}}));
    EXPECT_EQ(Item(params, IDC_SP_VALUE_TOTAL + 4), "15");  // 知力 with the circlet

    // A carried ring goes on the hand the belt adds.
    SelectRow(accessories, 2);
    // The ring is carried, so its menu offers wearing but no taking off. The belt's extra hand
    // adds a second slot, 手2 with id 60056, which the next line chooses.
    EXPECT_EQ(RightClickMenu(page, accessories), (Cells{"装備[手:60055,手2:60056]", "破壊:40156"}));
    Command(page, 60056);
    // The re-sorted list puts the ring second, worn, after the circlet.
    EXPECT_EQ(rows()[1], (Cells{"手2", "器用の指輪", ""}));
    EXPECT_EQ(Item(params, IDC_SP_VALUE_TOTAL), "15");  // 器用度+2

    // The worn circlet: take off, destroy, or another head.
    SelectRow(accessories, 0);
    // A worn piece also offers 外す (40151).
    EXPECT_EQ(RightClickMenu(page, accessories), (Cells{"装備[頭:60050]", "外す:40151", "破壊:40156"}));
    Command(page, ID_SE_DESTROY);
    EXPECT_EQ(rows(), (std::vector<Cells>{{"手2", "器用の指輪", ""},
                                          {"腰", "第三の腕帯", "手の部位が一つ増える。"},
                                          {" ", "力の腕輪", ""},
                                          {"破壊", "賢者の額冠", ""}}));
    // 知力 falls from 15 back to 13 once the circlet no longer counts.
    EXPECT_EQ(Item(params, IDC_SP_VALUE_TOTAL + 4), "13");
    SelectRow(accessories, 3);
    // A destroyed row offers only 戻す.
    EXPECT_EQ(RightClickMenu(page, accessories), (Cells{"戻す:40157"}));

    // Hiding and showing takes the character afresh, but the destroyed
    // circlet stays destroyed.
    SendMessageA(window, WM_CLOSE, 0, 0);
    Open();
    // Reopening dropped the ring's 手2 slot and, below, the shield's tick, but the circlet is still
    // last and destroyed.
    EXPECT_EQ(rows(), (std::vector<Cells>{{"腰", "第三の腕帯", "手の部位が一つ増える。"},
                                          {" ", "器用の指輪", ""},
                                          {" ", "力の腕輪", ""},
                                          {"破壊", "賢者の額冠", ""}}));
    EXPECT_FALSE(SessionCharacter().IsProtectorEquipped(1));
    SelectRow(accessories, 3);
    Command(page, ID_SE_RESTORE);
    // Restoring makes the circlet carried again, not worn.
    EXPECT_EQ(rows()[3], (Cells{" ", "賢者の額冠", ""}));

    // The bracelet's 筋力ボーナス+1 reaches the ability page's bonus columns.
    EXPECT_EQ(Item(params, IDC_SP_BONUS_BASE + 2), "2");
    SelectRow(accessories, 2);
    // 60055 is the 手 slot offered in the menus above.
    Command(page, 60055);
    EXPECT_EQ(rows()[0], (Cells{"手", "力の腕輪", ""}));
    // Wearing the bracelet raises the bonus base from 2 to 3, and the total follows.
    EXPECT_EQ(Item(params, IDC_SP_BONUS_BASE + 2), "3");
    EXPECT_EQ(Item(params, IDC_SP_BONUS_TOTAL + 2), "3");
    ExpectSheetUnchanged();
}

// Destroyed accessories stay with their character while the session
// serves another one.
TEST_F(SessionWindowTest, DestroyedAccessoriesStayWithTheirCharacter) {
    Open();
    HWND accessories = GetDlgItem(ShowSessionPage(kEquipPage), IDC_SE_ORNAMENT_LIST);
    SelectRow(accessories, 0);
    ASSERT_EQ(Row(accessories, 0, 3), (Cells{"頭", "賢者の額冠", ""}));
    // The page handle was not kept, so the page is looked up again.
    Command(GetSessionPage(kEquipPage), ID_SE_DESTROY);
    const std::vector<Cells> destroyed = {{"腰", "第三の腕帯", "手の部位が一つ増える。"},
                                          {" ", "器用の指輪", ""},
                                          {" ", "力の腕輪", ""},
                                          {"破壊", "賢者の額冠", ""}};
    // Looks up the page and the list on every call, so no handle from before a character switch is
    // used.
    const auto shown = [] {
        HWND list = GetDlgItem(GetSessionPage(kEquipPage), IDC_SE_ORNAMENT_LIST);
        std::vector<Cells> rows;
        for (int r = 0; r < Rows(list); ++r) rows.push_back(Row(list, r, 3));
        return rows;
    };
    ASSERT_EQ(shown(), destroyed);

    // Another character's session shows none of them.
    ::Command(ID_CHARACTER_ADD);
    GetCurrentCharacter().SetOrnament(0, database.ornaments.FindByName("器用の指輪"));
    Open();
    ChooseSessionTab(kEquipPage);
    EXPECT_EQ(shown(), (std::vector<Cells>{{" ", "器用の指輪", ""}}));

    // Back to the first: the circlet is still destroyed, not worn.
    ChooseTab(0);
    Open();
    ChooseSessionTab(kEquipPage);
    EXPECT_EQ(shown(), destroyed);
    // The circlet stays destroyed for this character, so 知力 stays at 13 without it.
    EXPECT_EQ(Item(ShowSessionPage(kParamPage), IDC_SP_VALUE_TOTAL + 4), "13");  // 知力 without it
    ExpectSheetUnchanged();
}

// A character who carries a ring that counts while riding, and no weapon:
// no weapon row can refresh the window by being chosen again.
TEST_F(SessionWindowTest, EveryAccessoryCommandReachesTheSituationalFields) {
    ::Command(ID_CHARACTER_ADD);
    CharacterData& caster = GetCurrentCharacter();
    caster.SetRace(database.tribes.FindByName("人間"));
    caster.SetBaseValues({7, 7, 7});
    caster.SetAbilityDice({6, 6, 6, 6, 6, 6});
    caster.SetSkills({Class("秘術師", 3)});
    OrnamentData ring;
    // The ring's bonuses are bound to riding, which the click on IDC_SB_RIDING below turns on.
    ring.Parse("騎乗の指輪:指輪:(騎乗){回避力+1,行使判定+1}:1000,0,0:");
    caster.SetOrnament(0, ring);
    RefreshMainDialog();

    HWND window = Open();
    // With no weapon rows, only the accessory commands themselves can refresh the fields checked
    // below.
    ASSERT_EQ(Rows(GetDlgItem(GetSessionPage(kWeaponPage), IDC_SW_LIST)), 0);
    HWND magic = ShowSessionPage(kMagicPage);
    HWND page = ShowSessionPage(kEquipPage);
    HWND accessories = GetDlgItem(page, IDC_SE_ORNAMENT_LIST);
    Choose(magic, IDC_SM_KIND, "秘術");
    Click(ShowSessionPage(kBeastPage), IDC_SB_RIDING);
    // Baselines are taken with riding on and the ring still carried, so wearing it should add
    // exactly one to each.
    const int evasion = std::stoi(Item(window, IDC_SS_EVASION_SITUATIONAL));
    const int casting = std::stoi(Item(magic, IDC_SM_CASTING_SITUATIONAL));
    // The check text is rebuilt from the base plus the situational value, so a stale text would
    // differ from FormatCheckDice.
    const auto expectWorn = [&](bool worn) {
        const int ring = worn ? 1 : 0;
        EXPECT_EQ(Item(window, IDC_SS_EVASION_SITUATIONAL), std::to_string(evasion + ring));
        EXPECT_EQ(Item(window, IDC_SS_EVASION_CHECK),
                  FormatCheckDice(std::stoi(Item(window, IDC_SS_EVASION_BASE)) + evasion + ring));
        EXPECT_EQ(Item(magic, IDC_SM_CASTING_SITUATIONAL), std::to_string(casting + ring));
    };

    SelectRow(accessories, 0);
    ASSERT_EQ(RightClickMenu(page, accessories), (Cells{"装備[手:60055]", "破壊:40156"}));
    Command(page, 60055);
    ASSERT_EQ(Row(accessories, 0, 3), (Cells{"手", "騎乗の指輪", ""}));
    expectWorn(true);
    SelectRow(accessories, 0);
    Command(page, 40151);  // 外す
    ASSERT_EQ(Row(accessories, 0, 3), (Cells{" ", "騎乗の指輪", ""}));
    expectWorn(false);
    SelectRow(accessories, 0);
    Command(page, 60055);
    expectWorn(true);
    SelectRow(accessories, 0);
    Command(page, ID_SE_DESTROY);
    ASSERT_EQ(Row(accessories, 0, 3), (Cells{"破壊", "騎乗の指輪", ""}));
    expectWorn(false);
    SelectRow(accessories, 0);
    Command(page, ID_SE_RESTORE);
    ASSERT_EQ(Row(accessories, 0, 3), (Cells{" ", "騎乗の指輪", ""}));
    // Restored means carried again, so the bonus stays off.
    expectWorn(false);
}

// An accessory's code may change an armour's values (受け流しの腕輪:
// 回避力[盾]+1): every accessory command shows the armour rows anew.
TEST_F(SessionWindowTest, AccessoryCommandsShowTheArmourRowsAnew) {
    // Slot 2 gets the bracelet, which shows as row 4, after the character's other accessories.
    GetCurrentCharacter().SetOrnament(2, database.ornaments.FindByName("受け流しの腕輪"));
    Open();
    HWND page = ShowSessionPage(kEquipPage);
    HWND armour = GetDlgItem(page, IDC_SE_PROTECTOR_LIST);
    HWND accessories = GetDlgItem(page, IDC_SE_ORNAMENT_LIST);
    const auto shieldEvasion = [armour] { return GetListViewCellText(armour, 1, 3); };
    ASSERT_EQ(GetListViewCellText(armour, 1, 0), "小盾");
    ASSERT_EQ(Row(accessories, 4, 3), (Cells{" ", "受け流しの腕輪", "盾で攻撃を受け流しやすくなる。"}));
    EXPECT_EQ(shieldEvasion(), "1");

    // The row changes with the sorting: once worn, the bracelet moves up to row 1. Destroyed or
    // carried, it is found at row 4 again. The shield's evasion reads 2 only while the bracelet is
    // worn.
    const struct {
        const char* name;
        int row;
        int command;
        const char* evasion;
    } steps[] = {
        {"装備 手", 4, 60055, "2"},
        {"外す", 1, 40151, "1"},
        {"装備 手", 4, 60055, "2"},
        {"破壊", 1, ID_SE_DESTROY, "1"},
        {"戻す", 4, ID_SE_RESTORE, "1"},
        {"装備 手", 4, 60055, "2"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        SelectRow(accessories, step.row);
        ASSERT_EQ(GetListViewCellText(accessories, step.row, 1), "受け流しの腕輪");
        Command(page, step.command);
        EXPECT_EQ(shieldEvasion(), step.evasion);
    }
}

}  // namespace
}  // namespace session_window
