#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CharacterData;

// The tool and player dialogs of the main window's menus: "ENTRYDLG",
// "PLAYERDLG" and "TITLEDLG", opened modal with parameter 0.
INT_PTR CALLBACK EntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TitleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The characters, in tab order, that the application dialog walks; the
// main window names its list once it holds it. Without one the dialog
// shows only the rulebook line.
void SetEntryDialogCharacters(std::vector<CharacterData>* characters);

void SetupTitleList(HWND dialog);
