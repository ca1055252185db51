#pragma once

#include <array>
#include <string>
#include <vector>

#include "character/Abilities.h"
#include "character/PageData.h"
#include "manager/ListMenuModel.h"

class CharacterData;

// The adventure report "REPORTDLG" and the history "HISTORYDLG" with its
// two pages, apart from their windows. Numbers arrive as the controls' texts
// and are read with ToInt.

// The fields of an adventure as the report and the history's adventure
// page show them.
struct AdventureForm {
    std::string date;
    std::string title;
    std::string gameMaster;
    std::string participants;
    std::string growth;
    std::string reward;
    std::string expense;
    std::string baseExperience;
    std::string pinzoroCount;
    std::string honourGained;
    std::string honourCount;
    std::string honourUsed;
    std::string honourLost;
    std::string ammoBought;
    std::string ammoConsumed;
    std::string memo;
};

// ×50=: the base experience and 50 for each double one.
int ReportExperience(const std::string& baseExperience, const std::string& pinzoroCount);
// The adventure the report describes, dated as given; a report has no
// honour lost and no ammunition.
AdventureRecord MakeReportRecord(const AdventureForm& form, const std::string& date);
// OK: the adventure is appended and the character's values follow the
// history.
void CommitReport(CharacterData& character, const AdventureRecord& adventure);

// The creation page's fields.
struct CreationForm {
    std::string date;
    std::array<std::string, kAbilityCount> growth;
    std::string experience;
    std::string money;
    std::string moneyUsed;
    std::string honour;
    std::string honourUsed;
    std::string memo;
};

// What both pages show at the moment: the selected row's page is the one
// that counts.
struct HistoryForms {
    AdventureForm adventure;
    CreationForm creation;
};

// The totals under the list.
struct HistorySummary {
    std::array<int, kAbilityCount> growth = {};
    int money = 0;
    int experience = 0;
    int pinzoro = 0;
    int honourBalance = 0;
    int honourUsed = 0;
    int honourTotal = 0;
};

// The adventure page's computed fields: up to and including the selected
// adventure.
struct RunningTotals {
    int experience = 0;  // ×50= of the adventure itself
    int money = 0;       // 残金
    int honour = 0;      // 残り
    int ammoHeld = 0;    // 所持: before the adventure
    int ammoLeft = 0;    // 残り: after it
};

// The creation page's computed fields.
struct CreationRemainders {
    int money = 0;
    int honour = 0;
};

// One row of the list: "#" and the title.
struct HistoryRow {
    std::string number;
    std::string title;
};

class HistoryEditor {
public:
    // Row 0 is the creation record, row n adventure n - 1; -1 is no row.
    static constexpr int kCreationRow = 0;

    // The working copies of the character's history; no row selected.
    void Open(const CharacterData& character);

    int Selected() const { return selected_; }
    int RowCount() const { return static_cast<int>(adventures_.size()) + 1; }
    std::vector<HistoryRow> Rows() const;
    const CreationRecord& Creation() const { return creation_; }
    const std::vector<AdventureRecord>& Adventures() const { return adventures_; }
    // The adventure a row shows: a default record for a row that names none.
    AdventureRecord AdventureAt(int row) const;

    // The shown entry into the working records: the texts and the numbers.
    void StoreEntry(const HistoryForms& forms);
    // Live edits of the numbers, into the entry of the page they belong to.
    void StoreAdventureNumbers(const AdventureForm& form);
    void StoreCreationNumbers(const CreationForm& form);
    // The shown adventure's title; true when it changed (its row follows).
    bool SetShownTitle(const std::string& text);
    void SetShownGrowth(const std::string& text);

    // Stores the shown entry, then selects the row (-1 or beyond: none).
    // True when the row's page must be shown: always for the creation row,
    // else when the selection changed.
    bool Select(int row, const HistoryForms& forms);

    ListMenuState MenuState() const { return FixedFirstRowMenu(selected_, RowCount()); }
    // The list commands. Each stores the shown entry first, so no typed
    // change is lost, and then leaves no row selected; the result is the row
    // to show next (-1 when the command did nothing).
    int Add(const HistoryForms& forms, const std::string& today);
    int Remove(const HistoryForms& forms);
    int MoveUp(const HistoryForms& forms);
    int MoveDown(const HistoryForms& forms);

    HistorySummary Summary() const;
    // For the selected adventure; zeros without one.
    RunningTotals Running() const;
    CreationRemainders Remainders() const;

    // OK: the shown entry, the history into the character and its values
    // recomputed from it.
    void Commit(CharacterData& character, const HistoryForms& forms);

private:
    AdventureRecord* SelectedAdventure();
    int Deselect(const HistoryForms& forms);

    CreationRecord creation_;
    std::vector<AdventureRecord> adventures_;
    int selected_ = -1;
};
