#include "tests/ui/UiDriver.h"

#include <utility>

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

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text.c_str());
    }
    return items;
}

namespace {

// Posted to the dialog when it becomes active and caught by the message
// filter inside its modal loop, so the driver runs with the dialog ready.
const UINT kDriveMessage = WM_APP + 0x3A7;

struct DriverState {
    std::function<void(HWND)> drive;
    HHOOK cbt = nullptr;
    HHOOK filter = nullptr;
    bool posted = false;
    bool ran = false;
} state;

bool IsDialog(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && !state.posted && IsDialog(reinterpret_cast<HWND>(wParam))) {
        state.posted = true;
        PostMessageA(reinterpret_cast<HWND>(wParam), kDriveMessage, 0, 0);
    }
    return CallNextHookEx(state.cbt, code, wParam, lParam);
}

LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam) {
    MSG* message = reinterpret_cast<MSG*>(lParam);
    if (code >= 0 && message && message->message == kDriveMessage && !state.ran) {
        state.ran = true;
        state.drive(message->hwnd);
        return TRUE;
    }
    return CallNextHookEx(state.filter, code, wParam, lParam);
}

}  // namespace

ModalDriver::ModalDriver(std::function<void(HWND)> drive) {
    state = DriverState{};
    state.drive = std::move(drive);
    state.cbt = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    state.filter = SetWindowsHookExA(WH_MSGFILTER, FilterProc, nullptr, GetCurrentThreadId());
}

ModalDriver::~ModalDriver() {
    if (state.cbt) UnhookWindowsHookEx(state.cbt);
    if (state.filter) UnhookWindowsHookEx(state.filter);
    state = DriverState{};
}

bool ModalDriver::Ran() const { return state.ran; }

std::ostream& operator<<(std::ostream& out, const ShownMenuItem& item) {
    return out << item.text << (item.grey ? " (grey)" : "");
}

namespace {

struct MenuWatch {
    HHOOK hook = nullptr;
    std::vector<ShownMenuItem> items;
    std::vector<std::string> tree;
} menuWatch;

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

// Reads the menu when its owner is told it opens, then closes it: the
// escape key reaches the menu's own loop; should that loop sit idle
// instead, it is ended from there.
LRESULT CALLBACK WatchMenu(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITMENUPOPUP) {
        const auto menu = reinterpret_cast<HMENU>(call->wParam);
        menuWatch.items.clear();
        menuWatch.tree = ReadMenuTree(menu);
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[128] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            menuWatch.items.push_back({text, (state & (MF_GRAYED | MF_DISABLED)) != 0});
        }
        PostMessageA(call->hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    } else if (code == HC_ACTION && call->message == WM_ENTERIDLE && call->wParam == MSGF_MENU) {
        EndMenu();
    }
    return CallNextHookEx(menuWatch.hook, code, wParam, lParam);
}

}  // namespace

std::vector<ShownMenuItem> ShownPopupMenu(const std::function<void()>& open) {
    menuWatch.items.clear();
    menuWatch.hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchMenu, nullptr, GetCurrentThreadId());
    open();
    UnhookWindowsHookEx(menuWatch.hook);
    menuWatch.hook = nullptr;
    // An escape key the menu did not take is not left for the window.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }
    return std::move(menuWatch.items);
}

std::vector<std::string> ShownPopupMenuTree(const std::function<void()>& open) {
    menuWatch.tree.clear();
    ShownPopupMenu(open);
    return std::move(menuWatch.tree);
}
