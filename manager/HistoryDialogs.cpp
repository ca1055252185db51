#include "manager/HistoryDialogs.h"

// Not built yet: without their templates the dialogs do not open.
INT_PTR CALLBACK ReportDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK HistoryDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
