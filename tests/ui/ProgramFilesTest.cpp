#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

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

}  // namespace
