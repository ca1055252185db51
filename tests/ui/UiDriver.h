#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Helpers for window tests: move texts in and out of controls and press
// buttons the way a user would, through the controls' own messages.
std::string GetText(HWND window);
std::string GetItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::string& text);
void Click(HWND dialog, int id);
// Types into an edit as the keyboard does: the edit takes the focus, its
// whole text is selected and deleted with Backspace, then each character
// comes as its own WM_CHAR (a double-byte one whole, as an input method
// gives it). The edit sends its notifications itself, and what the program
// writes meanwhile stays in the field.
void ClearAndType(HWND edit, const std::string& text);
// Texts typed into a number field that show other than the number they are
// read as (full-width digits and minus read as digits): the decimal text
// the field shows once the user has left it, and the number held.
struct TypedNumber {
    const char* typed;
    const char* shown;
    int held;
};
const std::vector<TypedNumber>& TypedNumbersShownOtherwise();
// ClearAndType, then the focus goes to `elsewhere`: the edit has been left.
void TypeAndLeave(HWND edit, const std::string& text, HWND elsewhere);
// Chooses the combo entry that is the text, as the user does: the
// selection, then the combo's notification to its dialog. False when the
// combo has no such entry.
bool PickEntry(HWND dialog, int id, const std::string& text);
// The texts of a combo box's entries, in order.
std::vector<std::string> ComboItems(HWND combo);
std::vector<std::string> ListBoxItems(HWND box);
// The label of a tab; the text of part 0 of a status bar.
std::string TabText(HWND tab, int index);
std::string StatusText(HWND status);
// The tooltip of a main window's status bar: its whole text.
std::string StatusTipText(HWND status);

struct ModalDriverState;

// Drives the next modal dialog that opens while it lives: once the dialog is
// active, `drive` runs inside the dialog's own modal loop with the dialog's
// handle (typically setting texts and clicking OK or Cancel). Drivers
// nest: one made inside `drive` takes the next dialog opened there.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(HWND)> drive);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Ran() const;

private:
    ModalDriverState* state_;
};

// A logoff sent to a window of this thread (WM_QUERYENDSESSION), with any
// message box it opens answered by `answer`: what the window answered, and
// the box's caption and text (empty when none opened).
struct LogoffAnswer {
    LRESULT agreed = 0;
    std::string caption;
    std::string question;
    HWND owner = nullptr;  // the box's owner
};
LogoffAnswer QueryLogoff(HWND window, int answer);
// The same for a close of the window (WM_CLOSE), as the taskbar's Close
// gives it; `agreed` is what the window returned.
LogoffAnswer QueryClose(HWND window, int answer);

// Drives the next pop-up menu tracked while it lives: as the menu opens,
// `drive` reads it and returns the command to choose (0 for none). The
// chosen command is posted to `owner` as the menu posts it, and the menu
// closes; the caller then dispatches the posted messages.
class MenuDriver {
public:
    MenuDriver(HWND owner, std::function<int(HMENU)> drive);
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    bool Ran() const;
};

// One item of a menu as it shows: its text, command, grey and check marks;
// a sub-menu's items follow under `items`.
struct MenuItemView {
    std::string text;
    int command = 0;
    bool grey = false;
    bool checked = false;
    std::vector<MenuItemView> items;
};
std::vector<MenuItemView> ReadMenuItems(HMENU menu);

// Puts the calling thread on a desktop of its own, for tests that press keys
// and move the keyboard focus. Every program under one Wine server shares its
// desktop, where a window that another test program opens becomes the active
// one and takes the keyboard; on a desktop of its own the test program keeps
// it. Must come before the thread makes any window.
void UseOwnDesktop();

// A click of the left mouse button at a point of the screen, given through
// the system's input as the mouse gives it: a disabled window does not
// take it.
void ClickScreen(POINT point);
// Code page 932 text given as Unicode key input (SendInput with
// KEYEVENTF_UNICODE), as on-screen keyboards and input tools give it, to
// the window that has the keyboard focus. Nothing is dispatched.
void SendUnicodeKeys(const std::string& text);
// Runs `then` once the system's input given so far has been taken from
// the queue by whatever loop runs: a marker key (F24 released) is given
// after it, and `then` runs as the marker is taken. Then a loop can be
// ended, or a dialog closed, after the input and not before. Input that
// went to another window never comes: after 20 seconds `then` runs all the
// same, with a line on stderr, so that the test fails on what the input
// did not do instead of waiting for ever.
class AfterInput {
public:
    explicit AfterInput(std::function<void()> then);
    ~AfterInput();
    AfterInput(const AfterInput&) = delete;
    AfterInput& operator=(const AfterInput&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD);
    HHOOK hook_ = nullptr;
    UINT_PTR timer_ = 0;
};

// The text in UTF-16, as the system gives it to a Unicode window.
std::wstring Wide(const std::string& text);

// Holds the modifier keys of an accelerator (FCONTROL, FSHIFT, FALT) down,
// as the thread's key state that accelerator tables and key handling read,
// while it lives.
class HeldModifiers {
public:
    explicit HeldModifiers(BYTE virt);
    ~HeldModifiers();
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    BYTE saved_[256] = {};
};

// Dispatches every message waiting in the thread's queue.
void DispatchPending();

// One item of a pop-up menu as it was shown.
struct ShownMenuItem {
    std::string text;
    bool grey = false;
    bool operator==(const ShownMenuItem&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ShownMenuItem& item);

// Runs `open`, which makes a window show a pop-up menu (a right click sent
// as the control's notice): the menu's items as the window prepared them,
// read when its owner is told the menu opens; the menu is then closed
// without a choice. Empty when no menu opened.
std::vector<ShownMenuItem> ShownPopupMenu(const std::function<void()>& open);
// The same menu read whole: each item as its text, ":" and its command id,
// a sub-menu as its text and its items in brackets, separated by ",".
std::vector<std::string> ShownPopupMenuTree(const std::function<void()>& open);

// Records, while it lives, every message that writes a control (its text,
// entries, rows, cells, column titles, tab labels, selection, check boxes,
// enabled state or redrawing) sent on the calling thread to a window inside
// one of `roots` (the roots included).
class ControlWriteLog {
public:
    struct Write {
        HWND window;
        UINT message;
        WPARAM wParam;
    };
    explicit ControlWriteLog(std::vector<HWND> roots);
    ~ControlWriteLog();
    ControlWriteLog(const ControlWriteLog&) = delete;
    ControlWriteLog& operator=(const ControlWriteLog&) = delete;

    const std::vector<Write>& Writes() const { return writes_; }
    // "WM_SETTEXT to 1003" and so on, one a line, for a failure's message.
    std::string Describe() const;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    std::vector<HWND> roots_;
    std::vector<Write> writes_;
    HHOOK hook_ = nullptr;
};

// Counts, while it lives, this program's calls that find a control by its
// dialog and id (GetDlgItem, IsDlgButtonChecked, SetDlgItemTextA and their
// kin) or step through a window's children (GetWindow): under Wine each one
// is a round trip to the server. The program's imports of them lead to
// counters meanwhile, so the test's own calls count too.
class ControlLookupCount {
public:
    ControlLookupCount();
    ~ControlLookupCount();
    ControlLookupCount(const ControlLookupCount&) = delete;
    ControlLookupCount& operator=(const ControlLookupCount&) = delete;

    // Every call counted, or those of one function.
    int Calls() const;
    int Calls(const std::string& function) const;
    // "GetDlgItem 3" and so on, one a line, for a failure's message.
    std::string Describe() const;
};

// The window's class name.
std::string ClassOf(HWND window);
// What a window and every window inside it show, by window: class, text,
// check and enabled state, the selection of a combo, the cells and states
// of a list view's rows.
std::map<HWND, std::string> ShownState(HWND root);
// The windows inside `root` (itself included) whose state differs between
// two ShownState readings.
std::vector<HWND> ChangedWindows(const std::map<HWND, std::string>& before,
                                 const std::map<HWND, std::string>& after);
// The windows inside `root` (itself included) that wait to be repainted: a
// write repaints the control it changed, and nothing else should.
std::vector<HWND> WindowsToRepaint(HWND root);
// "1003 Edit" and so on, one a line, for a failure's message.
std::string DescribeWindows(const std::vector<HWND>& windows);
