#pragma once

#include <windows.h>

#include <type_traits>
#include <typeinfo>

#include "window/DialogControls.h"

// What a dialog was opened for (a character, a record, a choice), bound as
// it opens: what the dialog commits goes there, whatever the program shows
// by then.
class DialogSubject {
public:
    DialogSubject() = default;
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, DialogSubject>) explicit DialogSubject(T& subject)
        : address_(&subject), type_(&typeid(T)) {}

    // The subject when it is a T; null otherwise.
    template <class T>
    T* As() const {
        return type_ && *type_ == typeid(T) ? static_cast<T*>(address_) : nullptr;
    }

private:
    void* address_ = nullptr;
    const std::type_info* type_ = nullptr;
};

// A dialog made through RunModalDialog or CreateModelessDialog: the
// handles of its controls, taken once as it is made (WM_INITDIALOG), and
// what it was opened for. Both live with the dialog's window and go with
// it (WM_NCDESTROY). Under Wine every GetDlgItem asks the server for the
// dialog's whole child list; a dialog that writes and reads its controls on
// every refresh reaches them here instead.
class DialogWindow {
public:
    DialogWindow(HWND window, DLGPROC procedure, DialogSubject subject)
        : controls_(window), procedure_(procedure), subject_(subject) {}

    HWND Window() const { return controls_.Dialog(); }
    // The control of the id; null when the dialog has none.
    HWND operator[](int id) const { return controls_[id]; }
    const DialogControls& Controls() const { return controls_; }
    DLGPROC Procedure() const { return procedure_; }
    template <class T>
    T* Subject() const {
        return subject_.As<T>();
    }

private:
    DialogControls controls_;
    DLGPROC procedure_;
    DialogSubject subject_;
};

// The dialog's DialogWindow, from its WM_INITDIALOG to its WM_NCDESTROY;
// null for any other window.
const DialogWindow* DialogOf(HWND dialog);
// The dialog's control of the id, as taken when the dialog was made; null
// when it has none.
HWND DialogControl(HWND dialog, int id);
// What the dialog was opened for, when it is a T; null otherwise.
template <class T>
T* DialogSubjectOf(HWND dialog) {
    const DialogWindow* window = DialogOf(dialog);
    return window ? window->Subject<T>() : nullptr;
}

// The one way the programs make a modeless dialog (a page, the sheet, the
// session window): CreateDialogParamA with the procedure, which receives
// `parameter` with WM_INITDIALOG once the dialog's controls are taken.
// Null when the dialog cannot be made.
HWND CreateModelessDialog(HINSTANCE instance, const char* templateName, HWND parent, DLGPROC procedure,
                          LPARAM parameter = 0, DialogSubject subject = {});
