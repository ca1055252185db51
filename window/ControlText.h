#pragma once

#include <windows.h>

#include <string>

// Reading and writing the text of fields: edits, labels and the edit of a
// combo box. Texts are code page 932 bytes.

std::string GetControlText(HWND window);
// Writes the text unless the control already shows it: an edit raises no
// change notification, and nothing repaints, for a text it holds. True
// when it wrote; a null control is never written.
bool SetTextIfChanged(HWND control, const std::string& text);

// Writes the value as decimal text unless the control already shows it;
// true when it wrote. An empty or "―" field takes "0", except an edit the
// user is typing in: it stays as typed while it reads as the value. A null
// control is never written.
bool SetControlNumber(HWND control, int value);
// The same for the dialog's control of that id.
bool SetDlgItemNumber(HWND dialog, int id, int value);
// True while the control (or its edit field) has the keyboard focus and
// takes typing: an enabled edit that is not read-only.
bool IsBeingTyped(HWND control);
// The number typed into a field: ToTypedInt of its text.
int GetTypedNumber(HWND control);
// For the edit's EN_KILLFOCUS: a number field the user has left shows the
// decimal text of the number it holds, GetTypedNumber, whenever its text
// differs ("1,000", "５０００", "abc", an emptied field); a field that takes
// no typing stays as it is.
void ShowLeftNumber(HWND control);
// For a field the user has left (EN_KILLFOCUS, CBN_KILLFOCUS): a character
// code page 932 has no code for was read by the program as another ("ë" as
// "e", "〜" as "?"), so the field shows what was read, as every later
// showing of the value would.
void ShowHeldText(HWND control);
