#pragma once

// What the main windows of both programs share; Windows only.
#ifdef _WIN32

#include <windows.h>
#include <commctrl.h>

// Caption, system menu and minimise box: not resizable.
inline constexpr DWORD kAppWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Sizes the main window so that its tab control holds the dialog exactly,
// with the status bar below, and puts the dialog in the tab's display area.
// Moving the window raises a size message that lays out again; the sizes
// settle at once, the bound only keeps a surprise from recursing.
inline void FitAppWindowAroundDialog(HWND window, HWND tab, HWND dialog, HWND statusBar) {
    static int depth = 0;
    if (!window || !tab || !dialog || depth > 3) return;
    ++depth;

    RECT outer = {};
    GetWindowRect(window, &outer);
    RECT size = {};
    GetClientRect(dialog, &size);
    SendMessageA(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&size));
    const int width = size.right - size.left;
    const int height = size.bottom - size.top;
    MoveWindow(tab, 0, 0, width, height, TRUE);

    RECT frame = {0, 0, width, height};
    AdjustWindowRect(&frame, kAppWindowStyle, GetMenu(window) != nullptr);
    int statusHeight = 0;
    if (statusBar) {
        RECT status = {};
        GetClientRect(statusBar, &status);
        statusHeight = status.bottom;
    }
    MoveWindow(window, outer.left, outer.top, frame.right - frame.left, frame.bottom - frame.top + statusHeight,
               TRUE);

    RECT display = {};
    GetClientRect(tab, &display);
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    MoveWindow(dialog, display.left, display.top, display.right - display.left, display.bottom - display.top, TRUE);
    if (statusBar) SendMessageA(statusBar, WM_SIZE, 0, 0);
    --depth;
}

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

// The question both programs ask before they end; with changes that no save
// has written, a line under it says that they will be lost.
inline bool ConfirmExit(HWND window, bool unsavedChanges) {
    const char* text = unsavedChanges ? "終了してもよろしいですか？\n保存していない変更は失われます。"
                                      : "終了してもよろしいですか？";
    return MessageBoxA(window, text, "終了確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Logoff and shutdown end the program as exit does: with changes that no
// save has written, the exit question first; No keeps the program running
// and tells Windows so. The result is what WM_QUERYENDSESSION returns.
inline LRESULT AgreeToEndSession(HWND window, bool unsavedChanges) {
    return !unsavedChanges || ConfirmExit(window, true) ? TRUE : FALSE;
}

// The session ends (WM_ENDSESSION with ending set): the program ends as its
// exit does, saving nothing. When another program kept the session going,
// this one goes on too.
inline void EndSession(HWND window, bool ending) {
    if (ending) DestroyWindow(window);
}

#endif
