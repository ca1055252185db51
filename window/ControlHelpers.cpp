#include "window/ControlHelpers.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "records/TextUtil.h"
#include "window/ModalDialogs.h"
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

// The path chosen last: the next dialog starts from it.
std::string lastOpenPath;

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

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

void InsertRow(HWND list, int row, const std::string& text) {
    std::string copy = text;
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = copy.data();
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void InsertRowsThrough(HWND list, int row) {
    for (int i = RowCount(list); i <= row; ++i) InsertRow(list, i, "");
}

void WriteCellText(HWND list, int row, int column, const std::string& text) {
    std::string copy = text;
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = copy.data();
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

// A text read through `copy(buffer, size)`, which returns how much it copied
// (negative: nothing to read). The control reports no length, so the buffer
// grows until the text fits: a cut may end on the first byte of a
// double-byte character, so only a copy two bytes short of the buffer is
// surely whole.
template <class Copy>
std::string ReadWhole(Copy copy) {
    std::string text;
    for (std::size_t size = 256;; size *= 2) {
        text.assign(size, '\0');
        const int copied = copy(text.data(), static_cast<int>(size));
        if (copied < 0) return {};
        const std::size_t length = std::min(static_cast<std::size_t>(copied), std::strlen(text.c_str()));
        if (length + 2 < size || size >= (1u << 20)) {
            text.resize(length);
            return text;
        }
    }
}

// The check box of a row: 1 ticked, 0 clear, -1 none yet.
int CheckState(HWND list, int row) {
    const auto state = static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) - 1;
}

// An enabled edit that is not read-only.
bool TakesTyping(HWND control) {
    char kind[8] = {};
    GetClassNameA(control, kind, sizeof kind);
    if (lstrcmpiA(kind, "Edit") != 0) return false;
    return (GetWindowLongA(control, GWL_STYLE) & ES_READONLY) == 0 && IsWindowEnabled(control);
}

bool IsHeaderTrackRequest(UINT code) {
    return code == HDN_BEGINTRACKA || code == HDN_BEGINTRACKW || code == HDN_DIVIDERDBLCLICKA ||
           code == HDN_DIVIDERDBLCLICKW;
}

// The open dialogs that took their controls' handles; a dialog gone is
// forgotten when the next one takes them, if it did not say so itself.
std::map<HWND, DialogControls> openDialogs;

}  // namespace

void TakeDialogControls(HWND dialog) {
    std::erase_if(openDialogs, [](const auto& entry) { return !IsWindow(entry.first); });
    openDialogs.insert_or_assign(dialog, DialogControls(dialog));
}

void ForgetDialogControls(HWND dialog) { openDialogs.erase(dialog); }

// A handle is taken only while it is still that dialog's control with that
// id: these checks read the window itself and ask the server nothing.
HWND DialogItem(HWND dialog, int id) {
    const auto found = openDialogs.find(dialog);
    if (found != openDialogs.end()) {
        HWND control = found->second[id];
        if (control && IsWindow(control) && GetParent(control) == dialog && GetDlgCtrlID(control) == id)
            return control;
    }
    return GetDlgItem(dialog, id);
}

std::string GetControlText(HWND window) {
    // The length may overstate a double-byte text, never understate it.
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

// Computed fields are watched through their change notifications, so an
// unchanged number must not be written again. A field that shows no number
// yet (empty, or the dash of "no value") still takes a 0, unless the user is
// typing in it: a field just emptied reads as 0, and a "0" written there
// would stand after the caret and multiply what is typed next by ten. It
// shows 0 once the user has left it and the dialog shows it again. What it
// reads as is what typing gives: "５" is 5.
bool SetDlgItemNumber(HWND control, int value) {
    const std::string shown = GetControlText(control);
    if (ToTypedInt(shown) == value && ((!shown.empty() && shown != "―") || IsBeingTyped(control))) return false;
    SetWindowTextA(control, ToString(value).c_str());
    return true;
}

bool SetDlgItemNumber(HWND dialog, int id, int value) {
    return SetDlgItemNumber(DialogItem(dialog, id), value);
}

int GetTypedNumber(HWND control) { return ToTypedInt(GetControlText(control)); }
int GetTypedNumber(HWND dialog, int id) { return GetTypedNumber(DialogItem(dialog, id)); }

// Focus has gone when the edit says it lost it, so the field is no longer
// being typed in. Only a field that takes typing can hold a typed text.
void ShowLeftNumber(HWND control) {
    if (!TakesTyping(control)) return;
    SetControlText(control, ToString(GetTypedNumber(control)));
}

void ShowLeftNumber(HWND dialog, int id) { ShowLeftNumber(DialogItem(dialog, id)); }

bool SetControlText(HWND control, const std::string& text) {
    if (GetControlText(control) == text) return false;
    SetWindowTextA(control, text.c_str());
    return true;
}

bool IsBeingTyped(HWND control) {
    HWND focus = GetFocus();
    if (!control || !focus || (focus != control && !IsChild(control, focus))) return false;
    // A combo box's edit field is its child.
    return TakesTyping(focus);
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
    return ReadWhole([&](char* buffer, int size) {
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
        InsertRowsThrough(list, row);
    }
    WriteCellText(list, row, column, text);
}

std::string GetListViewCellText(HWND list, int row, int column) {
    return ReadWhole([&](char* buffer, int size) {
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
                WriteCellText(list, r, c, cells[column]);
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
void FitDroppingList(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND || HIWORD(wParam) != CBN_DROPDOWN || !lParam) return;
    HWND combo = reinterpret_cast<HWND>(lParam);
    COMBOBOXINFO parts = {};
    parts.cbSize = sizeof parts;
    // Buttons tell their loss of focus with the same code.
    if (!GetComboBoxInfo(combo, &parts) || !parts.hwndList) return;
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
        const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(copied == CB_ERR ? 0 : std::min(static_cast<std::size_t>(copied), std::strlen(entry.c_str())));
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

// The owner is disabled while the dialog is open: nothing the dialog's
// result is meant for can change meanwhile.
std::string ChooseOpenFileName(HWND owner, const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& defaultExtension) {
    // Pairs of zero-terminated texts, closed by an empty one.
    std::string filter;
    for (const auto& [description, pattern] : filters) {
        filter += description;
        filter += '\0';
        filter += pattern;
        filter += '\0';
    }
    filter += '\0';

    std::vector<char> path(MAX_PATH, '\0');
    std::copy_n(lastOpenPath.begin(), std::min(lastOpenPath.size(), path.size() - 1), path.begin());

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST;
    const ModalScope scope(false);
    if (!GetOpenFileNameA(&dialog)) return {};
    path.back() = '\0';
    lastOpenPath = path.data();
    return lastOpenPath;
}

bool SetPoint(POINT* point, int x, int y) {
    if (!point) return false;
    point->x = x;
    point->y = y;
    return true;
}

bool IsPointInRect(const RECT* rect, const POINT* point) {
    if (!rect || !point) return false;
    return rect->left <= point->x && point->x <= rect->right && rect->top <= point->y &&
           point->y <= rect->bottom;
}

bool ScreenToClientRect(HWND window, RECT* rect) {
    if (!rect) return false;
    POINT topLeft = {rect->left, rect->top};
    POINT bottomRight = {rect->right, rect->bottom};
    if (!ScreenToClient(window, &topLeft) || !ScreenToClient(window, &bottomRight)) return false;
    *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return true;
}

void TakeWholeCharacters(HWND edit) {
    SetWindowLongPtrW(edit, GWLP_WNDPROC, GetWindowLongPtrW(edit, GWLP_WNDPROC));
}

bool SelectAllText(HWND control) {
    if (!control || (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) == 0) return false;
    SendMessageA(control, EM_SETSEL, 0, -1);
    return true;
}

void SelectFocusedText() { SelectAllText(GetFocus()); }

namespace {

// The strip from the tab's label to the control's right end, taken before
// a label is renamed. The control repaints its labels only up to
// the last one's new right edge: a shorter label would leave the old
// pixels standing. The selected label stands out a little to each
// side.
RECT LabelsFrom(HWND tab, int index) {
    RECT strip = {};
    if (!SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&strip))) return {};
    RECT client = {};
    GetClientRect(tab, &client);
    RECT display = client;
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    strip.left = std::max(client.left, strip.left - 2);
    strip.top = client.top;
    strip.right = client.right;
    strip.bottom = std::max(strip.bottom, display.top);
    return strip;
}

}  // namespace

void SetTabText(HWND tab, int index, const std::string& text) {
    if (GetTabText(tab, index) == text) return;
    const RECT strip = LabelsFrom(tab, index);
    std::string copy = text;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = copy.data();
    SendMessageA(tab, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
    if (strip.right > strip.left) InvalidateRect(tab, &strip, TRUE);
}

std::string GetTabText(HWND tab, int index) {
    return ReadWhole([&](char* buffer, int size) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = size;
        return SendMessageA(tab, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)) ? size : -1;
    });
}

void InsertTab(HWND tab, int index, const std::string& text) {
    std::string copy = text;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = copy.data();
    SendMessageA(tab, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

bool DrawAlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, int alpha) {
    BLENDFUNCTION blend = {};
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = static_cast<BYTE>(alpha);
    blend.AlphaFormat = 0;
    return AlphaBlend(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                      blend) != FALSE;
}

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
    InsertRowsThrough(list, row);
    CellColumns& columns = cellTable[list][row];
    CheckboxCell& cell = columns[column];
    cell.indent = indent;
    WriteCellText(list, row, column, text);
    // A box set again replaces the old one, which would otherwise linger
    // unplaced inside the list.
    if (cell.button) {
        DestroyWindow(cell.button);
        cell.button = nullptr;
    }
    if (withBox) {
        const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(list, GWLP_HINSTANCE));
        cell.button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, 0, 0, kCellBoxSize,
                                      kCellBoxSize, list, nullptr, instance, nullptr);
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
