/*
 * Builds one name-only DataPage per record list: each page shows the record's name in its dialog's
 * name edit, stores the edit's text as the name of the stored record, and lists the chosen file's
 * records by name. NamePageOf keeps one page per record type and makes its dialog on first use,
 * and the dialog procedure renames the pane's selected row as an edit's text changes.
 */
#include "editor/PlaceholderPages.h"

#include <string>

#include "editor/DataPage.h"
#include "editor/EditorDatabase.h"
#include "editor/EditorIds.h"
#include "editor/EditorShell.h"
#include "editor/PageRecords.h"
#include "editor/RecordListPane.h"
#include "editor/WindowGuard.h"
#include "manager/ControlHelpers.h"

namespace {

template <class T>
class NamePage final : public DataPage {
public:
    NamePage(const char* name, DatabaseList<T>& records, int nameEdit)
        : DataPage(name, &records), records(records), nameEdit(nameEdit) {}

    void FillList() override {
        ShowRecordRows(NameRows(records.GetRecords(ListIndex(GetSelectedDataFile()))));
    }

    void StoreRecord(int file, int index) override {
        if (index < 0) return;
        // Starting from the stored record keeps every field but the name; -1 stores nothing, and
        // StoreRecordAt skips an index the file lacks.
        T record = RecordToShow(records, file, index);
        record.name = GetControlText(GetDlgItem(GetWindow(), nameEdit));
        StoreRecordAt(records, file, index, record);
    }

    void ShowRecord(int file, int index) override {
        // For -1 or a missing index the default record's name is shown. The edit's EN_UPDATE from
        // this write reaches HandleNamePage, which copies the name into the selected row when
        // there is one.
        SetDlgItemTextA(GetWindow(), nameEdit, RecordToShow(records, file, index).name.c_str());
    }

private:
    DatabaseList<T>& records;
    int nameEdit;
};

// The selected row follows the name as it is typed, which makes the pane
// store the record.
INT_PTR HandleNamePage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) {
        // lParam is the edit that sent the notice, so the text of any edit, not only the name
        // edit, goes to column 0.
        SetSelectedRowCell(0, GetControlText(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK NamePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&] { return HandleNamePage(dialog, message, wParam, lParam); });
}

template <class T>
DataPage* NamePageOf(const char* name, DatabaseList<T>& records, const char* templateName, int nameEdit) {
    // One static page per T: a later call with the same T returns this page with the name, list
    // and edit of the first call.
    static NamePage<T> page(name, records, nameEdit);
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog(templateName, NamePageProc));
    return &page;
}

}  // namespace

DataPage* GetWeaponDataPage() {
    return NamePageOf("武器", editorDatabase.weapons, "WEAPONDLG", IDC_WEAPON_NAME);
}

DataPage* GetProtectorDataPage() {
    return NamePageOf("防具", editorDatabase.protectors, "PROTECTORDLG", IDC_PROTECTOR_NAME);
}

DataPage* GetOrnamentDataPage() {
    return NamePageOf("装飾品", editorDatabase.ornaments, "ORNAMENTDLG", IDC_ORNAMENT_NAME);
}

DataPage* GetItemDataPage() { return NamePageOf("道具", editorDatabase.items, "ITEMDLG", IDC_ITEM_NAME); }

DataPage* GetMagicDataPage() { return NamePageOf("魔法", editorDatabase.magics, "MAGICDLG", IDC_MAGIC_NAME); }

DataPage* GetBulletDataPage() {
    return NamePageOf("弾丸", editorDatabase.bullets, "BULLETDLG", IDC_BULLET_NAME);
}

DataPage* GetEffectDataPage() {
    return NamePageOf("効果", editorDatabase.effects, "EFFECTDLG", IDC_EFFECT_NAME);
}

DataPage* GetBeastDataPage() { return NamePageOf("騎獣", editorDatabase.beasts, "BEASTDLG", IDC_BEAST_NAME); }

DataPage* GetBeastPartDataPage() {
    return NamePageOf("騎獣部位", editorDatabase.beastParts, "BEASTPARTDLG", IDC_BEASTPART_NAME);
}
