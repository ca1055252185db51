#pragma once

#include <windows.h>

// The page editor "PAGEDLG", opened by the sheet with itself as owner and
// parameter 0; 1 on OK, 2 on Cancel.
INT_PTR CALLBACK PageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
