#include "editor/EditorShell.h"

#include <commctrl.h>

#include <clocale>
#include <string>

#include "editor/DataPage.h"
#include "editor/EditorDatabase.h"
#include "editor/EditorIds.h"
#include "editor/EditorPages.h"
#include "editor/EditorShellModel.h"
#include "editor/RecordListPane.h"
#include "records/DatabaseIndex.h"
#include "records/TextUtil.h"
#include "window/AppWindow.h"
#include "window/ControlHelpers.h"
#include "window/ModalDialogs.h"
#include "window/WindowGuard.h"

namespace {

const char kClassName[] = "toolbase";
// Not resizable and not maximisable: the layout dialog fixes the size.

HINSTANCE instance = nullptr;
HWND mainWindow = nullptr;
HWND tab = nullptr;
// Never shown: its template fixes the size of the page area.
HWND layoutDialog = nullptr;
HWND statusBar = nullptr;
std::vector<DataPage*> pages;

bool StartUp(HWND window) {
    // Code page 932 text is classified as such by the C library.
    std::setlocale(LC_CTYPE, "japanese");
    const bool indexFound = LoadDatabaseLists();
    const std::string folder = indexFound ? std::string() : DatabaseFolderPath();
    mainWindow = window;
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);

    tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_MULTILINE, 0,
                          0, 4, 4, window, reinterpret_cast<HMENU>(IDC_TAB), instance, nullptr);
    layoutDialog = CreateEditorDialog("MAINDLG", nullptr);
    if (!tab || !layoutDialog) return false;
    LayoutEditorWindow();
    CreatePages();
    const std::string status = StartStatusText(folder);
    statusBar = CreateAppStatusBar(window, instance, IDC_STATUS, status);

    // As if the first tab had been chosen: its page and the pane appear.
    NMHDR notice = {tab, IDC_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(window, WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&notice));
    return true;
}

void ShowChosenPage() {
    const int index = static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
    HWND pane = GetListDialog();
    for (DataPage* page : pages) ShowWindow(page->GetWindow(), SW_HIDE);
    ShowWindow(pane, SW_HIDE);
    if (index >= 0 && static_cast<std::size_t>(index) < pages.size()) {
        DataPage* page = pages[static_cast<std::size_t>(index)];
        SendMessageA(pane, WM_SWITCHPAGE, reinterpret_cast<WPARAM>(page), 0);
        SendMessageA(page->GetWindow(), WM_SWITCHPAGE, reinterpret_cast<WPARAM>(page), 0);
        ShowWindow(pane, SW_SHOW);
        ShowWindow(page->GetWindow(), SW_SHOW);
    }
    // Nothing more is repainted: showing and hiding repaint what they
    // uncover, and every control written repaints itself.
}

// The record being edited goes into its list, as a change of row would put
// it there.
void StoreEditedRecord() {
    NMLISTVIEW notice = {};
    notice.hdr.hwndFrom = GetRecordList();
    notice.hdr.idFrom = IDC_RECORD_LIST;
    notice.hdr.code = LVN_ITEMCHANGED;
    notice.iItem = -1;
    SendMessageA(GetListDialog(), WM_NOTIFY, IDC_RECORD_LIST, reinterpret_cast<LPARAM>(&notice));
}

std::vector<DatabaseListInterface*> PageLists() {
    std::vector<DatabaseListInterface*> lists;
    for (DataPage* page : pages) lists.push_back(page->GetList());
    return lists;
}

// Stores the record being edited first, then writes every page's list.
void Save() {
    StoreEditedRecord();
    std::vector<std::string> notWritten;
    const SaveOutcome outcome = SavePageLists(PageLists(), &notWritten);
    const std::string status = SaveStatusText(outcome, NowString(), notWritten);
    SetAppStatusText(statusBar, status);
}

// What the user typed into the record being edited counts as a change too.
bool HasChangesToLose() {
    StoreEditedRecord();
    return HasUnsavedChanges(PageLists());
}

LRESULT HandleEditorWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return StartUp(window) ? 0 : -1;
        case WM_SIZE:
            LayoutEditorWindow();
            return 0;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            if (notice && notice->code == static_cast<UINT>(TCN_SELCHANGE)) {
                ShowChosenPage();
                return 0;
            }
            break;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == ID_FILE_SAVE) {
                Save();
                return 0;
            }
            if (LOWORD(wParam) == ID_FILE_EXIT) {
                SendMessageA(window, WM_CLOSE, 0, 0);
                return 0;
            }
            break;
        case WM_CLOSE:  // the only question the editor asks; nothing is saved on the way out
            if (ConfirmExit(window, HasChangesToLose())) DestroyWindow(window);
            return 0;
        case WM_QUERYENDSESSION:
            return AgreeToEndSession(window, HasChangesToLose());
        case WM_ENDSESSION:
            EndSession(window, wParam != FALSE);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ATOM RegisterEditorWindowClass(HINSTANCE module) {
    instance = module;
    return RegisterAppWindowClass(module, kClassName, EditorWndProc);
}

int CreateEditorWindow(HINSTANCE module, int show) {
    instance = module;
    const std::string caption = EditorCaption();
    HWND window = CreateWindowExA(0, kClassName, caption.c_str(), kAppWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, module, nullptr);
    if (!window) return 0;
    ShowWindow(window, show);
    UpdateWindow(window);
    return 1;
}

void LayoutEditorWindow() { FitAppWindowAroundDialog(mainWindow, tab, layoutDialog, statusBar); }

void CreatePages() {
    pages = GetEditorPages();
    for (std::size_t i = 0; i < pages.size(); ++i) InsertTab(tab, static_cast<int>(i), pages[i]->GetName());
    PositionListDialog();
    for (DataPage* page : pages) page->MoveToPageArea();
}

LRESULT CALLBACK EditorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT fallback = message == WM_CREATE ? -1 : 0;
    return NoThrow<LRESULT>(fallback, [&] { return HandleEditorWindow(window, message, wParam, lParam); });
}

// Unicode, although the windows are ANSI: a character typed or given by an
// input method reaches the controls whole, where an ANSI loop would hand a
// double-byte character over one byte at a time. Ctrl+A selects a field's
// text, as in sheetwright.
int RunEditorMessageLoop() {
    HACCEL accelerators = LoadAcceleratorsA(instance, "ACCEL");
    MSG message = {};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        if (accelerators && TranslateAcceleratorW(mainWindow, accelerators, &message)) continue;
        if (TakeSelectAllKey(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

HINSTANCE GetEditorInstance() { return instance; }

HWND GetEditorWindow() { return mainWindow; }

HWND GetEditorTab() { return tab; }

HWND GetStatusBar() { return statusBar; }

const std::vector<DataPage*>& GetPages() { return pages; }

HWND CreateEditorDialog(const char* templateName, DLGPROC procedure) {
    return CreateModelessDialog(instance, templateName, mainWindow, procedure);
}

void ResetEditorForTests() {
    if (mainWindow && IsWindow(mainWindow)) DestroyWindow(mainWindow);
    mainWindow = nullptr;
    tab = nullptr;
    layoutDialog = nullptr;
    statusBar = nullptr;
    pages.clear();
    ResetListDialogForTests();
    ForgetPageWindowsForTests();
    ResetDatabaseListsForTests();
    UnregisterClassA(kClassName, instance);
}
