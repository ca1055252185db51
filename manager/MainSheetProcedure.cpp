#include <string>

#include "window/ControlHelpers.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"

// The sheet's answers to the user's edits. So far only the nickname: the
// selected tab's caption follows it on every keystroke.
INT_PTR HandleMainSheetMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_NICKNAME && code == EN_UPDATE) {
        CharacterData& character = GetCurrentCharacter();
        character.SetNickname(GetControlText(GetDlgItem(dialog, IDC_NICKNAME)));
        RenameCurrentTab(character.GetNickname());
        InvalidateRect(dialog, nullptr, FALSE);
    }
    return 0;
}
