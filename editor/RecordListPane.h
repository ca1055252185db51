#pragma once

#include <windows.h>

#include <string>

#include "editor/EditorShellModel.h"
#include "editor/PageRecords.h"

class DataPage;

// The record-list pane left of the pages: a file box choosing one data file
// of the current page's list and a list of that file's records, with a
// right-click menu that adds, copies, pastes, deletes and moves records.

// The pane, made hidden on the first call.
HWND GetListDialog();
// Places the pane at the top left of the tab control's display area and
// records the page area right of it.
void PositionListDialog();
INT_PTR CALLBACK ListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

const PageArea& GetPageArea();

// For the pages: the pane's record list and what is chosen in it.
HWND GetRecordList();
// The file box's selection; -1 for none.
int GetSelectedDataFile();
// The first selected row of the record list; -1 for none.
int GetSelectedRecordRow();
// Writes the rows' cells where they differ and deletes the rows behind the
// last one.
void ShowRecordRows(const RecordRows& rows);
// Writes the text into a cell of the selected row, when there is one.
void SetSelectedRowCell(int column, const std::string& text);

// Forgets the pane, which went with the main window; for tests only.
void ResetListDialogForTests();
