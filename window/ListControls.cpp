#include "window/ListControls.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "window/ControlText.h"
#include "window/TextReading.h"

namespace {

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

void InsertRow(HWND list, int row, const std::string& text) {
    std::string copy = text;
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = copy.data();
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

// The check box of a row: 1 ticked, 0 clear, -1 none yet.
int CheckState(HWND list, int row) {
    const auto state = static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) - 1;
}

}  // namespace

void InsertListRowsThrough(HWND list, int row) {
    for (int i = RowCount(list); i <= row; ++i) InsertRow(list, i, "");
}

void WriteListCellText(HWND list, int row, int column, const std::string& text) {
    std::string copy = text;
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = copy.data();
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void SetListViewColumnTitle(HWND list, int column, const std::string& title) {
    if (GetListViewColumnTitle(list, column) == title) return;
    LVCOLUMNA header = {};
    header.mask = LVCF_WIDTH;
    SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
    std::string copy = title;
    header.mask = LVCF_WIDTH | LVCF_TEXT;
    header.pszText = copy.data();
    SendMessageA(list, LVM_SETCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
}

std::string GetListViewColumnTitle(HWND list, int column) {
    return ReadWholeText([&](char* buffer, int size) {
        LVCOLUMNA header = {};
        header.mask = LVCF_TEXT;
        header.pszText = buffer;
        header.cchTextMax = size;
        return SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&header)) ? size : -1;
    });
}

void InsertListViewColumn(HWND list, int column, int width, const std::string& title) {
    std::string copy = title;
    LVCOLUMNA header = {};
    header.mask = LVCF_WIDTH | LVCF_TEXT;
    header.cx = width;
    header.pszText = copy.data();
    SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
}

// Refreshing a whole list rewrites only what changed: no flicker and no
// item-change notifications for rows that stay as they were.
void SetListViewCellText(HWND list, int row, int column, const std::string& text) {
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    if (row < count) {
        if (GetListViewCellText(list, row, column) == text) return;
    } else {
        InsertListRowsThrough(list, row);
    }
    WriteListCellText(list, row, column, text);
}

std::string GetListViewCellText(HWND list, int row, int column) {
    return ReadWholeText([&](char* buffer, int size) {
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = size;
        return static_cast<int>(SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)));
    });
}

HeldRedraw::~HeldRedraw() {
    if (!held_) return;
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void HeldRedraw::Hold() {
    if (held_) return;
    SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    held_ = true;
}

void OverwriteListRows(HWND list, const ListRows& rows, const std::vector<bool>& checks) {
    HeldRedraw redraw(list);
    const int shown = RowCount(list);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int r = static_cast<int>(row);
        const std::vector<std::string>& cells = rows[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const int c = static_cast<int>(column);
            if (r < shown ? GetListViewCellText(list, r, c) == cells[column] : c > 0 && cells[column].empty())
                continue;
            redraw.Hold();
            // A new row is inserted with its first cell.
            if (r >= shown && c == 0)
                InsertRow(list, r, cells[column]);
            else
                WriteListCellText(list, r, c, cells[column]);
        }
        if (r >= shown && cells.empty()) {
            redraw.Hold();
            InsertRow(list, r, "");
        }
        if (row < checks.size() && CheckState(list, r) != (checks[row] ? 1 : 0)) {
            redraw.Hold();
            ListView_SetCheckState(list, r, checks[row] ? TRUE : FALSE);
        }
    }
    const int kept = static_cast<int>(rows.size());
    if (RowCount(list) <= kept) return;
    redraw.Hold();
    if (kept == 0) {
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        return;
    }
    for (int row = RowCount(list) - 1; row >= kept; --row) SendMessageA(list, LVM_DELETEITEM, row, 0);
}

void SelectListRow(HWND list, int row) {
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row < 0) return;
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

void FillLastListColumn(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int last = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) - 1;
    if (last < 0) return;
    RECT client = {};
    GetClientRect(list, &client);
    int rest = client.right;
    if ((GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) == 0) rest -= GetSystemMetrics(SM_CXVSCROLL);
    for (int column = 0; column < last; ++column)
        rest -= static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
    if (rest > static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, last, 0)))
        SendMessageA(list, LVM_SETCOLUMNWIDTH, last, rest);
}

int FirstSelectedRow(HWND list) {
    if (!list) return -1;
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Under Wine every entry added would have the closed drop-down list
// invalidated on its own, a server round trip each; held off, the list is
// invalidated and its scroll bar set once. Only the list is held: the
// combo's own field stays as it is.
void AddComboNames(HWND combo, const std::vector<std::string>& names) {
    COMBOBOXINFO parts = {};
    parts.cbSize = sizeof parts;
    HWND list = GetComboBoxInfo(combo, &parts) ? parts.hwndList : nullptr;
    if (list) SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (const std::string& name : names)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (list) SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

// The combo boxes are made without the system's fitting of their lists to
// whole entries (CBS_NOINTEGRALHEIGHT), which under Wine costs some fifty
// server round trips for each one made. A drop-down combo's template gives
// its list a height of whole entries; a list-only combo's cannot have one
// under the dialog font (its list comes a pixel or two off), so it is cut
// here, as it first drops: the combo's height beyond its own sets the list's.
// The list then keeps that height, and later drops find nothing to cut.
void FitDroppingList(HWND combo) {
    COMBOBOXINFO parts = {};
    parts.cbSize = sizeof parts;
    // Buttons tell their loss of focus with the same code.
    if (!combo || !GetComboBoxInfo(combo, &parts) || !parts.hwndList) return;
    const int entry = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    RECT client = {};
    GetClientRect(parts.hwndList, &client);
    if (entry <= 0 || client.bottom < entry || client.bottom % entry == 0) return;
    RECT list = {};
    RECT closed = {};
    GetWindowRect(parts.hwndList, &list);
    GetWindowRect(combo, &closed);
    const int frame = (list.bottom - list.top) - client.bottom;
    const int height = (closed.bottom - closed.top) + client.bottom / entry * entry + frame;
    // The combo keeps its own height; nothing shown moves or repaints.
    SetWindowPos(combo, nullptr, 0, 0, closed.right - closed.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void SelectComboText(HWND combo, const std::string& text) {
    // Every entry begins with the empty text; not every combo box's own
    // search says so, so the first entry is chosen here.
    LRESULT index;
    if (text.empty())
        index = SendMessageA(combo, CB_SETCURSEL, 0, 0);
    else
        index = SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(text.c_str()));
    if (index != CB_ERR) return;
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextA(combo, text.c_str());
}

void SelectComboName(HWND combo, const std::string& text) {
    // The combo box's own exact search ignores letter case and, on Wine,
    // never finds the empty text: compare the entries' bytes here. The
    // length reported may exceed the text's with double-byte characters, so
    // only what was copied counts.
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    std::string entry;
    for (LRESULT index = 0; index < count; ++index) {
        const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
        if (length == CB_ERR || static_cast<std::size_t>(length) < text.size()) continue;
        entry.assign(static_cast<std::size_t>(length) + 1, '\0');
        const LRESULT copied =
            SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(
            copied == CB_ERR ? 0 : std::min(static_cast<std::size_t>(copied), std::strlen(entry.c_str())));
        if (copied != CB_ERR && entry == text) {
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            return;
        }
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextA(combo, text.c_str());
}

std::vector<std::string> BoxEntries(HWND box, UINT countMessage, UINT lengthMessage, UINT textMessage) {
    std::vector<std::string> entries;
    const LRESULT count = SendMessageA(box, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(std::max<LRESULT>(SendMessageA(box, lengthMessage, i, 0), 0)) + 1,
                         '\0');
        SendMessageA(box, textMessage, i, reinterpret_cast<LPARAM>(text.data()));
        entries.emplace_back(text.c_str());
    }
    return entries;
}

std::string GetComboText(HWND combo) {
    const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return GetControlText(combo);
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}
