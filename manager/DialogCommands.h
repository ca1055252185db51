#pragma once

#include <windows.h>

#include <vector>

#include "character/DialogRecords.h"

// The modal dialogs that the main window's and the sheet's commands open,
// made in their own files. The three exported ones take the program's
// instance, the parent window and the exchange record, which they edit in
// place.

// True when the dialog ended with OK.
extern "C" bool BattleSkillDlg(HINSTANCE instance, HWND parent, BattleSkillChoice* choice);
// True unless the dialog could not be made (also after Cancel).
extern "C" bool FairyDlg(HINSTANCE instance, HWND parent, FairyContract* contract);
// True when the dialog ended with OK.
extern "C" bool RuleBookDlg(HINSTANCE instance, HWND parent, std::vector<RulebookChoice>* choices);

// Procedures of "PLAYERDLG", "ENTRYDLG" and "TITLEDLG", opened modal with
// the main window as owner and parameter 0.
INT_PTR CALLBACK PlayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TitleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
