#pragma once

#include <windows.h>

// The adventure report "REPORTDLG" and the history "HISTORYDLG", opened by
// the sheet with itself as owner and parameter 0; 1 on OK, 2 on Cancel. Both
// change the current character only on OK and then recompute its growth,
// money, experience and honour from its history.
INT_PTR CALLBACK ReportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HistoryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The history's two pages laid over one place: "HISTORYPAGEDLG" (one
// adventure) and "HISTORYCREATEDLG" (the creation record), modeless
// children of the history.
INT_PTR CALLBACK HistoryPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HistoryCreateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The history's parts, in the order the dialog runs them.
void SetupHistoryList();
void FillHistoryList();
void ShowAdventureEntry(int row);
void ShowCreationRecord();
void ShowHistoryTotals();
void ShowRunningTotals();
void ShowCreationRemainders();
