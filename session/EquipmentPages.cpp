/*
 * Runs two session dialog pages. The equipment page has a check-box armour list and an accessory
 * list whose right-click menu unequips, destroys, restores or moves accessories. The effect page
 * lists the running effects and adds or removes them by kind and name. Each page keeps its window
 * handles in file-scope globals that are set on WM_INITDIALOG and cleared on WM_DESTROY, so the
 * fill functions first check that their page exists. Changes go to the shared session character,
 * then RefreshSessionFields and the list fills redraw; the accessory fill also refreshes the other
 * session tabs.
 */
#include <windows.h>

#include <commctrl.h>

#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/EquipmentPageModels.h"
#include "session/SessionCharacter.h"
#include "session/SessionControls.h"
#include "session/SessionIds.h"
#include "session/SessionPages.h"
#include "session/SessionRules.h"
#include "window/ControlHelpers.h"
#include "window/Win32Handles.h"
#include "window/WindowGuard.h"

namespace {

// The sheet's pop-up menu resource: its accessory sub-menu and the items
// the session adds to it.
const char* const kPopupMenu = "POPUP";
// Position of the accessory sub-menu inside the loaded pop-up menu; position 0 of that sub-menu is
// in turn the equip sub-menu that lists body parts.
const int kOrnamentSubMenu = 2;
const UINT kUnequipCommand = 40151;
// A body part at position p gets command id kEquipPartFirst + p, so the range 60050 to 60149
// covers positions 0 to 99, and HandleEquipMessage accepts only ids in this range as equip
// commands.
const UINT kEquipPartFirst = 60050;
const UINT kEquipPartLast = 60050 + 99;

// The equipment page.
HWND equipPage = nullptr;
HWND protectorList = nullptr;
HWND ornamentList = nullptr;
// Set while a fill runs. A second fill reached through the refreshes it starts then returns at
// once, and OnProtectorChanged ignores the check changes raised by the page's own writes.
bool fillingProtectors = false;
bool fillingOrnaments = false;
// The rows the accessory list shows, as last written.
std::vector<OrnamentRow> ornamentRows;

// The effect page.
HWND effectPage = nullptr;
HWND effectList = nullptr;
HWND categoryCombo = nullptr;
HWND effectCombo = nullptr;
// Set while ShowActiveEffects rewrites the effect list, so OnEffectRowChanged does not take the
// check states written there as user edits.
bool showingEffects = false;

// Rebuilds one armour row per protector index, with each row's check box set from whether that
// piece is worn. Does nothing before the page exists or while a fill is already running.
void FillSessionProtectorList() {
    if (!equipPage || fillingProtectors) return;
    fillingProtectors = true;
    const SessionCharacterData& character = SessionCharacter();
    ListRows rows;
    std::vector<bool> equipped;
    for (int i = 0; i < character.GetProtectorCount(); ++i) {
        rows.push_back(ProtectorRowCells(character, i));
        equipped.push_back(character.IsProtectorEquipped(i));
    }
    OverwriteListRows(protectorList, rows, equipped);
    fillingProtectors = false;
}

// Every other page follows the accessories whether this page is made yet
// or not: the refreshes that pass through here reach them all.
void FillSessionOrnamentList() {
    // If refreshing the other tabs leads back here, this guard ends the loop at the second call.
    if (fillingOrnaments) return;
    fillingOrnaments = true;
    if (equipPage) {
        // Rows are stored so that a selected list index maps back to the accessory, part and index
        // it shows.
        ornamentRows = OrnamentRows(SessionCharacter());
        ListRows rows;
        for (const auto& row : ornamentRows) rows.push_back(row.Cells());
        OverwriteListRows(ornamentList, rows);
    }
    RefreshOtherSessionTabs(kRefreshSessionEquipTab);
    fillingOrnaments = false;
}

// The row the menu and its commands act on; none when out of the list.
const OrnamentRow* SelectedOrnamentRow() {
    const int row = FirstSelectedRow(ornamentList);
    // List rows and ornamentRows share indices because the list is written from them; a -1 or
    // stale selection gives null.
    if (row < 0 || static_cast<std::size_t>(row) >= ornamentRows.size()) return nullptr;
    return &ornamentRows[static_cast<std::size_t>(row)];
}

void ShowOrnamentMenu() {
    const OrnamentRow* row = SelectedOrnamentRow();
    if (!row) return;
    // The menu is loaded for this call only, so the items deleted and inserted below change the
    // loaded menu and not the resource.
    const MenuOwner menu(LoadMenuA(GetModuleHandleA(nullptr), kPopupMenu));
    if (!menu.Get()) return;
    HMENU ornament = GetSubMenu(menu.Get(), kOrnamentSubMenu);
    HMENU equip = ornament ? GetSubMenu(ornament, 0) : nullptr;
    if (equip) {
        // Drops the equip sub-menu's first item; the accepting body parts appended below fill the
        // sub-menu instead.
        DeleteMenu(equip, 0, MF_BYPOSITION);
        // Row kind picks the commands. Worn rows get unequip and destroy, and carried rows get
        // destroy only. Destroyed rows get restore, and then position 0 of the accessory menu, the
        // equip sub-menu, is deleted, so restore moves to the top.
        if (row->kind == OrnamentRowKind::kEquipped) {
            InsertMenuA(ornament, 1, MF_BYPOSITION | MF_STRING, kUnequipCommand, "外す");
            InsertMenuA(ornament, 2, MF_BYPOSITION | MF_STRING, ID_SE_DESTROY, "破壊");
        } else if (row->kind == OrnamentRowKind::kCarried) {
            InsertMenuA(ornament, 1, MF_BYPOSITION | MF_STRING, ID_SE_DESTROY, "破壊");
        } else {
            InsertMenuA(ornament, 1, MF_BYPOSITION | MF_STRING, ID_SE_RESTORE, "戻す");
            DeleteMenu(ornament, 0, MF_BYPOSITION);
        }
        // Destroyed accessories get no body parts; the others list each part that takes the
        // accessory's category.
        if (row->kind != OrnamentRowKind::kDestroyed) {
            for (const OrnamentPart& part : PartsAccepting(SessionCharacter(), row->ornament.category)) {
                // Stops at the first part whose id would pass kEquipPartLast, because such an id
                // would fall outside the range that HandleEquipMessage routes.
                if (kEquipPartFirst + part.position > kEquipPartLast) break;
                AppendMenuA(equip, MF_STRING, kEquipPartFirst + part.position, part.name.c_str());
            }
        }
        POINT cursor = {};
        GetCursorPos(&cursor);
        // With no return flag, the chosen command goes as WM_COMMAND to the equipment page, where
        // HandleEquipMessage routes it to OnOrnamentCommand while the row is still selected.
        TrackPopupMenu(ornament, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0,
                       equipPage, nullptr);
    }
}

// After any change the page makes to the armour or accessories: every
// situational field, this page's rows (a piece's code may change the other
// rows' values) and, through the accessory list, every other page.
void ShowEquipmentChange() {
    RefreshSessionFields();
    FillSessionProtectorList();
    FillSessionOrnamentList();
}

void OnOrnamentCommand(UINT id) {
    const OrnamentRow* selected = SelectedOrnamentRow();
    if (!selected) return;
    // The row is copied, so the command works on a value that stays valid when ShowEquipmentChange
    // rewrites ornamentRows.
    const OrnamentRow row = *selected;
    SessionCharacterData& character = SessionCharacter();
    if (id == kUnequipCommand) {
        UnequipOrnamentRow(character, row);
    } else if (id == ID_SE_DESTROY) {
        DestroyOrnamentRow(character, row);
    } else if (id == ID_SE_RESTORE) {
        RestoreOrnamentRow(character, row);
    } else {
        // Any other id that reaches here is in the equip range, so subtracting gives the part
        // position; for example, 60053 gives position 3.
        EquipOrnamentRow(character, row, static_cast<int>(id - kEquipPartFirst));
    }
    ShowEquipmentChange();
}

void OnProtectorChanged(const NMLISTVIEW& change) {
    // Only check-box changes count. Selection and focus changes are ignored, and so are the check
    // changes raised while the list is being filled.
    if (fillingProtectors || !IsCheckChange(change)) return;
    SessionCharacterData& character = SessionCharacter();
    const bool checked = IsCheckedState(change.uNewState);
    // A check that already matches the stored state does nothing, so no piece is equipped twice
    // and no refresh runs.
    if (checked == character.IsProtectorEquipped(change.iItem)) return;
    if (checked) {
        character.EquipProtector(change.iItem);
    } else {
        character.UnequipProtector(change.iItem);
    }
    ShowEquipmentChange();
}

// WM_INITDIALOG records the page and both lists in the globals that every other function in this
// file reads, then sets up their columns.
INT_PTR HandleEquipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            equipPage = dialog;
            protectorList = DialogControl(dialog, IDC_SE_PROTECTOR_LIST);
            ornamentList = DialogControl(dialog, IDC_SE_ORNAMENT_LIST);
            SetupListView(protectorList, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                          kProtectorColumns, static_cast<int>(std::size(kProtectorColumns)));
            SetupListView(ornamentList, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT, kOrnamentColumns,
                          static_cast<int>(std::size(kOrnamentColumns)));
            FillLastListColumn(protectorList);
            FillLastListColumn(ornamentList);
            return TRUE;
        case WM_COMMAND: {
            // Only the page recorded at initialisation acts on commands.
            if (dialog != equipPage) return FALSE;
            const UINT id = LOWORD(wParam);
            if (id == IDOK || id == IDCANCEL) {
                EndDialog(dialog, id);
            } else if (id == kUnequipCommand || id == ID_SE_DESTROY || id == ID_SE_RESTORE ||
                       (id >= kEquipPartFirst && id <= kEquipPartLast)) {
                OnOrnamentCommand(id);
            }
            // Returning FALSE leaves the command to the default dialog processing as well.
            return FALSE;
        }
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (dialog != equipPage || !header) return FALSE;
            if (header->hwndFrom == protectorList && header->code == LVN_ITEMCHANGED) {
                OnProtectorChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            } else if (header->hwndFrom == ornamentList && header->code == static_cast<UINT>(NM_RCLICK)) {
                ShowOrnamentMenu();
            }
            return FALSE;
        }
        case WM_DESTROY:
            // With the handles cleared, the fill functions return early while the page is gone.
            if (dialog == equipPage) equipPage = protectorList = ornamentList = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

// Fills the effect combo with the effects of the kind currently shown in the category combo.
void FillEffectCombo() { FillCombo(effectCombo, EffectNamesOfKind(GetComboText(categoryCombo))); }

// Shows the duration and remarks of the database record found by the combo's name, and the elapsed
// time the character holds for that name.
void OnEffectChosen() {
    const std::string name = GetComboText(effectCombo);
    const EffectData effect = database.effects.FindByName(name);
    SetDlgItemNumber(effectPage, IDC_SF_DURATION, effect.duration);
    SetDlgItemNumber(effectPage, IDC_SF_ELAPSED, SessionCharacter().GetEffectElapsed(name));
    SetTextIfChanged(DialogControl(effectPage, IDC_SF_REMARKS), effect.remarks);
}

void ShowActiveEffects() {
    if (!effectPage) return;
    const SessionCharacterData& character = SessionCharacter();
    ListRows rows;
    std::vector<bool> enabled;
    for (int i = 0; i < character.GetEffectCount(); ++i) {
        rows.push_back(EffectRowCells(character, i));
        // IsEffectEnabled gives an int flag; any nonzero value shows as ticked.
        enabled.push_back(character.IsEffectEnabled(i) != 0);
    }
    showingEffects = true;
    OverwriteListRows(effectList, rows, enabled);
    showingEffects = false;
}

void OnEffectRowChanged(const NMLISTVIEW& change) {
    if (showingEffects) return;
    SessionCharacterData& character = SessionCharacter();
    // A toggled box switches that effect and refreshes the fields. Any other change, such as a new
    // selection, loads the selected effect into the combos.
    if (IsCheckChange(change)) {
        const int enabled = IsCheckedState(change.uNewState) ? 1 : 0;
        if (enabled != character.IsEffectEnabled(change.iItem)) {
            character.SetEffectEnabled(change.iItem, enabled);
            RefreshSessionFields();
        }
        return;
    }
    const int row = FirstSelectedRow(effectList);
    // A selection beyond the running effects, or no selection, loads nothing.
    if (row < 0 || row >= character.GetEffectCount()) return;
    const EffectData effect = character.GetEffect(row);
    // The category is set first because the effect combo is filled from it; only then can the
    // effect's name be selected in that combo.
    SelectComboName(categoryCombo, effect.category);
    FillEffectCombo();
    SelectComboName(effectCombo, effect.name);
    OnEffectChosen();
}

// The added effect's row is chosen, whether it is new or was running.
void OnAddEffect() {
    const EffectData effect = database.effects.FindByName(GetComboText(effectCombo));
    // An effect record with an empty name adds nothing.
    if (effect.name.empty()) return;
    SessionCharacterData& character = SessionCharacter();
    // The number typed in the elapsed field becomes the new effect's starting elapsed time.
    character.AddEffect(effect, GetTypedNumber(DialogControl(effectPage, IDC_SF_ELAPSED)));
    ShowActiveEffects();
    DeselectAllListRows(effectList);
    // The row is found by name, because adding an effect that is already running may reuse that
    // effect's row.
    SelectListRow(effectList, EffectRowOf(character, effect.name));
    RefreshSessionFields();
}

void OnDeleteEffect() {
    const std::string name = GetComboText(effectCombo);
    if (name.empty()) return;
    // Removes by the name shown in the effect combo, not by the list's selection.
    SessionCharacter().RemoveEffect(name);
    ShowActiveEffects();
    RefreshSessionFields();
}

void OnEffectCommand(int id, int code) {
    switch (id) {
        case IDOK:
        case IDCANCEL:
            EndDialog(effectPage, id);
            break;
        case IDC_SF_CATEGORY:
            if (code == CBN_SELCHANGE) FillEffectCombo();
            break;
        case IDC_SF_EFFECT:
            if (code == CBN_SELCHANGE) OnEffectChosen();
            break;
        case IDC_SF_ADD:
            if (code == BN_CLICKED) OnAddEffect();
            break;
        case IDC_SF_DELETE:
            if (code == BN_CLICKED) OnDeleteEffect();
            break;
        // Any notification from this control refreshes the session fields; its code is not
        // checked.
        case IDC_SF_FALLEN:
            RefreshSessionFields();
            break;
        default:
            break;
    }
}

INT_PTR HandleEffectMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            effectPage = dialog;
            effectList = DialogControl(dialog, IDC_SF_LIST);
            categoryCombo = DialogControl(dialog, IDC_SF_CATEGORY);
            effectCombo = DialogControl(dialog, IDC_SF_EFFECT);
            SetupListView(effectList, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                          kEffectColumns, static_cast<int>(std::size(kEffectColumns)));
            // Only the categories are filled here; the effect combo stays empty until a category
            // is chosen or a row is selected.
            FillCombo(categoryCombo, EffectKindNames());
            return TRUE;
        case WM_COMMAND:
            if (dialog == effectPage) OnEffectCommand(LOWORD(wParam), HIWORD(wParam));
            return FALSE;
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (dialog == effectPage && header && header->hwndFrom == effectList &&
                header->code == LVN_ITEMCHANGED) {
                OnEffectRowChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            }
            return FALSE;
        }
        case WM_DESTROY:
            if (dialog == effectPage) effectPage = effectList = categoryCombo = effectCombo = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK SessionEquipDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The handler runs inside NoThrow with FALSE as its fallback result.
    return NoThrow<INT_PTR>(FALSE, [&] { return HandleEquipMessage(dialog, message, wParam, lParam); });
}

INT_PTR CALLBACK SessionEffectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        // Each message goes to ShowLeftField before the page's own handler.
        ShowLeftField(dialog, message, wParam);
        return HandleEffectMessage(dialog, message, wParam, lParam);
    });
}

// Other tabs call this entry point. The armour fill returns early when the page is not open, but
// the accessory fill still refreshes the other tabs.
void RefreshSessionEquipTab() {
    FillSessionProtectorList();
    FillSessionOrnamentList();
}

void RefreshSessionEffectTab() {
    if (!effectPage) return;
    ShowActiveEffects();
    // Sends the effect combo's selection-change command, so OnEffectChosen reloads the duration,
    // elapsed time and remarks of the current effect.
    SendMessageA(effectPage, WM_COMMAND, MAKEWPARAM(IDC_SF_EFFECT, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(effectCombo));
}
