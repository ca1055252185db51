#pragma once

#include <windows.h>

// The page editor "PAGEDLG", opened by the sheet with itself as owner and
// parameter 0; 1 on OK, 2 on Cancel. It edits a working copy of the current
// character's pages and stores it on OK.
INT_PTR CALLBACK PageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Its parts, in the order the dialog runs them.
void SetupPageList();
void FillPageList();
void SetupAdoptedRulebookList();
void ShowPageSettings();
