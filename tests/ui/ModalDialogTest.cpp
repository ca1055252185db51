#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "manager/MainSheet.h"
#include "manager/DialogIds.h"
#include "manager/EditorDialogIds.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

namespace {

const char kQuestion[] = "終了してもよろしいですか？";
const char kQuestionWithChanges[] = "終了してもよろしいですか？\n保存していない変更は失われます。";

// A modal dialog of sheetwright, opened as the user opens it: through the
// main window's menu or from the sheet.
struct ModalCase {
    const char* name;
    std::function<void()> open;
    // What the user changes in the dialog before the logoff; may be empty.
    std::function<void(HWND)> edit;
    // The button that ends it.
    int close;
};

void DoubleClickRow(int listId, int row) {
    SelectRow(listId, row);
    NotifyList(listId, NM_DBLCLK);
}

void DoubleClickPortrait() {
    RECT rect = {};
    GetWindowRect(SheetControl(IDC_PORTRAIT), &rect);
    MapWindowPoints(nullptr, GetMainSheet(), reinterpret_cast<POINT*>(&rect), 2);
    SendMessageA(GetMainSheet(), WM_LBUTTONDBLCLK, 0,
                 MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

void SetText(HWND dialog, int id, const char* text) {
    SendDlgItemMessageA(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

const std::vector<ModalCase>& ModalCases() {
    static const std::vector<ModalCase> cases = {
        {"PLAYERDLG", [] { Command(ID_PLAYER_SETTINGS); },
         [](HWND dialog) { SetText(dialog, IDC_PLAYER_NAME, "山田"); }, IDOK},
        {"RULEBOOKDLG", [] { Command(ID_PLAYER_RULEBOOKS); }, nullptr, IDOK},
        {"ENTRYDLG", [] { Command(ID_TOOL_ENTRY); }, nullptr, IDOK},
        {"TITLEDLG", [] { Command(ID_TOOL_TITLE); }, nullptr, IDCANCEL},
        {"total price", [] { Command(ID_TOOL_TOTAL_PRICE); }, nullptr, IDOK},
        {"exit question", [] { Command(ID_FILE_EXIT); }, nullptr, IDNO},
        {"SKILLDLG", [] { DoubleClickRow(IDC_SKILL_LIST, 0); },
         [](HWND dialog) { SetText(dialog, IDC_CLASS_LEVEL_FIRST, "1"); }, IDOK},
        {"BSDLG", [] { DoubleClickRow(IDC_BATTLE_SKILL_LIST, 0); }, nullptr, IDOK},
        {"TECHNIQUEDLG", [] { DoubleClickRow(IDC_TECHNIQUE_LIST, 0); }, nullptr, IDOK},
        {"LANGUAGEDLG", [] { DoubleClickRow(IDC_LANGUAGE_LIST, 0); }, nullptr, IDOK},
        {"FAIRYDLG", [] { DoubleClickRow(IDC_FAIRY_LIST, 0); }, nullptr, IDOK},
        {"WEAPONDLG", [] { DoubleClickRow(IDC_WEAPON_LIST, 0); }, nullptr, IDOK},
        {"PROTECTORDLG", [] { DoubleClickRow(IDC_PROTECTOR_LIST, 0); }, nullptr, IDOK},
        {"ORNAMENTDLG", [] { DoubleClickRow(IDC_ORNAMENT_LIST, 0); }, nullptr, IDOK},
        {"ITEMDLG", [] { DoubleClickRow(IDC_ITEM_LIST, 0); }, nullptr, IDOK},
        {"REPORTDLG", [] { Press(IDC_REPORT); }, nullptr, IDOK},
        {"HISTORYDLG", [] { Press(IDC_HISTORY); }, nullptr, IDOK},
        {"PAGEDLG", [] { Press(IDC_PAGE_EDIT); }, nullptr, IDOK},
        {"portrait file", DoubleClickPortrait, nullptr, IDCANCEL},
    };
    return cases;
}

// A character as its file reads.
std::string Written(const CharacterData& character, const TempFolder& folder) {
    EXPECT_EQ(character.Save(folder.File("written.txt")), 1);
    return folder.Read("written.txt");
}

// A click of the mouse on the tab, as the user gives it: through the
// system's input, which a disabled window does not take.
void ClickTab(int index) {
    RECT rect = {};
    ASSERT_TRUE(SendMessageA(GetMainTab(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)));
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(GetMainTab(), &point);
    ClickScreen(point);
    DispatchPending();
}

class ModalLogoffTest : public SheetFixture {
protected:
    // Two characters, the first current; with a change typed, unless not.
    void StartFresh(bool changed) {
        Stop();
        playerInfo = PlayerInfo();
        LoadSample();
        WriteCharacters({KnownCharacter(), TwoPageTamer()});
        Start();
        if (changed) Type(IDC_MONEY, "778");
    }
};

// A logoff while a modal dialog is open, answered No, or Yes with the
// session then kept going by another program: the question is the
// dialog's, the main window stays disabled, a click on another tab does
// nothing, nor do tab and character commands sent from outside, and OK
// commits to the character the dialog was opened for.
TEST_F(ModalLogoffTest, ALogoffUnderADialogLeavesTheMainWindowDisabled) {
    for (const ModalCase& modal : ModalCases()) {
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(modal.name) + (answer == IDYES ? " Yes" : " No"));
            StartFresh(true);
            const std::string first = Written(GetCharacters()[0], program);
            const std::string second = Written(GetCharacters()[1], program);
            HWND main = GetMainWindow();
            ModalDriver driver([&](HWND dialog) {
                if (modal.edit) modal.edit(dialog);
                const LogoffAnswer logoff = QueryLogoff(main, answer);
                EXPECT_EQ(logoff.question, kQuestionWithChanges);
                EXPECT_EQ(logoff.owner, dialog);
                EXPECT_EQ(logoff.agreed, answer == IDYES ? TRUE : FALSE);
                if (answer == IDYES) SendMessageA(main, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
                EXPECT_TRUE(IsWindow(dialog));
                EXPECT_FALSE(IsWindowEnabled(main));
                ClickTab(1);
                EXPECT_EQ(SelectedTab(), 0) << "click";
                ChooseTab(1);
                Command(ID_NEXT_TAB);
                Command(ID_CHARACTER_DELETE);
                EXPECT_EQ(SelectedTab(), 0);
                EXPECT_EQ(TabCount(), 2);
                EXPECT_EQ(&GetCurrentCharacter(), &GetCharacters()[0]);
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(modal.close, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, modal.close)));
            });
            modal.open();
            EXPECT_TRUE(driver.Ran());
            ASSERT_TRUE(IsWindow(main));
            EXPECT_TRUE(IsWindowEnabled(main));
            EXPECT_EQ(Written(GetCharacters()[1], program), second);
            if (modal.edit && std::string(modal.name) == "SKILLDLG") {
                EXPECT_NE(Written(GetCharacters()[0], program), first);
            }
            if (std::string(modal.name) == "PLAYERDLG") {
                EXPECT_EQ(playerInfo.GetPlayerName(), "山田");
            }
        }
    }
}

// A file name that is not there, given to the portrait's file dialog: the
// dialog says so in a box of its own over it.
void OpenAMissingFile(HWND fileDialog) {
    for (const int id : {0x47c, 0x480}) {  // the name's combo box or field
        if (HWND name = GetDlgItem(fileDialog, id))
            SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("missing-portrait.bmp"));
    }
    SendMessageA(fileDialog, WM_COMMAND, IDOK, 0);
}

// A dialog opened from inside another: a logoff then asks over the inner
// one, which alone takes the keyboard; the outer one and the main window
// stay disabled under it, and the outer one takes the keyboard back once
// the inner one ends.
TEST_F(ModalLogoffTest, ALogoffUnderTwoDialogsAsksOverTheInnermost) {
    struct Nesting {
        const char* name;
        std::function<void()> openOuter;
        int closeOuter;
        // Opens the inner dialog from inside the outer one.
        std::function<void(HWND outer)> openInner;
        int closeInner;
    };
    const auto logoff = [](HWND) { SendMessageA(GetMainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF); };
    const Nesting nestings[] = {
        {"exit question over SKILLDLG", [] { DoubleClickRow(IDC_SKILL_LIST, 0); }, IDCANCEL, logoff, IDNO},
        {"exit question over the file dialog", DoubleClickPortrait, IDCANCEL, logoff, IDNO},
        {"exit question over the exit question", [] { Command(ID_FILE_EXIT); }, IDNO, logoff, IDNO},
        {"the file dialog's own box", DoubleClickPortrait, IDCANCEL, OpenAMissingFile, IDOK},
    };
    for (const Nesting& nesting : nestings) {
        SCOPED_TRACE(nesting.name);
        StartFresh(true);
        HWND main = GetMainWindow();
        ModalDriver outerDriver([&](HWND outer) {
            ModalDriver innerDriver([&](HWND inner) {
                const LogoffAnswer answer = QueryLogoff(main, IDNO);
                EXPECT_EQ(answer.question, kQuestionWithChanges);
                EXPECT_EQ(answer.owner, inner);
                EXPECT_EQ(answer.agreed, FALSE);
                EXPECT_TRUE(IsWindowEnabled(inner));
                EXPECT_FALSE(IsWindowEnabled(outer));
                EXPECT_FALSE(IsWindowEnabled(main));
                PostMessageA(inner, WM_COMMAND, nesting.closeInner, 0);
            });
            nesting.openInner(outer);
            EXPECT_TRUE(innerDriver.Ran());
            EXPECT_TRUE(IsWindow(outer));
            EXPECT_TRUE(IsWindowEnabled(outer));
            EXPECT_FALSE(IsWindowEnabled(main));
            PostMessageA(outer, WM_COMMAND, nesting.closeOuter, 0);
        });
        nesting.openOuter();
        EXPECT_TRUE(outerDriver.Ran());
        EXPECT_TRUE(IsWindowEnabled(main));
    }
}

// An open editor may hold edits not yet confirmed: with nothing else
// unsaved, a logoff asks, and exit (the main window closed from outside)
// says the edits will be lost. A dialog that only shows, a message box or
// the file dialog holds none: the logoff goes at once, and exit asks
// without that line.
TEST_F(ModalLogoffTest, AnOpenEditorCountsAsUnsavedChanges) {
    struct Check {
        const char* name;
        std::function<void()> open;
        int close;
        bool asks;
    };
    const Check checks[] = {
        {"SKILLDLG", [] { DoubleClickRow(IDC_SKILL_LIST, 0); }, IDCANCEL, true},
        {"PLAYERDLG", [] { Command(ID_PLAYER_SETTINGS); }, IDCANCEL, true},
        {"TITLEDLG", [] { Command(ID_TOOL_TITLE); }, IDCANCEL, false},
        {"total price", [] { Command(ID_TOOL_TOTAL_PRICE); }, IDOK, false},
        {"exit question", [] { Command(ID_FILE_EXIT); }, IDNO, false},
        {"portrait file", DoubleClickPortrait, IDCANCEL, false},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.name);
        StartFresh(false);
        ModalDriver driver([&](HWND dialog) {
            const LogoffAnswer logoff = QueryLogoff(GetMainWindow(), IDNO);
            EXPECT_EQ(logoff.question, check.asks ? kQuestionWithChanges : "");
            EXPECT_EQ(logoff.agreed, check.asks ? FALSE : TRUE);
            const LogoffAnswer exit = QueryClose(GetMainWindow(), IDNO);
            EXPECT_EQ(exit.question, check.asks ? kQuestionWithChanges : kQuestion);
            EXPECT_EQ(exit.owner, dialog);
            EXPECT_TRUE(IsWindow(GetMainWindow()));
            SendMessageA(dialog, WM_COMMAND, check.close, 0);
        });
        check.open();
        EXPECT_TRUE(driver.Ran());
    }
}

}  // namespace
