#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>

#include "tests/ui/DialogSurvey.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// Fitting a combo box's list to whole entries costs Wine some fifty server
// requests for each combo box made, so none of the programs' combo boxes
// asks for it. Their lists hold whole entries all the same: a drop-down
// combo's by the height its template gives, a list-only combo's once its
// dialog has cut it as it first drops. Every template of the built programs
// is looked at, so that combo boxes added later are held to the same.

namespace {

// The fewest entries a long list shows: as many as the shortest showed while
// the system fitted them.
const int kFewestShown = 10;

TEST(ComboBoxes, EveryListIsUnfittedAndDropsWholeEntries) {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    const std::pair<const char*, const char*> programs[] = {{"sheetwright", SHEETWRIGHT_EXE},
                                                            {"datawright", DATAWRIGHT_EXE}};
    int dropDowns = 0;
    int listsOnly = 0;
    for (const auto& [program, path] : programs) {
        const ProgramResources resources(path);
        ASSERT_NE(resources.Get(), nullptr) << path;
        for (const std::string& name : resources.DialogTemplates()) {
            const SurveyedDialog dialog(resources.Get(), name, false);
            ASSERT_NE(dialog.Dialog(), nullptr) << program << " " << name;
            for (HWND combo = GetWindow(dialog.Dialog(), GW_CHILD); combo; combo = GetWindow(combo, GW_HWNDNEXT)) {
                if (lstrcmpiA(ClassOf(combo).c_str(), "ComboBox") != 0) continue;
                const int id = GetDlgCtrlID(combo);
                SCOPED_TRACE(std::string(program) + " " + name + " control " + std::to_string(id));
                const LONG style = GetWindowLongA(combo, GWL_STYLE);
                EXPECT_TRUE(style & CBS_NOINTEGRALHEIGHT);
                const bool listOnly = (style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
                (listOnly ? listsOnly : dropDowns)++;
                const DroppedList made = DropDownLongList(combo);
                ASSERT_GT(made.entry, 0);
                if (listOnly) {
                    // Its dialog's procedure, told the list is about to drop.
                    FitDroppingList(combo);
                }
                const DroppedList dropped = DropDownLongList(combo);
                EXPECT_TRUE(dropped.Whole()) << dropped.height << " pixels for entries of " << dropped.entry;
                EXPECT_EQ(dropped.Entries(), made.Entries()) << "no whole entry is cut";
                EXPECT_GE(dropped.Entries(), kFewestShown);
            }
        }
    }
    // Both kinds are there to be looked at.
    EXPECT_GE(dropDowns, 90);
    EXPECT_GE(listsOnly, 40);
}

// A list cut once keeps its height: dropped again, it is cut no further.
TEST(ComboBoxes, AListCutOnceStaysAsCut) {
    const ProgramResources resources(SHEETWRIGHT_EXE);
    ASSERT_NE(resources.Get(), nullptr);
    const SurveyedDialog dialog(resources.Get(), "MAINDLG", false);
    ASSERT_NE(dialog.Dialog(), nullptr);
    HWND combo = GetDlgItem(dialog.Dialog(), 1004);
    ASSERT_EQ(GetWindowLongA(combo, GWL_STYLE) & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
    RECT closed = {};
    GetWindowRect(combo, &closed);
    int height = 0;
    for (int drop = 0; drop < 3; ++drop) {
        FitDroppingList(combo);
        const DroppedList dropped = DropDownLongList(combo);
        EXPECT_TRUE(dropped.Whole()) << drop;
        if (drop > 0) {
            EXPECT_EQ(dropped.height, height) << drop;
        }
        height = dropped.height;
    }
    // The combo itself shows as before.
    RECT after = {};
    GetWindowRect(combo, &after);
    EXPECT_TRUE(EqualRect(&closed, &after));
}

}  // namespace
