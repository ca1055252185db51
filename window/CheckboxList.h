#pragma once

#include <windows.h>

#include <string>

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
