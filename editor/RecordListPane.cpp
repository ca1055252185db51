/*
 * Runs the record-list pane: PaneControls implements RecordListView over the file combo box and
 * the list view, and one RecordListModel drives it for whichever DataPage WM_SWITCHPAGE names. The
 * dialog procedure turns list notifications, file-box changes and menu commands into model calls,
 * while the free functions let pages read the selection and write rows. The controls, model, pane
 * handle and page area are file-wide state, set by WM_INITDIALOG and PositionListDialog.
 */
#include "editor/RecordListPane.h"

#include <commctrl.h>

#include "editor/DataPage.h"
#include "editor/EditorIds.h"
#include "editor/EditorShell.h"
#include "editor/RecordListModel.h"
#include "window/WindowGuard.h"
#include "window/ControlHelpers.h"
#include "window/Win32Handles.h"

namespace {

// The pane's controls as the rules see them.
class PaneControls final : public RecordListView {
public:
    HWND combo = nullptr;
    HWND list = nullptr;

    void Clear() override {
        SendMessageA(combo, CB_RESETCONTENT, 0, 0);
        // Deleting column 0 until the call fails removes every column, however many the last page
        // set up.
        while (SendMessageA(list, LVM_DELETECOLUMN, 0, 0)) {
        }
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    }

    void ShowFiles(const std::vector<std::string>& files) override {
        for (const std::string& file : files)
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
        // With no files the selection fails, and SelectedFile gives -1.
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
    }

    int SelectedFile() const override {
        const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        return index == CB_ERR ? -1 : static_cast<int>(index);
    }

    int FirstSelectedRow() const override {
        return ::FirstSelectedRow(list);
    }

    void SelectRow(int row) override {
        SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED);
        SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    }

    void DeselectRow(int row) override { SetRowState(row, 0); }

private:
    void SetRowState(int row, UINT state) {
        LVITEMA item = {};
        // Deselecting masks only the selected bit, so the focus stays where it was; selecting sets
        // the focus too.
        item.stateMask = LVIS_SELECTED | (state ? LVIS_FOCUSED : 0);
        item.state = state;
        SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
};

PaneControls controls;
// The model keeps a reference to controls, which is declared just above it.
RecordListModel<DataPage> model(controls);
HWND pane = nullptr;
PageArea pageArea;

void EnableMenuCommand(HMENU menu, UINT id, bool enabled) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Right click on the record list: the menu of the edited row, at the cursor.
void ShowRecordMenu() {
    const PaneMenu state = model.Menu();
    if (!state.shown) return;
    MenuOwner menu(LoadMenuA(GetEditorInstance(), "POPUP"));
    HMENU commands = menu.Get() ? GetSubMenu(menu.Get(), 0) : nullptr;
    if (!commands) return;
    EnableMenuCommand(commands, ID_RECORD_PASTE, state.pasteEnabled);
    EnableMenuCommand(commands, ID_RECORD_UP, state.upEnabled);
    EnableMenuCommand(commands, ID_RECORD_DOWN, state.downEnabled);
    POINT cursor = {};
    GetCursorPos(&cursor);
    // The chosen command comes back to the pane as WM_COMMAND with a zero high word.
    TrackPopupMenu(commands, TPM_LEFTALIGN, cursor.x, cursor.y, 0, pane, nullptr);
}

INT_PTR HandleListDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            controls.combo = DialogControl(dialog, IDC_FILE_COMBO);
            controls.list = DialogControl(dialog, IDC_RECORD_LIST);
            const DWORD style = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
            SendMessageA(controls.list, LVM_SETEXTENDEDLISTVIEWSTYLE, style, style);
            return TRUE;
        }
        case WM_SWITCHPAGE:
            // Ids that FindDataPage does not know leave the current page as it is.
            if (DataPage* page = FindDataPage(wParam)) model.SwitchPage(page);
            return TRUE;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            if (!notice || notice->idFrom != IDC_RECORD_LIST) return FALSE;
            // Every item change raises this, a cell write included, so renaming the selected row
            // makes RowChanged store the record; repeated notices only store again, since a row is
            // shown only when the selection differs.
            if (notice->code == LVN_ITEMCHANGED) {
                model.RowChanged();
                return TRUE;
            }
            if (notice->code == NM_RCLICK) {
                ShowRecordMenu();
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_FILE_COMBO && HIWORD(wParam) == CBN_SELCHANGE) {
                model.FileChanged();
                return TRUE;
            }
            // Menu commands carry a zero high word; these ids arriving from any other source are
            // ignored.
            if (const auto command = PaneCommandFromId(LOWORD(wParam)); command && HIWORD(wParam) == 0) {
                model.Run(*command);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace

HWND GetListDialog() {
    if (!pane) pane = CreateEditorDialog("LISTDLG", ListDlgProc);
    return pane;
}

void PositionListDialog() {
    HWND dialog = GetListDialog();
    HWND tab = GetEditorTab();
    RECT display = {};
    GetClientRect(tab, &display);
    // Converts the tab's client rectangle to its display area, below the tab headers.
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    RECT client = {};
    GetClientRect(dialog, &client);
    // The pane keeps its template size and is placed at the display area's top left.
    MoveWindow(dialog, display.left, display.top, client.right, client.bottom, TRUE);
    pageArea = ComputePageArea(client.right, {display.left, display.top, display.right, display.bottom});
}

INT_PTR CALLBACK ListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&] { return HandleListDialog(dialog, message, wParam, lParam); });
}

const PageArea& GetPageArea() { return pageArea; }

HWND GetRecordList() { return controls.list; }

int GetSelectedDataFile() { return controls.SelectedFile(); }

int GetSelectedRecordRow() { return controls.FirstSelectedRow(); }

void ShowRecordRows(const RecordRows& rows) {
    OverwriteListRows(controls.list, rows);
}

void SetSelectedRowCell(int column, const std::string& text) {
    const int row = controls.FirstSelectedRow();
    if (row >= 0) SetListViewCellText(controls.list, row, column, text);
}

void ResetListDialogForTests() {
    pane = nullptr;
    controls.combo = nullptr;
    controls.list = nullptr;
    // Forget stores nothing, since the page's dialog is gone with the window.
    model.Forget();
    pageArea = PageArea();
}
