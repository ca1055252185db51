#pragma once

// What the main windows of both programs share; Windows only.
#ifdef _WIN32

#include <windows.h>

// A main window class: redraw on resize, double clicks, arrow cursor, white
// background, the menu "MENU", no icon.
inline ATOM RegisterAppWindowClass(HINSTANCE module, const char* className, WNDPROC procedure) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = module;
    windowClass.hCursor =
        static_cast<HCURSOR>(LoadImageA(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = "MENU";
    windowClass.lpszClassName = className;
    return RegisterClassExA(&windowClass);
}

// The question both programs ask before they end.
inline bool ConfirmExit(HWND window) {
    return MessageBoxA(window, "終了してもよろしいですか？", "終了確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

#endif
