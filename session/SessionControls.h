#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "session/WeaponPageModel.h"

// Small control helpers of the session window and its pages.

// The window and every page reach their controls through the handles taken
// as each was made (DialogControl): refreshes write hundreds of controls,
// and under Wine a lookup by id is a server round trip. A page not made yet
// has none: reading one gives nothing, writing one writes nothing.

// Every one-line field of the window and its pages that the user types in
// holds a number: once left (the edit's EN_KILLFOCUS among the messages),
// it shows that number. A field whose emptiness means something (the
// judge's 威力) may be named to stay empty.
void ShowLeftField(HWND dialog, UINT message, WPARAM wParam, int mayStayEmpty = 0);
bool IsItemChecked(HWND dialog, int id);

// Empties the combo and adds the entries; nothing is selected. A combo
// that lists them already keeps them.
void FillCombo(HWND combo, const std::vector<std::string>& entries);
int GetComboSelection(HWND combo);

// List views: report view with the extended styles added to the current
// ones, and the columns inserted.
void SetupListView(HWND list, DWORD extendedStyles, const ListColumn* columns, int count);
int GetListRowCount(HWND list);
void DeselectAllListRows(HWND list);
// Check boxes: on when the row's state image is the ticked one.
bool IsListRowChecked(HWND list, int row);
void SetListRowChecked(HWND list, int row, bool checked);

// Whether an item-changed notification changed the check box, and the new
// state then.
bool IsCheckChange(const NMLISTVIEW& change);
bool IsCheckedState(UINT state);
