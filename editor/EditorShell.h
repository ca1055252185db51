#pragma once

#include <windows.h>

#include <vector>

class DataPage;

// datawright's main window: the tab control with one tab per page, the
// record-list pane and the page area beside it, the status bar, saving and
// the exit confirmation.

// Registers the window class "toolbase"; 0 on failure.
ATOM RegisterEditorWindowClass(HINSTANCE instance);
// Creates, shows and paints the main window: 1, or 0 when it cannot be made.
int CreateEditorWindow(HINSTANCE instance, int show);
// Sizes the main window around the layout dialog and fits the tab control
// and the status bar.
void LayoutEditorWindow();
// Makes the pages with their tabs and places the pane and the pages.
void CreatePages();
LRESULT CALLBACK EditorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the message loop with the accelerators "ACCEL" until the quit
// message; its code.
int RunEditorMessageLoop();

HINSTANCE GetEditorInstance();
HWND GetEditorWindow();
HWND GetEditorTab();
HWND GetStatusBar();
// The pages in tab order: tab i shows page i.
const std::vector<DataPage*>& GetPages();

// The one place that makes modeless dialogs: a template of the program,
// made as a child of the main window.
HWND CreateEditorDialog(const char* templateName, DLGPROC procedure);

// Destroys the main window, unregisters the class and forgets the pane, the
// pages' dialogs and the lists, so that a test can start the editor again.
// Leaves the quit message of the destruction in the queue. For tests only.
void ResetEditorForTests();
