#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "window/ControlHelpers.h"
#include "manager/DialogIds.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/TextFile.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/SheetCharacters.h"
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
    rope.price = 20;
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

// A failed save names the files it did not write, from the program folder
// on.
TEST_F(MainWindowTest, AFailedSaveIsNotReportedAsSaved) {
    Start();
    // A file where the data folder should be: nothing can be written.
    program.Write("Data", "not a folder");
    Command(ID_FILE_SAVE);
    const std::string status = StatusText();
    EXPECT_EQ(status.find("データを保存しました"), std::string::npos) << status;
    ASSERT_GT(status.size(), 8u) << status;
    EXPECT_EQ(status.substr(8), " データを保存できませんでした: Data\\0.txt、Data\\p.txt");
    EXPECT_EQ(StatusTipText(GetMainStatusBar()), status);
}

TEST_F(MainWindowTest, AFailedSaveNamesTheOneFileNotWritten) {
    WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ソ表", 55)});
    Start();
    // A folder where the second character's file should go.
    ASSERT_TRUE(DeleteFileA(program.File("Data/1.txt").c_str()));
    ASSERT_TRUE(CreateFolder(program.File("Data/1.txt")));
    Command(ID_FILE_SAVE);
    const std::string status = StatusText();
    ASSERT_GT(status.size(), 8u) << status;
    EXPECT_EQ(status.substr(8), " データを保存できませんでした: Data\\1.txt");
    CharacterData first;
    ASSERT_EQ(first.Load(CharacterFilePath(DataFolder(program.Path()), 0)), 1);
    EXPECT_EQ(first.GetNickname(), "アルファ");
}

// A character file that did not read cleanly (cut short, then lines this
// reader does not know) is named in the status bar after start-up, and the
// first save keeps its bytes beside it before writing the character anew;
// so too a player file with a line its version does not hold.
TEST_F(MainWindowTest, AFileThatDidNotReadCleanlyIsNamedAndKept) {
    WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ソ表", 55)});
    const std::string whole = program.Read("Data/1.txt");
    const std::string cut = whole.substr(0, whole.find("EOP")) + "未知の行\r\n未知:の:行\r\n";
    program.Write("Data/1.txt", cut);
    const std::string player = "1603\r\n山田\r\n基本ルールブック,";
    program.Write("Data/p.txt", player);
    Start();
    ASSERT_EQ(TabCount(), 2);
    EXPECT_EQ(TabText(1), "ソ表");
    const std::string status = StatusText();
    EXPECT_EQ(status.rfind("完全には読み込めなかったファイル: Data\\1.txt、Data\\p.txt（", 0), 0u) << status;

    Command(ID_FILE_SAVE);
    EXPECT_EQ(program.Read("Data/1.txt.orig"), cut);
    EXPECT_EQ(program.Read("Data/p.txt.orig"), player);
    EXPECT_FALSE(FileExists(program.File("Data/0.txt.orig")));
    CharacterData second;
    ASSERT_EQ(second.Load(CharacterFilePath(DataFolder(program.Path()), 1)), 1);
    EXPECT_EQ(second.GetNickname(), "ソ表");
    EXPECT_EQ(StatusText().substr(8), " データを保存しました");
    // The next save makes no second copy.
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(FileExists(program.File("Data/1.txt.orig2")));
}

// A file that another program holds open without sharing, as the test
// does here, until this goes.
class LockedFile {
public:
    explicit LockedFile(const std::string& path)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~LockedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    bool Locked() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

const char kCopiesNote[] = "（保存の前に元の内容を .orig に残します）";

// The load stops at a file held open by another program: that file, every
// numbered file after it and a player file held so are named after
// start-up. A save never writes over one of them before its bytes are kept
// beside it: while a file is still held, it is left as it is and named as
// not written; once free, its bytes go to ".orig" first. With characters
// added, every byte the files held before is still on disk.
TEST_F(MainWindowTest, FilesHeldAtStartUpAreNamedAndKeptBeforeASaveWritesThere) {
    WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ベータ", 55), MakeCharacter("ガンマ", 9)});
    PlayerInfo player;
    player.SetPlayerName("プレイヤー");
    player.SetOwnedRulebooks("基本ルールブック,");
    ASSERT_EQ(player.Save(PlayerFilePath(DataFolder(program.Path()))), 1);
    const std::string second = program.Read("Data/1.txt");
    const std::string third = program.Read("Data/2.txt");
    const std::string playerFile = program.Read("Data/p.txt");
    {
        LockedFile lockedSecond(program.File("Data/1.txt"));
        LockedFile lockedPlayer(program.File("Data/p.txt"));
        ASSERT_TRUE(lockedSecond.Locked() && lockedPlayer.Locked());
        Start();
        EXPECT_EQ(TabCount(), 1);
        EXPECT_EQ(StatusText(), std::string("読み込めなかったファイル: Data\\1.txt、Data\\2.txt、Data\\p.txt") + kCopiesNote);
        Command(ID_CHARACTER_ADD);
        Command(ID_CHARACTER_ADD);
        Type(IDC_NICKNAME, "デルタ");
        Command(ID_FILE_SAVE);
        EXPECT_EQ(StatusText().substr(8), " データを保存できませんでした: Data\\1.txt、Data\\p.txt");
    }
    EXPECT_EQ(program.Read("Data/1.txt"), second);
    EXPECT_EQ(program.Read("Data/p.txt"), playerFile);
    EXPECT_EQ(program.Read("Data/2.txt.orig"), third);

    Command(ID_FILE_SAVE);
    EXPECT_EQ(StatusText().substr(8), " データを保存しました");
    EXPECT_EQ(program.Read("Data/1.txt.orig"), second);
    EXPECT_EQ(program.Read("Data/2.txt.orig"), third);
    EXPECT_EQ(program.Read("Data/p.txt.orig"), playerFile);
    CharacterData last;
    ASSERT_EQ(last.Load(CharacterFilePath(DataFolder(program.Path()), 2)), 1);
    EXPECT_EQ(last.GetNickname(), "デルタ");
    // Copied once: the next save makes no second copy.
    Command(ID_FILE_SAVE);
    for (const char* none : {"Data/1.txt.orig2", "Data/2.txt.orig2", "Data/p.txt.orig2"})
        EXPECT_FALSE(FileExists(program.File(none))) << none;
}

// A file held at start-up that a save then failed to write is never this
// run's: with the added character deleted and the file free again, the
// next save (Ctrl+S) leaves it as it is, for the next start to read.
TEST_F(MainWindowTest, AFileASaveCouldNotWriteIsNotRemovedByALaterSave) {
    WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ベータ", 55)});
    const std::string second = program.Read("Data/1.txt");
    {
        LockedFile locked(program.File("Data/1.txt"));
        ASSERT_TRUE(locked.Locked());
        Start();
        ASSERT_EQ(TabCount(), 1);
        Command(ID_CHARACTER_ADD);
        PressKeysThroughTheLoop(SheetControl(IDC_NICKNAME), 'S', true, false, false);
        EXPECT_EQ(StatusText().substr(8), " データを保存できませんでした: Data\\1.txt");
        ASSERT_EQ(SelectedTab(), 1);
        Command(ID_CHARACTER_DELETE);
        ASSERT_EQ(TabCount(), 1);
    }
    PressKeysThroughTheLoop(SheetControl(IDC_NICKNAME), 'S', true, false, false);
    EXPECT_EQ(StatusText().substr(8), " データを保存しました");
    EXPECT_EQ(program.Read("Data/1.txt"), second);
    EXPECT_FALSE(FileExists(program.File("Data/1.txt.orig")));
    EXPECT_TRUE(FileExists(program.File("Data/0.txt")));
}

// A deleted character's file that another program holds cannot be removed:
// Ctrl+S says the save could not do all it was asked, naming the file, and
// the exit question still warns. Once the file is free, Ctrl+S removes it.
TEST_F(MainWindowTest, AFileThatCannotBeRemovedIsNamedAndNotSaidSaved) {
    WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ベータ", 55)});
    Start();
    ChooseTab(1);
    Command(ID_CHARACTER_DELETE);
    ASSERT_EQ(TabCount(), 1);
    {
        LockedFile locked(program.File("Data/1.txt"));
        ASSERT_TRUE(locked.Locked());
        PressKeysThroughTheLoop(SheetControl(IDC_NICKNAME), 'S', true, false, false);
        EXPECT_EQ(StatusText().substr(8), " データを保存できませんでした　削除できなかったファイル: Data\\1.txt");
        EXPECT_TRUE(FileExists(program.File("Data/1.txt")));
        EXPECT_TRUE(HasUnsavedChanges(playerInfo, GetCharacters(), GetDataFolder()));
    }
    PressKeysThroughTheLoop(SheetControl(IDC_NICKNAME), 'S', true, false, false);
    EXPECT_EQ(StatusText().substr(8), " データを保存しました");
    EXPECT_FALSE(FileExists(program.File("Data/1.txt")));
    EXPECT_FALSE(HasUnsavedChanges(playerInfo, GetCharacters(), GetDataFolder()));
}

// A token file whose sex cannot be kept (no database found) is known by its
// file, not by its text: with the character before it deleted, Ctrl+S puts
// that file's bytes where its character now stands and names it as not
// written, and the next start shows the token character and the one after
// it, once each, and not the deleted one.
TEST_F(MainWindowTest, ATokenCharacterFollowsItsFileWhenOneBeforeItIsDeleted) {
    const std::string token = "ver 866\r\nソラ\r\nソラ・ミナト\r\n見習い\r\n1 17 0 NONE 0 18 7 8 9\r\n";
    WriteCharacters({MakeCharacter("C0", 1), MakeCharacter("仮", 2), MakeCharacter("リン", 3)});
    program.Write("Data/1.txt", token);
    TempFolder elsewhere;
    const fs::path sample = fs::current_path();
    const auto startElsewhere = [&] {
        fs::current_path(elsewhere.Path());
        Start();
        fs::current_path(sample);
    };
    startElsewhere();
    ASSERT_EQ(TabCount(), 3);
    ASSERT_EQ(TabText(1), "ソラ");
    ASSERT_EQ(SelectedTab(), 0);
    Command(ID_CHARACTER_DELETE);
    PressKeysThroughTheLoop(SheetControl(IDC_NICKNAME), 'S', true, false, false);
    EXPECT_EQ(StatusText().substr(8), " データを保存できませんでした: Data\\0.txt");
    EXPECT_EQ(program.Read("Data/0.txt"), token);
    EXPECT_FALSE(FileExists(program.File("Data/2.txt")));
    EXPECT_FALSE(HasUnsavedChanges(playerInfo, GetCharacters(), GetDataFolder()));

    Stop();
    startElsewhere();
    ASSERT_EQ(TabCount(), 2);
    EXPECT_EQ(TabText(0), "ソラ");
    EXPECT_EQ(TabText(1), "リン");
}

// A missing number stops the load as well; a folder in a file's place
// cannot be written over, and the save says so.
TEST_F(MainWindowTest, FilesPastAMissingNumberOrAFolderAreNamedAndKept) {
    WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ベータ", 55), MakeCharacter("ガンマ", 9),
                     MakeCharacter("デルタ", 1)});
    const std::string fourth = program.Read("Data/3.txt");
    ASSERT_TRUE(DeleteFileA(program.File("Data/1.txt").c_str()));
    ASSERT_TRUE(DeleteFileA(program.File("Data/2.txt").c_str()));
    ASSERT_TRUE(CreateFolder(program.File("Data/2.txt")));
    Start();
    EXPECT_EQ(TabCount(), 1);
    EXPECT_EQ(StatusText(), std::string("読み込めなかったファイル: Data\\2.txt、Data\\3.txt") + kCopiesNote);
    for (int i = 0; i < 3; ++i) Command(ID_CHARACTER_ADD);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(StatusText().substr(8), " データを保存できませんでした: Data\\2.txt");
    EXPECT_EQ(program.Read("Data/3.txt.orig"), fourth);
    EXPECT_TRUE(fs::is_directory(program.File("Data/2.txt")));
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

const char kExitQuestion[] = "終了してもよろしいですか？";
const char kExitQuestionWithChanges[] = "終了してもよろしいですか？\n保存していない変更は失われます。";

// The program's own exit question, answered No: its text.
std::string ExitQuestionText() {
    std::string text;
    ModalDriver driver([&](HWND box) {
        EXPECT_EQ(GetText(box), "終了確認");
        text = GetText(GetDlgItem(box, 0xFFFF));
        Click(box, IDNO);
    });
    Command(ID_FILE_EXIT);
    EXPECT_TRUE(driver.Ran());
    EXPECT_TRUE(IsWindow(GetMainWindow()));
    return text;
}

// The question says that changes would be lost only when a save would
// write something the files do not hold: a value typed and typed back is
// no change, a character added and deleted again neither.
TEST_F(MainWindowTest, TheExitQuestionSaysWhenChangesWouldBeLost) {
    WriteCharacters({MakeCharacter("アルファ", 777)});
    Start();
    EXPECT_EQ(ExitQuestionText(), kExitQuestion);
    Type(IDC_NICKNAME, "ベータ");
    Type(IDC_NICKNAME, "アルファ");
    EXPECT_EQ(ExitQuestionText(), kExitQuestion);
    Type(IDC_MONEY, "778");
    EXPECT_EQ(ExitQuestionText(), kExitQuestionWithChanges);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ExitQuestionText(), kExitQuestion);
    Command(ID_CHARACTER_ADD);
    EXPECT_EQ(ExitQuestionText(), kExitQuestionWithChanges);
    Command(ID_CHARACTER_DELETE);
    EXPECT_EQ(TabCount(), 1);
    EXPECT_EQ(ExitQuestionText(), kExitQuestion);
    Command(ID_CHARACTER_RESET);
    EXPECT_EQ(ExitQuestionText(), kExitQuestionWithChanges);
}

// Showing never changes a character: every tab, every page, the session
// window and the exports leave nothing that a save would write anew.
TEST_F(MainWindowTest, ShowingEverythingLeavesNothingUnsaved) {
    LoadSample();
    WriteCharacters({KnownCharacter(), TwoPageTamer()});
    Start();
    ASSERT_EQ(TabCount(), 2);
    for (const int tab : {1, 0, 1}) {
        ChooseTab(tab);
        for (int page = 0; page < GetCurrentCharacter().GetPageCount(); ++page)
            SendMessageA(GetMainSheet(), WM_COMMAND, ID_SHOW_PAGE_FIRST + page, 0);
        Press(IDC_SESSION);
    }
    Command(ID_FILE_OUTPUT);
    EXPECT_EQ(ExitQuestionText(), kExitQuestion);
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

// A logoff or shutdown asks as exit does, and only when changes would be
// lost: with none, the program agrees at once; No keeps it running and
// tells Windows so. When the session ends the program ends without saving;
// when another program kept the session going, it runs on.
TEST_F(MainWindowTest, LogoffAsksAsExitDoesWhenChangesWouldBeLost) {
    WriteCharacters({MakeCharacter("アルファ", 777)});
    const std::string saved = program.Read("Data/0.txt");
    Start();
    HWND window = GetMainWindow();
    LogoffAnswer answer = QueryLogoff(window, IDNO);
    EXPECT_EQ(answer.agreed, TRUE);
    EXPECT_EQ(answer.question, "");

    Type(IDC_MONEY, "778");
    for (const auto& [button, agreed] : {std::pair{IDNO, FALSE}, std::pair{IDYES, TRUE}}) {
        answer = QueryLogoff(window, button);
        EXPECT_EQ(answer.agreed, agreed);
        EXPECT_EQ(answer.caption, "終了確認");
        EXPECT_EQ(answer.question, kExitQuestionWithChanges);
        EXPECT_TRUE(IsWindow(window));
    }

    SendMessageA(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(IsWindow(window));
    SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_FALSE(IsWindow(window));
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(program.Read("Data/0.txt"), saved);
}

// Started from another folder (a shortcut's "start in"), the program finds
// no database there and says so, naming the files it did not read, then in
// full the folder it looked in.
TEST_F(MainWindowTest, ADatabaseNotFoundIsSaidWithTheFolderLookedIn) {
    WriteCharacters({MakeCharacter("アルファ", 777)});
    program.Write("Data/2.txt", program.Read("Data/0.txt"));  // past a missing number
    TempFolder elsewhere;
    ASSERT_TRUE(CreateFolder(elsewhere.File("Database")));
    elsewhere.Write("Database/目印.txt", "");
    const fs::path sample = fs::current_path();
    fs::current_path(elsewhere.Path());
    Start();
    fs::current_path(sample);
    const std::string status = StatusText();
    // What matters first; the folder's long path last.
    const std::string said = std::string("データベースが読めません　読み込めなかったファイル: Data\\2.txt") +
                             kCopiesNote + "　データベースの場所: ";
    ASSERT_EQ(status.rfind(said, 0), 0u) << status;
    const std::string folder = status.substr(said.size());
    EXPECT_TRUE(FileExists(folder + "\\目印.txt")) << folder;
    // One line cut at the window's edge; the whole text is its tooltip.
    EXPECT_EQ(StatusTipText(GetMainStatusBar()), status);
    EXPECT_EQ(TabText(0), "アルファ");
}

// Started from another working folder, the program finds no database; a
// save through Ctrl+S then writes every character back as its file held it,
// every name of the sample database included, and says it saved.
TEST_F(MainWindowTest, WithoutTheDatabaseCtrlSWritesEveryCharacterBackAsItWas) {
    LoadSample();
    WriteCharacters({KnownCharacter(), MakeCharacter("ソ表", 55)});
    const std::string files[] = {program.Read("Data/0.txt"), program.Read("Data/1.txt")};
    for (const char* name : {"女性", "人間", "傭兵", "光翼神アルディス", "全力攻撃", "蒼天流・燕返し"})
        EXPECT_NE(files[0].find(std::string("\r\n") + name + "\r\n"), std::string::npos) << name;
    TempFolder elsewhere;
    const fs::path sample = fs::current_path();
    fs::current_path(elsewhere.Path());
    Start();
    fs::current_path(sample);
    ASSERT_EQ(StatusText().rfind("データベースが読めません: ", 0), 0u) << StatusText();
    ChooseTab(1);
    ChooseTab(0);

    PressKeysThroughTheLoop(SheetControl(IDC_NAME), 'S', true, false, false);
    EXPECT_EQ(StatusText().substr(8), " データを保存しました");
    EXPECT_EQ(program.Read("Data/0.txt"), files[0]);
    EXPECT_EQ(program.Read("Data/1.txt"), files[1]);
    EXPECT_FALSE(FileExists(program.File("Data/0.txt.orig")));
}

// A record name the database lacks: a record holding the name alone.
template <class T>
T NameOnly(const std::string& name) {
    T record;
    record.name = name;
    return record;
}

// A character whose race, birth, sex, faith, a feat and a language the
// database does not hold: the sheet shows it without changing it (the
// race and birth boxes, which cannot offer those names, show none), and
// neither showing it again, switching tabs, editing another field nor
// saving loses a name.
TEST_F(MainWindowTest, NamesTheDatabaseLacksSurviveTheSheetAndTheSave) {
    LoadSample();
    CharacterData lost = KnownCharacter();
    lost.SetSex(NameOnly<SexData>("消えた性別"));
    lost.SetRace(NameOnly<TribeData>("消えた種族"));
    BirthData birth = NameOnly<BirthData>("消えた生まれ");
    birth.race = "消えた種族";
    lost.SetBirth(birth);
    lost.SetFaith(NameOnly<FaithData>("消えた神"));
    lost.SetBattleSkills(0, {"全力攻撃", "消えた特技"});
    lost.SetLanguages({{NameOnly<LanguageData>("消えた言語"), LanguageBits("11")}});
    WriteCharacters({lost, MakeCharacter("ソ表", 55)});
    const std::string file = program.Read("Data/0.txt");
    Start();
    EXPECT_EQ(StatusText(), "Tallyroll");

    const auto shownWithoutChange = [&] {
        const CharacterData& current = GetCurrentCharacter();
        EXPECT_EQ(current.GetRace().name, "消えた種族");
        EXPECT_EQ(current.GetBirth().name, "消えた生まれ");
        EXPECT_EQ(current.GetSex().name, "消えた性別");
        EXPECT_EQ(current.GetFaith().name, "消えた神");
        EXPECT_EQ(ComboSelection(IDC_RACE), CB_ERR);
        EXPECT_EQ(ComboSelection(IDC_BIRTH), CB_ERR);
        EXPECT_TRUE(ComboItems(SheetControl(IDC_BIRTH)).empty());
        EXPECT_EQ(Sheet(IDC_RACE), "");
        EXPECT_EQ(Cell(IDC_BATTLE_SKILL_LIST, 1, 1), "消えた特技");
        EXPECT_EQ(Cell(IDC_LANGUAGE_LIST, 0, 0), "消えた言語");
    };
    shownWithoutChange();
    ChooseTab(1);
    EXPECT_EQ(Sheet(IDC_NICKNAME), "ソ表");
    ChooseTab(0);
    shownWithoutChange();
    Type(IDC_NAME, "アリア・ルーナ");
    shownWithoutChange();
    EXPECT_EQ(GetCurrentCharacter().GetName(), "アリア・ルーナ");

    Command(ID_FILE_SAVE);
    EXPECT_EQ(StatusText().substr(8), " データを保存しました");
    lost.SetName("アリア・ルーナ");
    EXPECT_EQ(program.Read("Data/0.txt"), [&] {
        EXPECT_EQ(lost.Save(program.File("expected.txt")), 1);
        return program.Read("expected.txt");
    }());
    std::string unchanged = file;
    const std::size_t at = unchanged.find("\r\nアリア・ソレイユ\r\n");
    ASSERT_NE(at, std::string::npos);
    unchanged.replace(at, std::string("\r\nアリア・ソレイユ\r\n").size(), "\r\nアリア・ルーナ\r\n");
    EXPECT_EQ(program.Read("Data/0.txt"), unchanged);
}

}  // namespace

namespace {

std::vector<MenuItemView> MainMenu() { return ReadMenuItems(GetMenu(GetMainWindow())); }

// What one command of the menu or the accelerators does, checked on a
// fresh start with two characters, the first one selected.
struct CommandCheck {
    int id;
    std::function<void(const TempFolder& program, std::function<void()> run)> check;
};

std::string ModalCaption(std::function<void()> run, std::function<void(HWND)> drive = {}) {
    std::string caption;
    ModalDriver driver([&](HWND dialog) {
        caption = GetText(dialog);
        if (drive)
            drive(dialog);
        else
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    run();
    EXPECT_TRUE(driver.Ran());
    return caption;
}

const std::vector<CommandCheck>& CommandChecks() {
    static const std::vector<CommandCheck> checks = {
        {ID_FILE_OUTPUT,
         [](const TempFolder& program, std::function<void()> run) {
             run();
             for (const std::string stem : {"アルファ", "ソ表"}) {
                 EXPECT_TRUE(FileExists(program.File(stem + ".txt"))) << stem;
                 EXPECT_TRUE(FileExists(program.File(stem + "-冒険記録.txt"))) << stem;
             }
         }},
        {ID_FILE_SAVE,
         [](const TempFolder& program, std::function<void()> run) {
             SetItemText(GetMainSheet(), IDC_NICKNAME, "変更");
             run();
             CharacterData saved;
             ASSERT_EQ(saved.Load(CharacterFilePath(DataFolder(program.Path()), 0)), 1);
             EXPECT_EQ(saved.GetNickname(), "変更");
             const std::string status = StatusText();
             EXPECT_EQ(status.substr(status.size() < 8 ? 0 : 8), " データを保存しました");
         }},
        {ID_FILE_EXIT,
         [](const TempFolder&, std::function<void()> run) {
             std::string text;
             const std::string caption = ModalCaption(run, [&](HWND box) {
                 text = GetText(GetDlgItem(box, 0xFFFF));
                 PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDNO)));
             });
             EXPECT_EQ(caption, "終了確認");
             EXPECT_EQ(text, "終了してもよろしいですか？");
             EXPECT_TRUE(IsWindow(GetMainWindow()));
         }},
        {ID_CHARACTER_ADD,
         [](const TempFolder&, std::function<void()> run) {
             run();
             EXPECT_EQ(TabCount(), 3);
             EXPECT_EQ(SelectedTab(), 2);
             EXPECT_EQ(Sheet(IDC_MONEY), "1200");
             EXPECT_EQ(Sheet(IDC_NICKNAME), "");
         }},
        {ID_CHARACTER_RESET,
         [](const TempFolder&, std::function<void()> run) {
             run();
             EXPECT_EQ(TabCount(), 2);
             EXPECT_EQ(TabText(0), "");
             EXPECT_EQ(Sheet(IDC_MONEY), "1200");
             EXPECT_EQ(RowCount(IDC_ITEM_LIST), 0);
             EXPECT_EQ(GetCharacters()[1].GetNickname(), "ソ表");
         }},
        {ID_CHARACTER_DELETE,
         [](const TempFolder&, std::function<void()> run) {
             run();
             EXPECT_EQ(TabCount(), 1);
             EXPECT_EQ(TabText(0), "ソ表");
             EXPECT_EQ(Sheet(IDC_NICKNAME), "ソ表");
             EXPECT_FALSE(MenuItemEnabled(ID_CHARACTER_DELETE));
         }},
        {ID_PLAYER_SETTINGS,
         [](const TempFolder&, std::function<void()> run) {
             const std::string caption = ModalCaption(run, [](HWND dialog) {
                 SetItemText(dialog, IDC_PLAYER_NAME, "山田");
                 Click(dialog, IDOK);
             });
             EXPECT_EQ(caption, "プレイヤー設定");
             EXPECT_EQ(GetText(GetMainWindow()), "MarloweTallyroll2 ver 1.616b プレイヤー名:山田");
         }},
        {ID_PLAYER_RULEBOOKS,
         [](const TempFolder&, std::function<void()> run) {
             std::string first;
             const std::string caption = ModalCaption(run, [&](HWND dialog) {
                 HWND list = GetDlgItem(dialog, IDC_RULEBOOK_LIST);
                 first = GetListViewCellText(list, 0, 0);
                 ListView_SetCheckState(list, 0, TRUE);
                 Click(dialog, IDOK);
             });
             EXPECT_EQ(caption, "ルールブック");
             EXPECT_FALSE(first.empty());
             EXPECT_EQ(playerInfo.GetOwnedRulebooks(), first + ",");
         }},
        {ID_TOOL_ENTRY,
         [](const TempFolder&, std::function<void()> run) {
             std::string text;
             const std::string caption = ModalCaption(run, [&](HWND dialog) {
                 text = GetItemText(dialog, IDC_ENTRY_TEXT);
                 SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
             });
             EXPECT_EQ(caption, "参加希望");
             EXPECT_NE(text.find("アルファ"), std::string::npos) << text;
         }},
        {ID_TOOL_TOTAL_PRICE,
         [](const TempFolder&, std::function<void()> run) {
             std::string text;
             const std::string caption = ModalCaption(run, [&](HWND box) {
                 text = GetText(GetDlgItem(box, 0xFFFF));
                 PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
             });
             EXPECT_EQ(caption, "総額計算");
             // A rope of 20 twice.
             EXPECT_EQ(text, "アルファの所持品の総額：40ガメル");
         }},
        {ID_TOOL_TITLE,
         [](const TempFolder&, std::function<void()> run) { EXPECT_EQ(ModalCaption(run), "称号"); }},
        {ID_NEXT_TAB,
         [](const TempFolder&, std::function<void()> run) {
             run();
             EXPECT_EQ(SelectedTab(), 1);
             EXPECT_EQ(Sheet(IDC_NICKNAME), "ソ表");
             EXPECT_EQ(&GetCurrentCharacter(), &GetCharacters()[1]);
         }},
        {ID_PREVIOUS_TAB,
         [](const TempFolder&, std::function<void()> run) {
             ChooseTab(1);
             run();
             EXPECT_EQ(SelectedTab(), 0);
             EXPECT_EQ(Sheet(IDC_NICKNAME), "アルファ");
         }},
        {ID_FIRST_TAB,
         [](const TempFolder&, std::function<void()> run) {
             ChooseTab(1);
             run();
             EXPECT_EQ(SelectedTab(), 0);
             EXPECT_EQ(Sheet(IDC_MONEY), "777");
         }},
        {ID_LAST_TAB,
         [](const TempFolder&, std::function<void()> run) {
             run();
             EXPECT_EQ(SelectedTab(), 1);
             EXPECT_EQ(Sheet(IDC_MONEY), "55");
         }},
        {ID_SELECT_ALL,
         [](const TempFolder&, std::function<void()> run) {
             SendMessageA(SheetControl(IDC_NAME), EM_SETSEL, 0, 0);
             run();
             DWORD start = 1, end = 0;
             SendMessageA(SheetControl(IDC_NAME), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                          reinterpret_cast<LPARAM>(&end));
             EXPECT_EQ(start, 0u);
             // Positions count characters.
             EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(SheetControl(IDC_NAME))));
             EXPECT_GT(end, 0u);
         }},
    };
    return checks;
}

const CommandCheck* FindCheck(int id) {
    for (const CommandCheck& check : CommandChecks())
        if (check.id == id) return &check;
    return nullptr;
}

class CommandTest : public MainWindowTest {
protected:
    void StartFresh() {
        Stop();
        playerInfo = PlayerInfo();
        WriteCharacters({MakeCharacter("アルファ", 777), MakeCharacter("ソ表", 55)});
        Start();
    }

    void Run(int id, std::function<void()> run) {
        SCOPED_TRACE(id);
        const CommandCheck* check = FindCheck(id);
        ASSERT_NE(check, nullptr) << "no check for command " << id;
        StartFresh();
        check->check(program, run);
    }
};

// The menu bar as the program's "MENU" builds it, and each of its commands
// sent as the menu sends it.
TEST_F(CommandTest, EveryMenuItemDoesWhatItSays) {
    StartFresh();
    struct Item {
        std::string text;
        int command;
    };
    const std::vector<std::pair<std::string, std::vector<Item>>> expected = {
        {"ファイル(&F)",
         {{"出力(&O)\tCtrl+Shift+S", ID_FILE_OUTPUT}, {"-", 0}, {"保存(&S)\tCtrl+S", ID_FILE_SAVE}, {"-", 0},
          {"終了(&X)\tAlt+Shift+X", ID_FILE_EXIT}}},
        {"キャラクター(&C)",
         {{"追加(&A)", ID_CHARACTER_ADD}, {"リセット(&R)", ID_CHARACTER_RESET}, {"削除(&D)", ID_CHARACTER_DELETE}}},
        {"プレイヤー(&P)", {{"プレイヤー設定(&N)", ID_PLAYER_SETTINGS}, {"ルールブック(&R)", ID_PLAYER_RULEBOOKS}}},
        {"ツール(&T)",
         {{"参加希望(&E)", ID_TOOL_ENTRY}, {"総額計算(&C)", ID_TOOL_TOTAL_PRICE}, {"称号検索(&N)", ID_TOOL_TITLE}}},
    };
    const std::vector<MenuItemView> bar = MainMenu();
    ASSERT_EQ(bar.size(), expected.size());
    std::vector<int> commands;
    for (std::size_t i = 0; i < bar.size(); ++i) {
        EXPECT_EQ(bar[i].text, expected[i].first);
        ASSERT_EQ(bar[i].items.size(), expected[i].second.size()) << expected[i].first;
        for (std::size_t j = 0; j < bar[i].items.size(); ++j) {
            EXPECT_EQ(bar[i].items[j].text, expected[i].second[j].text);
            EXPECT_EQ(bar[i].items[j].command, expected[i].second[j].command);
            if (bar[i].items[j].command != 0) commands.push_back(bar[i].items[j].command);
        }
    }
    for (const int id : commands) Run(id, [id] { Command(id); });
}

// Every key of the program's "ACCEL", pressed through the program's own
// message loop with the focus in the sheet.
TEST_F(CommandTest, EveryAcceleratorKeyRunsItsCommandThroughTheLoop) {
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), "ACCEL");
    ASSERT_NE(table, nullptr);
    std::vector<ACCEL> keys(static_cast<std::size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
    CopyAcceleratorTableA(table, keys.data(), static_cast<int>(keys.size()));
    DestroyAcceleratorTable(table);
    struct Key {
        WORD key;
        BYTE modifiers;
        int command;
    };
    const std::vector<Key> expected = {
        {VK_TAB, FCONTROL | FSHIFT, ID_PREVIOUS_TAB}, {VK_TAB, FCONTROL, ID_NEXT_TAB},
        {'A', FCONTROL, ID_SELECT_ALL},                {'X', FALT | FSHIFT, ID_FILE_EXIT},
        {'S', FCONTROL | FSHIFT, ID_FILE_OUTPUT},      {'S', FCONTROL, ID_FILE_SAVE},
        {'1', FCONTROL, ID_FIRST_TAB},                 {'9', FCONTROL, ID_LAST_TAB},
    };
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ACCEL& accel = keys[i];
        EXPECT_EQ(accel.key, expected[i].key) << i;
        EXPECT_EQ(accel.fVirt & (FCONTROL | FSHIFT | FALT), expected[i].modifiers) << i;
        EXPECT_TRUE(accel.fVirt & FVIRTKEY) << i;
        EXPECT_EQ(accel.cmd, expected[i].command) << i;
        Run(accel.cmd, [accel] {
            // Accelerators work wherever the focus is: here in a field.
            PressKeysThroughTheLoop(SheetControl(IDC_NAME), accel.key, accel.fVirt & FCONTROL,
                                    accel.fVirt & FSHIFT, accel.fVirt & FALT);
        });
    }
}

// Tab moves between the sheet's fields through its dialog handling; other
// keys reach the focused control as they are, so Enter on a list opens its
// editor rather than pressing a default button.
TEST_F(CommandTest, TheLoopGivesTabToTheSheetAndOtherKeysToTheControl) {
    LoadSample();
    WriteCharacters({KnownCharacter()});
    Start();
    PressKeysThroughTheLoop(SheetControl(IDC_NICKNAME), VK_TAB, false, false, false);
    EXPECT_EQ(GetFocus(), SheetControl(IDC_SEX));
    PressKeysThroughTheLoop(GetFocus(), VK_TAB, false, true, false);
    EXPECT_EQ(GetFocus(), SheetControl(IDC_NICKNAME));

    std::vector<std::string> opened;
    SetSheetDialogOpenerForTests([&](const char* name, DLGPROC) {
        opened.push_back(name);
        return IDCANCEL;
    });
    SelectRow(IDC_SKILL_LIST, 1);
    PressKeysThroughTheLoop(SheetControl(IDC_SKILL_LIST), VK_RETURN, false, false, false);
    EXPECT_EQ(opened, std::vector<std::string>{"SKILLDLG"});
    // A letter typed into a field arrives as a character.
    SendMessageA(SheetControl(IDC_AGE), EM_SETSEL, 0, -1);
    PressKeysThroughTheLoop(SheetControl(IDC_AGE), '7', false, false, false);
    EXPECT_EQ(Sheet(IDC_AGE), "7");
    EXPECT_EQ(GetCurrentCharacter().GetAge(), "7");
}

}  // namespace
