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
#include "tests/ui/UiDriver.h"

namespace fs = std::filesystem;

namespace {

std::string StatusText(HWND status) {
    const auto length = LOWORD(SendMessageA(status, SB_GETTEXTLENGTHA, 0, 0));
    std::string text(2u * length + 2u, '\0');
    SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();
}

std::string TabText(int index) {
    char buffer[64] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessageA(GetMainTab(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

int TabCount() { return static_cast<int>(SendMessageA(GetMainTab(), TCM_GETITEMCOUNT, 0, 0)); }
int SelectedTab() { return static_cast<int>(SendMessageA(GetMainTab(), TCM_GETCURSEL, 0, 0)); }

void Command(int id) { SendMessageA(GetMainWindow(), WM_COMMAND, id, 0); }

// As a click on a tab: select it, then the control's notification.
void ChooseTab(int index) {
    SendMessageA(GetMainTab(), TCM_SETCURSEL, index, 0);
    NMHDR notice = {GetMainTab(), IDC_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetMainWindow(), WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&notice));
}

bool DeleteEnabled() {
    const UINT state = GetMenuState(GetMenu(GetMainWindow()), ID_CHARACTER_DELETE, MF_BYCOMMAND);
    return (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

std::string Sheet(int id) { return GetItemText(GetMainSheet(), id); }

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

// The main window from the real resources on the sample database, with a
// temporary program folder (its "Data" folder and the exports).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* sample = std::getenv("SW_SAMPLE");
        if (!sample) GTEST_SKIP() << "SW_SAMPLE is not set";
        previous = fs::current_path();
        // The index path is relative to the working directory.
        fs::current_path(sample);
    }

    void TearDown() override {
        ResetMainWindowForTests();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        if (!previous.empty()) fs::current_path(previous);
    }

    void Start() {
        ASSERT_TRUE(RegisterMainWindowClass(GetModuleHandleA(nullptr)));
        ASSERT_TRUE(CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOW, program.Path()));
    }

    void WriteCharacters(std::initializer_list<CharacterData> characters) {
        ASSERT_TRUE(CreateFolder(DataFolder(program.Path())));
        int index = 0;
        for (const CharacterData& character : characters)
            ASSERT_EQ(character.Save(CharacterFilePath(DataFolder(program.Path()), index++)), 1);
    }

    TempFolder program;
    fs::path previous;
};

TEST_F(MainWindowTest, StartsWithOneBlankCharacterWhenThereAreNoFiles) {
    Start();
    EXPECT_EQ(TabCount(), 1);
    EXPECT_EQ(TabText(0), "");
    EXPECT_FALSE(DeleteEnabled());
    EXPECT_EQ(GetText(GetMainWindow()), "MarloweTallyroll2 ver 1.616b プレイヤー名:");
    EXPECT_EQ(StatusText(GetMainStatusBar()), "Tallyroll");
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
    EXPECT_TRUE(DeleteEnabled());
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
    EXPECT_FALSE(DeleteEnabled());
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
    const std::string status = StatusText(GetMainStatusBar());
    ASSERT_EQ(status.size(), 8 + std::string(" データを保存しました").size()) << status;
    EXPECT_EQ(status.substr(8), " データを保存しました");
}

TEST_F(MainWindowTest, AFailedSaveIsNotReportedAsSaved) {
    Start();
    // A file where the data folder should be: nothing can be written.
    program.Write("Data", "not a folder");
    Command(ID_FILE_SAVE);
    const std::string status = StatusText(GetMainStatusBar());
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
