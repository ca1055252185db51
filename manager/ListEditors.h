#pragma once

#include <windows.h>

#include <string>

// The modal editors of the current page's classes, languages and techniques
// ("SKILLDLG", "LANGUAGEDLG", "TECHNIQUEDLG"), opened by the sheet with
// itself as owner and parameter 0; 1 on OK, 2 on Cancel. They change the
// character only on OK.
INT_PTR CALLBACK SkillDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LanguageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TechniqueDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Refills the technique dialog's combo boxes with the techniques of one
// kind and selects the kind's techniques of the working list.
void FillTechniqueCombos(HWND dialog, const std::string& kind);
