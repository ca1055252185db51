/*
 * Checks the character and player save files byte for byte and by saving and loading them again.
 * Saved, Reloaded, ParseLine, AddRecords, the database and the temporary folder come from the
 * CharacterFileTest fixture header. The helpers here lay out an expected file block by block:
 * header fields, numbers, fairy contract rows, each page's lists, items after EOP, creation and
 * adventure records each closed by EOH, and the memo last. OnDisk turns those lines into the CR LF
 * bytes that Saved returns, so the two compare directly. Later tests cover the text forms that
 * keep user input from shifting lines, the player file and the folder paths.
 */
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
#include "tests/unit/CharacterFileFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Lines as they reach the disk, each ended by CR LF.
std::string OnDisk(const Strings& lines) {
    std::string bytes;
    // The last line gets its CR LF too, so a memo written after the final EOH line can be appended
    // to the result as raw bytes.
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The count is cast to size_t, so callers must pass zero or more; zero gives an empty block.
Strings Repeat(const std::string& line, int count) { return Strings(static_cast<std::size_t>(count), line); }

// The lines of a file given block by block.
Strings Lines(const std::vector<Strings>& blocks) {
    Strings lines;
    // Blocks are joined in the order given, with no separator, so a file's empty lines must be
    // written out as "" entries.
    for (const Strings& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}


// The default character: every list empty, no items, no adventures, no
// memo.
TEST_F(CharacterFileTest, DefaultCharacterWritesEveryBlockEmpty) {
    // Every block's empty terminator line appears here, so a list that writes nothing still takes
    // up exactly one line.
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
    // Saved returns the whole file's bytes, and the empty memo adds nothing after the final EOH
    // line.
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
    // Two rows are set, so the expected file holds those two rows and then 13 zero rows, 15 rows
    // in all, like the default.
    FairyContract contract;
    contract.level = 2;
    contract.rows[0] = {1, 0, 0, 0, 0, 1};
    contract.rows[1] = {0, 1, 0, 0, 0, 0};
    character.SetFairyContract(contract);

    PageData page;
    page.title = "基本";
    page.traitsStrengthened = false;
    // The rulebooks are a std::set, so they come out sorted as "AB,CD", and the empty label is
    // dropped from the header.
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
    // An equipped weapon's line starts with 1 and an unequipped one with 0, as the expected weapon
    // block shows.
    page.weapons.Equip(0);
    page.weapons.Set(1, ParseLine<WeaponData>("弓:ボウ:B:2H:5,0,15,10,0,30,0::200,0,1:"));
    page.protectors.Set(0, ParseLine<ProtectorData>("鎧:金属鎧:B:7,-1,4::300,0,0:"));
    // The hat is equipped on the head slot before slot 0 is set again, so the expected lines keep
    // the hat as worn and list the ring as carried.
    page.ornaments.Set(0, ParseLine<OrnamentData>("羽帽子:帽子::50,0,0:"));
    page.ornaments.Equip("頭", 0);
    page.ornaments.Set(0, ParseLine<OrnamentData>("指輪:指輪:器用度+1:100,2,0:"));
    character.SetPages({page});

    ItemData ration = ParseLine<ItemData>("保存食:食料:50,0,0:一週間分");
    // The quantity leads the item's line, written as "3:" before the item's own fields.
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

    // Items follow the EOP line and end with an empty line, and each record ends with its own EOH
    // line, followed by one more EOH that closes the adventures.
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
    // The memo follows the final EOH line without a line break of its own, and its CR LF also
    // reaches the disk as CR CR LF.
    EXPECT_EQ(Saved(character), OnDisk(lines) + "自由\r\r\nメモ");
}

TEST_F(CharacterFileTest, PageHeaderAndFlagLines) {
    // Each case gives one page's rulebooks, flag and inherited values, together with the first two
    // lines its Serialize output should start with.
    struct Case {
        std::set<std::string> rulebooks;
        bool traitsStrengthened;
        std::array<std::int32_t, kPageListKindCount> inherited;
        std::string expected;
    };
    // Judging by these expected lines, the eighth value is 1 when traitsStrengthened is false and
    // 0 when it is true, and it comes after the inherited values.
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
        // Serialize ends its lines with LF alone, so only the prefix of its output is compared,
        // not the lines that follow.
        EXPECT_EQ(page.Serialize().substr(0, c.expected.size()), c.expected);
    }
}

// Values that hold a separator of their line, a line break or a memo line
// "EOH" would shift every later line of the file. Each is written in a form
// that reads back as text, and the rest of the file stays in place: the
// memo at the very end still reads whole and a second save is the same.
TEST_F(CharacterFileTest, ValuesThatWouldBreakTheLineFormat) {
    // The names with commas must be in the database so that FindByName can supply them in the
    // cases below.
    AddRecords(database.languages, {"古代語,甲:会話,読文"});
    AddRecords(database.techniques, {"術,甲:練技:", "術,乙:練,技:HP+1"});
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
    // Builds a page titled 基本 and lets the case change it further before the page is stored.
    const auto page = [](const std::function<void(PageData&)>& change) {
        PageData first;
        first.title = "基本";
        change(first);
        return first;
    };
    // Each case changes one field and names the form it should read back as: a line break in a
    // one-line field becomes a space, and a colon in a colon-split field becomes a full-width
    // colon.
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
             // The rulebook after the title still reads as AB, so the full-width colon keeps the
             // header's single separator where the reader expects it.
             EXPECT_EQ(c.GetPageTitle(0), "第1話：出発");
             EXPECT_EQ(c.GetFirstPage().rulebooks, std::set<std::string>{"AB"});
         }},
        {"comma in a page's reference page",
         [&](CharacterData& c) {
             c.SetPages({page([](PageData& p) {
                 // The page number is put into the link's placeholder, so 12,13 must come back
                 // whole for the URL to match.
                 p.reference = UrlReference(database.urls.FindByName("登録書"), "12,13");
             })});
         },
         [](const CharacterData& c) { EXPECT_EQ(c.GetUrl(), "http://example.invalid/12,13"); }},
        {"comma in a language and a technique name",
         [&](CharacterData& c) {
             c.SetPages({page([](PageData& p) {
                 // These names hold a comma yet read back exactly, so the reader must not cut them
                 // at it.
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
        {"comma in a technique's kind",
         [&](CharacterData& c) {
             c.SetPages({page([](PageData& p) {
                 // The kind 練,技 must not be cut into 練, which the first check confirms by finding
                 // no kind of that name.
                 p.techniques.SetTechniques({{"練,技", {database.techniques.FindByName("術,乙")}}});
             })});
         },
         [](const CharacterData& c) {
             EXPECT_EQ(c.GetTechniques().count("練"), 0u);
             ASSERT_EQ(c.GetTechniques().count("練,技"), 1u);
             ASSERT_EQ(c.GetTechniques().at("練,技").size(), 1u);
             EXPECT_EQ(c.GetTechniques().at("練,技")[0].name, "術,乙");
             EXPECT_EQ(c.GetTechniques().at("練,技")[0].code, "HP+1");
         }},
        {"colon in the name of a page's reference",
         [&](CharacterData& c) {
             // This record is added while the case runs and stays in the fixture's database for
             // any later case.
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
             // The language is built here and is not in the database, yet its name and bits must
             // still survive the round trip, keeping their order.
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
                 // The name 剣:改 comes back as 剣：改 but the remarks keep their colon, and the code
                 // and the equipped flag must still read correctly after them.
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
             // The date is the record's first colon-split field, so 12:00 comes back as 12：00 and
             // the experience value stays in its own field.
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
             // Traced through the fields, the last field 9,10 reads back as ammoBought 9 and
             // ammoConsumed 10, which the checks below use to show no field shifted.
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
             // Short lines such as "d1:一" are enough here; only the date and the title are set by
             // them.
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
    // Each case starts from the same named character with a closing memo, so a shifted line would
    // show up in the name, the memo or the second save.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterData character;
        character.SetName("名前");
        character.SetMemo("終わり");
        c.change(character);
        // The first save is kept so that it can be compared with a save of the loaded copy; the
        // forms must give the same bytes when applied a second time.
        const std::string first = Saved(character);
        const CharacterData loaded = Reloaded(character);
        c.check(loaded);
        EXPECT_EQ(loaded.GetMemo(), "終わり");
        EXPECT_EQ(Saved(loaded), first);
    }
}

TEST_F(CharacterFileTest, SaveIntoAMissingFolderFailsAndWritesNothing) {
    // Save returns 0 on failure and 1 on success, and a failed save must not create the missing
    // folder.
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
    // The player file ends without a final CR LF, and its rulebooks line, trailing comma included,
    // is written unchanged.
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
    // Paths are joined with a backslash: the Data folder holds <number>.txt for each character and
    // p.txt for the player.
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
    // CreateFolder returns true for a folder that already exists.
    EXPECT_TRUE(CreateFolder(program));  // already there
}

}  // namespace

// The file forms are made in one pass; they must give what replacing a line
// break, then ":", then "," one after another gives, whatever surrounds them
// (a CR alone, a lead byte before a separator, double-byte characters).
TEST(CharacterFileForms, OnePassMatchesTheReplacementsInTurn) {
    // Only CR LF and then a lone LF become spaces, so a lone CR stays in the text.
    const auto line = [](const std::string& text) { return ReplaceAll(ReplaceAll(text, "\r\n", " "), "\n", " "); };
    const auto field = [&](const std::string& text) { return ReplaceAll(line(text), ":", "："); };
    const auto item = [&](const std::string& text) { return ReplaceAll(field(text), ",", "，"); };
    // Strings with explicit lengths keep their embedded bytes, such as NULs, which a plain literal
    // would cut short.
    const std::string texts[] = {
        "", "plain", "a:b,c", "上\r\n下", "a\rb", "\r\r\n", "\n\n", "end\r", "x,y:z\nw", "ソ:表,マ}",
        std::string("\x81:\x81,\x81\n", 6), "：，", "EOH", std::string("a\0:b\0\r\n", 7),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FileLine(text), line(text));
        EXPECT_EQ(FileField(text), field(text));
        // FileListItem also replaces commas, on top of what FileField does, so it covers the most
        // characters of the three forms.
        EXPECT_EQ(FileListItem(text), item(text));
        std::string appended = "前";
        // AppendFileField must add the field form to the end of the string it is given and leave
        // the existing text as it was.
        AppendFileField(appended, text);
        EXPECT_EQ(appended, "前" + field(text));
    }
}

TEST(CharacterFileForms, MemoLinesThatReadAsTheEndMarker) {
    // Only a line that is exactly EOH, with no CR before its LF, becomes ＥＯＨ; EOHx and EOH
    // followed by CR stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"EOH", "ＥＯＨ"},
        {"a\nEOH\nb", "a\nＥＯＨ\nb"},
        {"EOH\r\nEOH", "EOH\r\nＥＯＨ"},
        {"EOHx\nEOH\n", "EOHx\nＥＯＨ\n"},
    };
    for (const auto& [memo, written] : cases) EXPECT_EQ(FileMemo(memo), written) << memo;
}
