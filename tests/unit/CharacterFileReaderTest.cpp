#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterFile.h"
#include "character/CharacterFileReader.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFileReaderFixture.h"
#include "tests/unit/CharacterFixture.h"

// Files of the current format read back, and the names the database lacks kept in them.
namespace {

TEST_F(CharacterFileReaderTest, RoundTripKeepsEveryField) {
    const CharacterData original = FullCharacter();
    const std::string bytes = SavedBytes(original, "a.txt");
    CharacterData loaded;
    ASSERT_EQ(loaded.Load(folder.File("a.txt")), 1);
    EXPECT_EQ(SavedBytes(loaded, "b.txt"), bytes);

    EXPECT_EQ(loaded.GetPictureFile(), "絵\\ソラ.jpg");
    EXPECT_EQ(loaded.GetSex().shortLabel, "F");
    EXPECT_EQ(loaded.GetBirth().race, "人間");
    EXPECT_EQ(loaded.GetFairyContract().rows, original.GetFairyContract().rows);
    EXPECT_EQ(loaded.GetFairyContract().level, 0);  // not stored
    EXPECT_EQ(loaded.GetMemo(), "自由記述\r\n二行目\r\n");
    EXPECT_EQ(loaded.GetCreationRecord().memo, "作成時\r\nメモ");
    ASSERT_EQ(loaded.GetAdventureRecords().size(), 2u);
    EXPECT_EQ(loaded.GetAdventureRecords()[0].memo, "一行目\r\n\r\n三行目");
    EXPECT_EQ(loaded.GetAdventureRecords()[0].honourCount, 2);
    EXPECT_EQ(loaded.GetAdventureRecords()[0].ammoBought, 12);
    EXPECT_EQ(loaded.GetAdventureRecords()[1].reward, -5);
    ASSERT_EQ(loaded.GetItemCount(), 2);
    EXPECT_EQ(loaded.GetItem(0).quantity, 3);
    EXPECT_EQ(loaded.GetItem(1).quantity, 0);
    EXPECT_EQ(loaded.GetTotalPrice(), original.GetTotalPrice());

    const std::vector<PageData> pages = PagesOf(loaded);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].rulebooks, (std::set<std::string>{"AB", "CD"}));
    EXPECT_FALSE(pages[0].traitsStrengthened);
    EXPECT_TRUE(pages[1].traitsStrengthened);
    EXPECT_EQ(pages[1].inherited, (std::array<std::int32_t, kPageListKindCount>{0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(pages[2].reference.page, "");
    EXPECT_EQ(pages[1].reference.url.address, "http://example.invalid/[番号]");
    EXPECT_EQ(pages[0].battleSkills.IsRevised(), 1);
    EXPECT_EQ(pages[0].battleSkills.GetCodes(), Strings{"HP+15"});
    // Equip wishes come back, and the effective equipment is rebuilt by the
    // equip rule: of the two wanted armours only the later one.
    EXPECT_TRUE(pages[0].weapons.IsEquipped(0));
    EXPECT_FALSE(pages[0].weapons.IsEquipped(1));
    EXPECT_TRUE(pages[0].protectors.IsEquipped(0));
    EXPECT_EQ(pages[0].protectors.effective, std::set<unsigned>{1});
    EXPECT_EQ(pages[0].ornaments.GetEquipped("頭").name, "羽帽子");
    EXPECT_EQ(pages[0].ornaments.effectiveParts, std::set<std::string>{"頭"});
    EXPECT_EQ(NamesOf(pages[0].ornaments.carried), Strings{"指輪"});

    // The derived state is rebuilt: the class codes are in force.
    EXPECT_EQ(loaded.GetHP(), original.GetHP());
    EXPECT_EQ(loaded.GetCurrentPage(), 0);
}

// A character whose accessory adds a body part (指2) and wears a ring
// there, beside a worn hat and a carried ring.
CharacterData BodyPartCharacter() {
    CharacterData character;
    character.SetNickname("多腕");
    character.SetRace(database.tribes.FindByName("エルフ"));
    character.SetBirth(database.births.FindByName("剣士:エルフ"));
    character.SetOrnament(0, ParseLine<OrnamentData>("多腕の腕輪:腕輪:部位+指:10,0,0:"));
    character.EquipOrnament("指", 0);
    character.SetOrnament(0, ParseLine<OrnamentData>("金の指輪:指輪:器用度+1:20,0,0:"));
    character.EquipOrnament("指2", 0);
    character.SetOrnament(0, ParseLine<OrnamentData>("羽帽子:帽子::50,0,0:"));
    character.EquipOrnament("頭", 0);
    character.SetOrnament(0, ParseLine<OrnamentData>("銀の指輪:指輪::30,0,0:"));
    return character;
}

// Every name a file holds survives a load and a save whatever the database
// holds: a file the program wrote reads cleanly and is written back byte
// for byte with no database at all, and with one whose records were
// renamed or removed since.
TEST_F(CharacterFileReaderTest, FilesTheProgramWroteComeBackWholeWhateverTheDatabaseHolds) {
    const struct {
        const char* what;
        CharacterData character;
    } characters[] = {
        {"every named field, three pages", FullCharacter()},
        {"an accessory that adds a body part", BodyPartCharacter()},
        {"a new character", CharacterData()},
    };
    std::vector<std::string> files;
    for (const auto& c : characters) {
        files.push_back(SavedBytes(c.character, "wrote.txt"));
        EXPECT_NE(files.back().find(c.character.GetRace().name + "\r\n"), std::string::npos) << c.what;
    }
    ASSERT_NE(files[1].find("\r\n指2:金の指輪:"), std::string::npos);

    const struct {
        const char* what;
        void (*database)();
    } databases[] = {
        {"no database at all", [] { ResetDatabaseForTests(); }},
        {"records renamed or removed",
         [] {
             ResetDatabaseForTests();
             AddRecords(database.sexes, {"男,M"});
             AddRecords(database.tribes, {"ヒト,H::", "エルフ,E::"});
             AddRecords(database.births, {"剣士:ヒト:2d,2d,2d", "戦士:エルフ:1d,1d,1d"});
             AddRecords(database.urls, {"高レベル,http://example.invalid/h/[番号]"});
             AddRecords(database.faiths, {"別の神"});
             AddRecords(database.skills, {"ファイター,Fig::HP+1"});
             AddRecords(database.battleSkills, {"全力攻撃,,0:"});
             AddRecords(database.revisedBattleSkills, {"全力攻撃,,0:"});
             AddRecords(database.secretBattleSkills, {"秘伝甲,流派:"});
             AddRecords(database.techniqueKinds, {"練技"});
             AddRecords(database.techniques, {"ガゼルフット:練技:"});
             AddRecords(database.languages, {"魔法文明語:読文"});
             AddRecords(database.parts, {"頭:帽子"});
         }},
    };
    for (const auto& d : databases) {
        d.database();
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(std::string(d.what) + ", " + characters[i].what);
            folder.Write("read.txt", files[i]);
            CharacterData loaded;
            CharacterFileRead read;
            ASSERT_EQ(loaded.Load(folder.File("read.txt"), read), 1);
            EXPECT_TRUE(read.clean);
            EXPECT_TRUE(read.namesKept);
            EXPECT_EQ(SavedBytes(loaded, "again.txt"), files[i]);
        }
    }
}

// A name kept without its record counts in no rule: every value derived
// is that of the same file without the name, though another table holds a
// record of that name (a feat of the other rules, a feat among the secret
// techniques).
TEST_F(CharacterFileReaderTest, NamesTheDatabaseLacksCountInNoRule) {
    AddRecords(database.battleSkills, {"全力攻撃,,0:打撃+5"});
    AddRecords(database.revisedBattleSkills, {"頑強,,0:HP+15"});
    AddRecords(database.secretBattleSkills, {"秘伝甲,流派:命中力+3"});
    AddRecords(database.urls, {"登録書,http://example.invalid/[番号]"});
    const auto file = [](const std::string& race, const std::string& feat, const std::string& secret) {
        Strings header = Header("1616");
        header[8] = race;
        return Lines({header, FairyRows(), {"頁:", "0,0,0,0,0,0,0,0", ","}, {"", "0"},
                      feat.empty() ? Strings{} : Strings{feat}, {""}, secret.empty() ? Strings{} : Strings{secret},
                      {"", "", "", "", "", "", "", "", "EOP", "", ":0,0,0,0,0,0:0:0,0:0,0", "EOH", "EOH"}});
    };
    const CharacterData without = LoadLines(file("", "", ""));
    // 頑強 is a feat of the revised rules, this list is of the standard ones;
    // 全力攻撃 is no secret technique.
    const CharacterData with = LoadLines(file("消えた種族", "頑強", "全力攻撃"));
    const auto derived = [](const CharacterData& c) {
        return Strings{ToString(c.GetHP()), ToString(c.GetRevisionTotal("打撃", "")),
                       ToString(c.GetRevisionTotal("命中力", "")),
                       ToString(c.GetAbility("器用度")), ToString(c.HasRevision("HP"))};
    };
    EXPECT_EQ(derived(with), derived(without));
    EXPECT_EQ(derived(with), (Strings{derived(without)[0], "0", "0", derived(without)[3], "0"}));
    EXPECT_EQ(NamesOf(Drain(with.CreateBattleSkillIterator())), Strings{"頑強"});
    EXPECT_FALSE(with.GetBattleSkillList().IsKnown(0));
    EXPECT_EQ(NamesOf(Drain(with.CreateSecretBattleSkillIterator())), Strings{"全力攻撃"});
    EXPECT_FALSE(with.GetSecretBattleSkillList().IsKnown(0));
}

// Looked-up entries follow the database; stored records come back whole.
// A name the database does not hold (sex, race, birth, faith, link, class,
// feat, secret technique, technique, language) keeps its name (a technique
// its kind, a birth the race read), so that it is written again; a
// technique it holds goes under its record's kind.
TEST_F(CharacterFileReaderTest, NamesTheDatabaseNoLongerHolds) {
    Strings header = Header("1616");
    header[5] = "消えた性別";
    header[8] = "消えた種族";
    header[9] = "消えた生まれ";
    header.back() = "消えた神";
    const CharacterData character = LoadLines(Lines({
        header,
        FairyRows(),
        {"頁:", "0,0,0,0,0,0,0,0", "消えたURL,9"},
        {"消えた技能,3", ""},
        {"0", "消えた特技", ""},
        {"消えた秘伝", ""},
        {"練技,消えた術", "消えた種別,ガゼルフット", ""},
        {"消えた言語,1,0", ""},
        {"1:謎の剣:謎:S:両手:1,2,3,4,5,6,7:謎+1:9,8,7:謎", ""},
        {""},
        {"", ""},
        {"EOP"},
        {"5:謎の薬:謎:1,0,0:", ""},
        {"", "EOH", "EOH"},
    }));
    ASSERT_EQ(character.GetSkills().size(), 1u);
    EXPECT_EQ(character.GetSkills()[0].first.name, "消えた技能");
    EXPECT_EQ(character.GetSkills()[0].second, 3);
    ASSERT_EQ(character.GetLanguages().size(), 1u);
    EXPECT_EQ(character.GetLanguages()[0].first.name, "消えた言語");
    EXPECT_EQ(character.GetLanguages()[0].second, LanguageBits("01"));
    const TechniqueGroups techniques = character.GetTechniques();
    ASSERT_EQ(techniques.at("練技").size(), 2u);
    EXPECT_EQ(techniques.at("練技")[0].name, "消えた術");
    EXPECT_EQ(techniques.at("練技")[0].kind, "練技");
    EXPECT_EQ(techniques.at("練技")[1].name, "ガゼルフット");
    EXPECT_EQ(techniques.count("消えた種別"), 0u);
    EXPECT_TRUE(techniques.at("呪歌").empty());  // every kind of the database is there
    EXPECT_EQ(NamesOf(Drain(character.CreateBattleSkillIterator())), Strings{"消えた特技"});
    EXPECT_EQ(NamesOf(Drain(character.CreateSecretBattleSkillIterator())), Strings{"消えた秘伝"});
    EXPECT_EQ(character.GetWeapon(0).Serialize(), "謎の剣:謎:S:両手:1,2,3,4,5,6,7:謎+1:9,8,7:謎");
    EXPECT_EQ(character.GetItem(0).name, "謎の薬");
    EXPECT_EQ(character.GetItem(0).quantity, 5);
    EXPECT_EQ(character.GetUrlLink().url.name, "消えたURL");
    EXPECT_EQ(character.GetUrlLink().url.address, "");
    EXPECT_EQ(character.GetUrlLink().page, "9");
    EXPECT_EQ(character.GetUrl(), "");
    EXPECT_EQ(character.GetSex().name, "消えた性別");
    EXPECT_EQ(character.GetSex().shortLabel, "");
    EXPECT_EQ(character.GetRace().name, "消えた種族");
    EXPECT_TRUE(character.GetRace().raceTraits.empty());
    EXPECT_EQ(character.GetBirth().name, "消えた生まれ");
    EXPECT_EQ(character.GetBirth().race, "消えた種族");
    EXPECT_TRUE(character.GetBirth().baseValueDice.empty());
    EXPECT_EQ(character.GetFaith().name, "消えた神");
    // A known birth of another race is not this race's birth.
    header[9] = "剣士";
    EXPECT_EQ(LoadLines(Lines({header, FairyRows(), {"EOP", "", "", "EOH", "EOH"}})).GetBirth().race, "消えた種族");
}

// A class and techniques the database does not hold (a supplement taken
// out, a file from another player) come back by name, the techniques under
// the kind they were filed under, through any number of saves and loads:
// after the first save the file settles. The rules count only what the
// database holds: every derived value is that of the same file without
// them, even for a class that other records name (a magic kind, a feat's
// condition).
TEST_F(CharacterFileReaderTest, ClassesAndTechniquesTheDatabaseLacksAreKeptAndCountForNothing) {
    AddRecords(database.skillTables, {"表:500,1000,1500,2000,2500"});
    AddRecords(database.skills, {"ファイター,Fig:表:HP+1", "ソーサラー,Sor:表:MP+2"});
    AddRecords(database.magicKinds, {"真語魔法:ソーサラー", "神聖魔法:プリースト"});
    AddRecords(database.autoBattleSkills, {"祈り:プリースト>=1:MP+10", "剛腕:ファイター>=2:HP+2"});
    AddRecords(database.techniques, {"ガゼルフット:練技:敏捷度+1"});
    const auto file = [](const Strings& classes, const Strings& techniques) {
        return Lines({Header("1616"), FairyRows(), {"頁:", "0,0,0,0,0,0,0,0", ","}, classes, {"", "0", "", ""},
                      techniques, {"", "", "", "", "", "", "EOP", "", ":0,0,0,0,0,0:0:0,0:0,0", "EOH", "EOH"}});
    };
    const CharacterData known = LoadLines(file({"ファイター,3", "ソーサラー,2"}, {"練技,ガゼルフット"}));
    const CharacterData character = LoadLines(file({"ファイター,3", "消えた技能,4", "プリースト,5", "ソーサラー,2"},
                                                   {"練技,ガゼルフット", "練技,消えた練技", "新しい種別,影縫い"}));

    ASSERT_EQ(character.GetSkills().size(), 4u);
    EXPECT_EQ(character.GetSkills()[1].first.name, "消えた技能");
    EXPECT_EQ(character.GetSkills()[1].second, 4);
    EXPECT_EQ(character.GetSkills()[2].first.name, "プリースト");
    const TechniqueGroups techniques = character.GetTechniques();
    EXPECT_EQ(NamesOf(techniques.at("練技")), (Strings{"ガゼルフット", "消えた練技"}));
    ASSERT_EQ(techniques.at("新しい種別").size(), 1u);
    EXPECT_EQ(techniques.at("新しい種別")[0].name, "影縫い");

    const auto derived = [](const CharacterData& c) {
        return Strings{ToString(c.GetSkillLevel("冒険者レベル")), ToString(c.GetSkillLevel("プリースト")),
                       ToString(c.GetSkillLevel("消えた技能")), ToString(c.GetMagicLevelTotal()),
                       ToString(c.GetHP()), ToString(c.GetMP()), ToString(c.GetUsedExperience()),
                       ToString(c.GetRevisionTotal("敏捷度", "")), ToString(c.GetAbility("敏捷度"))};
    };
    EXPECT_EQ(derived(character), derived(known));
    EXPECT_EQ(NamesOf(Drain(character.CreateAutoBattleSkillIterator())),
              NamesOf(Drain(known.CreateAutoBattleSkillIterator())));
    EXPECT_EQ(NamesOf(Drain(character.CreateAutoBattleSkillIterator())), Strings{"剛腕"});

    const std::string first = SavedBytes(character, "first.txt");
    for (const char* line : {"\r\n消えた技能,4\r\n", "\r\nプリースト,5\r\n", "\r\n練技,消えた練技\r\n",
                             "\r\n新しい種別,影縫い\r\n"})
        EXPECT_NE(first.find(line), std::string::npos) << line;
    std::string name = "first.txt";
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        CharacterData again;
        ASSERT_EQ(again.Load(folder.File(name)), 1);
        EXPECT_EQ(derived(again), derived(known));
        name = "round" + ToString(round) + ".txt";
        EXPECT_EQ(SavedBytes(again, name), first);
    }
}

// A contract row is cut at every ",": a surplus cell stays out of the
// sixth one.
TEST_F(CharacterFileReaderTest, FairyRowsAreCutAtEveryComma) {
    using Row = std::array<std::int32_t, kFairyElements>;
    const struct {
        const char* line;
        Row cells;
    } cases[] = {
        {"1,1,1,1,1,1", {1, 1, 1, 1, 1, 1}},
        {"1,1,1,1,1,1,0", {1, 1, 1, 1, 1, 1}},
        {"0,0,0,0,0,1,1,1", {0, 0, 0, 0, 0, 1}},
        {"1,0", {1, 0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const CharacterData character =
            LoadLines(Lines({Header("1616"), FairyRows(c.line), {"EOP", "", "", "EOH", "EOH"}}));
        EXPECT_EQ(character.GetFairyContract().rows[0], c.cells);
    }
}

// A 1 × 1 bitmap file.
std::string TinyBmp() {
    std::string bytes = "BM";
    const auto put32 = [&bytes](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    const auto put16 = [&bytes](std::uint32_t value) {
        for (int i = 0; i < 2; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    for (std::uint32_t value : {58, 0, 54, 40, 1, 1}) put32(value);  // file header; size, width, height
    put16(1);                                                       // planes
    put16(24);                                                      // bits per pixel
    for (std::uint32_t value : {0, 4, 0, 0, 0, 0}) put32(value);    // uncompressed, 4 bytes of pixels
    put32(0x00FF00);                                                // one green pixel, padded
    return bytes;
}

// A portrait path from a file, perhaps another player's, is kept and
// written back, but a network or device path is not opened when the
// character loads; the user's own pick opens whatever it names.
TEST_F(CharacterFileReaderTest, PortraitPathsThatReachOutsideAreNotOpenedOnLoad) {
    folder.Write("face.bmp", TinyBmp());
#ifdef _WIN32
    // The same file through a raw path.
    const std::string outside = "\\\\?\\" + folder.Path() + "\\face.bmp";
#else
    // Two slashes: a network path on Windows, the same file here.
    const std::string outside = "/" + folder.Path() + "/face.bmp";
#endif
    const std::string local = folder.File("face.bmp");
    const struct {
        std::string path;
        bool opened;
    } cases[] = {{local, true}, {outside, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CharacterData picked;
        picked.SetPicture(c.path);
        ASSERT_TRUE(picked.HasPicture());  // the path does name the picture
        const std::string saved = SavedBytes(picked, "p.txt");
        CharacterData loaded;
        ASSERT_EQ(loaded.Load(folder.File("p.txt")), 1);
        EXPECT_EQ(loaded.GetPictureFile(), c.path);
        EXPECT_EQ(loaded.HasPicture(), c.opened);
        EXPECT_EQ(SavedBytes(loaded, "q.txt"), saved);
    }
}

// The kind written is the record's own, so a technique kept in another
// group comes back under its kind.
TEST_F(CharacterFileReaderTest, TechniqueIsFiledUnderItsRecordsKind) {
    CharacterData character;
    character.SetTechniques({{"呪歌", {database.techniques.FindByName("ガゼルフット")}}});
    SavedBytes(character, "c.txt");
    CharacterData loaded;
    ASSERT_EQ(loaded.Load(folder.File("c.txt")), 1);
    const TechniqueGroups techniques = loaded.GetTechniques();
    EXPECT_EQ(NamesOf(techniques.at("練技")), Strings{"ガゼルフット"});
    EXPECT_TRUE(techniques.at("呪歌").empty());
}

// The second accessory on a part is worn; the first goes to the carried
// ones and stays there while the next worn line is read.
TEST_F(CharacterFileReaderTest, TwoWornLinesForOnePart) {
    const CharacterData character = LoadLines(Lines({
        Header("1616"),
        FairyRows(),
        {"頁:", "0,0,0,0,0,0,0,0", ","},
        {"", "0", "", "", "", "", "", ""},  // classes to armour, all empty
        {"頭:帽子A:帽子::10,0,0:", "頭:帽子B:帽子::20,0,0:", "指:指輪C:指輪::30,0,0:", ""},
        {"杖D:杖::40,0,0:", ""},
        {"EOP"},
    }));
    EXPECT_EQ(character.GetEquippedOrnament("頭").name, "帽子B");
    EXPECT_EQ(character.GetEquippedOrnament("指").name, "指輪C");
    EXPECT_EQ(NamesOf(character.GetOrnamentList().carried), (Strings{"帽子A", "杖D"}));
}

TEST_F(CharacterFileReaderTest, MemoLineBreaks) {
    // The lines "a", "", "b" join to "a" LF LF "b"; an adventure memo turns
    // the double LF into CR LF, the creation memo keeps it.
    const CharacterData character = LoadLines(Lines({
        Header("1616"),
        FairyRows(),
        {"EOP", ""},
        {":0,0,0,0,0,0:0:0,0:0,0", "a", "", "b", "EOH"},
        {"d:t:::::::", "a", "", "b", "EOH"},
        {"EOH"},
        {"x", "", "y"},
    }));
    EXPECT_EQ(character.GetCreationRecord().memo, "a\n\nb");
    ASSERT_EQ(character.GetAdventureRecords().size(), 1u);
    EXPECT_EQ(character.GetAdventureRecords()[0].memo, "a\r\nb");
    EXPECT_EQ(character.GetMemo(), "x\r\ny\n");
}

// Three line ends in a row are two line breaks, not a line break and a bare
// LF that the next save would turn into a line end of its own: the memos
// come back unchanged from every save and load.
TEST_F(CharacterFileReaderTest, OddRunsOfEmptyMemoLinesSurviveSaving) {
    const CharacterData character = LoadLines(Lines({
        Header("1616"),
        FairyRows(),
        {"EOP", ""},
        {":0,0,0,0,0,0:0:0,0:0,0", "EOH"},
        {"d:t:::::::", "a", "", "", "b", "", "", "", "", "", "c", "EOH"},
        {"EOH"},
        {"x", "", "", "y"},
    }));
    ASSERT_EQ(character.GetAdventureRecords().size(), 1u);
    EXPECT_EQ(character.GetAdventureRecords()[0].memo, "a\r\n\r\nb\r\n\r\n\r\nc");
    EXPECT_EQ(character.GetMemo(), "x\r\n\r\ny\n");

    const std::string saved = SavedBytes(character, "saved.txt");
    CharacterData again;
    ASSERT_EQ(again.Load(folder.File("saved.txt")), 1);
    ASSERT_EQ(again.GetAdventureRecords().size(), 1u);
    EXPECT_EQ(again.GetAdventureRecords()[0].memo, character.GetAdventureRecords()[0].memo);
    EXPECT_EQ(again.GetMemo(), character.GetMemo());
    EXPECT_EQ(SavedBytes(again, "again.txt"), saved);
}

// "EOP" before any page: the character keeps its default page.
TEST_F(CharacterFileReaderTest, NoPagesKeepTheDefaultPage) {
    const CharacterData character =
        LoadLines(Lines({Header("1616"), FairyRows(), {"EOP", "", "", "EOH", "EOH"}}));
    ASSERT_EQ(character.GetPageCount(), 1);
    EXPECT_EQ(character.GetPageTitle(0), "基本");
    EXPECT_FALSE(character.IsTraitsStrengthened());
    EXPECT_EQ(character.GetNickname(), "ニック");
}

// A file cut anywhere, or holding nothing but separators, is read as far
// as it goes; nothing reads outside its lines.
TEST_F(CharacterFileReaderTest, ShortAndCorruptFiles) {
    const std::string full = SavedBytes(FullCharacter(), "full.txt");
    for (std::size_t length = 0; length <= full.size(); ++length) {
        folder.Write("cut.txt", full.substr(0, length));
        CharacterData character;
        ASSERT_EQ(character.Load(folder.File("cut.txt")), 1) << length;
    }

    const std::string corrupt[] = {
        "1616",
        "1616\r\n\r\n\r\n",
        "1616\r\n" + std::string(40, '\n'),
        "1616" + std::string(60, '\r'),
        "1616\r\n" + OnDisk(Strings(80, ":,:,")),
        "1616\r\n" + OnDisk(Strings(80, "EOH")),
        "1616\r\n" + OnDisk(Strings(30, "9999999999999,-9999999999,x")),
        "1609\r\n" + OnDisk(Strings(30, ",")),
        "1610\r\n" + OnDisk(Strings(30, "1:")),
    };
    for (const std::string& bytes : corrupt) {
        folder.Write("bad.txt", bytes);
        CharacterData character;
        EXPECT_EQ(character.Load(folder.File("bad.txt")), 1);
        EXPECT_GE(character.GetPageCount(), 1);
    }

    CharacterData untouched;
    untouched.SetNickname("元");
    EXPECT_EQ(untouched.Load(folder.File("missing.txt")), 0);
    EXPECT_EQ(untouched.GetNickname(), "元");
}

class LoadAllCharactersTest : public CharacterFileReaderTest {
protected:
    std::string Data() const { return DataFolder(folder.Path()); }

    void WriteCharacter(int index, const std::string& nickname) {
        CharacterData character;
        character.SetNickname(nickname);
        ASSERT_EQ(character.Save(CharacterFilePath(Data(), index)), 1);
    }
};

TEST_F(LoadAllCharactersTest, ReadsUpToTheFirstMissingNumber) {
    ASSERT_TRUE(CreateFolder(Data()));
    WriteCharacter(0, "零");
    WriteCharacter(1, "一");
    WriteCharacter(3, "三");
    folder.Write("Data/p.txt", "1616\r\nたろう\r\n本,");
    PlayerInfo player;
    std::vector<CharacterData> characters;
    EXPECT_EQ(LoadAllCharacters(player, characters, Data()), 1);
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].GetNickname(), "零");
    EXPECT_EQ(characters[1].GetNickname(), "一");
    EXPECT_EQ(player.GetPlayerName(), "たろう");
    EXPECT_EQ(player.GetOwnedRulebooks(), "本,");
}

// With nothing to read no character comes back (the main window then adds
// a default one) and the player is left as it was.
TEST_F(LoadAllCharactersTest, NothingToRead) {
    PlayerInfo player;
    player.SetPlayerName("前");
    std::vector<CharacterData> characters;
    EXPECT_EQ(LoadAllCharacters(player, characters, Data()), 0);
    EXPECT_TRUE(characters.empty());
    EXPECT_EQ(player.GetPlayerName(), "前");
}

TEST(LineReader, ReadsAsGetlineOnATextModeStream) {
    TempFolder folder;
    folder.Write("t.txt", "a\r\r\nb\r\n\rc\nd");
    std::string text;
    ASSERT_TRUE(ReadTextModeFile(folder.File("t.txt"), text));
    EXPECT_EQ(text, "a\r\nb\n\rc\nd");
    LineReader in(text);
    Strings lines;
    while (in.Next()) lines.push_back(in.Current());
    EXPECT_EQ(lines, (Strings{"a\r", "b", "\rc", "d"}));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.Current(), "");

    LineReader ended("x\n");
    ASSERT_TRUE(ended.Next());
    EXPECT_FALSE(ended.AtEnd());  // the line end was there
    EXPECT_FALSE(ended.Next());
    EXPECT_TRUE(ended.AtEnd());
    EXPECT_FALSE(ReadTextModeFile(folder.File("none.txt"), text));
}

}  // namespace
