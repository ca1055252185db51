#include "manager/MessageRouting.h"

// The main window's accelerators act only there: typed in the session
// window, Ctrl+Tab would switch the sheet's character under it. The session
// window has a table of its own, Ctrl+A alone. Of the main window's
// key-downs only Tab goes through the sheet's dialog handling, so that
// Enter and the arrows reach its lists; the session window is an ordinary
// modeless dialog and takes every key that way.
LoopRoute RouteLoopMessage(LoopWindow window, bool keyDown, bool tab) {
    switch (window) {
        case LoopWindow::kMain:
            return {LoopAccelerators::kMain, keyDown && !tab ? LoopDialog::kNone : LoopDialog::kMainSheet};
        case LoopWindow::kSession:
            return {LoopAccelerators::kSession, LoopDialog::kSessionWindow};
        case LoopWindow::kOther:
            break;
    }
    return {LoopAccelerators::kNone, LoopDialog::kNone};
}
