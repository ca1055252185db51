#include <gtest/gtest.h>

#include <array>
#include <cstdint>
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

std::string OnDisk(const Strings& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The lines of a file given block by block.
Strings Lines(const std::vector<Strings>& blocks) {
    Strings lines;
    for (const Strings& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

// The lines of a version's header up to the faith line; the character-level
// link only where the version has one.
Strings Header(const std::string& version) {
    return Lines({
        {version, "", "ニック", "名前", "称号", "男", "20", "0"},
        ToInt(version) <= 1610 ? Strings{"登録書,34"} : Strings{},
        {"人間", "剣士", "1,2,3", "1,1,1,1,1,1", "0,0,0,0,0,0", "2000", "500", "1,5", "始祖神"},
    });
}

Strings FairyRows(const std::string& first = "0,0,0,0,0,0") {
    return Lines({{first}, Strings(14, "0,0,0,0,0,0")});
}

// A page of the current format with every list empty.
Strings EmptyPage(const std::string& header, const std::string& flags) {
    return {header, flags, ",", "", "0", "", "", "", "", "", "", "", ""};
}

const char kSword[] = "剣:ソード:B:1H:1,0,10,10,0,0,0:命中+1:100,0,0:備考";

std::vector<PageData> PagesOf(const CharacterData& character) {
    return Drain(character.CreatePageIterator());
}

class CharacterFileReaderTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        AddRecords(database.sexes, {"男,M", "女,F"});
        AddRecords(database.tribes, {"人間,H::2d,2d,2d,2d,2d,2d", "エルフ,E::"});
        AddRecords(database.births, {"剣士:人間:2d,2d,2d", "剣士:エルフ:1d,1d,1d"});
        AddRecords(database.urls, {"登録書,http://example.invalid/[番号]"});
        AddRecords(database.faiths, {"始祖神"});
        AddRecords(database.skills, {"ファイター,Fig::HP+1", "スカウト,Sco::"});
        AddRecords(database.battleSkills, {"全力攻撃,,0:", "鷹の目,,0:"});
        AddRecords(database.revisedBattleSkills, {"頑強,,0:HP+15"});
        AddRecords(database.secretBattleSkills, {"秘伝甲,流派:", "秘伝乙,流派:"});
        AddRecords(database.techniqueKinds, {"練技", "呪歌"});
        AddRecords(database.techniques, {"ガゼルフット:練技:", "バラード:呪歌:"});
        AddRecords(database.languages, {"交易共通語:会話,読文", "魔法文明語:読文"});
        AddRecords(database.parts, {"頭:帽子", "指:指輪"});
        folder.Write("dup.txt", "防具:鎧甲,鎧乙\r\n");
        duplicateTable.LoadFile(folder.File("dup.txt"));
    }

    CharacterData LoadLines(const Strings& lines, const std::string& tail = "") {
        folder.Write("c.txt", OnDisk(lines) + tail);
        CharacterData character;
        EXPECT_EQ(character.Load(folder.File("c.txt")), 1);
        return character;
    }

    std::string SavedBytes(const CharacterData& character, const std::string& name) {
        EXPECT_EQ(character.Save(folder.File(name)), 1);
        return folder.Read(name);
    }

    // A character with every list, three pages with inherit flags, history
    // with memos, a fairy contract, a portrait path and carried items.
    static CharacterData FullCharacter() {
        CharacterData character;
        character.SetPicture("絵\\ソラ.jpg");  // no such file: the path is kept all the same
        character.SetNickname("ソラ");
        character.SetName("ソラ・ミナト");
        character.SetTitle("見習い");
        character.SetSex(database.sexes.FindByName("女"));
        character.SetAge("17");
        character.SetImpurity("1");
        character.SetRace(database.tribes.FindByName("人間"));
        character.SetBirth(database.births.FindByName("剣士:人間"));
        character.SetBaseValues({6, 7, 8});
        character.SetAbilityDice({1, 2, 3, 4, 5, 6});
        character.SetGrowth({0, 1, 0, 0, 2, 0});
        character.SetExperience(1500);
        character.SetMoney(-20);
        character.SetHonorUsed(3);
        character.SetHonorTotal(10);
        character.SetFaith(database.faiths.FindByName("始祖神"));
        FairyContract contract;
        contract.level = 15;
        contract.rows[0] = {1, 0, 0, 0, 0, 1};
        contract.rows[14] = {0, 1, 1, 0, 0, 0};
        character.SetFairyContract(contract);

        PageData first;
        first.title = "基本";
        first.traitsStrengthened = false;
        first.rulebooks = {"AB", "CD"};
        first.reference = UrlReference(database.urls.FindByName("登録書"), "12");
        first.skills.SetSkills({ClassEntry("ファイター", 3), ClassEntry("スカウト", 0)});
        first.battleSkills.SetSkills(1, {"頑強"});
        first.secretBattleSkills.SetSkills({"秘伝甲", "秘伝乙"});
        first.techniques.SetTechniques({{"練技", {database.techniques.FindByName("ガゼルフット")}},
                                        {"呪歌", {database.techniques.FindByName("バラード")}}});
        first.languages.SetLanguages({{database.languages.FindByName("交易共通語"), LanguageBits("11")},
                                      {database.languages.FindByName("魔法文明語"), LanguageBits("10")}});
        first.weapons.Set(0, ParseLine<WeaponData>(kSword));
        first.weapons.Equip(0);
        first.weapons.Set(1, ParseLine<WeaponData>("弓:ボウ:B:2H:5,0,15,10,0,30,0::200,0,1:"));
        // Both armours wanted; the later one in the duplicate group takes effect.
        first.protectors.Set(0, ParseLine<ProtectorData>("鎧甲:金属鎧:B:7,-1,4::300,0,0:"));
        first.protectors.Equip(0);
        first.protectors.Set(1, ParseLine<ProtectorData>("鎧乙:金属鎧:B:9,-1,5::500,0,0:"));
        first.protectors.Equip(1);
        first.ornaments.Set(0, ParseLine<OrnamentData>("羽帽子:帽子::50,0,0:"));
        first.ornaments.Equip("頭", 0);
        first.ornaments.Set(0, ParseLine<OrnamentData>("指輪:指輪:器用度+1:100,2,0:"));

        PageData second;
        second.title = "成長1";
        second.inherited = {0, 0, 0, 0, 1, 1, 1};
        second.skills.SetSkills({ClassEntry("ファイター", 4)});
        second.battleSkills.SetSkills(0, {"全力攻撃", "鷹の目"});
        second.reference = UrlReference(database.urls.FindByName("登録書"), "13");

        PageData third;
        third.title = "成長2";
        third.rulebooks = {"EF"};
        third.inherited = {1, 1, 1, 1, 1, 1, 1};
        character.SetPages({first, second, third});

        ItemData ration = ParseLine<ItemData>("保存食:食料:50,0,0:一週間分");
        ration.quantity = 3;
        character.SetItem(0, ration);
        ItemData rope = ParseLine<ItemData>("ロープ:道具:10,0,0:");
        character.SetItem(1, rope);

        CreationRecord creation;
        creation.Parse("2024/04/01:1,0,0,0,0,0:3000:1200,1100:0,0");
        creation.memo = "作成時\r\nメモ";
        character.SetCreationRecord(creation);
        AdventureRecord one;
        one.Parse("2024/05/03:初陣:GM太郎:甲,乙:筋力:1000,200:1000,1:20,2,5,1:12,10");
        one.memo = "一行目\r\n\r\n三行目";
        AdventureRecord two;
        two.Parse("2024/06/01:二話:GM花子:::-5,0:0,0:0,0,0,0:0,0");
        character.SetAdventureRecords({one, two});
        character.SetMemo("自由記述\r\n二行目\r\n");
        character.Recalculate();
        return character;
    }

    TempFolder folder;
};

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

// A file read cleanly when the writer loses nothing of it: the current
// version's text comes back from the writer as it was read; an older line
// format reaches every end marker. A line the reader drops, a file cut
// before its markers or one of a newer version did not read cleanly. The
// load tells what the writer would write for the character read.
TEST_F(CharacterFileReaderTest, TellsWhetherAFileReadCleanly) {
    const std::string full = SavedBytes(FullCharacter(), "full.txt");
    const auto inserted = [&full](const std::string& before, const std::string& line) {
        std::string bytes = full;
        const std::size_t at = bytes.find(before);
        EXPECT_NE(at, std::string::npos) << before;
        return bytes.insert(at, line);
    };
    const Strings older = Lines({Header("1612"), FairyRows(),
                                 {"頁:", ",", "", "0", "", "", "", "", "", "", "", "EOP", "", ":0,0,0,0,0,0:0:0,0:0,0",
                                  "EOH", "EOH"}});
    const struct {
        const char* what;
        std::string bytes;
        bool clean;
    } cases[] = {
        {"a file the writer wrote", full, true},
        {"text added at the end, which the memo takes", full + "追記", true},
        {"cut before EOP", full.substr(0, full.find("EOP")), false},
        {"cut before the history's end", full.substr(0, full.rfind("EOH")), false},
        {"cut short, then unknown lines", full.substr(0, full.find("EOP")) + "未知の行\r\n未知:の:行\r\n", false},
        {"a combat feat the database lacks, kept", inserted("鷹の目\r\n", "消えた特技\r\n"), true},
        {"a block of a newer version before EOP", inserted("EOP\r\n", "新しい項目\r\n\r\n"), false},
        {"a newer version", "1617" + full.substr(4), false},
        {"an older format read to its end", OnDisk(older), true},
        {"an older format cut before its end", OnDisk(Strings(older.begin(), older.end() - 1)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectReadCleanly(folder, c.bytes, c.clean);
    }
    CharacterFileRead read;
    EXPECT_EQ(CharacterData().Load(folder.File("missing.txt"), read), 0);
}

// A file of a line format with one line of each kind, the line of a kind
// given in lines replaced.
Strings LineFormatFile(int version, const std::map<std::string, std::string>& lines) {
    const auto line = [&lines](const std::string& kind, const std::string& normal) {
        const auto given = lines.find(kind);
        return given == lines.end() ? normal : given->second;
    };
    const std::string classLine = line("class", "ファイター,2");
    const Strings lists = {line("technique", "練技,ガゼルフット"), ""};
    const Strings language = {line("language", "交易共通語,1,0"), ""};
    const Strings weapon = {line("weapon", std::string("1:") + kSword), ""};
    Strings file = Lines({
        {ToString(version), "", "ニック", "名前", "称号", "男", "20", "0"},
        version < 1610 ? Strings{"登録書,34"} : version == 1610 ? Strings{line("link", ",")} : Strings{},
        {"人間", "剣士", line("base", "1,2,3"), "1,1,1,1,1,1", "0,0,0,0,0,0", line("experience", "2000"), "500",
         line("honour", "1,5"), "始祖神"},
        version < 1610 ? Strings{classLine, ""} : Strings{},
        version >= 1607 ? FairyRows(line("fairy", "0,0,0,0,0,0")) : Strings{},
    });
    const auto add = [&file](const Strings& more) { file.insert(file.end(), more.begin(), more.end()); };
    if (version < 1610) {
        add(version >= 1608 ? Strings{"0", "全力攻撃", ""} : Strings{"全力攻撃", ""});
        add(lists);
        add(language);
        add(weapon);
        add({"", "", ""});  // armour, worn and carried accessories
    } else {
        add({version == 1610 ? "頁" : "頁:"});
        if (version >= 1615) add({line("flags", version == 1615 ? "0,0,0,0,0,0,0" : "0,0,0,0,0,0,0,0")});
        if (version >= 1611) add({","});
        add({classLine, "", "0", "全力攻撃", ""});
        if (version >= 1613) add({""});
        add(lists);
        if (version >= 1612) add(language);
        add(weapon);
        add({""});
        if (version >= 1612) add({"", ""});
        add({"EOP"});
        if (version < 1612) add(Lines({language, {"", ""}}));
    }
    add({line("item", "2:薬:薬品:10,0,0:"), ""});
    if (version >= 1601) add({line("creation", "2024/01/01:0,0,0,0,0,0:3000:1200,0:0,0"), "作成", "EOH"});
    add({line("adventure", "2024/02/01:冒険1:GM:::0,0:500,0:0,0,0,0:0,0"), "記録", "EOH", "EOH"});
    return file;
}

// Older line formats are judged line by line, as the current one is whole:
// a file whose every line the writer gives back (or, where it writes the
// line otherwise now, what was taken of it) read cleanly; a field the
// reader does not take, on any kind of line, makes it unclean.
TEST_F(CharacterFileReaderTest, AFieldNotTakenMakesAnyLineFormatUnclean) {
    for (const int version : {1500, 1600, 1601, 1607, 1608, 1609, 1610, 1611, 1612, 1613, 1615, 1616}) {
        SCOPED_TRACE(version);
        const std::map<std::string, std::string> notTaken = {
            {"base", "1,2,3,4"},
            {"experience", "2000,1"},
            {"honour", "1,5,9"},
            {"class", "ファイター,2,余分"},
            {"fairy", "0,0,0,0,0,0,1"},
            {"flags", version == 1615 ? "0,0,0,0,0,0,0,1" : "0,0,0,0,0,0,0,0,1"},
            {"technique", "呪歌,ガゼルフット"},  // filed under its record's kind
            {"weapon", "1:剣:ソード:B:1H:1,0,10,10,0,0,0,9:命中+1:100,0,0:備考"},
            {"item", "2:薬:薬品:10,0,0,5:"},
            {"creation", "2024/01/01:0,0,0,0,0,0:3000:1200,0,4:0,0"},
            {"adventure", "2024/02/01:冒険1:GM:::0,0,7:500,0:0,0,0,0:0,0"},
            {"link", "登録書,34"},  // 1610's own link, which no page takes
        };
        const Strings file = LineFormatFile(version, {});
        ExpectReadCleanly(folder, OnDisk(file), true);
        for (const auto& [kind, line] : notTaken) {
            const Strings changed = LineFormatFile(version, {{kind, line}});
            if (changed == file) continue;  // no such line in this version
            SCOPED_TRACE(kind);
            ExpectReadCleanly(folder, OnDisk(changed), false);
        }
    }
    // Each line is judged where it stands: one with surplus fields is not
    // clean because the writer writes its text elsewhere (here the flags
    // line of a page that files before 1615 lack, a line of zeros).
    for (const int version : {1500, 1600, 1607, 1610, 1611, 1612, 1613}) {
        SCOPED_TRACE(version);
        for (const char* kind : {"base", "fairy", "honour", "experience"}) {
            const Strings changed = LineFormatFile(version, {{kind, "0,0,0,0,0,0,0,0"}});
            if (changed == LineFormatFile(version, {})) continue;
            SCOPED_TRACE(kind);
            ExpectReadCleanly(folder, OnDisk(changed), false);
        }
    }
    // Before 1601 the creation is taken from a first adventure: only what
    // the creation keeps of that line (date, money and money used,
    // experience, honour and honour used, memo) may be filled.
    const struct {
        const char* line;
        bool clean;
    } firstAdventures[] = {
        {"2024/01/01:初期作成::::100,50:1000,0:10,0,2,0:0,0", true},
        {"2024/01/01:初期作成:GM:::100,50:1000,0:10,0,2,0:0,0", false},
        {"2024/01/01:初期作成::甲,乙::100,50:1000,0:10,0,2,0:0,0", false},
        {"2024/01/01:初期作成:::器用度:100,50:1000,0:10,0,2,0:0,0", false},
        {"2024/01/01:初期作成::::100,50:1000,3:10,0,2,0:0,0", false},
        {"2024/01/01:初期作成::::100,50:1000,0:10,5,2,0:0,0", false},
        {"2024/01/01:初期作成::::100,50:1000,0:10,0,2,4:0,0", false},
        {"2024/01/01:初期作成::::100,50:1000,0:10,0,2,0:6,0", false},
        {"2024/01/01:初期作成::::100,50:1000,0:10,0,2,0:0,7", false},
        // Every number as a new creation has it, no date: only the memo
        // ("記録") tells it from none, and it is written back all the same.
        {":初期作成::::1200,0:3000,0:0,0,0,0:0,0", true},
    };
    for (const auto& c : firstAdventures) {
        SCOPED_TRACE(c.line);
        ExpectReadCleanly(folder, OnDisk(LineFormatFile(1600, {{"adventure", c.line}})), c.clean);
    }
}

// A known technique is filed under its record's kind, whatever kind its
// line gives. Such a file is not written back as it stands, so it did not
// read cleanly (its bytes are kept on saving); what the writer then writes
// reads back clean and is written again the same.
TEST_F(CharacterFileReaderTest, ATechniqueUnderAnotherKindGoesUnderItsRecordsKind) {
    for (const int version : {1612, 1616}) {
        SCOPED_TRACE(version);
        const std::string bytes = OnDisk(LineFormatFile(version, {{"technique", "呪歌,ガゼルフット\r\n呪歌,バラード"}}));
        ExpectReadCleanly(folder, bytes, false);
        folder.Write("c.txt", bytes);
        CharacterData loaded;
        ASSERT_EQ(loaded.Load(folder.File("c.txt")), 1);
        EXPECT_EQ(NamesOf(loaded.GetTechniques().at("練技")), Strings{"ガゼルフット"});
        EXPECT_EQ(NamesOf(loaded.GetTechniques().at("呪歌")), Strings{"バラード"});
        const std::string saved = SavedBytes(loaded, "saved.txt");
        ExpectReadCleanly(folder, saved, true);
        CharacterData again;
        ASSERT_EQ(again.Load(folder.File("saved.txt")), 1);
        EXPECT_EQ(SavedBytes(again, "again.txt"), saved);
    }
}

// A technique line without a name is read as the file has it, but neither
// the technique editor nor the writer keeps a technique without a name:
// such a file did not read cleanly, so its bytes are kept before a save
// writes it without the line, and what is written then reads cleanly.
TEST_F(CharacterFileReaderTest, ATechniqueLineWithoutANameIsNotReadCleanly) {
    for (const int version : {1600, 1612, 1616}) {
        SCOPED_TRACE(version);
        const std::pair<const char*, std::size_t> cases[] = {{"練技,", 1}, {",", 1}, {"呪歌,\r\n練技,", 2}};
        for (const auto& [nameless, count] : cases) {
            SCOPED_TRACE(nameless);
            const std::string bytes =
                OnDisk(LineFormatFile(version, {{"technique", std::string(nameless) + "\r\n練技,ガゼルフット"}}));
            ExpectReadCleanly(folder, bytes, false);
            folder.Write("c.txt", bytes);
            CharacterData loaded;
            ASSERT_EQ(loaded.Load(folder.File("c.txt")), 1);
            std::size_t techniques = 0;
            for (const auto& [kind, list] : loaded.GetTechniques()) techniques += list.size();
            EXPECT_EQ(techniques, count + 1);
            ExpectReadCleanly(folder, SavedBytes(loaded, "saved.txt"), true);
        }
    }
}

// Files below 1500 are the legacy token format: their lines are not read
// as the line format.
TEST_F(CharacterFileReaderTest, VersionDecidesTheReader) {
    struct Case {
        const char* version;
        bool lineFormat;
    };
    for (const Case& c :
         {Case{"1500", true}, Case{"1616", true}, Case{"1499", false}, Case{"ver", false}, Case{"", false}}) {
        SCOPED_TRACE(c.version);
        const CharacterData character = LoadLines(Header(c.version));
        EXPECT_EQ(character.GetName() == "名前", c.lineFormat);
    }
}

// Before 1610 a file holds one page without header, flags, link or classes;
// the classes, languages, weapons, armour, accessories and the link are
// kept for the whole character.
TEST_F(CharacterFileReaderTest, SinglePageFormats) {
    struct Case {
        const char* version;
        Strings feats;  // the flag line from 1608 on
        int revised;
        const char* feat;
    };
    const Case cases[] = {{"1609", {"1", "頑強"}, 1, "頑強"}, {"1607", {"全力攻撃"}, 0, "全力攻撃"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const Strings lines = Lines({
            Header(c.version),
            {"ファイター,2", "スカウト,1", ""},  // the character's classes
            FairyRows("1,2,1,0, 1,1"),
            c.feats,
            {""},
            {"練技,ガゼルフット", ""},
            // The rest of the page's lists, kept for the character.
            {"交易共通語,1,0", ""},
            {std::string("1:") + kSword, ""},
            {"0:鎧甲:金属鎧:B:7,0,4::300,0,0:", ""},
            {"頭:帽子A:帽子::10,0,0:", ""},
            {"指輪B:指輪::20,0,0:", ""},
            {"2:薬:薬品:10,0,0:", ""},
            {"2024/01/01:0,0,0,0,0,0:3000:1200,0:0,0", "作成", "EOH"},
            {"EOH"},
        });
        const CharacterData character = LoadLines(lines, "M");
        ASSERT_EQ(character.GetPageCount(), 1);
        const PageData page = character.GetFirstPage();
        EXPECT_EQ(page.title, "基本");
        EXPECT_TRUE(page.traitsStrengthened);
        EXPECT_EQ(character.GetSkillLevel("ファイター"), 2);
        EXPECT_EQ(character.GetSkillLevel("スカウト"), 1);
        EXPECT_EQ(page.battleSkills.IsRevised(), c.revised);
        EXPECT_EQ(NamesOf(Drain(character.CreateBattleSkillIterator())), Strings{c.feat});
        EXPECT_EQ(NamesOf(character.GetTechniques().at("練技")), Strings{"ガゼルフット"});
        ASSERT_EQ(character.GetLanguages().size(), 1u);
        EXPECT_EQ(character.GetLanguages()[0].second, LanguageBits("01"));
        EXPECT_TRUE(character.IsWeaponEquipped(0));
        EXPECT_EQ(character.GetWeapon(0).remarks, "備考");
        EXPECT_FALSE(character.IsProtectorEquipped(0));
        EXPECT_EQ(character.GetEquippedOrnament("頭").name, "帽子A");
        EXPECT_EQ(character.GetOrnament(0).name, "指輪B");
        EXPECT_EQ(character.GetUrl(), "http://example.invalid/34");
        // Only a cell that reads exactly "1" is contracted.
        EXPECT_EQ(character.GetFairyContract().rows[0],
                  (std::array<std::int32_t, kFairyElements>{1, 0, 1, 0, 0, 1}));
        EXPECT_EQ(character.GetItem(0).quantity, 2);
        EXPECT_EQ(character.GetCreationRecord().memo, "作成");
        EXPECT_EQ(character.GetMemo(), "M");
    }
}

// Before 1601 the creation was kept as a first adventure titled "初期作成".
TEST_F(CharacterFileReaderTest, CreationRecordBefore1601) {
    const Strings adventures = Lines({
        {"2024/01/01:初期作成:GM:::100,50:1000,0:10,0,2,0:0,0", "作成メモ", "EOH"},
        {"2024/02/01:冒険1:GM:::0,0:500,0:0,0,0,0:0,0", "", "EOH"},
        {"EOH"},
    });
    // No classes; the page's feats and techniques; the character's
    // languages, weapons, armour, worn and carried accessories; no items.
    const Strings lists = {"", "全力攻撃", "", "", "", "", "", "", "", ""};
    const CharacterData old = LoadLines(Lines({Header("1600"), lists, adventures}));
    const CreationRecord creation = old.GetCreationRecord();
    EXPECT_EQ(creation.date, "2024/01/01");
    EXPECT_EQ(creation.experience, 1000);
    EXPECT_EQ(creation.money, 100);
    EXPECT_EQ(creation.moneyUsed, 50);
    EXPECT_EQ(creation.honour, 10);
    EXPECT_EQ(creation.honourUsed, 2);
    EXPECT_EQ(creation.memo, "作成メモ");
    ASSERT_EQ(old.GetAdventureRecords().size(), 1u);
    EXPECT_EQ(old.GetAdventureRecords()[0].title, "冒険1");

    const CharacterData newer = LoadLines(
        Lines({Header("1601"), lists, {"2023/12/24:0,0,0,0,0,0:3000:1200,0:0,0", "", "EOH"}, adventures}));
    EXPECT_EQ(newer.GetCreationRecord().date, "2023/12/24");
    EXPECT_EQ(newer.GetAdventureRecords().size(), 2u);
}

// 1610 and 1611 hold several pages, but the languages and accessories once
// for the character, given to every page; 1610 reads a character-level link
// that no page takes.
TEST_F(CharacterFileReaderTest, PagesWithCharacterLevelLanguagesAndAccessories) {
    struct Case {
        const char* version;
        Strings firstHeader, secondHeader;
        std::set<std::string> rulebooks;
        const char* address;  // of the first page's link
        const char* url;
    };
    const Case cases[] = {
        {"1610", {"一頁"}, {"二頁"}, {}, "", ""},
        {"1611",
         {"一頁:AB,CD", "登録書,7"},
         {"二頁:", ","},
         {"AB", "CD"},
         "http://example.invalid/[番号]",
         "http://example.invalid/7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const CharacterData character = LoadLines(Lines({
            Header(c.version),
            FairyRows(),
            c.firstHeader,
            {"ファイター,1", ""},
            {"0", ""},
            {"練技,ガゼルフット", ""},
            {std::string("1:") + kSword, ""},
            {""},
            c.secondHeader,
            {"ファイター,2", ""},
            {"0", "全力攻撃", ""},
            {""},
            {""},
            {""},
            {"EOP"},
            // Kept for the character.
            {"交易共通語,1,1", ""},
            {"頭:帽子A:帽子::10,0,0:", ""},
            {"指輪B:指輪::20,0,0:", ""},
            {"", "", "EOH", "EOH"},
        }));
        const std::vector<PageData> pages = PagesOf(character);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].title, "一頁");
        EXPECT_EQ(pages[1].title, "二頁");
        EXPECT_EQ(pages[0].rulebooks, c.rulebooks);
        EXPECT_EQ(pages[0].reference.url.address, c.address);
        EXPECT_EQ(character.GetUrl(), c.url);
        EXPECT_EQ(pages[1].skills.GetSkills()[0].second, 2);
        EXPECT_EQ(pages[0].weapons.Count(), 1);
        EXPECT_EQ(pages[1].weapons.Count(), 0);
        for (const PageData& page : pages) {
            ASSERT_EQ(page.languages.GetLanguages().size(), 1u);
            EXPECT_EQ(page.ornaments.GetEquipped("頭").name, "帽子A");
            EXPECT_EQ(NamesOf(page.ornaments.carried), Strings{"指輪B"});
        }
    }
}

// From 1612 languages and accessories are in each page; secret techniques
// come with 1613.
TEST_F(CharacterFileReaderTest, PageWithLanguagesAndAccessoriesBefore1613) {
    const CharacterData character = LoadLines(Lines({
        Header("1612"),
        FairyRows(),
        {"一頁:", "登録書,7"},
        {"ファイター,1", ""},
        {"0", ""},
        {""},  // techniques
        {"交易共通語,0,1", ""},
        {""},
        {""},
        {"頭:帽子A:帽子::10,0,0:", ""},
        {""},
        {"EOP", "", "", "EOH", "EOH"},
    }));
    ASSERT_EQ(character.GetPageCount(), 1);
    EXPECT_TRUE(Drain(character.CreateSecretBattleSkillIterator()).empty());
    ASSERT_EQ(character.GetLanguages().size(), 1u);
    EXPECT_EQ(character.GetLanguages()[0].second, LanguageBits("10"));
    EXPECT_EQ(character.GetEquippedOrnament("頭").name, "帽子A");
    EXPECT_EQ(character.GetUrl(), "http://example.invalid/7");
}

TEST_F(CharacterFileReaderTest, TraitsFlagByVersion) {
    struct Case {
        const char* version;
        Strings flags;  // one line per page
        std::vector<bool> strengthened;
    };
    const Case cases[] = {
        // 1615 has no marker: clear on the first page, set on the others.
        {"1615", {"0,0,0,0,0,0,0", "0,0,0,0,0,0,0", "0,0,0,0,0,0,0"}, {false, true, true}},
        // From 1616 the marker is inverted: 0 is set.
        {"1616", {"0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,1", "1,0,0,0,0,0,1,1"}, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::vector<Strings> blocks = {Header(c.version), FairyRows()};
        for (const std::string& flags : c.flags) blocks.push_back(EmptyPage("頁:", flags));
        blocks.push_back({"EOP", "", "", "EOH", "EOH"});
        const std::vector<PageData> pages = PagesOf(LoadLines(Lines(blocks)));
        ASSERT_EQ(pages.size(), c.strengthened.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i].traitsStrengthened, c.strengthened[i]) << i;
    }
    const std::vector<PageData> pages = PagesOf(
        LoadLines(Lines({Header("1616"), FairyRows(), EmptyPage("頁:", "1,0,0,0,0,0,1,1"), {"EOP"}})));
    EXPECT_EQ(pages[0].inherited, (std::array<std::int32_t, kPageListKindCount>{1, 0, 0, 0, 0, 0, 1}));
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

// The kind written is the record's own, so a technique kept in another
// group comes back under its kind.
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

// The player file read cleanly when writing the player loses nothing of
// it: no line past those its version holds but empty ones, a version line
// that is the plain number, and no newer version.
TEST_F(CharacterFileReaderTest, PlayerFileVersions) {
    struct Case {
        std::string bytes;
        const char* name;
        const char* rulebooks;
        bool clean;
    };
    const Case cases[] = {
        {"1616\r\nたろう\r\nA,B,", "たろう", "A,B,", true},
        {"1604\r\nたろう\r\nA,", "たろう", "A,", true},
        {"1603\r\nたろう\r\nA,", "たろう", "前の本,", false},  // no rulebook line before 1604
        {"1603\r\nたろう\r\n", "たろう", "前の本,", true},
        {"1616\r\n", "", "", true},                           // missing lines read empty
        {"", "", "前の本,", true},
        {"1616\r\nたろう\r\nA,\r\n", "たろう", "A,", true},
        {"1616\r\nたろう\r\nA,\r\n\r\n\r\n", "たろう", "A,", true},
        {"1616\r\nたろう\r\nA,\r\n\r\n余分", "たろう", "A,", false},
        {"1616\r\nたろう\r\nA,\r\nB,", "たろう", "A,", false},
        {"1617\r\nたろう\r\nA,", "たろう", "A,", false},
        {"01616\r\nたろう\r\nA,", "たろう", "A,", false},
        {"1616 版\r\nたろう\r\nA,", "たろう", "A,", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        folder.Write("p.txt", c.bytes);
        PlayerInfo player;
        player.SetPlayerName("前");
        player.SetOwnedRulebooks("前の本,");
        bool clean = !c.clean;
        EXPECT_EQ(player.Load(folder.File("p.txt"), clean), 1);
        EXPECT_EQ(player.GetPlayerName(), c.name);
        EXPECT_EQ(player.GetOwnedRulebooks(), c.rulebooks);
        EXPECT_EQ(clean, c.clean);
    }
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
