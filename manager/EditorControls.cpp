#include "manager/EditorControls.h"

#include <commctrl.h>

#include "character/CharacterData.h"
#include "window/ControlHelpers.h"

void FillComboNames(HWND combo, const std::vector<std::string>& names, bool emptyFirst) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // Not every combo box empties its edit field with its list.
    SetWindowTextA(combo, "");
    if (emptyFirst) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    AddComboNames(combo, names);
}

CharacterData* EditedCharacter(HWND dialog) { return DialogSubjectOf<CharacterData>(dialog); }
