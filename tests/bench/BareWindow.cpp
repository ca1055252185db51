/*
 * Registers one window class, opens a single 640 by 480 window and pumps its messages until that
 * window is destroyed, with no other work.
 */
#include <windows.h>

// The yardstick of the start-up measurement: a program that registers a
// class and shows one window, nothing more.

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // Destroying the window posts the quit message that ends the loop in WinMain; without it the
    // process would outlive its window.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "barewindow";
    if (!RegisterClassA(&windowClass)) return 0;
    HWND window = CreateWindowExA(0, "barewindow", "bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                                  480, nullptr, nullptr, instance, nullptr);
    if (!window) return 0;
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    // GetMessageA gives 0 on the quit message and -1 on error, and both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
