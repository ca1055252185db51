/*
 * Drives the main sheet as a user would, through the fixture's typing, picking, clicking and
 * notification helpers. Each test checks both the stored character and the fields recomputed from
 * it. A test starts the program through SheetFixture, usually after loading the sample database
 * and writing a character file, then reads the live character through GetCurrentCharacter.
 * Randomness, the shell opener and the sheet's dialog opener are replaced by test hooks. Real
 * modal dialogs and menus are answered by ModalDriver and MenuDriver callbacks while the sheet's
 * call that opened them is still running.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <functional>
#include <string>
#include <vector>

#include "character/CharacterFile.h"
#include "manager/DialogIds.h"
#include "manager/EditorDialogIds.h"
#include "manager/EquipmentEditors.h"
#include "manager/HistoryDialogs.h"
#include "manager/ListEditors.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/PageEditor.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "records/Seams.h"
#include "window/ControlHelpers.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

// The main sheet as an editor, driven through its own controls, lists and
// menus: what each edit changes in the character and which fields follow.

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Strings = std::vector<std::string>;

class SheetEditingTest : public SheetFixture {
protected:
    // Clears the fixed dice before the fixture's own teardown, so a test that calls FixDice cannot
    // leave its sequence to the next test.
    void TearDown() override {
        SetRandomSource(nullptr);
        SheetFixture::TearDown();
    }

    // The known character alone, shown.
    void StartWithKnownCharacter() {
        // The sample database must be loaded before KnownCharacter is built, since every record in
        // it is looked up there. The file is written before Start so the program opens with it.
        LoadSample();
        WriteCharacters({KnownCharacter()});
        Start();
    }

    // Returns a reference to the character the sheet shows, looked up on each call so it follows
    // tab and page changes.
    static CharacterData& Character() { return GetCurrentCharacter(); }
};

// Each die of the fixed source shows the next of these faces.
void FixDice(std::vector<int> faces) {
    // The counter lives on the heap and is shared by every copy of the lambda, so it keeps
    // advancing however the hook stores it. Each call returns the next face minus one, and the
    // modulo wraps around: {1, 2, 3} gives faces 1, 2, 3, 1, … and {4} gives 4 on every die.
    auto next = std::make_shared<std::size_t>(0);
    SetRandomSource([faces, next] { return faces[(*next)++ % faces.size()] - 1; });
}

TEST_F(SheetEditingTest, TypingStoresEachPersonalField) {
    Start();
    struct Case {
        int id;
        const char* text;
        std::function<std::string()> stored;
    } cases[] = {
        {IDC_NAME, "ソ表・ノエル", [] { return Character().GetName(); }},
        {IDC_TITLE, "放浪者", [] { return Character().GetTitle(); }},
        {IDC_AGE, "二十歳", [] { return Character().GetAge(); }},
        {IDC_IMPURITY, "2", [] { return Character().GetImpurity(); }},
        {IDC_MEMO, "一行目\r\n二行目", [] { return Character().GetMemo(); }},
    };
    // Each text is typed and read straight back from the character, so a field that only updates
    // its control fails here.
    for (const Case& c : cases) {
        Type(c.id, c.text);
        EXPECT_EQ(c.stored(), c.text) << c.id;
    }
}

TEST_F(SheetEditingTest, NicknameRenamesTheTabAndTakesTenCharacters) {
    Start();
    Type(IDC_NICKNAME, "ソ表");
    EXPECT_EQ(Character().GetNickname(), "ソ表");
    EXPECT_EQ(TabText(0), "ソ表");
    // Eleven characters are typed and ten kept: the edit, the stored nickname and the tab title
    // all end at こ.
    Type(IDC_NICKNAME, "あいうえおかきくけこさ");
    EXPECT_EQ(Sheet(IDC_NICKNAME), "あいうえおかきくけこ");
    EXPECT_EQ(Character().GetNickname(), "あいうえおかきくけこ");
    EXPECT_EQ(TabText(0), "あいうえおかきくけこ");
}

TEST_F(SheetEditingTest, SexRaceAndBirthChoicesFollowTheRules) {
    Start();
    PickName(IDC_SEX, "不詳");
    EXPECT_EQ(Character().GetSex().name, "不詳");

    PickName(IDC_RACE, "森人");
    EXPECT_EQ(Character().GetRace().name, "森人");
    // Choosing a race refills the birth combo with that race's births only.
    EXPECT_EQ(ComboItems(SheetControl(IDC_BIRTH)), (Strings{"狩人", "歌い手"}));
    FixDice({3});
    // Every die shows 3 here.
    PickName(IDC_BIRTH, "狩人");  // 10, 6, 8
    EXPECT_EQ(Character().GetBirth().name, "狩人");
    EXPECT_EQ(Character().GetBaseValues(), (BaseValues{10, 6, 8}));
    EXPECT_EQ(Sheet(1013), "\r\n10");
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST), "10");

    // Another race: no birth, base values zeroed, that race's births only.
    PickName(IDC_RACE, "猫人");
    // A race change drops the birth and zeroes the base values. With no roll yet, 器用度 is 0 + 0 +
    // 0.
    EXPECT_EQ(Character().GetBirth().name, "");
    EXPECT_EQ(Character().GetBaseValues(), (BaseValues{0, 0, 0}));
    EXPECT_EQ(ComboSelection(IDC_BIRTH), CB_ERR);
    EXPECT_EQ(ComboItems(SheetControl(IDC_BIRTH)), (Strings{"軽業師見習い", "旅人"}));
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST), "0");
    EXPECT_EQ(Sheet(1013), "\r\n0");
    // 身軽 gives 回避力+1 and 制限移動基準値+2.
    EXPECT_EQ(Sheet(1614), "1");

    // 旅人 of 猫人 rolls 1d+7, 1d+5, 1d+4 anew on every choice.
    FixDice({1, 2, 3});
    // With faces 1, 2, 3: 1 + 7 = 8, 2 + 5 = 7, 3 + 4 = 7. The same birth picked again with all
    // faces 6 gives 13, 11, 10, so each pick rolls anew.
    PickName(IDC_BIRTH, "旅人");
    EXPECT_EQ(Character().GetBirth().race, "猫人");
    EXPECT_EQ(Character().GetBaseValues(), (BaseValues{8, 7, 7}));
    FixDice({6});
    PickName(IDC_BIRTH, "旅人");
    EXPECT_EQ(Character().GetBaseValues(), (BaseValues{13, 11, 10}));
    EXPECT_EQ(Sheet(1015), "\r\n10");
}

TEST_F(SheetEditingTest, RollNeedsARaceAndRollsItsDice) {
    Start();
    FixDice({4});
    // No race is chosen, so the roll leaves every die at its default.
    Press(IDC_ROLL);
    EXPECT_EQ(Character().GetAbilityDice(), (AbilityValues{}));
    PickName(IDC_RACE, "猫人");  // 2d+1, 2d+2, 1d, 1d, 2d, 1d+3
    // With every die showing 4: 2d+1 = 9, 2d+2 = 10, 1d = 4, 1d = 4, 2d = 8, 1d+3 = 7.
    Press(IDC_ROLL);
    EXPECT_EQ(Character().GetAbilityDice(), (AbilityValues{9, 10, 4, 4, 8, 7}));
    const Strings shown = {Sheet(1016), Sheet(1017), Sheet(1018), Sheet(1019), Sheet(1020), Sheet(1021)};
    EXPECT_EQ(shown, (Strings{"9", "10", "4", "4", "8", "7"}));
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST + 1), "10");
    // 敏捷度 10 with no base value or growth gives a bonus of 10 / 6 = 1.
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST + 1), "+1");
}

// A computed field that changes refreshes the groups that read it; one
// that stays as it was refreshes nothing (a stale text stays stale).
TEST_F(SheetEditingTest, AbilityInputsRefreshExactlyTheDependentGroups) {
    StartWithKnownCharacter();
    ASSERT_EQ(Sheet(IDC_MOVE_NORMAL), "16");
    // The text is written straight into the controls, past the sheet, as a marker. A group the
    // sheet repaints overwrites it; one left alone keeps it.
    SetWindowTextA(SheetControl(IDC_MOVE_NORMAL), "stale");
    SetWindowTextA(SheetControl(IDC_HP_FIRST + 3), "stale");

    // 筋力 growth 2 -> 3: 筋力 19, bonus stays 3: nothing else moves.
    Type(IDC_GROWTH_FIRST + 2, "3");
    EXPECT_EQ(Character().GetGrowth()[2], 3);
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST + 2), "19");
    // 1 + 0 + 3 + 0 + 0 + 1 = 5.
    EXPECT_EQ(Sheet(IDC_GROWTH_TOTAL), "5");
    EXPECT_EQ(Sheet(IDC_MOVE_NORMAL), "stale");
    EXPECT_EQ(Sheet(IDC_HP_FIRST + 3), "stale");

    // 敏捷度 growth 0 -> 1: 敏捷度 17 refreshes the movement.
    Type(IDC_GROWTH_FIRST + 1, "1");
    EXPECT_EQ(Sheet(IDC_MOVE_NORMAL), "17");
    // The full move is three times the normal move: 17 × 3 = 51.
    EXPECT_EQ(Sheet(IDC_MOVE_FULL), "51");
    EXPECT_EQ(Sheet(IDC_HP_FIRST + 3), "stale");

    // 生命力 dice 9 -> 10: HP follows.
    Type(IDC_DICE_FIRST + 3, "10");
    // 生命力 is now 10 + 10 + 0 = 20, so HP is 3 × 3 + 20 + 2 = 31.
    EXPECT_EQ(Sheet(IDC_HP_FIRST + 3), "31");

    // 筋力 bonus 3 -> 4 through the 体 base value: the weapon's damage.
    Type(1014, "\r\n12");
    EXPECT_EQ(Character().GetBaseValues()[1], 12);
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST + 2), "+3");  // 筋力 21: still 3
    Type(1014, "\r\n15");
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST + 2), "+4");
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 6), "7");
    // 知力 bonus 1 -> 2 through 心: magic and monster lore follow.
    Type(1015, "\r\n8");
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST + 4), "+2");
    EXPECT_EQ(Cell(IDC_MAGIC_LIST, 0, 1), "4");
}

TEST_F(SheetEditingTest, NegativeBonusesReadAsNegativeNumbers) {
    Start();
    // With no race or growth the ability equals the die. The bonus is the ability over 6,
    // truncated toward zero: -7 gives -1 rather than -2, -13 gives -2, and 6 gives +1.
    Type(IDC_DICE_FIRST, "-7");
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST), "-7");
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST), "-1");
    Type(IDC_DICE_FIRST, "-13");
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST), "-2");
    Type(IDC_DICE_FIRST, "6");
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST), "+1");
}

TEST_F(SheetEditingTest, NumbersAreStoredClampedAndShownBack) {
    Start();
    struct Case {
        int id;
        const char* typed;
        std::function<int()> stored;
        int expected;
    } cases[] = {
        {IDC_MONEY, "99999999999", [] { return Character().GetMoney(); }, INT_MAX},
        {IDC_MONEY, "-99999999999", [] { return Character().GetMoney(); }, INT_MIN},
        {IDC_EXPERIENCE, "4294967297", [] { return Character().GetExperience(); }, INT_MAX},
        {IDC_HONOR_TOTAL, "2147483648", [] { return Character().GetHonorTotal(); }, INT_MAX},
        {IDC_HONOR_USED, "-5", [] { return Character().GetHonorUsed(); }, -5},
        {IDC_DICE_FIRST + 5, "99999999999", [] { return Character().GetAbilityDice()[5]; }, INT_MAX},
        {IDC_GROWTH_FIRST, "12", [] { return Character().GetGrowth()[0]; }, 12},
    };
    // Out-of-range text is stored as INT_MAX or INT_MIN. 4294967297 is 2^32 + 1, and it is kept as
    // INT_MAX rather than wrapping to its low 32 bits, 1.
    for (const Case& c : cases) {
        Type(c.id, c.typed);
        EXPECT_EQ(c.stored(), c.expected) << c.id << " " << c.typed;
    }
    // The derived fields show the clamped values.
    EXPECT_EQ(Sheet(IDC_HONOR_BALANCE), std::to_string(INT_MAX));
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST + 5), std::to_string(INT_MAX));
    EXPECT_EQ(Sheet(IDC_GROWTH_TOTAL), "12");
    EXPECT_EQ(Sheet(IDC_EXPERIENCE_LEFT), std::to_string(INT_MAX));
}

// The page goes into the address as typed ("&", "#" and double-byte text
// included); only a space, which cannot stand in an address, is escaped.
TEST_F(SheetEditingTest, ReferenceOpensOnlyWebAddressesWithThePageAsTyped) {
    Start();
    std::vector<std::string> opened;
    // The hook records each address instead of launching anything.
    SetShellOpenerForTests([&](const std::string& address) { opened.push_back(address); });
    Press(IDC_URL_OPEN);
    // With no reference chosen, the button hands nothing to the opener.
    EXPECT_TRUE(opened.empty());  // no reference

    PickName(IDC_URL, "サンプル規則集");
    Type(IDC_URL_PAGE, "１２&page=99 #上");
    EXPECT_EQ(Character().GetUrlLink().url.name, "サンプル規則集");
    EXPECT_EQ(Character().GetUrlLink().page, "１２&page=99 #上");
    Press(IDC_URL_OPEN);
    EXPECT_EQ(opened, (Strings{"https://example.com/marlowe/rules?page=１２&page=99%20#上"}));

    // A reference whose address is no web address is never handed over.
    URLData local;
    local.name = "手元の規則";
    local.address = "C:\\rules\\[番号].exe";
    // A reference added at run time needs FillUrlCombo before the combo can offer it.
    database.urls.AddOrReplace(local);
    FillUrlCombo();
    PickName(IDC_URL, "手元の規則");
    Press(IDC_URL_OPEN);
    // The count stays at the single earlier address.
    EXPECT_EQ(opened.size(), 1u);
}

// A page typed while no reference is chosen goes with the reference the
// shown page holds, none, never the one another page or character held
// before; a page typed on a page with a reference keeps that reference.
TEST_F(SheetEditingTest, AReferencePageTypedWithNoReferenceChosenKeepsThePagesOwnReference) {
    LoadSample();
    CharacterData character = TwoPageTamer();
    character.SetCurrentPage(0);
    character.SetUrlLink(UrlReference(database.urls.FindByName("サンプル規則集"), "10"));
    CharacterData other = KnownCharacter();
    other.SetUrlLink(UrlReference(database.urls.FindByName("キャラクター保管所"), "7"));
    WriteCharacters({character, other});
    Start();
    // Showing the other character first puts its reference into the sheet's controls. The test
    // then sees whether that reference leaks onto a page that has none.
    ChooseTab(1);
    ChooseTab(0);
    ShowCharacterPage(1);
    // Page 1 of TwoPageTamer has no reference, so nothing is selected in the combo.
    ASSERT_EQ(ComboSelection(IDC_URL), -1);
    Type(IDC_URL_PAGE, "42");
    ShowCharacterPage(0);
    // Back on page 0, the page's own reference and page come back, untouched by the typing on page
    // 1.
    EXPECT_EQ(GetComboText(SheetControl(IDC_URL)), "サンプル規則集");
    EXPECT_EQ(Sheet(IDC_URL_PAGE), "10");
    Type(IDC_URL_PAGE, "11");
    Command(ID_FILE_SAVE);
    CharacterData saved;
    // File 0 is the first character's file under the program's data folder. Reloading it checks
    // what was saved for both pages, not only the page in view.
    ASSERT_EQ(saved.Load(CharacterFilePath(DataFolder(program.Path()), 0)), 1);
    const std::pair<std::string, std::string> expected[] = {{"サンプル規則集", "11"}, {"", "42"}};
    for (int page = 0; page < 2; ++page) {
        saved.SetCurrentPage(page);
        EXPECT_EQ(saved.GetUrlLink().url.name, expected[page].first) << page;
        EXPECT_EQ(saved.GetUrlLink().page, expected[page].second) << page;
    }
}

TEST_F(SheetEditingTest, FaithIsStoredFromTheSelection) {
    StartWithKnownCharacter();
    PickName(IDC_FAITH, "賢神ネフィリオ");
    EXPECT_EQ(Character().GetFaith().name, "賢神ネフィリオ");
    // Focus notices store the same selection again, nothing else.
    SendMessageA(GetMainSheet(), WM_COMMAND, MAKEWPARAM(IDC_FAITH, CBN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(SheetControl(IDC_FAITH)));
    EXPECT_EQ(Character().GetFaith().name, "賢神ネフィリオ");
}

TEST_F(SheetEditingTest, EquipBoxesEquipAndRefreshTheValues) {
    LoadSample();
    CharacterData character = KnownCharacter();
    // The shield starts unequipped, so its box is tested from clear to ticked and back.
    character.UnequipProtector(1);  // the shield is carried
    WriteCharacters({character});
    Start();
    ASSERT_FALSE(RowChecked(IDC_PROTECTOR_LIST, 1));
    // 1613 is the shield's part of 回避力: 0 while carried and 1 once ticked, for a total of 7.
    // Clearing the box drops the total to 剣士 3 + 2 + 1 = 6.
    EXPECT_EQ(Sheet(1613), "0");
    TickRow(IDC_PROTECTOR_LIST, 1, true);
    EXPECT_TRUE(Character().IsProtectorEquipped(1));
    EXPECT_EQ(Sheet(1613), "1");
    EXPECT_EQ(Sheet(1615), "7");
    TickRow(IDC_PROTECTOR_LIST, 1, false);
    EXPECT_FALSE(Character().IsProtectorEquipped(1));
    EXPECT_EQ(Sheet(1615), "6");

    // Unticking the weapon unequips it, and its box stays clear; ticking equips it again.
    TickRow(IDC_WEAPON_LIST, 0, false);
    EXPECT_FALSE(Character().IsWeaponEquipped(0));
    EXPECT_FALSE(RowChecked(IDC_WEAPON_LIST, 0));
    TickRow(IDC_WEAPON_LIST, 0, true);
    EXPECT_TRUE(Character().IsWeaponEquipped(0));
}

// The items of a menu: each item's text, grey flag and command.
using Shown = MenuEntry;

TEST_F(SheetEditingTest, WeaponArmourAndItemMenusMoveRows) {
    LoadSample();
    CharacterData character = KnownCharacter();
    character.SetWeapon(1, SampleWeapon("短弓"));
    WriteCharacters({character});
    Start();

    // RightClickRow returns the menu as shown and then picks the given command. On the top row 上へ
    // is grey, 下へ swaps the two weapons, and the check mark moves with 長剣 to row 1.
    EXPECT_EQ(RightClickRow(IDC_WEAPON_LIST, 0, ID_WEAPON_DOWN),
              (std::vector<Shown>{{"上へ(&U)", true, ID_WEAPON_UP}, {"下へ(&D)", false, ID_WEAPON_DOWN}}));
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 0), "短弓");
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 1, 0), "長剣");
    EXPECT_TRUE(RowChecked(IDC_WEAPON_LIST, 1));
    EXPECT_EQ(Character().GetWeapon(0).name, "短弓");
    // From the bottom row 下へ is grey, and 上へ restores the first order.
    EXPECT_EQ(RightClickRow(IDC_WEAPON_LIST, 1, ID_WEAPON_UP),
              (std::vector<Shown>{{"上へ(&U)", false, ID_WEAPON_UP}, {"下へ(&D)", true, ID_WEAPON_DOWN}}));
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 0), "長剣");

    EXPECT_EQ(RightClickRow(IDC_PROTECTOR_LIST, 1, ID_PROTECTOR_UP),
              (std::vector<Shown>{{"上へ(&U)", false, ID_PROTECTOR_UP}, {"下へ(&D)", true, ID_PROTECTOR_DOWN}}));
    EXPECT_EQ(Cell(IDC_PROTECTOR_LIST, 0, 0), "小盾");
    EXPECT_EQ(Character().GetProtector(0).name, "小盾");

    // No item of this menu is grey on a middle row. 追加 inserts a blank row below the clicked row,
    // here at row 2.
    EXPECT_EQ(RightClickRow(IDC_ITEM_LIST, 1, ID_ITEM_ADD),
              (std::vector<Shown>{{"追加(&A)", false, ID_ITEM_ADD},
                                  {"上へ(&U)", false, ID_ITEM_UP},
                                  {"下へ(&D)", false, ID_ITEM_DOWN}}));
    EXPECT_EQ(ListCells(IDC_ITEM_LIST),
              (Rows{{"背負い袋", "冒険道具", "1", ""}, {"傷薬", "薬品", "3", "HPを回復する。"}, {"", "", "", ""},
                    {"松明(6本)", "冒険道具", "", ""}}));
    // Added below the last row, the blank row goes to the end and 松明 stays at index 3.
    RightClickRow(IDC_ITEM_LIST, 3, ID_ITEM_ADD);  // the last row: appended
    EXPECT_EQ(Character().GetItemCount(), 5);
    EXPECT_EQ(Character().GetItem(3).name, "松明(6本)");
    // On the last row 下へ is grey, and 上へ swaps the blank row with 松明.
    const std::vector<Shown> last = RightClickRow(IDC_ITEM_LIST, 4, ID_ITEM_UP);
    ASSERT_EQ(last.size(), 3u);
    EXPECT_TRUE(last[2].grey);
    EXPECT_EQ(Character().GetItem(3).name, "");
    EXPECT_EQ(Character().GetItem(4).name, "松明(6本)");
    RightClickRow(IDC_ITEM_LIST, 0, ID_ITEM_DOWN);
    EXPECT_EQ(Cell(IDC_ITEM_LIST, 1, 0), "背負い袋");

    // No selected row, no menu.
    SelectRow(IDC_WEAPON_LIST, -1);
    {
        MenuDriver driver(GetMainSheet(), [](HMENU) { return 0; });
        NotifyList(IDC_WEAPON_LIST, NM_RCLICK);
        EXPECT_FALSE(driver.Ran());
    }
}

TEST_F(SheetEditingTest, AccessoryMenuEquipsMovesAndTakesOff) {
    LoadSample();
    CharacterData character = KnownCharacter();
    character.SetOrnament(1, SampleOrnament("魔晶の指輪"));
    WriteCharacters({character});
    Start();
    // Rows: 9 body parts (手 is row 5), then 器用の指輪 and 魔晶の指輪.
    ASSERT_EQ(RowCount(IDC_ORNAMENT_LIST), 11);

    // A carried ring: the parts that take rings, up and down.
    EXPECT_EQ(RightClickRow(IDC_ORNAMENT_LIST, 9, ID_EQUIP_PART_FIRST + 5),
              (std::vector<Shown>{{"装備", false, 0},
                                  {"  手", false, ID_EQUIP_PART_FIRST + 5},
                                  {"上へ", true, ID_ORNAMENT_UP},
                                  {"下へ", false, ID_ORNAMENT_DOWN}}));
    EXPECT_EQ(Character().GetEquippedOrnament("手").name, "器用の指輪");
    EXPECT_EQ(RowCells(IDC_ORNAMENT_LIST, 5), (Strings{"手", "器用の指輪", ""}));
    EXPECT_EQ(RowCount(IDC_ORNAMENT_LIST), 10);
    EXPECT_EQ(Sheet(IDC_REVISION_FIRST), "2");  // 器用度+2 now in force

    // The worn trinket of その他 (row 8): the other parts that take 小物.
    const std::vector<Shown> worn = RightClickRow(IDC_ORNAMENT_LIST, 8, ID_EQUIP_PART_FIRST + 5);
    ASSERT_EQ(worn.size(), 10u);
    EXPECT_EQ(worn.front(), (Shown{"装備", false, 0}));
    EXPECT_EQ(worn[1], (Shown{"  頭", false, ID_EQUIP_PART_FIRST}));
    EXPECT_EQ(worn[8], (Shown{"  足", false, ID_EQUIP_PART_FIRST + 7}));
    EXPECT_EQ(worn.back(), (Shown{"外す", false, ID_ORNAMENT_UNEQUIP}));
    // Moved onto 手, which wore the ring: the ring goes to the carried ones.
    EXPECT_EQ(Character().GetEquippedOrnament("手").name, "聖印");
    EXPECT_EQ(Character().GetEquippedOrnament("その他").name, "");
    // The carried rows now list 魔晶の指輪 before the ring just displaced.
    EXPECT_EQ(RowCells(IDC_ORNAMENT_LIST, 9), (Strings{"", "魔晶の指輪", ""}));
    EXPECT_EQ(RowCells(IDC_ORNAMENT_LIST, 10), (Strings{"", "器用の指輪", ""}));
    EXPECT_EQ(Sheet(IDC_REVISION_FIRST), "0");

    // 外す on 手; then the carried moves.
    RightClickRow(IDC_ORNAMENT_LIST, 5, ID_ORNAMENT_UNEQUIP);
    EXPECT_EQ(Character().GetEquippedOrnament("手").name, "");
    EXPECT_EQ(RowCells(IDC_ORNAMENT_LIST, 11), (Strings{"", "聖印", ""}));
    const std::vector<Shown> lastCarried = RightClickRow(IDC_ORNAMENT_LIST, 11, ID_ORNAMENT_UP);
    ASSERT_FALSE(lastCarried.empty());
    EXPECT_TRUE(lastCarried.back().grey);
    EXPECT_EQ(RowCells(IDC_ORNAMENT_LIST, 10), (Strings{"", "聖印", ""}));
    // The character's order of ornaments follows the list, so 聖印 is now ornament 1.
    EXPECT_EQ(Character().GetOrnament(1).name, "聖印");
}

TEST_F(SheetEditingTest, PageMenuListsThreePagesAndSwitches) {
    LoadSample();
    CharacterData character = TwoPageTamer();
    // The two pages are drained from the iterator and a third, empty page is appended, so page 3
    // holds no classes.
    std::vector<PageData> pages = Drain(character.CreatePageIterator());
    PageData third;
    third.title = "熟練";
    pages.push_back(third);
    character.SetPages(pages);
    // A second, plain character gives a tab with a single page for the last check.
    WriteCharacters({character, CharacterData()});
    Start();

    std::vector<Shown> items;
    std::vector<bool> checks;
    // Opens the sheet's page menu with a right button press at (4, 4), records every item and
    // check mark, and picks choose. The driver is scoped so that it is gone before DispatchPending
    // runs. items and checks are refilled on every call.
    auto rightClick = [&](int choose) {
        items.clear();
        checks.clear();
        {
            MenuDriver driver(GetMainSheet(), [&](HMENU menu) {
                for (const MenuItemView& item : ReadMenuItems(menu)) {
                    items.push_back({item.text, item.grey, item.command});
                    checks.push_back(item.checked);
                }
                return choose;
            });
            SendMessageA(GetMainSheet(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
        }
        DispatchPending();
    };
    rightClick(ID_SHOW_PAGE_FIRST + 1);
    EXPECT_EQ(items, (std::vector<Shown>{{"基本", false, ID_SHOW_PAGE_FIRST},
                                         {"成長", false, ID_SHOW_PAGE_FIRST + 1},
                                         {"熟練", false, ID_SHOW_PAGE_FIRST + 2}}));
    // The check marks the page current when the menu opened, here page 0.
    EXPECT_EQ(checks, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Character().GetCurrentPage(), 1);
    EXPECT_EQ(ListCells(IDC_SKILL_LIST), (Rows{{"フェアリーテイマー", "5"}}));
    rightClick(ID_SHOW_PAGE_FIRST + 2);
    EXPECT_EQ(checks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Character().GetCurrentPage(), 2);
    // Page 3 has no classes, so the skill list is empty.
    EXPECT_TRUE(ListCells(IDC_SKILL_LIST).empty());

    // One page: no menu.
    ChooseTab(1);
    // The plain character has one page, so the press opens no menu.
    MenuDriver driver(GetMainSheet(), [](HMENU) { return 0; });
    SendMessageA(GetMainSheet(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
    EXPECT_FALSE(driver.Ran());
}

// The editors of the lists and the buttons: each opens by its template with
// the sheet as owner and, on OK, shows again what it may have changed.
TEST_F(SheetEditingTest, ListsAndButtonsOpenTheirEditorsAndRefreshOnOk) {
    StartWithKnownCharacter();
    struct Opened {
        std::string name;
        DLGPROC procedure;
    };
    std::vector<Opened> opened;
    INT_PTR result = IDOK;
    std::function<void()> edit;
    // The stub records each opening, applies the case's edit to the live character at once, and
    // returns result in place of the dialog.
    SetSheetDialogOpenerForTests([&](const char* name, DLGPROC procedure) {
        opened.push_back({name, procedure});
        if (edit) edit();
        return result;
    });
    struct Case {
        int id;
        bool list;
        const char* name;
        DLGPROC procedure;
        std::function<void()> edit;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {IDC_SKILL_LIST, true, "SKILLDLG", SkillDlgProc,
         [] { Character().SetSkills({SkillEntry(database.skills.FindByName("剣士"), 5)}); },
         [] { return ListCells(IDC_SKILL_LIST) == Rows{{"剣士", "5"}} && Sheet(IDC_ADVENTURER_LEVEL) == "5" &&
                     Sheet(1051) == "7000" && Sheet(1106) == "5" && ListCells(IDC_MAGIC_LIST).empty(); }},
        {IDC_TECHNIQUE_LIST, true, "TECHNIQUEDLG", TechniqueDlgProc,
         [] { Character().SetTechniques({{"練体術", {database.techniques.FindByName("読心の気")}}}); },
         [] { return ListCells(IDC_TECHNIQUE_LIST) == Rows{{"読心の気"}} && Sheet(1124) == "1"; }},
        {IDC_LANGUAGE_LIST, true, "LANGUAGEDLG", LanguageDlgProc,
         [] { Character().SetLanguages({}); },
         [] { return ListCells(IDC_LANGUAGE_LIST).empty(); }},
        {IDC_WEAPON_LIST, true, "WEAPONDLG", WeaponDlgProc,
         [] { Character().SetWeapon(0, SampleWeapon("大剣")); },
         [] { return Cell(IDC_WEAPON_LIST, 0, 0) == "大剣"; }},
        {IDC_PROTECTOR_LIST, true, "PROTECTORDLG", ProtectorDlgProc,
         [] { Character().RemoveProtector(1); },
         // 剣士 5 + 敏捷度 +2, 防御の心得 and 見切り (剣士 5) 1 each.
         [] { return RowCount(IDC_PROTECTOR_LIST) == 1 && Sheet(1615) == "9"; }},
        {IDC_ORNAMENT_LIST, true, "ORNAMENTDLG", OrnamentDlgProc,
         [] { Character().EquipOrnament("手", 0); },
         [] { return Cell(IDC_ORNAMENT_LIST, 5, 1) == "器用の指輪" && Sheet(IDC_ABILITY_FIRST) == "18"; }},
        {IDC_ITEM_LIST, true, "ITEMDLG", ItemDlgProc,
         [] { Character().RemoveItem(0); },
         [] { return RowCount(IDC_ITEM_LIST) == 2; }},
        {IDC_REPORT, false, "REPORTDLG", ReportDlgProc,
         [] { Character().SetMoney(1000); Character().SetGrowth({2, 0, 2, 0, 0, 1}); },
         [] { return Sheet(IDC_MONEY) == "1000" && Sheet(IDC_ABILITY_FIRST) == "19"; }},
        {IDC_HISTORY, false, "HISTORYDLG", HistoryDlgProc,
         [] { Character().SetHonorTotal(50); Character().SetExperience(13000); },
         [] { return Sheet(IDC_HONOR_BALANCE) == "40" && Sheet(IDC_EXPERIENCE_LEFT) == "6000"; }},
        {IDC_PAGE_EDIT, false, "PAGEDLG", PageDlgProc,
         [] {
             std::vector<PageData> pages(2);
             pages[0].title = "一";
             pages[1].title = "二";
             Character().SetPages(pages);
         },
         [] { return ListCells(IDC_SKILL_LIST).empty() && Sheet(IDC_TRAITS_LABEL) == "種族特徴[強化あり]"; }},
    };
    // The cases run in order on one character, so later checks build on earlier edits. For
    // example, 剣士 5 from the first case gives the 1615 total of 9 and the experience left of 13000
    // - 7000 = 6000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cancel: a dialog working on a copy changed nothing, and the sheet
        // shows nothing new; an equipment editor works on the character in
        // place, and the sheet shows whatever it holds once it closes.
        const std::string template_ = c.name;
        // The stub's edit reaches the character even on Cancel. shown() therefore tells only
        // whether the sheet redrew once the dialog closed: true for these four editors, false for
        // the rest.
        const bool inPlace = template_ == "WEAPONDLG" || template_ == "PROTECTORDLG" || template_ == "ORNAMENTDLG" ||
                             template_ == "ITEMDLG";
        opened.clear();
        result = IDCANCEL;
        edit = c.edit;
        if (c.list) {
            SelectRow(c.id, 0);
            NotifyList(c.id, NM_DBLCLK);
        } else {
            Press(c.id);
        }
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].name, c.name);
        EXPECT_EQ(opened[0].procedure, c.procedure);
        EXPECT_EQ(c.shown(), inPlace);
        // OK (Enter on a list opens the same editor).
        result = IDOK;
        // The second opening edits nothing, so the sheet can show the earlier edit only by
        // redrawing on OK.
        edit = nullptr;
        if (c.list)
            NotifyList(c.id, NM_RETURN);
        else
            Press(c.id);
        EXPECT_EQ(opened.size(), 2u);
        EXPECT_TRUE(c.shown());
    }
    // The magic list opens nothing.
    opened.clear();
    NotifyList(IDC_MAGIC_LIST, NM_DBLCLK);
    EXPECT_TRUE(opened.empty());
}

// The real editors open from their lists and buttons with the sheet's
// window as owner; Cancel changes nothing the sheet shows.
TEST_F(SheetEditingTest, TheRealEditorsOpenFromTheSheet) {
    StartWithKnownCharacter();
    struct Case {
        int id;
        bool list;
        const char* caption;
    } cases[] = {
        {IDC_SKILL_LIST, true, "技能"},     {IDC_LANGUAGE_LIST, true, "言語"},
        {IDC_TECHNIQUE_LIST, true, "練体術/歌曲/錬成術/騎乗技"}, {IDC_WEAPON_LIST, true, "武器"},
        {IDC_PROTECTOR_LIST, true, "防具"}, {IDC_ORNAMENT_LIST, true, "装飾品"},
        {IDC_ITEM_LIST, true, "道具"},      {IDC_REPORT, false, "冒険報告"},
        {IDC_HISTORY, false, "冒険履歴"},   {IDC_PAGE_EDIT, false, "ページ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        std::string caption;
        HWND owner = nullptr;
        // The caption and owner are read before Cancel is sent to the dialog as a command.
        ModalDriver driver([&](HWND dialog) {
            caption = GetText(dialog);
            owner = GetWindow(dialog, GW_OWNER);
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        if (c.list) {
            SelectRow(c.id, 0);
            NotifyList(c.id, NM_DBLCLK);
        } else {
            Press(c.id);
        }
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(owner, GetMainWindow());
    }
    // After all ten cancels, every field and list still shows the known character.
    ExpectKnownCharacterShown();
}

// A row opened in its real editor, changed there and confirmed: the sheet
// shows the change at once.
TEST_F(SheetEditingTest, TheRealEquipmentEditorsChangeTheirRowOnOk) {
    StartWithKnownCharacter();
    const struct {
        int list;
        int row;
        int remarks;       // the editor's remarks edit
        int remarksColumn; // the sheet's remarks column
    } cases[] = {
        {IDC_WEAPON_LIST, 0, IDC_WEAPON_REMARKS, 10},
        {IDC_PROTECTOR_LIST, 1, IDC_PROTECTOR_REMARKS, 5},
        {IDC_ORNAMENT_LIST, 9, IDC_ORNAMENT_REMARKS, 2},
        {IDC_ITEM_LIST, 2, IDC_ITEM_REMARKS, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        ModalDriver driver([&](HWND dialog) {
            // The text is set directly and its EN_UPDATE notice is sent by hand before OK is
            // clicked.
            SetDlgItemTextA(dialog, c.remarks, "手入れ済み");
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(c.remarks, EN_UPDATE),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, c.remarks)));
            SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        });
        SelectRow(c.list, c.row);
        NotifyList(c.list, NM_DBLCLK);
        EXPECT_TRUE(driver.Ran());
        // Row 9 of the ornaments is the carried 器用の指輪.
        EXPECT_EQ(Cell(c.list, c.row, c.remarksColumn), "手入れ済み");
    }
}

TEST_F(SheetEditingTest, FocusSelectsTheFirstRowOfTheEditorLists) {
    StartWithKnownCharacter();
    for (const int list : {IDC_SKILL_LIST, IDC_BATTLE_SKILL_LIST, IDC_TECHNIQUE_LIST, IDC_LANGUAGE_LIST}) {
        // A row other than the first is selected where the list has one, so the check shows focus
        // moving the selection to row 0.
        SelectRow(list, 1 < RowCount(list) ? 1 : 0);
        NotifyList(list, NM_SETFOCUS);
        EXPECT_EQ(SendMessageA(SheetControl(list), LVM_GETITEMSTATE, 0, LVIS_SELECTED), LVIS_SELECTED) << list;
    }
    // The weapon list with nothing selected stays so on focus; only the four lists above select on
    // focus.
    SelectRow(IDC_WEAPON_LIST, -1);
    NotifyList(IDC_WEAPON_LIST, NM_SETFOCUS);
    EXPECT_EQ(SendMessageA(SheetControl(IDC_WEAPON_LIST), LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0);
}

TEST_F(SheetEditingTest, CombatFeatDialogChangesTheFeatsOnOk) {
    StartWithKnownCharacter();
    ModalDriver driver([](HWND dialog) {
        EXPECT_EQ(GetText(dialog), "戦闘特技");
        EXPECT_EQ(GetComboText(GetDlgItem(dialog, IDC_BS_LEVEL_FIRST + 1)), "防御の心得");
        HWND third = GetDlgItem(dialog, IDC_BS_LEVEL_FIRST + 2);
        const Strings entries = ComboItems(third);
        const auto strike = std::find(entries.begin(), entries.end(), "強打");
        ASSERT_NE(strike, entries.end());
        // The index of 強打 is found by its text, so the order of the combo's entries does not
        // matter.
        SendMessageA(third, CB_SETCURSEL, strike - entries.begin(), 0);
        SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    NotifyList(IDC_BATTLE_SKILL_LIST, NM_DBLCLK);
    EXPECT_TRUE(driver.Ran());
    // The new feat takes level 5, between the level 3 feat and the secret one.
    EXPECT_EQ(ListCells(IDC_BATTLE_SKILL_LIST),
              (Rows{{"1", "全力攻撃"}, {"3", "防御の心得"}, {"5", "強打"}, {"秘", "蒼天流・燕返し"}}));
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 5), "18");  // 強打: 威力+3
}

TEST_F(SheetEditingTest, ContractDialogShowsThePageLevelAndKeepsRowsOnCancel) {
    LoadSample();
    WriteCharacters({TwoPageTamer()});
    Start();
    // The contract is read before opening, for the comparison after Cancel.
    const FairyContract before = Character().GetFairyContract();
    std::string level;
    {
        ModalDriver driver([&](HWND dialog) {
            level = GetItemText(dialog, IDC_FAIRY_LEVEL);
            SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        });
        NotifyList(IDC_FAIRY_LIST, NM_DBLCLK);
        EXPECT_TRUE(driver.Ran());
    }
    // The dialog shows the level of the page in view: Fairy Tamer 2 on page 0, not 5 from page 1.
    EXPECT_EQ(level, "2");
    EXPECT_EQ(Character().GetFairyContract().rows, before.rows);

    // OK with a new contract in row 2: stored, and the summary follows.
    {
        ModalDriver driver([](HWND dialog) {
            // Grid column 6 of row 1 is stored as rows[1][5].
            SendMessageA(GetCheckboxListCellBox(GetDlgItem(dialog, IDC_FAIRY_GRID), 1, 6), BM_CLICK, 0, 0);
            SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        });
        NotifyList(IDC_FAIRY_LIST, NM_RETURN);
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_EQ(Character().GetFairyContract().rows[1][5], 1);
    EXPECT_EQ(ListCells(IDC_FAIRY_LIST), (Rows{{"2", "2", "2", "0", "0", "0", "2", "0"}}));
}

TEST_F(SheetEditingTest, PortraitDoubleClickChoosesAndRemovesThePicture) {
    Start();
    // The portrait's frame in the sheet's client coordinates, where the double clicks are sent.
    RECT frame = {};
    GetWindowRect(SheetControl(IDC_PORTRAIT), &frame);
    MapWindowPoints(nullptr, GetMainSheet(), reinterpret_cast<POINT*>(&frame), 2);
    auto doubleClick = [](int x, int y) {
        SendMessageA(GetMainSheet(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(x, y));
    };

    // Outside the frame: nothing opens.
    {
        ModalDriver driver([](HWND dialog) { EndDialog(dialog, IDCANCEL); });
        // Two pixels left of the frame, no dialog may open.
        doubleClick(frame.left - 2, frame.top);
        EXPECT_FALSE(driver.Ran());
    }
    // Inside, no picture: the file dialog with its filters; cancelled. The
    // sheet owns it: no other character can be chosen while it is open.
    std::string caption;
    Strings filters;
    HWND owner = nullptr;
    bool mainWindowEnabled = true;
    {
        ModalDriver driver([&](HWND dialog) {
            caption = GetText(dialog);
            // The filter list is read from the file dialog by its control id.
            filters = ComboItems(GetDlgItem(dialog, 0x470));
            owner = GetWindow(dialog, GW_OWNER);
            mainWindowEnabled = IsWindowEnabled(GetMainWindow()) != FALSE;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        doubleClick(frame.right, frame.bottom);  // the edge counts as inside
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_EQ(caption, "ファイルを開く");
    EXPECT_EQ(owner, GetMainWindow());
    // The main window is disabled while the dialog is open and enabled again once it closes.
    EXPECT_FALSE(mainWindowEnabled);
    EXPECT_TRUE(IsWindowEnabled(GetMainWindow()));
    EXPECT_EQ(filters, (Strings{"画像ファイル(*.bmp;*.jpeg;*.jpg)", "ビットマップ(*.bmp)", "JPEG(*.jpeg;*.jpg)",
                                "All files(*.*)"}));
    EXPECT_EQ(Character().GetPictureFile(), "");

    // A file chosen: stored; a second double click removes it unasked.
    program.Write("顔.bmp", "not really a picture");
    std::string path = program.File("顔.bmp");
    // Slashes become backslashes before the path is typed into the dialog's file name box.
    for (char& c : path)
        if (c == '/') c = '\\';
    {
        ModalDriver driver([&](HWND dialog) {
            SetWindowTextA(GetDlgItem(dialog, 0x47c), path.c_str());
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        doubleClick(frame.left + 1, frame.top + 1);
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_NE(Character().GetPictureFile(), "");
    UpdateWindow(GetMainSheet());
    {
        // With a picture set, the second double click opens no dialog and clears the picture.
        ModalDriver driver([](HWND dialog) { EndDialog(dialog, IDCANCEL); });
        doubleClick(frame.left + 1, frame.top + 1);
        EXPECT_FALSE(driver.Ran());
    }
    EXPECT_EQ(Character().GetPictureFile(), "");
}

}  // namespace
