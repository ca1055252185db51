/*
 * Wires the spell, bullet, effect, mount and mount-part pages to their lists in editorDatabase,
 * each through one function-local PageWindow that both the page's methods and its dialog procedure
 * use. Four procedures hand their messages to HandleNamedPage with a lambda that fills their
 * choice boxes. The mount-part page has its own handler, which keeps the selected row's three
 * cells in step with what the user types or picks and refills its familiar box from the mount
 * list. Its list is built as three columns rather than through FillNameList.
 */
#include "editor/MagicPages.h"

#include <string>

#include "editor/EditorDatabase.h"
#include "editor/EditorIds.h"
#include "editor/EditorShell.h"
#include "editor/MagicPageModels.h"
#include "editor/PageWindow.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

PageWindow<MagicData>& MagicWindow() {
    static PageWindow<MagicData> page(MagicFields(), NumberWriting::Always);
    return page;
}

PageWindow<BulletData>& BulletWindow() {
    static PageWindow<BulletData> page(BulletFields(), NumberWriting::Always);
    return page;
}

PageWindow<EffectData>& EffectWindow() {
    static PageWindow<EffectData> page(EffectFields(), NumberWriting::Always);
    return page;
}

PageWindow<BeastData>& BeastWindow() {
    // The mount and mount-part windows use NumberWriting::WhenChanged; the other three use Always.
    static PageWindow<BeastData> page(BeastFields(), NumberWriting::WhenChanged);
    return page;
}

PageWindow<BeastPartData>& BeastPartWindow() {
    static PageWindow<BeastPartData> page(BeastPartFields(), NumberWriting::WhenChanged);
    return page;
}

// The familiars as the mount page has them now, so that familiars added or
// renamed there are offered. The box keeps showing what it showed.
void RefillFamiliars() {
    // The box's text is read before FillChoiceBox replaces its entries, so SelectComboName can
    // pick the same name again afterwards.
    HWND box = BeastPartWindow().Control(IDC_BEASTPART_FAMILIAR);
    const std::string shown = GetComboText(box);
    FillChoiceBox(box, ChoiceNames(editorDatabase.beasts));
    SelectComboName(box, shown);
}

// The part edit feeds column 2 and the level column 1 as typed; choosing a
// familiar changes column 0, which makes the pane store the record.
INT_PTR HandleBeastPartPage(HWND dialog, UINT message, WPARAM wParam) {
    PageWindow<BeastPartData>& page = BeastPartWindow();
    switch (message) {
        case WM_INITDIALOG:
            // Reset gets the dialog before RefillFamiliars asks the page for the familiar box
            // through Control. Returning TRUE from WM_INITDIALOG lets Windows set the default
            // focus.
            page.Reset(dialog);
            page.Quietly(RefillFamiliars);
            return TRUE;
        case WM_SWITCHPAGE:
            page.Quietly(RefillFamiliars);
            return TRUE;
        case WM_COMMAND: {
            // A command that Notice turns down is still reported as handled.
            if (!page.Notice(wParam)) return TRUE;
            const int id = LOWORD(wParam);
            const WORD code = HIWORD(wParam);
            HWND control = page.Control(id);
            // EN_UPDATE arrives after each change to the text and before it is drawn, so the row
            // follows every keystroke. For example, typing a level of 12 sets column 1 to "1" and
            // then to "12".
            if (id == IDC_BEASTPART_NAME && code == EN_UPDATE)
                SetSelectedRowCell(2, GetControlText(control));
            else if (id == IDC_BEASTPART_LEVEL && code == EN_UPDATE)
                SetSelectedRowCell(1, GetControlText(control));
            else if (id == IDC_BEASTPART_FAMILIAR && code == CBN_SELCHANGE)
                SetSelectedRowCell(0, GetComboText(control));
            // Every other command that passes Notice, from any control, ends here as handled too.
            return TRUE;
        }
    }
    // Other messages return FALSE and get the dialog's default handling.
    return FALSE;
}

}  // namespace

MagicDataPage::MagicDataPage() : DataPage("魔法", &editorDatabase.magics) {}

void MagicDataPage::FillList() { FillNameList(editorDatabase.magics); }

void MagicDataPage::StoreRecord(int file, int index) {
    StorePageRecord(MagicWindow(), editorDatabase.magics, file, index);
}

void MagicDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(MagicWindow(), editorDatabase.magics, file, index);
}

BulletDataPage::BulletDataPage() : DataPage("弾丸", &editorDatabase.bullets) {}

void BulletDataPage::FillList() { FillNameList(editorDatabase.bullets); }

void BulletDataPage::StoreRecord(int file, int index) {
    StorePageRecord(BulletWindow(), editorDatabase.bullets, file, index);
}

void BulletDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(BulletWindow(), editorDatabase.bullets, file, index);
}

EffectDataPage::EffectDataPage() : DataPage("効果", &editorDatabase.effects) {}

void EffectDataPage::FillList() { FillNameList(editorDatabase.effects); }

void EffectDataPage::StoreRecord(int file, int index) {
    StorePageRecord(EffectWindow(), editorDatabase.effects, file, index);
}

void EffectDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(EffectWindow(), editorDatabase.effects, file, index);
}

BeastDataPage::BeastDataPage() : DataPage("騎獣", &editorDatabase.beasts) {}

void BeastDataPage::FillList() { FillNameList(editorDatabase.beasts); }

void BeastDataPage::StoreRecord(int file, int index) {
    StorePageRecord(BeastWindow(), editorDatabase.beasts, file, index);
}

void BeastDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(BeastWindow(), editorDatabase.beasts, file, index);
}

BeastPartDataPage::BeastPartDataPage() : DataPage("騎獣部位", &editorDatabase.beastParts) {}

// The column order must match BeastPartRows and the cell numbers that HandleBeastPartPage writes:
// 0 familiar, 1 level, 2 part.
void BeastPartDataPage::SetupColumns() {
    HWND list = GetRecordList();
    InsertListViewColumn(list, 0, 80, "騎獣");
    InsertListViewColumn(list, 1, 30, "LV");
    InsertListViewColumn(list, 2, 49, "部位");
}

void BeastPartDataPage::FillList() {
    // Shows only the records GetRecords gives for the selected data file's list index, as
    // three-cell rows rather than the name list the other pages fill.
    ShowRecordRows(BeastPartRows(editorDatabase.beastParts.GetRecords(ListIndex(GetSelectedDataFile()))));
}

void BeastPartDataPage::StoreRecord(int file, int index) {
    StorePageRecord(BeastPartWindow(), editorDatabase.beastParts, file, index);
}

void BeastPartDataPage::ShowRecord(int file, int index) {
    ShowPageRecord(BeastPartWindow(), editorDatabase.beastParts, file, index);
}

// A page's dialog goes with the main window; the next call makes a new one.
DataPage* GetMagicDataPage() {
    // Same pattern as the equipment pages: the page lives on, and a missing dialog is made anew
    // from MAGICDLG.
    static MagicDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("MAGICDLG", MagicDataPageProc));
    return &page;
}

DataPage* GetBulletDataPage() {
    static BulletDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("BULLETDLG", BulletDataPageProc));
    return &page;
}

DataPage* GetEffectDataPage() {
    static EffectDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("EFFECTDLG", EffectDataPageProc));
    return &page;
}

DataPage* GetBeastDataPage() {
    static BeastDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("BEASTDLG", BeastDataPageProc));
    return &page;
}

DataPage* GetBeastPartDataPage() {
    static BeastPartDataPage page;
    if (!page.GetWindow()) page.SetWindow(CreateEditorDialog("BEASTPARTDLG", BeastPartDataPageProc));
    return &page;
}

// The kind box comes from magicKinds; the type box comes from the fixed MagicTypeChoices, filled
// through the dialog's control.
INT_PTR CALLBACK MagicDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        return HandleNamedPage(MagicWindow(), dialog, message, wParam, IDC_MAGIC_NAME, [dialog] {
            FillChoice(dialog, IDC_MAGIC_KIND, editorDatabase.magicKinds);
            FillChoiceBox(DialogControl(dialog, IDC_MAGIC_TYPE), MagicTypeChoices());
        });
    });
}

// Fills the kind box from the same magicKinds list as the spell page, so the fallback set in
// BulletFields picks among these entries.
INT_PTR CALLBACK BulletDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        return HandleNamedPage(BulletWindow(), dialog, message, wParam, IDC_BULLET_NAME,
                               [dialog] { FillChoice(dialog, IDC_BULLET_KIND, editorDatabase.magicKinds); });
    });
}

INT_PTR CALLBACK EffectDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        return HandleNamedPage(EffectWindow(), dialog, message, wParam, IDC_EFFECT_NAME,
                               [dialog] { FillChoice(dialog, IDC_EFFECT_CATEGORY, editorDatabase.effectKinds); });
    });
}

INT_PTR CALLBACK BeastDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        return HandleNamedPage(BeastWindow(), dialog, message, wParam, IDC_BEAST_NAME,
                               [dialog] { FillChoice(dialog, IDC_BEAST_KIND, editorDatabase.beastKinds); });
    });
}

// Goes straight to HandleBeastPartPage rather than HandleNamedPage, under the same NoThrow guard
// with FALSE.
INT_PTR CALLBACK BeastPartDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&] { return HandleBeastPartPage(dialog, message, wParam); });
}
