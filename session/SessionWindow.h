#pragma once

#include <windows.h>

#include <vector>

#include "character/CharacterData.h"

// The modeless session window "SESSIONMAINDLG". The sheet's session button
// calls this with the current character and every character there is: a
// window made for another character (another identity) goes, a missing one
// is made with the sheet as parent, and a hidden one is shown (each time on
// a fresh copy of the character). Pressing it while the window shows that
// character does nothing. What the session kept of characters that are
// gone is forgotten.
void OpenSessionWindow(HWND sheet, const CharacterData& character, const std::vector<CharacterData>& characters);

// The session window's pages, in tab order.
enum SessionPage {
    kWeaponPage,
    kMagicPage,
    kEquipPage,
    kEffectPage,
    kJudgePage,
    kParamPage,
    kBeastPage,
    kSessionPageCount,
};

// The window and its pages while they exist; null otherwise. The page shown
// is made with the window, each other one when its tab is first chosen.
HWND GetSessionWindow();
HWND GetSessionPage(int page);
