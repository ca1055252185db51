#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "manager/SheetwrightIds.h"
#include "records/TextFile.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ProgramDriver.h"

namespace fs = std::filesystem;

namespace {

// The program runs from a copy placed beside the sample database: its
// "Data" folder and its exports go beside the program.
class SheetwrightProgram : public ::testing::Test {
protected:
    bool StartIn(const TempFolder& folder) {
        return program.Start((fs::path(folder.Path()) / "sheetwright.exe").string(), folder.Path());
    }

    // Copies the sample database and the program into `run`, starts it
    // there and waits for its main window (null when it did not show).
    HWND StartOnSample(const TempFolder& run) {
        const char* sample = std::getenv("SW_SAMPLE");
        if (!sample) {
            ADD_FAILURE() << "SW_SAMPLE is not set";
            return nullptr;
        }
        fs::copy(sample, run.Path(), fs::copy_options::recursive);
        fs::copy_file(WindowsPath(SHEETWRIGHT_EXE), fs::path(run.Path()) / "sheetwright.exe");
        if (!StartIn(run)) {
            ADD_FAILURE() << "the program did not start: " << GetLastError();
            return nullptr;
        }
        HWND window = nullptr;
        WaitFor([&] { return (window = FindProcessWindow(process.dwProcessId, "marlowetool2", nullptr)); });
        return window;
    }

    RunningProgram program;
    const PROCESS_INFORMATION& process = program.Process();
};

// Start, save, output, then exit: No keeps it running, Yes ends it with
// code 0; the files of one blank character and the player are written.
TEST_F(SheetwrightProgram, SavesOutputsAndExitsWhenConfirmed) {
    TempFolder run;
    HWND window = StartOnSample(run);
    ASSERT_TRUE(window);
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
}

// A logoff of the real program: with nothing unsaved it agrees at once;
// with a character added it asks the exit question, No keeps it running
// and tells Windows so, Yes agrees; the session's end then ends it with
// code 0, and nothing is saved.
TEST_F(SheetwrightProgram, LogoffAsksOnlyWithUnsavedChanges) {
    TempFolder run;
    HWND window = StartOnSample(run);
    ASSERT_TRUE(window);

    EndSessionAnswer answer = QueryEndSession(window, process.dwProcessId, IDNO);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.agreed, TRUE);
    EXPECT_EQ(answer.question, "");

    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_COMMAND, ID_CHARACTER_ADD, 0, SMTO_ABORTIFHUNG, 20000, &ignored));
    for (const int button : {IDNO, IDYES}) {
        SCOPED_TRACE(button);
        answer = QueryEndSession(window, process.dwProcessId, button);
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.agreed, button == IDYES ? TRUE : FALSE);
        EXPECT_EQ(answer.question, "終了してもよろしいですか？\n保存していない変更は失われます。");
        EXPECT_TRUE(IsWindow(window));
    }
    SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000, &ignored);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(fs::exists(fs::path(run.Path()) / "Data"));
}

}  // namespace
