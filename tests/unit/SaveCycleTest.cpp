#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterFile.h"
#include "character/CharacterFileReader.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFileFixture.h"

// The save cycle: every character and the player file written, the files
// of deleted characters removed, and no file this run did not read or
// write lost.
namespace {

using Strings = std::vector<std::string>;

class SaveAllCharactersTest : public CharacterFileTest {
protected:
    static std::vector<CharacterData> Characters(const Strings& nicknames) {
        std::vector<CharacterData> characters;
        for (const std::string& nickname : nicknames) {
            characters.emplace_back();
            characters.back().SetNickname(nickname);
        }
        return characters;
    }

    // The nickname line of a written character file; empty when none.
    std::string NicknameIn(const std::string& name) {
        std::vector<std::string> lines;
        if (!ReadTextLines(folder.File("Data/" + name), lines) || lines.size() < 3) return std::string();
        return lines[2];
    }

    std::string Data() const { return DataFolder(folder.Path()); }
};

TEST_F(SaveAllCharactersTest, WritesEveryCharacterInTabOrderAndThePlayerFile) {
    PlayerInfo player;
    player.SetPlayerName("P");
    ASSERT_FALSE(FileExists(Data()));
    EXPECT_EQ(SaveAllCharacters(player, Characters({"一", "二", "三"}), Data()), 1);
    EXPECT_EQ(NicknameIn("0.txt"), "一");
    EXPECT_EQ(NicknameIn("1.txt"), "二");
    EXPECT_EQ(NicknameIn("2.txt"), "三");
    EXPECT_FALSE(FileExists(folder.File("Data/3.txt")));
    EXPECT_EQ(folder.Read("Data/p.txt"), "1616\r\nP\r\n");
    EXPECT_EQ(folder.Read("Data/0.txt"), [&] {
        CharacterData first;
        first.SetNickname("一");
        return Saved(first);
    }());
}

// The next start reads 0.txt, 1.txt, ... up to the first missing number:
// files left from a save of more characters would come back as characters.
TEST_F(SaveAllCharactersTest, FewerCharactersThanBeforeLeaveNoFileTheNextStartReads) {
    PlayerInfo player;
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一", "二", "三", "四"}), Data()), 1);
    folder.Write("Data/6.txt", "1616\r\n");  // beyond a gap: never read
    ASSERT_EQ(SaveAllCharacters(player, Characters({"二"}), Data()), 1);
    EXPECT_EQ(NicknameIn("0.txt"), "二");
    for (const char* gone : {"1.txt", "2.txt", "3.txt"})
        EXPECT_FALSE(FileExists(folder.File("Data/") + gone)) << gone;
    EXPECT_TRUE(FileExists(folder.File("Data/6.txt")));

    std::vector<CharacterData> loaded;
    PlayerInfo reloaded;
    LoadAllCharacters(reloaded, loaded, Data());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].GetNickname(), "二");
}

// Files this run never read or wrote are not its to remove.
TEST_F(SaveAllCharactersTest, UnseenFilesStayAndLoadedOnesGo) {
    PlayerInfo player;
    ASSERT_TRUE(CreateFolder(Data()));
    folder.Write("Data/0.txt", "1616\r\n");
    folder.Write("Data/1.txt", "1616\r\n");
    folder.Write("Data/2.txt", "1616\r\n");
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一"}), Data()), 1);
    EXPECT_TRUE(FileExists(folder.File("Data/1.txt")));
    EXPECT_TRUE(FileExists(folder.File("Data/2.txt")));

    std::vector<CharacterData> loaded;
    LoadAllCharacters(player, loaded, Data());
    ASSERT_EQ(loaded.size(), 3u);
    loaded.erase(loaded.begin() + 1);
    ASSERT_EQ(SaveAllCharacters(player, loaded, Data()), 1);
    EXPECT_TRUE(FileExists(folder.File("Data/1.txt")));
    EXPECT_FALSE(FileExists(folder.File("Data/2.txt")));
}

TEST_F(SaveAllCharactersTest, AFileThatCannotBeWrittenDoesNotStopTheOthers) {
    ASSERT_TRUE(CreateFolder(Data()));
    ASSERT_TRUE(CreateFolder(Data() + "\\1.txt"));  // a folder where the file should go
    PlayerInfo player;
    std::vector<std::string> notWritten;
    EXPECT_EQ(SaveAllCharacters(player, Characters({"一", "二", "三"}), Data(), &notWritten), 0);
    EXPECT_EQ(notWritten, Strings{CharacterFilePath(Data(), 1)});
    EXPECT_EQ(NicknameIn("0.txt"), "一");
    EXPECT_EQ(NicknameIn("2.txt"), "三");
    EXPECT_TRUE(FileExists(folder.File("Data/p.txt")));
}

// Save A, B, C, D; delete B; 2.txt (now D's place) cannot be written: D's
// data is then only in the old 3.txt, which must stay. The next save that
// writes everything removes it.
TEST_F(SaveAllCharactersTest, StaleFilesStayWhileACharacterIsNotOnDisk) {
    PlayerInfo player;
    ASSERT_EQ(SaveAllCharacters(player, Characters({"A", "B", "C", "D"}), Data()), 1);
    ASSERT_TRUE(CreateFolder(Data() + "\\2.txt.tmp"));  // in the way of the new 2.txt
    EXPECT_EQ(SaveAllCharacters(player, Characters({"A", "C", "D"}), Data()), 0);
    EXPECT_EQ(NicknameIn("0.txt"), "A");
    EXPECT_EQ(NicknameIn("1.txt"), "C");
    EXPECT_EQ(NicknameIn("2.txt"), "C");  // the old one, unchanged
    EXPECT_EQ(NicknameIn("3.txt"), "D");
    EXPECT_TRUE(FileExists(Data() + "\\2.txt.tmp"));  // a folder that is not ours stays

    ASSERT_TRUE(std::filesystem::remove(NativePath(Data() + "\\2.txt.tmp")));
    EXPECT_EQ(SaveAllCharacters(player, Characters({"A", "C", "D"}), Data()), 1);
    EXPECT_EQ(NicknameIn("2.txt"), "D");
    EXPECT_FALSE(FileExists(folder.File("Data/3.txt")));
}

// A file is this run's own only once this run has read or written it. One
// the load could not open (held by another program; here a folder of that
// name) and a save then failed to write is not: a later save with fewer
// characters leaves it as it is, and the next start reads it.
TEST_F(SaveAllCharactersTest, AFileASaveCouldNotWriteIsNeverRemoved) {
    ASSERT_TRUE(CreateFolder(Data()));
    ASSERT_EQ(Characters({"一"})[0].Save(CharacterFilePath(Data(), 0)), 1);
    ASSERT_TRUE(CreateFolder(CharacterFilePath(Data(), 1)));
    PlayerInfo player;
    std::vector<CharacterData> characters;
    LoadAllCharacters(player, characters, Data());
    ASSERT_EQ(characters.size(), 1u);
    characters.emplace_back();
    std::vector<std::string> notWritten;
    EXPECT_EQ(SaveAllCharacters(player, characters, Data(), &notWritten), 0);
    EXPECT_EQ(notWritten, Strings{CharacterFilePath(Data(), 1)});

    // The added character is deleted; the file is free again.
    characters.pop_back();
    ASSERT_TRUE(std::filesystem::remove(NativePath(CharacterFilePath(Data(), 1))));
    ASSERT_EQ(Characters({"二"})[0].Save(CharacterFilePath(Data(), 1)), 1);
    const std::string second = folder.Read("Data/1.txt");
    notWritten.clear();
    EXPECT_EQ(SaveAllCharacters(player, characters, Data(), &notWritten), 1);
    EXPECT_TRUE(notWritten.empty());
    EXPECT_EQ(folder.Read("Data/1.txt"), second);
    EXPECT_FALSE(FileExists(folder.File("Data/1.txt.orig")));
    EXPECT_EQ(DataFilesNotRead(Data()), Strings{CharacterFilePath(Data(), 1)});

    std::vector<CharacterData> loaded;
    LoadAllCharacters(player, loaded, Data());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].GetNickname(), "二");
}

// A deleted character's file that cannot be removed (another program holds
// it; here a folder with a file in it) stays, and the next start would read
// it again: the save says it could not do all it was asked, naming the file
// apart from those it did not write, and the deletion stays unsaved. The
// other files go all the same; once the file is free, the next save removes
// it.
TEST_F(SaveAllCharactersTest, AFileThatCannotBeRemovedIsNamedAndTheSaveFails) {
    PlayerInfo player;
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一", "二", "三"}), Data()), 1);
    const std::string second = folder.Read("Data/1.txt");
    const std::string held = NativePath(CharacterFilePath(Data(), 1));
    ASSERT_TRUE(std::filesystem::remove(held));
    ASSERT_TRUE(CreateFolder(CharacterFilePath(Data(), 1)));
    folder.Write("Data/1.txt/held", "");
    const std::vector<CharacterData> characters = Characters({"一"});
    std::vector<std::string> notWritten;
    std::vector<std::string> notRemoved;
    EXPECT_EQ(SaveAllCharacters(player, characters, Data(), &notWritten, &notRemoved), 0);
    EXPECT_TRUE(notWritten.empty());
    EXPECT_EQ(notRemoved, Strings{CharacterFilePath(Data(), 1)});
    EXPECT_FALSE(FileExists(folder.File("Data/2.txt")));
    EXPECT_TRUE(HasUnsavedChanges(player, characters, Data()));

    ASSERT_EQ(std::filesystem::remove_all(held), 2u);
    folder.Write("Data/1.txt", second);
    notRemoved.clear();
    EXPECT_EQ(SaveAllCharacters(player, characters, Data(), &notWritten, &notRemoved), 1);
    EXPECT_TRUE(notWritten.empty());
    EXPECT_TRUE(notRemoved.empty());
    EXPECT_FALSE(FileExists(folder.File("Data/1.txt")));
    EXPECT_FALSE(HasUnsavedChanges(player, characters, Data()));
}

// A name is this run's only once this run has read or written its file: a
// write that failed (a folder in the way of its temporary file) leaves the
// name as it was, so a file put there afterwards is copied before the next
// save replaces it. So for a character file and the player file alike.
TEST_F(SaveAllCharactersTest, AFailedWriteDoesNotMakeItsNameThisRuns) {
    const std::string byHand = "1616\r\n手書き\r\n";
    for (const std::string name : {"1.txt", "p.txt"}) {
        SCOPED_TRACE(name);
        TempFolder root;
        const std::string data = DataFolder(root.Path());
        ASSERT_TRUE(CreateFolder(data));
        ASSERT_TRUE(CreateFolder(data + "\\" + name + ".tmp"));
        PlayerInfo player;
        const std::vector<CharacterData> characters = Characters({"一", "二"});
        std::vector<std::string> notWritten;
        EXPECT_EQ(SaveAllCharacters(player, characters, data, &notWritten), 0);
        EXPECT_EQ(notWritten, Strings{data + "\\" + name});
        EXPECT_FALSE(FileExists(data + "\\" + name));

        ASSERT_TRUE(std::filesystem::remove(NativePath(data + "\\" + name + ".tmp")));
        root.Write("Data/" + name, byHand);
        notWritten.clear();
        EXPECT_EQ(SaveAllCharacters(player, characters, data, &notWritten), 1);
        EXPECT_TRUE(notWritten.empty());
        EXPECT_EQ(root.Read("Data/" + name + ".orig"), byHand);
        EXPECT_NE(root.Read("Data/" + name), byHand);
    }
}

// Once a save has removed a deleted character's file, a file of that
// number written later by hand is no longer this run's: a save with as
// few characters leaves it, and one that writes there keeps its bytes
// first.
TEST_F(SaveAllCharactersTest, AFileWrittenWhereASaveRemovedOneIsNotThisRuns) {
    PlayerInfo player;
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一", "二"}), Data()), 1);
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一"}), Data()), 1);
    ASSERT_FALSE(FileExists(folder.File("Data/1.txt")));
    const std::string byHand = "1616\r\n手書き\r\n";
    folder.Write("Data/1.txt", byHand);
    EXPECT_EQ(SaveAllCharacters(player, Characters({"一"}), Data()), 1);
    EXPECT_EQ(folder.Read("Data/1.txt"), byHand);
    EXPECT_EQ(SaveAllCharacters(player, Characters({"一", "三"}), Data()), 1);
    EXPECT_EQ(folder.Read("Data/1.txt.orig"), byHand);
    EXPECT_EQ(NicknameIn("1.txt"), "三");
}

// A player file the load did not read (here a folder then) that is a real
// file by the time of the save is copied before it is replaced; with
// every name for a copy taken it stays as it is and is named as not
// written.
TEST_F(SaveAllCharactersTest, APlayerFileThatCannotBeCopiedIsNotReplaced) {
    ASSERT_TRUE(CreateFolder(Data()));
    ASSERT_TRUE(CreateFolder(PlayerFilePath(Data())));
    PlayerInfo player;
    std::vector<CharacterData> characters;
    LoadAllCharacters(player, characters, Data());
    ASSERT_EQ(DataFilesNotRead(Data()), Strings{PlayerFilePath(Data())});
    ASSERT_TRUE(std::filesystem::remove(NativePath(PlayerFilePath(Data()))));
    const std::string held = "1616\r\n別の名\r\n本,";
    folder.Write("Data/p.txt", held);
    folder.Write("Data/p.txt.orig", "");
    for (int n = 2; n <= 99; ++n) folder.Write("Data/p.txt.orig" + ToString(n), "");
    player.SetPlayerName("P");
    std::vector<std::string> notWritten;
    EXPECT_EQ(SaveAllCharacters(player, Characters({"一"}), Data(), &notWritten), 0);
    EXPECT_EQ(notWritten, Strings{PlayerFilePath(Data())});
    EXPECT_EQ(folder.Read("Data/p.txt"), held);
    EXPECT_EQ(NicknameIn("0.txt"), "一");
}

// A player file that holds what the reader does not take is named with the
// character files that did not read cleanly, and its bytes are kept
// before the first save replaces it.
TEST_F(SaveAllCharactersTest, APlayerFileThatDidNotReadCleanlyIsNamedAndKept) {
    ASSERT_TRUE(CreateFolder(Data()));
    const std::string older = "1603\r\n名\r\n本,\r\n";  // no rulebooks before 1604
    folder.Write("Data/p.txt", older);
    PlayerInfo player;
    std::vector<CharacterData> characters;
    LoadAllCharacters(player, characters, Data());
    EXPECT_EQ(CharacterFilesNotReadCleanly(Data()), Strings{PlayerFilePath(Data())});
    EXPECT_TRUE(DataFilesNotRead(Data()).empty());
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一"}), Data()), 1);
    EXPECT_EQ(folder.Read("Data/p.txt.orig"), older);
    EXPECT_EQ(folder.Read("Data/p.txt"), "1616\r\n名\r\n");
    EXPECT_TRUE(CharacterFilesNotReadCleanly(Data()).empty());
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一"}), Data()), 1);
    EXPECT_FALSE(FileExists(folder.File("Data/p.txt.orig2")));

    // One that reads cleanly is replaced without a copy.
    LoadAllCharacters(player, characters, Data());
    EXPECT_TRUE(CharacterFilesNotReadCleanly(Data()).empty());
    ASSERT_TRUE(std::filesystem::remove(NativePath(folder.File("Data/p.txt.orig"))));
    player.SetPlayerName("新");
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一"}), Data()), 1);
    EXPECT_FALSE(FileExists(folder.File("Data/p.txt.orig")));
}

TEST_F(SaveAllCharactersTest, NoDataFolderNoFiles) {
    folder.Write("Data", "a file where the folder should be");
    PlayerInfo player;
    std::vector<std::string> notWritten;
    EXPECT_EQ(SaveAllCharacters(player, Characters({"一", "二"}), Data(), &notWritten), 0);
    EXPECT_EQ(notWritten, (Strings{CharacterFilePath(Data(), 0), CharacterFilePath(Data(), 1), PlayerFilePath(Data())}));
    EXPECT_EQ(folder.Read("Data"), "a file where the folder should be");
}

// What awaits a save is what the writer would now write otherwise than the
// files held when they were last read or written: typing a value and
// typing it back leaves nothing, a character added or deleted does.
TEST_F(SaveAllCharactersTest, UnsavedChangesAreWhatASaveWouldWriteAnew) {
    using Roster = std::vector<CharacterData>;
    const struct {
        const char* what;
        std::function<void(PlayerInfo&, Roster&)> change;
        bool unsaved;
    } cases[] = {
        {"nothing", [](PlayerInfo&, Roster&) {}, false},
        {"a value typed and typed back",
         [](PlayerInfo&, Roster& c) {
             c[1].SetNickname("別");
             c[1].SetMoney(5);
             c[1].SetNickname("二");
             c[1].SetMoney(1200);
         },
         false},
        {"a value changed", [](PlayerInfo&, Roster& c) { c[1].SetMoney(5); }, true},
        {"a list changed", [](PlayerInfo&, Roster& c) { c[0].SetSkills({SkillEntry(SkillData(), 1)}); }, true},
        {"a character added", [](PlayerInfo&, Roster& c) { c.emplace_back(); }, true},
        {"a character deleted", [](PlayerInfo&, Roster& c) { c.erase(c.begin()); }, true},
        {"the last character deleted", [](PlayerInfo&, Roster& c) { c.pop_back(); }, true},
        {"the player's name", [](PlayerInfo& p, Roster&) { p.SetPlayerName("新しい名"); }, true},
        {"the owned rulebooks", [](PlayerInfo& p, Roster&) { p.SetOwnedRulebooks("本,"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo saved;
        saved.SetPlayerName("P");
        ASSERT_EQ(SaveAllCharacters(saved, Characters({"一", "二"}), Data()), 1);
        PlayerInfo player;
        Roster loaded;
        LoadAllCharacters(player, loaded, Data());
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_FALSE(HasUnsavedChanges(player, loaded, Data()));
        c.change(player, loaded);
        EXPECT_EQ(HasUnsavedChanges(player, loaded, Data()), c.unsaved);
        // Once saved, nothing is left unsaved.
        ASSERT_EQ(SaveAllCharacters(player, loaded, Data()), 1);
        EXPECT_FALSE(HasUnsavedChanges(player, loaded, Data()));
    }

    // A save that did not write a changed character leaves it unsaved.
    PlayerInfo player;
    Roster loaded;
    LoadAllCharacters(player, loaded, Data());
    loaded[0].SetMoney(7);
    ASSERT_TRUE(CreateFolder(Data() + "\\0.txt.tmp"));  // in the way of the new 0.txt
    EXPECT_EQ(SaveAllCharacters(player, loaded, Data()), 0);
    EXPECT_TRUE(HasUnsavedChanges(player, loaded, Data()));
}

// With no file to read, the program's own blank character is no change;
// a change of it is.
TEST_F(SaveAllCharactersTest, TheProgramsOwnBlankCharacterIsNoChange) {
    PlayerInfo player;
    std::vector<CharacterData> characters;
    LoadAllCharacters(player, characters, Data());
    ASSERT_TRUE(characters.empty());
    // A first start has nothing to name.
    EXPECT_TRUE(DataFilesNotRead(Data()).empty());
    EXPECT_TRUE(CharacterFilesNotReadCleanly(Data()).empty());
    characters.emplace_back();
    EXPECT_TRUE(HasUnsavedChanges(player, characters, Data()));
    NoteUnchanged(player, characters, Data());
    EXPECT_FALSE(HasUnsavedChanges(player, characters, Data()));
    characters[0].SetNickname("新");
    EXPECT_TRUE(HasUnsavedChanges(player, characters, Data()));
}

// A file that did not read cleanly (cut short, then lines this reader does
// not know) has its bytes kept beside it before the first save replaces
// them, in ".orig", which the next start does not read. Later saves make
// no further copy; another unclean file of the same name later never
// replaces the earlier copy.
TEST_F(SaveAllCharactersTest, AFileThatDidNotReadCleanlyIsKeptBeforeItIsReplaced) {
    PlayerInfo player;
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一", "二", "三"}), Data()), 1);
    const std::string whole = folder.Read("Data/1.txt");
    const std::string cut = whole.substr(0, whole.find("EOP")) + "未知の行\r\n未知:の:行\r\n";
    folder.Write("Data/1.txt", cut);

    std::vector<CharacterData> loaded;
    LoadAllCharacters(player, loaded, Data());
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(CharacterFilesNotReadCleanly(Data()), Strings{CharacterFilePath(Data(), 1)});
    ASSERT_EQ(SaveAllCharacters(player, loaded, Data()), 1);
    EXPECT_EQ(folder.Read("Data/1.txt.orig"), cut);
    EXPECT_EQ(NicknameIn("1.txt"), "二");
    EXPECT_NE(folder.Read("Data/1.txt"), cut);
    EXPECT_FALSE(FileExists(folder.File("Data/0.txt.orig")));
    EXPECT_FALSE(FileExists(folder.File("Data/2.txt.orig")));
    EXPECT_TRUE(CharacterFilesNotReadCleanly(Data()).empty());

    ASSERT_EQ(SaveAllCharacters(player, loaded, Data()), 1);
    EXPECT_FALSE(FileExists(folder.File("Data/1.txt.orig2")));
    loaded.clear();
    LoadAllCharacters(player, loaded, Data());
    EXPECT_EQ(loaded.size(), 3u);  // the copy is no character file
    EXPECT_TRUE(CharacterFilesNotReadCleanly(Data()).empty());

    const std::string newer = "1617" + folder.Read("Data/1.txt").substr(4);
    folder.Write("Data/1.txt", newer);
    loaded.clear();
    LoadAllCharacters(player, loaded, Data());
    ASSERT_EQ(SaveAllCharacters(player, loaded, Data()), 1);
    EXPECT_EQ(folder.Read("Data/1.txt.orig"), cut);
    EXPECT_EQ(folder.Read("Data/1.txt.orig2"), newer);
}

// Started without its database (another working folder), the program
// still holds every name its files give: a save writes each file back as
// it was, and says it saved.
TEST_F(SaveAllCharactersTest, WithoutTheDatabaseASaveWritesEveryFileBackAsItWas) {
    AddRecords(database.sexes, {"女,F"});
    AddRecords(database.tribes, {"人間,H::"});
    AddRecords(database.births, {"剣士:人間:2d,2d,2d"});
    AddRecords(database.faiths, {"始祖神"});
    AddRecords(database.urls, {"登録書,http://example.invalid/[番号]"});
    AddRecords(database.battleSkills, {"全力攻撃,,0:"});
    AddRecords(database.languages, {"交易共通語:会話,読文"});
    std::vector<CharacterData> characters = Characters({"一", "二"});
    CharacterData& named = characters[1];
    named.SetSex(database.sexes.FindByName("女"));
    named.SetRace(database.tribes.FindByName("人間"));
    named.SetBirth(database.births.FindByName("剣士:人間"));
    named.SetFaith(database.faiths.FindByName("始祖神"));
    named.SetUrlLink(UrlReference(database.urls.FindByName("登録書"), "7"));
    named.SetBattleSkills(0, {"全力攻撃"});
    named.SetSecretBattleSkills({"秘伝甲"});
    named.SetLanguages({{database.languages.FindByName("交易共通語"), LanguageBits("11")}});
    PlayerInfo player;
    ASSERT_EQ(SaveAllCharacters(player, characters, Data()), 1);
    const std::string files[] = {folder.Read("Data/0.txt"), folder.Read("Data/1.txt")};
    for (const char* name : {"女", "人間", "剣士", "始祖神", "登録書,7", "全力攻撃", "秘伝甲", "交易共通語,1,1"})
        EXPECT_NE(files[1].find(std::string("\r\n") + name + "\r\n"), std::string::npos) << name;

    ResetDatabaseForTests();
    std::vector<CharacterData> loaded;
    LoadAllCharacters(player, loaded, Data());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(CharacterFilesNotReadCleanly(Data()).empty());
    EXPECT_FALSE(HasUnsavedChanges(player, loaded, Data()));
    std::vector<std::string> notWritten;
    EXPECT_EQ(SaveAllCharacters(player, loaded, Data(), &notWritten), 1);
    EXPECT_TRUE(notWritten.empty());
    EXPECT_EQ(folder.Read("Data/0.txt"), files[0]);
    EXPECT_EQ(folder.Read("Data/1.txt"), files[1]);
    EXPECT_FALSE(FileExists(folder.File("Data/1.txt.orig")));
}

// A token file gives the sex as a place in the database's table: without
// that place (no database read) the sex cannot be kept. While the
// character is as read, a save leaves the file as it is and names it as
// not written; once the user has changed the character, the save writes it
// and keeps the file's bytes beside it.
TEST_F(SaveAllCharactersTest, AFileWhoseNameCannotBeKeptIsLeftAsItIs) {
    const std::string legacy = "ver 866\r\nソラ\r\nソラ・ミナト\r\n見習い\r\n1 17 0 NONE 0 18 7 8 9\r\n";
    ASSERT_TRUE(CreateFolder(Data()));
    folder.Write("Data/0.txt", legacy);
    PlayerInfo player;
    std::vector<CharacterData> loaded;
    LoadAllCharacters(player, loaded, Data());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].GetNickname(), "ソラ");
    EXPECT_EQ(CharacterFilesNotReadCleanly(Data()), Strings{CharacterFilePath(Data(), 0)});

    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        std::vector<std::string> notWritten;
        EXPECT_EQ(SaveAllCharacters(player, loaded, Data(), &notWritten), 0);
        EXPECT_EQ(notWritten, Strings{CharacterFilePath(Data(), 0)});
        EXPECT_EQ(folder.Read("Data/0.txt"), legacy);
        EXPECT_FALSE(FileExists(folder.File("Data/0.txt.orig")));
        EXPECT_TRUE(FileExists(folder.File("Data/p.txt")));
    }

    loaded[0].SetTitle("一人前");
    std::vector<std::string> notWritten;
    EXPECT_EQ(SaveAllCharacters(player, loaded, Data(), &notWritten), 1);
    EXPECT_TRUE(notWritten.empty());
    EXPECT_EQ(folder.Read("Data/0.txt.orig"), legacy);
    EXPECT_EQ(folder.Read("Data/0.txt"), Saved(loaded[0]));

    // With the database read, the sex is there: the file is written at once
    // (its bytes kept beside it, as the file ends early).
    folder.Write("Data/0.txt", legacy);
    AddRecords(database.sexes, {"男,M", "女,F"});
    loaded.clear();
    LoadAllCharacters(player, loaded, Data());
    EXPECT_EQ(loaded[0].GetSex().name, "女");
    EXPECT_EQ(SaveAllCharacters(player, loaded, Data()), 1);
    EXPECT_EQ(folder.Read("Data/0.txt.orig2"), legacy);
    EXPECT_EQ(folder.Read("Data/0.txt"), Saved(loaded[0]));
}

// A deleted character moves the later ones to lower numbers: the copy is
// of the file name that held the bytes, whether another character is
// written there or the file goes.
TEST_F(SaveAllCharactersTest, TheCopyIsOfTheFileThatHeldTheBytes) {
    PlayerInfo player;
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一", "二", "三", "四"}), Data()), 1);
    std::string unclean[4];
    for (const int i : {1, 3}) {
        const std::string name = "Data/" + ToString(i) + ".txt";
        unclean[i] = folder.Read(name) + "\r\n";  // the memo takes it: nothing is lost
        unclean[i].replace(0, 4, "1999");           // but this reader is older than the file
        folder.Write(name, unclean[i]);
    }
    std::vector<CharacterData> loaded;
    LoadAllCharacters(player, loaded, Data());
    ASSERT_EQ(loaded.size(), 4u);
    loaded.erase(loaded.begin());
    ASSERT_EQ(SaveAllCharacters(player, loaded, Data()), 1);
    EXPECT_EQ(NicknameIn("0.txt"), "二");
    EXPECT_EQ(NicknameIn("1.txt"), "三");
    EXPECT_EQ(NicknameIn("2.txt"), "四");
    EXPECT_FALSE(FileExists(folder.File("Data/3.txt")));
    EXPECT_EQ(folder.Read("Data/1.txt.orig"), unclean[1]);
    EXPECT_EQ(folder.Read("Data/3.txt.orig"), unclean[3]);
    for (const char* none : {"0.txt.orig", "2.txt.orig"}) EXPECT_FALSE(FileExists(folder.File("Data/") + none)) << none;
}

// No copy, no replacing: the file stays as it was and is named as not
// written; once the copy can be made, the next save makes it.
TEST_F(SaveAllCharactersTest, AFileWhoseCopyCannotBeMadeIsNotReplaced) {
    PlayerInfo player;
    ASSERT_EQ(SaveAllCharacters(player, Characters({"一"}), Data()), 1);
    const std::string cut = folder.Read("Data/0.txt").substr(0, 30);
    folder.Write("Data/0.txt", cut);
    std::vector<CharacterData> loaded;
    LoadAllCharacters(player, loaded, Data());
    ASSERT_TRUE(CreateFolder(Data() + "\\0.txt.orig.tmp"));  // in the way of the copy
    std::vector<std::string> notWritten;
    EXPECT_EQ(SaveAllCharacters(player, loaded, Data(), &notWritten), 0);
    EXPECT_EQ(notWritten, Strings{CharacterFilePath(Data(), 0)});
    EXPECT_EQ(folder.Read("Data/0.txt"), cut);
    EXPECT_FALSE(FileExists(folder.File("Data/0.txt.orig")));
    EXPECT_TRUE(FileExists(folder.File("Data/p.txt")));

    ASSERT_TRUE(std::filesystem::remove(NativePath(Data() + "\\0.txt.orig.tmp")));
    EXPECT_EQ(SaveAllCharacters(player, loaded, Data()), 1);
    EXPECT_EQ(folder.Read("Data/0.txt.orig"), cut);
    EXPECT_NE(folder.Read("Data/0.txt"), cut);
}

// Every file under the folder with its bytes (folders left out).
std::vector<std::string> FileBytesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder))) {
        if (!entry.is_regular_file()) continue;
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(entry.path().string(), bytes)) << entry.path();
        files.push_back(bytes);
    }
    return files;
}

// A new data folder in root holding 0.txt, 1.txt, ...: each a character of
// the entry's nickname, unless `other` makes that file itself (and says so).
std::string DataFolderOf(const TempFolder& root, const Strings& entries,
                         const std::function<bool(const std::string& path, const std::string& entry)>& other) {
    const std::string data = DataFolder(root.Path());
    EXPECT_TRUE(CreateFolder(data));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string path = CharacterFilePath(data, static_cast<int>(i));
        if (other(path, entries[i])) continue;
        CharacterData character;
        character.SetNickname(entries[i]);
        EXPECT_EQ(character.Save(path), 1) << path;
    }
    return data;
}

// Loading stops at the first numbered file that does not open: a missing
// number, or a folder of that name. Every numbered file after it, and a
// player file that did not open, is named after the load, and a save
// replaces none of them without a copy: every file the folder held before
// is still on disk, byte for byte. A folder in a file's place is not
// written over, and the save says so.
TEST_F(SaveAllCharactersTest, FilesTheLoadDidNotReadAreNamedAndNeverLost) {
    const std::string kFolder = "/";  // in the files: a folder of that name; "": no file
    const struct {
        const char* what;
        Strings files;  // the nicknames of 0.txt, 1.txt, ...
        bool playerFolder;
        int added;
        Strings notRead;
        Strings notWritten;
        Strings notReadAfter;
    } cases[] = {
        {"a missing number", {"一", "", "三", "四"}, false, 3, {"2.txt", "3.txt"}, {}, {}},
        {"a missing number, fewer characters saved", {"一", "二", "", "四"}, false, 0, {"3.txt"}, {}, {"3.txt"}},
        {"a folder of that name", {"一", kFolder, "三"}, false, 2, {"1.txt", "2.txt"}, {"1.txt"}, {"1.txt"}},
        {"a folder where the first file goes", {kFolder, "二"}, false, 1, {"0.txt", "1.txt"}, {"0.txt"},
         {"0.txt", "1.txt"}},
        {"the player file a folder", {"一"}, true, 0, {"p.txt"}, {"p.txt"}, {"p.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const std::string data = DataFolderOf(root, c.files, [&](const std::string& path, const std::string& entry) {
            if (entry != kFolder) return entry.empty();
            EXPECT_TRUE(CreateFolder(path));
            return true;
        });
        if (c.playerFolder) {
            ASSERT_TRUE(CreateFolder(PlayerFilePath(data)));
        } else {
            PlayerInfo player;
            player.SetPlayerName("P");
            ASSERT_EQ(player.Save(PlayerFilePath(data)), 1);
        }
        const std::vector<std::string> before = FileBytesIn(data);
        const auto paths = [&data](const Strings& names) {
            Strings full;
            for (const std::string& name : names) full.push_back(data + "\\" + name);
            return full;
        };

        PlayerInfo player;
        std::vector<CharacterData> characters;
        EXPECT_EQ(LoadAllCharacters(player, characters, data), c.playerFolder ? 0 : 1);
        EXPECT_EQ(DataFilesNotRead(data), paths(c.notRead));
        EXPECT_TRUE(CharacterFilesNotReadCleanly(data).empty());
        for (int i = 0; i < c.added; ++i) {
            characters.emplace_back();
            characters.back().SetNickname("新" + ToString(i));
        }
        std::vector<std::string> notWritten;
        EXPECT_EQ(SaveAllCharacters(player, characters, data, &notWritten), c.notWritten.empty() ? 1 : 0);
        EXPECT_EQ(notWritten, paths(c.notWritten));
        EXPECT_EQ(DataFilesNotRead(data), paths(c.notReadAfter));

        const std::vector<std::string> after = FileBytesIn(data);
        for (const std::string& bytes : before)
            EXPECT_NE(std::find(after.begin(), after.end(), bytes), after.end()) << bytes.substr(0, 40);
        // The characters written are those held, a folder in the way aside.
        for (std::size_t i = 0; i < characters.size(); ++i) {
            CharacterData reloaded;
            const int read = reloaded.Load(CharacterFilePath(data, static_cast<int>(i)));
            if (std::find(notWritten.begin(), notWritten.end(), CharacterFilePath(data, static_cast<int>(i))) ==
                notWritten.end()) {
                ASSERT_EQ(read, 1) << i;
                EXPECT_EQ(reloaded.GetNickname(), characters[i].GetNickname()) << i;
            }
        }
    }
}

// The names of the copies in a folder, sorted.
Strings CopiesIn(const std::string& folder) {
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder))) {
        const std::string name = entry.path().filename().string();
        if (name.find(".orig") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A token file whose sex cannot be kept (no database read) is known by the
// file it came from, not by its text: wherever deletes, additions and moves
// take its character, a save puts that file's bytes where the character
// stands while it is as read (the file left as it is when it is there
// already) and names it as not written; a changed or deleted one is
// written over or removed, its bytes kept in a copy. The next start shows
// every character once, the token ones among them, and no deleted one.
TEST_F(SaveAllCharactersTest, ATokenCharacterIsKnownByItsFileWhereverItMoves) {
    using Roster = std::vector<CharacterData>;
    const std::map<std::string, std::string> tokens = {
        {"ソラ", "ver 866\r\nソラ\r\nソラ・ミナト\r\n見習い\r\n1 17 0 NONE 0 18 7 8 9\r\n"},
        {"ミナト", "ver 866\r\nミナト\r\nミナト・ソラ\r\n旅人\r\n1 19 0 NONE 0 12 9 7 8\r\n"},
    };
    // The tabs at these places go, the last first.
    const auto erase = [](std::vector<int> at) {
        return [at](Roster& c) {
            for (auto i = at.rbegin(); i != at.rend(); ++i) c.erase(c.begin() + *i);
        };
    };
    const struct {
        const char* what;
        Strings files;  // the nicknames of 0.txt, 1.txt, ...: a token file by its own
        std::function<void(Roster&)> change;
        Strings shown;       // at the next start
        Strings notWritten;  // each holds its token file's bytes
        Strings copies;
    } cases[] = {
        {"the character before it deleted", {"C0", "ソラ", "リン"}, erase({0}), {"ソラ", "リン"}, {"0.txt"}, {}},
        {"tabs B, token, C; B deleted", {"B", "ソラ", "C"}, erase({0}), {"ソラ", "C"}, {"0.txt"}, {}},
        {"one added after it",
         {"ソラ", "B"},
         [](Roster& c) {
             c.emplace_back();
             c.back().SetNickname("新");
         },
         {"ソラ", "B", "新"},
         {"0.txt"},
         {}},
        {"the character after it deleted", {"B", "ソラ", "C"}, erase({2}), {"B", "ソラ"}, {"1.txt"}, {}},
        {"the characters around it deleted", {"B", "ソラ", "C"}, erase({0, 2}), {"ソラ"}, {"0.txt"}, {}},
        {"moved behind another",
         {"ソラ", "B"},
         [](Roster& c) { std::swap(c[0], c[1]); },
         {"B", "ソラ"},
         {"1.txt"},
         {"0.txt.orig"}},
        {"two, the character between them deleted",
         {"ソラ", "B", "ミナト"},
         erase({1}),
         {"ソラ", "ミナト"},
         {"0.txt", "1.txt"},
         {}},
        {"changed, the character before it deleted",
         {"B", "ソラ", "C"},
         [&](Roster& c) {
             erase({0})(c);
             c[0].SetTitle("一人前");
         },
         {"ソラ", "C"},
         {},
         {"1.txt.orig"}},
        {"itself deleted", {"B", "ソラ", "C"}, erase({1}), {"B", "C"}, {}, {"1.txt.orig"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const std::string data = DataFolderOf(root, c.files, [&](const std::string& path, const std::string& entry) {
            const auto token = tokens.find(entry);
            if (token == tokens.end()) return false;
            EXPECT_TRUE(WriteFileBytes(path, token->second));
            return true;
        });
        PlayerInfo player;
        Roster characters;
        LoadAllCharacters(player, characters, data);
        ASSERT_EQ(characters.size(), c.files.size());
        c.change(characters);

        std::vector<std::string> notWritten;
        std::vector<std::string> notRemoved;
        EXPECT_EQ(SaveAllCharacters(player, characters, data, &notWritten, &notRemoved),
                  c.notWritten.empty() ? 1 : 0);
        Strings expected;
        for (const std::string& name : c.notWritten) expected.push_back(data + "\\" + name);
        EXPECT_EQ(notWritten, expected);
        EXPECT_TRUE(notRemoved.empty());
        EXPECT_FALSE(HasUnsavedChanges(player, characters, data));
        EXPECT_EQ(CopiesIn(data), c.copies);
        // Nothing a token file held is lost.
        const std::vector<std::string> files = FileBytesIn(data);
        for (const std::string& name : c.files) {
            const auto token = tokens.find(name);
            if (token != tokens.end()) {
                EXPECT_NE(std::find(files.begin(), files.end(), token->second), files.end()) << name;
            }
        }

        Roster restarted;
        LoadAllCharacters(player, restarted, data);
        Strings shown;
        for (const CharacterData& character : restarted) shown.push_back(character.GetNickname());
        EXPECT_EQ(shown, c.shown);
        for (const std::string& name : c.notWritten) {
            const auto number = static_cast<std::size_t>(CharacterFileNumber(name));
            const auto token = tokens.find(number < shown.size() ? shown[number] : std::string());
            EXPECT_EQ(root.Read("Data/" + name), token != tokens.end() ? token->second : std::string()) << name;
        }
    }
}

// The names the load cycle reads and the save writes, and no other: a
// file named otherwise is no character file, and never named as one.
TEST(CharacterFileNames, NumberedFileNames) {
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"0.txt", 0},           {"12.txt", 12},         {"7.TXT", 7},        {"3.Txt", 3},
        {"999999999.txt", 999999999},                   {"1000000000.txt", -1},  // beyond nine digits
        {"01.txt", -1},         {"00.txt", -1},         {"p.txt", -1},       {".txt", -1},
        {"1.txt.orig", -1},     {"1.txt.tmp", -1},      {"1.text", -1},      {"1txt", -1},
        {"-1.txt", -1},         {"+1.txt", -1},         {" 1.txt", -1},      {"1 .txt", -1},
        {"１.txt", -1},         {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(CharacterFileNumber(c.name), c.number) << c.name;
}

}  // namespace
