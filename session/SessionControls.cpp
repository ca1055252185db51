#include "session/SessionControls.h"

#include <commctrl.h>

#include <vector>

#include "records/TextUtil.h"
#include "window/ControlHelpers.h"

namespace {

// State image 1 is the empty box, 2 the ticked one.
UINT StateImage(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

}  // namespace

void ShowLeftField(HWND dialog, UINT message, WPARAM wParam, int mayStayEmpty) {
    if (message != WM_COMMAND || HIWORD(wParam) != EN_KILLFOCUS) return;
    const int id = LOWORD(wParam);
    // Only edits tell EN_KILLFOCUS; the one many-line field is the memo.
    HWND control = DialogControl(dialog, id);
    if (!control || (GetWindowLongA(control, GWL_STYLE) & ES_MULTILINE) != 0) return;
    if (id == mayStayEmpty && GetControlText(control).empty()) return;
    ShowLeftNumber(control);
}

bool IsItemChecked(HWND dialog, int id) {
    HWND box = DialogControl(dialog, id);
    return box && SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A combo that already lists exactly these entries only loses its choice,
// as it would refilled: under Wine each entry added repaints the drop-down
// list, a round trip to the server.
void FillCombo(HWND combo, const std::vector<std::string>& entries) {
    if (BoxEntries(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT) == entries) {
        if (GetComboSelection(combo) != CB_ERR || !GetControlText(combo).empty())
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return;
    }
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

int GetComboSelection(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

void SetupListView(HWND list, DWORD extendedStyles, const ListColumn* columns, int count) {
    const DWORD current = static_cast<DWORD>(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, current | extendedStyles);
    for (int i = 0; i < count; ++i) InsertListViewColumn(list, i, columns[i].width, columns[i].title);
}

int GetListRowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

void DeselectAllListRows(HWND list) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

bool IsListRowChecked(HWND list, int row) {
    return IsCheckedState(static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK)));
}

void SetListRowChecked(HWND list, int row, bool checked) {
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// A row gaining its first box (image 0 to 1) is no tick of the user's.
bool IsCheckChange(const NMLISTVIEW& change) {
    const UINT before = StateImage(change.uOldState);
    const UINT after = StateImage(change.uNewState);
    return (change.uChanged & LVIF_STATE) != 0 && before != after && before != 0 && after != 0;
}

bool IsCheckedState(UINT state) { return StateImage(state) == 2; }
