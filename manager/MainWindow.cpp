#include "manager/MainWindow.h"

#include <commctrl.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "character/CharacterFile.h"
#include "character/CharacterFileReader.h"
#include "character/SheetText.h"
#include "manager/ControlClasses.h"
#include "manager/DialogCommands.h"
#include "manager/MainSheet.h"
#include "manager/MainWindowModel.h"
#include "manager/MessageRouting.h"
#include "manager/SheetProcedureModel.h"
#include "manager/SheetwrightIds.h"
#include "manager/ToolDialogs.h"
#include "records/Database.h"
#include "records/DatabaseIndex.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"
#include "session/SessionWindow.h"
#include "window/AppWindow.h"
#include "window/ControlHelpers.h"
#include "window/ModalDialogs.h"
#include "window/WindowGuard.h"

namespace {

const char kClassName[] = "marlowetool2";
// Not resizable: the sheet's template fixes the size.

HINSTANCE instance = nullptr;
HWND mainWindow = nullptr;
HWND tab = nullptr;
HWND mainSheet = nullptr;
HWND statusBar = nullptr;
std::string programFolder;
std::string dataFolder;
std::vector<CharacterData> characters;
CharacterData* current = nullptr;

int SelectedTab() { return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)); }

// The list may have moved its elements: the reference is taken anew.
void MakeCurrent(int index) { current = &characters[static_cast<std::size_t>(index)]; }

// The sheet's control that holds the keyboard focus (or holds the control
// that does); null when the focus is elsewhere.
HWND FocusedSheetControl() {
    HWND control = GetFocus();
    while (control && GetParent(control) != mainSheet) control = GetParent(control);
    return control;
}

// Another character, or the character anew, is shown. The sheet leaves the
// number field being typed in as typed while it reads as the value; what
// was typed belongs to the character before, so the field is refreshed as
// one the user has left: it shows what this character holds.
void ShowTypedFieldAnew() {
    HWND control = FocusedSheetControl();
    if (!control) return;
    const int id = GetDlgCtrlID(control);
    if (HeldTypedNumber(*current, id)) RefreshLeftField(id);
}

// The sheet shows the current character; each control it writes repaints
// itself, so nothing else is invalidated.
void Refresh() {
    RefreshMainDialog();
    ShowTypedFieldAnew();
}

int CurrentIndex() { return static_cast<int>(current - characters.data()); }

void TabChanged() {
    // The character a modal dialog was opened for stays current until the
    // dialog ends: the sheet behind it shows what the dialog edits.
    if (IsModalDialogOpen()) {
        SendMessageA(tab, TCM_SETCURSEL, CurrentIndex(), 0);
        return;
    }
    const int index = SelectedTab();
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) return;
    MakeCurrent(index);
    Refresh();
}

std::vector<std::string> NamesForUser(std::vector<std::string> paths) {
    for (std::string& path : paths) path = FileNameForUser(path, programFolder);
    return paths;
}

bool StartUp(HWND window, const std::string& folder) {
    // Code page 932 text is classified as such by the C library.
    std::setlocale(LC_CTYPE, "japanese");
    InitPaths(folder);
    const bool databaseRead = LoadDatabase();
    mainWindow = window;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    InitSheetwrightControls();

    tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 4, 4, window,
                          reinterpret_cast<HMENU>(IDC_TAB), instance, nullptr);
    if (!tab) return false;
    characters.clear();
    LoadAllCharacters(playerInfo, characters, dataFolder);
    if (characters.empty()) {
        AddCharacter();
        // The program's own blank character is nothing the user changed.
        NoteUnchanged(playerInfo, characters, dataFolder);
    } else {
        for (std::size_t i = 0; i < characters.size(); ++i)
            InsertTab(tab, static_cast<int>(i), characters[i].GetNickname());
    }
    UpdateDeleteMenu();
    MakeCurrent(0);
    SetEntryDialogCharacters(&characters);

    mainSheet = CreateMainSheet(instance, window);
    if (!mainSheet) return false;
    ShowWindow(mainSheet, SW_SHOW);
    const std::string status = StartStatusText(NamesForUser(CharacterFilesNotReadCleanly(dataFolder)),
                                               NamesForUser(DataFilesNotRead(dataFolder)),
                                               databaseRead ? std::string() : DatabaseFolderPath());
    statusBar = CreateAppStatusBar(window, instance, IDC_STATUS, status);
    // The sheet showed the current character when it was created; nothing
    // it shows has changed since, so it is not filled a second time.
    LayoutMainWindow();
    UpdateMainWindowTitle();
    return true;
}

void Save() {
    std::vector<std::string> notWritten;
    std::vector<std::string> notRemoved;
    SaveAllCharacters(playerInfo, characters, dataFolder, &notWritten, &notRemoved);
    const std::string status =
        SaveStatusText(NamesForUser(std::move(notWritten)), NowString(), NamesForUser(std::move(notRemoved)));
    SetAppStatusText(statusBar, status);
}

void ChooseRulebooks() {
    std::vector<RulebookChoice> choices;
    const std::string owned = playerInfo.GetOwnedRulebooks();
    const std::set<std::string> names = OwnedRulebookNames(owned);
    for (const RulebookData& book : database.builtinRulebooks.records)
        choices.push_back(MakeRulebookChoice(book, names));
    for (const RulebookData& book : database.supplements.records)
        choices.push_back(MakeRulebookChoice(book, names));
    if (!RuleBookDlg(instance, mainWindow, &choices)) return;
    playerInfo.SetOwnedRulebooks(OwnedRulebooksText(owned, choices));
}

void ShowTotalPrice() {
    const std::string text = TotalPriceText(current->GetNickname(), current->GetTotalPrice());
    // Owned by the main window, as every other dialog of it: while the box
    // is open no other character can be chosen under it.
    RunMessageBox(mainWindow, text.c_str(), "総額計算", MB_OK);
}

// The main window's commands; false for ids it does not know. While a
// modal dialog is open the window is disabled and a command can only come
// from outside: exit asks as ever, anything else would change, switch or
// save the character under the dialog before the dialog commits to it.
bool RunCommand(HWND window, int id) {
    if (IsModalDialogOpen() && id != ID_FILE_EXIT) return true;
    switch (id) {
        case ID_FILE_OUTPUT:
            OutputCharacterTexts(characters, programFolder);
            return true;
        case ID_FILE_SAVE:
            Save();
            return true;
        case ID_FILE_EXIT:
            SendMessageA(window, WM_CLOSE, 0, 0);
            return true;
        case ID_CHARACTER_ADD:
            AddCharacter();
            Refresh();
            return true;
        case ID_CHARACTER_RESET: {
            const int index = SelectedTab();
            if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) return true;
            characters[static_cast<std::size_t>(index)] = CharacterData();
            Refresh();
            return true;
        }
        case ID_CHARACTER_DELETE:
            // The menu item is grey then; an accelerator-less command can
            // still arrive from outside, and the sheet needs a character.
            if (characters.size() > 1) DeleteCharacter(SelectedTab());
            Refresh();
            return true;
        case ID_PLAYER_SETTINGS:
            if (RunModalDialog(instance, "PLAYERDLG", window, PlayerDlgProc, 0, DialogEdits::Held) == 1)
                UpdateMainWindowTitle();
            return true;
        case ID_PLAYER_RULEBOOKS:
            ChooseRulebooks();
            return true;
        case ID_TOOL_ENTRY:
            RunModalDialog(instance, "ENTRYDLG", window, EntryDlgProc, 0, DialogEdits::None);
            return true;
        case ID_TOOL_TOTAL_PRICE:
            ShowTotalPrice();
            return true;
        case ID_TOOL_TITLE:
            RunModalDialog(instance, "TITLEDLG", window, TitleDlgProc, 0, DialogEdits::None);
            return true;
        case ID_NEXT_TAB:
        case ID_PREVIOUS_TAB:
        case ID_FIRST_TAB:
        case ID_LAST_TAB: {
            const int target = TabForCommand(id, SelectedTab(), static_cast<int>(characters.size()));
            if (target >= 0) {
                SendMessageA(tab, TCM_SETCURSEL, target, 0);
                TabChanged();
            }
            return true;
        }
        case ID_SELECT_ALL:
            SelectFocusedText();
            return true;
    }
    return false;
}

LRESULT HandleMainWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            const auto* folder = static_cast<const std::string*>(create->lpCreateParams);
            return StartUp(window, folder ? *folder : ProgramFolder()) ? 0 : -1;
        }
        case WM_SIZE:
            LayoutMainWindow();
            return 0;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            if (notice && notice->hwndFrom == tab && notice->code == static_cast<UINT>(TCN_SELCHANGE)) {
                TabChanged();
                return 0;
            }
            break;
        }
        case WM_COMMAND:
            if (RunCommand(window, LOWORD(wParam))) return 0;
            break;
        case WM_CLOSE:
            if (ConfirmExit(window, HasUnsavedChanges(playerInfo, characters, dataFolder))) DestroyWindow(window);
            return 0;
        case WM_QUERYENDSESSION:
            return AgreeToEndSession(window, HasUnsavedChanges(playerInfo, characters, dataFolder));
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

ATOM RegisterMainWindowClass(HINSTANCE module) {
    instance = module;
    return RegisterAppWindowClass(module, kClassName, MainWndProc);
}

HWND CreateMainWindow(HINSTANCE module, int show) { return CreateMainWindow(module, show, ProgramFolder()); }

HWND CreateMainWindow(HINSTANCE module, int show, const std::string& folder) {
    instance = module;
    std::string copy = folder;
    HWND window = CreateWindowExA(0, kClassName, "", kAppWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, nullptr, nullptr, module, &copy);
    if (!window) return nullptr;
    ShowWindow(window, show);
    UpdateWindow(window);
    return window;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT fallback = message == WM_CREATE ? -1 : 0;
    return NoThrow<LRESULT>(fallback, [&] { return HandleMainWindow(window, message, wParam, lParam); });
}

namespace {

LoopWindow LoopWindowOf(HWND window) {
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    if (!root) return LoopWindow::kOther;
    if (root == mainWindow) return LoopWindow::kMain;
    if (root == GetSessionWindow()) return LoopWindow::kSession;
    return LoopWindow::kOther;
}

}  // namespace

// Unicode, although the windows are ANSI: a character typed or given by an
// input method reaches the controls whole, where an ANSI loop would hand a
// double-byte character over one byte at a time.
int RunMainMessageLoop() {
    HACCEL accelerators = LoadAcceleratorsA(instance, "ACCEL");
    HACCEL sessionAccelerators = LoadAcceleratorsA(instance, "SESSIONACCEL");
    MSG message = {};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        const LoopRoute route = RouteLoopMessage(LoopWindowOf(message.hwnd), message.message == WM_KEYDOWN,
                                                 message.wParam == VK_TAB);
        const bool session = route.accelerators == LoopAccelerators::kSession;
        HACCEL table = route.accelerators == LoopAccelerators::kMain ? accelerators
                       : session                                     ? sessionAccelerators
                                                                     : nullptr;
        if (table && TranslateAcceleratorW(session ? GetSessionWindow() : mainWindow, table, &message))
            continue;
        HWND dialog = route.dialog == LoopDialog::kMainSheet       ? mainSheet
                      : route.dialog == LoopDialog::kSessionWindow ? GetSessionWindow()
                                                                   : nullptr;
        if (dialog && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void InitPaths(const std::string& folder) {
    programFolder = folder;
    dataFolder = DataFolder(folder);
}

void LayoutMainWindow() { FitAppWindowAroundDialog(mainWindow, tab, mainSheet, statusBar); }

void UpdateDeleteMenu() {
    EnableMenuItem(GetMenu(mainWindow), ID_CHARACTER_DELETE,
                   MF_BYCOMMAND | (characters.size() == 1 ? MF_GRAYED : MF_ENABLED));
}

void UpdateMainWindowTitle() { SetTextIfChanged(mainWindow, MainWindowTitle(playerInfo.GetPlayerName())); }

void AddCharacter() {
    const int n = static_cast<int>(characters.size());
    InsertTab(tab, n, "");
    characters.emplace_back();
    SendMessageA(tab, TCM_SETCURSEL, n, 0);
    MakeCurrent(n);
    UpdateDeleteMenu();
}

void DeleteCharacter(int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= characters.size()) return;
    characters.erase(characters.begin() + n);
    SendMessageA(tab, TCM_DELETEITEM, n, 0);
    n = TabAfterDelete(n);
    SendMessageA(tab, TCM_SETCURSEL, n, 0);
    MakeCurrent(n);
    UpdateDeleteMenu();
}

void RenameCurrentTab(const std::string& text) { SetTabText(tab, SelectedTab(), text); }

HINSTANCE GetMainInstance() { return instance; }
HWND GetMainWindow() { return mainWindow; }
HWND GetMainTab() { return tab; }
HWND GetMainStatusBar() { return statusBar; }
const std::string& GetProgramFolder() { return programFolder; }
const std::string& GetDataFolder() { return dataFolder; }
std::vector<CharacterData>& GetCharacters() { return characters; }
CharacterData& GetCurrentCharacter() { return *current; }

void ResetMainWindowForTests() {
    if (mainWindow && IsWindow(mainWindow)) DestroyWindow(mainWindow);
    mainWindow = nullptr;
    tab = nullptr;
    mainSheet = nullptr;
    statusBar = nullptr;
    characters.clear();
    current = nullptr;
    SetEntryDialogCharacters(nullptr);
    playerInfo = PlayerInfo();
    ForgetMainSheetForTests();
    ResetDatabaseForTests();
    UnregisterClassA(kClassName, instance);
}

void ShowCharacterForTests(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) return;
    MakeCurrent(index);
    SendMessageA(tab, TCM_SETCURSEL, index, 0);
    Refresh();
}
