#pragma once

// What the main windows of both programs share; Windows only.
#ifdef _WIN32

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "window/ModalDialogs.h"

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

// The status bar's tooltip: a window property of the status bar.
inline constexpr char kStatusTipProperty[] = "AppStatusTip";

// A new status text, in the line and in its tooltip.
inline void SetAppStatusText(HWND statusBar, const std::string& text) {
    SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
    HWND tip = static_cast<HWND>(GetPropA(statusBar, kStatusTipProperty));
    if (!tip) return;
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(statusBar);
    tool.uId = reinterpret_cast<UINT_PTR>(statusBar);
    tool.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

// The status bar at the bottom of a main window, showing the text. Its one
// line is cut at the window's edge: the whole text is also its tooltip,
// wrapped to the window's width.
inline HWND CreateAppStatusBar(HWND window, HINSTANCE instance, int id, const std::string& text) {
    HWND statusBar =
        CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_BOTTOM, 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (!statusBar) return nullptr;
    HWND tip =
        CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
    if (tip) {
        TTTOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(statusBar);
        tool.lpszText = const_cast<char*>("");
        SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        RECT client = {};
        GetClientRect(window, &client);
        SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, client.right > 0 ? client.right : 600);
        SetPropA(statusBar, kStatusTipProperty, tip);
    }
    SetAppStatusText(statusBar, text);
    return statusBar;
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
// has written, or a modal dialog open that may hold edits not yet
// confirmed, a line under it says that they will be lost. While a modal
// dialog is open the question is that dialog's: closing it then gives the
// keyboard back to the dialog and leaves the main window disabled, so that
// nothing under the dialog changes before the dialog ends.
inline bool ConfirmExit(HWND window, bool unsavedChanges) {
    const bool changesLost = unsavedChanges || ModalDialogHoldsEdits();
    const char* text = changesLost ? "終了してもよろしいですか？\n保存していない変更は失われます。"
                                   : "終了してもよろしいですか？";
    HWND dialog = InnermostModalDialog();
    return RunMessageBox(dialog ? dialog : window, text, "終了確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Logoff and shutdown end the program as exit does: with changes that no
// save has written (an open editor's included), the exit question first;
// No keeps the program running and tells Windows so. The result is what
// WM_QUERYENDSESSION returns.
inline LRESULT AgreeToEndSession(HWND window, bool unsavedChanges) {
    return !(unsavedChanges || ModalDialogHoldsEdits()) || ConfirmExit(window, true) ? TRUE : FALSE;
}

// The session ends (WM_ENDSESSION with ending set): the program ends as its
// exit does, saving nothing. When another program kept the session going,
// this one goes on too.
inline void EndSession(HWND window, bool ending) {
    if (ending) DestroyWindow(window);
}

#endif
