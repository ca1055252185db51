/*
 * Runs the adventure report and the history editor. The report dialog reads its fields into an
 * adventure record dated today and appends it to the edited character on OK. The history dialog
 * loads the character's creation record and adventures into the shared HistoryEditor `history`. It
 * lists them with the creation record as the first row and shows the selected row on one of two
 * modeless pages placed at the same spot. Page edits flow into `history` as they are typed and
 * refresh the totals. Switching rows or running a list command first stores the shown page back
 * into the model, and only OK writes the model to the character.
 */
#include "manager/HistoryDialogs.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "character/Abilities.h"
#include "character/CharacterData.h"
#include "character/HistoryTotals.h"
#include "manager/EditorControls.h"
#include "manager/HistoryIds.h"
#include "manager/HistoryModel.h"
#include "manager/MainWindow.h"
#include "manager/OrderedList.h"
#include "manager/SheetwrightIds.h"
#include "records/TextUtil.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

std::string Text(HWND dialog, int id) { return GetControlText(DialogControl(dialog, id)); }

void SetText(HWND dialog, int id, const std::string& text) {
    SetWindowTextA(DialogControl(dialog, id), text.c_str());
}

void AddAbilityNames(HWND combo) {
    for (const char* name : kAbilityNames) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

// The history: its windows and working records live here from the
// creation message to the end, one dialog at a time.
HWND historyDialog = nullptr;
HWND historyList = nullptr;
HWND adventurePage = nullptr;
HWND creationPage = nullptr;
// The working copy that every page edit, list command and total goes through; it reaches the
// character only through Commit on OK. It is not cleared when the dialog closes; Open reloads it
// at the next creation message.
HistoryEditor history;
// While the dialog writes an entry into a page, the page's own change
// notices must not store the half-written fields into that entry.
bool showingEntry = false;
// While the dialog moves the list's rows and selection itself.
bool movingList = false;

// Ties the popup's four items to the list commands handled in HistoryDlgProc's WM_COMMAND.
const ListMenuCommands kHistoryCommands = {ID_LIST_ADD, ID_LIST_DELETE, ID_LIST_UP, ID_LIST_DOWN};

// Reads the raw, unparsed texts of the adventure page. The model decides which of them to keep and
// turns the numbers into integers.
AdventureForm ReadAdventureForm() {
    HWND p = adventurePage;
    AdventureForm form;
    form.date = Text(p, IDC_ADVENTURE_DATE);
    form.title = Text(p, IDC_ADVENTURE_TITLE);
    form.gameMaster = Text(p, IDC_ADVENTURE_GM);
    form.participants = Text(p, IDC_ADVENTURE_PARTICIPANTS);
    // What the combo shows: the chosen entry or what was typed over it.
    form.growth = Text(p, IDC_ADVENTURE_GROWTH);
    form.reward = Text(p, IDC_ADVENTURE_REWARD);
    form.expense = Text(p, IDC_ADVENTURE_EXPENSE);
    form.baseExperience = Text(p, IDC_ADVENTURE_BASE_EXPERIENCE);
    form.pinzoroCount = Text(p, IDC_ADVENTURE_PINZORO);
    form.honourGained = Text(p, IDC_ADVENTURE_HONOR);
    form.honourCount = Text(p, IDC_ADVENTURE_HONOR_COUNT);
    form.honourUsed = Text(p, IDC_ADVENTURE_HONOR_USED);
    form.honourLost = Text(p, IDC_ADVENTURE_HONOR_LOST);
    form.ammoBought = Text(p, IDC_ADVENTURE_AMMO_BOUGHT);
    form.ammoConsumed = Text(p, IDC_ADVENTURE_AMMO_CONSUMED);
    form.memo = Text(p, IDC_ADVENTURE_MEMO);
    return form;
}

CreationForm ReadCreationForm() {
    HWND p = creationPage;
    CreationForm form;
    form.date = Text(p, IDC_CREATION_DATE);
    // The growth fields are kAbilityCount consecutive control ids starting at
    // IDC_CREATION_GROWTH_FIRST.
    for (int i = 0; i < kAbilityCount; ++i) form.growth[i] = Text(p, IDC_CREATION_GROWTH_FIRST + i);
    form.experience = Text(p, IDC_CREATION_EXPERIENCE);
    form.money = Text(p, IDC_CREATION_MONEY);
    form.moneyUsed = Text(p, IDC_CREATION_MONEY_USED);
    form.honour = Text(p, IDC_CREATION_HONOR);
    form.honourUsed = Text(p, IDC_CREATION_HONOR_USED);
    form.memo = Text(p, IDC_CREATION_MEMO);
    return form;
}

// Both pages are read every time because the model uses only the form that matches its selected
// row. The hidden page's texts are ignored.
HistoryForms ReadForms() { return {ReadAdventureForm(), ReadCreationForm()}; }

// The list shows the row selected that the pages show.
void SelectHistoryRow(int row) {
    // Without the flag, the list's selection-change notice would run ShowHistoryRow again for the
    // row that was just shown.
    movingList = true;
    SelectListRow(historyList, row);
    movingList = false;
}

// The page of the row: the creation record for row 0, else an adventure.
void ShowHistoryRow(int row) {
    const bool creation = row == HistoryEditor::kCreationRow;
    ShowWindow(adventurePage, creation ? SW_HIDE : SW_SHOW);
    ShowWindow(creationPage, creation ? SW_SHOW : SW_HIDE);
    if (creation)
        ShowCreationRecord();
    else
        ShowAdventureEntry(row);
    // Totals come after the page, since ShowHistoryTotals picks running totals or creation
    // remainders from the new selection.
    ShowHistoryTotals();
}

// Every list command stores the shown entry first and leaves no row
// selected; the row it names is then shown and selected in the list.
void RunHistoryCommand(int row) {
    // A negative row means the model refused the command (no selection, or no room to move) and
    // changed nothing, so the page and list stay as they are.
    if (row < 0) return;
    // Rows are rewritten first so that titles and numbers match the changed model before any row
    // is shown.
    FillHistoryList();
    // The command already stored the shown entry and deselected. The Select inside therefore
    // stores nothing, which keeps the old page texts out of whatever adventure now stands at the
    // old index.
    ShowHistoryRow(row);
    SelectHistoryRow(row);
}

bool IsAdventureNumberField(int id) {
    switch (id) {
        case IDC_ADVENTURE_REWARD:
        case IDC_ADVENTURE_BASE_EXPERIENCE:
        case IDC_ADVENTURE_PINZORO:
        case IDC_ADVENTURE_HONOR:
        case IDC_ADVENTURE_HONOR_COUNT:
        case IDC_ADVENTURE_HONOR_USED:
        case IDC_ADVENTURE_EXPENSE:
        case IDC_ADVENTURE_AMMO_CONSUMED:
        case IDC_ADVENTURE_AMMO_BOUGHT:
        case IDC_ADVENTURE_HONOR_LOST:
            return true;
    }
    return false;
}

// The fields whose edits take effect at once; the honour count and the
// other texts reach the entry when it is stored.
bool IsAdventureLiveField(int id) {
    // The honour count is left out because StoreAdventureNumbers takes only what ReadNumbers
    // parses, and that leaves the honour count to the full store.
    return (IsAdventureNumberField(id) && id != IDC_ADVENTURE_HONOR_COUNT) || id == IDC_ADVENTURE_DATE ||
           id == IDC_ADVENTURE_MEMO;
}

bool IsReportNumberField(int id) {
    switch (id) {
        case IDC_REPORT_REWARD:
        case IDC_REPORT_EXPENSE:
        case IDC_REPORT_BASE_EXPERIENCE:
        case IDC_REPORT_PINZORO:
        case IDC_REPORT_HONOR:
        case IDC_REPORT_HONOR_COUNT:
        case IDC_REPORT_HONOR_USED:
            return true;
    }
    return false;
}

bool IsCreationNumberField(int id) {
    // Any id in the growth range counts; for example, IDC_CREATION_GROWTH_FIRST + kAbilityCount -
    // 1 is the last ability's growth.
    if (id >= IDC_CREATION_GROWTH_FIRST && id < IDC_CREATION_GROWTH_FIRST + kAbilityCount) return true;
    switch (id) {
        case IDC_CREATION_EXPERIENCE:
        case IDC_CREATION_HONOR:
        case IDC_CREATION_HONOR_USED:
        case IDC_CREATION_MONEY_USED:
        case IDC_CREATION_MONEY:
            return true;
    }
    return false;
}

}  // namespace

INT_PTR CALLBACK ReportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                if (!EditedCharacter(dialog)) EndDialog(dialog, IDCANCEL);
                AddAbilityNames(DialogControl(dialog, IDC_REPORT_GROWTH));
                return TRUE;
            case WM_COMMAND:
                // Leaving a number field calls ShowLeftNumber on it. The notice still reaches the
                // switch below, so leaving either experience field also recomputes the experience.
                if (HIWORD(wParam) == EN_KILLFOCUS && IsReportNumberField(LOWORD(wParam)))
                    ShowLeftNumber(DialogControl(dialog, LOWORD(wParam)));
                switch (LOWORD(wParam)) {
                    // Any notice from these two fields, each change as well as the loss of focus,
                    // recomputes the shown experience from both texts, clamped to int.
                    case IDC_REPORT_BASE_EXPERIENCE:
                    case IDC_REPORT_PINZORO:
                        SetDlgItemNumber(dialog, IDC_REPORT_EXPERIENCE,
                                         ReportExperience(Text(dialog, IDC_REPORT_BASE_EXPERIENCE),
                                                          Text(dialog, IDC_REPORT_PINZORO)));
                        return TRUE;
                    // The report has no date, honour-lost or ammunition fields. The record takes
                    // today's date, and MakeReportRecord sets those numbers to zero.
                    case IDOK: {
                        AdventureForm form;
                        form.title = Text(dialog, IDC_REPORT_TITLE);
                        form.gameMaster = Text(dialog, IDC_REPORT_GM);
                        form.participants = Text(dialog, IDC_REPORT_PARTICIPANTS);
                        form.growth = GetComboText(DialogControl(dialog, IDC_REPORT_GROWTH));
                        form.reward = Text(dialog, IDC_REPORT_REWARD);
                        form.expense = Text(dialog, IDC_REPORT_EXPENSE);
                        form.baseExperience = Text(dialog, IDC_REPORT_BASE_EXPERIENCE);
                        form.pinzoroCount = Text(dialog, IDC_REPORT_PINZORO);
                        form.honourGained = Text(dialog, IDC_REPORT_HONOR);
                        form.honourCount = Text(dialog, IDC_REPORT_HONOR_COUNT);
                        form.honourUsed = Text(dialog, IDC_REPORT_HONOR_USED);
                        form.memo = Text(dialog, IDC_REPORT_MEMO);
                        // The record goes after the last adventure, and the character's totals are
                        // recomputed from its history.
                        CommitReport(*EditedCharacter(dialog), MakeReportRecord(form, TodayString()));
                        EndDialog(dialog, IDOK);
                        return TRUE;
                    }
                    case IDCANCEL:
                        EndDialog(dialog, IDCANCEL);
                        return TRUE;
                }
                return FALSE;
        }
        return FALSE;
    });
}

void SetupHistoryList() {
    SendMessageA(historyList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    InsertListViewColumn(historyList, 0, 24, "#");
    InsertListViewColumn(historyList, 1, 180, "タイトル");
    FillHistoryList();
}

// Cells are written only where they change; the selection stays.
void FillHistoryList() {
    // The flag is saved and restored rather than cleared, so a caller that already set it keeps it
    // set. Meanwhile, notices raised while cells are rewritten do not re-show a row.
    const bool moving = movingList;
    movingList = true;
    ListRows cells;
    // The creation row carries an empty number; each adventure row carries its 1-based position.
    for (const HistoryRow& row : history.Rows()) cells.push_back({row.number, row.title});
    OverwriteListRows(historyList, cells);
    movingList = moving;
}

void ShowAdventureEntry(int row) {
    // Select first stores the page texts into the previously selected entry. It returns false when
    // the row is already the shown adventure, so the page is not rewritten over what the user
    // typed. An out-of-range row leaves nothing selected, and the page shows an empty record.
    if (!history.Select(row, ReadForms())) return;
    const AdventureRecord entry = history.AdventureAt(row);
    HWND p = adventurePage;
    // Each control set here raises EN_UPDATE in HistoryPageDlgProc. Without the flag, the first
    // field written would store a mix of the new and old entry's fields into the new entry.
    showingEntry = true;
    SetDlgItemNumber(p, IDC_ADVENTURE_NUMBER, row);
    SetText(p, IDC_ADVENTURE_DATE, entry.date);
    SetText(p, IDC_ADVENTURE_TITLE, entry.title);
    SetText(p, IDC_ADVENTURE_GM, entry.gameMaster);
    SetText(p, IDC_ADVENTURE_PARTICIPANTS, entry.participants);
    SelectComboName(DialogControl(p, IDC_ADVENTURE_GROWTH), entry.growth);
    SetDlgItemNumber(p, IDC_ADVENTURE_REWARD, entry.reward);
    SetDlgItemNumber(p, IDC_ADVENTURE_BASE_EXPERIENCE, entry.baseExperience);
    SetDlgItemNumber(p, IDC_ADVENTURE_EXPENSE, entry.expense);
    SetDlgItemNumber(p, IDC_ADVENTURE_PINZORO, entry.pinzoroCount);
    // This is the adventure's own earned experience; ShowHistoryTotals later writes the same
    // figure from the model's running totals.
    SetDlgItemNumber(p, IDC_ADVENTURE_EXPERIENCE,
                     ClampToInt(EarnedExperience(entry.baseExperience, entry.pinzoroCount)));
    SetDlgItemNumber(p, IDC_ADVENTURE_HONOR, entry.honourGained);
    SetDlgItemNumber(p, IDC_ADVENTURE_HONOR_COUNT, entry.honourCount);
    SetDlgItemNumber(p, IDC_ADVENTURE_HONOR_USED, entry.honourUsed);
    SetDlgItemNumber(p, IDC_ADVENTURE_HONOR_LOST, entry.honourLost);
    SetDlgItemNumber(p, IDC_ADVENTURE_AMMO_BOUGHT, entry.ammoBought);
    SetDlgItemNumber(p, IDC_ADVENTURE_AMMO_CONSUMED, entry.ammoConsumed);
    SetText(p, IDC_ADVENTURE_MEMO, entry.memo);
    showingEntry = false;
}

void ShowCreationRecord() {
    // Select always stores and re-selects the creation row, so this page is redrawn even when it
    // was already shown, and the result needs no check.
    history.Select(HistoryEditor::kCreationRow, ReadForms());
    const CreationRecord& creation = history.Creation();
    HWND p = creationPage;
    showingEntry = true;
    SetText(p, IDC_CREATION_DATE, creation.date);
    for (int i = 0; i < kAbilityCount; ++i) SetDlgItemNumber(p, IDC_CREATION_GROWTH_FIRST + i, creation.growth[i]);
    SetDlgItemNumber(p, IDC_CREATION_EXPERIENCE, creation.experience);
    SetDlgItemNumber(p, IDC_CREATION_MONEY, creation.money);
    SetDlgItemNumber(p, IDC_CREATION_MONEY_USED, creation.moneyUsed);
    SetDlgItemNumber(p, IDC_CREATION_HONOR, creation.honour);
    SetDlgItemNumber(p, IDC_CREATION_HONOR_USED, creation.honourUsed);
    SetText(p, IDC_CREATION_MEMO, creation.memo);
    showingEntry = false;
    // The remainders come from the record just selected, not from the page's texts.
    ShowCreationRemainders();
}

void ShowHistoryTotals() {
    const HistorySummary summary = history.Summary();
    for (int i = 0; i < kAbilityCount; ++i)
        SetDlgItemNumber(historyDialog, IDC_HISTORY_GROWTH_FIRST + i, summary.growth[i]);
    SetDlgItemNumber(historyDialog, IDC_HISTORY_MONEY, summary.money);
    SetDlgItemNumber(historyDialog, IDC_HISTORY_EXPERIENCE, summary.experience);
    SetDlgItemNumber(historyDialog, IDC_HISTORY_PINZORO, summary.pinzoro);
    SetDlgItemNumber(historyDialog, IDC_HISTORY_HONOR_BALANCE, summary.honourBalance);
    SetDlgItemNumber(historyDialog, IDC_HISTORY_HONOR_USED, summary.honourUsed);
    SetDlgItemNumber(historyDialog, IDC_HISTORY_HONOR_TOTAL, summary.honourTotal);
    // After the overall sums, the figures that belong to the shown page are refreshed.
    if (history.Selected() == HistoryEditor::kCreationRow)
        ShowCreationRemainders();
    else
        ShowRunningTotals();
}

void ShowRunningTotals() {
    // Leaves the adventure page untouched when nothing or only the creation row is selected.
    if (history.Selected() < 1) return;
    const RunningTotals running = history.Running();
    SetDlgItemNumber(adventurePage, IDC_ADVENTURE_EXPERIENCE, running.experience);
    SetDlgItemNumber(adventurePage, IDC_ADVENTURE_MONEY_LEFT, running.money);
    SetDlgItemNumber(adventurePage, IDC_ADVENTURE_HONOR_LEFT, running.honour);
    SetDlgItemNumber(adventurePage, IDC_ADVENTURE_AMMO_HELD, running.ammoHeld);
    SetDlgItemNumber(adventurePage, IDC_ADVENTURE_AMMO_LEFT, running.ammoLeft);
}

void ShowCreationRemainders() {
    const CreationRemainders remainders = history.Remainders();
    SetDlgItemNumber(creationPage, IDC_CREATION_MONEY_LEFT, remainders.money);
    SetDlgItemNumber(creationPage, IDC_CREATION_HONOR_LEFT, remainders.honour);
}

INT_PTR CALLBACK HistoryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG: {
                if (!EditedCharacter(dialog)) {
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                }
                // Copies the character's records into the model with no row selected yet.
                history.Open(*EditedCharacter(dialog));
                historyDialog = dialog;
                historyList = DialogControl(dialog, IDC_HISTORY_LIST);
                const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
                adventurePage = CreateModelessDialog(instance, "HISTORYPAGEDLG", dialog, HistoryPageDlgProc);
                creationPage =
                    CreateModelessDialog(instance, "HISTORYCREATEDLG", dialog, HistoryCreateDlgProc);
                // If either page cannot be made, the dialog ends with Cancel and the character is
                // not touched.
                if (!adventurePage || !creationPage) {
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                }
                // Both pages take the adventure page's size and stand at 235, 0, so showing one
                // hides the other.
                RECT size = {};
                GetWindowRect(adventurePage, &size);
                for (HWND page : {adventurePage, creationPage})
                    SetWindowPos(page, nullptr, 235, 0, size.right - size.left, size.bottom - size.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
                SetupHistoryList();
                // The last row is the newest adventure, or the creation row when there are none
                // (RowCount() - 1 is then 0). The scroll moves down 20 units per row above it.
                const int last = history.RowCount() - 1;
                SendMessageA(historyList, LVM_SCROLL, 0, 20 * last);
                ShowHistoryRow(last);
                SelectHistoryRow(last);
                return TRUE;
            }
            case WM_NOTIFY: {
                const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
                if (notice->idFrom != IDC_HISTORY_LIST) return FALSE;
                // Only selection changes the dialog did not make itself show a row; those caused
                // by SelectHistoryRow or FillHistoryList arrive with movingList set.
                if (IsSelectionChange(notice) && !movingList) {
                    ShowHistoryRow(FirstSelectedRow(historyList));
                } else if (notice->code == static_cast<UINT>(NM_RCLICK) && history.Selected() >= 0) {
                    TrackListMenu(dialog, POPUP_LIST, kHistoryCommands, history.MenuState());
                }
                return FALSE;
            }
            case WM_COMMAND:
                switch (LOWORD(wParam)) {
                    case ID_LIST_ADD:
                        // Each command gets the current page texts so that the model stores the
                        // shown entry before it changes rows. Add also dates the new adventure
                        // today.
                        RunHistoryCommand(history.Add(ReadForms(), TodayString()));
                        return TRUE;
                    case ID_LIST_DELETE:
                        RunHistoryCommand(history.Remove(ReadForms()));
                        return TRUE;
                    case ID_LIST_UP:
                        RunHistoryCommand(history.MoveUp(ReadForms()));
                        return TRUE;
                    case ID_LIST_DOWN:
                        RunHistoryCommand(history.MoveDown(ReadForms()));
                        return TRUE;
                    case IDOK:
                        // Commit stores the shown entry first, so edits still standing in the page
                        // reach the character.
                        history.Commit(*EditedCharacter(dialog), ReadForms());
                        EndDialog(dialog, IDOK);
                        return TRUE;
                    // Cancel discards the model's edits, because nothing was written to the
                    // character.
                    case IDCANCEL:
                        EndDialog(dialog, IDCANCEL);
                        return TRUE;
                }
                return FALSE;
            case WM_DESTROY:
                // With historyDialog null, the pages' command handlers ignore any notices that
                // arrive while the windows are torn down.
                historyDialog = historyList = adventurePage = creationPage = nullptr;
                return FALSE;
        }
        return FALSE;
    });
}

INT_PTR CALLBACK HistoryPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG: {
                HWND growth = DialogControl(dialog, IDC_ADVENTURE_GROWTH);
                // An empty first item lets the growth be cleared back to none.
                SendMessageA(growth, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
                AddAbilityNames(growth);
                return FALSE;
            }
            case WM_COMMAND: {
                // Ignores notices raised while an entry is being written in, and any that come
                // when no history dialog is open.
                if (showingEntry || !historyDialog) return FALSE;
                const int id = LOWORD(wParam);
                const int code = HIWORD(wParam);
                // The title is sent to the model on each change. The list cell is rewritten only
                // when the text differs from the stored title.
                if (id == IDC_ADVENTURE_TITLE && code == EN_UPDATE) {
                    const std::string title = Text(dialog, IDC_ADVENTURE_TITLE);
                    if (history.SetShownTitle(title)) SetListViewCellText(historyList, history.Selected(), 1, title);
                } else if (id == IDC_ADVENTURE_GROWTH && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
                    HWND growth = DialogControl(dialog, IDC_ADVENTURE_GROWTH);
                    // During CBN_SELCHANGE the combo's edit text still holds the old value, so the
                    // chosen item is read. A typed change reads the edit text instead.
                    history.SetShownGrowth(code == CBN_SELCHANGE ? GetComboText(growth) : GetControlText(growth));
                    ShowHistoryTotals();
                } else if (IsAdventureLiveField(id) && code == EN_UPDATE) {
                    // Stores only the numeric fields that ReadNumbers takes into the selected
                    // adventure, then redraws totals and running balances.
                    history.StoreAdventureNumbers(ReadAdventureForm());
                    ShowHistoryTotals();
                } else if (IsAdventureNumberField(id) && code == EN_KILLFOCUS) {
                    ShowLeftNumber(DialogControl(dialog, id));
                }
                return TRUE;
            }
        }
        return FALSE;
    });
}

INT_PTR CALLBACK HistoryCreateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                return FALSE;
            case WM_COMMAND: {
                if (showingEntry || !historyDialog) return FALSE;
                const int id = LOWORD(wParam);
                // Each change to a creation number is stored at once and the totals and remainders
                // are redrawn. The date and memo wait until the record is stored.
                if (IsCreationNumberField(id) && HIWORD(wParam) == EN_UPDATE) {
                    history.StoreCreationNumbers(ReadCreationForm());
                    ShowHistoryTotals();
                } else if (IsCreationNumberField(id) && HIWORD(wParam) == EN_KILLFOCUS) {
                    ShowLeftNumber(DialogControl(dialog, id));
                }
                return TRUE;
            }
        }
        return FALSE;
    });
}
