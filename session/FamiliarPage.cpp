/*
 * Runs the session's familiar page. Choosing a kind fills the familiar combo and that kind's
 * equipment list, and choosing a familiar sets its level; either one triggers a full recomputation
 * that lists the familiar's parts with their stats. One part is selected at a time: its base,
 * equipment and user values show in edit fields, whose totals flow back into the parts list. The
 * FamiliarParts model keeps each part's user values, equipment ticks and current HP and MP across
 * part switches and partial recomputations. The flags filling and switching mark the page's own
 * writes, so list notifications and maximum changes caused by them are not taken as user edits.
 */
#include <windows.h>

#include <commctrl.h>

#include "records/TextUtil.h"
#include "session/FamiliarPageModel.h"
#include "session/SessionCharacter.h"
#include "session/SessionControls.h"
#include "session/SessionIds.h"
#include "session/SessionPages.h"
#include "session/SessionRules.h"
#include "session/SessionWindowModel.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

HWND page = nullptr;
HWND kindCombo = nullptr;
HWND familiarCombo = nullptr;
HWND equipmentList = nullptr;
HWND partsList = nullptr;

// The page's state for the program's run.
FamiliarParts parts;
// Codes of the equipment list's rows, in row order, so that a ticked row index picks its code.
std::vector<std::string> equipmentCodes;
// While the page writes its own lists, their item changes are its own.
bool filling = false;
// While another part is being loaded, a change of the maximum is that
// part's own, not a change the current value follows.
bool switching = false;

// The value rows of the selected part: base, equipment, user, result.
struct StatRow {
    // Control ids of one stat's four fields and its parts-list column. HP and MP have column 0,
    // because their cells show current/maximum instead.
    FamiliarStat stat;
    int base, equipment, user, result;
    int column;  // the parts-list cell of the result; 0 for none
};
const StatRow kStatRows[] = {
    {kFamiliarAccuracy, IDC_SB_ACCURACY_BASE, IDC_SB_ACCURACY_EQUIPMENT, IDC_SB_ACCURACY_USER,
     IDC_SB_ACCURACY_CHECK, 1},
    {kFamiliarStrike, IDC_SB_STRIKE_BASE, IDC_SB_STRIKE_EQUIPMENT, IDC_SB_STRIKE_USER, IDC_SB_STRIKE_TEXT, 2},
    {kFamiliarEvasion, IDC_SB_EVASION_BASE, IDC_SB_EVASION_EQUIPMENT, IDC_SB_EVASION_USER,
     IDC_SB_EVASION_CHECK, 3},
    {kFamiliarDefence, IDC_SB_DEFENSE_BASE, IDC_SB_DEFENSE_EQUIPMENT, IDC_SB_DEFENSE_USER,
     IDC_SB_DEFENSE_TOTAL, 4},
    {kFamiliarHp, IDC_SB_HPMAX_BASE, IDC_SB_HPMAX_EQUIPMENT, IDC_SB_HPMAX_USER, IDC_SB_HPMAX_TOTAL, 0},
    {kFamiliarMp, IDC_SB_MPMAX_BASE, IDC_SB_MPMAX_EQUIPMENT, IDC_SB_MPMAX_USER, IDC_SB_MPMAX_TOTAL, 0},
};

// These read and write this page's controls by id, using the page handle recorded in InitPage.
int Number(int id) { return GetTypedNumber(DialogControl(page, id)); }
void SetNumber(int id, int value) { SetDlgItemNumber(page, id, value); }
std::string Text(int id) { return GetControlText(DialogControl(page, id)); }

// Indices of the equipment rows whose boxes are ticked, taken from the list itself.
std::set<int> TickedEquipment() {
    std::set<int> ticked;
    for (int i = 0; i < GetListRowCount(equipmentList); ++i) {
        if (IsListRowChecked(equipmentList, i)) ticked.insert(i);
    }
    return ticked;
}

void SetTickedEquipment(const std::set<int>& ticked) {
    // Setting filling makes HandleMessage drop the notifications these check writes raise.
    filling = true;
    for (int i = 0; i < GetListRowCount(equipmentList); ++i)
        SetListRowChecked(equipmentList, i, ticked.count(i) != 0);
    filling = false;
}

// Writes each stat's equipment total for the ticked rows, then the two resistances' totals under
// their own revision keys.
void ShowEquipmentTotals() {
    const std::set<int> ticked = TickedEquipment();
    const SessionCharacterData& character = SessionCharacter();
    for (const StatRow& row : kStatRows) {
        SetNumber(row.equipment,
                  FamiliarEquipmentTotal(character, equipmentCodes, ticked, kFamiliarStatKeys[row.stat]));
    }
    SetNumber(IDC_SB_LIFE_EQUIPMENT,
              FamiliarEquipmentTotal(character, equipmentCodes, ticked, "使役生命抵抗力"));
    SetNumber(IDC_SB_SPIRIT_EQUIPMENT,
              FamiliarEquipmentTotal(character, equipmentCodes, ticked, "使役精神抵抗力"));
}

// A full recomputation (keep false) drops the per-part state: the parts
// model forgets its selection first, so that clearing the fields below
// stores nothing into any part.
void ShowFamiliarValues(bool keep) {
    if (!page) return;
    const std::string kind = GetComboText(kindCombo);
    const std::string familiar = GetComboText(familiarCombo);
    // With keep true, user values, ticks and current points survive; the selected part uses the
    // boxes ticked now.
    const FamiliarParts::Values values = parts.Recompute(
        SessionCharacter(), kind, familiar, Number(IDC_SB_LEVEL), equipmentCodes, TickedEquipment(), keep);
    if (!keep) {
        filling = true;
        // All part rows are deleted, so the listed count below is 0 and every new row starts with
        // full HP and MP.
        SendMessageA(partsList, LVM_DELETEALLITEMS, 0, 0);
        filling = false;
        // The new familiar starts with no box ticked and every equipment field at zero.
        SetTickedEquipment({});
        for (int id : {IDC_SB_ACCURACY_EQUIPMENT, IDC_SB_STRIKE_EQUIPMENT, IDC_SB_EVASION_EQUIPMENT,
                       IDC_SB_DEFENSE_EQUIPMENT, IDC_SB_HPMAX_EQUIPMENT, IDC_SB_MPMAX_EQUIPMENT,
                       IDC_SB_LIFE_EQUIPMENT, IDC_SB_SPIRIT_EQUIPMENT}) {
            SetNumber(id, 0);
        }
    }
    // A part already listed keeps its current HP and MP; a new one starts
    // full. Typed names can change the parts without a full recomputation.
    const int listed = GetListRowCount(partsList);
    ListRows rows;
    for (std::size_t i = 0; i < values.rows.size(); ++i) {
        const FamiliarParts::Row& row = values.rows[i];
        const int r = static_cast<int>(i);
        std::vector<std::string> cells = {row.part};
        for (int s = kFamiliarAccuracy; s <= kFamiliarDefence; ++s) cells.push_back(ToString(row.shown[s]));
        // HP and MP cells read current/maximum. For example, a new part with computed HP 12 shows
        // 12/12, while a listed row keeps its current cell text.
        for (int points : {kFamiliarHp, kFamiliarMp}) {
            const int column = static_cast<int>(cells.size());
            cells.push_back(r < listed ? GetListViewCellText(partsList, r, column)
                                       : ToString(row.computed[points]) + "/" + ToString(row.computed[points]));
        }
        rows.push_back(std::move(cells));
    }
    filling = true;
    OverwriteListRows(partsList, rows);
    filling = false;
    SetNumber(IDC_SB_LIFE_BASE, values.lifeResistance);
    SetNumber(IDC_SB_SPIRIT_BASE, values.spiritResistance);
    SetNumber(IDC_SB_MOVEMENT, values.movement);
    // A typed name can leave fewer parts than the row chosen before: that
    // row is gone, and writing its fields would make its cells anew.
    if (parts.Selected() >= static_cast<int>(values.rows.size())) parts.SetSelected(-1);
    const int selected = parts.Selected();
    if (selected >= 0) {
        const FamiliarStats computed = parts.Computed(selected);
        const FamiliarStats user = parts.User(selected);
        for (const StatRow& row : kStatRows) SetNumber(row.base, computed[row.stat]);
        for (const StatRow& row : kStatRows) SetNumber(row.user, user[row.stat]);
    } else {
        // With no part chosen, the first row is selected, and the list's change notification loads
        // that row through OnPartSelected.
        SelectListRow(partsList, 0);
    }
}

// Another part chosen: the one left keeps its ticks and current values,
// the chosen one shows its own. Its current HP and MP are its own too,
// whatever the maxima do while its values load.
void OnPartSelected() {
    const int chosen = FirstSelectedRow(partsList);
    const int old = parts.Selected();
    // Deselection also raises the notification; no selection, or the row already chosen, changes
    // nothing.
    if (chosen < 0 || chosen == old) return;
    // The new selection is set before the fields are written, because user-field edits are stored
    // by ShowStatRow into whichever part is selected.
    parts.SetSelected(chosen);
    if (old >= 0) {
        // The part being left keeps the ticks and current points still shown, read before the
        // fields are overwritten.
        parts.SetTicks(old, TickedEquipment());
        parts.SetCurrent(old, Number(IDC_SB_HP_CURRENT), Number(IDC_SB_MP_CURRENT));
    }
    // While switching is set, FollowMaximum moves the maxima but leaves the current HP and MP
    // alone.
    switching = true;
    const FamiliarStats user = parts.User(chosen);
    for (const StatRow& row : kStatRows) SetNumber(row.user, user[row.stat]);
    const FamiliarStats computed = parts.Computed(chosen);
    for (const StatRow& row : kStatRows) SetNumber(row.base, computed[row.stat]);
    SetTickedEquipment(parts.Ticks(chosen));
    ShowEquipmentTotals();
    switching = false;
    // Written after switching ends, so the chosen part's stored points are shown, not values
    // shifted by the maxima.
    SetNumber(IDC_SB_HP_CURRENT, parts.CurrentHp(chosen));
    SetNumber(IDC_SB_MP_CURRENT, parts.CurrentMp(chosen));
}

void OnEquipmentChanged(const NMLISTVIEW& change) {
    // Ticks belong to the selected part, so changes with no part selected, or during the page's
    // own writes, are ignored.
    if (filling || parts.Selected() < 0 || !IsCheckChange(change)) return;
    ShowEquipmentTotals();
}

// Stores the typed user value into the selected part, sums base, equipment and user, and writes
// the total to the result field and, for the four combat stats, to the part's list cell.
void ShowStatRow(const StatRow& row) {
    const int selected = parts.Selected();
    if (selected < 0) return;
    parts.SetUser(selected, row.stat, Number(row.user));
    // For example, base 5, equipment 2 and user -1 give 6.
    const int total = SumOf({Number(row.base), Number(row.equipment), Number(row.user)});
    switch (row.stat) {
        case kFamiliarDefence:
        case kFamiliarHp:
        case kFamiliarMp:
            SetNumber(row.result, total);
            break;
        default:
            // Accuracy, strike and evasion show their total as check text.
            SetTextIfChanged(DialogControl(page, row.result), FormatCheckDice(total));
            break;
    }
    if (row.column > 0) SetListViewCellText(partsList, selected, row.column, ToString(total));
}

// A new maximum moves the current value by the change.
void FollowMaximum(int total, int current, int maximum) {
    const int m = Number(total);
    const int c = Number(current);
    const int o = Number(maximum);
    SetNumber(maximum, m);
    // The current value becomes current minus old maximum plus new maximum. For example, current
    // 8, old maximum 10 and new total 12 give 10. The old maximum is read before it is
    // overwritten.
    if (!switching) SetNumber(current, SumOf({c, -static_cast<long long>(o), m}));
}

// Writes current/maximum into the label and into the selected part's list cell; OnCommand passes
// column 5 for HP and 6 for MP.
void ShowPoints(int current, int maximum, int text, int column, const char* label) {
    const std::string points = Text(current) + "/" + Text(maximum);
    if (parts.Selected() >= 0) SetListViewCellText(partsList, parts.Selected(), column, points);
    SetTextIfChanged(DialogControl(page, text), std::string(label) + " " + points);
}

void OnFamiliarChosen() {
    const int level =
        FamiliarLevel(SessionCharacter(), GetComboText(familiarCombo), GetComboSelection(kindCombo));
    SetNumber(IDC_SB_LEVEL, level);
    // A new familiar drops all per-part state.
    ShowFamiliarValues(false);
}

void FillSessionBeastEquipList() {
    const std::vector<std::string> names = FamiliarEquipmentOfKind(GetComboText(kindCombo));
    // Codes are looked up once here and stay parallel to the rows written below.
    equipmentCodes = FamiliarEquipmentCodes(names);
    ListRows rows;
    for (const std::string& name : names) rows.push_back({name});
    // A list of another kind starts with every box clear.
    filling = true;
    OverwriteListRows(equipmentList, rows, std::vector<bool>(rows.size(), false));
    filling = false;
}

void FillSessionBeastCombo() {
    FillCombo(familiarCombo, FamiliarNamesOfKind(GetComboText(kindCombo)));
    FillSessionBeastEquipList();
}

void OnCommand(int id, int code) {
    switch (id) {
        case IDOK:
        case IDCANCEL:
            EndDialog(page, id);
            return;
        case IDC_SB_KIND:
            // A new kind refills the familiars and equipment, then recomputes fully.
            if (code == CBN_SELCHANGE) {
                FillSessionBeastCombo();
                ShowFamiliarValues(false);
            }
            return;
        case IDC_SB_FAMILIAR:
            if (code == CBN_SELCHANGE) OnFamiliarChosen();
            return;
        case IDC_SB_LEVEL:
            // Each edit of the level recomputes fully, so the per-part state is dropped.
            if (code == EN_UPDATE) ShowFamiliarValues(false);
            return;
        case IDC_SB_RIDING:
        case IDC_SB_FLYING:
            // Riding and flying changes refresh the session fields, then recompute while keeping
            // per-part state.
            RefreshSessionFields();
            ShowFamiliarValues(true);
            return;
        // A changed total moves the shown maximum and, through FollowMaximum, the current value;
        // the notification code is not checked.
        case IDC_SB_HPMAX_TOTAL:
            FollowMaximum(IDC_SB_HPMAX_TOTAL, IDC_SB_HP_CURRENT, IDC_SB_HP_MAXIMUM);
            return;
        case IDC_SB_MPMAX_TOTAL:
            FollowMaximum(IDC_SB_MPMAX_TOTAL, IDC_SB_MP_CURRENT, IDC_SB_MP_MAXIMUM);
            return;
        case IDC_SB_HP_CURRENT:
        case IDC_SB_HP_MAXIMUM:
            ShowPoints(IDC_SB_HP_CURRENT, IDC_SB_HP_MAXIMUM, IDC_SB_HP_TEXT, 5, "HP");
            return;
        case IDC_SB_MP_CURRENT:
        case IDC_SB_MP_MAXIMUM:
            ShowPoints(IDC_SB_MP_CURRENT, IDC_SB_MP_MAXIMUM, IDC_SB_MP_TEXT, 6, "MP");
            return;
        default:
            break;
    }
    // A change to any life-resistance field redraws its check text from the three values; spirit
    // resistance below works the same way.
    if (id == IDC_SB_LIFE_BASE || id == IDC_SB_LIFE_EQUIPMENT || id == IDC_SB_LIFE_USER) {
        SetTextIfChanged(DialogControl(page, IDC_SB_LIFE_CHECK),
                         FormatCheckDice(SumOf({Number(IDC_SB_LIFE_BASE), Number(IDC_SB_LIFE_EQUIPMENT),
                                                Number(IDC_SB_LIFE_USER)})));
    }
    if (id == IDC_SB_SPIRIT_BASE || id == IDC_SB_SPIRIT_EQUIPMENT || id == IDC_SB_SPIRIT_USER) {
        SetTextIfChanged(DialogControl(page, IDC_SB_SPIRIT_CHECK),
                         FormatCheckDice(SumOf({Number(IDC_SB_SPIRIT_BASE), Number(IDC_SB_SPIRIT_EQUIPMENT),
                                                Number(IDC_SB_SPIRIT_USER)})));
    }
    // A change to any field of a stat redraws that stat's row.
    for (const StatRow& row : kStatRows) {
        if (id == row.base || id == row.equipment || id == row.user) ShowStatRow(row);
    }
}

void InitPage(HWND dialog) {
    page = dialog;
    kindCombo = DialogControl(dialog, IDC_SB_KIND);
    familiarCombo = DialogControl(dialog, IDC_SB_FAMILIAR);
    equipmentList = DialogControl(dialog, IDC_SB_EQUIPMENT);
    partsList = DialogControl(dialog, IDC_SB_PARTS);
    FillCombo(kindCombo, FamiliarKindNames());
    SendMessageA(kindCombo, CB_SETCURSEL, 0, 0);
    // Each opening of the page starts with an empty parts model.
    parts = FamiliarParts();
    FillSessionBeastCombo();
    SetupListView(partsList, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT, kFamiliarPartColumns,
                  static_cast<int>(std::size(kFamiliarPartColumns)));
    SetupListView(equipmentList, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                  kFamiliarEquipmentColumns, static_cast<int>(std::size(kFamiliarEquipmentColumns)));
    // The equipment list is filled again after its columns are set up; the first fill, inside
    // FillSessionBeastCombo, ran before SetupListView.
    FillSessionBeastEquipList();
}

INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitPage(dialog);
            return TRUE;
        case WM_COMMAND:
            if (dialog == page) OnCommand(LOWORD(wParam), HIWORD(wParam));
            return FALSE;
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            // Every item change made while filling is set stops here, before either list's handler
            // runs.
            if (dialog != page || !header || header->code != LVN_ITEMCHANGED || filling) return FALSE;
            if (header->hwndFrom == partsList) OnPartSelected();
            if (header->hwndFrom == equipmentList)
                OnEquipmentChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            return FALSE;
        }
        case WM_DESTROY:
            if (dialog == page) page = kindCombo = familiarCombo = equipmentList = partsList = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK SessionBeastDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        ShowLeftField(dialog, message, wParam);
        return HandleMessage(dialog, message, wParam, lParam);
    });
}

// A refresh from another tab recomputes while keeping per-part state.
void RefreshSessionBeastTab() { ShowFamiliarValues(true); }
