/*
 * Helpers that let the smoke tests drive a separately started program from outside: find its
 * windows by process, class, caption and control id, read combo entries and list view cells across
 * the process boundary, answer its exit box and send it a logoff query. WaitFor is the shared
 * polling loop. The exit-box helpers wait through it for a box to appear and then vanish, and
 * QueryEndSession pumps this thread's messages inside its condition so the asynchronous reply can
 * arrive. RunningProgram owns the handles CreateProcessA fills and ends a process still running
 * when it goes.
 */
#include "tests/ui/ProgramDriver.h"

#include <commctrl.h>

#include <cwchar>

// Only a path starting with '/' is rewritten: "/build/a.exe" becomes "Z:\build\a.exe". An empty or
// relative path comes back untouched.
std::string WindowsPath(std::string path) {
    if (path.empty() || path[0] != '/') return path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

HWND FindProcessWindow(DWORD process, const char* className, const char* caption) {
    struct Search {
        DWORD process;
        const char* className;
        const char* caption;
        HWND found;
    } search = {process, className, caption, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            char text[128] = {};
            GetWindowTextA(window, text, sizeof text);
            // Returning TRUE keeps the enumeration going and FALSE stops it at the first match, so
            // found stays null when nothing matches; a null caption accepts any text.
            if (owner != s->process || std::string(name) != s->className) return TRUE;
            if (s->caption && std::string(text) != s->caption) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindDescendant(HWND parent, const char* className, int id) {
    struct Search {
        const char* className;
        int id;
        HWND found;
    } search = {className, id, nullptr};
    // EnumChildWindows visits descendants at every depth, not only direct children, so the first
    // window with both the id and the class wins.
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (GetDlgCtrlID(window) != s->id || std::string(name) != s->className) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Asked in UTF-16: Wine answers the ANSI request of another process with
// UTF-16 text as well. The texts are turned into the program's code page.
std::vector<std::string> ComboEntries(HWND combo) {
    std::vector<std::string> entries;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        // CB_GETLBTEXTLEN reports an error as a negative value; the loop then stops with the
        // entries read so far.
        if (length < 0) break;
        std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
        wide.resize(std::wcslen(wide.c_str()));
        // Two bytes per UTF-16 unit gives the conversion room. A failed conversion returns 0 and
        // leaves an empty entry, so the indexes still match the combo's.
        std::string text(wide.size() * 2, '\0');
        const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                              static_cast<int>(text.size()), nullptr, nullptr);
        text.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
        entries.push_back(text);
    }
    return entries;
}

// The item text message carries a pointer that the system does not carry
// across processes: the item and its buffer live in the list's process.
std::vector<std::string> ListViewColumn(HWND list, int column) {
    std::vector<std::string> texts;
    DWORD owner = 0;
    GetWindowThreadProcessId(list, &owner);
    // Allocating, writing and reading in the list's process need these rights; without them the
    // result is empty.
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, owner);
    if (!process) return texts;
    constexpr SIZE_T kTextSize = 1024;
    // One remote block holds the LVITEMA followed by its text buffer, which is why pszText points
    // sizeof(LVITEMA) past the block's start.
    char* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kTextSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    // A failed allocation makes the count zero, so the loop is skipped but the handle is still
    // closed.
    const LRESULT count = remote ? SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) : 0;
    for (LRESULT row = 0; row < count; ++row) {
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = remote + sizeof(LVITEMA);
        item.cchTextMax = kTextSize;
        char text[kTextSize] = {};
        if (!WriteProcessMemory(process, remote, &item, sizeof item, nullptr) ||
            SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote)) < 0 ||
            !ReadProcessMemory(process, remote + sizeof(LVITEMA), text, kTextSize - 1, nullptr))
            break;
        texts.emplace_back(text);
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return texts;
}

namespace {

// As a click on the button.
void Answer(HWND box, int answer) {
    // Posted rather than sent, so the caller is not held while the box handles it; lParam is the
    // button's handle, as a real click reports.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
}

}  // namespace

bool AnswerExitQuestion(DWORD process, int answer) {
    HWND box = nullptr;
    // False when no box appears within WaitFor's default 20000 ms.
    if (!WaitFor([&] { return (box = FindProcessWindow(process, "#32770", "終了確認")); })) return false;
    Answer(box, answer);
    return WaitFor([&] { return !IsWindow(box); });
}

// The answer comes back through a callback, run while this thread looks
// at its messages.
EndSessionAnswer QueryEndSession(HWND window, DWORD process, int answer) {
    EndSessionAnswer result;
    // The captureless lambda converts to the SENDASYNCPROC pointer. The result's address rides
    // along as the data value.
    const SENDASYNCPROC done = [](HWND, UINT, ULONG_PTR data, LRESULT agreed) {
        auto* r = reinterpret_cast<EndSessionAnswer*>(data);
        r->agreed = agreed;
        r->answered = true;
    };
    // If the send fails, answered stays false and the result returns at once.
    if (!SendMessageCallbackA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, done,
                              reinterpret_cast<ULONG_PTR>(&result)))
        return result;
    WaitFor([&] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        if (result.answered) return true;
        // An empty question means the box has not been answered yet, so the text is read and the
        // button clicked only once.
        if (HWND box = FindProcessWindow(process, "#32770", "終了確認"); box && result.question.empty()) {
            char text[256] = {};
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(GetDlgItem(box, 0xFFFF), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                                SMTO_ABORTIFHUNG, 20000, &ignored);
            result.question = text;
            Answer(box, answer);
        }
        return false;
    });
    return result;
}

bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound. The
        // condition is tested before the clock, so one already true returns at once.
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(20);
    }
    return true;
}

RunningProgram::~RunningProgram() {
    // A default object or a failed Start leaves hProcess null, with nothing to end or close.
    if (!process_.hProcess) return;
    // A zero timeout only asks whether the process still runs; if it does, it is ended with exit
    // code 1.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool RunningProgram::Start(const std::string& program, const std::string& folder) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // With a null command line the program string is taken as the executable's path as given, and
    // folder becomes its working directory.
    return CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &process_) != FALSE;
}
