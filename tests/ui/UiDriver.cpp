/*
 * Helpers that drive and inspect a Windows user interface from tests in the same thread: they read
 * and set control text, feed keyboard and mouse input, and answer modal dialogs and popup menus
 * through thread-local hooks. AfterInput, ModalDriver, MenuDriver, ControlWriteLog and
 * ControlLookupCount install hooks or patches in their constructors and remove them in their
 * destructors, so an object must outlive the action it watches. AfterInput, MenuDriver and
 * ControlWriteLog each keep their state in one file-level variable, so only one of each works at a
 * time. ModalDriver keeps a stack, so drivers can nest.
 */
#include "tests/ui/UiDriver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <utility>

// Sizes the buffer from the reported length plus one for the terminator, then trims to the count
// actually copied; a failed or empty read gives an empty string.
std::string GetText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::string GetItemText(HWND dialog, int id) { return GetText(GetDlgItem(dialog, id)); }

void SetItemText(HWND dialog, int id, const std::string& text) {
    SendDlgItemMessageA(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Click(HWND dialog, int id) { SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }

// Converts with the ANSI code page. A byte string never yields more UTF-16 units than it has
// bytes, so text.size() is room enough; the result is trimmed to the units written, and empty
// input gives an empty string.
std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

// Selecting everything and sending one backspace empties the edit through its own typing path, so
// the new text arrives as keystrokes rather than WM_SETTEXT.
void ClearAndType(HWND edit, const std::string& text) {
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CHAR, VK_BACK, 1);
    // A double-byte character comes whole, as an input method gives it.
    for (const wchar_t c : Wide(text)) SendMessageW(edit, WM_CHAR, c, 1);
}

// Sends a real move, press and release at a screen point through the system input stream, so the
// click lands on whatever window is there.
void ClickScreen(POINT point) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input[3] = {};
    for (INPUT& one : input) {
        one.type = INPUT_MOUSE;
        // Absolute mouse coordinates run from 0 to 65535 across the screen: on a screen 1920 wide,
        // x 959 gives 959*65535/1919 = 32750, and x 1919 gives 65535.
        one.mi.dx = point.x * 65535 / (width - 1);
        one.mi.dy = point.y * 65535 / (height - 1);
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, input, sizeof(INPUT));
}

// Each UTF-16 unit goes as a Unicode key press and release into the system input stream, so it
// reaches the focused window of the foreground thread.
void SendUnicodeKeys(const std::string& text) {
    for (const wchar_t c : Wide(text)) {
        INPUT input[2] = {};
        for (INPUT& one : input) {
            one.type = INPUT_KEYBOARD;
            one.ki.wScan = c;
            one.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
    }
}

namespace {

// The pending callback of the one live AfterInput; emptied once it has run, so it runs at most
// once.
std::function<void()> afterInput;

}  // namespace

// Queues an F24 key-up behind any input already sent. Input is taken in order, so when this thread
// removes the marker, all earlier input has been handled and `then` runs from the hook.
AfterInput::AfterInput(std::function<void()> then) {
    afterInput = std::move(then);
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId());
    // A thread timer with no window; its GiveUp runs only when this thread dispatches WM_TIMER, so
    // the caller must keep pumping messages.
    timer_ = SetTimer(nullptr, 0, 20000, GiveUp);
    INPUT marker = {};
    marker.type = INPUT_KEYBOARD;
    marker.ki.wVk = VK_F24;
    marker.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &marker, sizeof marker);
}

AfterInput::~AfterInput() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (timer_) KillTimer(nullptr, timer_);
    afterInput = nullptr;
}

// Runs the callback anyway after 20 seconds, so a test waiting on it does not hang when the marker
// went to another thread's window.
void CALLBACK AfterInput::GiveUp(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (!afterInput) return;
    std::fprintf(stderr, "AfterInput: the input was not taken within 20 seconds (another window in front?)\n");
    // The global is emptied before the call, so a hook or timer firing during `then` finds nothing
    // to run, and `then` may set up a new AfterInput.
    const std::function<void()> then = std::move(afterInput);
    afterInput = nullptr;
    then();
}

LRESULT CALLBACK AfterInput::Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // PM_REMOVE means the message is being taken off the queue, not merely peeked, so the callback
    // waits until the marker is really consumed.
    if (code == HC_ACTION && wParam == PM_REMOVE && message && message->message == WM_KEYUP &&
        message->wParam == VK_F24 && afterInput) {
        const std::function<void()> then = std::move(afterInput);
        afterInput = nullptr;
        then();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Typed strings paired with a different text and number. For example, "1,000" goes with "1" and 1,
// and "99999999999" goes with the largest 32-bit signed value.
const std::vector<TypedNumber>& TypedNumbersShownOtherwise() {
    static const std::vector<TypedNumber> cases = {
        {"1,000", "1", 1},
        {"５０００", "5000", 5000},
        {"－１２", "-12", -12},
        {"99999999999", "2147483647", 2147483647},
        {"abc", "0", 0},
        {"", "0", 0},
        {"+7", "7", 7},
    };
    return cases;
}

// Moving focus away afterwards lets the edit see its loss of focus, as when a user tabs out.
void TypeAndLeave(HWND edit, const std::string& text, HWND elsewhere) {
    ClearAndType(edit, text);
    SetFocus(elsewhere);
}

// Selects the first entry whose text matches exactly and returns false when none does, leaving the
// selection as it was.
bool PickEntry(HWND dialog, int id, const std::string& text) {
    HWND combo = GetDlgItem(dialog, id);
    const std::vector<std::string> items = ComboItems(combo);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] != text) continue;
        SendMessageA(combo, CB_SETCURSEL, i, 0);
        // CB_SETCURSEL raises no notification, so the CBN_SELCHANGE that a user's pick would bring
        // is sent to the dialog by hand.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        return true;
    }
    return false;
}

namespace {

// The entries of a combo box or list box, by its count, length and text
// messages.
std::vector<std::string> Entries(HWND box, UINT countMessage, UINT lengthMessage, UINT textMessage) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(box, countMessage, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Each entry's length sizes its buffer, plus one for the terminator.
        std::string text(static_cast<std::size_t>(SendMessageA(box, lengthMessage, i, 0)) + 1, '\0');
        SendMessageA(box, textMessage, i, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text.c_str());
    }
    return items;
}

}  // namespace

// Combo boxes and list boxes answer the same three questions under different message codes.
std::vector<std::string> ComboItems(HWND combo) { return Entries(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT); }
std::vector<std::string> ListBoxItems(HWND box) { return Entries(box, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }

// Reads at most 255 characters; a longer tab label comes back cut.
std::string TabText(HWND tab, int index) {
    std::string text(256, '\0');
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    SendMessageA(tab, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Asked in UTF-16: the ANSI request gives 80 bytes at most.
std::string StatusTipText(HWND status) {
    // The tooltip window is found through a window property on the status bar; without it the
    // result is empty.
    HWND tip = static_cast<HWND>(GetPropA(status, "AppStatusTip"));
    if (!tip) return {};
    std::wstring wide(4096, L'\0');
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(status);
    // The tool is named by its parent and by the status bar's own handle as id; another tooltip
    // setup would not match and would give empty text.
    tool.uId = reinterpret_cast<UINT_PTR>(status);
    tool.lpszText = wide.data();
    SendMessageW(tip, TTM_GETTEXTW, wide.size(), reinterpret_cast<LPARAM>(&tool));
    wide.resize(std::wcslen(wide.c_str()));
    // Two bytes per UTF-16 unit covers any double-byte ANSI code page.
    std::string text(wide.size() * 2, '\0');
    text.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                             text.data(), static_cast<int>(text.size()), nullptr,
                                                             nullptr)));
    return text;
}

std::string StatusText(HWND status) {
    // The length may count characters rather than bytes: room for both.
    const auto length = LOWORD(SendMessageA(status, SB_GETTEXTLENGTHA, 0, 0));
    // A length of 10 gives a 22-byte buffer, enough for 10 characters of two bytes each plus a
    // terminator.
    std::string text(2u * length + 2u, '\0');
    SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Posted to the dialog when it becomes active and caught by the message
// filter inside its modal loop, so the driver runs with the dialog ready.
const UINT kDriveMessage = WM_APP + 0x3A7;

// The state of one ModalDriver, held on the heap so the hooks can reach it through the stack of
// drivers.
struct ModalDriverState {
    // The test's code, given the dialog once it has been activated.
    std::function<void(HWND)> drive;
    // Set when the drive message has been posted, so only the first dialog activated under this
    // driver is claimed.
    bool posted = false;
    // Set when the drive function has been called; read by Ran and checked so a second drive
    // message does nothing.
    bool ran = false;
};

namespace {

// Drivers nest: a driver's function may open a dialog of its own (a
// question asked over the dialog) with a driver made inside it. The
// innermost driver takes the next dialog; one pair of hooks serves all.
std::vector<ModalDriverState*> drivers;
HHOOK driverCbt = nullptr;
HHOOK driverFilter = nullptr;

// Compares the class name with the one standard dialogs and message boxes register; windows of
// other classes are not claimed.
bool IsDialog(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

// On activation of a dialog, posts the drive message to it carrying the stack depth, 1 for the
// outermost driver. The depth ties the message to the driver that was innermost at that moment,
// even if more drivers are pushed before it arrives.
LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && !drivers.empty() && !drivers.back()->posted &&
        IsDialog(reinterpret_cast<HWND>(wParam))) {
        drivers.back()->posted = true;
        PostMessageA(reinterpret_cast<HWND>(wParam), kDriveMessage, 0, static_cast<LPARAM>(drivers.size()));
    }
    return CallNextHookEx(driverCbt, code, wParam, lParam);
}

// The modal loop of a dialog passes its messages through this filter hook. Returning TRUE marks
// the drive message handled, so it never reaches the dialog procedure.
LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam) {
    MSG* message = reinterpret_cast<MSG*>(lParam);
    if (code >= 0 && message && message->message == kDriveMessage) {
        const auto index = static_cast<std::size_t>(message->lParam);
        // The depth is checked against the current stack, so a message posted for a driver already
        // destroyed is passed on unhandled.
        if (index >= 1 && index <= drivers.size() && !drivers[index - 1]->ran) {
            ModalDriverState* driver = drivers[index - 1];
            driver->ran = true;
            driver->drive(message->hwnd);
            return TRUE;
        }
    }
    return CallNextHookEx(driverFilter, code, wParam, lParam);
}

}  // namespace

// The first driver installs both hooks for this thread; later ones only push onto the stack. The
// driver must be made before the code that opens the dialog runs.
ModalDriver::ModalDriver(std::function<void(HWND)> drive) : state_(new ModalDriverState) {
    state_->drive = std::move(drive);
    if (drivers.empty()) {
        driverCbt = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
        driverFilter = SetWindowsHookExA(WH_MSGFILTER, FilterProc, nullptr, GetCurrentThreadId());
    }
    drivers.push_back(state_);
}

ModalDriver::~ModalDriver() {
    // Removes this driver wherever it sits in the stack; the hooks go only when none is left.
    std::erase(drivers, state_);
    if (drivers.empty()) {
        if (driverCbt) UnhookWindowsHookEx(driverCbt);
        if (driverFilter) UnhookWindowsHookEx(driverFilter);
        driverCbt = driverFilter = nullptr;
    }
    delete state_;
}

bool ModalDriver::Ran() const { return state_->ran; }

namespace {

// The driver lives across the SendMessage, so a modal box that the window's handler opens during
// the call is read and answered before the call returns. If no box opens, the text fields stay
// empty and only `agreed` is set.
LogoffAnswer SendAnswered(HWND window, UINT message, LPARAM lParam, int answer) {
    LogoffAnswer result;
    ModalDriver driver([&](HWND box) {
        result.caption = GetText(box);
        result.question = GetText(GetDlgItem(box, 0xFFFF));
        result.owner = GetWindow(box, GW_OWNER);
        // Clicking the button whose id is `answer` ends the box with that result.
        Click(box, answer);
    });
    // The window's return value for the message.
    result.agreed = SendMessageA(window, message, 0, lParam);
    return result;
}

}  // namespace

// Sends a log-off query with ENDSESSION_LOGOFF and answers whatever question the window asks with
// `answer`.
LogoffAnswer QueryLogoff(HWND window, int answer) {
    return SendAnswered(window, WM_QUERYENDSESSION, ENDSESSION_LOGOFF, answer);
}

LogoffAnswer QueryClose(HWND window, int answer) { return SendAnswered(window, WM_CLOSE, 0, answer); }

namespace {

// Shared by the one live MenuDriver; `ran` limits it to the first popup initialized after
// construction.
struct MenuDriverState {
    HWND owner = nullptr;
    std::function<int(HMENU)> drive;
    HHOOK hook = nullptr;
    bool ran = false;
} menuState;

// The menu is complete when it is about to show: the owner is told so
// before the menu's loop runs. The choice is posted as the menu posts it,
// and Escape then closes the menu unchosen; should the menu's loop sit idle
// instead, it is ended from there.
LRESULT CALLBACK WatchMenus(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // WM_INITMENUPOPUP reaches the owner before the popup is shown, so the drive function sees the
    // items as they will appear. Submenus opened later are not passed to it.
    if (code >= 0 && message->message == WM_INITMENUPOPUP && !menuState.ran) {
        menuState.ran = true;
        const int command = menuState.drive(reinterpret_cast<HMENU>(message->wParam));
        // Escape first: the menu's loop ends before the command arrives.
        PostMessageA(message->hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
        // A command of 0 means nothing is chosen, and only the Escape is posted.
        if (command != 0) PostMessageA(menuState.owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    } else if (code >= 0 && message->message == WM_ENTERIDLE && message->wParam == MSGF_MENU && menuState.ran) {
        // The menu loop went idle without having taken the Escape, so it is ended directly.
        EndMenu();
    }
    return CallNextHookEx(menuState.hook, code, wParam, lParam);
}

}  // namespace

MenuDriver::MenuDriver(HWND owner, std::function<int(HMENU)> drive) {
    // Resets all shared state, so a new driver replaces any earlier one in place.
    menuState = MenuDriverState{};
    menuState.owner = owner;
    menuState.drive = std::move(drive);
    // A call-window hook sees messages sent to this thread's windows before their window
    // procedures run.
    menuState.hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchMenus, nullptr, GetCurrentThreadId());
}

MenuDriver::~MenuDriver() {
    if (menuState.hook) UnhookWindowsHookEx(menuState.hook);
    menuState = MenuDriverState{};
}

bool MenuDriver::Ran() const { return menuState.ran; }

// Reads a menu recursively into views; an item that cannot be read is skipped, and text beyond 255
// bytes is cut.
std::vector<MenuItemView> ReadMenuItems(HMENU menu) {
    std::vector<MenuItemView> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        MenuItemView item;
        // Separators show as "-", so they stay visible in comparisons.
        item.text = (info.fType & MFT_SEPARATOR) ? "-" : text;
        item.command = static_cast<int>(info.wID);
        item.grey = (info.fState & MFS_GRAYED) != 0;
        item.checked = (info.fState & MFS_CHECKED) != 0;
        if (info.hSubMenu) {
            // An item that opens a submenu carries its children instead of a command, so its
            // command reads as 0.
            item.command = 0;
            item.items = ReadMenuItems(info.hSubMenu);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The desktop is named by process id, so concurrent test processes get different desktops. A
// failure of either call leaves the thread on its current desktop.
void UseOwnDesktop() {
    const std::string name = "ui-test-" + std::to_string(GetCurrentProcessId());
    if (HDESK desktop = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr))
        SetThreadDesktop(desktop);
}

// Changes only this thread's keyboard state, so key-state queries report the modifiers as down
// while no real key is pressed. The flags are the accelerator bits FCONTROL, FSHIFT and FALT.
HeldModifiers::HeldModifiers(BYTE virt) {
    GetKeyboardState(saved_);
    BYTE keys[256];
    std::copy(std::begin(saved_), std::end(saved_), keys);
    const auto hold = [&keys](std::initializer_list<int> codes) {
        // The high bit marks a key as down; both the generic and the left-hand codes are set.
        for (int code : codes) keys[code] = 0x80;
    };
    if (virt & FCONTROL) hold({VK_CONTROL, VK_LCONTROL});
    if (virt & FSHIFT) hold({VK_SHIFT, VK_LSHIFT});
    if (virt & FALT) hold({VK_MENU, VK_LMENU});
    SetKeyboardState(keys);
}

// Puts back the exact state captured at construction, undoing any changes made in between too.
HeldModifiers::~HeldModifiers() { SetKeyboardState(saved_); }

// Handles only what is already queued and returns once the queue is empty; it never waits for new
// messages.
void DispatchPending() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::ostream& operator<<(std::ostream& out, const ShownMenuItem& item) {
    return out << item.text << (item.grey ? " (grey)" : "");
}

namespace {

// Flattens a menu into strings such as "Open:101" for commands and "File[Open:101,Exit:102]" for
// submenus, at any depth. Text beyond 127 bytes is cut.
std::vector<std::string> ReadMenuTree(HMENU menu) {
    std::vector<std::string> read;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(menu, i)) {
            std::string inner;
            for (const std::string& item : ReadMenuTree(sub)) inner += (inner.empty() ? "" : ",") + item;
            read.push_back(std::string(text) + "[" + inner + "]");
        } else {
            read.push_back(std::string(text) + ":" + std::to_string(GetMenuItemID(menu, i)));
        }
    }
    return read;
}

// Only the top level is read; an item counts as grey when it is either grayed or disabled.
std::vector<ShownMenuItem> ReadShownItems(HMENU menu) {
    std::vector<ShownMenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        items.push_back({text, (state & (MF_GRAYED | MF_DISABLED)) != 0});
    }
    return items;
}

// Runs `open` with a driver that reads the menu and chooses nothing.
void ReadPopupMenu(const std::function<void()>& open, const std::function<void(HMENU)>& read) {
    {
        // The driver chooses nothing, so it only posts Escape and the menu closes unchosen. Its
        // scope ends before the drain below, so the hook is already removed.
        MenuDriver driver(nullptr, [&read](HMENU menu) {
            read(menu);
            return 0;
        });
        open();
    }
    // An escape key the menu did not take is not left for the window.
    MSG message;
    // Drops every queued key-down of this thread, not only the Escape.
    while (PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }
}

}  // namespace

// Runs `open`, which must show a popup menu on this thread, and returns that menu's top-level
// items as they were shown.
std::vector<ShownMenuItem> ShownPopupMenu(const std::function<void()>& open) {
    std::vector<ShownMenuItem> items;
    ReadPopupMenu(open, [&items](HMENU menu) { items = ReadShownItems(menu); });
    return items;
}

std::vector<std::string> ShownPopupMenuTree(const std::function<void()>& open) {
    std::vector<std::string> tree;
    ReadPopupMenu(open, [&tree](HMENU menu) { tree = ReadMenuTree(menu); });
    return tree;
}

namespace {

// The one live ControlWriteLog, reached from its static hook.
ControlWriteLog* writeLog = nullptr;

struct WriteMessage {
    UINT message;
    const char* name;
};

// The sent messages that count as writes to a control; WriteName returns null for any other
// message, which keeps it out of the log.
const WriteMessage kWriteMessages[] = {
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_SETREDRAW, "WM_SETREDRAW"},
    {WM_ENABLE, "WM_ENABLE"},
    {EM_REPLACESEL, "EM_REPLACESEL"},
    {BM_SETCHECK, "BM_SETCHECK"},
    {CB_SETCURSEL, "CB_SETCURSEL"},
    {CB_RESETCONTENT, "CB_RESETCONTENT"},
    {CB_ADDSTRING, "CB_ADDSTRING"},
    {CB_INSERTSTRING, "CB_INSERTSTRING"},
    {CB_DELETESTRING, "CB_DELETESTRING"},
    {LB_RESETCONTENT, "LB_RESETCONTENT"},
    {LB_ADDSTRING, "LB_ADDSTRING"},
    {LB_INSERTSTRING, "LB_INSERTSTRING"},
    {LB_DELETESTRING, "LB_DELETESTRING"},
    {LVM_INSERTITEMA, "LVM_INSERTITEMA"},
    {LVM_INSERTITEMW, "LVM_INSERTITEMW"},
    {LVM_DELETEITEM, "LVM_DELETEITEM"},
    {LVM_DELETEALLITEMS, "LVM_DELETEALLITEMS"},
    {LVM_SETITEMA, "LVM_SETITEMA"},
    {LVM_SETITEMW, "LVM_SETITEMW"},
    {LVM_SETITEMTEXTA, "LVM_SETITEMTEXTA"},
    {LVM_SETITEMTEXTW, "LVM_SETITEMTEXTW"},
    {LVM_SETITEMSTATE, "LVM_SETITEMSTATE"},
    {LVM_SETCOLUMNA, "LVM_SETCOLUMNA"},
    {LVM_SETCOLUMNW, "LVM_SETCOLUMNW"},
    {LVM_INSERTCOLUMNA, "LVM_INSERTCOLUMNA"},
    {LVM_INSERTCOLUMNW, "LVM_INSERTCOLUMNW"},
    {TCM_SETITEMA, "TCM_SETITEMA"},
    {TCM_SETITEMW, "TCM_SETITEMW"},
    {TCM_INSERTITEMA, "TCM_INSERTITEMA"},
    {TCM_INSERTITEMW, "TCM_INSERTITEMW"},
    {TCM_DELETEITEM, "TCM_DELETEITEM"},
};

const char* WriteName(UINT message) {
    for (const WriteMessage& write : kWriteMessages)
        if (write.message == message) return write.name;
    return nullptr;
}

}  // namespace

// Records writes to the given windows and their descendants until destroyed; a second log made
// while one lives takes over the shared pointer.
ControlWriteLog::ControlWriteLog(std::vector<HWND> roots) : roots_(std::move(roots)) {
    writeLog = this;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
}

ControlWriteLog::~ControlWriteLog() {
    if (hook_) UnhookWindowsHookEx(hook_);
    writeLog = nullptr;
}

// Sees only messages sent to windows of this thread; posted messages do not pass through this
// hook.
LRESULT CALLBACK ControlWriteLog::Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && writeLog && sent && WriteName(sent->message)) {
        for (HWND root : writeLog->roots_) {
            if (sent->hwnd == root || IsChild(root, sent->hwnd)) {
                writeLog->writes_.push_back({sent->hwnd, sent->message, sent->wParam});
                // One entry per message, even when roots overlap.
                break;
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Names each write by its message and the target's control id, which reads 0 once the window is
// gone.
std::string ControlWriteLog::Describe() const {
    std::string text;
    for (const Write& write : writes_) {
        text += WriteName(write.message);
        text += " to " + std::to_string(GetDlgCtrlID(write.window)) + "\n";
    }
    return text;
}

namespace {

// The counted functions: the lookups of a control by dialog and id, and the
// step to a window's next child.
enum Lookup {
    kGetDlgItem,
    kIsDlgButtonChecked,
    kCheckDlgButton,
    kCheckRadioButton,
    kSetDlgItemTextA,
    kSetDlgItemTextW,
    kGetDlgItemTextA,
    kGetDlgItemTextW,
    kSendDlgItemMessageA,
    kSendDlgItemMessageW,
    kGetDlgItemInt,
    kSetDlgItemInt,
    kGetWindow,
    kLookupCount,
};

// One counter per Lookup, reset by each ControlLookupCount.
int lookupCalls[kLookupCount] = {};

// Each counter calls on to the function it stands for. Windows on x64 has
// one calling convention, so a plain function pointer serves.
template <int N, class R, class... Args>
struct Counter {
    // The address that was in the import slot before it was patched; each N has its own.
    static inline R (*real)(Args...) = nullptr;
    // Counts the call, then passes it on with the same arguments and result.
    static R Call(Args... args) {
        ++lookupCalls[N];
        return real(args...);
    }
};

// One function to patch: its import name, the counting replacement, where the earlier address is
// kept, and, once found, the import slot itself.
struct Redirect {
    const char* name;
    void* counter;
    void** real;
    void** slot = nullptr;
};

// Builds a Redirect from the real function's type, so the Counter's signature always matches it.
template <int N, class R, class... Args>
Redirect MakeRedirect(const char* name, R (*)(Args...)) {
    using C = Counter<N, R, Args...>;
    return {name, reinterpret_cast<void*>(&C::Call), reinterpret_cast<void**>(&C::real)};
}

// The order here must match the Lookup enum: Calls and Describe find a function's counter by its
// position in this list.
std::vector<Redirect> Redirects() {
    return {
        MakeRedirect<kGetDlgItem>("GetDlgItem", &GetDlgItem),
        MakeRedirect<kIsDlgButtonChecked>("IsDlgButtonChecked", &IsDlgButtonChecked),
        MakeRedirect<kCheckDlgButton>("CheckDlgButton", &CheckDlgButton),
        MakeRedirect<kCheckRadioButton>("CheckRadioButton", &CheckRadioButton),
        MakeRedirect<kSetDlgItemTextA>("SetDlgItemTextA", &SetDlgItemTextA),
        MakeRedirect<kSetDlgItemTextW>("SetDlgItemTextW", &SetDlgItemTextW),
        MakeRedirect<kGetDlgItemTextA>("GetDlgItemTextA", &GetDlgItemTextA),
        MakeRedirect<kGetDlgItemTextW>("GetDlgItemTextW", &GetDlgItemTextW),
        MakeRedirect<kSendDlgItemMessageA>("SendDlgItemMessageA", &SendDlgItemMessageA),
        MakeRedirect<kSendDlgItemMessageW>("SendDlgItemMessageW", &SendDlgItemMessageW),
        MakeRedirect<kGetDlgItemInt>("GetDlgItemInt", &GetDlgItemInt),
        MakeRedirect<kSetDlgItemInt>("SetDlgItemInt", &SetDlgItemInt),
        MakeRedirect<kGetWindow>("GetWindow", &GetWindow),
    };
}

// The redirects actually applied, restored by the destructor.
std::vector<Redirect> redirected;

// The program's import slot of a user32 function, by name; null when it
// imports none.
void** ImportSlot(const char* function) {
    // Walks the running program's own image headers: from the DOS header to the NT headers, then
    // to the import directory.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return nullptr;
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; ++dll) {
        // Only user32 imports with a name table are searched; without one, names cannot be matched
        // to slots.
        if (lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), "user32.dll") != 0 ||
            dll->OriginalFirstThunk == 0)
            continue;
        // The name entries and the address slots run in parallel, so the slot at the same position
        // as a name holds that function's address.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal carry no name, so they cannot match.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Import slots can sit on read-only pages: the page is made writable for the store, then given
// back its earlier protection.
void WriteSlot(void** slot, void* value) {
    DWORD was = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &was);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, was, &was);
}

}  // namespace

// Calls that go through the program's own import table are counted; calls made from other modules,
// or through addresses fetched some other way, are not. A function the program does not import is
// left alone.
ControlLookupCount::ControlLookupCount() {
    std::fill(std::begin(lookupCalls), std::end(lookupCalls), 0);
    for (Redirect redirect : Redirects()) {
        redirect.slot = ImportSlot(redirect.name);
        if (!redirect.slot) continue;
        *redirect.real = *redirect.slot;
        WriteSlot(redirect.slot, redirect.counter);
        redirected.push_back(redirect);
    }
}

ControlLookupCount::~ControlLookupCount() {
    for (const Redirect& redirect : redirected) WriteSlot(redirect.slot, *redirect.real);
    redirected.clear();
}

int ControlLookupCount::Calls() const {
    int calls = 0;
    for (int n : lookupCalls) calls += n;
    return calls;
}

int ControlLookupCount::Calls(const std::string& function) const {
    // A name not in the list gives 0.
    const std::vector<Redirect> all = Redirects();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (function == all[i].name) return lookupCalls[i];
    return 0;
}

std::string ControlLookupCount::Describe() const {
    std::string text;
    const std::vector<Redirect> all = Redirects();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (lookupCalls[i] == 0) continue;
        text += all[i].name;
        text += ' ';
        text += std::to_string(lookupCalls[i]);
        text += '\n';
    }
    return text;
}

// Class names beyond 63 bytes are cut.
std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

namespace {

// The root comes first, followed by all its descendants, at every depth.
std::vector<HWND> WindowsInside(HWND root) {
    std::vector<HWND> windows{root};
    EnumChildWindows(
        root,
        [](HWND child, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// One line per row: the row's full state bits, then each column's text after a '|', with cells cut
// to 511 bytes.
std::string ListCells(HWND list) {
    std::string cells;
    // The column count comes from the header control, so a list without columns gives rows with
    // only their state.
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < rows; ++r) {
        cells += '\n';
        cells += std::to_string(SendMessageA(list, LVM_GETITEMSTATE, r, static_cast<LPARAM>(-1)));
        for (int c = 0; c < columns; ++c) {
            char text[512] = {};
            LVITEMA item = {};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
            cells += '|';
            cells += text;
        }
    }
    return cells;
}

}  // namespace

// Gives each window a string such as "Button:OK check 1" or "ComboBox:Blue entry 2"; comparing two
// snapshots with ChangedWindows shows which windows an action touched.
std::map<HWND, std::string> ShownState(HWND root) {
    std::map<HWND, std::string> shown;
    for (HWND window : WindowsInside(root)) {
        const std::string kind = ClassOf(window);
        std::string state = kind;
        state += ':';
        state += GetText(window);
        if (!IsWindowEnabled(window)) state += " (disabled)";
        if (!IsWindowVisible(window)) state += " (hidden)";
        if (lstrcmpiA(kind.c_str(), "Button") == 0) {
            state += " check ";
            state += std::to_string(SendMessageA(window, BM_GETCHECK, 0, 0));
        }
        if (lstrcmpiA(kind.c_str(), "ComboBox") == 0) {
            state += " entry ";
            state += std::to_string(SendMessageA(window, CB_GETCURSEL, 0, 0));
        }
        if (kind == WC_LISTVIEWA) state += ListCells(window);
        shown[window] = state;
    }
    return shown;
}

// Windows that are new or whose string differs; windows present only in `before` are not reported.
std::vector<HWND> ChangedWindows(const std::map<HWND, std::string>& before,
                                 const std::map<HWND, std::string>& after) {
    std::vector<HWND> changed;
    for (const auto& [window, state] : after) {
        const auto was = before.find(window);
        if (was == before.end() || was->second != state) changed.push_back(window);
    }
    return changed;
}

// Windows that have an invalid region not yet painted.
std::vector<HWND> WindowsToRepaint(HWND root) {
    std::vector<HWND> waiting;
    for (HWND window : WindowsInside(root))
        if (GetUpdateRect(window, nullptr, FALSE)) waiting.push_back(window);
    return waiting;
}

// One line per window: control id, class, then text in quotes.
std::string DescribeWindows(const std::vector<HWND>& windows) {
    std::string text;
    for (HWND window : windows) {
        text += std::to_string(GetDlgCtrlID(window));
        text += ' ';
        text += ClassOf(window);
        text += " \"";
        text += GetText(window);
        text += "\"\n";
    }
    return text;
}
