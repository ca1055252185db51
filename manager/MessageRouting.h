#pragma once

// How sheetwright's message loop routes a message, apart from the windows:
// decided by the top-level window the message is for.

enum class LoopWindow {
    kMain,     // the main window, its tab control, sheet and status bar
    kSession,  // the session window and its pages
    kOther,    // anything else (a thread message, a window of no interest)
};

// The dialog whose keyboard handling (Tab, Esc, Enter) a message is offered to.
enum class LoopDialog { kNone, kMainSheet, kSessionWindow };

// The accelerator table tried first: the main window's "ACCEL", or the
// session window's "SESSIONACCEL".
enum class LoopAccelerators { kNone, kMain, kSession };

struct LoopRoute {
    LoopAccelerators accelerators = LoopAccelerators::kNone;
    LoopDialog dialog = LoopDialog::kNone;
    bool operator==(const LoopRoute&) const = default;
};

// keyDown: a WM_KEYDOWN; tab: its key is Tab.
LoopRoute RouteLoopMessage(LoopWindow window, bool keyDown, bool tab);
