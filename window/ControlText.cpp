#include "window/ControlText.h"

#include <algorithm>
#include <vector>

#include "records/TextUtil.h"
#include "window/DialogWindow.h"

namespace {

// An enabled edit that is not read-only.
bool TakesTyping(HWND control) {
    char kind[8] = {};
    GetClassNameA(control, kind, sizeof kind);
    if (lstrcmpiA(kind, "Edit") != 0) return false;
    return (GetWindowLongA(control, GWL_STYLE) & ES_READONLY) == 0 && IsWindowEnabled(control);
}

std::wstring WideText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

// The text as the program reads it, code page 932, and back: what a field
// shows once it holds only what the program held.
std::wstring ThroughCodePage(const std::wstring& text) {
    if (text.empty()) return text;
    const int size = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
    const int wide = MultiByteToWideChar(CP_ACP, 0, narrow.data(), bytes, nullptr, 0);
    std::wstring back(static_cast<std::size_t>(std::max(wide, 0)), L'\0');
    if (wide > 0) MultiByteToWideChar(CP_ACP, 0, narrow.data(), bytes, back.data(), wide);
    return back;
}

}  // namespace

std::string GetControlText(HWND window) {
    // The length may overstate a double-byte text, never understate it.
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

bool SetTextIfChanged(HWND control, const std::string& text) {
    if (!control || GetControlText(control) == text) return false;
    SetWindowTextA(control, text.c_str());
    return true;
}

// Computed fields are watched through their change notifications, so an
// unchanged number must not be written again. A field that shows no number
// yet (empty, or the dash of "no value") still takes a 0, unless the user is
// typing in it: a field just emptied reads as 0, and a "0" written there
// would stand after the caret and multiply what is typed next by ten. It
// shows 0 once the user has left it and the dialog shows it again. What it
// reads as is what typing gives: "５" is 5.
bool SetControlNumber(HWND control, int value) {
    if (!control) return false;
    const std::string shown = GetControlText(control);
    if (ToTypedInt(shown) == value && ((!shown.empty() && shown != "―") || IsBeingTyped(control)))
        return false;
    SetWindowTextA(control, ToString(value).c_str());
    return true;
}

bool SetDlgItemNumber(HWND dialog, int id, int value) {
    return SetControlNumber(DialogControl(dialog, id), value);
}

int GetTypedNumber(HWND control) { return ToTypedInt(GetControlText(control)); }

bool IsBeingTyped(HWND control) {
    HWND focus = GetFocus();
    if (!control || !focus || (focus != control && !IsChild(control, focus))) return false;
    // A combo box's edit field is its child.
    return TakesTyping(focus);
}

// Focus has gone when the edit says it lost it, so the field is no longer
// being typed in. Only a field that takes typing can hold a typed text.
void ShowLeftNumber(HWND control) {
    if (!TakesTyping(control)) return;
    SetTextIfChanged(control, ToString(GetTypedNumber(control)));
}

// The window keeps what was typed as Unicode; the program reads it as code
// page 932. Written back through the code page, the field shows what the
// program holds.
void ShowHeldText(HWND control) {
    if (!control) return;
    const std::wstring shown = WideText(control);
    if (ThroughCodePage(shown) == shown) return;
    SetWindowTextA(control, GetControlText(control).c_str());
}
