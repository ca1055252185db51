#pragma once

#include <string>
#include <vector>

#include "editor/DatabaseList.h"

// What datawright's main window shows and decides, apart from its windows.

// The main window's caption, with the program's version.
std::string EditorCaption();

// The status bar's first text: where the index did not read, it says so
// and names the folder looked in (databaseNotRead; empty when it read), as
// the pages then have nothing to show or save.
std::string StartStatusText(const std::string& databaseNotRead);

enum class SaveOutcome {
    Saved,
    // A file could not be written; the others were.
    Failed,
    // The pages' lists name no data file: nothing was written.
    NothingToSave,
};

// Writes every list of the pages, in tab order; one list that fails does
// not stop the others. The files not written are named in notWritten, list
// after list, when it is given.
SaveOutcome SavePageLists(const std::vector<DatabaseListInterface*>& lists,
                          std::vector<std::string>* notWritten = nullptr);

// The status text after saving at the given time ("hh:mm:ss"). Only a save
// that wrote every file claims success; a failed one names the files it did
// not write.
std::string SaveStatusText(SaveOutcome outcome, const std::string& time,
                           const std::vector<std::string>& notWritten = {});

// Whether any list of the pages holds changes that no save has written.
bool HasUnsavedChanges(const std::vector<DatabaseListInterface*>& lists);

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
