#pragma once

#include <windows.h>

#include "character/CharacterData.h"

// The modeless session window "SESSIONMAINDLG". The sheet's session button
// calls this with the current character: a window made for another character
// goes, a missing one is made (a copy of the character becomes the session
// character) and the window is shown.
void OpenSessionWindow(HWND sheet, const CharacterData& character);
