#pragma once

#include <windows.h>

#include <commctrl.h>

// Every common-control class that sheetwright's windows and templates use:
// the main window's tab control and status bar, the list views of the sheet
// and its dialogs, the up-down of the contract dialog. Windows without a
// manifest registers only the classes asked for, so a class missing here
// keeps its dialog from opening there.
constexpr DWORD kSheetwrightControlClasses =
    ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS;

// Registers those classes; the program calls it at start-up, and so do the
// window tests, so that they run with what the program asks for.
bool InitSheetwrightControls();
