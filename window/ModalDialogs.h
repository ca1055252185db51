#pragma once

#include <windows.h>

// The modal dialogs open on the program's thread, innermost last. Every
// modal dialog, message box and file dialog of both programs opens within a
// ModalScope, so that a question asked meanwhile (exit, logoff) belongs to
// the dialog the user is in, and edits the dialog holds are counted.

// Marks a modal dialog as open while it lives; the first dialog window made
// meanwhile is taken as its window. `holdsEdits`: the dialog may hold edits
// not yet confirmed (an editor), unlike a box that only shows or asks.
class ModalScope {
public:
    explicit ModalScope(bool holdsEdits);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// DialogBoxParamA within a ModalScope.
INT_PTR RunModalDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                       LPARAM parameter, bool holdsEdits);
// MessageBoxA within a ModalScope; a box holds no edits.
int RunMessageBox(HWND owner, const char* text, const char* caption, UINT type);

bool IsModalDialogOpen();
// The innermost modal dialog whose window is up, or a box it opened of its
// own over itself; null when none is.
HWND InnermostModalDialog();
// True while an open modal dialog may hold edits not yet confirmed.
bool ModalDialogHoldsEdits();

// Ctrl+A in a field: its whole text selected. True when the message was
// that key for a control that takes a selection, and is consumed.
bool TakeSelectAllKey(const MSG& message);
