#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "manager/SheetwrightIds.h"
#include "records/TextFile.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A path of the build (a Unix path) as the Windows program sees it.
std::string WindowsPath(std::string path) {
    if (path.empty() || path[0] != '/') return path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

// The first top-level window of the process with the class and, when
// given, the caption.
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
            if (owner != s->process || std::string(name) != s->className) return TRUE;
            if (s->caption && std::string(text) != s->caption) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 20000) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(20);
    }
    return true;
}

// The program runs from a copy placed beside the sample database: its
// "Data" folder and its exports go beside the program.
class SheetwrightProgram : public ::testing::Test {
protected:
    void TearDown() override {
        if (process.hProcess) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process.hProcess, 1);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }

    bool StartIn(const TempFolder& folder) {
        const std::string program = (fs::path(folder.Path()) / "sheetwright.exe").string();
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        return CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                              folder.Path().c_str(), &startup, &process) != FALSE;
    }

    PROCESS_INFORMATION process = {};
};

// Start, save, output, then exit: No keeps it running, Yes ends it with
// code 0; the files of one blank character and the player are written.
TEST_F(SheetwrightProgram, SavesOutputsAndExitsWhenConfirmed) {
    const char* sample = std::getenv("SW_SAMPLE");
    if (!sample) GTEST_SKIP() << "SW_SAMPLE is not set";
    TempFolder run;
    fs::copy(sample, run.Path(), fs::copy_options::recursive);
    fs::copy_file(WindowsPath(SHEETWRIGHT_EXE), fs::path(run.Path()) / "sheetwright.exe");

    ASSERT_TRUE(StartIn(run)) << GetLastError();
    HWND window = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (window = FindProcessWindow(process.dwProcessId, "marlowetool2", nullptr)); }));
    char title[128] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof title, reinterpret_cast<LPARAM>(title), SMTO_ABORTIFHUNG,
                        20000, &ignored);
    EXPECT_EQ(std::string(title), "MarloweTallyroll2 ver 1.616b プレイヤー名:");
    EXPECT_FALSE(fs::exists(fs::path(run.Path()) / "Data"));

    ASSERT_TRUE(SendMessageTimeoutA(window, WM_COMMAND, ID_FILE_SAVE, 0, SMTO_ABORTIFHUNG, 20000, &ignored));
    EXPECT_TRUE(fs::exists(fs::path(run.Path()) / "Data" / "0.txt"));
    EXPECT_TRUE(fs::exists(fs::path(run.Path()) / "Data" / "p.txt"));
    EXPECT_FALSE(fs::exists(fs::path(run.Path()) / "Data" / "1.txt"));
    char status[128] = {};
    SendMessageTimeoutA(GetDlgItem(window, IDC_STATUS), WM_GETTEXT, sizeof status,
                        reinterpret_cast<LPARAM>(status), SMTO_ABORTIFHUNG, 20000, &ignored);
    const std::string text = status;
    EXPECT_EQ(text.size(), 8 + std::string(" データを保存しました").size()) << text;
    EXPECT_EQ(text.substr(8), " データを保存しました");

    // A blank nickname makes the stems empty.
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_COMMAND, ID_FILE_OUTPUT, 0, SMTO_ABORTIFHUNG, 20000, &ignored));
    EXPECT_TRUE(FileExists(run.File(".txt")));
    EXPECT_TRUE(FileExists(run.File("-冒険記録.txt")));

    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(PostMessageA(window, WM_COMMAND, ID_FILE_EXIT, 0));
        HWND box = nullptr;
        ASSERT_TRUE(
            WaitFor([&] { return (box = FindProcessWindow(process.dwProcessId, "#32770", "終了確認")); }));
        ASSERT_TRUE(PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(box, answer))));
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
        if (answer == IDNO) {
            EXPECT_TRUE(IsWindow(window));
        }
    }
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

}  // namespace
