#include "window/ModalDialogs.h"

#include <cstring>
#include <vector>

#include "window/KeyInput.h"

namespace {

struct OpenDialog {
    HWND window = nullptr;
    bool holdsEdits = false;
};

// One GUI thread: the stack and its hooks are the thread's.
std::vector<OpenDialog> openDialogs;
HHOOK creationHook = nullptr;
HHOOK filterHook = nullptr;

bool IsDialogWindow(HWND window) {
    char name[8] = {};
    return GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, "#32770") == 0;
}

void StopWatchingCreation() {
    if (creationHook) UnhookWindowsHookEx(creationHook);
    creationHook = nullptr;
}

// The first top-level dialog window made after a scope opened is the one
// the scope stands for: templates, message boxes and file dialogs are all
// of the dialog class, and each makes its own window before any other.
// Found, the hook goes: under Wine every hooked creation and destruction of
// the dialog's many controls would cost server round trips.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
    const LRESULT next = CallNextHookEx(creationHook, code, wParam, lParam);
    if (code == HCBT_CREATEWND && !openDialogs.empty() && !openDialogs.back().window) {
        HWND window = reinterpret_cast<HWND>(wParam);
        const auto* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        if (create && create->lpcs && (create->lpcs->style & WS_CHILD) == 0 && IsDialogWindow(window)) {
            openDialogs.back().window = window;
            StopWatchingCreation();
        }
    }
    return next;
}

// The system's modal loops run no accelerators of the program: Ctrl+A is
// taken here, before the dialog's own key handling.
LRESULT CALLBACK FilterDialogKeys(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && message && TakeSelectAllKey(*message)) return TRUE;
    return CallNextHookEx(filterHook, code, wParam, lParam);
}

}  // namespace

ModalScope::ModalScope(DialogEdits edits) {
    if (openDialogs.empty())
        filterHook = SetWindowsHookExA(WH_MSGFILTER, FilterDialogKeys, nullptr, GetCurrentThreadId());
    if (!creationHook) creationHook = SetWindowsHookExA(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
    openDialogs.push_back({nullptr, edits == DialogEdits::Held});
}

ModalScope::~ModalScope() {
    openDialogs.pop_back();
    // A scope that made no dialog (one that could not be made) leaves the
    // hook to the scope around it, which has found its own already.
    if (openDialogs.empty() || openDialogs.back().window) StopWatchingCreation();
    if (!openDialogs.empty()) return;
    if (filterHook) UnhookWindowsHookEx(filterHook);
    filterHook = nullptr;
}

int RunMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    const ModalScope scope(DialogEdits::None);
    return MessageBoxA(owner, text, caption, type);
}

bool IsModalDialogOpen() { return !openDialogs.empty(); }

namespace {

struct OwnedBoxSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedBox(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<OwnedBoxSearch*>(parameter);
    if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window) ||
        !IsWindowEnabled(window) || !IsDialogWindow(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

// A dialog may open a box of its own that no scope stands for (the file
// dialog's word that a file is not there): the user is in that box, and a
// question owned by the dialog under it would enable that dialog again as
// it closes. Each step goes one box deeper; the bound stops a cycle.
HWND BoxOver(HWND dialog) {
    for (int depth = 0; depth < 16; ++depth) {
        OwnedBoxSearch search = {dialog, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), FindOwnedBox, reinterpret_cast<LPARAM>(&search));
        if (!search.found) break;
        dialog = search.found;
    }
    return dialog;
}

}  // namespace

HWND InnermostModalDialog() {
    for (auto open = openDialogs.rbegin(); open != openDialogs.rend(); ++open)
        if (open->window && IsWindow(open->window)) return BoxOver(open->window);
    return nullptr;
}

bool ModalDialogHoldsEdits() {
    for (const OpenDialog& open : openDialogs)
        if (open.holdsEdits) return true;
    return false;
}
