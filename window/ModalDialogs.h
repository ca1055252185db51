#pragma once

#include <windows.h>

#include "window/DialogWindow.h"

// The modal dialogs open on the program's thread, innermost last. Every
// modal dialog, message box and file dialog of both programs opens within a
// ModalScope, so that a question asked meanwhile (exit, logoff) belongs to
// the dialog the user is in, and edits the dialog holds are counted.

// Whether a modal dialog may hold edits not yet confirmed (an editor), or
// only shows or asks (a message box, a file dialog, a tool dialog).
enum class DialogEdits { None, Held };

// Marks a modal dialog as open while it lives; the first dialog window made
// meanwhile is taken as its window.
class ModalScope {
public:
    explicit ModalScope(DialogEdits edits);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// The one way the programs open a modal dialog from a template:
// DialogBoxParamA within a ModalScope, the dialog made as
// CreateModelessDialog makes one (its controls taken before the procedure
// sees WM_INITDIALOG with `parameter`, and what it was opened for bound).
INT_PTR RunModalDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                       LPARAM parameter, DialogEdits edits, DialogSubject subject = {});
// MessageBoxA within a ModalScope; a box holds no edits.
int RunMessageBox(HWND owner, const char* text, const char* caption, UINT type);

bool IsModalDialogOpen();
// The innermost modal dialog whose window is up, or a box it opened of its
// own over itself; null when none is.
HWND InnermostModalDialog();
// True while an open modal dialog may hold edits not yet confirmed.
bool ModalDialogHoldsEdits();
