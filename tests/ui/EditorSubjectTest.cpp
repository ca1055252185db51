/*
 * Checks that every editor the main sheet opens writes its change on OK to the character it was
 * opened for, even if another character becomes current while the modal dialog is open. Each case
 * in a table gives a template name, how the sheet is made to open the editor (a double-click on a
 * row or a button press) and one change to make. Per case the program is restarted with two
 * characters written, the editor is driven by a ModalDriver that makes the change, switches to the
 * second character and clicks OK, and then both characters' file texts are compared with their
 * earlier texts.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/DialogIds.h"
#include "manager/EditorDialogIds.h"
#include "manager/HistoryIds.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

namespace {

// Selecting the row before NM_DBLCLK matters because the sheet opens the editor for the selected
// row.
void DoubleClickRow(int listId, int row) {
    SelectRow(listId, row);
    NotifyList(listId, NM_DBLCLK);
}

// Chooses in the combo the last entry, which it does not show, as the user
// would.
void ChooseAnotherEntry(HWND dialog, int id) {
    HWND combo = GetDlgItem(dialog, id);
    const std::vector<std::string> entries = ComboItems(combo);
    ASSERT_FALSE(entries.empty());
    // The last entry has to differ from the shown text, or choosing it would change nothing and
    // the commit could not be seen.
    ASSERT_NE(entries.back(), GetText(combo));
    ASSERT_TRUE(PickEntry(dialog, id, entries.back()));
}

// The row of the list whose first cells hold the text.
int RowHolding(int listId, const std::string& text) {
    const auto rows = ListCells(listId);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (const std::string& cell : rows[row])
            if (cell == text) return static_cast<int>(row);
    // Returning row 0 after the failure lets the case still open an editor instead of stopping
    // there.
    ADD_FAILURE() << text << " is in no row of " << listId;
    return 0;
}

struct EditorCase {
    const char* name;
    std::function<void()> open;
    // A change the editor commits on OK.
    std::function<void(HWND)> edit;
};

const std::vector<EditorCase>& EditorCases() {
    // Built once on first use; the lambdas capture nothing, so the same table serves every loop
    // pass.
    static const std::vector<EditorCase> cases = {
        {"SKILLDLG", [] { DoubleClickRow(IDC_SKILL_LIST, 0); },
         [](HWND dialog) { SetItemText(dialog, IDC_CLASS_LEVEL_FIRST, "4"); }},
        {"LANGUAGEDLG", [] { DoubleClickRow(IDC_LANGUAGE_LIST, 0); },
         [](HWND dialog) { Click(dialog, IDC_LANGUAGE_SPEAK_FIRST); }},
        {"TECHNIQUEDLG", [] { DoubleClickRow(IDC_TECHNIQUE_LIST, 0); },
         [](HWND dialog) { ChooseAnotherEntry(dialog, IDC_TECHNIQUE_FIRST + 1); }},
        {"BSDLG", [] { DoubleClickRow(IDC_BATTLE_SKILL_LIST, 0); },
         [](HWND dialog) { ChooseAnotherEntry(dialog, IDC_BS_LEVEL_FIRST + 2); }},
        {"WEAPONDLG", [] { DoubleClickRow(IDC_WEAPON_LIST, 0); },
         [](HWND dialog) { SetItemText(dialog, IDC_WEAPON_REMARKS, "刃こぼれ"); }},
        {"PROTECTORDLG", [] { DoubleClickRow(IDC_PROTECTOR_LIST, 0); },
         [](HWND dialog) { SetItemText(dialog, IDC_PROTECTOR_REMARKS, "継ぎ当て"); }},
        {"ORNAMENTDLG", [] { DoubleClickRow(IDC_ORNAMENT_LIST, RowHolding(IDC_ORNAMENT_LIST, "守りの護符")); },
         [](HWND dialog) { SetItemText(dialog, IDC_ORNAMENT_REMARKS, "形見"); }},
        {"ITEMDLG", [] { DoubleClickRow(IDC_ITEM_LIST, 0); },
         [](HWND dialog) { SetItemText(dialog, IDC_ITEM_REMARKS, "借り物"); }},
        {"REPORTDLG", [] { Press(IDC_REPORT); },
         [](HWND dialog) { SetItemText(dialog, IDC_REPORT_TITLE, "次の冒険"); }},
        {"HISTORYDLG", [] { Press(IDC_HISTORY); },
         [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(ID_LIST_ADD, 0), 0); }},
        {"PAGEDLG", [] { Press(IDC_PAGE_EDIT); },
         [](HWND dialog) { SetItemText(dialog, IDC_PAGE_LABEL, "改名"); }},
    };
    return cases;
}

class EditorSubjectTest : public SheetFixture {};

// An editor commits on OK to the character it was opened for, even when
// another character has become current while it was open: the other
// character, and the file it would be saved to, stay as they were.
TEST_F(EditorSubjectTest, EveryEditorCommitsToTheCharacterItWasOpenedFor) {
    for (const EditorCase& c : EditorCases()) {
        SCOPED_TRACE(c.name);
        // Restarting for each case means every case begins from the same two unchanged characters,
        // so an earlier case's committed edit cannot make the first character's text differ by
        // itself.
        Stop();
        LoadSample();
        CharacterData second = KnownCharacter();
        second.SetNickname("二人目");
        WriteCharacters({KnownCharacter(), second});
        Start();
        const std::string firstBefore = GetCharacters()[0].FileText();
        const std::string secondBefore = GetCharacters()[1].FileText();
        bool ran = false;
        ModalDriver driver([&](HWND dialog) {
            ran = true;
            c.edit(dialog);
            // The switch to the second character happens after the edit and before OK, while the
            // editor is still open.
            ShowCharacterForTests(1);
            Click(dialog, IDOK);
        });
        c.open();
        // Messages posted while the dialog ran are handled here, before anything is checked.
        DispatchPending();
        ASSERT_TRUE(ran);
        EXPECT_EQ(&GetCurrentCharacter(), &GetCharacters()[1]);
        // The first character's text changing while the second's stays the same shows that the
        // commit went to the character the editor was opened for, not to the one now current.
        EXPECT_NE(GetCharacters()[0].FileText(), firstBefore);
        EXPECT_EQ(GetCharacters()[1].FileText(), secondBefore);
    }
}

}  // namespace
