/*
 * Tests PageEditor, which edits a copy of a character's pages: it shows one selected page's
 * settings as radio pairs and rulebook check rows, stores the shown settings back into that page
 * whenever the selection moves or a list command runs, and writes all pages to the character on
 * Commit. Each editor call takes the PageSettings currently shown, so a test passes
 * ShownSettings() or an edited copy, just as the controls would. WithPages gives the first page a
 * class, so a copy of it can be told apart from a fresh page. AdoptableRulebooks and the
 * FixedFirstRowMenu grey-out rules are covered too.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/PageEditorModel.h"
#include "records/CharacterRecords.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Labels = std::set<std::string>;
using Choices = std::array<PairChoice, kPageListKindCount>;

constexpr PairChoice N = PairChoice::kFirst;     // 新規 / あり
constexpr PairChoice R = PairChoice::kSecond;    // 参照 / なし
// Neither button checked: shown for flag values other than 0 and 1, and for every pair when no
// page is selected.
constexpr PairChoice X = PairChoice::kNeither;

// The check rows in order: entry i of PageSettings::rulebooks stands for kRows[i].
const Strings kRows = {"辺境", "魔導", "騎獣"};

PageData Page(const std::string& title, const Labels& labels = {}) {
    PageData page;
    page.title = title;
    page.rulebooks = labels;
    return page;
}

// A character with the pages; its first page carries a class, so that a copy
// of it can be told from a fresh page.
CharacterData WithPages(std::vector<PageData> pages) {
    // pages is taken by value, so setting the class does not touch the caller's vector; at least
    // one page must be given.
    pages[0].skills.SetSkills({SkillEntry(SkillData(), 3)});
    CharacterData character;
    character.SetPages(pages);
    return character;
}

// Comparing serialized lines checks whole pages at once, including the fields these tests do not
// name.
std::vector<std::string> Serialized(const std::vector<PageData>& pages) {
    std::vector<std::string> lines;
    for (const PageData& page : pages) lines.push_back(page.Serialize());
    return lines;
}

using PageEditorModelTest = CharacterFixture;

TEST_F(PageEditorModelTest, RulebookRowsAreTheSupplementsWithAShortLabel) {
    const std::vector<RulebookData> supplements = {
        ParseLine<RulebookData>("辺境探訪録:辺境:SUP-001"), ParseLine<RulebookData>("世界地図集::SUP-005"),
        ParseLine<RulebookData>("魔導技術大全:魔導:SUP-002")};
    // A supplement with an empty short label gets no row; the others keep the order in which they
    // are given.
    EXPECT_EQ(AdoptableRulebooks(supplements), (Strings{"辺境", "魔導"}));
}

TEST_F(PageEditorModelTest, OpensOnTheCharactersPagesWithNothingSelected) {
    const CharacterData character = WithPages({Page("基本"), Page("二")});
    PageEditor editor(character, kRows);
    EXPECT_EQ(editor.PageTitles(), (Strings{"基本", "二"}));
    // -1 means nothing is selected; the settings are then disabled and show all pairs as neither
    // and all rows unchecked.
    EXPECT_EQ(editor.Selected(), -1);
    EXPECT_FALSE(editor.SettingsEnabled());
    const PageSettings none = editor.ShownSettings();
    EXPECT_EQ(none.inherit, Choices{});
    EXPECT_EQ(none.traits, X);
    EXPECT_EQ(none.rulebooks, std::vector<bool>(3, false));

    // Select returns whether the selection changed, so selecting row 0 a second time returns
    // false.
    EXPECT_TRUE(editor.Select(0, none));
    EXPECT_TRUE(editor.SettingsEnabled());
    EXPECT_FALSE(editor.ReferenceEnabled());  // the first page inherits from nothing
    EXPECT_FALSE(editor.Select(0, editor.ShownSettings()));
    EXPECT_TRUE(editor.Select(1, editor.ShownSettings()));
    EXPECT_TRUE(editor.ReferenceEnabled());
    // A row past the pages clears the selection, and that still counts as a change.
    EXPECT_TRUE(editor.Select(7, editor.ShownSettings()));  // beyond the pages: none
    EXPECT_EQ(editor.Selected(), -1);
}

TEST_F(PageEditorModelTest, RadioPairsShowAndStoreTheFlags) {
    PageData page = Page("p");
    // Flag 0 shows as the first button and 1 as the second; 2 and -1 check neither.
    page.inherited = {0, 1, 2, 0, 1, -1, 0};
    page.traitsStrengthened = false;
    CharacterData character = WithPages({Page("基本"), page});
    PageEditor editor(character, kRows);
    editor.Select(1, editor.ShownSettings());

    PageSettings shown = editor.ShownSettings();
    // A flag other than 0 and 1 checks neither button.
    EXPECT_EQ(shown.inherit, (Choices{N, R, X, N, R, X, N}));
    EXPECT_EQ(shown.traits, R);

    shown.inherit = {R, N, X, R, N, R, X};
    shown.traits = N;
    // The first button stores 0 and the second stores 1, while neither leaves the stored flag
    // alone: slot 2 keeps 2 and slot 6 keeps 0, and slot 5 goes from -1 to 1.
    editor.Commit(character, shown);
    const PageData stored = Drain(character.CreatePageIterator())[1];
    EXPECT_EQ(stored.inherited, (std::array<int, kPageListKindCount>{1, 0, 2, 1, 0, 1, 0}));
    EXPECT_TRUE(stored.traitsStrengthened);
    // After Commit the character's pages match the editor's working pages.
    EXPECT_EQ(Serialized(Drain(character.CreatePageIterator())), Serialized(editor.Pages()));
}

TEST_F(PageEditorModelTest, RulebookRowsStoreWhatTheyShowAndKeepLabelsNoRowShows) {
    CharacterData character =
        WithPages({Page("基本", {"辺境", "旧版"}), Page("二", {"失われた本"})});
    PageEditor editor(character, kRows);
    editor.Select(0, editor.ShownSettings());
    PageSettings shown = editor.ShownSettings();
    // Only 辺境 is among kRows; 旧版 has no row, so nothing shows for it.
    EXPECT_EQ(shown.rulebooks, (std::vector<bool>{true, false, false}));

    shown.rulebooks = {false, true, true};
    // Checked rows replace the row labels in the page left behind, while labels no row shows stay,
    // giving {旧版, 騎獣, 魔導}; page 1's only label has no row, so all its rows show unchecked.
    editor.Select(1, shown);  // moving on stores into the page shown before
    EXPECT_EQ(editor.Pages()[0].rulebooks, (Labels{"旧版", "騎獣", "魔導"}));
    EXPECT_EQ(editor.ShownSettings().rulebooks, (std::vector<bool>{false, false, false}));

    // Page 1 is committed with its own shown settings, so its unlisted label survives.
    editor.Commit(character, editor.ShownSettings());
    EXPECT_EQ(character.GetFirstPage().rulebooks, (Labels{"旧版", "騎獣", "魔導"}));
    EXPECT_EQ(Drain(character.CreatePageIterator())[1].rulebooks, Labels{"失われた本"});
}

TEST_F(PageEditorModelTest, LookingAtEveryPageChangesNothing) {
    PageData second = Page("二", {"魔導", "消えた本"});
    second.inherited = {1, 0, 3, 1, 0, 0, 1};
    second.traitsStrengthened = false;
    PageData third = Page("三");
    third.inherited = {0, 1, 0, 0, 1, 1, 0};
    CharacterData character = WithPages({Page("基本", {"辺境"}), second, third});
    // The fairy contract is set so the test can show that Commit after only looking at pages
    // leaves it as it was.
    FairyContract contract;
    contract.level = 2;
    contract.rows[0][1] = 1;
    contract.rows[5][3] = 1;
    character.SetFairyContract(contract);
    const FairyContract held = character.GetFairyContract();
    const std::vector<std::string> before = Serialized(Drain(character.CreatePageIterator()));

    PageEditor editor(character, kRows);
    // The walk includes selecting the same row again and deselecting, each of which stores the
    // shown settings into the page left.
    for (int row : {0, 1, 2, 1, 0, -1, 2}) editor.Select(row, editor.ShownSettings());
    editor.Commit(character, editor.ShownSettings());
    EXPECT_EQ(Serialized(Drain(character.CreatePageIterator())), before);
    EXPECT_EQ(character.GetFairyContract().rows, held.rows);
    EXPECT_EQ(character.GetFairyContract().level, held.level);
}

TEST_F(PageEditorModelTest, AddInsertsACopyOfTheStoredFirstPage) {
    PageData first = Page("基本", {"辺境"});
    first.traitsStrengthened = false;
    const CharacterData character = WithPages({first});
    PageEditor editor(character, kRows);
    editor.Select(0, editor.ShownSettings());
    editor.SetTitle("改名");
    PageSettings shown = editor.ShownSettings();
    shown.rulebooks = {false, true, false};

    // Add first stores the shown settings into the selected page, inserts the new page right after
    // it, returns the new row and clears the selection.
    EXPECT_EQ(editor.Add(shown), 1);
    EXPECT_EQ(editor.Selected(), -1);
    // The working first page kept what was shown; the new page copies the
    // stored one, lists included.
    EXPECT_EQ(editor.PageTitles(), (Strings{"改名", "ページ1"}));
    EXPECT_EQ(editor.Pages()[0].rulebooks, Labels{"魔導"});
    const PageData& added = editor.Pages()[1];
    EXPECT_EQ(added.rulebooks, Labels{"辺境"});
    // The stored first page has this flag cleared, yet the added page comes out with it set.
    EXPECT_TRUE(added.traitsStrengthened);
    // The skills match the stored first page, which WithPages gave a class.
    EXPECT_EQ(added.skills.Serialize(), character.GetFirstPage().skills.Serialize());

    editor.Select(1, editor.ShownSettings());
    EXPECT_EQ(editor.Add(editor.ShownSettings()), 2);
    // Each added page is named ページ with a number that here runs 1, 2, 3 in the order pages are
    // added, wherever they are inserted.
    EXPECT_EQ(editor.PageTitles(), (Strings{"改名", "ページ1", "ページ2"}));
    editor.Select(0, editor.ShownSettings());
    EXPECT_EQ(editor.Add(editor.ShownSettings()), 1);
    // Adding after row 0 puts ページ3 at row 1, ahead of the pages added earlier.
    EXPECT_EQ(editor.PageTitles(), (Strings{"改名", "ページ3", "ページ1", "ページ2"}));
}

// Pages A B C D: a command on the selected page stores what was shown into
// that page, wherever it goes, and names the row to select next.
TEST_F(PageEditorModelTest, CommandsStoreTheShownPageFirstAndNameTheNextRow) {
    // Each case selects a row, runs a command with edited settings, and expects the returned next
    // row (-1 when the command does nothing) and the titles afterwards.
    const struct {
        const char* note;
        int selected;
        int (PageEditor::*command)(const PageSettings&);
        int next;
        Strings titles;
    } cases[] = {
        {"down", 1, &PageEditor::MoveDown, 2, {"A", "C", "B", "D"}},
        {"up", 2, &PageEditor::MoveUp, 1, {"A", "C", "B", "D"}},
        {"remove a middle page: the next one takes its row", 1, &PageEditor::Remove, 1, {"A", "C", "D"}},
        {"remove the last page: the one before it", 3, &PageEditor::Remove, 2, {"A", "B", "C"}},
        {"down on the last page does nothing", 3, &PageEditor::MoveDown, -1, {"A", "B", "C", "D"}},
        {"nothing moves above the first page", 1, &PageEditor::MoveUp, -1, {"A", "B", "C", "D"}},
        {"the first page stays first", 0, &PageEditor::MoveDown, -1, {"A", "B", "C", "D"}},
        {"the first page is never removed", 0, &PageEditor::Remove, -1, {"A", "B", "C", "D"}},
        {"no selection", -1, &PageEditor::Remove, -1, {"A", "B", "C", "D"}},
        {"no selection, add", -1, &PageEditor::Add, -1, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CharacterData character = WithPages({Page("A"), Page("B"), Page("C"), Page("D")});
        PageEditor editor(character, kRows);
        editor.Select(c.selected, editor.ShownSettings());
        PageSettings shown = editor.ShownSettings();
        // Checking row 0 marks the selected page with 辺境 if the command stores the shown settings.
        if (c.selected >= 0) shown.rulebooks = {true, false, false};
        // The title follows the selected page wherever the command moves it.
        const std::string moved = c.selected >= 0 ? editor.Pages()[c.selected].title : "";

        // Commands share the Add signature, so one member pointer reaches each of them.
        EXPECT_EQ((editor.*c.command)(shown), c.next);
        EXPECT_EQ(editor.PageTitles(), c.titles);
        // A command that does nothing stores nothing either; the controls
        // keep what they show until the selection moves or OK.
        const bool stored = c.next >= 0;
        // Pages start with no labels, so 辺境 can only come from the shown settings being stored
        // into the moved page.
        for (const PageData& page : editor.Pages())
            EXPECT_EQ(page.rulebooks, stored && page.title == moved ? Labels{"辺境"} : Labels{}) << page.title;
        if (c.next >= 0) {
            EXPECT_EQ(editor.Selected(), -1);
            // Selecting the row again stores nothing over it.
            PageSettings all;
            all.rulebooks = {true, true, true};
            editor.Select(c.next, all);
            EXPECT_EQ(editor.Pages()[c.next].rulebooks,
                      editor.Pages()[c.next].title == moved ? Labels{"辺境"} : Labels{});
        }
    }
}

// The first row is fixed: it, an out-of-range row, and no selection grey out every command; row 1
// cannot move up, and the last row cannot move down.
TEST_F(PageEditorModelTest, MenuGreysWhatCannotMove) {
    const struct {
        int row, rows;
        bool remove, up, down;
    } cases[] = {
        {0, 1, true, true, true},    // one page "基本"
        {0, 3, true, true, true},    // the first page
        {1, 3, false, true, false},  // nothing above the first page
        {2, 3, false, false, true},  // the last page
        {1, 2, false, true, true},
        {-1, 3, true, true, true},   // no selection
        {3, 3, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << " of " << c.rows);
        const ListMenuState state = FixedFirstRowMenu(c.row, c.rows);
        EXPECT_EQ(state.removeGrey, c.remove);
        EXPECT_EQ(state.upGrey, c.up);
        EXPECT_EQ(state.downGrey, c.down);
    }
    CharacterData character = WithPages({Page("A"), Page("B"), Page("C")});
    PageEditor editor(character, kRows);
    // MenuState applies the same rule to the editor's selection and page count: row 2 of 3 can
    // move up but not down.
    editor.Select(2, editor.ShownSettings());
    EXPECT_TRUE(editor.MenuState().downGrey);
    EXPECT_FALSE(editor.MenuState().upGrey);
}

TEST_F(PageEditorModelTest, CommitKeepsTheCurrentPageWithinThePages) {
    CharacterData character = WithPages({Page("A"), Page("B"), Page("C")});
    // Current page 2 will point past the pages once page 2 is removed.
    character.SetCurrentPage(2);
    PageEditor editor(character, kRows);
    editor.Select(2, editor.ShownSettings());
    editor.Remove(editor.ShownSettings());
    editor.Commit(character, editor.ShownSettings());
    EXPECT_EQ(character.GetPageCount(), 2);
    // Commit pulls the current page back to the last page, index 1.
    EXPECT_EQ(character.GetCurrentPage(), 1);
    // The index itself was brought back: more pages later do not move it.
    character.SetPages({Page("A"), Page("B"), Page("C")});
    EXPECT_EQ(character.GetCurrentPage(), 1);
}

}  // namespace
