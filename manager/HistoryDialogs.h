#pragma once

#include <windows.h>

// The adventure report "REPORTDLG" and the history "HISTORYDLG", opened by
// the sheet with itself as owner and parameter 0; 1 on OK, 2 on Cancel.
INT_PTR CALLBACK ReportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HistoryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
