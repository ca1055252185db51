#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CharacterData;

// Control steps that the sheet, its editors and dialogs share.

// The character a sheet editor was opened for, bound as it opened
// (RunModalDialog): what the editor commits goes there, whatever character
// the sheet shows by then. Null for a dialog opened for none.
CharacterData* EditedCharacter(HWND dialog);

// Empties the combo box (its edit field too) and adds the names in order,
// after an empty first entry when asked.
void FillComboNames(HWND combo, const std::vector<std::string>& names, bool emptyFirst);
