#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "tests/support/TempFolder.h"

// sheetwright's main window and sheet from the real resources on the
// sample database, with a temporary program folder (its "Data" folder and
// the exports), and the ways a user reaches them.
class SheetFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window as the program does.
    void Start();
    // Destroys it and forgets everything, for another start.
    void Stop();
    // Character files 0, 1, ... in the data folder, as the program saves them.
    void WriteCharacters(std::initializer_list<CharacterData> characters);
    // The sample database's tables, to build characters from its records.
    static void LoadSample();
    // Opens a dialog as the sheet does (its template, the sheet as owner,
    // parameter 0) and runs drive inside its loop; the dialog's result.
    static INT_PTR Open(const char* name, DLGPROC procedure, const std::function<void(HWND)>& drive);

    TempFolder program;
    std::filesystem::path previous;
};

// The main window.
std::string StatusText();
std::string TabText(int index);
int TabCount();
int SelectedTab();
// A menu or accelerator command as the main window receives it.
void Command(int id);
// As a click on a tab: the selection, then the control's notification.
void ChooseTab(int index);
bool MenuItemEnabled(int id);

// The program's message loop with a key waiting for `target`, which gets
// the focus in its window, made the foreground one: it runs until the
// queue is empty and returns. Modifiers are held down through the
// thread's key state, as the keyboard would hold them.
void PressKeysThroughTheLoop(HWND target, UINT key, bool control, bool shift, bool alt);

// The sheet.
HWND SheetControl(int id);
std::string Sheet(int id);
// Typing into an edit: the whole text replaced as by the keyboard, with
// the notifications the control sends for a user's edit.
void Type(int id, const std::string& text);
// Choosing a combo entry: the selection, then the control's notice.
void Pick(int id, int index);
void PickName(int id, const std::string& name);
int ComboSelection(int id);
void Press(int id);
// A list's notice with the list as sender.
void NotifyList(int id, UINT code);
void SelectRow(int listId, int row);
int RowCount(int listId);
// Every cell of the list, row by row.
std::vector<std::vector<std::string>> ListCells(int listId);
// One row's cells, or none for a row the list does not have; one cell, or
// an empty text.
std::vector<std::string> RowCells(int listId, int row);
std::string Cell(int listId, int row, int column);
bool RowChecked(int listId, int row);
std::string ColumnTitle(int listId, int column);
// Ticks or clears a row's box as a click would, with the notice it raises.
void TickRow(int listId, int row, bool ticked);
// A report list's columns, as wide as they are shown, end at or before the
// right edge of its client area (which a vertical scroll bar shown leaves
// out), so nothing stands under the bar; and they leave blank at most a
// scroll bar's room, so the last column (remarks) takes the rest.
::testing::AssertionResult ColumnsFillTheList(HWND list);
// The list shows a vertical scroll bar.
bool ShowsVerticalScrollBar(HWND list);

// Repainting. PaintMainWindow paints what waits and then forgets every
// update region of the main window and its windows, so that what a step
// invalidates afterwards stands alone. RepaintedOutside names each window
// of the main window (itself included) whose update region reaches outside
// `area`, in screen coordinates (an empty one: anywhere), as its id and
// class; the windows of `allowed` and those inside them are left out.
void PaintMainWindow();
std::vector<std::string> RepaintedOutside(const RECT& area, const std::vector<HWND>& allowed);
// The update region of a window holds the rectangle (client coordinates).
bool UpdateRegionHolds(HWND window, const RECT& rect);

// One item of a pop-up menu as the tests compare it: its text, grey flag and
// command; the items of a sub-menu follow it, their texts indented by two
// spaces.
struct MenuEntry {
    std::string text;
    bool grey;
    int command;
    bool operator==(const MenuEntry&) const = default;
};
void PrintTo(const MenuEntry& item, std::ostream* out);
// Right-clicks the selected row of a sheet list with its menu driven: the
// menu's items come back (one "(no menu)" item when none opened), and
// `choose` is the command taken (0: none), dispatched before this returns.
std::vector<MenuEntry> RightClickSelected(int listId, int choose);
// The same on the row, selected first.
std::vector<MenuEntry> RightClickRow(int listId, int row, int choose);
