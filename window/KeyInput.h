#pragma once

#include <windows.h>

// Keyboard input that both programs' windows take alike.

// Makes the edit a Unicode window with the procedure it has. A control
// that subclasses it afterwards (an up-down control its buddy) then passes
// typed characters on whole; on an ANSI edit it would pass a double-byte
// character on as two bytes, each read as a character of its own.
void MakeUnicodeWindow(HWND edit);

// Ctrl+A: the whole text of the focused field (or combo's edit) selected.
void SelectFocusedText();
// The same for the control given; false when it takes no selection.
bool SelectAllText(HWND control);
// Ctrl+A in a field: its whole text selected. True when the message was
// that key for a control that takes a selection, and is consumed.
bool TakeSelectAllKey(const MSG& message);
