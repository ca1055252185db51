#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "manager/EditorDialogIds.h"
#include "manager/EquipmentEditors.h"
#include "manager/ListEditors.h"
#include "manager/SheetwrightIds.h"
#include "tests/ui/DialogSurvey.h"
#include "tests/ui/EditorsFixture.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

// Every editor the sheet opens: its texts fit, and closing it unchanged repaints nothing.
namespace sheet_editors {
namespace {

// Every label, check box and button of the seven templates shows its whole
// text in the dialog's font.
TEST_F(EditorsTest, EveryTextFitsItsControl) {
    const struct {
        const char* name;
        DLGPROC procedure;
    } dialogs[] = {{"WEAPONDLG", WeaponDlgProc},     {"PROTECTORDLG", ProtectorDlgProc},
                   {"ORNAMENTDLG", OrnamentDlgProc}, {"ITEMDLG", ItemDlgProc},
                   {"SKILLDLG", SkillDlgProc},       {"LANGUAGEDLG", LanguageDlgProc},
                   {"TECHNIQUEDLG", TechniqueDlgProc}};
    for (const auto& d : dialogs) {
        SelectRow(IDC_WEAPON_LIST, -1);
        Open(d.name, d.procedure, [&](HWND dialog) {
            int checked = 0;
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                char className[32] = {};
                GetClassNameA(child, className, sizeof className);
                const std::string kind = className;
                if ((kind == "Static" || kind == "Button") && !GetText(child).empty()) ++checked;
            }
            for (const CutText& cut : FindCutTexts(dialog))
                ADD_FAILURE() << d.name << ": \"" << cut.text << "\" needs " << cut.needed << " px, has " << cut.room;
            EXPECT_GE(checked, 2) << d.name;
            Click(dialog, IDCANCEL);
        });
    }
    // Cancelling a new weapon and the rest left the character as it was.
    EXPECT_EQ(Character().GetWeaponCount(), 0);
    EXPECT_EQ(Character().GetItemCount(), 0);
}

// Cancel in any editor the sheet opens, and OK with nothing changed, leave
// the sheet as it was: nothing outside the editor's own rectangle is to be
// repainted (what the editor covered the system repaints itself). The
// accessory editor on a worn row and a carried one, the weapon editor on a
// new entry too.
TEST_F(PartAddingSheetTest, AnEditorClosedWithNothingChangedRepaintsNothingOfTheSheet) {
    StartWith(KnownCharacter());
    const int carried = RowCount(IDC_ORNAMENT_LIST) - 1;
    ASSERT_GT(carried, 0);
    struct Case {
        int list;
        int row;
    };
    const Case cases[] = {{IDC_SKILL_LIST, 0},     {IDC_BATTLE_SKILL_LIST, 0}, {IDC_TECHNIQUE_LIST, 0},
                          {IDC_LANGUAGE_LIST, 0},  {IDC_FAIRY_LIST, 0},        {IDC_WEAPON_LIST, 0},
                          {IDC_WEAPON_LIST, -1},   {IDC_PROTECTOR_LIST, 1},    {IDC_ORNAMENT_LIST, 0},
                          {IDC_ORNAMENT_LIST, carried}, {IDC_ITEM_LIST, 2}};
    for (const int button : {IDCANCEL, IDOK}) {
        for (const Case& c : cases) {
            if (button == IDOK && c.row < 0) continue;
            SCOPED_TRACE(testing::Message() << "list " << c.list << ", row " << c.row << ", button " << button);
            SelectRow(c.list, c.row);
            PaintMainWindow();
            RECT editor = {};
            {
                ModalDriver driver([&](HWND dialog) {
                    GetWindowRect(dialog, &editor);
                    Click(dialog, button);
                });
                NotifyList(c.list, NM_DBLCLK);
                EXPECT_TRUE(driver.Ran());
            }
            EXPECT_FALSE(IsRectEmpty(&editor));
            EXPECT_EQ(RepaintedOutside(editor, {}), std::vector<std::string>());
            DispatchPending();
        }
    }
    ExpectKnownCharacterShown();
}

}  // namespace
}  // namespace sheet_editors
