#include "window/CheckboxList.h"

#include <commctrl.h>

#include <map>
#include <string>

#include "window/ListControls.h"
#include "window/Win32Handles.h"

namespace {

struct CheckboxCell {
    HWND button = nullptr;
    int indent = 0;
};
using CellColumns = std::map<int, CheckboxCell>;
using CellRows = std::map<int, CellColumns>;

std::map<HWND, CellRows> cellTable;
std::map<HWND, BYTE> lockTable;
// Every subclassed list is a standard list view, so one previous procedure
// serves them all.
WNDPROC previousListProc = nullptr;

const int kCellBoxSize = 12;

const CheckboxCell* FindCell(HWND list, int row, int column) {
    auto byList = cellTable.find(list);
    if (byList == cellTable.end()) return nullptr;
    auto byRow = byList->second.find(row);
    if (byRow == byList->second.end()) return nullptr;
    auto byColumn = byRow->second.find(column);
    return byColumn == byRow->second.end() ? nullptr : &byColumn->second;
}

bool IsCellButton(HWND list, HWND button) {
    auto byList = cellTable.find(list);
    if (byList == cellTable.end() || !button) return false;
    for (const auto& [row, columns] : byList->second)
        for (const auto& [column, cell] : columns)
            if (cell.button == button) return true;
    return false;
}

bool IsHeaderTrackRequest(UINT code) {
    return code == HDN_BEGINTRACKA || code == HDN_BEGINTRACKW || code == HDN_DIVIDERDBLCLICKA ||
           code == HDN_DIVIDERDBLCLICKW;
}

}  // namespace

void SubclassCheckboxList(HWND list) {
    const DWORD added = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, added, added);
    // Subclassing twice would make the list forward to itself.
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(list, GWLP_WNDPROC));
    if (current == CheckboxListProc) return;
    previousListProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CheckboxListProc)));
}

void LockListViewColumns(HWND list, int flag) { lockTable[list] = static_cast<BYTE>(flag); }

void SetCheckboxListCell(HWND list, int row, int column, int indent, const std::string& text, bool withBox) {
    InsertListRowsThrough(list, row);
    CellColumns& columns = cellTable[list][row];
    CheckboxCell& cell = columns[column];
    cell.indent = indent;
    WriteListCellText(list, row, column, text);
    // A box set again replaces the old one, which would otherwise linger
    // unplaced inside the list.
    if (cell.button) {
        DestroyWindow(cell.button);
        cell.button = nullptr;
    }
    if (withBox) {
        const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(list, GWLP_HINSTANCE));
        cell.button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, 0, 0,
                                      kCellBoxSize, kCellBoxSize, list, nullptr, instance, nullptr);
        return;
    }
    if (indent != 0) return;
    columns.erase(column);
    if (columns.empty()) cellTable[list].erase(row);
}

HWND GetCheckboxListCellBox(HWND list, int row, int column) {
    const CheckboxCell* cell = FindCell(list, row, column);
    return cell ? cell->button : nullptr;
}

namespace {

// Where a cell's text is drawn, its indent and box not yet taken off.
RECT CellLabel(HWND list, int row, int column) {
    RECT label = {};
    label.top = column;
    label.left = LVIR_LABEL;
    SendMessageA(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&label));
    return label;
}

// A box is moved only when it stands elsewhere: every row painted would
// otherwise move and repaint each of its boxes, a server round trip each
// under Wine.
void PlaceCellBox(HWND list, HWND box, int x, int y) {
    RECT placed = {};
    GetWindowRect(box, &placed);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&placed), 2);
    if (placed.left == x && placed.top == y && placed.right - placed.left == kCellBoxSize &&
        placed.bottom - placed.top == kCellBoxSize)
        return;
    MoveWindow(box, x, y, kCellBoxSize, kCellBoxSize, TRUE);
}

}  // namespace

// Boxes are made at the list's corner and the paint of their rows moves
// them into their cells; placed beforehand, the first paint finds them there
// and repaints neither them nor the corner they leave.
void PlaceCheckboxListBoxes(HWND list) {
    const auto byList = cellTable.find(list);
    if (byList == cellTable.end()) return;
    for (const auto& [row, columns] : byList->second) {
        for (const auto& [column, cell] : columns) {
            if (!cell.button) continue;
            const RECT label = CellLabel(list, row, column);
            PlaceCellBox(list, cell.button, label.left + cell.indent, label.top + 2);
        }
    }
}

void DrawListViewItem(const DRAWITEMSTRUCT* item) {
    HWND list = item->hwndItem;
    HDC dc = item->hDC;
    const int row = static_cast<int>(item->itemID);
    SavedDcState saved(dc);
    SetBkMode(dc, OPAQUE);

    COLORREF background;
    if (item->itemState & ODS_SELECTED) {
        background = GetSysColor(COLOR_HIGHLIGHT);
        SetBkColor(dc, background);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        background = static_cast<COLORREF>(SendMessageA(list, LVM_GETTEXTBKCOLOR, 0, 0));
        if (background == CLR_NONE || background == CLR_DEFAULT) background = GetSysColor(COLOR_WINDOW);
    }
    GdiBrush brush(CreateSolidBrush(background));

    RECT focus = {};
    focus.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&focus));
    RECT label = {};
    label.left = LVIR_LABEL;
    SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
    focus.left = label.left;

    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < columns; ++column) {
        RECT cell = {};
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        FillRect(dc, &cell, brush.Get());

        RECT text = CellLabel(list, row, column);
        std::string content = GetListViewCellText(list, row, column);
        if (const CheckboxCell* record = FindCell(list, row, column)) {
            text.left += record->indent;
            if (record->button) {
                PlaceCellBox(list, record->button, text.left, text.top + 2);
                text.left += kCellBoxSize;
            }
        }

        LVCOLUMNA format = {};
        format.mask = LVCF_FMT;
        SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&format));
        DRAWTEXTPARAMS margins = {};
        margins.cbSize = sizeof margins;
        margins.iLeftMargin = 2;
        UINT align;
        switch (format.fmt & LVCFMT_JUSTIFYMASK) {
            case LVCFMT_LEFT:
                align = DT_LEFT;
                break;
            case LVCFMT_RIGHT:
                align = DT_RIGHT;
                margins.iRightMargin = 6;
                break;
            default:
                align = DT_CENTER;
                break;
        }
        DrawTextExA(dc, content.data(), static_cast<int>(content.size()), &text,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align, &margins);
    }
    if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &focus);
}

LRESULT CALLBACK CheckboxListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NOTIFY: {
            // Column widths of a locked list can be neither dragged nor fitted.
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            HWND header = reinterpret_cast<HWND>(SendMessageA(window, LVM_GETHEADER, 0, 0));
            auto lock = lockTable.find(window);
            if (notice && notice->hwndFrom == header && lock != lockTable.end() && lock->second == 1 &&
                IsHeaderTrackRequest(notice->code))
                return 1;
            break;
        }
        case WM_COMMAND:
            // The boxes are plain check boxes: the list flips them itself so
            // that the parent, once told, reads the new state.
            if (HIWORD(wParam) == BN_CLICKED && IsCellButton(window, reinterpret_cast<HWND>(lParam))) {
                HWND button = reinterpret_cast<HWND>(lParam);
                const bool checked = SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
                SendMessageA(button, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
                NMHDR notice = {};
                notice.hwndFrom = window;
                notice.idFrom = LOWORD(wParam);
                notice.code = kCheckboxCellClicked;
                SendMessageA(GetParent(window), WM_NOTIFY, LOWORD(wParam), reinterpret_cast<LPARAM>(&notice));
                return 0;
            }
            break;
        case WM_NCDESTROY:
            // A later window may get the same handle: it must not inherit
            // this list's cells or lock.
            cellTable.erase(window);
            lockTable.erase(window);
            break;
    }
    return CallWindowProcA(previousListProc, window, message, wParam, lParam);
}
