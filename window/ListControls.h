#pragma once

#include <windows.h>

#include <string>
#include <vector>

// List views and combo boxes. Texts are code page 932 bytes.

// Writes the title only when the column shows another.
void SetListViewColumnTitle(HWND list, int column, const std::string& title);
std::string GetListViewColumnTitle(HWND list, int column);
void InsertListViewColumn(HWND list, int column, int width, const std::string& title);
// Inserts missing rows up to the row and writes only a changed text.
void SetListViewCellText(HWND list, int row, int column, const std::string& text);
std::string GetListViewCellText(HWND list, int row, int column);
// Inserts empty rows from the row count up to and including the row.
void InsertListRowsThrough(HWND list, int row);
// Writes the cell's text, whatever it shows.
void WriteListCellText(HWND list, int row, int column, const std::string& text);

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
// The texts of a combo or list box's entries, read with the box's count,
// length and text messages (CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, or
// the list box's).
std::vector<std::string> BoxEntries(HWND box, UINT countMessage, UINT lengthMessage, UINT textMessage);
// A list-only combo box about to drop its list (its parent told
// CBN_DROPDOWN) has the list cut to whole entries first. Every dialog made
// through the one path does so for its combo boxes.
void FitDroppingList(HWND combo);
