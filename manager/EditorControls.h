#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Control steps that the sheet, its editors and dialogs share.

// Empties the combo box (its edit field too) and adds the names in order,
// after an empty first entry when asked.
void FillComboNames(HWND combo, const std::vector<std::string>& names, bool emptyFirst);
