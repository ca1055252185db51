#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "manager/ControlClasses.h"
#include "tests/ui/ProgramDriver.h"

// Wine registers every common-control class when the library loads, so a
// dialog whose class the program never asked for still opens here, while
// Windows without a manifest refuses it. The templates of the real program
// are read instead, and every class they name must be one the program asks
// for at start-up.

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

// Reads a dialog template, classic or extended, as far as its controls'
// class names.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

    std::vector<std::string> ControlClasses() {
        std::vector<std::string> classes;
        const bool extended = Word(0) == 1 && Word(2) == 0xFFFF;
        DWORD style = 0;
        int count = 0;
        if (extended) {
            at_ = 12;
            style = Dword(at_);
            at_ = 16;
            count = Word(at_);
            at_ = 26;
        } else {
            style = Dword(0);
            count = Word(8);
            at_ = 18;
        }
        SkipNameOrOrdinal();  // menu
        SkipNameOrOrdinal();  // class
        SkipString();         // title
        if (style & (DS_SETFONT | DS_SHELLFONT)) {
            at_ += extended ? 6 : 2;
            SkipString();
        }
        for (int i = 0; i < count && at_ < size_; ++i) {
            Align();
            at_ += extended ? 24 : 18;
            classes.push_back(ReadClass());
            SkipNameOrOrdinal();  // text
            const WORD extra = Word(at_);
            at_ += 2 + extra;
        }
        return classes;
    }

private:
    WORD Word(std::size_t at) const {
        if (at + 2 > size_) return 0;
        WORD value;
        std::memcpy(&value, data_ + at, 2);
        return value;
    }
    DWORD Dword(std::size_t at) const {
        if (at + 4 > size_) return 0;
        DWORD value;
        std::memcpy(&value, data_ + at, 4);
        return value;
    }
    void Align() { at_ = (at_ + 3) & ~static_cast<std::size_t>(3); }
    std::string String() {
        std::string text;
        for (WORD c; (c = Word(at_)) != 0 && at_ < size_; at_ += 2) text += static_cast<char>(c < 128 ? c : '?');
        at_ += 2;
        return text;
    }
    void SkipString() { String(); }
    void SkipNameOrOrdinal() {
        if (Word(at_) == 0xFFFF)
            at_ += 4;
        else
            SkipString();
    }
    std::string ReadClass() {
        if (Word(at_) == 0xFFFF) {
            static const char* const kPredefined[] = {"button", "edit", "static", "listbox", "scrollbar", "combobox"};
            const WORD ordinal = Word(at_ + 2);
            at_ += 4;
            if (ordinal >= 0x80 && ordinal <= 0x85) return kPredefined[ordinal - 0x80];
            std::string text = "#";
            text += std::to_string(ordinal);
            return text;
        }
        return String();
    }

    const BYTE* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Found {
    HMODULE module;
    std::map<std::string, std::set<std::string>> classesByTemplate;
};

BOOL CALLBACK CollectTemplate(HMODULE module, LPCSTR, LPSTR name, LONG_PTR param) {
    auto* found = reinterpret_cast<Found*>(param);
    std::string key = "#";
    if (IS_INTRESOURCE(name))
        key += std::to_string(reinterpret_cast<ULONG_PTR>(name));
    else
        key = name;
    HRSRC resource = FindResourceA(module, name, MAKEINTRESOURCEA(5));
    if (!resource) return TRUE;
    HGLOBAL loaded = LoadResource(module, resource);
    const auto* data = static_cast<const BYTE*>(LockResource(loaded));
    if (!data) return TRUE;
    TemplateReader reader(data, SizeofResource(module, resource));
    for (const std::string& name : reader.ControlClasses()) found->classesByTemplate[key].insert(Lower(name));
    return TRUE;
}

TEST(ControlClasses, TheProgramAsksForEveryClassItsWindowsUse) {
    HMODULE program = LoadLibraryExA(WindowsPath(SHEETWRIGHT_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    Found found{program, {}};
    EnumResourceNamesA(program, MAKEINTRESOURCEA(5), CollectTemplate, reinterpret_cast<LONG_PTR>(&found));
    FreeLibrary(program);
    // The sheet and the dialogs that show the up-down and the tabs are there.
    for (const char* name : {"MAINDLG", "BSDLG", "FAIRYDLG"})
        EXPECT_EQ(found.classesByTemplate.count(name), 1u) << name;
    // The main window makes its tab control and status bar itself.
    found.classesByTemplate["(main window)"] = {"systabcontrol32", "msctls_statusbar32"};

    for (const auto& [name, classes] : found.classesByTemplate) {
        for (const std::string& className : classes) {
            const auto flag = ClassFlags().find(className);
            ASSERT_NE(flag, ClassFlags().end()) << name << " uses a class this test does not know: " << className;
            EXPECT_EQ(kSheetwrightControlClasses & flag->second, flag->second)
                << name << " uses " << className << ", which start-up does not register";
        }
    }
    EXPECT_TRUE(found.classesByTemplate["FAIRYDLG"].count("msctls_updown32"));
}

}  // namespace
