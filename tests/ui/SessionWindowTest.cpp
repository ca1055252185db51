#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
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
#include "records/TextFile.h"
#include "session/MagicPageModel.h"
#include "session/SessionRules.h"
#include "session/SessionCharacter.h"
#include "session/SessionIds.h"
#include "session/SessionWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

namespace fs = std::filesystem;

namespace {

// What the main sheet shows: every control's text and check state, every
// list cell.
std::vector<std::string> SheetSnapshot() {
    std::vector<std::string> shown;
    for (HWND child = GetWindow(GetMainSheet(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        const std::string id = std::to_string(GetDlgCtrlID(child)) + ":";
        if (std::string(name) == "SysListView32") {
            const int rows = static_cast<int>(SendMessageA(child, LVM_GETITEMCOUNT, 0, 0));
            HWND header = reinterpret_cast<HWND>(SendMessageA(child, LVM_GETHEADER, 0, 0));
            const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
            for (int r = 0; r < rows; ++r) {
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
            shown.push_back(id + GetText(child) + "|" +
                            std::to_string(SendMessageA(child, BM_GETCHECK, 0, 0)));
        }
    }
    return shown;
}

// The bytes of the character's file.
std::string CharacterBytes(const CharacterData& character, const TempFolder& folder) {
    const std::string path = folder.File("snapshot.txt");
    if (character.Save(path) != 1) return "";
    return folder.Read("snapshot.txt");
}

SkillEntry Class(const std::string& name, int level) {
    return SkillEntry(database.skills.FindByName(name), level);
}

std::string Item(HWND dialog, int id) { return GetItemText(dialog, id); }

// As a user's choice: the selection, then the notification the combo sends.
void Choose(HWND dialog, int id, const std::string& text) {
    HWND combo = GetDlgItem(dialog, id);
    SelectComboName(combo, text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void ChooseIndex(HWND dialog, int id, int index) {
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The list sends its own item-changed notifications.
void SelectRow(HWND list, int row) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void Tick(HWND list, int row, bool on) {
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void DeselectRows(HWND list) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

bool Ticked(HWND list, int row) {
    return ((SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12) ==
           2;
}

std::vector<std::string> Row(HWND list, int row, int columns) {
    std::vector<std::string> cells;
    for (int c = 0; c < columns; ++c) cells.push_back(GetListViewCellText(list, row, c));
    return cells;
}

int Rows(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

int SelectedRow(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ChooseTabOf(HWND tab, int index) {
    SendMessageA(tab, TCM_SETCURSEL, index, 0);
    NMHDR notice = {tab, IDC_SS_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetParent(tab), WM_NOTIFY, IDC_SS_TAB, reinterpret_cast<LPARAM>(&notice));
}

void ChooseSessionTab(int index) { ChooseTabOf(GetDlgItem(GetSessionWindow(), IDC_SS_TAB), index); }

// A page as the user reaches it: its tab chosen, which makes it the first
// time.
HWND ShowSessionPage(int index) {
    ChooseSessionTab(index);
    return GetSessionPage(index);
}

// A right click on the selected row of a list, as the list reports it;
// the menu it opens is read and closed.
std::vector<std::string> RightClickMenu(HWND page, HWND list) {
    return ShownPopupMenuTree([&] {
        NMITEMACTIVATE click = {};
        click.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), static_cast<UINT>(NM_RCLICK)};
        click.iItem = SelectedRow(list);
        SendMessageA(page, WM_NOTIFY, GetDlgCtrlID(list), reinterpret_cast<LPARAM>(&click));
    });
}

void Command(HWND page, int id) { SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// sheetwright's main window on the sample database with a prepared
// character; the tests open the session window from its sheet.
class SessionWindowTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        if (IsSkipped()) return;
        ResetSessionCharacterForTests();
        Start();
        if (HasFatalFailure()) return;
        Prepare(GetCurrentCharacter());
        RefreshMainDialog();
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

// Every one-line field the user types into, in the window and on each
// page, holds a number: typed key by key and left, it shows the decimal
// text of that number. An empty 威力 on the judge page means no power roll
// and stays empty. A full-width number counts as its digits.
// Every combo box of the window and its pages, dropped down with a long
// list, shows whole entries: a list-only one once its page has cut its
// list as it drops. Each page is visited first, as the user would.
TEST_F(SessionWindowTest, EveryComboDropsWholeEntries) {
    HWND window = Open();
    ASSERT_TRUE(window);
    for (int i = 0; i < kSessionPageCount; ++i) ChooseSessionTab(i);
    EXPECT_EQ(CombosDroppingPartEntries(window), std::vector<std::string>{});
}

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

namespace {

using Cells = std::vector<std::string>;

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
    Tick(armour, 1, true);
    EXPECT_TRUE(SessionCharacter().IsProtectorEquipped(1));
    EXPECT_EQ(Item(window, IDC_SS_EVASION_BASE), std::to_string(evasion + 1));

    const auto rows = [&] {
        std::vector<Cells> shown;
        for (int r = 0; r < Rows(accessories); ++r) shown.push_back(Row(accessories, r, 3));
        return shown;
    };
    EXPECT_EQ(rows(), (std::vector<Cells>{{"頭", "賢者の額冠", ""},
                                          {"腰", "第三の腕帯", "手の部位が一つ増える。"},
                                          {" ", "器用の指輪", ""},
                                          {" ", "力の腕輪", ""}}));
    EXPECT_EQ(Item(params, IDC_SP_VALUE_TOTAL + 4), "15");  // 知力 with the circlet

    // A carried ring goes on the hand the belt adds.
    SelectRow(accessories, 2);
    EXPECT_EQ(RightClickMenu(page, accessories), (Cells{"装備[手:60055,手2:60056]", "破壊:40156"}));
    Command(page, 60056);
    EXPECT_EQ(rows()[1], (Cells{"手2", "器用の指輪", ""}));
    EXPECT_EQ(Item(params, IDC_SP_VALUE_TOTAL), "15");  // 器用度+2

    // The worn circlet: take off, destroy, or another head.
    SelectRow(accessories, 0);
    EXPECT_EQ(RightClickMenu(page, accessories), (Cells{"装備[頭:60050]", "外す:40151", "破壊:40156"}));
    Command(page, ID_SE_DESTROY);
    EXPECT_EQ(rows(), (std::vector<Cells>{{"手2", "器用の指輪", ""},
                                          {"腰", "第三の腕帯", "手の部位が一つ増える。"},
                                          {" ", "力の腕輪", ""},
                                          {"破壊", "賢者の額冠", ""}}));
    EXPECT_EQ(Item(params, IDC_SP_VALUE_TOTAL + 4), "13");
    SelectRow(accessories, 3);
    EXPECT_EQ(RightClickMenu(page, accessories), (Cells{"戻す:40157"}));

    // Hiding and showing takes the character afresh, but the destroyed
    // circlet stays destroyed.
    SendMessageA(window, WM_CLOSE, 0, 0);
    Open();
    EXPECT_EQ(rows(), (std::vector<Cells>{{"腰", "第三の腕帯", "手の部位が一つ増える。"},
                                          {" ", "器用の指輪", ""},
                                          {" ", "力の腕輪", ""},
                                          {"破壊", "賢者の額冠", ""}}));
    EXPECT_FALSE(SessionCharacter().IsProtectorEquipped(1));
    SelectRow(accessories, 3);
    Command(page, ID_SE_RESTORE);
    EXPECT_EQ(rows()[3], (Cells{" ", "賢者の額冠", ""}));

    // The bracelet's 筋力ボーナス+1 reaches the ability page's bonus columns.
    EXPECT_EQ(Item(params, IDC_SP_BONUS_BASE + 2), "2");
    SelectRow(accessories, 2);
    Command(page, 60055);
    EXPECT_EQ(rows()[0], (Cells{"手", "力の腕輪", ""}));
    EXPECT_EQ(Item(params, IDC_SP_BONUS_BASE + 2), "3");
    EXPECT_EQ(Item(params, IDC_SP_BONUS_TOTAL + 2), "3");
    ExpectSheetUnchanged();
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

// Destroyed accessories stay with their character while the session
// serves another one.
TEST_F(SessionWindowTest, DestroyedAccessoriesStayWithTheirCharacter) {
    Open();
    HWND accessories = GetDlgItem(ShowSessionPage(kEquipPage), IDC_SE_ORNAMENT_LIST);
    SelectRow(accessories, 0);
    ASSERT_EQ(Row(accessories, 0, 3), (Cells{"頭", "賢者の額冠", ""}));
    Command(GetSessionPage(kEquipPage), ID_SE_DESTROY);
    const std::vector<Cells> destroyed = {{"腰", "第三の腕帯", "手の部位が一つ増える。"},
                                          {" ", "器用の指輪", ""},
                                          {" ", "力の腕輪", ""},
                                          {"破壊", "賢者の額冠", ""}};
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
    ring.Parse("騎乗の指輪:指輪:(騎乗){回避力+1,行使判定+1}:1000,0,0:");
    caster.SetOrnament(0, ring);
    RefreshMainDialog();

    HWND window = Open();
    ASSERT_EQ(Rows(GetDlgItem(GetSessionPage(kWeaponPage), IDC_SW_LIST)), 0);
    HWND magic = ShowSessionPage(kMagicPage);
    HWND page = ShowSessionPage(kEquipPage);
    HWND accessories = GetDlgItem(page, IDC_SE_ORNAMENT_LIST);
    Choose(magic, IDC_SM_KIND, "秘術");
    Click(ShowSessionPage(kBeastPage), IDC_SB_RIDING);
    const int evasion = std::stoi(Item(window, IDC_SS_EVASION_SITUATIONAL));
    const int casting = std::stoi(Item(magic, IDC_SM_CASTING_SITUATIONAL));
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
    expectWorn(false);
}

// An accessory's code may change an armour's values (受け流しの腕輪:
// 回避力[盾]+1): every accessory command shows the armour rows anew.
TEST_F(SessionWindowTest, AccessoryCommandsShowTheArmourRowsAnew) {
    GetCurrentCharacter().SetOrnament(2, database.ornaments.FindByName("受け流しの腕輪"));
    Open();
    HWND page = ShowSessionPage(kEquipPage);
    HWND armour = GetDlgItem(page, IDC_SE_PROTECTOR_LIST);
    HWND accessories = GetDlgItem(page, IDC_SE_ORNAMENT_LIST);
    const auto shieldEvasion = [armour] { return GetListViewCellText(armour, 1, 3); };
    ASSERT_EQ(GetListViewCellText(armour, 1, 0), "小盾");
    ASSERT_EQ(Row(accessories, 4, 3), (Cells{" ", "受け流しの腕輪", "盾で攻撃を受け流しやすくなる。"}));
    EXPECT_EQ(shieldEvasion(), "1");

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
