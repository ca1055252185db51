#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "tests/ui/DialogSurvey.h"
#include "tests/ui/ProgramDriver.h"

namespace {

// The built program loaded as a module of this process, without running
// it or resolving its imports: enough to read its export table.
class LoadedProgram {
public:
    explicit LoadedProgram(const std::string& path)
        : module_(LoadLibraryExA(WindowsPath(path).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)) {}
    ~LoadedProgram() {
        if (module_) FreeLibrary(module_);
    }
    LoadedProgram(const LoadedProgram&) = delete;
    LoadedProgram& operator=(const LoadedProgram&) = delete;

    HMODULE Get() const { return module_; }

private:
    HMODULE module_;
};

// The three exported dialogs stand at fixed ordinals, each ordinal leading
// to the function of that name.
TEST(ProgramFiles, SheetwrightExportsItsDialogsAtFixedOrdinals) {
    LoadedProgram program(SHEETWRIGHT_EXE);
    ASSERT_NE(program.Get(), nullptr) << GetLastError();
    const char* const names[] = {"BattleSkillDlg", "FairyDlg", "RuleBookDlg"};
    for (WORD ordinal = 1; ordinal <= 3; ++ordinal) {
        SCOPED_TRACE(ordinal);
        const FARPROC byOrdinal = GetProcAddress(program.Get(), MAKEINTRESOURCEA(ordinal));
        const FARPROC byName = GetProcAddress(program.Get(), names[ordinal - 1]);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byOrdinal, byName);
    }
    EXPECT_EQ(GetProcAddress(program.Get(), MAKEINTRESOURCEA(4)), nullptr) << "nothing else is exported";
}

// Every text of every dialog template of both programs fits its control
// under the Japanese dialog font: labels, buttons, check boxes. The
// templates come from the built programs, so dialogs added later are
// checked too.
TEST(ProgramFiles, EveryDialogTextFitsItsControl) {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    const std::pair<const char*, const char*> programs[] = {{"sheetwright", SHEETWRIGHT_EXE},
                                                            {"datawright", DATAWRIGHT_EXE}};
    for (const auto& [program, path] : programs) {
        const ProgramResources resources(path);
        ASSERT_NE(resources.Get(), nullptr) << path;
        const std::vector<std::string> templates = resources.DialogTemplates();
        EXPECT_GE(templates.size(), 7u) << program;
        for (const std::string& name : templates) {
            SCOPED_TRACE(std::string(program) + " " + name);
            const SurveyedDialog dialog(resources.Get(), name, false);
            ASSERT_NE(dialog.Dialog(), nullptr);
            for (const CutText& cut : FindCutTexts(dialog.Dialog()))
                ADD_FAILURE() << "control " << cut.id << " \"" << cut.text << "\" needs " << cut.needed
                              << " pixels, has " << cut.room;
        }
    }
}

// The titles of the sheet's ability grid read as separate words: each is
// centred over its column, and a gap stands between one and the next.
TEST(ProgramFiles, AbilityGridTitlesStandApartOverTheirColumns) {
    const ProgramResources resources(SHEETWRIGHT_EXE);
    ASSERT_NE(resources.Get(), nullptr);
    const SurveyedDialog dialog(resources.Get(), "MAINDLG", false);
    ASSERT_NE(dialog.Dialog(), nullptr);
    const std::pair<const char*, int> columns[] = {{"技体心", 1013}, {"ダイス", 1016}, {"成長", 1022},
                                                   {"修正", 1029},   {"能力値", 1035}, {"ボーナス", 1041}};
    const auto screenRect = [](HWND control) {
        RECT rect = {};
        GetWindowRect(control, &rect);
        return rect;
    };
    int previousRight = -1;
    for (const auto& [title, column] : columns) {
        SCOPED_TRACE(title);
        HWND label = nullptr;
        for (HWND child = GetWindow(dialog.Dialog(), GW_CHILD); child && !label;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char text[32] = {};
            GetWindowTextA(child, text, sizeof text);
            if (std::string(text) == title) label = child;
        }
        ASSERT_NE(label, nullptr);
        // Where the label draws its text: by its alignment.
        const RECT box = screenRect(label);
        const int width = TextWidth(label, title);
        const LONG align = GetWindowLongA(label, GWL_STYLE) & SS_TYPEMASK;
        const int left = align == SS_CENTER ? (box.left + box.right - width) / 2
                         : align == SS_RIGHT ? box.right - width
                                             : box.left;
        const RECT under = screenRect(GetDlgItem(dialog.Dialog(), column));
        EXPECT_LE(std::abs((left + width / 2) - (under.left + under.right) / 2), 2);
        if (previousRight >= 0) {
            EXPECT_GE(left - previousRight, 6);
        }
        previousRight = left + width;
    }
}

}  // namespace
