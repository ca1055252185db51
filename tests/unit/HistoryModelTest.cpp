/*
 * Tests the adventure history: summing a creation record and adventure records into totals,
 * building and committing a session report, and HistoryEditor, which holds working copies of the
 * records behind the history dialog. FormOf and Shown turn records into the text forms the pages
 * show, and SampleCharacter supplies fixed numbers from which every expected total below is
 * traced. Select and the list commands take the forms as the page shows them and store them before
 * acting. Sums are kept wide or clamped to the int range, and number fields also read full-width
 * digits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/HistoryTotals.h"
#include "manager/HistoryModel.h"
#include "records/TextUtil.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

// The memo is set after parsing because it is not part of the serialised line, as the report test
// shows.
AdventureRecord Adventure(const std::string& line, const std::string& memo = "") {
    AdventureRecord adventure = ParseLine<AdventureRecord>(line);
    adventure.memo = memo;
    return adventure;
}

CreationRecord Creation(const std::string& line) { return ParseLine<CreationRecord>(line); }

// What the adventure page shows of a record.
AdventureForm FormOf(const AdventureRecord& a) {
    // Numbers go through ToString, so a form read back without edits stores the same values.
    return {a.date, a.title, a.gameMaster, a.participants, a.growth, ToString(a.reward), ToString(a.expense),
            ToString(a.baseExperience), ToString(a.pinzoroCount), ToString(a.honourGained),
            ToString(a.honourCount), ToString(a.honourUsed), ToString(a.honourLost), ToString(a.ammoBought),
            ToString(a.ammoConsumed), a.memo};
}

CreationForm FormOf(const CreationRecord& c) {
    CreationForm form;
    form.date = c.date;
    for (int i = 0; i < kAbilityCount; ++i) form.growth[i] = ToString(c.growth[i]);
    form.experience = ToString(c.experience);
    form.money = ToString(c.money);
    form.moneyUsed = ToString(c.moneyUsed);
    form.honour = ToString(c.honour);
    form.honourUsed = ToString(c.honourUsed);
    form.memo = c.memo;
    return form;
}

// What the dialog shows for the editor's selected row, as the pages would
// read it back untouched.
HistoryForms Shown(const HistoryEditor& editor) {
    // Both pages are filled whatever the selection, so a form passed to Select or a command
    // carries unchanged values for the page not shown.
    return {FormOf(editor.AdventureAt(editor.Selected())), FormOf(editor.Creation())};
}

// Creation: money 1000 less 200 used, honour 10 less 4 used. Three adventures
// with rewards, expenses, honour and ammunition.
CharacterData SampleCharacter() {
    CharacterData character;
    // Creation layout: date, six growths, experience, money and money used, honour and honour
    // used.
    character.SetCreationRecord(Creation("2024/01/01:1,0,0,0,0,0:3000:1000,200:10,4"));
    // Adventure layout: date, title, game master, participants, growth, then reward,expense, base
    // experience,pinzoro, honour gained,count,used,lost, and ammunition bought,consumed.
    character.SetAdventureRecords({
        Adventure("d1:一:gm:p:筋力:500,100:1000,2:20,1,5,0:30,12"),
        Adventure("d2:二:gm:p::300,50:800,0:10,0,0,10:0,8"),
        Adventure("d3:三:gm:p:知力:1000,700:1200,1:5,2,3,0:20,15", "メモ\r\n二行目"),
    });
    return character;
}

using HistoryModelTest = CharacterFixture;

TEST_F(HistoryModelTest, SumsTakeTheCreationThenEachAdventureWide) {
    const CharacterData character = SampleCharacter();
    const CreationRecord creation = character.GetCreationRecord();
    const std::vector<AdventureRecord> adventures = character.GetAdventureRecords();
    // Each row is the total after count adventures: money adds reward minus expense (800, +400,
    // +250, +300), experience adds base plus 50 per pinzoro (1000 + 2×50 = 1100), honour lost
    // comes off both total and used (adventure 2: 30+10−10 and 9+0−10 = −1), ammunition adds
    // bought minus consumed. A count past the end sums every adventure.
    const struct {
        std::size_t count;
        long long money, experience, pinzoro, total, used, ammunition;
        std::array<long long, kAbilityCount> growth;
    } cases[] = {
        {0, 800, 3000, 0, 10, 4, 0, {1, 0, 0, 0, 0, 0}},
        {1, 1200, 4100, 2, 30, 9, 18, {1, 0, 1, 0, 0, 0}},
        {2, 1450, 4900, 2, 30, -1, 10, {1, 0, 1, 0, 0, 0}},
        {3, 1750, 6150, 3, 35, 2, 15, {1, 0, 1, 0, 1, 0}},
        {99, 1750, 6150, 3, 35, 2, 15, {1, 0, 1, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const HistoryTotals totals = SumHistory(creation, adventures, c.count);
        EXPECT_EQ(totals.money, c.money);
        EXPECT_EQ(totals.experience, c.experience);
        EXPECT_EQ(totals.pinzoro, c.pinzoro);
        EXPECT_EQ(totals.honourTotal, c.total);
        EXPECT_EQ(totals.honourUsed, c.used);
        EXPECT_EQ(totals.ammunition, c.ammunition);
        EXPECT_EQ(totals.growth, c.growth);
    }

    // Values at the ends of the range add up without overflow.
    const AdventureRecord huge =
        Adventure("d:t:g:p:器用度:2147483647,-2147483648:2147483647,2147483647:2147483647,0,-2147483648,0:"
                  "2147483647,-2147483648");
    // Each huge adventure adds 2147483647 − (−2147483648) money and 2147483647 + 50×2147483647
    // experience, sums that only fit in a long long.
    const HistoryTotals totals = SumHistory(creation, {huge, huge});
    EXPECT_EQ(totals.money, 800 + 2 * (2147483647LL + 2147483648LL));
    EXPECT_EQ(totals.experience, 3000 + 2 * (2147483647LL + 50LL * 2147483647));
    EXPECT_EQ(totals.ammunition, 2 * (2147483647LL + 2147483648LL));
    EXPECT_EQ(EarnedExperience(INT_MIN, INT_MIN), INT_MIN - 50LL * 2147483648LL);
}

TEST_F(HistoryModelTest, ReportAddsOneAdventureAndTheCharacterFollows) {
    // Base plus 50 per pinzoro: 1000 + 2×50 = 1100; text without digits reads as 0 and the result
    // is clamped to the int range at both ends.
    EXPECT_EQ(ReportExperience("1000", "2"), 1100);
    EXPECT_EQ(ReportExperience("", "abc"), 0);
    EXPECT_EQ(ReportExperience("2147483647", "2147483647"), INT_MAX);
    EXPECT_EQ(ReportExperience("-2147483648", "-99999999999"), INT_MIN);

    AdventureForm form;
    form.title = "遺跡探索";
    form.gameMaster = "GM太郎";
    form.participants = "A,B";
    form.reward = "1500";
    form.expense = "300";
    form.baseExperience = "1000";
    form.pinzoroCount = "2";
    form.honourGained = "12";
    form.honourCount = "1";
    form.honourUsed = "5";
    form.honourLost = "7";  // no such field on a report
    form.memo = "一行\r\n二行";
    // The report writes honour lost and ammunition as 0 whatever the form holds, an empty growth
    // since none was typed, and keeps the memo outside the line.
    const AdventureRecord report = MakeReportRecord(form, "2025/03/04");
    EXPECT_EQ(report.Serialize(), "2025/03/04:遺跡探索:GM太郎:A,B::1500,300:1000,2:12,1,5,0:0,0");
    EXPECT_EQ(report.memo, "一行\r\n二行");

    CharacterData character = SampleCharacter();
    // Appends the record and updates the character: experience 6150 + 1100, money 1750 + (1500 −
    // 300), honour total +12 and used +5.
    CommitReport(character, report);
    ASSERT_EQ(character.GetAdventureRecords().size(), 4u);
    EXPECT_EQ(character.GetAdventureRecords().back().title, "遺跡探索");
    EXPECT_EQ(character.GetExperience(), 6150 + 1100);
    EXPECT_EQ(character.GetMoney(), 1750 + 1200);
    EXPECT_EQ(character.GetGrowth(), (AbilityValues{1, 0, 1, 0, 1, 0}));  // no growth chosen
    EXPECT_EQ(character.GetHonorTotal(), 35 + 12);
    EXPECT_EQ(character.GetHonorUsed(), 2 + 5);

    form.growth = "敏捷度";
    CommitReport(character, MakeReportRecord(form, "d"));
    EXPECT_EQ(character.GetGrowth(), (AbilityValues{1, 1, 1, 0, 1, 0}));
    // A growth that names no ability is kept as typed but raises nothing.
    form.growth = "敏捷";  // typed, not an ability: no growth
    CommitReport(character, MakeReportRecord(form, "d"));
    EXPECT_EQ(character.GetGrowth(), (AbilityValues{1, 1, 1, 0, 1, 0}));
    EXPECT_EQ(character.GetAdventureRecords().back().growth, "敏捷");
}

TEST_F(HistoryModelTest, RowsAndTotalsOfTheWorkingCopies) {
    HistoryEditor editor;
    editor.Open(SampleCharacter());
    // Row 0 is the creation record, with no number; rows 1 to 3 are the adventures, and nothing is
    // selected after Open.
    EXPECT_EQ(editor.Selected(), -1);
    ASSERT_EQ(editor.RowCount(), 4);
    const std::vector<HistoryRow> rows = editor.Rows();
    EXPECT_EQ(rows[0].number, "");
    EXPECT_EQ(rows[0].title, "初期作成");
    EXPECT_EQ(rows[3].number, "3");
    EXPECT_EQ(rows[3].title, "三");

    const HistorySummary summary = editor.Summary();
    EXPECT_EQ(summary.growth, (std::array<int, kAbilityCount>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(summary.money, 1750);
    EXPECT_EQ(summary.experience, 6150);
    EXPECT_EQ(summary.pinzoro, 3);
    EXPECT_EQ(summary.honourTotal, 35);
    EXPECT_EQ(summary.honourUsed, 2);
    // The balance is total minus used: 35 − 2.
    EXPECT_EQ(summary.honourBalance, 33);

    // The creation page's remainders; no running totals there.
    editor.Select(0, Shown(editor));
    // 1000 − 200 money and 10 − 4 honour.
    EXPECT_EQ(editor.Remainders().money, 800);
    EXPECT_EQ(editor.Remainders().honour, 6);
    EXPECT_EQ(editor.Running().money, 0);

    // Adventure 3: money and honour up to and including it; the ammunition
    // held before it and left after it.
    const struct {
        int row;
        int experience, money, honour, held, left;
    } cases[] = {
        {1, 1100, 1200, 21, 0, 18},
        {2, 800, 1450, 31, 18, 10},
        {3, 1250, 1750, 33, 10, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        editor.Select(c.row, Shown(editor));
        const RunningTotals running = editor.Running();
        EXPECT_EQ(running.experience, c.experience);
        EXPECT_EQ(running.money, c.money);
        EXPECT_EQ(running.honour, c.honour);
        EXPECT_EQ(running.ammoHeld, c.held);
        EXPECT_EQ(running.ammoLeft, c.left);
    }
}

TEST_F(HistoryModelTest, HonourLostLowersTotalAndUsedAlike) {
    HistoryEditor editor;
    editor.Open(SampleCharacter());
    const HistorySummary before = editor.Summary();
    editor.Select(1, Shown(editor));
    HistoryForms forms = Shown(editor);
    forms.adventure.honourLost = "10";
    // Losing 10 on adventure 1 takes 10 from both total and used, so the balance stays.
    editor.StoreAdventureNumbers(forms.adventure);
    const HistorySummary after = editor.Summary();
    EXPECT_EQ(after.honourTotal, before.honourTotal - 10);
    EXPECT_EQ(after.honourUsed, before.honourUsed - 10);
    EXPECT_EQ(after.honourBalance, before.honourBalance);
}

TEST_F(HistoryModelTest, EditsGoIntoTheEntryOfTheirPageOnly) {
    HistoryEditor editor;
    editor.Open(SampleCharacter());
    HistoryForms forms = Shown(editor);
    forms.adventure.reward = "9999";
    forms.creation.money = "9999";
    // With no row selected, neither store changes a record and SetShownTitle returns false, so the
    // money stays 1750.
    editor.StoreAdventureNumbers(forms.adventure);  // no row yet
    editor.StoreCreationNumbers(forms.creation);
    EXPECT_FALSE(editor.SetShownTitle("x"));
    EXPECT_EQ(editor.Summary().money, 1750);

    editor.Select(2, Shown(editor));
    forms = Shown(editor);
    forms.creation.money = "1";
    editor.StoreCreationNumbers(forms.creation);  // not the shown page
    EXPECT_EQ(editor.Creation().money, 1000);
    forms.adventure.reward = "1300";
    forms.adventure.gameMaster = "not yet";  // texts wait for the entry's store
    // Only the numbers are stored here: the reward becomes 1300 while the typed game master waits.
    editor.StoreAdventureNumbers(forms.adventure);
    EXPECT_EQ(editor.Adventures()[1].reward, 1300);
    EXPECT_EQ(editor.Adventures()[1].gameMaster, "gm");
    // True only when the title changes; the same title again gives false.
    EXPECT_TRUE(editor.SetShownTitle("二の改"));
    EXPECT_FALSE(editor.SetShownTitle("二の改"));
    editor.SetShownGrowth("精神力");
    // 精神力 is index 5, and no other record has grown it, so the count is 1.
    EXPECT_EQ(editor.Summary().growth[5], 1);

    // Selecting another row stores the shown entry's texts as well.
    forms.adventure.title = "二の改";
    forms.adventure.growth = "精神力";
    // Select stores the shown adventure's texts and numbers before switching, so the typed game
    // master lands now.
    editor.Select(0, forms);
    EXPECT_EQ(editor.Adventures()[1].gameMaster, "not yet");
    EXPECT_EQ(editor.Adventures()[1].reward, 1300);

    // The creation row shows again even when it is selected already.
    forms = Shown(editor);
    forms.creation.memo = "初期メモ";
    forms.creation.growth[3] = "2";
    // Select returns true for the creation row even when it is selected already, storing the typed
    // memo and growth.
    EXPECT_TRUE(editor.Select(0, forms));
    EXPECT_EQ(editor.Creation().memo, "初期メモ");
    EXPECT_EQ(editor.Creation().growth[3], 2);
    // A negative row also returns true and clears the selection.
    EXPECT_TRUE(editor.Select(-5, Shown(editor)));
    EXPECT_EQ(editor.Selected(), -1);
}

// Every number field of the history's two pages and of the report reads
// what an input method types: full-width digits and minus.
TEST_F(HistoryModelTest, EveryNumberFieldReadsFullWidthDigits) {
    AdventureForm typed = FormOf(Adventure("d:t:gm:p:筋力:0,0:0,0:0,0,0,0:0,0"));
    typed.reward = "１５００";
    typed.expense = "－３００";
    typed.baseExperience = "１０００";
    typed.pinzoroCount = "２";
    typed.honourGained = "１２";
    typed.honourCount = "１";
    typed.honourUsed = "５";
    typed.honourLost = "７";
    typed.ammoBought = "３";
    typed.ammoConsumed = "４";
    HistoryEditor editor;
    editor.Open(SampleCharacter());
    editor.Select(1, Shown(editor));
    HistoryForms forms = Shown(editor);
    forms.adventure = typed;
    // Leaving row 1 stores the full-width fields, "－３００" reading as −300.
    editor.Select(0, forms);
    EXPECT_EQ(editor.Adventures()[0].Serialize(), "d:t:gm:p:筋力:1500,-300:1000,2:12,1,5,7:3,4");

    forms = Shown(editor);
    forms.creation.growth = {"１", "２", "３", "４", "５", "６"};
    forms.creation.experience = "３０００";
    forms.creation.money = "１２００";
    forms.creation.moneyUsed = "－１";
    forms.creation.honour = "９";
    forms.creation.honourUsed = "８";
    // Leaving the creation page stores its full-width numbers the same way.
    editor.Select(1, forms);
    EXPECT_EQ(editor.Creation().Serialize(), "2024/01/01:1,2,3,4,5,6:3000:1200,-1:9,8");

    // The report reads the same full-width text but writes honour lost and ammunition as 0.
    EXPECT_EQ(MakeReportRecord(typed, "2025/03/04").Serialize(), "2025/03/04:t:gm:p:筋力:1500,-300:1000,2:12,1,5,0:0,0");
    EXPECT_EQ(ReportExperience("１０００", "２"), 1100);
}

// Each list command first stores what the page shows: nothing typed is lost.
TEST_F(HistoryModelTest, ListCommandsStoreTheShownEntryFirst) {
    // Each case selects a row, types into both pages, runs one command and checks the titles, the
    // returned row (-1 when nothing was done) and that the typed texts reached only the shown
    // entry. Add puts an empty adventure with the given date after the selected row; removing the
    // last adventure returns the row before it.
    const struct {
        const char* note;
        int selected;
        int (*command)(HistoryEditor&, const HistoryForms&);
        int next;
        Strings titles;
    } cases[] = {
        {"add after the selected row", 2,
         [](HistoryEditor& e, const HistoryForms& f) { return e.Add(f, "2025/01/02"); }, 3,
         {"一", "二", "", "三"}},
        {"add after the creation row", 0,
         [](HistoryEditor& e, const HistoryForms& f) { return e.Add(f, "2025/01/02"); }, 1,
         {"", "一", "二", "三"}},
        {"remove: the next one takes the row", 2,
         [](HistoryEditor& e, const HistoryForms& f) { return e.Remove(f); }, 2, {"一", "三"}},
        {"remove the last: the one before it", 3,
         [](HistoryEditor& e, const HistoryForms& f) { return e.Remove(f); }, 2, {"一", "二"}},
        {"up: the row follows the adventure", 3,
         [](HistoryEditor& e, const HistoryForms& f) { return e.MoveUp(f); }, 2, {"一", "三", "二"}},
        {"down: the row follows the adventure", 1,
         [](HistoryEditor& e, const HistoryForms& f) { return e.MoveDown(f); }, 2, {"二", "一", "三"}},
        {"nothing above the first adventure", 1,
         [](HistoryEditor& e, const HistoryForms& f) { return e.MoveUp(f); }, -1, {"一", "二", "三"}},
        {"nothing below the last", 3, [](HistoryEditor& e, const HistoryForms& f) { return e.MoveDown(f); },
         -1, {"一", "二", "三"}},
        {"the creation record stays", 0, [](HistoryEditor& e, const HistoryForms& f) { return e.Remove(f); },
         -1, {"一", "二", "三"}},
        {"no selection", -1, [](HistoryEditor& e, const HistoryForms& f) { return e.Add(f, "d"); }, -1,
         {"一", "二", "三"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        HistoryEditor editor;
        editor.Open(SampleCharacter());
        editor.Select(c.selected, Shown(editor));
        HistoryForms forms = Shown(editor);
        forms.adventure.gameMaster = "typed";
        forms.adventure.memo = "typed memo";
        forms.creation.memo = "typed memo";
        const std::string shownTitle = editor.AdventureAt(c.selected).title;

        EXPECT_EQ(c.command(editor, forms), c.next);
        Strings titles;
        for (const AdventureRecord& adventure : editor.Adventures()) titles.push_back(adventure.title);
        EXPECT_EQ(titles, c.titles);
        // A command that did nothing returns -1; the others leave no row selected.
        if (c.next < 0) continue;
        EXPECT_EQ(editor.Selected(), -1);
        if (c.selected == 0) {
            EXPECT_EQ(editor.Creation().memo, "typed memo");
        }
        for (const AdventureRecord& adventure : editor.Adventures()) {
            // The shown adventure is found by title since a move changes its place; the added one
            // is the only one with an empty title.
            if (adventure.title == shownTitle && c.selected > 0) {
                EXPECT_EQ(adventure.gameMaster, "typed");
                EXPECT_EQ(adventure.memo, "typed memo");
            } else if (!adventure.title.empty()) {
                EXPECT_EQ(adventure.gameMaster, "gm") << adventure.title;
            } else {
                EXPECT_EQ(adventure.date, "2025/01/02");  // the added one
            }
        }
    }
}

// The row to show after 上へ or 下へ is the moved adventure's: the same
// command again moves it on, never back.
TEST_F(HistoryModelTest, MovingTwiceMovesTheAdventureTwoPlaces) {
    HistoryEditor editor;
    editor.Open(SampleCharacter());
    const auto titles = [&editor] {
        Strings shown;
        for (const AdventureRecord& adventure : editor.Adventures()) shown.push_back(adventure.title);
        return shown;
    };
    editor.Select(1, Shown(editor));
    for (int expected : {2, 3}) {
        // MoveDown returns the moved adventure's new row, and selecting it lets the next MoveDown
        // move the same adventure on, rows 1 to 2 to 3.
        const int row = editor.MoveDown(Shown(editor));
        EXPECT_EQ(row, expected);
        editor.Select(row, Shown(editor));
    }
    EXPECT_EQ(titles(), (Strings{"二", "三", "一"}));
    // At the last row MoveDown does nothing and returns -1.
    EXPECT_EQ(editor.MoveDown(Shown(editor)), -1);
    for (int expected : {2, 1}) {
        const int row = editor.MoveUp(Shown(editor));
        EXPECT_EQ(row, expected);
        editor.Select(row, Shown(editor));
    }
    EXPECT_EQ(titles(), (Strings{"一", "二", "三"}));
}

TEST_F(HistoryModelTest, RemovingTheOnlyAdventureShowsTheCreationRecord) {
    CharacterData character;
    character.SetAdventureRecords({Adventure("d:唯一:::::::")});
    HistoryEditor editor;
    editor.Open(character);
    editor.Select(1, Shown(editor));
    EXPECT_EQ(editor.MenuState().downGrey, true);
    EXPECT_EQ(editor.MenuState().upGrey, true);
    EXPECT_EQ(editor.MenuState().removeGrey, false);
    // Removing the only adventure returns kCreationRow, where remove is then grey.
    EXPECT_EQ(editor.Remove(Shown(editor)), HistoryEditor::kCreationRow);
    EXPECT_TRUE(editor.Adventures().empty());
    EXPECT_EQ(editor.RowCount(), 1);
    EXPECT_TRUE(editor.Select(0, Shown(editor)));
    EXPECT_TRUE(editor.MenuState().removeGrey);
}

TEST_F(HistoryModelTest, OkGivesTheCharacterTheTotalsShown) {
    CharacterData character = SampleCharacter();
    HistoryEditor editor;
    editor.Open(character);
    editor.Select(3, Shown(editor));
    HistoryForms forms = Shown(editor);
    forms.adventure.pinzoroCount = "3";
    forms.adventure.date = "2025/05/05";
    editor.StoreAdventureNumbers(forms.adventure);
    const HistorySummary shown = editor.Summary();
    // Commit stores the forms, including the date not stored above, then gives the character the
    // summary: pinzoro 3 instead of 1 adds 2×50 experience.
    editor.Commit(character, forms);

    EXPECT_EQ(character.GetAdventureRecords()[2].date, "2025/05/05");
    EXPECT_EQ(character.GetAdventureRecords()[2].memo, "メモ\r\n二行目");
    EXPECT_EQ(character.GetExperience(), shown.experience);
    EXPECT_EQ(character.GetExperience(), 6150 + 100);
    EXPECT_EQ(character.GetMoney(), shown.money);
    EXPECT_EQ(character.GetHonorTotal(), shown.honourTotal);
    EXPECT_EQ(character.GetHonorUsed(), shown.honourUsed);
    EXPECT_EQ(character.GetHonorBalance(), shown.honourBalance);
    EXPECT_EQ(character.GetGrowth(), shown.growth);
}

TEST_F(HistoryModelTest, TotalsOfHugeValuesAreClamped) {
    CharacterData character;
    character.SetCreationRecord(Creation("d:2147483647,0,0,0,0,0:2147483647:2147483647,-2147483648:0,0"));
    character.SetAdventureRecords({Adventure("d:t:g:p:器用度:2147483647,0:2147483647,2147483647:0,0,-2147483648,0:"
                                             "2147483647,-2147483648")});
    HistoryEditor editor;
    editor.Open(character);
    editor.Select(0, Shown(editor));
    // 2147483647 − (−2147483648) exceeds int and is clamped to INT_MAX.
    EXPECT_EQ(editor.Remainders().money, INT_MAX);
    editor.Select(1, Shown(editor));
    const HistorySummary summary = editor.Summary();
    EXPECT_EQ(summary.growth[0], INT_MAX);
    EXPECT_EQ(summary.money, INT_MAX);
    EXPECT_EQ(summary.experience, INT_MAX);
    EXPECT_EQ(summary.pinzoro, INT_MAX);
    // Honour used 0 + INT_MIN stays INT_MIN, and the balance 0 − INT_MIN is clamped to INT_MAX.
    EXPECT_EQ(summary.honourUsed, INT_MIN);
    EXPECT_EQ(summary.honourBalance, INT_MAX);
    const RunningTotals running = editor.Running();
    EXPECT_EQ(running.experience, INT_MAX);
    EXPECT_EQ(running.money, INT_MAX);
    EXPECT_EQ(running.honour, INT_MAX);
    EXPECT_EQ(running.ammoLeft, INT_MAX);
}

}  // namespace
