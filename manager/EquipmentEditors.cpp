/*
 * Runs the four modal equipment editors through one template. Each record kind keeps its window
 * and its EquipmentEditorModel in a per-type global from WM_INITDIALOG until OK or Cancel. Open
 * builds the model from the sheet's selected row, fills the category, rank and name combos, then
 * calls FinishOpening and shows the entry. Command routes the notifications: a category or rank
 * change stores the controls and refills the names, a name choice copies a record, and typing in a
 * base or code edit stores that one field and redraws the value rows. OK and Cancel hand over to
 * the model, and Close drops the model before EndDialog.
 */
#include "manager/EquipmentEditors.h"

#include <optional>
#include <string>
#include <type_traits>

#include "manager/EditorControls.h"
#include "manager/EquipmentEditorModels.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

// One editor of each kind can be open at a time: its window and its model
// live here from the creation message to OK or Cancel.
template <class T>
struct OpenEditor {
    // Null while no editor of this kind is open; WM_COMMAND only drives the model when the message
    // comes from this very window.
    HWND dialog = nullptr;
    // Empty before Open and after Close. It is emplaced rather than assigned, because the model
    // holds a reference to the character and a const copy of it.
    std::optional<EquipmentEditorModel<T>> model;
};

// A variable template, so each record kind has its own instance and a weapon editor never sees the
// state of an armour editor.
template <class T>
OpenEditor<T> editor;

// The primary value 0 is never used: the four specializations give each kind the sheet list whose
// selected row picks the slot.
template <class T>
constexpr int kSheetList = 0;
template <>
constexpr int kSheetList<WeaponData> = IDC_WEAPON_LIST;
template <>
constexpr int kSheetList<ProtectorData> = IDC_PROTECTOR_LIST;
template <>
constexpr int kSheetList<OrnamentData> = IDC_ORNAMENT_LIST;
template <>
constexpr int kSheetList<ItemData> = IDC_ITEM_LIST;

// Lets the body-part combo code compile only for accessories, through if constexpr.
template <class T>
constexpr bool kIsOrnament = std::is_same_v<T, OrnamentData>;

template <class T>
HWND Control(int id) {
    // Only meaningful while an editor of kind T is open; otherwise the handle is null.
    return DialogControl(editor<T>.dialog, id);
}

template <class T>
bool IsNumberField(int id) {
    // A linear search of the kind's field table in which the first matching id decides. An id that
    // is not a field gives false, so losing focus in any other edit reformats nothing.
    for (const EquipmentField<T>& field : EquipmentKind<T>::Fields())
        if (field.id == id) return field.kind == FieldKind::Number;
    return false;
}

template <class T>
std::string ComboText(int id) {
    // Id 0 marks a control the kind lacks (kRankId of accessories and items), which reads as an
    // empty text instead of querying control 0.
    return id == 0 ? std::string() : GetComboText(Control<T>(id));
}

// Lv and 能力 show "―" when the weapon's class does not train the value.
void ShowPart(HWND dialog, int id, const std::optional<int>& value) {
    if (value)
        SetDlgItemNumber(dialog, id, *value);
    else
        SetTextIfChanged(DialogControl(dialog, id), "―");
}

// The base edit is left alone when it is the one being typed in: writing
// it back would move the caret and turn an emptied field into "0".
void ShowValueRow(HWND dialog, const ValueRowView& row, bool withBase) {
    if (withBase) SetDlgItemNumber(dialog, row.baseId, row.base);
    SetDlgItemNumber(dialog, row.revisionId, row.revision);
    SetDlgItemNumber(dialog, row.totalId, row.total);
    // A level id of 0 means the row has no Lv and 能力 columns, and the ability id is then not
    // looked at either.
    if (row.levelId != 0) {
        ShowPart(dialog, row.levelId, row.level);
        ShowPart(dialog, row.abilityId, row.ability);
    }
}

template <class T>
void ShowRow(int baseId) {
    // The exported wrappers can be called with no editor of the kind open, and then this does
    // nothing.
    if (!editor<T>.model) return;
    // An id that is not the base edit of a row yields no view and nothing is shown.
    if (const auto row = editor<T>.model->ValueRowOf(baseId)) ShowValueRow(editor<T>.dialog, *row, true);
}

template <class T>
void ShowSlot() {
    if (!editor<T>.model) return;
    HWND dialog = editor<T>.dialog;
    // A copy, because the control writes below can raise notifications that change the model's
    // entry partway through.
    const T entry = editor<T>.model->Entry();
    for (const EquipmentField<T>& field : EquipmentKind<T>::Fields()) {
        HWND control = DialogControl(dialog, field.id);
        switch (field.kind) {
            case FieldKind::Combo:
                SelectComboName(control, entry.*field.text);
                break;
            case FieldKind::Text:
            case FieldKind::Remarks:
                SetTextIfChanged(control, entry.*field.text);
                break;
            case FieldKind::Number:
                SetDlgItemNumber(dialog, field.id, entry.*field.number);
                break;
            case FieldKind::Flag:
                // Any nonzero flag number shows as checked.
                SendMessageA(control, BM_SETCHECK, entry.*field.number != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
                break;
        }
    }
    // The writes above may have raised notifications; the rows are shown
    // from the entry in any case.
    if (!editor<T>.model) return;
    // Redrawing the whole slot includes the base edits, unlike the per-keystroke redraws in
    // Command.
    for (const ValueRowView& row : editor<T>.model->ValueRows()) ShowValueRow(dialog, row, true);
}

template <class T>
typename EquipmentEditorModel<T>::Texts ReadControls() {
    // Every field of the kind gets one text, keyed by its control id.
    typename EquipmentEditorModel<T>::Texts texts;
    for (const EquipmentField<T>& field : EquipmentKind<T>::Fields()) {
        HWND control = Control<T>(field.id);
        switch (field.kind) {
            case FieldKind::Combo:
                texts[field.id] = GetComboText(control);
                break;
            case FieldKind::Text:
            case FieldKind::Remarks:
            case FieldKind::Number:
                texts[field.id] = GetControlText(control);
                break;
            case FieldKind::Flag: {
                const bool ticked = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
                // The box is stored as the one-character text "1" or "0", which is the form Texts
                // expects.
                texts[field.id] = std::string(1, ticked ? '1' : '0');
                break;
            }
        }
    }
    return texts;
}

template <class T>
void StoreSlot() {
    if (editor<T>.model) editor<T>.model->Store(ReadControls<T>());
}

// The name list (and an accessory's body parts) for the chosen category and
// rank. The body-part text stays when the new list no longer holds it.
template <class T>
void FillNameChoices() {
    using Kind = EquipmentKind<T>;
    // The category is read once, so that the name list and the body-part list follow the same
    // text.
    const std::string category = ComboText<T>(Kind::kCategoryId);
    // For kinds without a rank, ComboText gives an empty rank text.
    FillComboNames(Control<T>(Kind::kNameId), editor<T>.model->NameChoices(category, ComboText<T>(Kind::kRankId)),
                   true);
    if constexpr (kIsOrnament<T>) {
        HWND parts = Control<T>(IDC_ORNAMENT_PART);
        // The part text is read before the refill and selected again afterwards.
        const std::string part = GetComboText(parts);
        FillComboNames(parts, editor<T>.model->PartChoices(category), true);
        SelectComboName(parts, part);
    }
}

template <class T>
void FillNameList() {
    if (!editor<T>.model) return;
    // The controls are stored first because ShowSlot below writes the entry back into them;
    // without this, values typed since the last store would be overwritten.
    StoreSlot<T>();
    FillNameChoices<T>();
    editor<T>.model->SetCategory(ComboText<T>(EquipmentKind<T>::kCategoryId),
                                 ComboText<T>(EquipmentKind<T>::kRankId));
    ShowSlot<T>();
}

template <class T>
void Open(HWND dialog) {
    using Kind = EquipmentKind<T>;
    // Drops any model left by an earlier editor of this kind before the handle is replaced.
    editor<T>.model.reset();
    editor<T>.dialog = dialog;
    // The row number goes straight to the model, whose declaration takes -1 as a new entry
    // appended at the end.
    const int row = FirstSelectedRow(GetSheetControl(kSheetList<T>));
    // EditedCharacter was checked to be non-null at WM_INITDIALOG before Open was called.
    EquipmentEditorModel<T>& model = editor<T>.model.emplace(*EditedCharacter(dialog), row);
    // The backup is the entry as it was at opening; the combos are selected from it before
    // FinishOpening puts the entry in place.
    const T& entry = model.Backup();

    FillComboNames(Control<T>(Kind::kCategoryId), model.CategoryChoices(), false);
    SelectComboName(Control<T>(Kind::kCategoryId), entry.category);
    if constexpr (Kind::kRankId != 0) {
        FillComboNames(Control<T>(Kind::kRankId), model.RankChoices(), false);
        SelectComboName(Control<T>(Kind::kRankId), entry.rank);
    }
    // Filled from the category and rank just selected, so the name combo lists the records of the
    // backup's own category.
    FillNameChoices<T>();
    // Must come before ShowSlot, which reads the entry from the character at the slot.
    model.FinishOpening();
    ShowSlot<T>();
    // Last, because ShowSlot does not touch the part combo; a carried accessory selects the empty
    // saved part.
    if constexpr (kIsOrnament<T>) SelectComboName(Control<T>(IDC_ORNAMENT_PART), model.SavedPart());
}

template <class T>
void Close(int result) {
    HWND dialog = editor<T>.dialog;
    // The model and handle are cleared before EndDialog, so any message arriving while the window
    // goes down fails the guard in the dialog procedure and the guards in the wrappers.
    editor<T>.model.reset();
    editor<T>.dialog = nullptr;
    EndDialog(dialog, result);
}

template <class T>
void Command(int id, int code) {
    using Kind = EquipmentKind<T>;
    // Reached only when the model is present, as the dialog procedure checks it first.
    EquipmentEditorModel<T>& model = *editor<T>.model;
    if (id == IDOK) {
        // Only accessories have a body part; every other kind passes an empty text.
        const std::string part = kIsOrnament<T> ? GetComboText(Control<T>(IDC_ORNAMENT_PART)) : std::string();
        model.Ok(ComboText<T>(Kind::kNameId), ReadControls<T>(), part);
        Close<T>(IDOK);
    } else if (id == IDCANCEL) {
        model.Cancel();
        Close<T>(IDCANCEL);
    } else if (code == CBN_SELCHANGE && (id == Kind::kCategoryId || (Kind::kRankId != 0 && id == Kind::kRankId))) {
        FillNameList<T>();
    } else if (code == CBN_SELCHANGE && id == Kind::kNameId) {
        // The slot is shown again afterwards so the controls carry the copied record.
        model.ChooseName(ComboText<T>(Kind::kNameId), ComboText<T>(Kind::kCategoryId), ComboText<T>(Kind::kRankId));
        ShowSlot<T>();
    } else if (code == EN_UPDATE && model.ValueRowOf(id)) {
        model.StoreField(id, GetControlText(Control<T>(id)));
        // Asked again after the store to get the recalculated revision and total. It is known to
        // be present, because the same id matched a row in the condition above.
        ShowValueRow(editor<T>.dialog, *model.ValueRowOf(id), false);
    } else if (code == EN_KILLFOCUS && IsNumberField<T>(id)) {
        // What OK stores: emptied, it shows 0.
        ShowLeftNumber(DialogControl(editor<T>.dialog, id));
    } else if (code == EN_UPDATE && Kind::kCodeId != 0 && id == Kind::kCodeId) {
        // A code change can move every row, so all of them are redrawn, with each base edit left
        // alone.
        model.StoreField(id, GetControlText(Control<T>(id)));
        for (const ValueRowView& row : model.ValueRows()) ShowValueRow(editor<T>.dialog, row, false);
    }
}

template <class T>
INT_PTR EquipmentDialogProc(HWND dialog, UINT message, WPARAM wParam) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                // One opened for no character has nothing to edit.
                if (EditedCharacter(dialog))
                    Open<T>(dialog);
                else
                    EndDialog(dialog, IDCANCEL);
                // Returning TRUE from WM_INITDIALOG lets the system give the default control the
                // focus.
                return TRUE;
            case WM_COMMAND:
                // A message from another window, or one arriving after a failed opening, does not
                // reach the model.
                if (dialog == editor<T>.dialog && editor<T>.model) {
                    Command<T>(LOWORD(wParam), HIWORD(wParam));
                } else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                    // An opening that failed leaves nothing to commit.
                    EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
        }
        return FALSE;
    });
}

}  // namespace

// The creation parameter is unused, since each editor finds its row from the sheet list.
INT_PTR CALLBACK WeaponDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return EquipmentDialogProc<WeaponData>(dialog, message, wParam);
}

INT_PTR CALLBACK ProtectorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return EquipmentDialogProc<ProtectorData>(dialog, message, wParam);
}

INT_PTR CALLBACK OrnamentDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return EquipmentDialogProc<OrnamentData>(dialog, message, wParam);
}

INT_PTR CALLBACK ItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return EquipmentDialogProc<ItemData>(dialog, message, wParam);
}

// Each wrapper does nothing when no editor of its kind is open, because every template it calls
// checks the model first.
void ShowWeaponSlot() { ShowSlot<WeaponData>(); }
void StoreWeaponSlot() { StoreSlot<WeaponData>(); }
void FillWeaponNameList() { FillNameList<WeaponData>(); }
// Each row is named by the id of its base edit, which is the key ValueRowOf matches.
void ShowWeaponStrengthRow() { ShowRow<WeaponData>(IDC_WEAPON_STRENGTH); }
void ShowWeaponAccuracyRow() { ShowRow<WeaponData>(IDC_WEAPON_ACCURACY); }
void ShowWeaponPowerRow() { ShowRow<WeaponData>(IDC_WEAPON_POWER); }
void ShowWeaponCriticalRow() { ShowRow<WeaponData>(IDC_WEAPON_CRITICAL); }
void ShowWeaponDamageRow() { ShowRow<WeaponData>(IDC_WEAPON_DAMAGE); }

void ShowProtectorSlot() { ShowSlot<ProtectorData>(); }
void StoreProtectorSlot() { StoreSlot<ProtectorData>(); }
void FillProtectorNameList() { FillNameList<ProtectorData>(); }
void ShowProtectorStrengthRow() { ShowRow<ProtectorData>(IDC_PROTECTOR_STRENGTH); }
void ShowProtectorEvasionRow() { ShowRow<ProtectorData>(IDC_PROTECTOR_EVASION); }
void ShowProtectorDefenseRow() { ShowRow<ProtectorData>(IDC_PROTECTOR_DEFENSE); }

void ShowOrnamentSlot() { ShowSlot<OrnamentData>(); }
void StoreOrnamentSlot() { StoreSlot<OrnamentData>(); }
void FillOrnamentNameList() { FillNameList<OrnamentData>(); }

void ShowItemSlot() { ShowSlot<ItemData>(); }
void StoreItemSlot() { StoreSlot<ItemData>(); }
void FillItemNameList() { FillNameList<ItemData>(); }
