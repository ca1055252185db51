#pragma once

#include <windows.h>

#include <utility>
#include <vector>

// The controls of a dialog by id, taken once when the dialog is made. Under
// Wine every GetDlgItem (and every call that takes a dialog and an id, such
// as IsDlgButtonChecked) asks the server for the dialog's whole child list,
// so a dialog that writes or reads its controls on every refresh keeps
// their handles instead.
class DialogControls {
public:
    DialogControls() = default;
    explicit DialogControls(HWND dialog) { Take(dialog); }

    // Takes the dialog's own controls (its direct children), replacing what
    // was taken before; null takes none.
    void Take(HWND dialog);

    HWND Dialog() const { return dialog_; }
    // The control of the id, the first in tab order as GetDlgItem gives it;
    // null when the dialog has none or none was taken.
    HWND operator[](int id) const;
    // Every control, in tab order.
    const std::vector<HWND>& All() const { return inOrder_; }

private:
    HWND dialog_ = nullptr;
    std::vector<HWND> inOrder_;
    // By id, for the lookups; ties keep tab order.
    std::vector<std::pair<int, HWND>> byId_;
};
