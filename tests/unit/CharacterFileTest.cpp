#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Lines as they reach the disk, each ended by CR LF.
std::string OnDisk(const Strings& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

Strings Repeat(const std::string& line, int count) { return Strings(static_cast<std::size_t>(count), line); }

// The lines of a file given block by block.
Strings Lines(const std::vector<Strings>& blocks) {
    Strings lines;
    for (const Strings& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

class CharacterFileTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        AddRecords(database.revisedBattleSkills, {"頑強,,0:"});
        AddRecords(database.secretBattleSkills, {"秘伝甲,流派:"});
    }

    // Saved into the test's folder and read back as bytes.
    std::string Saved(const CharacterData& character) {
        EXPECT_EQ(character.Save(folder.File("c.txt")), 1);
        return folder.Read("c.txt");
    }

    CharacterData Reloaded(const CharacterData& character) {
        Saved(character);
        CharacterData loaded;
        EXPECT_EQ(loaded.Load(folder.File("c.txt")), 1);
        return loaded;
    }

    TempFolder folder;
};

// The default character: every list empty, no items, no adventures, no
// memo.
TEST_F(CharacterFileTest, DefaultCharacterWritesEveryBlockEmpty) {
    const Strings expected = Lines({
        {"1616", "", "", "", "", "", "", "", "", ""},
        {"0,0,0", "0,0,0,0,0,0", "0,0,0,0,0,0", "3000", "1200", "0,0", ""},
        Repeat("0,0,0,0,0,0", 15),
        {"基本:", "0,0,0,0,0,0,0,1", ","},
        {""},         // classes
        {"0", ""},    // combat feats: the flag alone
        {""},         // secret techniques
        {""},         // techniques
        {""},         // languages
        {""},         // weapons
        {""},         // armour
        {"", ""},     // worn and carried accessories
        {"EOP", ""},  // no items
        {":0,0,0,0,0,0:3000:1200,0:0,0", "", "EOH"},
        {"EOH"},  // no adventures; no memo after the last line
    });
    EXPECT_EQ(Saved(CharacterData()), OnDisk(expected));
}

TEST_F(CharacterFileTest, SmallCharacterMatchesTheFormatByteForByte) {
    CharacterData character;
    character.SetPicture("face.bmp");
    character.SetNickname("ソラ");
    character.SetName("ソラ・ミナト");
    character.SetTitle("見習い");
    character.SetSex(ParseLine<SexData>("女,F"));
    character.SetAge("17");
    character.SetImpurity("1");
    character.SetRace(ParseLine<TribeData>("人間,H::"));
    character.SetBirth(ParseLine<BirthData>("剣士:人間:2d,2d,2d"));
    character.SetBaseValues({6, 7, 8});
    character.SetAbilityDice({1, 2, 3, 4, 5, 6});
    character.SetGrowth({0, 1, 0, 0, 2, 0});
    character.SetExperience(1500);
    character.SetMoney(-20);
    character.SetHonorUsed(3);
    character.SetHonorTotal(10);
    character.SetFaith(ParseLine<FaithData>("始祖神"));
    FairyContract contract;
    contract.level = 2;
    contract.rows[0] = {1, 0, 0, 0, 0, 1};
    contract.rows[1] = {0, 1, 0, 0, 0, 0};
    character.SetFairyContract(contract);

    PageData page;
    page.title = "基本";
    page.traitsStrengthened = false;
    page.rulebooks = {"CD", "AB", ""};
    page.inherited = {0, 1, 0, 0, 0, 0, 1};
    page.reference = UrlReference(ParseLine<URLData>("登録書,http://example.invalid/[番号]"), "12");
    page.skills.SetSkills({SkillEntry(ParseLine<SkillData>("ファイター,Fig::"), 3)});
    page.battleSkills.SetSkills(1, {"頑強"});
    page.secretBattleSkills.SetSkills({"秘伝甲"});
    page.techniques.SetTechniques({{"練技", {ParseLine<TechniqueData>("ガゼルフット:練技:")}}});
    page.languages.SetLanguages({{ParseLine<LanguageData>("交易共通語:会話,読文"), LanguageBits("11")},
                                 {ParseLine<LanguageData>("魔法文明語:読文"), LanguageBits("10")}});
    page.weapons.Set(0, ParseLine<WeaponData>("剣:ソード:B:1H:10,1,20,10,3,0,0:命中+1:100,0,0:備考"));
    page.weapons.Equip(0);
    page.weapons.Set(1, ParseLine<WeaponData>("弓:ボウ:B:2H:5,0,15,10,0,30,0::200,0,1:"));
    page.protectors.Set(0, ParseLine<ProtectorData>("鎧:金属鎧:B:7,-1,4::300,0,0:"));
    page.ornaments.Set(0, ParseLine<OrnamentData>("羽帽子:帽子::50,0,0:"));
    page.ornaments.Equip("頭", 0);
    page.ornaments.Set(0, ParseLine<OrnamentData>("指輪:指輪:器用度+1:100,2,0:"));
    character.SetPages({page});

    ItemData ration = ParseLine<ItemData>("保存食:食料:50,0,0:一週間分");
    ration.quantity = 3;
    character.SetItem(0, ration);

    CreationRecord creation;
    creation.Parse("2024/04/01:1,0,0,0,0,0:3000:1200,1100:0,0");
    creation.memo = "a\r\nb";
    character.SetCreationRecord(creation);
    AdventureRecord adventure;
    adventure.Parse("2024/05/03:初陣:GM太郎:A,B:筋力:1000,200:1000,1:20,2,5,1:12,10");
    character.SetAdventureRecords({adventure});
    character.SetMemo("自由\r\nメモ");

    const Strings lines = Lines({
        {"1616", "face.bmp", "ソラ", "ソラ・ミナト", "見習い", "女", "17", "1", "人間", "剣士"},
        {"6,7,8", "1,2,3,4,5,6", "0,1,0,0,2,0", "1500", "-20", "3,10", "始祖神"},
        {"1,0,0,0,0,1", "0,1,0,0,0,0"},
        Repeat("0,0,0,0,0,0", 13),
        {"基本:AB,CD", "0,1,0,0,0,0,1,1", "登録書,12"},
        {"ファイター,3", ""},
        {"1", "頑強", ""},
        {"秘伝甲", ""},
        {"練技,ガゼルフット", ""},
        {"交易共通語,1,1", "魔法文明語,0,1", ""},
        {"1:剣:ソード:B:1H:10,1,20,10,3,0,0:命中+1:100,0,0:備考",
         "0:弓:ボウ:B:2H:5,0,15,10,0,30,0::200,0,1:", ""},
        {"0:鎧:金属鎧:B:7,-1,4::300,0,0:", ""},
        {"頭:羽帽子:帽子::50,0,0:", ""},
        {"指輪:指輪:器用度+1:100,2,0:", ""},
        {"EOP"},
        {"3:保存食:食料:50,0,0:一週間分", ""},
        // The memo's CR LF reaches the disk as CR CR LF.
        {"2024/04/01:1,0,0,0,0,0:3000:1200,1100:0,0", "a\r", "b", "EOH"},
        {"2024/05/03:初陣:GM太郎:A,B:筋力:1000,200:1000,1:20,2,5,1:12,10", "", "EOH"},
        {"EOH"},
    });
    EXPECT_EQ(Saved(character), OnDisk(lines) + "自由\r\r\nメモ");
}

TEST_F(CharacterFileTest, PageHeaderAndFlagLines) {
    struct Case {
        std::set<std::string> rulebooks;
        bool traitsStrengthened;
        std::array<std::int32_t, kPageListKindCount> inherited;
        std::string expected;
    };
    const Case cases[] = {
        {{}, true, {}, "頁:\n0,0,0,0,0,0,0,0\n"},
        {{""}, false, {}, "頁:\n0,0,0,0,0,0,0,1\n"},  // an empty label is skipped
        {{"", "B", "A"}, true, {1, 0, 0, 0, 0, 0, 1}, "頁:A,B\n1,0,0,0,0,0,1,0\n"},
    };
    for (const Case& c : cases) {
        PageData page;
        page.title = "頁";
        page.rulebooks = c.rulebooks;
        page.traitsStrengthened = c.traitsStrengthened;
        page.inherited = c.inherited;
        EXPECT_EQ(page.Serialize().substr(0, c.expected.size()), c.expected);
    }
}

// Values that hold a separator of their line, a line break or a memo line
// "EOH" would shift every later line of the file. Each is written in a form
// that reads back as text, and the rest of the file stays in place: the
// memo at the very end still reads whole and a second save is the same.
TEST_F(CharacterFileTest, ValuesThatWouldBreakTheLineFormat) {
    AddRecords(database.languages, {"古代語,甲:会話,読文"});
    AddRecords(database.techniques, {"術,甲:練技:"});
    AddRecords(database.urls, {"登録書,http://example.invalid/[番号]"});
    struct Case {
        const char* what;
        std::function<void(CharacterData&)> change;
        std::function<void(const CharacterData&)> check;
    };
    const auto adventure = [](const std::string& line, const std::string& memo) {
        AdventureRecord record;
        record.Parse(line);
        record.memo = memo;
        return record;
    };
    const auto page = [](const std::function<void(PageData&)>& change) {
        PageData first;
        first.title = "基本";
        change(first);
        return first;
    };
    const Case cases[] = {
        {"line break in the nickname", [](CharacterData& c) { c.SetNickname("上\r\n下"); },
         [](const CharacterData& c) {
             EXPECT_EQ(c.GetNickname(), "上 下");
             EXPECT_EQ(c.GetName(), "名前");
         }},
        {"line break in the portrait path", [](CharacterData& c) { c.SetPicture("a\nb.bmp"); },
         [](const CharacterData& c) { EXPECT_EQ(c.GetPictureFile(), "a b.bmp"); }},
        {"colon in a page title",
         [&](CharacterData& c) {
             c.SetPages({page([](PageData& p) {
                 p.title = "第1話:出発";
                 p.rulebooks = {"AB"};
             })});
         },
         [](const CharacterData& c) {
             EXPECT_EQ(c.GetPageTitle(0), "第1話：出発");
             EXPECT_EQ(c.GetFirstPage().rulebooks, std::set<std::string>{"AB"});
         }},
        {"comma in a page's reference page",
         [&](CharacterData& c) {
             c.SetPages({page([](PageData& p) {
                 p.reference = UrlReference(database.urls.FindByName("登録書"), "12,13");
             })});
         },
         [](const CharacterData& c) { EXPECT_EQ(c.GetUrl(), "http://example.invalid/12,13"); }},
        {"comma in a language and a technique name",
         [&](CharacterData& c) {
             c.SetPages({page([](PageData& p) {
                 p.languages.SetLanguages({{database.languages.FindByName("古代語,甲"), LanguageBits("10")}});
                 p.techniques.SetTechniques({{"練技", {database.techniques.FindByName("術,甲")}}});
             })});
         },
         [](const CharacterData& c) {
             ASSERT_EQ(c.GetLanguages().size(), 1u);
             EXPECT_EQ(c.GetLanguages()[0].first.name, "古代語,甲");
             EXPECT_EQ(c.GetLanguages()[0].second, LanguageBits("10"));
             ASSERT_EQ(c.GetTechniques().at("練技").size(), 1u);
             EXPECT_EQ(c.GetTechniques().at("練技")[0].name, "術,甲");
         }},
        {"colon in the name of a page's reference",
         [&](CharacterData& c) {
             AddRecords(database.urls, {"公式:旧,http://old.invalid/[番号]"});
             c.SetPages({page([](PageData& p) {
                 p.reference = UrlReference(database.urls.FindByName("公式:旧"), "7");
             })});
         },
         [](const CharacterData& c) {
             EXPECT_EQ(c.GetUrlLink().url.name, "公式:旧");
             EXPECT_EQ(c.GetUrl(), "http://old.invalid/7");
         }},
        {"language the database does not hold",
         [&](CharacterData& c) {
             LanguageData own;
             own.name = "自作語";
             c.SetPages({page([&](PageData& p) {
                 p.languages.SetLanguages({{own, LanguageBits("10")}, {database.languages.FindByName("古代語,甲"),
                                                                       LanguageBits("11")}});
             })});
         },
         [](const CharacterData& c) {
             ASSERT_EQ(c.GetLanguages().size(), 2u);
             EXPECT_EQ(c.GetLanguages()[0].first.name, "自作語");
             EXPECT_EQ(c.GetLanguages()[0].second, LanguageBits("10"));
             EXPECT_EQ(c.GetLanguages()[1].first.name, "古代語,甲");
         }},
        {"combat feat the database does not hold",
         [&](CharacterData& c) {
             c.SetPages({page([](PageData& p) {
                 p.battleSkills.SetSkills(1, {"消えた特技", "頑強"});
                 p.secretBattleSkills.SetSkills({"秘伝甲"});
             })});
         },
         [](const CharacterData& c) {
             EXPECT_EQ(NamesOf(Drain(c.CreateBattleSkillIterator())), (Strings{"消えた特技", "頑強"}));
             EXPECT_EQ(NamesOf(Drain(c.CreateSecretBattleSkillIterator())), Strings{"秘伝甲"});
         }},
        {"colon in a weapon's name and remarks",
         [&](CharacterData& c) {
             c.SetPages({page([](PageData& p) {
                 p.weapons.Set(0, ParseLine<WeaponData>("剣:ソード:B:1H:1,0,10,10,0,0,0:命中+1:100,0,0:"));
                 WeaponData weapon = p.weapons.Get(0);
                 weapon.name = "剣:改";
                 weapon.remarks = "注:両手";
                 p.weapons.Set(0, weapon);
                 p.weapons.Equip(0);
             })});
         },
         [](const CharacterData& c) {
             EXPECT_EQ(c.GetWeapon(0).name, "剣：改");
             EXPECT_EQ(c.GetWeapon(0).code, "命中+1");
             EXPECT_EQ(c.GetWeapon(0).remarks, "注:両手");
             EXPECT_TRUE(c.IsWeaponEquipped(0));
         }},
        {"colon and line break in an item",
         [](CharacterData& c) {
             ItemData item;
             item.name = "薬:上";
             item.price = 30;
             item.remarks = "一\r\n二";
             item.quantity = 4;
             c.SetItem(0, item);
         },
         [](const CharacterData& c) {
             EXPECT_EQ(c.GetItem(0).name, "薬：上");
             EXPECT_EQ(c.GetItem(0).price, 30);
             EXPECT_EQ(c.GetItem(0).remarks, "一 二");
             EXPECT_EQ(c.GetItem(0).quantity, 4);
         }},
        {"colon in the creation date",
         [](CharacterData& c) {
             CreationRecord creation;
             creation.date = "12:00";
             creation.experience = 2000;
             c.SetCreationRecord(creation);
         },
         [](const CharacterData& c) {
             EXPECT_EQ(c.GetCreationRecord().date, "12：00");
             EXPECT_EQ(c.GetCreationRecord().experience, 2000);
         }},
        {"colon and line break in adventure texts",
         [&](CharacterData& c) {
             AdventureRecord record = adventure("d:t:g:p::1,2:3,4:5,6,7,8:9,10", "");
             record.title = "前編:後編";
             record.participants = "甲\r\n乙";
             c.SetAdventureRecords({record});
         },
         [](const CharacterData& c) {
             ASSERT_EQ(c.GetAdventureRecords().size(), 1u);
             const AdventureRecord record = c.GetAdventureRecords()[0];
             EXPECT_EQ(record.title, "前編：後編");
             EXPECT_EQ(record.gameMaster, "g");
             EXPECT_EQ(record.participants, "甲 乙");
             EXPECT_EQ(record.ammoBought, 9);
             EXPECT_EQ(record.ammoConsumed, 10);
         }},
        {"memo lines that read EOH",
         [&](CharacterData& c) {
             CreationRecord creation;
             creation.memo = "EOH";
             c.SetCreationRecord(creation);
             c.SetAdventureRecords({adventure("d1:一", "x\r\nEOH"), adventure("d2:二", "EOH\r\ny")});
         },
         [](const CharacterData& c) {
             EXPECT_EQ(c.GetCreationRecord().memo, "ＥＯＨ");
             ASSERT_EQ(c.GetAdventureRecords().size(), 2u);
             EXPECT_EQ(c.GetAdventureRecords()[0].memo, "x\r\nＥＯＨ");
             EXPECT_EQ(c.GetAdventureRecords()[1].memo, "EOH\r\ny");  // "EOH" CR is no end marker
             EXPECT_EQ(c.GetAdventureRecords()[1].title, "二");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterData character;
        character.SetName("名前");
        character.SetMemo("終わり");
        c.change(character);
        const std::string first = Saved(character);
        const CharacterData loaded = Reloaded(character);
        c.check(loaded);
        EXPECT_EQ(loaded.GetMemo(), "終わり");
        EXPECT_EQ(Saved(loaded), first);
    }
}

TEST_F(CharacterFileTest, SaveIntoAMissingFolderFailsAndWritesNothing) {
    EXPECT_EQ(CharacterData().Save(folder.File("none/0.txt")), 0);
    EXPECT_FALSE(FileExists(folder.File("none")));
    PlayerInfo player;
    EXPECT_EQ(player.Save(folder.File("none/p.txt")), 0);
}

TEST_F(CharacterFileTest, PlayerFile) {
    PlayerInfo player;
    player.SetPlayerName("たろう");
    player.SetOwnedRulebooks("基本ルールブック,追加ルール,");
    ASSERT_EQ(player.Save(folder.File("p.txt")), 1);
    EXPECT_EQ(folder.Read("p.txt"), "1616\r\nたろう\r\n基本ルールブック,追加ルール,");

    // A name with a line break would push the rulebooks off their line.
    player.SetPlayerName("た\r\nろう");
    ASSERT_EQ(player.Save(folder.File("p.txt")), 1);
    PlayerInfo loaded;
    ASSERT_EQ(loaded.Load(folder.File("p.txt")), 1);
    EXPECT_EQ(loaded.GetPlayerName(), "た ろう");
    EXPECT_EQ(loaded.GetOwnedRulebooks(), "基本ルールブック,追加ルール,");
}

TEST_F(CharacterFileTest, FilePaths) {
    EXPECT_EQ(DataFolder("C:\\ソフト"), "C:\\ソフト\\Data");
    EXPECT_EQ(CharacterFilePath("C:\\ソフト\\Data", 0), "C:\\ソフト\\Data\\0.txt");
    EXPECT_EQ(CharacterFilePath("C:\\ソフト\\Data", 12), "C:\\ソフト\\Data\\12.txt");
    EXPECT_EQ(PlayerFilePath("C:\\ソフト\\Data"), "C:\\ソフト\\Data\\p.txt");

    // The running test program's folder: it exists and has no separator at
    // its end.
    const std::string program = ProgramFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_NE(program.back(), '\\');
    EXPECT_TRUE(FileExists(program));
    EXPECT_TRUE(CreateFolder(program));  // already there
}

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

// The file forms are made in one pass; they must give what replacing a line
// break, then ":", then "," one after another gives, whatever surrounds them
// (a CR alone, a lead byte before a separator, double-byte characters).
TEST(CharacterFileForms, OnePassMatchesTheReplacementsInTurn) {
    const auto line = [](const std::string& text) { return ReplaceAll(ReplaceAll(text, "\r\n", " "), "\n", " "); };
    const auto field = [&](const std::string& text) { return ReplaceAll(line(text), ":", "："); };
    const auto item = [&](const std::string& text) { return ReplaceAll(field(text), ",", "，"); };
    const std::string texts[] = {
        "", "plain", "a:b,c", "上\r\n下", "a\rb", "\r\r\n", "\n\n", "end\r", "x,y:z\nw", "ソ:表,マ}",
        std::string("\x81:\x81,\x81\n", 6), "：，", "EOH", std::string("a\0:b\0\r\n", 7),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FileLine(text), line(text));
        EXPECT_EQ(FileField(text), field(text));
        EXPECT_EQ(FileListItem(text), item(text));
        std::string appended = "前";
        AppendFileField(appended, text);
        EXPECT_EQ(appended, "前" + field(text));
    }
}

TEST(CharacterFileForms, MemoLinesThatReadAsTheEndMarker) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"EOH", "ＥＯＨ"},
        {"a\nEOH\nb", "a\nＥＯＨ\nb"},
        {"EOH\r\nEOH", "EOH\r\nＥＯＨ"},
        {"EOHx\nEOH\n", "EOHx\nＥＯＨ\n"},
    };
    for (const auto& [memo, written] : cases) EXPECT_EQ(FileMemo(memo), written) << memo;
}
