#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "editor/EditorDatabase.h"
#include "editor/EditorIds.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ProgramDriver.h"

namespace fs = std::filesystem;

namespace {

// Every file of the database folder with its bytes, by name.
std::map<fs::path, std::string> FolderBytes(const TempFolder& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(folder.Path()) / "Database")) {
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().filename()] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return files;
}

class DatawrightProgram : public ::testing::Test {
protected:
    bool StartIn(const TempFolder& folder) { return program.Start(WindowsPath(DATAWRIGHT_EXE), folder.Path()); }

    RunningProgram program;
    const PROCESS_INFORMATION& process = program.Process();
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
        // Everything is saved: the question mentions no changes.
        char question[256] = {};
        SendMessageTimeoutA(GetDlgItem(box, 0xFFFF), WM_GETTEXT, sizeof question,
                            reinterpret_cast<LPARAM>(question), SMTO_ABORTIFHUNG, 20000, &ignored);
        EXPECT_EQ(std::string(question), "終了してもよろしいですか？");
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

// A logoff of the real program with nothing unsaved: it agrees at once,
// without a question; when another program keeps the session going it runs
// on, and when the session ends it ends with code 0, writing nothing.
TEST_F(DatawrightProgram, LogoffWithNothingUnsavedAgreesAtOnce) {
    const char* sample = std::getenv("SW_SAMPLE");
    if (!sample) GTEST_SKIP() << "SW_SAMPLE is not set";
    TempFolder run;
    fs::copy(sample, run.Path(), fs::copy_options::recursive);
    const auto original = FolderBytes(run);
    ASSERT_TRUE(StartIn(run)) << GetLastError();
    HWND window = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (window = FindProcessWindow(process.dwProcessId, "toolbase", nullptr)); }));

    const EndSessionAnswer answer = QueryEndSession(window, process.dwProcessId, IDNO);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.agreed, TRUE);
    EXPECT_EQ(answer.question, "");
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000, &ignored);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000, &ignored);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(FolderBytes(run), original);
}

}  // namespace
