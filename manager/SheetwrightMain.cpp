/*
 * Starts the program by registering and creating the main window, then running its message loop.
 */
#include <windows.h>

#include "manager/MainWindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    if (!RegisterMainWindowClass(instance)) return 0;
    if (!CreateMainWindow(instance, show)) return 0;
    return RunMainMessageLoop();
}
