/*
 * Builds character files as lists of lines, and a test fixture that writes, loads and saves them
 * in a temporary folder. Lines, Header and FairyRows assemble a file block by block, OnDisk joins
 * the lines with CR LF, and LoadLines writes the result as c.txt and loads it into a fresh
 * character. SetUp fills the shared database with a few records of each kind; FullCharacter looks
 * those records up by name, so it finds them only after SetUp has run. SavedBytes returns what
 * Save wrote, so tests can compare files byte for byte.
 */
#pragma once

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFixture.h"

using Strings = std::vector<std::string>;

// Every line, the last one included, gets a CR LF, so {"a", ""} becomes "a\r\n\r\n"; an empty list
// gives an empty string.
inline std::string OnDisk(const Strings& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The lines of a file given block by block.
inline Strings Lines(const std::vector<Strings>& blocks) {
    // Blocks are joined in order and an empty block adds nothing, which lets a version-dependent
    // block drop out by passing Strings{}.
    Strings lines;
    for (const Strings& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

// The lines of a version's header up to the faith line; the character-level
// link only where the version has one.
inline Strings Header(const std::string& version) {
    // For "1616" this gives 17 lines with the race at index 8; for 1610 and below the link line
    // makes it 18, and the race moves to index 9.
    return Lines({
        {version, "", "ニック", "名前", "称号", "男", "20", "0"},
        ToInt(version) <= 1610 ? Strings{"登録書,34"} : Strings{},
        {"人間", "剣士", "1,2,3", "1,1,1,1,1,1", "0,0,0,0,0,0", "2000", "500", "1,5", "始祖神"},
    });
}

// Fifteen contract rows: the given first row, then fourteen rows of zeros, so a test can vary row
// 0 alone.
inline Strings FairyRows(const std::string& first = "0,0,0,0,0,0") {
    return Lines({{first}, Strings(14, "0,0,0,0,0,0")});
}

// A weapon line without its leading slot number; file builders prepend "1:", while
// ParseLine<WeaponData> takes it as it stands.
const char kSword[] = "剣:ソード:B:1H:1,0,10,10,0,0,0:命中+1:100,0,0:備考";

// Drains the page iterator into a vector so a test can index and count the pages.
inline std::vector<PageData> PagesOf(const CharacterData& character) {
    return Drain(character.CreatePageIterator());
}

// Character files read in a test's folder, on a database that holds a record
// of each kind a file names.
class CharacterFileReaderTest : public CharacterFixture {
protected:
    // The base fixture's SetUp runs first; the records below are added on top of whatever it
    // leaves in the database.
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
        // The duplicate table is read from a file in the test folder and puts 鎧甲 and 鎧乙 in one
        // group, so equipping both leaves only the later one effective.
        folder.Write("dup.txt", "防具:鎧甲,鎧乙\r\n");
        duplicateTable.LoadFile(folder.File("dup.txt"));
    }

    // The tail is appended after the CR LF-joined lines, so a file can end without a final line
    // break; a failed load is recorded as a test failure, but the character is still returned.
    CharacterData LoadLines(const Strings& lines, const std::string& tail = "") {
        folder.Write("c.txt", OnDisk(lines) + tail);
        CharacterData character;
        EXPECT_EQ(character.Load(folder.File("c.txt")), 1);
        return character;
    }

    // Each call overwrites the named file, so reusing a name keeps only the latest save.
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
        // Only rows 0 and 14 differ from zero: the first and the last of the fifteen rows.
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
        // Slot 0 is set again after the hat is equipped on 頭; the round-trip test expects the hat
        // worn on 頭 and the ring among the carried accessories.
        first.ornaments.Set(0, ParseLine<OrnamentData>("羽帽子:帽子::50,0,0:"));
        first.ornaments.Equip("頭", 0);
        first.ornaments.Set(0, ParseLine<OrnamentData>("指輪:指輪:器用度+1:100,2,0:"));

        PageData second;
        second.title = "成長1";
        // One flag per page list kind (kPageListKindCount); the round-trip test expects this array
        // back unchanged.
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
        // The quantity is set after parsing; the round trip expects 3 here, and 0 for the rope,
        // whose quantity is left as parsed.
        ration.quantity = 3;
        character.SetItem(0, ration);
        ItemData rope = ParseLine<ItemData>("ロープ:道具:10,0,0:");
        character.SetItem(1, rope);

        CreationRecord creation;
        creation.Parse("2024/04/01:1,0,0,0,0,0:3000:1200,1100:0,0");
        // This memo and the first adventure's memo hold CR LF, the adventure's with an empty
        // middle line; the round-trip test expects both back unchanged.
        creation.memo = "作成時\r\nメモ";
        character.SetCreationRecord(creation);
        AdventureRecord one;
        one.Parse("2024/05/03:初陣:GM太郎:甲,乙:筋力:1000,200:1000,1:20,2,5,1:12,10");
        one.memo = "一行目\r\n\r\n三行目";
        AdventureRecord two;
        two.Parse("2024/06/01:二話:GM花子:::-5,0:0,0:0,0,0,0:0,0");
        character.SetAdventureRecords({one, two});
        character.SetMemo("自由記述\r\n二行目\r\n");
        // Runs after every setter, so derived values such as HP are in place before a test
        // compares them with those of a reloaded copy.
        character.Recalculate();
        return character;
    }

    TempFolder folder;
};
