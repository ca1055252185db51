#pragma once

#include <string>
#include <vector>

#include "editor/DatabaseList.h"

// What datawright's main window shows and decides, apart from its windows.

// The main window's caption, with the program's version.
std::string EditorCaption();

// Writes every list of the pages, in tab order; one list that fails does
// not stop the others. True when every file was written.
bool SavePageLists(const std::vector<DatabaseListInterface*>& lists);

// The status text after saving at the given time ("hh:mm:ss"). A save
// that failed says so instead of claiming success.
std::string SaveStatusText(bool saved, const std::string& time);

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
