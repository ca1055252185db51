/*
 * Wires the four equipment pages to the editor's database. Each page class routes FillList,
 * StoreRecord and ShowRecord to its list in editorDatabase and to a function-local PageWindow
 * built from its field table, and each dialog procedure hands its messages to that same
 * PageWindow. Because the page methods and the procedure share one object, what the dialog
 * recorded about its controls is what storing and showing work with. The Get functions create each
 * page once and make a new dialog for it whenever it has none.
 */
#include "editor/EquipmentPages.h"

#include "editor/EditorDatabase.h"
#include "editor/EditorIds.h"
#include "editor/EditorShell.h"
#include "editor/EquipmentPageModels.h"
#include "editor/PageWindow.h"
#include "window/WindowGuard.h"

namespace {

// Built on the first call from WeaponFields and kept for the program's life; later calls return
// the same object, so it outlives any one dialog.
PageWindow<WeaponData>& WeaponWindow() {
    static PageWindow<WeaponData> page(WeaponFields(), NumberWriting::Always);
    return page;
}

PageWindow<ProtectorData>& ProtectorWindow() {
    static PageWindow<ProtectorData> page(ProtectorFields(), NumberWriting::Always);
    return page;
}

PageWindow<OrnamentData>& OrnamentWindow() {
    static PageWindow<OrnamentData> page(OrnamentFields(), NumberWriting::Always);
    return page;
}

PageWindow<ItemData>& ItemWindow() {
    static PageWindow<ItemData> page(ItemFields(), NumberWriting::Always);
    return page;
}

}  // namespace

WeaponDataPage::WeaponDataPage() : DataPage("武器", &editorDatabase.weapons) {}

void WeaponDataPage::FillList() { FillNameList(editorDatabase.weapons); }

void WeaponDataPage::StoreRecord(int file, int index) {
    StorePageRecord(WeaponWindow(), editorDatabase.weapons, file, index);
}

void WeaponDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(WeaponWindow(), editorDatabase.weapons, file, index);
}

ProtectorDataPage::ProtectorDataPage() : DataPage("防具", &editorDatabase.protectors) {}

void ProtectorDataPage::FillList() { FillNameList(editorDatabase.protectors); }

void ProtectorDataPage::StoreRecord(int file, int index) {
    StorePageRecord(ProtectorWindow(), editorDatabase.protectors, file, index);
}

void ProtectorDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(ProtectorWindow(), editorDatabase.protectors, file, index);
}

OrnamentDataPage::OrnamentDataPage() : DataPage("装飾品", &editorDatabase.ornaments) {}

void OrnamentDataPage::FillList() { FillNameList(editorDatabase.ornaments); }

void OrnamentDataPage::StoreRecord(int file, int index) {
    StorePageRecord(OrnamentWindow(), editorDatabase.ornaments, file, index);
}

void OrnamentDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(OrnamentWindow(), editorDatabase.ornaments, file, index);
}

ItemDataPage::ItemDataPage() : DataPage("道具", &editorDatabase.items) {}

void ItemDataPage::FillList() { FillNameList(editorDatabase.items); }

void ItemDataPage::StoreRecord(int file, int index) {
    StorePageRecord(ItemWindow(), editorDatabase.items, file, index);
}

void ItemDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(ItemWindow(), editorDatabase.items, file, index);
}

// A page's dialog goes with the main window; the next call makes a new one.
DataPage* GetWeaponDataPage() {
    // The page object is made once and only its dialog is recreated, so a new WEAPONDLG dialog is
    // bound to the same page and the same WeaponWindow state.
    static WeaponDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("WEAPONDLG", WeaponDataPageProc));
    return &page;
}

DataPage* GetProtectorDataPage() {
    static ProtectorDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("PROTECTORDLG", ProtectorDataPageProc));
    return &page;
}

DataPage* GetOrnamentDataPage() {
    static OrnamentDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("ORNAMENTDLG", OrnamentDataPageProc));
    return &page;
}

DataPage* GetItemDataPage() {
    static ItemDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("ITEMDLG", ItemDataPageProc));
    return &page;
}

// The procedure runs inside NoThrow with FALSE, the value a dialog procedure returns for a message
// it leaves unhandled, and it ignores lParam. The lambda given to HandleNamedPage fills the
// category box from weaponCategories and the rank box from ranks, and it captures dialog by value
// so it does not depend on this call's frame.
INT_PTR CALLBACK WeaponDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        return HandleNamedPage(WeaponWindow(), dialog, message, wParam, IDC_WEAPON_NAME, [dialog] {
            FillChoice(dialog, IDC_WEAPON_CATEGORY, editorDatabase.weaponCategories);
            FillChoice(dialog, IDC_WEAPON_RANK, editorDatabase.ranks);
        });
    });
}

// Uses the same ranks list as the weapon page, so both rank boxes offer the same entries.
INT_PTR CALLBACK ProtectorDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        return HandleNamedPage(ProtectorWindow(), dialog, message, wParam, IDC_PROTECTOR_NAME, [dialog] {
            FillChoice(dialog, IDC_PROTECTOR_CATEGORY, editorDatabase.protectorCategories);
            FillChoice(dialog, IDC_PROTECTOR_RANK, editorDatabase.ranks);
        });
    });
}

INT_PTR CALLBACK OrnamentDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        return HandleNamedPage(OrnamentWindow(), dialog, message, wParam, IDC_ORNAMENT_NAME,
                               [dialog] { FillChoice(dialog, IDC_ORNAMENT_CATEGORY, editorDatabase.ornamentKinds); });
    });
}

// The category box is filled like the others, but ItemFields shows it with ChoiceSearch::None.
INT_PTR CALLBACK ItemDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        return HandleNamedPage(ItemWindow(), dialog, message, wParam, IDC_ITEM_NAME,
                               [dialog] { FillChoice(dialog, IDC_ITEM_CATEGORY, editorDatabase.itemKinds); });
    });
}
