#include "session/SessionWindow.h"

// Not built yet: the button opens nothing.
void OpenSessionWindow(HWND, const CharacterData&) {}
