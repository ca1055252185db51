#include <gtest/gtest.h>
#include <windows.h>

#include <string>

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

}  // namespace
