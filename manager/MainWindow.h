#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "character/CharacterData.h"

// sheetwright's main window: one tab per character over the main sheet,
// the status bar, and the menu and accelerator commands. It owns the
// characters and the reference to the current one.

ATOM RegisterMainWindowClass(HINSTANCE instance);
// Creates, shows and updates the main window; null when it cannot be made.
// The program folder holds the "Data" folder and receives the exports.
HWND CreateMainWindow(HINSTANCE instance, int show);
HWND CreateMainWindow(HINSTANCE instance, int show, const std::string& programFolder);
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the loop until the quit message; its code.
int RunMainMessageLoop();

void InitPaths(const std::string& programFolder);
void LayoutMainWindow();
void UpdateDeleteMenu();
void UpdateMainWindowTitle();
void AddCharacter();
void DeleteCharacter(int index);
// The selected tab's caption.
void RenameCurrentTab(const std::string& text);

HINSTANCE GetMainInstance();
HWND GetMainWindow();
HWND GetMainTab();
HWND GetMainStatusBar();
const std::string& GetProgramFolder();
const std::string& GetDataFolder();
// The characters in tab order, and the current one (always an element).
std::vector<CharacterData>& GetCharacters();
CharacterData& GetCurrentCharacter();

// Destroys the main window, unregisters the class and forgets the
// characters, so that a test can start again. Leaves the quit message in
// the queue. For tests only.
void ResetMainWindowForTests();
// Makes the character of the index current and shows it, whatever dialog
// is open: a path that changes the current character under an editor. For
// tests only.
void ShowCharacterForTests(int index);
