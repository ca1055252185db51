#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "window/ControlHelpers.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/TextFile.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

namespace fs = std::filesystem;

namespace {

CharacterData MakeCharacter(const std::string& nickname, int money) {
    CharacterData character;
    character.SetNickname(nickname);
    character.SetName(nickname + "・フルネーム");
    character.SetMoney(money);
    character.SetExperience(4000);
    character.SetHonorTotal(30);
    character.SetHonorUsed(10);
    character.SetGrowth({1, 0, 2, 0, 0, 0});
    ItemData rope;
    rope.name = "ロープ";
    rope.quantity = 2;
    character.SetItem(0, rope);
    return character;
}

class MainWindowTest : public SheetFixture {};

TEST_F(MainWindowTest, StartsWithOneBlankCharacterWhenThereAreNoFiles) {
    Start();
    EXPECT_EQ(TabCount(), 1);
    EXPECT_EQ(TabText(0), "");
    EXPECT_FALSE(MenuItemEnabled(ID_CHARACTER_DELETE));
    EXPECT_EQ(GetText(GetMainWindow()), "MarloweTallyroll2 ver 1.616b プレイヤー名:");
    EXPECT_EQ(StatusText(), "Tallyroll");
    EXPECT_TRUE(IsWindowVisible(GetMainSheet()));
    // The sheet fills the tab's display area.
    RECT display = {};
    GetClientRect(GetMainTab(), &display);
    SendMessageA(GetMainTab(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    RECT sheet = {};
    GetWindowRect(GetMainSheet(), &sheet);
    MapWindowPoints(nullptr, GetMainWindow(), reinterpret_cast<POINT*>(&sheet), 2);
    EXPECT_EQ(sheet.left, display.left);
    EXPECT_EQ(sheet.right - sheet.left, display.right - display.left);
    // A default character's values.
    EXPECT_EQ(Sheet(IDC_MONEY), "1200");
    EXPECT_EQ(Sheet(IDC_EXPERIENCE), "3000");
    EXPECT_EQ(Sheet(IDC_MP_FIRST), "―");
    EXPECT_EQ(Sheet(IDC_MP_FIRST + 3), "0");
    EXPECT_EQ(Sheet(IDC_MONSTER_FIRST), "―");
}

TEST_F(MainWindowTest, ShowsOneTabPerCharacterAndTheSheetFollowsTheTab) {
    WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ソ表", 55)});
    playerInfo.SetPlayerName("山田");
    ASSERT_EQ(playerInfo.Save(PlayerFilePath(DataFolder(program.Path()))), 1);
    playerInfo = PlayerInfo();
    Start();

    ASSERT_EQ(TabCount(), 2);
    EXPECT_EQ(TabText(0), "アルファ");
    EXPECT_EQ(TabText(1), "ソ表");
    EXPECT_TRUE(MenuItemEnabled(ID_CHARACTER_DELETE));
    EXPECT_EQ(GetText(GetMainWindow()), "MarloweTallyroll2 ver 1.616b プレイヤー名:山田");

    const CharacterData expected = MakeCharacter("アルファ", 777);
    EXPECT_EQ(Sheet(IDC_NICKNAME), "アルファ");
    EXPECT_EQ(Sheet(IDC_NAME), "アルファ・フルネーム");
    EXPECT_EQ(Sheet(IDC_MONEY), "777");
    EXPECT_EQ(Sheet(IDC_HONOR_BALANCE), std::to_string(expected.GetHonorBalance()));
    EXPECT_EQ(Sheet(IDC_GROWTH_TOTAL), "3");
    EXPECT_EQ(Sheet(IDC_GROWTH_FIRST + 2), "2");
    EXPECT_EQ(Sheet(IDC_EXPERIENCE_LEFT), std::to_string(expected.GetRemainingExperience()));
    EXPECT_EQ(Sheet(IDC_BONUS_FIRST), "+" + std::to_string(expected.GetAbilityBonus("器用度", 0)));
    EXPECT_EQ(GetListViewCellText(GetDlgItem(GetMainSheet(), IDC_ITEM_LIST), 0, 0), "ロープ");
    EXPECT_EQ(GetListViewCellText(GetDlgItem(GetMainSheet(), IDC_ITEM_LIST), 0, 2), "2");

    ChooseTab(1);
    EXPECT_EQ(&GetCurrentCharacter(), &GetCharacters()[1]);
    EXPECT_EQ(Sheet(IDC_NICKNAME), "ソ表");
    EXPECT_EQ(Sheet(IDC_MONEY), "55");

    // Ctrl+Tab on the last tab and Ctrl+Shift+Tab on the first do nothing;
    // Ctrl+1 and Ctrl+9 jump.
    Command(ID_NEXT_TAB);
    EXPECT_EQ(SelectedTab(), 1);
    Command(ID_FIRST_TAB);
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(Sheet(IDC_MONEY), "777");
    Command(ID_PREVIOUS_TAB);
    EXPECT_EQ(SelectedTab(), 0);
    Command(ID_LAST_TAB);
    EXPECT_EQ(SelectedTab(), 1);
    EXPECT_EQ(Sheet(IDC_NICKNAME), "ソ表");
}

TEST_F(MainWindowTest, AddsResetsAndDeletesCharacters) {
    WriteCharacters({MakeCharacter("一", 1), MakeCharacter("二", 2), MakeCharacter("三", 3)});
    Start();
    Command(ID_CHARACTER_ADD);
    ASSERT_EQ(TabCount(), 4);
    EXPECT_EQ(SelectedTab(), 3);
    EXPECT_EQ(&GetCurrentCharacter(), &GetCharacters()[3]);
    EXPECT_EQ(Sheet(IDC_MONEY), "1200");

    // Typing a nickname renames the selected tab.
    SetItemText(GetMainSheet(), IDC_NICKNAME, "四");
    EXPECT_EQ(TabText(3), "四");
    EXPECT_EQ(GetCharacters()[3].GetNickname(), "四");

    ChooseTab(1);
    Command(ID_CHARACTER_RESET);
    EXPECT_EQ(GetCharacters()[1].GetNickname(), "");
    EXPECT_EQ(TabText(1), "");
    EXPECT_EQ(Sheet(IDC_MONEY), "1200");
    EXPECT_EQ(GetCharacters()[2].GetNickname(), "三");

    // Deleting tab 3 of 4 selects tab 2; deleting tab 0 selects the new tab 0.
    ChooseTab(3);
    Command(ID_CHARACTER_DELETE);
    ASSERT_EQ(TabCount(), 3);
    EXPECT_EQ(SelectedTab(), 2);
    EXPECT_EQ(Sheet(IDC_NICKNAME), "三");
    ChooseTab(0);
    Command(ID_CHARACTER_DELETE);
    ASSERT_EQ(TabCount(), 2);
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(&GetCurrentCharacter(), &GetCharacters()[0]);
    EXPECT_EQ(TabText(1), "三");
    Command(ID_CHARACTER_DELETE);
    ASSERT_EQ(TabCount(), 1);
    EXPECT_FALSE(MenuItemEnabled(ID_CHARACTER_DELETE));
    // The last character never goes.
    Command(ID_CHARACTER_DELETE);
    EXPECT_EQ(TabCount(), 1);
    EXPECT_EQ(GetCharacters().size(), 1u);
}

TEST_F(MainWindowTest, SavesEveryCharacterAndThePlayerFile) {
    WriteCharacters({MakeCharacter("アルファ", 777)});
    Start();
    Command(ID_CHARACTER_ADD);
    SetItemText(GetMainSheet(), IDC_NICKNAME, "ベータ");
    Command(ID_FILE_SAVE);

    const std::string data = DataFolder(program.Path());
    CharacterData first;
    CharacterData second;
    ASSERT_EQ(first.Load(CharacterFilePath(data, 0)), 1);
    ASSERT_EQ(second.Load(CharacterFilePath(data, 1)), 1);
    EXPECT_EQ(first.GetNickname(), "アルファ");
    EXPECT_EQ(first.GetMoney(), 777);
    EXPECT_EQ(second.GetNickname(), "ベータ");
    EXPECT_TRUE(FileExists(PlayerFilePath(data)));
    const std::string status = StatusText();
    ASSERT_EQ(status.size(), 8 + std::string(" データを保存しました").size()) << status;
    EXPECT_EQ(status.substr(8), " データを保存しました");
}

TEST_F(MainWindowTest, AFailedSaveIsNotReportedAsSaved) {
    Start();
    // A file where the data folder should be: nothing can be written.
    program.Write("Data", "not a folder");
    Command(ID_FILE_SAVE);
    const std::string status = StatusText();
    EXPECT_EQ(status.find("データを保存しました"), std::string::npos) << status;
    EXPECT_NE(status, "Tallyroll");
}

TEST_F(MainWindowTest, OutputWritesTheExportsBesideTheProgram) {
    WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ソ表", 55)});
    Start();
    Command(ID_FILE_OUTPUT);
    for (const std::string stem : {"アルファ", "ソ表"}) {
        EXPECT_TRUE(FileExists(program.File(stem + ".txt"))) << stem;
        EXPECT_TRUE(FileExists(program.File(stem + "-冒険記録.txt"))) << stem;
    }
    EXPECT_NE(program.Read("アルファ.txt").find("アルファ"), std::string::npos);
}

TEST_F(MainWindowTest, ClosingAsksAndOnlyYesEnds) {
    Start();
    HWND window = GetMainWindow();
    for (const int answer : {IDNO, IDYES}) {
        std::string caption;
        std::string text;
        ModalDriver driver([&](HWND box) {
            caption = GetText(box);
            text = GetText(GetDlgItem(box, 0xFFFF));
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
        });
        Command(ID_FILE_EXIT);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(caption, "終了確認");
        EXPECT_EQ(text, "終了してもよろしいですか？");
        EXPECT_EQ(IsWindow(window) != FALSE, answer == IDNO);
    }
    // Nothing is saved on the way out.
    EXPECT_FALSE(FileExists(DataFolder(program.Path())));
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
