/*
 * Surveys datawright's editor windows on the sample database and reports each text that does not
 * fit its control. SetUp skips the test unless SW_SAMPLE is set, changes into that folder, and
 * creates the editor window. TearDown resets the editor, drains the message queue and restores the
 * earlier working directory. The test goes through every tab, selects its first record, and
 * surveys that tab's list dialog and page.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/DataPage.h"
#include "editor/EditorIds.h"
#include "editor/EditorShell.h"
#include "editor/RecordListPane.h"
#include "tests/ui/DialogSurvey.h"

// datawright's real windows on the sample database, every text measured
// against its control: labels, list column titles and cells, tab labels.
// With SW_SHOTS set (tools/screenshots.sh) each is saved as a picture too.

namespace {

// Indexed together with GetPages(), so the order must match the tabs; only the count is asserted.
const char* const kPageTemplates[] = {"WEAPONDLG", "PROTECTORDLG", "ORNAMENTDLG", "ITEMDLG",     "MAGICDLG",
                                      "BULLETDLG", "EFFECTDLG",    "BEASTDLG",    "BEASTPARTDLG"};

class EditorSurvey : public ::testing::Test {
protected:
    void SetUp() override {
        const char* sample = std::getenv("SW_SAMPLE");
        if (!sample) GTEST_SKIP() << "SW_SAMPLE is not set";
        previous = std::filesystem::current_path();
        // Only read: nothing is saved.
        std::filesystem::current_path(sample);
        HINSTANCE instance = GetModuleHandleA(nullptr);
        ASSERT_NE(RegisterEditorWindowClass(instance), 0);
        ASSERT_EQ(CreateEditorWindow(instance, SW_SHOW), 1);
    }
    void TearDown() override {
        ResetEditorForTests();
        MSG message;
        // Messages left over from this test are removed so that none reach windows created later.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        // previous stays empty when SetUp skipped before setting it, and the directory is then
        // left alone.
        if (!previous.empty()) std::filesystem::current_path(previous);
    }

    void Look(const std::string& name, HWND window) {
        ASSERT_NE(window, nullptr) << name;
        ++looked;
        for (const std::string& cut : SurveyShownWindow("datawright", name, window, GetEditorWindow()))
            ADD_FAILURE() << cut;
    }

    std::filesystem::path previous;
    int looked = 0;
};

TEST_F(EditorSurvey, EveryTextOfDatawrightsWindowsFits) {
    HWND window = GetEditorWindow();
    HWND tab = GetEditorTab();
    ASSERT_EQ(GetPages().size(), std::size(kPageTemplates));
    Look("main window", window);
    for (std::size_t index = 0; index < GetPages().size(); ++index) {
        SendMessageA(tab, TCM_SETCURSEL, index, 0);
        // TCM_SETCURSEL does not notify the parent, so the TCN_SELCHANGE the window reacts to is
        // sent by hand.
        NMHDR notice = {tab, IDC_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(window, WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&notice));
        // A record chosen, as a click on its row does.
        LVITEMA row = {};
        row.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        row.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(GetRecordList(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&row));
        EXPECT_GT(SendMessageA(GetRecordList(), LVM_GETITEMCOUNT, 0, 0), 0) << kPageTemplates[index];
        Look(std::string("LISTDLG ") + kPageTemplates[index], GetListDialog());
        Look(kPageTemplates[index], GetPages()[index]->GetWindow());
    }
    // 19 is one main window plus the 9 templates times two windows each (list dialog and page).
    EXPECT_EQ(looked, 19);
}

}  // namespace
