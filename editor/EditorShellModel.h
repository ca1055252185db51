#pragma once

#include <string>
#include <vector>

#include "editor/DatabaseList.h"

// What datawright's main window shows and decides, apart from its windows.

// The main window's caption, with the program's version.
std::string EditorCaption();

// The status bar's first text: where the index is missing, it says so, as
// the pages then have nothing to show or save.
std::string StartStatusText(bool indexFound);

enum class SaveOutcome {
    Saved,
    // A file could not be written; the others were.
    Failed,
    // The pages' lists name no data file: nothing was written.
    NothingToSave,
};

// Writes every list of the pages, in tab order; one list that fails does
// not stop the others.
SaveOutcome SavePageLists(const std::vector<DatabaseListInterface*>& lists);

// The status text after saving at the given time ("hh:mm:ss"). Only a save
// that wrote every file claims success.
std::string SaveStatusText(SaveOutcome outcome, const std::string& time);

// Edges of a rectangle in the main window's client coordinates.
struct PageArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The area right of the pane that the pages fill, from the pane's client
// width and the tab control's display area.
PageArea ComputePageArea(int paneWidth, const PageArea& display);
