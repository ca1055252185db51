#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Drives a real program of the project from outside, for the smoke tests.

// A path of the build (a Unix path) as a Windows program sees it.
std::string WindowsPath(std::string path);

// The first top-level window of the process with the class and, when
// given, the caption.
HWND FindProcessWindow(DWORD process, const char* className, const char* caption);

// The first window among the descendants of the parent with the class and
// the control id.
HWND FindDescendant(HWND parent, const char* className, int id);

// The entries of a combo box of another process, in order.
std::vector<std::string> ComboEntries(HWND combo);

// The rows of a list view of another process: the text of one column.
std::vector<std::string> ListViewColumn(HWND list, int column);

// Answers the exit question ("終了確認") of the process with the button
// given and waits for the box to go; false when no such box showed.
bool AnswerExitQuestion(DWORD process, int answer);

// What a program answered to the question Windows asks before a logoff
// (WM_QUERYENDSESSION), and the exit question it asked first, if any.
struct EndSessionAnswer {
    bool answered = false;  // within the time
    LRESULT agreed = 0;
    std::string question;   // the box's text; empty when none showed
};
// Asks the window as Windows does, without waiting in a way that would
// block the program's box: while the answer is pending, an exit question
// of the process is answered with the button given.
EndSessionAnswer QueryEndSession(HWND window, DWORD process, int answer);

// Polls until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 20000);

// A started program; one still running when this goes is ended.
class RunningProgram {
public:
    RunningProgram() = default;
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Starts the program with the folder as its working directory.
    bool Start(const std::string& program, const std::string& folder);

    const PROCESS_INFORMATION& Process() const { return process_; }

private:
    PROCESS_INFORMATION process_ = {};
};
