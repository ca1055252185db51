#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "editor/EditorDatabase.h"
#include "editor/EditorIds.h"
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

// Every file of the database folder with its bytes, by name.
std::map<fs::path, std::string> FolderBytes(const TempFolder& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(folder.Path()) / "Database")) {
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().filename()] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return files;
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

class DatawrightProgram : public ::testing::Test {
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
        const std::string program = WindowsPath(DATAWRIGHT_EXE);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        return CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                              folder.Path().c_str(), &startup, &process) != FALSE;
    }

    PROCESS_INFORMATION process = {};
};

// The real program in a copy of the sample database: the save command
// writes the nine page lists exactly as the data layer writes them and
// says so; exit asks, No keeps it running, Yes ends it with code 0.
TEST_F(DatawrightProgram, SavesTheSampleDatabaseAndExitsWhenConfirmed) {
    const char* sample = std::getenv("SW_SAMPLE");
    if (!sample) GTEST_SKIP() << "SW_SAMPLE is not set";
    TempFolder run;
    TempFolder expected;
    fs::copy(sample, run.Path(), fs::copy_options::recursive);
    fs::copy(sample, expected.Path(), fs::copy_options::recursive);
    const auto original = FolderBytes(run);

    {
        const fs::path previous = fs::current_path();
        fs::current_path(expected.Path());
        LoadDatabaseLists();
        EditorDatabase& d = editorDatabase;
        for (DatabaseListInterface* list : std::initializer_list<DatabaseListInterface*>{
                 &d.weapons, &d.protectors, &d.ornaments, &d.items, &d.magics, &d.bullets, &d.effects,
                 &d.beasts, &d.beastParts}) {
            EXPECT_TRUE(list->Save());
        }
        ResetDatabaseListsForTests();
        fs::current_path(previous);
    }
    const auto saved = FolderBytes(expected);
    ASSERT_NE(saved, original) << "saving must change some bytes for this test to show anything";

    ASSERT_TRUE(StartIn(run)) << GetLastError();
    HWND window = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (window = FindProcessWindow(process.dwProcessId, "toolbase", nullptr)); }));
    EXPECT_EQ(FolderBytes(run), original);

    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_COMMAND, ID_FILE_SAVE, 0, SMTO_ABORTIFHUNG, 20000, &ignored));
    EXPECT_EQ(FolderBytes(run), saved);
    char status[128] = {};
    SendMessageTimeoutA(GetDlgItem(window, IDC_STATUS), WM_GETTEXT, sizeof status,
                        reinterpret_cast<LPARAM>(status), SMTO_ABORTIFHUNG, 20000, &ignored);
    const std::string text = status;
    EXPECT_EQ(text.size(), 8 + std::string(" データを保存しました").size()) << text;
    EXPECT_EQ(text.substr(8), " データを保存しました");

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
    // Nothing more was written on the way out.
    EXPECT_EQ(FolderBytes(run), saved);
}

}  // namespace
