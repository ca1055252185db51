#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "manager/ControlClasses.h"
#include "tests/ui/DialogSurvey.h"

// Wine registers every common-control class when the library loads, so a
// dialog whose class the program never asked for still opens here, while
// Windows without a manifest refuses it. Every template of the real program
// is made instead, and every class its controls have must be one the
// program asks for at start-up.

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The class of each common control and the flag that registers it; the
// window system's own classes need none.
const std::map<std::string, DWORD>& ClassFlags() {
    static const std::map<std::string, DWORD> flags = {
        {"button", 0},
        {"edit", 0},
        {"static", 0},
        {"listbox", 0},
        {"scrollbar", 0},
        {"combobox", 0},
        {"syslistview32", ICC_LISTVIEW_CLASSES},
        {"sysheader32", ICC_LISTVIEW_CLASSES},
        {"systabcontrol32", ICC_TAB_CLASSES},
        {"tooltips_class32", ICC_TAB_CLASSES},
        {"msctls_updown32", ICC_UPDOWN_CLASS},
        {"msctls_statusbar32", ICC_BAR_CLASSES},
        {"toolbarwindow32", ICC_BAR_CLASSES},
        {"msctls_trackbar32", ICC_BAR_CLASSES},
        {"msctls_progress32", ICC_PROGRESS_CLASS},
        {"systreeview32", ICC_TREEVIEW_CLASSES},
        {"sysdatetimepick32", ICC_DATE_CLASSES},
        {"sysmonthcal32", ICC_DATE_CLASSES},
        {"msctls_hotkey32", ICC_HOTKEY_CLASS},
        {"sysanimate32", ICC_ANIMATE_CLASS},
        {"comboboxex32", ICC_USEREX_CLASSES},
        {"sysipaddress32", ICC_INTERNET_CLASSES},
        {"syslink", ICC_LINK_CLASS},
        {"rebarwindow32", ICC_COOL_CLASSES},
        {"syspager", ICC_PAGESCROLLER_CLASS},
    };
    return flags;
}

// The classes of a dialog's own controls, in lower case.
std::set<std::string> ControlClassesOf(HWND dialog) {
    std::set<std::string> classes;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[256] = {};
        GetClassNameA(child, name, sizeof name);
        classes.insert(Lower(name));
    }
    return classes;
}

TEST(ControlClasses, TheProgramAsksForEveryClassItsWindowsUse) {
    // Every class registered here, so that every template can be made and
    // its controls' classes read back.
    INITCOMMONCONTROLSEX all = {sizeof all, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&all);
    const ProgramResources program(SHEETWRIGHT_EXE);
    ASSERT_NE(program.Get(), nullptr);
    std::map<std::string, std::set<std::string>> classesByTemplate;
    for (const std::string& name : program.DialogTemplates()) {
        const SurveyedDialog dialog(program.Get(), name, false);
        ASSERT_NE(dialog.Dialog(), nullptr) << name;
        classesByTemplate[name] = ControlClassesOf(dialog.Dialog());
    }
    // The sheet and the dialogs that show the up-down and the tabs are there.
    for (const char* name : {"MAINDLG", "BSDLG", "FAIRYDLG"})
        EXPECT_EQ(classesByTemplate.count(name), 1u) << name;
    // The main window makes its tab control and status bar itself.
    classesByTemplate["(main window)"] = {"systabcontrol32", "msctls_statusbar32"};

    for (const auto& [name, classes] : classesByTemplate) {
        for (const std::string& className : classes) {
            const auto flag = ClassFlags().find(className);
            ASSERT_NE(flag, ClassFlags().end()) << name << " uses a class this test does not know: " << className;
            EXPECT_EQ(kSheetwrightControlClasses & flag->second, flag->second)
                << name << " uses " << className << ", which start-up does not register";
        }
    }
    EXPECT_TRUE(classesByTemplate["FAIRYDLG"].count("msctls_updown32"));
}

}  // namespace
