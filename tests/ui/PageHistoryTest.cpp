/*
 * Drives the page editor, the adventure report and the adventure history as modal dialogs over a
 * running sheet. The tests feed them window messages as clicks and typing would, then check both
 * what the dialogs show and what the current character holds after OK or Cancel. The fixture pins
 * the clock, so any date the dialogs fill in as today is 2025/03/04. Small helpers read list
 * columns, the selection and popup menus. The history helpers find the dialog's two child pages
 * and read its totals and a page's running balances, which TypeEachLiveField compares field by
 * field with the expected changes.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/HistoryDialogs.h"
#include "manager/HistoryIds.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/PageEditor.h"
#include "manager/SheetwrightIds.h"
#include "records/Iterator.h"
#include "records/Seams.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Short form of GetDlgItem, used on the dialogs and on the history dialog's child pages alike.
HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// Reads one column of every row, top to bottom; an empty list gives an empty vector, so a
// comparison with one expected row fails.
Strings Column(HWND list, int column) {
    Strings cells;
    for (int row = 0; row < RowCount(list); ++row) cells.push_back(GetListViewCellText(list, row, column));
    return cells;
}

// Searching from -1 returns the first selected row, or -1 when no row is selected.
int SelectedRow(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// As a click on a row: the list changes its selection and tells its parent.
void ClickRow(HWND dialog, int listId, int row) {
    // Setting selected and focused together makes the list view notify its parent of the change,
    // which is how the dialogs switch the entry shown.
    ListView_SetItemState(Item(dialog, listId), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A menu item chosen: its command message.
void MenuCommand(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != FALSE; }

// Picks an entry as the user would: the selection, then the notice.
void PickCombo(HWND dialog, int id, int index) {
    // CB_SETCURSEL alone sends no CBN_SELCHANGE, so the notice is sent by hand with the control's
    // id and handle, as a real selection carries them.
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, index, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(dialog, id)));
}

// A right click on the list, as the list tells its parent; the items of the
// menu that the dialog showed (none when it showed none).
std::vector<ShownMenuItem> RightClick(HWND dialog, int listId) {
    // The notification carries the selected row as the clicked item, so the menu the dialog builds
    // reflects the current selection.
    return ShownPopupMenu([&] {
        NMITEMACTIVATE click = {};
        click.hdr = {Item(dialog, listId), static_cast<UINT_PTR>(listId), static_cast<UINT>(NM_RCLICK)};
        click.iItem = SelectedRow(Item(dialog, listId));
        SendMessageA(dialog, WM_NOTIFY, listId, reinterpret_cast<LPARAM>(&click));
    });
}

// The list menu's four items with the flag the comparison expects for each; the flag is true where
// the item is unavailable. With one page, remove, up and down are all true, while 追加 is always
// false.
std::vector<ShownMenuItem> PageMenu(bool remove, bool up, bool down) {
    return {{"追加(&A)", false}, {"削除(&R)", remove}, {"上へ(&U)", up}, {"下へ(&D)", down}};
}

// The main window and sheet from the real resources on the sample
// database; the dialogs open with the sheet as owner, as its buttons do.
class PageHistoryTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        // A skipped fixture has started nothing, so neither the clock nor the window is set up.
        if (IsSkipped()) return;
        // std::tm counts years from 1900 and months from 0, so this pinned day is 2025/03/04, the
        // date the report and new adventures are expected to carry.
        SetClock([] {
            std::tm day = {};
            day.tm_year = 125;
            day.tm_mon = 2;
            day.tm_mday = 4;
            return day;
        });
        // Started after the clock is set, so anything the window reads from the clock sees the
        // pinned day.
        Start();
    }

    void TearDown() override {
        SheetFixture::TearDown();
        // Reset after the sheet fixture is torn down, so later tests see the real clock again.
        SetClock(nullptr);
    }
};

// ---- the page editor

constexpr int kReferButtons[] = {IDC_PAGE_SKILL_REFER,  IDC_PAGE_BATTLE_REFER,    IDC_PAGE_TECHNIQUE_REFER,
                                 IDC_PAGE_LANGUAGE_REFER, IDC_PAGE_WEAPON_REFER, IDC_PAGE_PROTECTOR_REFER,
                                 IDC_PAGE_ORNAMENT_REFER};

// A page with a title and rulebook labels; every other setting keeps PageData's default.
PageData Page(const std::string& title, const std::set<std::string>& labels = {}) {
    PageData page;
    page.title = title;
    page.rulebooks = labels;
    return page;
}

Strings PageTitles(const CharacterData& character) {
    Strings titles;
    // Titles in page order, as the character's page iterator yields them.
    for (const PageData& page : Drain(character.CreatePageIterator())) titles.push_back(page.title);
    return titles;
}

// Each page in its serialized form, so a comparison catches a change to any stored setting, not
// just to the title.
Strings SerializedPages(const CharacterData& character) {
    Strings pages;
    for (const PageData& page : Drain(character.CreatePageIterator())) pages.push_back(page.Serialize());
    return pages;
}

TEST_F(PageHistoryTest, PageEditorOpensOnTheFirstPage) {
    const INT_PTR result = Open("PAGEDLG", PageDlgProc, [](HWND dialog) {
        EXPECT_EQ(GetText(dialog), "ページ");
        HWND pages = Item(dialog, IDC_PAGE_LIST);
        // A new character has one page, so the list shows just 基本, and that row starts selected.
        EXPECT_EQ(Column(pages, 0), Strings{"基本"});
        EXPECT_EQ(SelectedRow(pages), 0);
        EXPECT_EQ(GetItemText(dialog, IDC_PAGE_LABEL), "基本");
        // The supplement without a short label has no row.
        EXPECT_EQ(Column(Item(dialog, IDC_PAGE_RULEBOOKS), 0), (Strings{"辺境", "魔導", "騎獣", "秘伝"}));
        // On the first page each refer button is disabled, while the button one id below it is
        // enabled and checked, so the first page can only start anew.
        for (int refer : kReferButtons) {
            EXPECT_FALSE(Enabled(dialog, refer)) << refer;
            EXPECT_TRUE(Enabled(dialog, refer - 1)) << refer;
            EXPECT_TRUE(Checked(dialog, refer - 1)) << refer;
        }
        // A new character's first page has its traits flag clear.
        EXPECT_TRUE(Enabled(dialog, IDC_PAGE_TRAITS_ON));
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_TRAITS_OFF));
        // A single page can be neither removed nor moved.
        EXPECT_EQ(RightClick(dialog, IDC_PAGE_LIST), PageMenu(true, true, true));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(PageHistoryTest, AddedPageIsRenamedAtOnceAndCancelDiscardsIt) {
    CharacterData& character = GetCurrentCharacter();
    const Strings before = SerializedPages(character);
    const INT_PTR result = Open("PAGEDLG", PageDlgProc, [](HWND dialog) {
        HWND pages = Item(dialog, IDC_PAGE_LIST);
        // The added page goes at the end with a numbered default title and is selected; unlike the
        // first page, it starts with traits on and its refer buttons enabled.
        MenuCommand(dialog, ID_PAGE_ADD);
        EXPECT_EQ(Column(pages, 0), (Strings{"基本", "ページ1"}));
        EXPECT_EQ(SelectedRow(pages), 1);
        EXPECT_EQ(GetItemText(dialog, IDC_PAGE_LABEL), "ページ1");
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_TRAITS_ON));
        EXPECT_TRUE(Enabled(dialog, IDC_PAGE_SKILL_REFER));
        // Row 1 of 2: removing is allowed, but up would pass the first page and down has nowhere
        // to go.
        EXPECT_EQ(RightClick(dialog, IDC_PAGE_LIST), PageMenu(false, true, true));

        // Typing the label renames the row at once, before OK.
        SetItemText(dialog, IDC_PAGE_LABEL, "成長二");
        EXPECT_EQ(Column(pages, 0), (Strings{"基本", "成長二"}));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Cancel leaves every page exactly as serialized before, so neither the added page nor its
    // rename is stored.
    EXPECT_EQ(SerializedPages(character), before);
}

TEST_F(PageHistoryTest, PageSettingsGoIntoTheirPageAndOkStoresThem) {
    CharacterData& character = GetCurrentCharacter();
    // The second page inherits weapons; the first page's 旧版 label has no row in the rulebook list.
    PageData second = Page("二", {"騎獣"});
    second.inherited[kWeaponPageKind] = 1;
    character.SetPages({Page("基本", {"辺境", "旧版"}), second, Page("三")});
    // The fairy contract is set beforehand so the test can show that the page editor's OK leaves
    // it untouched.
    FairyContract contract;
    contract.level = 15;
    contract.rows[0][2] = 1;
    contract.rows[9][4] = 1;
    character.SetFairyContract(contract);

    const INT_PTR result = Open("PAGEDLG", PageDlgProc, [](HWND dialog) {
        HWND rulebooks = Item(dialog, IDC_PAGE_RULEBOOKS);
        // The rulebook rows are 辺境, 魔導, 騎獣 and 秘伝: the first page has 辺境 checked and 魔導 not.
        EXPECT_TRUE(ListView_GetCheckState(rulebooks, 0));
        EXPECT_FALSE(ListView_GetCheckState(rulebooks, 1));

        ClickRow(dialog, IDC_PAGE_LIST, 1);
        EXPECT_EQ(GetItemText(dialog, IDC_PAGE_LABEL), "二");
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_WEAPON_REFER));
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_SKILL_NEW));
        EXPECT_TRUE(Enabled(dialog, IDC_PAGE_SKILL_REFER));
        // The second page's 騎獣 is row 2.
        EXPECT_TRUE(ListView_GetCheckState(rulebooks, 2));
        Click(dialog, IDC_PAGE_SKILL_REFER);
        Click(dialog, IDC_PAGE_TRAITS_OFF);
        // These edits check 魔導 and clear 騎獣 on the second page; they are held for that page until
        // OK.
        ListView_SetCheckState(rulebooks, 1, TRUE);
        ListView_SetCheckState(rulebooks, 2, FALSE);

        // Another page shows its own settings; coming back shows the stored ones.
        ClickRow(dialog, IDC_PAGE_LIST, 2);
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_SKILL_NEW));
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_TRAITS_ON));
        EXPECT_FALSE(ListView_GetCheckState(rulebooks, 1));
        // Row 2 of 3 is the last page, so only down is unavailable.
        EXPECT_EQ(RightClick(dialog, IDC_PAGE_LIST), PageMenu(false, false, true));
        ClickRow(dialog, IDC_PAGE_LIST, 1);
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_SKILL_REFER));
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_TRAITS_OFF));
        EXPECT_TRUE(ListView_GetCheckState(rulebooks, 1));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<PageData> pages = Drain(character.CreatePageIterator());
    ASSERT_EQ(pages.size(), 3u);
    // The skill refer click and the weapon flag set beforehand make the flags at index 0 and index
    // 4 equal to 1; those are the skill and weapon kinds.
    EXPECT_EQ(pages[1].inherited, (std::array<int, kPageListKindCount>{1, 0, 0, 0, 1, 0, 0}));
    EXPECT_FALSE(pages[1].traitsStrengthened);
    // Only 魔導 remains after it is checked and 騎獣 cleared.
    EXPECT_EQ(pages[1].rulebooks, std::set<std::string>{"魔導"});
    // Shown but unchanged: a label no row shows stays with its page.
    EXPECT_EQ(pages[0].rulebooks, (std::set<std::string>{"旧版", "辺境"}));
    // The fairy contract set before opening comes back unchanged, level included.
    EXPECT_EQ(character.GetFairyContract().rows, contract.rows);
    EXPECT_EQ(character.GetFairyContract().level, 15);
}

TEST_F(PageHistoryTest, LookingAtEveryPageChangesNothing) {
    CharacterData& character = GetCurrentCharacter();
    PageData second = Page("二", {"魔導", "消えた本"});
    // The technique kind holds 3, which neither radio button stands for, and 消えた本 has no row;
    // visiting every page and pressing OK must keep both.
    second.inherited = {1, 0, 3, 1, 0, 0, 1};
    second.traitsStrengthened = false;
    character.SetPages({Page("基本", {"辺境"}), second, Page("三")});
    const Strings before = SerializedPages(character);
    const INT_PTR result = Open("PAGEDLG", PageDlgProc, [](HWND dialog) {
        for (int row : {1, 2, 0, 1}) ClickRow(dialog, IDC_PAGE_LIST, row);
        // A flag other than 0 and 1 checks neither button.
        EXPECT_FALSE(Checked(dialog, IDC_PAGE_TECHNIQUE_NEW));
        EXPECT_FALSE(Checked(dialog, IDC_PAGE_TECHNIQUE_REFER));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // OK after only looking must store every page exactly as it was serialized.
    EXPECT_EQ(SerializedPages(character), before);
}

// Pages A B C D: after a command the page it moved stays selected and keeps
// the settings shown for it, and the current page stays within the pages.
TEST_F(PageHistoryTest, PageCommandsKeepTheSelectionOnThePage) {
    CharacterData& character = GetCurrentCharacter();
    character.SetPages({Page("A"), Page("B"), Page("C"), Page("D")});
    // The current page is the last one, D, so deleting D must bring it back within range.
    character.SetCurrentPage(3);
    const INT_PTR result = Open("PAGEDLG", PageDlgProc, [](HWND dialog) {
        HWND pages = Item(dialog, IDC_PAGE_LIST);
        ClickRow(dialog, IDC_PAGE_LIST, 1);
        // The click only changes what is shown for B; the page commands below must carry that
        // choice along with B.
        Click(dialog, IDC_PAGE_SKILL_REFER);  // shown, not stored yet
        // B is row 1 of 4: up is unavailable because the first page cannot be passed, while down
        // is allowed.
        EXPECT_EQ(RightClick(dialog, IDC_PAGE_LIST), PageMenu(false, true, false));

        // Down swaps B and C; the selection and B's unstored refer choice follow B to row 2.
        MenuCommand(dialog, ID_PAGE_DOWN);
        EXPECT_EQ(Column(pages, 0), (Strings{"A", "C", "B", "D"}));
        EXPECT_EQ(SelectedRow(pages), 2);
        EXPECT_EQ(GetItemText(dialog, IDC_PAGE_LABEL), "B");
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_SKILL_REFER));
        MenuCommand(dialog, ID_PAGE_UP);
        EXPECT_EQ(Column(pages, 0), (Strings{"A", "B", "C", "D"}));
        EXPECT_EQ(SelectedRow(pages), 1);
        ClickRow(dialog, IDC_PAGE_LIST, 2);
        EXPECT_TRUE(Checked(dialog, IDC_PAGE_SKILL_NEW));  // C kept its own

        // Up on the second page and down on the last do nothing.
        ClickRow(dialog, IDC_PAGE_LIST, 3);
        MenuCommand(dialog, ID_PAGE_DOWN);
        EXPECT_EQ(Column(pages, 0), (Strings{"A", "B", "C", "D"}));
        // Deleting the last page selects the page that is now last.
        MenuCommand(dialog, ID_PAGE_DELETE);
        EXPECT_EQ(Column(pages, 0), (Strings{"A", "B", "C"}));
        EXPECT_EQ(SelectedRow(pages), 2);
        EXPECT_EQ(GetItemText(dialog, IDC_PAGE_LABEL), "C");
        ClickRow(dialog, IDC_PAGE_LIST, 1);
        MenuCommand(dialog, ID_PAGE_UP);
        EXPECT_EQ(Column(pages, 0), (Strings{"A", "B", "C"}));
        // The first page cannot be deleted, so the list stays as it was.
        ClickRow(dialog, IDC_PAGE_LIST, 0);
        MenuCommand(dialog, ID_PAGE_DELETE);
        EXPECT_EQ(Column(pages, 0), (Strings{"A", "B", "C"}));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(PageTitles(character), (Strings{"A", "B", "C"}));
    // The refer click on B survived two moves and a delete, so B's skill flag is 1.
    EXPECT_EQ(Drain(character.CreatePageIterator())[1].inherited[kSkillPageKind], 1);
    // The current page was 3 and only three pages remain, so it is clamped to 2, the last index.
    EXPECT_EQ(character.GetCurrentPage(), 2);
    character.SetPages({Page("A"), Page("B"), Page("C"), Page("D")});
    // Setting four pages again leaves the current page at 2: the clamp is not undone.
    EXPECT_EQ(character.GetCurrentPage(), 2);
}

// ---- the adventure report

TEST_F(PageHistoryTest, ReportAddsAnAdventureDatedToday) {
    CharacterData& character = GetCurrentCharacter();
    const INT_PTR result = Open("REPORTDLG", ReportDlgProc, [](HWND dialog) {
        EXPECT_EQ(GetText(dialog), "冒険報告");
        EXPECT_EQ(ComboItems(Item(dialog, IDC_REPORT_GROWTH)),
                  (Strings{"器用度", "敏捷度", "筋力", "生命力", "知力", "精神力"}));
        // The growth box lists the six abilities and starts with none picked.
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_REPORT_GROWTH, CB_GETCURSEL, 0, 0), CB_ERR);
        SetItemText(dialog, IDC_REPORT_TITLE, "遺跡の奥へ");
        SetItemText(dialog, IDC_REPORT_GM, "山田");
        SetItemText(dialog, IDC_REPORT_PARTICIPANTS, "ソ表,イ");
        SetItemText(dialog, IDC_REPORT_BASE_EXPERIENCE, "1000");
        SetItemText(dialog, IDC_REPORT_PINZORO, "2");
        // Experience is the base plus 50 for each pinzoro: 1000 + 2 × 50 = 1100, shown as soon as
        // the numbers are typed.
        EXPECT_EQ(GetItemText(dialog, IDC_REPORT_EXPERIENCE), "1100");
        // Index 2 is 筋力.
        PickCombo(dialog, IDC_REPORT_GROWTH, 2);
        SetItemText(dialog, IDC_REPORT_REWARD, "2000");
        SetItemText(dialog, IDC_REPORT_EXPENSE, "500");
        SetItemText(dialog, IDC_REPORT_HONOR, "15");
        SetItemText(dialog, IDC_REPORT_HONOR_COUNT, "2");
        SetItemText(dialog, IDC_REPORT_HONOR_USED, "5");
        // The memo keeps its CR LF line break through OK.
        SetItemText(dialog, IDC_REPORT_MEMO, "一行目\r\n二行目");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<AdventureRecord> adventures = character.GetAdventureRecords();
    ASSERT_EQ(adventures.size(), 1u);
    // The serialized record holds, in order: the pinned day, title, GM and participants; the
    // growth; reward and expense; base experience and pinzoro; then honour gained, count, used and
    // lost; and finally the two ammunition numbers. The last five were not typed and stay 0.
    EXPECT_EQ(adventures[0].Serialize(), "2025/03/04:遺跡の奥へ:山田:ソ表,イ:筋力:2000,500:1000,2:15,2,5,0:0,0");
    EXPECT_EQ(adventures[0].memo, "一行目\r\n二行目");
    // The sample character starts at 3000 experience and 1200 money; the report adds 1100
    // experience and 2000 − 500 = 1500 money.
    EXPECT_EQ(character.GetExperience(), 3000 + 1100);
    EXPECT_EQ(character.GetMoney(), 1200 + 1500);
    // The one growth point goes to 筋力, index 2.
    EXPECT_EQ(character.GetGrowth()[2], 1);
    EXPECT_EQ(character.GetHonorTotal(), 15);
    EXPECT_EQ(character.GetHonorUsed(), 5);
}

TEST_F(PageHistoryTest, ReportWithoutGrowthAndCancel) {
    CharacterData& character = GetCurrentCharacter();
    EXPECT_EQ(Open("REPORTDLG", ReportDlgProc,
                   [](HWND dialog) {
                       // Cancel discards the typed experience: no record is added and experience
                       // stays 3000.
                       SetItemText(dialog, IDC_REPORT_BASE_EXPERIENCE, "300");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_TRUE(character.GetAdventureRecords().empty());
    EXPECT_EQ(character.GetExperience(), 3000);

    EXPECT_EQ(Open("REPORTDLG", ReportDlgProc,
                   [](HWND dialog) {
                       SetItemText(dialog, IDC_REPORT_BASE_EXPERIENCE, "300");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    ASSERT_EQ(character.GetAdventureRecords().size(), 1u);
    // With no growth picked, the record's growth is empty and no ability grows; experience gains
    // 300, since no pinzoro was typed.
    EXPECT_EQ(character.GetAdventureRecords()[0].growth, "");
    EXPECT_EQ(character.GetGrowth(), AbilityValues{});
    EXPECT_EQ(character.GetExperience(), 3300);
}

// ---- the history

AdventureRecord Adventure(const std::string& line, const std::string& memo = "") {
    // Parses the colon-separated record text, then sets the memo, which the line does not carry.
    AdventureRecord adventure;
    adventure.Parse(line);
    adventure.memo = memo;
    return adventure;
}

// Creation: money 1000 less 200, honour 10 less 4; three adventures.
void GiveHistory(CharacterData& character) {
    CreationRecord creation;
    // Date, the six growth values, experience 3000, money 1000 with 200 used, honour 10 with 4
    // used.
    creation.Parse("2024/01/01:1,0,0,0,0,0:3000:1000,200:10,4");
    creation.memo = "初期";
    character.SetCreationRecord(creation);
    // After date, title, GM and participants, each line holds: growth; reward and expense; base
    // experience and pinzoro; honour gained, count, used and lost; ammunition bought and consumed.
    character.SetAdventureRecords({
        Adventure("d1:一:gm:p:筋力:500,100:1000,2:20,1,5,0:30,12"),
        Adventure("d2:二:gm:p::300,50:800,0:10,0,0,10:0,8"),
        Adventure("d3:三:gm:p:知力:1000,700:1200,1:5,2,3,0:20,15", "三の\r\nメモ"),
    });
}

// The page's own visible state: the dialog itself may not be shown yet
// while the driver runs.
bool Shown(HWND page) { return (GetWindowLongA(page, GWL_STYLE) & WS_VISIBLE) != 0; }

// The history dialog's two child pages; either stays null when it is not found.
struct HistoryPages {
    HWND adventure = nullptr;
    HWND creation = nullptr;
};

HistoryPages Pages(HWND dialog) {
    HistoryPages pages;
    // Child dialogs have the standard dialog class #32770; the one holding the adventure number
    // field is the adventure page, and any other is taken as the creation page.
    for (HWND child = FindWindowExA(dialog, nullptr, "#32770", nullptr); child;
         child = FindWindowExA(dialog, child, "#32770", nullptr)) {
        (GetDlgItem(child, IDC_ADVENTURE_NUMBER) ? pages.adventure : pages.creation) = child;
    }
    return pages;
}

// Twelve texts in a fixed order: the six growth totals, then experience, pinzoro, money, honour
// balance, honour used and honour total. LiveField's totals indices refer to this order.
Strings Totals(HWND dialog) {
    Strings totals;
    for (int id = IDC_HISTORY_GROWTH_FIRST; id < IDC_HISTORY_GROWTH_FIRST + 6; ++id)
        totals.push_back(GetItemText(dialog, id));
    for (int id : {IDC_HISTORY_EXPERIENCE, IDC_HISTORY_PINZORO, IDC_HISTORY_MONEY, IDC_HISTORY_HONOR_BALANCE,
                   IDC_HISTORY_HONOR_USED, IDC_HISTORY_HONOR_TOTAL})
        totals.push_back(GetItemText(dialog, id));
    return totals;
}

// 残金, 名誉 残り, 所持, 矢弾 残り, ×50= of the adventure page.
Strings Running(HWND page) {
    // LiveField's computed indices 0 to 4 refer to this order.
    Strings running;
    for (int id : {IDC_ADVENTURE_MONEY_LEFT, IDC_ADVENTURE_HONOR_LEFT, IDC_ADVENTURE_AMMO_HELD,
                   IDC_ADVENTURE_AMMO_LEFT, IDC_ADVENTURE_EXPERIENCE})
        running.push_back(GetItemText(page, id));
    return running;
}

// The history list's menu has the same four items as the page list's, with the same meaning of the
// flag.
std::vector<ShownMenuItem> ListMenu(bool remove, bool up, bool down) { return PageMenu(remove, up, down); }

TEST_F(PageHistoryTest, HistoryWithoutAdventuresShowsTheCreationRecord) {
    const INT_PTR result = Open("HISTORYDLG", HistoryDlgProc, [](HWND dialog) {
        EXPECT_EQ(GetText(dialog), "冒険履歴");
        const HistoryPages pages = Pages(dialog);
        ASSERT_TRUE(pages.adventure && pages.creation);
        HWND list = Item(dialog, IDC_HISTORY_LIST);
        // Without adventures, the list holds only the creation row, which starts selected, and the
        // creation page is the visible one.
        EXPECT_EQ(Column(list, 1), Strings{"初期作成"});
        EXPECT_EQ(SelectedRow(list), 0);
        EXPECT_TRUE(Shown(pages.creation));
        EXPECT_FALSE(Shown(pages.adventure));
        EXPECT_EQ(GetItemText(pages.creation, IDC_CREATION_EXPERIENCE), "3000");
        // Money shows the sample's 1200 with nothing used, so the remainder is also 1200.
        EXPECT_EQ(GetItemText(pages.creation, IDC_CREATION_MONEY), "1200");
        EXPECT_EQ(GetItemText(pages.creation, IDC_CREATION_MONEY_LEFT), "1200");
        // The only row is the creation record, which can be neither removed nor moved.
        EXPECT_EQ(RightClick(dialog, IDC_HISTORY_LIST), ListMenu(true, true, true));
        // Both pages lie at the same place right of the list.
        RECT adventure = {};
        RECT creation = {};
        GetWindowRect(pages.adventure, &adventure);
        GetWindowRect(pages.creation, &creation);
        EXPECT_TRUE(EqualRect(&adventure, &creation));
        POINT origin = {adventure.left, adventure.top};
        ScreenToClient(dialog, &origin);
        EXPECT_EQ(origin.x, 235);
        EXPECT_EQ(origin.y, 0);

        // Typing the creation values changes the totals at once.
        SetItemText(pages.creation, IDC_CREATION_MONEY_USED, "300");
        EXPECT_EQ(GetItemText(pages.creation, IDC_CREATION_MONEY_LEFT), "900");
        EXPECT_EQ(GetItemText(dialog, IDC_HISTORY_MONEY), "900");
        // Growth index 4 typed on the creation page shows at once in growth total 4.
        SetItemText(pages.creation, IDC_CREATION_GROWTH_FIRST + 4, "2");
        EXPECT_EQ(GetItemText(dialog, IDC_HISTORY_GROWTH_FIRST + 4), "2");
        SetItemText(pages.creation, IDC_CREATION_MEMO, "作成メモ");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const CharacterData& character = GetCurrentCharacter();
    // OK stores the creation record, and the character's money and growth follow from it.
    EXPECT_EQ(character.GetCreationRecord().moneyUsed, 300);
    EXPECT_EQ(character.GetCreationRecord().memo, "作成メモ");
    EXPECT_EQ(character.GetMoney(), 900);
    EXPECT_EQ(character.GetGrowth()[4], 2);
}

TEST_F(PageHistoryTest, HistoryShowsEachAdventureWithRunningTotals) {
    CharacterData& character = GetCurrentCharacter();
    GiveHistory(character);
    const INT_PTR result = Open("HISTORYDLG", HistoryDlgProc, [](HWND dialog) {
        const HistoryPages pages = Pages(dialog);
        ASSERT_TRUE(pages.adventure && pages.creation);
        HWND list = Item(dialog, IDC_HISTORY_LIST);
        // The creation row has no number; adventures are numbered from 1, and the last adventure
        // starts selected.
        EXPECT_EQ(Column(list, 0), (Strings{"", "1", "2", "3"}));
        EXPECT_EQ(Column(list, 1), (Strings{"初期作成", "一", "二", "三"}));
        EXPECT_EQ(SelectedRow(list), 3);
        EXPECT_TRUE(Shown(pages.adventure));
        EXPECT_FALSE(Shown(pages.creation));
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_NUMBER), "3");
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_TITLE), "三");
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_GROWTH), "知力");
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_MEMO), "三の\r\nメモ");
        // From GiveHistory: experience 3000 + 1100 + 800 + 1250 = 6150; money 800 + 400 + 250 +
        // 300 = 1750; honour total 10 + 20 + 10 + 5 − 10 lost = 35; honour used 4 + 5 + 3 − 10 =
        // 2; balance 33.
        EXPECT_EQ(Totals(dialog), (Strings{"1", "0", "1", "0", "1", "0", "6150", "3", "1750", "33", "2", "35"}));
        // Third adventure: money left 1750 and honour left 33. Ammunition held before it is 30 −
        // 12 − 8 = 10, and 10 + 20 − 15 = 15 are left. Experience is 1200 + 50 × 1 = 1250.
        EXPECT_EQ(Running(pages.adventure), (Strings{"1750", "33", "10", "15", "1250"}));
        // Row 3 is the last adventure: remove and up are allowed, down is not.
        EXPECT_EQ(RightClick(dialog, IDC_HISTORY_LIST), ListMenu(false, false, true));

        ClickRow(dialog, IDC_HISTORY_LIST, 1);
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_TITLE), "一");
        // First adventure: money 800 + 500 − 100 = 1200, honour 6 + 20 − 5 = 21, no ammunition
        // held before and 30 − 12 = 18 left, experience 1000 + 2 × 50 = 1100.
        EXPECT_EQ(Running(pages.adventure), (Strings{"1200", "21", "0", "18", "1100"}));
        // Row 1 is the first adventure, which cannot move above the creation row.
        EXPECT_EQ(RightClick(dialog, IDC_HISTORY_LIST), ListMenu(false, true, false));
        // Numbers take effect at once, in the totals and the running balances.
        SetItemText(pages.adventure, IDC_ADVENTURE_REWARD, "600");
        EXPECT_EQ(GetItemText(dialog, IDC_HISTORY_MONEY), "1850");
        EXPECT_EQ(Running(pages.adventure)[0], "1300");
        // Ten honour lost lowers the total from 35 to 25 and honour used from 2 to −8, so the
        // balance stays 33.
        SetItemText(pages.adventure, IDC_ADVENTURE_HONOR_LOST, "10");
        EXPECT_EQ(GetItemText(dialog, IDC_HISTORY_HONOR_TOTAL), "25");
        EXPECT_EQ(GetItemText(dialog, IDC_HISTORY_HONOR_USED), "-8");
        EXPECT_EQ(GetItemText(dialog, IDC_HISTORY_HONOR_BALANCE), "33");
        // The title renames its row at once; the growth counts at once.
        SetItemText(pages.adventure, IDC_ADVENTURE_TITLE, "一の改");
        EXPECT_EQ(GetListViewCellText(list, 1, 1), "一の改");
        // Index 0 of the adventure's growth box leaves the growth empty, which removes the 筋力
        // point from growth total 2.
        PickCombo(pages.adventure, IDC_ADVENTURE_GROWTH, 0);
        EXPECT_EQ(GetItemText(dialog, IDC_HISTORY_GROWTH_FIRST + 2), "0");
        SetItemText(pages.adventure, IDC_ADVENTURE_GM, "新GM");

        ClickRow(dialog, IDC_HISTORY_LIST, 0);
        EXPECT_TRUE(Shown(pages.creation));
        EXPECT_FALSE(Shown(pages.adventure));
        // The creation page shows GiveHistory's remainders: 1000 − 200 = 800 money and 10 − 4 = 6
        // honour.
        EXPECT_EQ(GetItemText(pages.creation, IDC_CREATION_MONEY_LEFT), "800");
        EXPECT_EQ(GetItemText(pages.creation, IDC_CREATION_HONOR_LEFT), "6");
        EXPECT_EQ(GetItemText(pages.creation, IDC_CREATION_MEMO), "初期");
        ClickRow(dialog, IDC_HISTORY_LIST, 1);
        // Switching pages kept the GM typed on the first adventure.
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_GM), "新GM");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<AdventureRecord> adventures = character.GetAdventureRecords();
    ASSERT_EQ(adventures.size(), 3u);
    // The stored first adventure has the new title and GM, no growth, reward 600 and ten honour
    // lost.
    EXPECT_EQ(adventures[0].Serialize(), "d1:一の改:新GM:p::600,100:1000,2:20,1,5,10:30,12");
    EXPECT_EQ(character.GetMoney(), 1850);
    EXPECT_EQ(character.GetHonorTotal(), 25);
    EXPECT_EQ(character.GetHonorUsed(), -8);
    // Growth now counts the creation record's point at index 0 and the third adventure's 知力 at
    // index 4.
    EXPECT_EQ(character.GetGrowth(), (AbilityValues{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(character.GetExperience(), 6150);
}

// One live field of a history page, typed as the keyboard types it: the
// totals under the list and the page's computed fields as changed (index
// and new text), and what is typed back after (null: kept until OK).
using Changes = std::vector<std::pair<std::size_t, const char*>>;
// id is the page's edit control; typed is the text entered; before is the original typed back
// afterwards, or null to keep the typed text. totals and computed hold the index and text pairs
// expected to change.
struct LiveField {
    int id;
    const char* typed;
    const char* before;
    Changes totals;
    Changes computed;
};

// Types each field and reads back the totals and the page's computed fields;
// each field typed back is first emptied and left, and then shows its 0.
void TypeEachLiveField(HWND dialog, HWND page, HWND elsewhere, const std::vector<LiveField>& fields,
                       const std::function<Strings()>& computed) {
    // The baseline is read once, and each field's expectation is this baseline with only that
    // field's changes applied, so every field but the kept ones must be restored before the next
    // field is typed.
    const Strings totals = Totals(dialog);
    const Strings shown = computed();
    for (const LiveField& field : fields) {
        SCOPED_TRACE(field.typed);
        HWND edit = Item(page, field.id);
        // ClearAndType replaces the text key by key, so the dialog reacts as it does to typing.
        ClearAndType(edit, field.typed);
        EXPECT_EQ(GetText(edit), field.typed);
        Strings changedTotals = totals;
        for (const auto& [index, text] : field.totals) changedTotals[index] = text;
        Strings changedShown = shown;
        for (const auto& [index, text] : field.computed) changedShown[index] = text;
        EXPECT_EQ(Totals(dialog), changedTotals);
        EXPECT_EQ(computed(), changedShown);
        // A field without a before text keeps the typed value, so later fields are measured with
        // it in place; here these are only the date and the memo, which feed no total.
        if (!field.before) continue;
        // An emptied field shows 0 once focus leaves it, rather than staying blank.
        ClearAndType(edit, "");
        EXPECT_EQ(GetText(edit), "");
        // elsewhere must be another control on the page, so that the field under test loses focus.
        SetFocus(elsewhere);
        EXPECT_EQ(GetText(edit), "0");
        // Typing the original back and leaving must restore every total and computed value read at
        // the start.
        ClearAndType(edit, field.before);
        SetFocus(elsewhere);
        EXPECT_EQ(GetText(edit), field.before);
        EXPECT_EQ(Totals(dialog), totals);
        EXPECT_EQ(computed(), shown);
    }
}

// Every live field of the adventure page: the totals and the running
// balances follow at once, and what was typed is kept. The second adventure
// is shown.
TEST_F(PageHistoryTest, EveryLiveFieldOfAnAdventureUpdatesTheTotalsAsItIsTyped) {
    CharacterData& character = GetCurrentCharacter();
    // The second adventure's originals are reward 300, expense 50, base 800, no pinzoro, honour 10
    // gained and 10 lost, and ammunition 0 bought and 8 consumed; these are the before texts
    // above.
    GiveHistory(character);
    // Totals: growth ×6, 経験点, ピンゾロ, 所持金, 名誉点, 使用, 合計; running:
    // 残金, 名誉 残り, 所持, 矢弾 残り, ×50=.
    const std::vector<LiveField> fields = {
        {IDC_ADVENTURE_REWARD, "400", "300", {{8, "1850"}}, {{0, "1550"}}},
        {IDC_ADVENTURE_EXPENSE, "150", "50", {{8, "1650"}}, {{0, "1350"}}},
        {IDC_ADVENTURE_BASE_EXPERIENCE, "1000", "800", {{6, "6350"}}, {{4, "1000"}}},
        {IDC_ADVENTURE_PINZORO, "2", "0", {{6, "6250"}, {7, "5"}}, {{4, "900"}}},
        {IDC_ADVENTURE_HONOR, "25", "10", {{9, "48"}, {11, "50"}}, {{1, "46"}}},
        {IDC_ADVENTURE_HONOR_USED, "7", "0", {{9, "26"}, {10, "9"}}, {{1, "24"}}},
        // Honour lost lowers the total and the used honour alike.
        {IDC_ADVENTURE_HONOR_LOST, "4", "10", {{10, "8"}, {11, "41"}}, {}},
        {IDC_ADVENTURE_AMMO_BOUGHT, "5", "0", {}, {{3, "15"}}},
        {IDC_ADVENTURE_AMMO_CONSUMED, "3", "8", {}, {{3, "15"}}},
        {IDC_ADVENTURE_DATE, "2025/01/01", nullptr, {}, {}},
        {IDC_ADVENTURE_MEMO, "memo", nullptr, {}, {}},
    };
    const INT_PTR result = Open("HISTORYDLG", HistoryDlgProc, [&](HWND dialog) {
        const HistoryPages pages = Pages(dialog);
        ASSERT_TRUE(pages.adventure);
        // Row 2 is the second adventure.
        ClickRow(dialog, IDC_HISTORY_LIST, 2);
        ASSERT_EQ(Totals(dialog), (Strings{"1", "0", "1", "0", "1", "0", "6150", "3", "1750", "33", "2", "35"}));
        // Money 1200 + 300 − 50 = 1450, honour 21 + 10 = 31, ammunition held 18 and 18 − 8 = 10
        // left, experience 800 with no pinzoro.
        ASSERT_EQ(Running(pages.adventure), (Strings{"1450", "31", "18", "10", "800"}));
        // Honour lost 4 instead of 10 raises honour used from 2 to 8 and the total from 35 to 41;
        // the balance stays 33 and the page's honour left does not change, so that field's
        // computed list is empty.
        TypeEachLiveField(dialog, pages.adventure, Item(pages.adventure, IDC_ADVENTURE_GM), fields,
                          [&] { return Running(pages.adventure); });
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<AdventureRecord> adventures = character.GetAdventureRecords();
    ASSERT_EQ(adventures.size(), 3u);
    // Only the date was kept; every number was typed back to its original.
    EXPECT_EQ(adventures[1].Serialize(), "2025/01/01:二:gm:p::300,50:800,0:10,0,0,10:0,8");
    EXPECT_EQ(adventures[1].memo, "memo");
    // Money is back to 1750, since reward and expense were restored.
    EXPECT_EQ(character.GetMoney(), 1750);
}

// Every number of the creation page: the totals and the page's remainders
// follow at once.
TEST_F(PageHistoryTest, EveryNumberOfTheCreationRecordUpdatesTheTotalsAsItIsTyped) {
    std::vector<LiveField> fields;
    // Growth field i typed as 2 shows 2 at growth total i.
    for (std::size_t i = 0; i < 6; ++i)
        fields.push_back({IDC_CREATION_GROWTH_FIRST + static_cast<int>(i), "2", "0", {{i, "2"}}, {}});
    fields.push_back({IDC_CREATION_EXPERIENCE, "4000", "3000", {{6, "4000"}}, {}});
    fields.push_back({IDC_CREATION_MONEY, "1500", "1200", {{8, "1500"}}, {{0, "1500"}}});
    // Using 300 of 1200 leaves 900 in both the total and the page's remainder.
    fields.push_back({IDC_CREATION_MONEY_USED, "300", "0", {{8, "900"}}, {{0, "900"}}});
    fields.push_back({IDC_CREATION_HONOR, "10", "0", {{9, "10"}, {11, "10"}}, {{1, "10"}}});
    // Using 4 honour with none gained makes the balance and the page's honour left −4.
    fields.push_back({IDC_CREATION_HONOR_USED, "4", "0", {{9, "-4"}, {10, "4"}}, {{1, "-4"}}});
    const INT_PTR result = Open("HISTORYDLG", HistoryDlgProc, [&](HWND dialog) {
        const HistoryPages pages = Pages(dialog);
        ASSERT_TRUE(pages.creation);
        const auto remainders = [&] {
            return Strings{GetItemText(pages.creation, IDC_CREATION_MONEY_LEFT),
                           GetItemText(pages.creation, IDC_CREATION_HONOR_LEFT)};
        };
        // A new character's creation record has experience 3000 and money 1200; everything else is
        // 0.
        ASSERT_EQ(Totals(dialog), (Strings{"0", "0", "0", "0", "0", "0", "3000", "0", "1200", "0", "0", "0"}));
        ASSERT_EQ(remainders(), (Strings{"1200", "0"}));
        TypeEachLiveField(dialog, pages.creation, Item(pages.creation, IDC_CREATION_DATE), fields, remainders);
        // After the loop every field is back to its original; only money is then changed, to 1300,
        // and kept.
        ClearAndType(Item(pages.creation, IDC_CREATION_MONEY), "1300");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // OK stores 1300 both in the creation record and as the character's money.
    EXPECT_EQ(GetCurrentCharacter().GetCreationRecord().money, 1300);
    EXPECT_EQ(GetCurrentCharacter().GetMoney(), 1300);
}

// The creation page's numbers and the report's, typed key by key and left,
// show the decimal text of what the record holds; OK stores the last.
TEST_F(PageHistoryTest, NumbersLeftInTheCreationPageAndTheReportShowWhatIsHeld) {
    std::vector<int> creationIds = {IDC_CREATION_EXPERIENCE, IDC_CREATION_MONEY, IDC_CREATION_MONEY_USED,
                                    IDC_CREATION_HONOR, IDC_CREATION_HONOR_USED};
    for (int i = 0; i < 6; ++i) creationIds.push_back(IDC_CREATION_GROWTH_FIRST + i);
    const auto typeEach = [](HWND page, const std::vector<int>& ids, HWND elsewhere) {
        for (int id : ids) {
            // Each entry pairs a typed text with the different text the field is expected to show
            // once left; every entry is tried in every field.
            for (const TypedNumber& c : TypedNumbersShownOtherwise()) {
                TypeAndLeave(Item(page, id), c.typed, elsewhere);
                EXPECT_EQ(GetItemText(page, id), c.shown) << id << " " << c.typed;
            }
            // Full-width １２ is typed last into each field, and after OK every field must hold 12.
            TypeAndLeave(Item(page, id), "１２", elsewhere);
        }
    };
    EXPECT_EQ(Open("HISTORYDLG", HistoryDlgProc,
                   [&](HWND dialog) {
                       const HistoryPages pages = Pages(dialog);
                       ASSERT_TRUE(pages.creation);
                       typeEach(pages.creation, creationIds, Item(pages.creation, IDC_CREATION_DATE));
                       Click(dialog, IDOK);
                   }),
              IDOK);
    const CreationRecord creation = GetCurrentCharacter().GetCreationRecord();
    EXPECT_EQ(creation.growth, (AbilityValues{12, 12, 12, 12, 12, 12}));
    EXPECT_EQ((std::vector<int>{creation.experience, creation.money, creation.moneyUsed, creation.honour,
                                creation.honourUsed}),
              (std::vector<int>{12, 12, 12, 12, 12}));

    const std::vector<int> reportIds = {IDC_REPORT_REWARD, IDC_REPORT_EXPENSE, IDC_REPORT_BASE_EXPERIENCE,
                                        IDC_REPORT_PINZORO, IDC_REPORT_HONOR, IDC_REPORT_HONOR_COUNT,
                                        IDC_REPORT_HONOR_USED};
    EXPECT_EQ(Open("REPORTDLG", ReportDlgProc,
                   [&](HWND dialog) {
                       typeEach(dialog, reportIds, Item(dialog, IDC_REPORT_TITLE));
                       Click(dialog, IDOK);
                   }),
              IDOK);
    const std::vector<AdventureRecord> adventures = GetCurrentCharacter().GetAdventureRecords();
    ASSERT_FALSE(adventures.empty());
    // The report appends its adventure, so the added record is the last one.
    const AdventureRecord& added = adventures.back();
    EXPECT_EQ((std::vector<int>{added.reward, added.expense, added.baseExperience, added.pinzoroCount,
                                added.honourGained, added.honourCount, added.honourUsed}),
              (std::vector<int>(7, 12)));
}

// OK in 冒険報告 and 冒険履歴, pressed on the sheet: the sheet shows every
// value that follows from the history again, the growth count included.
TEST_F(PageHistoryTest, ReportAndHistoryOkShowTheWholeSheetAgain) {
    {
        // Driven through the sheet's button, so the sheet itself must refresh after OK.
        ModalDriver driver([](HWND dialog) {
            PickCombo(dialog, IDC_REPORT_GROWTH, 2);  // 筋力
            SetItemText(dialog, IDC_REPORT_REWARD, "2000");
            SetItemText(dialog, IDC_REPORT_BASE_EXPERIENCE, "1000");
            SetItemText(dialog, IDC_REPORT_HONOR, "15");
            Click(dialog, IDOK);
        });
        Press(IDC_REPORT);
        EXPECT_TRUE(driver.Ran());
    }
    // The 筋力 point at index 2 shows in its growth count, in the growth total and in ability 2;
    // money is 1200 + 2000 = 3200, experience 3000 + 1000 = 4000, honour 15.
    EXPECT_EQ(Sheet(IDC_GROWTH_FIRST + 2), "1");
    EXPECT_EQ(Sheet(IDC_GROWTH_TOTAL), "1");
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST + 2), "1");
    EXPECT_EQ(Sheet(IDC_MONEY), "3200");
    EXPECT_EQ(Sheet(IDC_EXPERIENCE), "4000");
    EXPECT_EQ(Sheet(IDC_HONOR_TOTAL), "15");

    // The history: the adventure's growth becomes 知力, a second one 器用度.
    {
        ModalDriver driver([](HWND dialog) {
            const HistoryPages pages = Pages(dialog);
            ASSERT_TRUE(pages.adventure);
            // Index 0 of the adventure growth box leaves the growth empty, so index 5 here is 知力
            // and index 1 is 器用度, one place later than in the report's list.
            PickCombo(pages.adventure, IDC_ADVENTURE_GROWTH, 5);
            // 追加 inserts a new adventure and selects it, so the next pick sets the new record's
            // growth.
            MenuCommand(dialog, ID_LIST_ADD);
            PickCombo(pages.adventure, IDC_ADVENTURE_GROWTH, 1);
            Click(dialog, IDOK);
        });
        Press(IDC_HISTORY);
        EXPECT_TRUE(driver.Ran());
    }
    // The 筋力 point moved to 知力 at index 4, and the new adventure adds 器用度 at index 0: two growth
    // points in all.
    EXPECT_EQ(Sheet(IDC_GROWTH_FIRST + 2), "0");
    EXPECT_EQ(Sheet(IDC_GROWTH_FIRST + 4), "1");
    EXPECT_EQ(Sheet(IDC_GROWTH_FIRST), "1");
    EXPECT_EQ(Sheet(IDC_GROWTH_TOTAL), "2");
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST + 4), "1");
}

// Typed texts reach the record only when it is stored: every list command
// stores the shown entry first.
TEST_F(PageHistoryTest, HistoryListCommandsLoseNoTypedChange) {
    CharacterData& character = GetCurrentCharacter();
    GiveHistory(character);
    const INT_PTR result = Open("HISTORYDLG", HistoryDlgProc, [](HWND dialog) {
        const HistoryPages pages = Pages(dialog);
        ASSERT_TRUE(pages.adventure);
        HWND list = Item(dialog, IDC_HISTORY_LIST);
        // Typed into the third adventure, which starts selected; these texts are not stored in the
        // record yet.
        SetItemText(pages.adventure, IDC_ADVENTURE_GM, "三のGM");
        SetItemText(pages.adventure, IDC_ADVENTURE_MEMO, "書きかけ");
        // Up swaps 三 and 二, storing the typed GM and memo first.
        MenuCommand(dialog, ID_LIST_UP);
        // The selection follows the adventure moved, with what was typed.
        EXPECT_EQ(Column(list, 1), (Strings{"初期作成", "一", "三", "二"}));
        EXPECT_EQ(SelectedRow(list), 2);
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_TITLE), "三");
        // Clicking the same row reloads the page from the stored record, which shows that the
        // typed texts were kept.
        ClickRow(dialog, IDC_HISTORY_LIST, 2);
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_GM), "三のGM");
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_MEMO), "書きかけ");

        // 追加 after row 2: the new adventure is dated today, selected and shown.
        SetItemText(pages.adventure, IDC_ADVENTURE_PARTICIPANTS, "三の仲間");
        MenuCommand(dialog, ID_LIST_ADD);
        EXPECT_EQ(Column(list, 1), (Strings{"初期作成", "一", "三", "", "二"}));
        EXPECT_EQ(Column(list, 0), (Strings{"", "1", "2", "3", "4"}));
        EXPECT_EQ(SelectedRow(list), 3);
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_NUMBER), "3");
        // The new adventure carries the pinned clock's date.
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_DATE), "2025/03/04");
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_TITLE), "");
        SetItemText(pages.adventure, IDC_ADVENTURE_TITLE, "新しい冒険");
        EXPECT_EQ(GetListViewCellText(list, 3, 1), "新しい冒険");

        // Deleting the last adventure shows the one before it.
        ClickRow(dialog, IDC_HISTORY_LIST, 4);
        // This memo belongs to 二, which is deleted next, so it is lost along with its adventure.
        SetItemText(pages.adventure, IDC_ADVENTURE_MEMO, "消える");
        MenuCommand(dialog, ID_LIST_DELETE);
        EXPECT_EQ(Column(list, 1), (Strings{"初期作成", "一", "三", "新しい冒険"}));
        // Deleting row 4, the last, selects row 3.
        EXPECT_EQ(SelectedRow(list), 3);
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_TITLE), "新しい冒険");
        // Nothing moves above the first adventure or below the last.
        ClickRow(dialog, IDC_HISTORY_LIST, 1);
        MenuCommand(dialog, ID_LIST_UP);
        ClickRow(dialog, IDC_HISTORY_LIST, 3);
        MenuCommand(dialog, ID_LIST_DOWN);
        ClickRow(dialog, IDC_HISTORY_LIST, 0);
        // Row 0 is the creation record, which delete leaves in place.
        MenuCommand(dialog, ID_LIST_DELETE);
        EXPECT_EQ(Column(list, 1), (Strings{"初期作成", "一", "三", "新しい冒険"}));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<AdventureRecord> adventures = character.GetAdventureRecords();
    ASSERT_EQ(adventures.size(), 3u);
    // In record order: 一, 三, 新しい冒険; 三 kept both typed texts and the participants.
    EXPECT_EQ(adventures[1].title, "三");
    EXPECT_EQ(adventures[1].gameMaster, "三のGM");
    EXPECT_EQ(adventures[1].participants, "三の仲間");
    EXPECT_EQ(adventures[1].memo, "書きかけ");
    EXPECT_EQ(adventures[2].title, "新しい冒険");
    EXPECT_EQ(adventures[2].date, "2025/03/04");
}

// 上へ and 下へ take the selection with the adventure: pressed twice, they
// move it two places.
TEST_F(PageHistoryTest, HistoryUpAndDownMoveTheSelectedAdventureOn) {
    CharacterData& character = GetCurrentCharacter();
    GiveHistory(character);
    const INT_PTR result = Open("HISTORYDLG", HistoryDlgProc, [](HWND dialog) {
        const HistoryPages pages = Pages(dialog);
        ASSERT_TRUE(pages.adventure);
        HWND list = Item(dialog, IDC_HISTORY_LIST);
        ClickRow(dialog, IDC_HISTORY_LIST, 1);
        MenuCommand(dialog, ID_LIST_DOWN);
        // The selection follows 一, so the second down moves it again, to row 3.
        MenuCommand(dialog, ID_LIST_DOWN);
        EXPECT_EQ(Column(list, 1), (Strings{"初期作成", "二", "三", "一"}));
        EXPECT_EQ(SelectedRow(list), 3);
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_NUMBER), "3");
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_TITLE), "一");
        // Its running balances are those of the last adventure now.
        EXPECT_EQ(Running(pages.adventure), (Strings{"1750", "33", "-3", "15", "1100"}));
        EXPECT_EQ(RightClick(dialog, IDC_HISTORY_LIST), ListMenu(false, false, true));
        MenuCommand(dialog, ID_LIST_UP);
        EXPECT_EQ(SelectedRow(list), 2);
        MenuCommand(dialog, ID_LIST_UP);
        EXPECT_EQ(Column(list, 1), (Strings{"初期作成", "一", "二", "三"}));
        EXPECT_EQ(SelectedRow(list), 1);
        EXPECT_EQ(GetItemText(pages.adventure, IDC_ADVENTURE_TITLE), "一");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(character.GetAdventureRecords().size(), 3u);
    EXPECT_EQ(character.GetAdventureRecords()[0].title, "一");
}

TEST_F(PageHistoryTest, DeletingTheOnlyAdventureShowsTheCreationRecordAndCancelKeepsIt) {
    CharacterData& character = GetCurrentCharacter();
    // The record holds only base experience 1000; RecalcFromHistory brings experience to 3000 +
    // 1000 = 4000 before the dialog opens.
    character.SetAdventureRecords({Adventure("d:唯一:::::1000,0::")});
    character.RecalcFromHistory();
    const INT_PTR result = Open("HISTORYDLG", HistoryDlgProc, [](HWND dialog) {
        const HistoryPages pages = Pages(dialog);
        ASSERT_TRUE(pages.adventure && pages.creation);
        HWND list = Item(dialog, IDC_HISTORY_LIST);
        // Row 1 of 1: removing is allowed, moving is not.
        EXPECT_EQ(RightClick(dialog, IDC_HISTORY_LIST), ListMenu(false, true, true));
        MenuCommand(dialog, ID_LIST_DELETE);
        EXPECT_EQ(Column(list, 1), Strings{"初期作成"});
        EXPECT_EQ(SelectedRow(list), 0);
        EXPECT_TRUE(Shown(pages.creation));
        EXPECT_FALSE(Shown(pages.adventure));
        // With the adventure deleted, experience falls back to the creation record's 3000.
        EXPECT_EQ(GetItemText(dialog, IDC_HISTORY_EXPERIENCE), "3000");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(character.GetAdventureRecords().size(), 1u);
    // Cancel stores nothing from the dialog, so the adventure and its 4000 experience remain.
    EXPECT_EQ(character.GetExperience(), 4000);
}

}  // namespace
