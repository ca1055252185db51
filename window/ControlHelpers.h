#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "window/DialogControls.h"

// Small helpers over Win32 controls shared by every dialog of both programs.
// Texts are code page 932 bytes.

// The controls of every dialog open at a time (DialogControls): a dialog
// takes its controls' handles on its creation message, and DialogItem then
// finds a control by dialog and id through them, with no server round trip.
// A dialog that took none, or a control made since, is looked up as
// GetDlgItem does. The number helpers below that take a dialog and an id
// find the control so.
void TakeDialogControls(HWND dialog);
// Drops what a dialog took, on its WM_NCDESTROY.
void ForgetDialogControls(HWND dialog);
HWND DialogItem(HWND dialog, int id);

std::string GetControlText(HWND window);
// Writes the value as decimal text unless the control already shows it;
// true when it wrote. An empty or "―" field takes "0", except an edit the
// user is typing in: it stays as typed while it reads as the value.
bool SetDlgItemNumber(HWND control, int value);
bool SetDlgItemNumber(HWND dialog, int id, int value);
// True while the control (or its edit field) has the keyboard focus and
// takes typing: an enabled edit that is not read-only.
bool IsBeingTyped(HWND control);
// The number typed into a field: ToTypedInt of its text.
int GetTypedNumber(HWND control);
int GetTypedNumber(HWND dialog, int id);
// For the edit's EN_KILLFOCUS: a number field the user has left shows the
// decimal text of the number it holds, GetTypedNumber, whenever its text
// differs ("1,000", "５０００", "abc", an emptied field); a field that takes
// no typing stays as it is.
void ShowLeftNumber(HWND control);
void ShowLeftNumber(HWND dialog, int id);
// Writes the text unless the control already shows it: an edit raises no
// change notification, and nothing repaints, for a text it holds. True
// when it wrote.
bool SetControlText(HWND control, const std::string& text);

// Writes the title only when the column shows another.
void SetListViewColumnTitle(HWND list, int column, const std::string& title);
std::string GetListViewColumnTitle(HWND list, int column);
void InsertListViewColumn(HWND list, int column, int width, const std::string& title);
// Inserts missing rows up to the row and writes only a changed text.
void SetListViewCellText(HWND list, int row, int column, const std::string& text);
std::string GetListViewCellText(HWND list, int row, int column);

// Keeps a list from repainting while it is rewritten: redrawing is held off
// from Hold() (the first write) to the end of the guard's life, then the
// list is repainted once. A guard never held writes nothing.
class HeldRedraw {
public:
    explicit HeldRedraw(HWND list) : list_(list) {}
    ~HeldRedraw();
    HeldRedraw(const HeldRedraw&) = delete;
    HeldRedraw& operator=(const HeldRedraw&) = delete;
    void Hold();

private:
    HWND list_;
    bool held_ = false;
};

using ListRows = std::vector<std::vector<std::string>>;
// Overwrites the list's rows in place with `rows`, cell by cell, and the
// check boxes of the first rows with `checks`, writing only what differs
// and with redrawing held off while anything is written. Rows beyond
// `rows` are deleted, in one call when none stays. Selection and scroll
// stay where they were.
void OverwriteListRows(HWND list, const ListRows& rows, const std::vector<bool>& checks = {});
// Selects the row alone (none for -1) and scrolls it into view.
void SelectListRow(HWND list, int row);
// The first selected row of a list view; -1 when none is.
int FirstSelectedRow(HWND list);
// Gives the last column the rest of the list's width, leaving room for a
// vertical scroll bar: free text there (remarks) shows as far as the list
// is wide, whatever the dialog font makes of the list's size.
void FillLastListColumn(HWND list);

// Adds the names to the combo's list, in order, with the drop-down list's
// redrawing held off.
void AddComboNames(HWND combo, const std::vector<std::string>& names);
// Selects the first entry that begins with the text, letter case ignored;
// with no such entry, no selection and the text in the combo's edit field.
void SelectComboText(HWND combo, const std::string& text);
// Selects the entry that is exactly the text (bytes and length); with none,
// no selection and the text in the edit field. For names a record holds: a
// prefix match must never stand in for them.
void SelectComboName(HWND combo, const std::string& text);
// The selected entry's text, else the edit text.
std::string GetComboText(HWND combo);
// For a dialog's procedure, on every message: a list-only combo box about to
// drop its list (CBN_DROPDOWN) has the list cut to whole entries first.
void FitDroppingList(UINT message, WPARAM wParam, LPARAM lParam);
// The texts of a combo or list box's entries, read with the box's count,
// length and text messages (CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, or
// the list box's).
std::vector<std::string> BoxEntries(HWND box, UINT countMessage, UINT lengthMessage, UINT textMessage);

// One filter of the file-open dialog: description and pattern.
using FileFilter = std::pair<std::string, std::string>;
// The chosen file's full path, or an empty text when cancelled. The dialog
// is modal to the owner's window (null: to none).
std::string ChooseOpenFileName(HWND owner, const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& defaultExtension);

bool SetPoint(POINT* point, int x, int y);
// Edges count as inside.
bool IsPointInRect(const RECT* rect, const POINT* point);
bool ScreenToClientRect(HWND window, RECT* rect);

// Makes the edit a Unicode window with the procedure it has. A control
// that subclasses it afterwards (an up-down control its buddy) then passes
// typed characters on whole; on an ANSI edit it would pass a double-byte
// character on as two bytes, each read as a character of its own.
void TakeWholeCharacters(HWND edit);

// Ctrl+A: the whole text of the focused field (or combo's edit) selected.
void SelectFocusedText();
// The same for the control given; false when it takes no selection.
bool SelectAllText(HWND control);

// Writes the text only when the tab shows another; the label and those
// after it are repainted whole.
void SetTabText(HWND tab, int index, const std::string& text);
std::string GetTabText(HWND tab, int index);
void InsertTab(HWND tab, int index, const std::string& text);

bool DrawAlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, int alpha);

// Checkbox-cell lists: report-style list views whose cells may carry their
// own check boxes. A click on a box flips it and sends the list's parent a
// WM_NOTIFY with code kCheckboxCellClicked and the list as sender.
const UINT kCheckboxCellClicked = 1001;
void SubclassCheckboxList(HWND list);
// Flag 1 keeps the user from changing the list's column widths.
void LockListViewColumns(HWND list, int flag);
void SetCheckboxListCell(HWND list, int row, int column, int indent, const std::string& text, bool withBox);
// The cell's check box, or null when the cell has none.
HWND GetCheckboxListCellBox(HWND list, int row, int column);
// Puts every box of the list where the paint of its row would put it.
void PlaceCheckboxListBoxes(HWND list);
// Paints one row of an owner-drawn list, placing the cells' boxes.
void DrawListViewItem(const DRAWITEMSTRUCT* item);
LRESULT CALLBACK CheckboxListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
