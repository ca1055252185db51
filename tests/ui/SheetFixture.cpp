/*
 * Drives sheetwright's main window and sheet by sending the messages a user's actions produce,
 * then reads back tabs, combos, list cells, pop-up menus and update regions. SetUp moves the
 * working directory to the sample folder named by SW_SAMPLE. Start creates the main window on a
 * freshly reset database, and TearDown stops it, clears the openers set for tests and restores the
 * directory. The free helpers reach controls through GetMainWindow and GetMainSheet, so they need
 * a started window. Repaint checks pair PaintMainWindow, which empties every update region, with
 * RepaintedOutside or UpdateRegionHolds after the step under test.
 */
#include "tests/ui/SheetFixture.h"

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "character/CharacterFile.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "records/TextFile.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"
#include "window/ModalDialogs.h"
#include "window/Win32Handles.h"

namespace fs = std::filesystem;

namespace {

// The window tests of the sheet press keys and move the keyboard focus.
const bool ownDesktop = (UseOwnDesktop(), true);

}  // namespace

void SheetFixture::SetUp() {
    const char* sample = std::getenv("SW_SAMPLE");
    // GTEST_SKIP returns from SetUp before previous is set, so TearDown finds it empty and leaves
    // the directory as it is.
    if (!sample) GTEST_SKIP() << "SW_SAMPLE is not set";
    previous = fs::current_path();
    // The index path is relative to the working directory.
    fs::current_path(sample);
}

void SheetFixture::TearDown() {
    Stop();
    // Openers a test installed are cleared here, so they cannot reach the next test.
    SetSheetDialogOpenerForTests(nullptr);
    SetShellOpenerForTests(nullptr);
    if (!previous.empty()) fs::current_path(previous);
}

void SheetFixture::Start() {
    // The program loads the database itself.
    ResetDatabaseForTests();
    ASSERT_TRUE(RegisterMainWindowClass(GetModuleHandleA(nullptr)));
    // An ASSERT failure returns only from Start, not from the test that called it.
    ASSERT_TRUE(CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOW, program.Path()));
    // The window is made the active one now: an activation arriving later
    // from the display would move the keyboard focus away from where a
    // test puts it.
    SetForegroundWindow(GetMainWindow());
    SetActiveWindow(GetMainWindow());
    DispatchPending();
}

void SheetFixture::Stop() {
    ResetMainWindowForTests();
    MSG message;
    // Messages left for the destroyed window are removed without being dispatched, a pending quit
    // included, so the next Start's loop does not see them.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void SheetFixture::WriteCharacters(std::initializer_list<CharacterData> characters) {
    ASSERT_TRUE(CreateFolder(DataFolder(program.Path())));
    int index = 0;
    // Files are numbered 0, 1, ... in list order, and a Save result of 1 counts as written. The
    // first failure stops the loop, so later characters are not written.
    for (const CharacterData& character : characters)
        ASSERT_EQ(character.Save(CharacterFilePath(DataFolder(program.Path()), index++)), 1);
}

INT_PTR SheetFixture::Open(const char* name, DLGPROC procedure, const std::function<void(HWND)>& drive) {
    // The driver exists before the dialog runs, so drive can act inside the modal loop. Ran then
    // reports whether drive was ever called, for example when the dialog never opened.
    ModalDriver driver(drive);
    // As the sheet opens its editors: for the current character.
    const INT_PTR result = RunModalDialog(GetMainInstance(), name, GetMainSheet(), procedure, 0,
                                          DialogEdits::Held, DialogSubject(GetCurrentCharacter()));
    EXPECT_TRUE(driver.Ran()) << name;
    return result;
}

void SheetFixture::LoadSample() {
    ResetDatabaseForTests();
    // Loading reads the index relative to the working directory, so it needs SetUp to have run.
    LoadDatabase();
}

std::string StatusText() { return StatusText(GetMainStatusBar()); }

std::string TabText(int index) { return TabText(GetMainTab(), index); }

int TabCount() { return static_cast<int>(SendMessageA(GetMainTab(), TCM_GETITEMCOUNT, 0, 0)); }
int SelectedTab() { return static_cast<int>(SendMessageA(GetMainTab(), TCM_GETCURSEL, 0, 0)); }

// High word 0 and no control handle: the form a menu item's command takes.
void Command(int id) { SendMessageA(GetMainWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void ChooseTab(int index) {
    // TCM_SETCURSEL raises no TCN_SELCHANGE by itself, so the notice is built and sent to the main
    // window with IDC_TAB as sender.
    SendMessageA(GetMainTab(), TCM_SETCURSEL, index, 0);
    NMHDR notice = {GetMainTab(), IDC_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetMainWindow(), WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&notice));
}

bool MenuItemEnabled(int id) {
    const UINT state = GetMenuState(GetMenu(GetMainWindow()), id, MF_BYCOMMAND);
    // Either flag counts as disabled. An id the menu lacks makes GetMenuState return 0xFFFFFFFF,
    // which has both bits set, so it reads as disabled.
    return (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void PressKeysThroughTheLoop(HWND target, UINT key, bool control, bool shift, bool alt) {
    SetForegroundWindow(GetAncestor(target, GA_ROOT));
    SetFocus(target);
    // If the focus did not move, nothing is posted and the helper returns.
    ASSERT_EQ(GetFocus(), target);
    BYTE state[256] = {};
    GetKeyboardState(state);
    // In the key state array, the high bit 0x80 marks a key as down.
    state[VK_CONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_MENU] = alt ? 0x80 : 0;
    SetKeyboardState(state);
    // Repeat count 1, plus bit 29, the context code that marks a key pressed with Alt held.
    const LPARAM flags = 1 | (alt ? (1 << 29) : 0);
    PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, flags);
    // Bit 30 (was down) and bit 31 (being released) mark the release.
    PostMessageA(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, flags | (1u << 30) | (1u << 31));
    // WM_QUIT is delivered only once the queue is otherwise empty. The loop therefore handles both
    // keys and whatever they post, then returns.
    PostQuitMessage(0);
    RunMainMessageLoop();
    // Only the three modifiers are cleared, so they do not stay down for later code on this
    // thread.
    state[VK_CONTROL] = state[VK_SHIFT] = state[VK_MENU] = 0;
    SetKeyboardState(state);
}

HWND SheetControl(int id) { return GetDlgItem(GetMainSheet(), id); }
std::string Sheet(int id) { return GetItemText(GetMainSheet(), id); }

void Type(int id, const std::string& text) {
    HWND edit = SheetControl(id);
    // Selecting 0 to -1 takes the whole text, so the replacement overwrites it. TRUE makes the
    // change undoable.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Pick(int id, int index) {
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice is sent to the sheet by hand with the
    // combo as sender. Index -1 clears the selection.
    SendMessageA(SheetControl(id), CB_SETCURSEL, index, 0);
    SendMessageA(GetMainSheet(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(SheetControl(id)));
}

void PickName(int id, const std::string& name) {
    // ADD_FAILURE does not stop the test, so later steps still run with the old selection.
    if (!PickEntry(GetMainSheet(), id, name)) ADD_FAILURE() << "no entry " << name << " in combo " << id;
}

int ComboSelection(int id) { return static_cast<int>(SendMessageA(SheetControl(id), CB_GETCURSEL, 0, 0)); }

// BM_CLICK makes the button send its own BN_CLICKED to the sheet.
void Press(int id) { SendMessageA(SheetControl(id), BM_CLICK, 0, 0); }

void NotifyList(int id, UINT code) {
    NMHDR notice = {SheetControl(id), static_cast<UINT_PTR>(id), code};
    SendMessageA(GetMainSheet(), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&notice));
}

// Row -1 only clears the selection.
void SelectRow(int listId, int row) {
    HWND list = SheetControl(listId);
    LVITEMA clear = {};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Item -1 applies the cleared state to every row at once.
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
    if (row < 0) return;
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

int RowCount(int listId) { return static_cast<int>(SendMessageA(SheetControl(listId), LVM_GETITEMCOUNT, 0, 0)); }

std::vector<std::vector<std::string>> ListCells(int listId) {
    HWND list = SheetControl(listId);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    std::vector<std::vector<std::string>> cells;
    // Each row gets one text per header column. For example, 3 rows and 4 columns give 3 vectors
    // of 4 texts.
    for (int row = 0; row < RowCount(listId); ++row) {
        std::vector<std::string> line;
        for (int column = 0; column < columns; ++column) line.push_back(GetListViewCellText(list, row, column));
        cells.push_back(line);
    }
    return cells;
}

std::vector<std::string> RowCells(int listId, int row) {
    const std::vector<std::vector<std::string>> cells = ListCells(listId);
    // Any row outside the list, negative ones included, gives no cells. Cell then returns an empty
    // text, so a missing cell and an empty one look alike.
    return row >= 0 && static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)]
                                                                     : std::vector<std::string>{};
}

std::string Cell(int listId, int row, int column) {
    const std::vector<std::string> cells = RowCells(listId, row);
    return column >= 0 && static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                                           : std::string();
}

::testing::AssertionResult ColumnsFillTheList(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    int end = 0;
    for (int column = 0; column < columns; ++column)
        end += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
    RECT client = {};
    GetClientRect(list, &client);
    // The room left right of the last column. Client 400 wide with columns totalling 380 leaves
    // 20. That passes if a scroll bar is at least 20 wide and no horizontal bar shows. Columns
    // totalling 410 give -10 and fail.
    const int blank = client.right - end;
    const bool horizontalBar = (GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL) != 0;
    if (blank >= 0 && blank <= GetSystemMetrics(SM_CXVSCROLL) && !horizontalBar)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "list " << GetDlgCtrlID(list) << ": columns end at " << end
                                         << ", client area " << client.right << " wide, vertical scroll bar "
                                         << (ShowsVerticalScrollBar(list) ? "shown" : "not shown")
                                         << " (" << GetSystemMetrics(SM_CXVSCROLL) << " wide)"
                                         << (horizontalBar ? ", horizontal scroll bar shown" : "");
}

bool ShowsVerticalScrollBar(HWND list) { return (GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0; }

bool RowChecked(int listId, int row) {
    const auto state = static_cast<UINT>(
        SendMessageA(SheetControl(listId), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    // The state image index sits in bits 12 to 15. Only index 2 reads as ticked, so index 1 and no
    // image at all (0) read as clear.
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// The list raises its item-change notice itself when the state changes.
void TickRow(int listId, int row, bool ticked) {
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // Index 2 shifts to 0x2000 (ticked), index 1 to 0x1000 (clear).
    item.state = INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1);
    SendMessageA(SheetControl(listId), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

std::string ColumnTitle(int listId, int column) {
    char text[128] = {};
    LVCOLUMNA header = {};
    header.mask = LVCF_TEXT;
    header.pszText = text;
    // Titles longer than the buffer are cut. A column that does not exist leaves the zeroed
    // buffer, so the title is empty.
    header.cchTextMax = sizeof text;
    SendMessageA(SheetControl(listId), LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
    return text;
}


// Google Test prints MenuEntry values in failed comparisons through this, for example "Copy" 12
// grey.
void PrintTo(const MenuEntry& item, std::ostream* out) {
    *out << "\"" << item.text << "\" " << item.command << (item.grey ? " grey" : "");
}

namespace {

// Only one level of sub-menu is read. Items of a sub-menu nested inside another sub-menu are not
// added.
std::vector<MenuEntry> Flat(const std::vector<MenuItemView>& items) {
    std::vector<MenuEntry> flat;
    for (const MenuItemView& item : items) {
        flat.push_back({item.text, item.grey, item.command});
        for (const MenuItemView& inner : item.items) flat.push_back({"  " + inner.text, inner.grey, inner.command});
    }
    return flat;
}

}  // namespace

// SelectRow clears every other row first, so only this row is selected. Row -1 right-clicks with
// nothing selected.
std::vector<MenuEntry> RightClickRow(int listId, int row, int choose) {
    SelectRow(listId, row);
    return RightClickSelected(listId, choose);
}

std::vector<MenuEntry> RightClickSelected(int listId, int choose) {
    std::vector<MenuEntry> items;
    {
        // The callback records the items and returns the command to take. The driver's block ends
        // before DispatchPending runs.
        MenuDriver driver(GetMainSheet(), [&](HMENU menu) {
            items = Flat(ReadMenuItems(menu));
            return choose;
        });
        NotifyList(listId, NM_RCLICK);
        // The callback never ran, so no menu opened and the sentinel item stands in the result.
        if (!driver.Ran()) items = {{"(no menu)", false, 0}};
    }
    DispatchPending();
    return items;
}

void PaintMainWindow() {
    DispatchPending();
    UpdateWindow(GetMainWindow());
    // RDW_VALIDATE with RDW_ALLCHILDREN empties the update regions of the window and all its
    // descendants, whether painted or not.
    RedrawWindow(GetMainWindow(), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
}

namespace {

// State shared with the child enumeration. allowed points at the caller's vector, which must
// outlive the search.
struct RepaintSearch {
    RECT area;
    const std::vector<HWND>* allowed;
    std::vector<std::string> found;
};

bool IsAllowed(HWND window, const std::vector<HWND>& allowed) {
    // The walk climbs through the parents, so any window inside an allowed one is skipped too.
    for (HWND inside = window; inside; inside = GetParent(inside))
        for (HWND allowedWindow : allowed)
            if (inside == allowedWindow) return true;
    return false;
}

void CheckRepaint(HWND window, RepaintSearch& search) {
    if (IsAllowed(window, *search.allowed)) return;
    GdiRegion update(CreateRectRgn(0, 0, 0, 0));
    // ERROR (0) and NULLREGION both mean there is nothing waiting to paint. FALSE leaves the
    // background unerased.
    if (GetUpdateRgn(window, update.Get(), FALSE) <= NULLREGION) return;
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    // The update region is in client coordinates and is moved to the screen to match area.
    OffsetRgn(update.Get(), origin.x, origin.y);
    if (!IsRectEmpty(&search.area)) {
        GdiRegion area(CreateRectRgnIndirect(&search.area));
        // What is left lies outside area. An empty result means the whole update stayed inside.
        if (CombineRgn(update.Get(), update.Get(), area.Get(), RGN_DIFF) <= NULLREGION) return;
    }
    char kind[64] = {};
    GetClassNameA(window, kind, sizeof kind);
    search.found.push_back(std::to_string(GetDlgCtrlID(window)) + " " + kind);
}

BOOL CALLBACK CheckChild(HWND window, LPARAM parameter) {
    CheckRepaint(window, *reinterpret_cast<RepaintSearch*>(parameter));
    // TRUE continues the enumeration, which visits every descendant, not only direct children.
    return TRUE;
}

}  // namespace

std::vector<std::string> RepaintedOutside(const RECT& area, const std::vector<HWND>& allowed) {
    RepaintSearch search{area, &allowed, {}};
    // EnumChildWindows leaves out the parent, so the main window is checked first on its own.
    CheckRepaint(GetMainWindow(), search);
    EnumChildWindows(GetMainWindow(), CheckChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool UpdateRegionHolds(HWND window, const RECT& rect) {
    GdiRegion update(CreateRectRgn(0, 0, 0, 0));
    if (GetUpdateRgn(window, update.Get(), FALSE) <= NULLREGION) return false;
    GdiRegion wanted(CreateRectRgnIndirect(&rect));
    // wanted minus the update region is empty only when every point of rect is waiting to paint.
    // An empty rect passes whenever any update region exists.
    return CombineRgn(wanted.Get(), wanted.Get(), update.Get(), RGN_DIFF) == NULLREGION;
}
