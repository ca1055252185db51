#include "window/DialogWindow.h"

#include "window/ControlText.h"
#include "window/ListControls.h"
#include "window/ModalDialogs.h"
#include "window/WindowGuard.h"

namespace {

// What CreateModelessDialog and RunModalDialog hand over to the dialog's
// first message.
struct Opening {
    DLGPROC procedure;
    LPARAM parameter;
    DialogSubject subject;
};

DialogWindow* Bound(HWND window) {
    return reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(window, DWLP_USER));
}

// Every dialog's procedure is reached through here: the dialog's controls
// are taken before its procedure sees WM_INITDIALOG and dropped after it
// saw WM_NCDESTROY; the messages before WM_INITDIALOG (the font, the
// frame) are the system's own. In every dialog alike, a list-only combo box
// drops a list of whole entries (FitDroppingList), and a field the user
// left shows what the program read from it (ShowHeldText).
INT_PTR CALLBACK DialogThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* opening = reinterpret_cast<const Opening*>(lParam);
        auto* dialog = NoThrow<DialogWindow*>(
            nullptr, [&] { return new DialogWindow(window, opening->procedure, opening->subject); });
        if (!dialog) return FALSE;
        SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
        return opening->procedure ? opening->procedure(window, message, wParam, opening->parameter) : FALSE;
    }
    DialogWindow* dialog = Bound(window);
    if (!dialog) return FALSE;
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN)
        FitDroppingList(reinterpret_cast<HWND>(lParam));
    const INT_PTR result = dialog->Procedure() ? dialog->Procedure()(window, message, wParam, lParam) : FALSE;
    if (message == WM_COMMAND && (HIWORD(wParam) == EN_KILLFOCUS || HIWORD(wParam) == CBN_KILLFOCUS)) {
        NoThrow(false, [&] {
            ShowHeldText(reinterpret_cast<HWND>(lParam));
            return true;
        });
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, DWLP_USER, 0);
        delete dialog;
    }
    return result;
}

}  // namespace

const DialogWindow* DialogOf(HWND dialog) { return dialog ? Bound(dialog) : nullptr; }

HWND DialogControl(HWND dialog, int id) {
    const DialogWindow* window = DialogOf(dialog);
    return window ? (*window)[id] : nullptr;
}

HWND CreateModelessDialog(HINSTANCE instance, const char* templateName, HWND parent, DLGPROC procedure,
                          LPARAM parameter, DialogSubject subject) {
    const Opening opening{procedure, parameter, subject};
    return CreateDialogParamA(instance, templateName, parent, DialogThunk,
                              reinterpret_cast<LPARAM>(&opening));
}

INT_PTR RunModalDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                       LPARAM parameter, DialogEdits edits, DialogSubject subject) {
    const ModalScope scope(edits);
    const Opening opening{procedure, parameter, subject};
    return DialogBoxParamA(instance, templateName, owner, DialogThunk, reinterpret_cast<LPARAM>(&opening));
}
