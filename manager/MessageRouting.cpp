#include "manager/MessageRouting.h"

// The main window's accelerators act only there: typed in the session
// window, Ctrl+Tab would switch the sheet's character under it. Of the
// main window's key-downs only Tab goes through the sheet's dialog
// handling, so that Enter and the arrows reach its lists; the session
// window is an ordinary modeless dialog and takes every key that way.
LoopRoute RouteLoopMessage(LoopWindow window, bool keyDown, bool tab) {
    switch (window) {
        case LoopWindow::kMain:
            return {true, keyDown && !tab ? LoopDialog::kNone : LoopDialog::kMainSheet};
        case LoopWindow::kSession:
            return {false, LoopDialog::kSessionWindow};
        case LoopWindow::kOther:
            break;
    }
    return {false, LoopDialog::kNone};
}
