#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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

// The survey names a list's column title or cell that its column cuts,
// and a tab label that its control does not show, but none that fits.
TEST(ProgramFiles, SurveyNamesCutColumnTitlesCellsAndTabLabels) {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    // Wider than its columns: the last one's cells are measured too.
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 380, 100, host,
                                reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), nullptr);
    HWND tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 120, 120, 30, host,
                               reinterpret_cast<HMENU>(8), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    const std::pair<const char*, int> columns[] = {{"魔法", 200}, {"言語[ページ2]", 40}, {"分類", 60}};
    for (int c = 0; c < 3; ++c) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = columns[c].second;
        column.pszText = const_cast<char*>(columns[c].first);
        SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    }
    const char* const cells[][3] = {{"魔動機術", "話", "剣/B"}, {"妖精術", "", "魔動機術の長い分類名"}};
    for (int r = 0; r < 2; ++r) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<char*>(cells[r][0]);
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int c = 1; c < 3; ++c) {
            item.iSubItem = c;
            item.pszText = const_cast<char*>(cells[r][c]);
            SendMessageA(list, LVM_SETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
        }
    }
    for (const char* label : {"武器", "魔法", "装備", "効果", "判定", "能力", "使役"}) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(label);
        SendMessageA(tab, TCM_INSERTITEMA, SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
    }
    std::vector<std::string> found;
    for (const CutText& cut : FindCutTexts(host)) found.push_back(std::to_string(cut.id) + " " + cut.part + " " + cut.text);
    const std::vector<std::string> expected = {"7 column 1 言語[ページ2]", "7 row 1 column 2 魔動機術の長い分類名"};
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 2), expected);
    for (std::size_t i = 2; i < found.size(); ++i) EXPECT_EQ(found[i].substr(0, 6), "8 tab ") << found[i];
    DestroyWindow(host);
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
