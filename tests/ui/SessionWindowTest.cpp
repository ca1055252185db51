#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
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

// The window itself: what it shows, its fields, hiding and showing, and the character it serves.
namespace session_window {
namespace {

TEST_F(SessionWindowTest, OpensForTheCurrentCharacter) {
    const CharacterData& character = GetCurrentCharacter();
    HWND window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetText(window), "セッションサポート");
    EXPECT_EQ(GetParent(window), GetMainWindow());  // owned through the sheet's top window

    const std::string hp = std::to_string(character.GetHP());
    const std::string mp = std::to_string(character.GetMP());
    EXPECT_EQ(Item(window, IDC_SS_HP_MAXIMUM), hp);
    EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), hp);
    EXPECT_EQ(Item(window, IDC_SS_HP_TEXT), "HP " + hp + "/" + hp);
    EXPECT_EQ(Item(window, IDC_SS_MP_TEXT), "MP " + mp + "/" + mp);
    EXPECT_EQ(Item(window, IDC_SS_ROUND), "1");
    EXPECT_EQ(Item(window, IDC_SS_EVASION_BASE), std::to_string(character.GetEvasion()));
    EXPECT_EQ(Item(window, IDC_SS_DEFENSE_BASE), std::to_string(character.GetDefense()));
    EXPECT_EQ(Item(window, IDC_SS_DEFENSE_TOTAL), std::to_string(character.GetDefense()));
    EXPECT_EQ(Item(window, IDC_SS_PHYSICAL_PROTECTION), std::to_string(character.GetDefense()));
    EXPECT_EQ(Item(window, IDC_SS_LIFE_BASE), std::to_string(character.GetCheckValue("生命抵抗力")));
    EXPECT_EQ(Item(window, IDC_SS_LIFE_CHECK),
              "2d6+" + std::to_string(character.GetCheckValue("生命抵抗力")));
    EXPECT_EQ(Item(window, IDC_SS_LIMITED_MOVE), "3");

    // The combos: declarations of the character's feats in table order,
    // every template with the first chosen, and the situation lists.
    EXPECT_EQ(ComboItems(GetDlgItem(window, IDC_SS_DECLARATION_FIRST)),
              (std::vector<std::string>{"", "全力攻撃", "魔法拡大"}));
    EXPECT_EQ(GetComboText(GetDlgItem(window, IDC_SS_DICE)), "標準");
    EXPECT_EQ(ComboItems(GetDlgItem(window, IDC_SS_DICE)).size(), database.dice.records.size());
    EXPECT_EQ(ComboItems(GetDlgItem(window, IDC_SS_ATTRIBUTE)).front(), "");
    EXPECT_EQ(ComboItems(GetDlgItem(window, IDC_SS_ATTRIBUTE)).size(),
              database.attributes.records.size() + 1);

    HWND tab = GetDlgItem(window, IDC_SS_TAB);
    ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 7);
    const char* tabs[] = {"武器", "魔法", "装備", "効果", "判定", "能力", "使役"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(TabText(tab, i), tabs[i]);
    EXPECT_TRUE(IsWindowVisible(GetSessionPage(kWeaponPage)));
    ChooseSessionTab(1);
    EXPECT_FALSE(IsWindowVisible(GetSessionPage(kWeaponPage)));
    EXPECT_TRUE(IsWindowVisible(GetSessionPage(kMagicPage)));
    for (int i = 0; i < kSessionPageCount; ++i) EXPECT_EQ(GetParent(ShowSessionPage(i)), window) << i;

    // Pressing the button again while it shows changes nothing.
    SetItemText(window, IDC_SS_HP_CURRENT, "5");
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), "5");
    ExpectSheetUnchanged();
}

// Every combo box of the window and its pages, dropped down with a long
// list, shows whole entries: a list-only one once its page has cut its
// list as it drops. Each page is visited first, as the user would.
TEST_F(SessionWindowTest, EveryComboDropsWholeEntries) {
    HWND window = Open();
    ASSERT_TRUE(window);
    for (int i = 0; i < kSessionPageCount; ++i) ChooseSessionTab(i);
    EXPECT_EQ(CombosDroppingPartEntries(window), std::vector<std::string>{});
}

// Every one-line field the user types into, in the window and on each
// page, holds a number: typed key by key and left, it shows the decimal
// text of that number. An empty 威力 on the judge page means no power roll
// and stays empty. A full-width number counts as its digits.
TEST_F(SessionWindowTest, EveryNumberFieldLeftShowsTheNumberItHolds) {
    HWND window = Open();
    HWND elsewhere = GetDlgItem(window, IDC_SS_TAB);
    int fields = 0;
    for (int tab = -1; tab < kSessionPageCount; ++tab) {
        HWND dialog = tab < 0 ? window : ShowSessionPage(tab);
        int onPage = 0;
        for (HWND field = GetWindow(dialog, GW_CHILD); field; field = GetWindow(field, GW_HWNDNEXT)) {
            char kind[8] = {};
            GetClassNameA(field, kind, sizeof kind);
            const LONG style = GetWindowLongA(field, GWL_STYLE);
            if (lstrcmpiA(kind, "Edit") != 0 || (style & (ES_READONLY | ES_MULTILINE)) != 0 || !IsWindowEnabled(field))
                continue;
            ++fields;
            ++onPage;
            const int id = GetDlgCtrlID(field);
            const std::string before = GetText(field);
            // The current HP and MP and the loaded bullets hold no more than
            // their maximum.
            int most = INT_MAX;
            if (id == IDC_SS_HP_CURRENT) most = std::stoi(Item(window, IDC_SS_HP_MAXIMUM));
            if (id == IDC_SS_MP_CURRENT) most = std::stoi(Item(window, IDC_SS_MP_MAXIMUM));
            if (id == IDC_SW_LOADED) most = std::stoi(Item(dialog, IDC_SW_MAGAZINE));
            // Every case on the window's first field and on its current HP,
            // one full-width digit on every other: each key the window takes
            // costs a round of its pages.
            const std::vector<TypedNumber> cases = (tab < 0 && onPage == 1) || id == IDC_SS_HP_CURRENT
                                                       ? TypedNumbersShownOtherwise()
                                                       : std::vector<TypedNumber>{{"５", "5", 5}};
            for (const TypedNumber& c : cases) {
                TypeAndLeave(field, c.typed, elsewhere);
                const bool staysEmpty = id == IDC_SJ_POWER && *c.typed == '\0';
                const std::string held = c.held > most ? std::to_string(most) : c.shown;
                EXPECT_EQ(GetText(field), staysEmpty ? "" : held) << id << " " << c.typed;
            }
            TypeAndLeave(field, before, elsewhere);
        }
    }
    EXPECT_GE(fields, 50);

    const int protection = GetCurrentCharacter().GetDefense();
    TypeAndLeave(GetDlgItem(window, IDC_SS_PHYSICAL_USER), "", elsewhere);
    TypeAndLeave(GetDlgItem(window, IDC_SS_PHYSICAL_DAMAGE), "２０", elsewhere);
    EXPECT_EQ(Item(window, IDC_SS_PHYSICAL_DAMAGE), "20");
    EXPECT_EQ(Item(window, IDC_SS_PHYSICAL_RESULT), std::to_string(std::max(0, 20 - protection)));
    ExpectSheetUnchanged();
}

// Fields that hold no number keep their text when left: the memo, the
// judge's 威力 emptied (no power roll: the check text keeps its dice) and
// every read-only result field the user clicks into.
TEST_F(SessionWindowTest, FieldsThatHoldNoNumberKeepTheirTextWhenLeft) {
    HWND window = Open();
    HWND elsewhere = GetDlgItem(window, IDC_SS_TAB);
    HWND memo = GetDlgItem(window, IDC_SS_MEMO);
    TypeAndLeave(memo, "北の門で待つ 12", elsewhere);
    EXPECT_EQ(GetText(memo), "北の門で待つ 12");

    HWND judge = ShowSessionPage(kJudgePage);
    Choose(judge, IDC_SJ_CHECK, "聞き耳");
    Choose(judge, IDC_SJ_ITEM, "火炎壺");
    const std::string damage = Item(judge, IDC_SJ_TEXT);
    ASSERT_EQ(damage.substr(0, 4), "k30+");
    TypeAndLeave(GetDlgItem(judge, IDC_SJ_POWER), "", elsewhere);
    EXPECT_EQ(Item(judge, IDC_SJ_POWER), "");
    EXPECT_EQ(Item(judge, IDC_SJ_TEXT), "2d6+" + damage.substr(4));

    int texts = 0;
    for (int tab = -1; tab < kSessionPageCount; ++tab) {
        HWND dialog = tab < 0 ? window : ShowSessionPage(tab);
        for (HWND field = GetWindow(dialog, GW_CHILD); field; field = GetWindow(field, GW_HWNDNEXT)) {
            char kind[8] = {};
            GetClassNameA(field, kind, sizeof kind);
            if (lstrcmpiA(kind, "Edit") != 0 || (GetWindowLongA(field, GWL_STYLE) & ES_READONLY) == 0 ||
                !IsWindowEnabled(field))
                continue;
            const std::string shown = GetText(field);
            texts += !shown.empty() && std::to_string(std::atoi(shown.c_str())) != shown;
            SetFocus(field);
            SetFocus(elsewhere);
            EXPECT_EQ(GetText(field), shown) << GetDlgCtrlID(field);
        }
    }
    EXPECT_GE(texts, 5);  // check texts such as "2d6+4", which read as another number
    ExpectSheetUnchanged();
}

TEST_F(SessionWindowTest, HidingAndShowingKeepsTheStateButNotTheDeclarations) {
    HWND window = Open();
    SetItemText(window, IDC_SS_HP_CURRENT, "7");
    SetItemText(window, IDC_SS_ACT_MODIFIER, "2");
    Click(window, IDC_SS_ADVANCE_ROUND);
    Choose(window, IDC_SS_DECLARATION_FIRST, "全力攻撃");
    EXPECT_EQ(Item(window, IDC_SS_EVASION_SITUATIONAL), "0");  // act 2, 全力攻撃 -2
    SessionCharacter().SetValueAdjustments({1, 0, 0, 0, 0, 0});

    // The close box: the window only hides.
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetSessionWindow(), window);
    EXPECT_EQ(Open(), window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), "7");
    EXPECT_EQ(Item(window, IDC_SS_ACT_MODIFIER), "2");
    EXPECT_EQ(Item(window, IDC_SS_ROUND), "2");
    EXPECT_EQ(GetComboText(GetDlgItem(window, IDC_SS_DECLARATION_FIRST)), "");
    EXPECT_EQ(Item(window, IDC_SS_EVASION_SITUATIONAL), "2");
    EXPECT_EQ(SessionCharacter().GetValueAdjustments(), (AbilityValues{1, 0, 0, 0, 0, 0}));
    ExpectSheetUnchanged();
}

// Shown again, the window takes the character as the sheet holds it now,
// and so does the page it shows, though no other page was ever made to
// pass the change on.
TEST_F(SessionWindowTest, ShowingAgainTakesTheCharacterAsTheSheetHoldsItNow) {
    HWND window = Open();
    SendMessageA(window, WM_CLOSE, 0, 0);
    CharacterData& character = GetCurrentCharacter();
    character.SetSkills({Class("剣士", 5), Class("機工士", 2)});
    character.SetWeapon(2, database.weapons.FindByName("長弓"));
    RefreshMainDialog();
    ASSERT_NE(character.GetWeaponAccuracy(0), std::stoi(Item(GetSessionPage(kWeaponPage), IDC_SW_ACCURACY_BASE)));

    EXPECT_EQ(Open(), window);
    HWND weapons = GetSessionPage(kWeaponPage);
    HWND list = GetDlgItem(weapons, IDC_SW_LIST);
    ASSERT_EQ(Rows(list), 3);
    EXPECT_EQ(GetListViewCellText(list, 2, 0), "長弓");
    EXPECT_EQ(GetListViewCellText(list, 0, 3), std::to_string(character.GetWeaponAccuracy(0)));
    EXPECT_EQ(Item(weapons, IDC_SW_ACCURACY_BASE), std::to_string(character.GetWeaponAccuracy(0)));
    EXPECT_EQ(Item(window, IDC_SS_HP_MAXIMUM), std::to_string(character.GetHP()));
    for (int page = kMagicPage; page < kSessionPageCount; ++page) EXPECT_EQ(GetSessionPage(page), nullptr) << page;
}

// Shown again, the window refills the bullet combo as new, though its
// entries are the same: no bullet is left chosen.
TEST_F(SessionWindowTest, ShowingAgainLeavesNoBulletChosen) {
    HWND window = Open();
    HWND weapons = GetSessionPage(kWeaponPage);
    HWND bullets = GetDlgItem(weapons, IDC_SW_BULLET);
    SelectRow(GetDlgItem(weapons, IDC_SW_LIST), 1);  // the gun
    const std::vector<std::string> entries = ComboItems(bullets);
    ASSERT_EQ(entries.size(), 3u);
    Choose(weapons, IDC_SW_BULLET, "照準弾");
    SendMessageA(window, WM_CLOSE, 0, 0);
    Open();
    EXPECT_EQ(ComboItems(bullets), entries);
    EXPECT_EQ(SendMessageA(bullets, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(GetText(bullets), "");
}

// The window serves a character by its identity: adding and deleting
// characters moves them in memory and between slots.
TEST_F(SessionWindowTest, FollowsTheCharacterByIdentity) {
    const auto command = [](int id) { SendMessageA(GetMainWindow(), WM_COMMAND, id, 0); };
    const auto chooseTab = [](int index) {
        SendMessageA(GetMainTab(), TCM_SETCURSEL, index, 0);
        NMHDR notice = {GetMainTab(), IDC_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(GetMainWindow(), WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&notice));
    };
    command(ID_CHARACTER_ADD);
    SetItemText(GetMainSheet(), IDC_NICKNAME, "二");
    HWND window = Open();  // for the second character
    SetItemText(window, IDC_SS_ACT_MODIFIER, "4");
    SendMessageA(window, WM_CLOSE, 0, 0);

    for (int i = 0; i < 8; ++i) command(ID_CHARACTER_ADD);
    chooseTab(1);
    ASSERT_EQ(GetCurrentCharacter().GetNickname(), "二");
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(Item(window, IDC_SS_ACT_MODIFIER), "4");
    SendMessageA(window, WM_CLOSE, 0, 0);

    // Deleting the first character moves "二" into its slot.
    chooseTab(0);
    command(ID_CHARACTER_DELETE);
    ASSERT_EQ(GetCurrentCharacter().GetNickname(), "二");
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(Item(window, IDC_SS_ACT_MODIFIER), "4");

    // The character now in the second slot is another: a fresh window.
    chooseTab(1);
    HWND fresh = Open();
    EXPECT_NE(fresh, window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Item(fresh, IDC_SS_ACT_MODIFIER), "");
    EXPECT_EQ(Item(fresh, IDC_SS_ROUND), "1");
    SetItemText(fresh, IDC_SS_ACT_MODIFIER, "5");

    // So is a reset character, in the same slot.
    command(ID_CHARACTER_RESET);
    HWND afterReset = Open();
    EXPECT_FALSE(IsWindow(fresh));
    EXPECT_EQ(Item(afterReset, IDC_SS_ACT_MODIFIER), "");
}

TEST_F(SessionWindowTest, DamageRecoveryAndMentalPoints) {
    HWND window = Open();
    const int hp = GetCurrentCharacter().GetHP();
    const int mp = GetCurrentCharacter().GetMP();
    const int protection = GetCurrentCharacter().GetDefense();
    ASSERT_GT(protection, 0);

    SetItemText(window, IDC_SS_PHYSICAL_DAMAGE, std::to_string(protection + 8));
    SetItemText(window, IDC_SS_PHYSICAL_USER, "1");
    EXPECT_EQ(Item(window, IDC_SS_PHYSICAL_RESULT), "7");
    SetItemText(window, IDC_SS_PHYSICAL_DAMAGE, "1");
    EXPECT_EQ(Item(window, IDC_SS_PHYSICAL_RESULT), "0");  // never negative
    SetItemText(window, IDC_SS_PHYSICAL_DAMAGE, std::to_string(protection + 8));
    Click(window, IDC_SS_PHYSICAL_APPLY);
    EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), std::to_string(hp - 7));
    EXPECT_EQ(Item(window, IDC_SS_PHYSICAL_DAMAGE), "0");
    EXPECT_EQ(Item(window, IDC_SS_HP_TEXT), "HP " + std::to_string(hp - 7) + "/" + std::to_string(hp));

    // Magic damage: 抵 halves, odd damage rounding up.
    SetItemText(window, IDC_SS_MAGIC_DAMAGE, "7");
    EXPECT_EQ(Item(window, IDC_SS_MAGIC_AFTER_RESISTANCE), "7");
    Click(window, IDC_SS_MAGIC_RESISTED);
    EXPECT_EQ(Item(window, IDC_SS_MAGIC_AFTER_RESISTANCE), "4");
    EXPECT_EQ(Item(window, IDC_SS_MAGIC_RESULT), "4");
    SetItemText(window, IDC_SS_MAGIC_DAMAGE, "-3");
    EXPECT_EQ(Item(window, IDC_SS_MAGIC_AFTER_RESISTANCE), "-1");
    EXPECT_EQ(Item(window, IDC_SS_MAGIC_RESULT), "0");
    SetItemText(window, IDC_SS_MAGIC_DAMAGE, "9");
    SetItemText(window, IDC_SS_MAGIC_USER, "2");
    EXPECT_EQ(Item(window, IDC_SS_MAGIC_RESULT), "3");
    Click(window, IDC_SS_MAGIC_APPLY);
    EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), std::to_string(hp - 10));
    EXPECT_EQ(Item(window, IDC_SS_MAGIC_DAMAGE), "0");

    // Damage may take HP below 0; typing above the maximum clamps.
    SetItemText(window, IDC_SS_PHYSICAL_USER, "0");
    SetItemText(window, IDC_SS_PHYSICAL_DAMAGE, std::to_string(hp + protection));
    Click(window, IDC_SS_PHYSICAL_APPLY);
    EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), "-10");
    EXPECT_EQ(Item(window, IDC_SS_HP_TEXT), "HP -10/" + std::to_string(hp));
    SetItemText(window, IDC_SS_HP_CURRENT, "999");
    EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), std::to_string(hp));

    // Recovery: the total heals, base and bonus; a base of 0 shows no
    // total and heals nothing, whatever the bonus.
    const auto recover = [window](const char* base, const char* total, const char* hp) {
        SetItemText(window, IDC_SS_RECOVERY_BASE, base);
        EXPECT_EQ(Item(window, IDC_SS_RECOVERY_TOTAL), total) << base;
        Click(window, IDC_SS_RECOVERY_APPLY);
        EXPECT_EQ(Item(window, IDC_SS_HP_CURRENT), hp) << base;
        EXPECT_EQ(Item(window, IDC_SS_RECOVERY_BASE), "") << base;
    };
    SetItemText(window, IDC_SS_HP_CURRENT, "3");
    recover("0", "", "3");
    recover("5", "5", "8");
    HWND effects = ShowSessionPage(kEffectPage);
    Choose(effects, IDC_SF_CATEGORY, "補助魔法");
    Choose(effects, IDC_SF_EFFECT, "癒しの風");  // 被回復量+3
    Click(effects, IDC_SF_ADD);
    EXPECT_EQ(Item(window, IDC_SS_RECOVERY_BONUS), "3");
    recover("4", "7", "15");
    recover("0", "", "15");

    // Mental points.
    SetItemText(window, IDC_SS_MP_SPENT, "4");
    Click(window, IDC_SS_MP_SPENT_APPLY);
    EXPECT_EQ(Item(window, IDC_SS_MP_CURRENT), std::to_string(mp - 4));
    EXPECT_EQ(Item(window, IDC_SS_MP_SPENT), "0");
    SetItemText(window, IDC_SS_MP_REGAINED, "99");
    Click(window, IDC_SS_MP_REGAINED_APPLY);
    EXPECT_EQ(Item(window, IDC_SS_MP_CURRENT), std::to_string(mp));
    EXPECT_EQ(Item(window, IDC_SS_MP_TEXT), "MP " + std::to_string(mp) + "/" + std::to_string(mp));

    // A huge typed number neither wraps nor breaks the sums.
    SetItemText(window, IDC_SS_PHYSICAL_DAMAGE, "99999999999");
    SetItemText(window, IDC_SS_PHYSICAL_USER, "-2147483648");
    EXPECT_EQ(Item(window, IDC_SS_PHYSICAL_RESULT), "2147483647");
    ExpectSheetUnchanged();
}

TEST_F(SessionWindowTest, ChecksFollowTheModifiersAndTheRoundsAgeEffects) {
    HWND window = Open();
    const int monster = GetCurrentCharacter().GetCheckValue("魔物知識");
    SetItemText(window, IDC_SS_ACTION_MODIFIER, "2");
    SetItemText(window, IDC_SS_ACT_MODIFIER, "1");
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_SITUATIONAL), "3");
    EXPECT_EQ(Item(window, IDC_SS_LIFE_SITUATIONAL), "1");  // resistances take the act modifier only
    SetItemText(window, IDC_SS_MONSTER_USER, "-1");
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_CHECK), "2d6+" + std::to_string(monster + 2));

    // 集中 lasts one round: 行為判定+1 while it runs.
    SessionCharacter().AddEffect(database.effects.FindByName("集中"), 0);
    SessionCharacter().AddEffect(database.effects.FindByName("衰弱"), 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SS_ACT_MODIFIER, EN_UPDATE), 0);
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_SITUATIONAL), "3");  // 集中 +1, 衰弱 -1
    Click(window, IDC_SS_ADVANCE_ROUND);
    EXPECT_EQ(Item(window, IDC_SS_ROUND), "2");
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_SITUATIONAL), "2");
    ASSERT_EQ(SessionCharacter().GetEffectCount(), 1);
    EXPECT_EQ(SessionCharacter().GetEffectElapsedAt(0), 1);
    // Typing another round number only changes the next one shown.
    SetItemText(window, IDC_SS_ROUND, "10");
    Click(window, IDC_SS_ADVANCE_ROUND);
    Click(window, IDC_SS_ADVANCE_ROUND);
    EXPECT_EQ(Item(window, IDC_SS_ROUND), "12");
    EXPECT_EQ(SessionCharacter().GetEffectCount(), 0);
    EXPECT_EQ(Item(window, IDC_SS_MONSTER_SITUATIONAL), "3");

    // A declaration: 全力攻撃 lowers evasion and adds extra damage.
    HWND weapons = GetSessionPage(kWeaponPage);
    const std::string extra = Item(weapons, IDC_SW_EXTRA_SITUATIONAL);
    Choose(window, IDC_SS_DECLARATION_FIRST, "全力攻撃");
    EXPECT_EQ(Item(window, IDC_SS_EVASION_SITUATIONAL), "1");  // 1 + 2 - 2
    EXPECT_EQ(std::stoi(Item(weapons, IDC_SW_EXTRA_SITUATIONAL)), std::stoi(extra) + 4);
    // Named in both combos, it still counts once.
    Choose(window, IDC_SS_DECLARATION_SECOND, "全力攻撃");
    EXPECT_EQ(Item(window, IDC_SS_EVASION_SITUATIONAL), "1");
    EXPECT_EQ(std::stoi(Item(weapons, IDC_SW_EXTRA_SITUATIONAL)), std::stoi(extra) + 4);
    ExpectSheetUnchanged();
}

// The session window's lists leave a vertical scroll bar's room as the
// sheet's do: the remarks column takes the rest, and with rows enough for
// the bar nothing stands under it.
TEST_F(SessionWindowTest, TheRemarksColumnLeavesRoomForAScrollBar) {
    const struct {
        int page;
        int id;
    } lists[] = {
        {kWeaponPage, IDC_SW_LIST}, {kEquipPage, IDC_SE_PROTECTOR_LIST}, {kEquipPage, IDC_SE_ORNAMENT_LIST}};
    const auto expectFilled = [&](bool scrolled) {
        for (const auto& shown : lists) {
            SCOPED_TRACE(std::to_string(shown.id) + (scrolled ? " many rows" : " few rows"));
            ChooseSessionTab(shown.page);
            HWND list = GetDlgItem(GetSessionPage(shown.page), shown.id);
            if (scrolled) {
                ASSERT_TRUE(ShowsVerticalScrollBar(list));
            }
            EXPECT_TRUE(ColumnsFillTheList(list));
        }
    };
    HWND window = Open();
    expectFilled(false);
    SendMessageA(window, WM_CLOSE, 0, 0);
    CharacterData& character = GetCurrentCharacter();
    for (int i = character.GetWeaponCount(); i < 30; ++i) {
        character.SetWeapon(i, database.weapons.FindByName("長剣"));
        character.SetProtector(i, database.protectors.FindByName("革鎧"));
        character.SetOrnament(i, database.ornaments.FindByName("器用の指輪"));
    }
    ASSERT_EQ(Open(), window);
    expectFilled(true);
}

}  // namespace
}  // namespace session_window
