#pragma once

#include <windows.h>
#include <commctrl.h>

#include "manager/ListMenuModel.h"
#include "window/Win32Handles.h"

// The lists of the page editor and the history, whose rows the user adds,
// removes and orders. Their pop-up menus are sub-menus of the menu resource
// "POPUP", loaded for each use, shown at the cursor and destroyed
// afterwards.

// The command ids of the four items.
struct ListMenuCommands {
    int add;
    int remove;
    int up;
    int down;
};

// The whole menu "POPUP", with the items of sub-menu `position` grey as the
// state says; null when the resource is missing.
MenuOwner LoadListMenu(HINSTANCE instance, int position, const ListMenuCommands& commands,
                       const ListMenuState& state);
// Shows the sub-menu at the cursor with the window as owner; the chosen
// item arrives as its command message.
void TrackListMenu(HWND owner, int position, const ListMenuCommands& commands, const ListMenuState& state);

// An item-changed notice of a list view in which a row's selected state
// changed.
bool IsSelectionChange(const NMHDR* notice);
