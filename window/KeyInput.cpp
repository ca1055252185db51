/*
 * Edits switched to Unicode windows, and Ctrl+A selecting a field's whole text from the message
 * loop.
 */
#include "window/KeyInput.h"

void MakeUnicodeWindow(HWND edit) {
    SetWindowLongPtrW(edit, GWLP_WNDPROC, GetWindowLongPtrW(edit, GWLP_WNDPROC));
}

bool SelectAllText(HWND control) {
    if (!control || (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) == 0) return false;
    SendMessageA(control, EM_SETSEL, 0, -1);
    return true;
}

void SelectFocusedText() { SelectAllText(GetFocus()); }

bool TakeSelectAllKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != 'A') return false;
    // GetKeyState is negative while a key is down: Control must be held and Alt must not.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return false;
    return SelectAllText(message.hwnd);
}
