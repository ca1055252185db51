/*
 * Entry point: registers the class, makes the main window and runs the message loop; 0 if either
 * setup step fails.
 */
#include <windows.h>

#include "editor/EditorShell.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    if (!RegisterEditorWindowClass(instance)) return 0;
    if (!CreateEditorWindow(instance, show)) return 0;
    return RunEditorMessageLoop();
}
