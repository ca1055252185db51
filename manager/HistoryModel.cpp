/*
 * Holds the history's working data and its editing rules, apart from any window. HistoryEditor
 * keeps copies of the creation record and the adventure list, plus the selected row: row 0 is the
 * creation record, row n is adventures_[n-1], and -1 means none. Each Select first stores the page
 * texts into the entry still selected. The list commands do the same and then leave nothing
 * selected, so the caller's next Select stores nothing over the moved entries. Summary, Running
 * and Remainders derive the shown totals from the copies, Commit writes them to the character, and
 * the free functions build and append one adventure for the report.
 */
#include "manager/HistoryModel.h"

#include <algorithm>
#include <utility>

#include "character/CharacterData.h"
#include "character/HistoryTotals.h"
#include "records/TextUtil.h"

// Gives the same earned experience the history shows, from the report's raw texts.
int ReportExperience(const std::string& baseExperience, const std::string& pinzoroCount) {
    return ClampToInt(EarnedExperience(ToTypedInt(baseExperience), ToTypedInt(pinzoroCount)));
}

namespace {

void ReadTexts(AdventureRecord& adventure, const AdventureForm& form) {
    adventure.title = form.title;
    adventure.gameMaster = form.gameMaster;
    adventure.participants = form.participants;
    // A growth typed into the combo's edit field is kept as typed.
    adventure.growth = form.growth;
    // The honour count is parsed with the texts, so it changes only when the whole entry is
    // stored, not on live number edits.
    adventure.honourCount = ToTypedInt(form.honourCount);
    adventure.memo = form.memo;
}

// These are the numbers stored as they are typed, each parsed from its text.
void ReadNumbers(AdventureRecord& adventure, const AdventureForm& form) {
    adventure.baseExperience = ToTypedInt(form.baseExperience);
    adventure.pinzoroCount = ToTypedInt(form.pinzoroCount);
    adventure.reward = ToTypedInt(form.reward);
    adventure.expense = ToTypedInt(form.expense);
    adventure.honourGained = ToTypedInt(form.honourGained);
    adventure.honourUsed = ToTypedInt(form.honourUsed);
    adventure.honourLost = ToTypedInt(form.honourLost);
    adventure.ammoBought = ToTypedInt(form.ammoBought);
    adventure.ammoConsumed = ToTypedInt(form.ammoConsumed);
}

}  // namespace

AdventureRecord MakeReportRecord(const AdventureForm& form, const std::string& date) {
    AdventureRecord adventure;
    ReadTexts(adventure, form);
    ReadNumbers(adventure, form);
    adventure.date = date;
    // The report has no fields for these, so they start at zero whatever the form holds.
    adventure.honourLost = 0;
    adventure.ammoBought = 0;
    adventure.ammoConsumed = 0;
    return adventure;
}

void CommitReport(CharacterData& character, const AdventureRecord& adventure) {
    std::vector<AdventureRecord> adventures = character.GetAdventureRecords();
    adventures.push_back(adventure);
    character.SetAdventureRecords(adventures);
    character.RecalcFromHistory();
}

void HistoryEditor::Open(const CharacterData& character) {
    creation_ = character.GetCreationRecord();
    adventures_ = character.GetAdventureRecords();
    // Starting at -1 makes the first Select store nothing over the loaded records.
    selected_ = -1;
}

std::vector<HistoryRow> HistoryEditor::Rows() const {
    std::vector<HistoryRow> rows;
    rows.reserve(adventures_.size() + 1);
    rows.push_back({"", "初期作成"});
    for (std::size_t i = 0; i < adventures_.size(); ++i)
        rows.push_back({ToString(static_cast<int>(i) + 1), adventures_[i].title});
    return rows;
}

AdventureRecord HistoryEditor::AdventureAt(int row) const {
    // An out-of-range row yields a default record; otherwise the result is a copy.
    if (row < 1 || row >= RowCount()) return AdventureRecord();
    return adventures_[row - 1];
}

AdventureRecord* HistoryEditor::SelectedAdventure() {
    // The pointer stays valid only until adventures_ is resized.
    return selected_ >= 1 && selected_ < RowCount() ? &adventures_[selected_ - 1] : nullptr;
}

void HistoryEditor::StoreEntry(const HistoryForms& forms) {
    // Nothing is stored while no row is selected.
    if (selected_ == kCreationRow) {
        StoreCreationNumbers(forms.creation);
        creation_.date = forms.creation.date;
        creation_.memo = forms.creation.memo;
    } else if (AdventureRecord* adventure = SelectedAdventure()) {
        adventure->date = forms.adventure.date;
        ReadTexts(*adventure, forms.adventure);
        ReadNumbers(*adventure, forms.adventure);
    }
}

void HistoryEditor::StoreAdventureNumbers(const AdventureForm& form) {
    if (AdventureRecord* adventure = SelectedAdventure()) ReadNumbers(*adventure, form);
}

void HistoryEditor::StoreCreationNumbers(const CreationForm& form) {
    // The guard keeps a late creation-page notice from overwriting anything while an adventure is
    // shown.
    if (selected_ != kCreationRow) return;
    for (int i = 0; i < kAbilityCount; ++i) creation_.growth[i] = ToTypedInt(form.growth[i]);
    creation_.experience = ToTypedInt(form.experience);
    creation_.money = ToTypedInt(form.money);
    creation_.moneyUsed = ToTypedInt(form.moneyUsed);
    creation_.honour = ToTypedInt(form.honour);
    creation_.honourUsed = ToTypedInt(form.honourUsed);
}

bool HistoryEditor::SetShownTitle(const std::string& text) {
    AdventureRecord* adventure = SelectedAdventure();
    // Returns true only on a real change, so the caller rewrites the list cell only then.
    if (!adventure || adventure->title == text) return false;
    adventure->title = text;
    return true;
}

void HistoryEditor::SetShownGrowth(const std::string& text) {
    if (AdventureRecord* adventure = SelectedAdventure()) adventure->growth = text;
}

bool HistoryEditor::Select(int row, const HistoryForms& forms) {
    if (row < 0 || row >= RowCount()) row = -1;
    // Re-selecting the shown adventure stores nothing and returns false. The creation row is
    // always stored again and reported true. An out-of-range row stores the shown entry and
    // deselects.
    if (row == selected_ && row != kCreationRow) return false;
    StoreEntry(forms);
    selected_ = row;
    return true;
}

int HistoryEditor::Deselect(const HistoryForms& forms) {
    StoreEntry(forms);
    return std::exchange(selected_, -1);
}

// The new adventure stands right after the selected row.
int HistoryEditor::Add(const HistoryForms& forms, const std::string& today) {
    // Needs a selection; inserting at that index puts the new adventure just after it. With row 2
    // selected, it becomes adventures_[2], shown as row 3; with the creation row selected, it
    // becomes row 1.
    if (selected_ < 0) return -1;
    const int row = Deselect(forms);
    AdventureRecord adventure;
    adventure.date = today;
    adventures_.insert(adventures_.begin() + row, std::move(adventure));
    return row + 1;
}

// The next adventure takes the row; after the last one the one before it,
// and after the only one the creation record.
int HistoryEditor::Remove(const HistoryForms& forms) {
    if (selected_ < 1) return -1;
    const int row = Deselect(forms);
    adventures_.erase(adventures_.begin() + (row - 1));
    // For example, with three adventures, removing row 3 leaves two and returns row 2, and
    // removing row 1 returns row 1, now the former second. Removing the only one returns 0, the
    // creation row.
    return std::min(row, static_cast<int>(adventures_.size()));
}

// The selection follows the moved adventure, so that the same command
// again moves it on.
int HistoryEditor::MoveUp(const HistoryForms& forms) {
    // Row 1 cannot move above the creation row. From row 3, adventures_[2] and [1] swap and row 2
    // is returned.
    if (selected_ < 2) return -1;
    const int row = Deselect(forms);
    std::swap(adventures_[row - 1], adventures_[row - 2]);
    return row - 1;
}

int HistoryEditor::MoveDown(const HistoryForms& forms) {
    // The last row cannot move down.
    if (selected_ < 1 || selected_ >= RowCount() - 1) return -1;
    const int row = Deselect(forms);
    std::swap(adventures_[row - 1], adventures_[row]);
    return row + 1;
}

// The very sums the character takes on OK.
HistorySummary HistoryEditor::Summary() const {
    // Each sum is clamped into int range for display.
    const HistoryTotals totals = SumHistory(creation_, adventures_);
    HistorySummary summary;
    for (int i = 0; i < kAbilityCount; ++i) summary.growth[i] = ClampToInt(totals.growth[i]);
    summary.money = ClampToInt(totals.money);
    summary.experience = ClampToInt(totals.experience);
    summary.pinzoro = ClampToInt(totals.pinzoro);
    summary.honourBalance = ClampToInt(totals.HonourBalance());
    summary.honourUsed = ClampToInt(totals.honourUsed);
    summary.honourTotal = ClampToInt(totals.honourTotal);
    return summary;
}

// The balances after the selected adventure are the history's sums over the
// adventures up to it; the honour balance leaves honour lost out, as it
// lowers the total and the used honour alike.
RunningTotals HistoryEditor::Running() const {
    RunningTotals running;
    if (selected_ < 1 || selected_ >= RowCount()) return running;
    // For example, with row 2 selected, after sums the first two adventures and before only the
    // first. Ammo held is what stood before this adventure, and ammo left is what stands after it.
    const std::size_t count = static_cast<std::size_t>(selected_);
    const HistoryTotals after = SumHistory(creation_, adventures_, count);
    const HistoryTotals before = SumHistory(creation_, adventures_, count - 1);
    const AdventureRecord& adventure = adventures_[count - 1];
    // Experience is this adventure's own, not the running sum.
    running.experience = ClampToInt(EarnedExperience(adventure.baseExperience, adventure.pinzoroCount));
    running.money = ClampToInt(after.money);
    running.honour = ClampToInt(after.HonourBalance());
    running.ammoHeld = ClampToInt(before.ammunition);
    running.ammoLeft = ClampToInt(after.ammunition);
    return running;
}

CreationRemainders HistoryEditor::Remainders() const {
    // Subtracting in long long keeps extreme int values from overflowing before the clamp.
    return {ClampToInt(static_cast<long long>(creation_.money) - creation_.moneyUsed),
            ClampToInt(static_cast<long long>(creation_.honour) - creation_.honourUsed)};
}

void HistoryEditor::Commit(CharacterData& character, const HistoryForms& forms) {
    // The shown page is stored first so its last edits are written with the rest.
    StoreEntry(forms);
    character.SetCreationRecord(creation_);
    character.SetAdventureRecords(adventures_);
    character.RecalcFromHistory();
}
