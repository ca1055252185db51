/*
 * Runs the weapon page of the session window. The page, list and bullet combo handles live in file
 * statics that are set on WM_INITDIALOG and cleared on WM_DESTROY, and every exported function
 * returns early while page is null. Selecting or checking a list row writes the row's base values
 * into the fields and equips or unequips the weapon. Edits to a row of fields recompute that row's
 * check text, damage text or range total. Firing lowers the loaded count and takes the bullet's
 * mental point cost from the session window's MP field.
 */
#include <windows.h>

#include <commctrl.h>

#include "records/TextUtil.h"
#include "session/SessionCharacter.h"
#include "session/SessionControls.h"
#include "session/SessionIds.h"
#include "session/SessionPages.h"
#include "session/SessionRules.h"
#include "session/SessionWindow.h"
#include "session/SessionWindowModel.h"
#include "session/WeaponPageModel.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

// Only valid between InitPage and WM_DESTROY of the same dialog; the exported functions test page
// before touching list or bulletCombo.
HWND page = nullptr;
HWND list = nullptr;
HWND bulletCombo = nullptr;
// While the page writes its own rows, their item changes are its own.
bool filling = false;

// The controls that serve guns only.
const int kGunControls[] = {IDC_SW_BULLET, IDC_SW_BULLET_COST, IDC_SW_BULLETS_PER_USE, IDC_SW_CONSUME,
                            IDC_SW_BULLET_REMARKS};

// Reads the number typed in one of this page's controls.
int Number(int id) { return GetTypedNumber(DialogControl(page, id)); }
void SetNumber(int id, int value) { SetDlgItemNumber(page, id, value); }

// With nothing selected the row is -1: the values come from the default weapon and an empty loaded
// cell is split. The gun-only controls are enabled or disabled to match the selected weapon.
void ShowSelectedWeaponValues() {
    const int row = FirstSelectedRow(list);
    const SelectedWeaponValues values =
        GetSelectedWeaponValues(SessionCharacter(), row, GetComboText(bulletCombo));
    SetNumber(IDC_SW_ACCURACY_BASE, values.accuracy);
    SetNumber(IDC_SW_POWER_BASE, values.power);
    SetNumber(IDC_SW_CRITICAL_BASE, values.critical);
    SetNumber(IDC_SW_EXTRA_BASE, values.extraDamage);
    SetNumber(IDC_SW_RANGE_BASE, values.range);
    const LoadedBullets loaded =
        SplitLoadedCell(row >= 0 ? GetListViewCellText(list, row, kWeaponLoadedColumn) : "");
    SetTextIfChanged(DialogControl(page, IDC_SW_LOADED), loaded.loaded);
    SetTextIfChanged(DialogControl(page, IDC_SW_MAGAZINE), loaded.magazine);
    for (int id : kGunControls) EnableWindow(DialogControl(page, id), values.gun);
}

// Gathers all nine power, critical and extra fields plus the Ｃなし check, so an edit in any one of
// them redraws the whole damage text for the selected row.
void ShowDamageText() {
    WeaponDamageInputs in;
    in.powerBase = Number(IDC_SW_POWER_BASE);
    in.powerSituational = Number(IDC_SW_POWER_SITUATIONAL);
    in.powerUser = Number(IDC_SW_POWER_USER);
    in.criticalBase = Number(IDC_SW_CRITICAL_BASE);
    in.criticalSituational = Number(IDC_SW_CRITICAL_SITUATIONAL);
    in.criticalUser = Number(IDC_SW_CRITICAL_USER);
    in.noCritical = IsItemChecked(page, IDC_SW_NO_CRITICAL);
    in.extraBase = Number(IDC_SW_EXTRA_BASE);
    in.extraSituational = Number(IDC_SW_EXTRA_SITUATIONAL);
    in.extraUser = Number(IDC_SW_EXTRA_USER);
    SetTextIfChanged(DialogControl(page, IDC_SW_DAMAGE_TEXT),
                     WeaponDamageText(SessionCharacter(), FirstSelectedRow(list), in));
}

// For example, base 5, situational 0 and user 2 give 7, which shows as 4 while 射程/2 is active.
void ShowRangeTotal() {
    SetNumber(IDC_SW_RANGE_TOTAL,
              WeaponRangeTotal(Number(IDC_SW_RANGE_BASE), Number(IDC_SW_RANGE_SITUATIONAL),
                               Number(IDC_SW_RANGE_USER), IsSessionKeywordActive("射程/2")));
}

// A chosen bullet replaces the power base with its own power and fills in the cost, which is
// already reduced, along with the per-use count and remarks. The session fields are refreshed
// afterwards.
void OnBulletChosen() {
    const BulletValues bullet = GetBulletValues(GetComboText(bulletCombo));
    SetNumber(IDC_SW_POWER_BASE, bullet.power);
    SetNumber(IDC_SW_BULLET_COST, bullet.cost);
    SetNumber(IDC_SW_BULLETS_PER_USE, bullet.bulletsPerUse);
    SetTextIfChanged(DialogControl(page, IDC_SW_BULLET_REMARKS), bullet.remarks);
    RefreshSessionFields();
}

// The typed count stops at the magazine and the row's cell follows it.
void OnLoadedChanged() {
    // With a magazine of 6, a typed 9 is written back as 6 and the row's cell becomes "6/6". A
    // count within range is left as typed. With no selected row the field is clamped, but no cell
    // is written.
    const int row = FirstSelectedRow(list);
    const int magazine = SessionCharacter().GetWeaponMagazine(row);
    const int typed = Number(IDC_SW_LOADED);
    const int loaded = ClampLoaded(typed, magazine);
    if (loaded != typed) SetNumber(IDC_SW_LOADED, loaded);
    if (row >= 0) SetListViewCellText(list, row, kWeaponLoadedColumn, LoadedCell(loaded, magazine));
}

// For example, loaded 5, 2 per use and cost 3 leave 3 loaded and lower the session window's MP by
// 3. A shot that does not fire returns cost 0, so MP is left alone. The subtraction goes through
// SumOf, so it clamps instead of wrapping.
void OnConsume() {
    const Shot shot =
        FireShot(Number(IDC_SW_LOADED), Number(IDC_SW_BULLETS_PER_USE), Number(IDC_SW_BULLET_COST));
    SetNumber(IDC_SW_LOADED, shot.loaded);
    if (shot.cost == 0) return;
    HWND window = GetSessionWindow();
    SetDlgItemNumber(window, IDC_SS_MP_CURRENT,
                     SumOf({GetTypedNumber(DialogControl(window, IDC_SS_MP_CURRENT)),
                            -static_cast<long long>(shot.cost)}));
}

// Changes made while the page rewrites its own rows are ignored. A checkbox change acts only when
// it differs from the character's equipped state, so a repeated notice does not equip twice. The
// other tabs are refreshed only after an actual equip change. Any item change, including a plain
// selection, re-shows the values.
void OnListItemChanged(const NMLISTVIEW& change) {
    if (filling) return;
    SessionCharacterData& character = SessionCharacter();
    if (IsCheckChange(change)) {
        const bool checked = IsCheckedState(change.uNewState);
        if (checked != character.IsWeaponEquipped(change.iItem)) {
            if (checked) {
                character.EquipWeapon(change.iItem);
            } else {
                character.UnequipWeapon(change.iItem);
            }
            RefreshOtherSessionTabs(kRefreshSessionWeaponTab);
        }
    }
    ShowSelectedWeaponValues();
    RefreshSessionFields();
}

// Edit notifications are not filtered by code: any command from a field in the accuracy,
// power-to-extra or range id ranges recomputes its result. This relies on each group's ids being
// contiguous. Reload copies the magazine field into the loaded field.
void OnCommand(int id, int code) {
    switch (id) {
        case IDOK:
        case IDCANCEL:
            EndDialog(page, id);
            return;
        case IDC_SW_AMBIDEXTROUS:
            RefreshSessionFields();
            return;
        case IDC_SW_BULLET:
            OnBulletChosen();
            return;
        case IDC_SW_CONSUME:
            if (code == BN_CLICKED) OnConsume();
            return;
        case IDC_SW_RELOAD:
            if (code == BN_CLICKED) SetNumber(IDC_SW_LOADED, Number(IDC_SW_MAGAZINE));
            return;
        case IDC_SW_LOADED:
            OnLoadedChanged();
            return;
        default:
            break;
    }
    if (id >= IDC_SW_ACCURACY_BASE && id <= IDC_SW_ACCURACY_USER) {
        SetTextIfChanged(DialogControl(page, IDC_SW_ACCURACY_CHECK),
                         CheckTextOf(Number(IDC_SW_ACCURACY_BASE), Number(IDC_SW_ACCURACY_SITUATIONAL),
                                     Number(IDC_SW_ACCURACY_USER)));
    }
    if (id >= IDC_SW_POWER_BASE && id <= IDC_SW_EXTRA_USER) ShowDamageText();
    if (id >= IDC_SW_RANGE_BASE && id <= IDC_SW_RANGE_USER) ShowRangeTotal();
}

// The handles are stored before FillBulletCombo is called, because it does nothing while page is
// null.
void InitPage(HWND dialog) {
    page = dialog;
    list = DialogControl(dialog, IDC_SW_LIST);
    bulletCombo = DialogControl(dialog, IDC_SW_BULLET);
    SetupListView(list, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, kWeaponColumns,
                  static_cast<int>(std::size(kWeaponColumns)));
    FillLastListColumn(list);
    FillBulletCombo();
}

// The page test drops commands and notices meant for any other dialog using this procedure. Every
// message except WM_INITDIALOG returns FALSE, leaving default handling to the dialog manager.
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
            if (dialog == page && header && header->hwndFrom == list && header->code == LVN_ITEMCHANGED) {
                OnListItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            }
            return FALSE;
        }
        case WM_DESTROY:
            // Cleared only when the page itself is destroyed, after which the exported functions
            // become no-ops.
            if (dialog == page) page = list = bulletCombo = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

// ShowLeftField sees every message before the page's own handler does.
INT_PTR CALLBACK SessionWeaponDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        ShowLeftField(dialog, message, wParam);
        return HandleMessage(dialog, message, wParam, lParam);
    });
}

// A freshly listed gun is fully loaded; a listed one keeps its count.
void FillSessionWeaponList() {
    // Loaded counts are kept by row index: row i keeps the text of row i already in the list. A
    // row with no text, such as a new one, starts full, so a magazine of 6 gives "6/6". The
    // filling flag is raised around the overwrite so its item changes are not taken as user
    // actions, and the values are shown once afterwards.
    if (!page) return;
    const SessionCharacterData& character = SessionCharacter();
    const int count = character.GetWeaponCount();
    ListRows rows;
    std::vector<bool> equipped;
    for (int i = 0; i < count; ++i) {
        std::string loaded =
            i < GetListRowCount(list) ? GetListViewCellText(list, i, kWeaponLoadedColumn) : "";
        if (loaded.empty()) {
            const int magazine = character.GetWeaponMagazine(i);
            loaded = LoadedCell(magazine, magazine);
        }
        rows.push_back(WeaponRowCells(character, i, loaded));
        equipped.push_back(character.IsWeaponEquipped(i));
    }
    filling = true;
    OverwriteListRows(list, rows, equipped);
    filling = false;
    ShowSelectedWeaponValues();
}

void FillBulletCombo() {
    if (page) FillCombo(bulletCombo, UsableBulletNames(SessionCharacter()));
}

// A row still chosen is not taken off and chosen again, which would show
// every value without a weapon in between: what choosing it does is done.
void RefreshSessionWeaponTab() {
    // The selection is captured before refilling. If the same single row is still selected and
    // focused afterwards, the page scrolls to it and shows its values directly. Otherwise it is
    // selected again. The synthetic EN_UPDATE from the power base falls in the power-to-extra
    // range of OnCommand, so the damage text is always redrawn.
    if (!page) return;
    const int selected = FirstSelectedRow(list);
    FillSessionWeaponList();
    const UINT chosen = LVIS_SELECTED | LVIS_FOCUSED;
    if (selected >= 0 && FirstSelectedRow(list) == selected &&
        ListView_GetNextItem(list, selected, LVNI_SELECTED) < 0 &&
        ListView_GetItemState(list, selected, chosen) == chosen) {
        ListView_EnsureVisible(list, selected, FALSE);
        ShowSelectedWeaponValues();
        RefreshSessionFields();
    } else if (selected >= 0) {
        SelectListRow(list, selected);
    }
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SW_POWER_BASE, EN_UPDATE),
                 reinterpret_cast<LPARAM>(DialogControl(page, IDC_SW_POWER_BASE)));
}

// Rebuilds the bullet list for the current character before selecting the first weapon row.
void RefillBulletsAndSelectFirstWeapon() {
    if (!page) return;
    FillBulletCombo();
    SelectListRow(list, 0);
}
