/*
 * Checks the texts built from a character: FormatNumberWide, the entry header and row with their
 * class columns, HP/MP, combat values and declared equipment, the summary line, MakeReportText and
 * the file from WriteAdventureRecord. Each test adds records to the shared database with
 * AddRecords, builds a CharacterData through its setters and compares whole expected strings, so
 * any change of padding, full-width digits or separators fails a case. The fixture resets the
 * global playerInfo before and after each test because the player name set in the golden test
 * appears inside the entry row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "character/ApplicationText.h"
#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kHeaderTail = "| HP/ MP|命/回/防/魔/生/精|《戦闘特技》";

class ApplicationTextTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        playerInfo = PlayerInfo();
    }
    void TearDown() override {
        playerInfo = PlayerInfo();
        CharacterFixture::TearDown();
    }

    // The pieces of a data row between its "|" (no separator class, no "|"
    // in the texts): nickname, labels and classes, HP/MP, the six values,
    // feats with the rest.
    static Strings RowPieces(const CharacterData& character) {
        // The row is built with flag 0, so no supplement column is added; with flag 1 and a
        // separator class the row gains one more piece and these indexes would shift, as the
        // golden test's second row shows.
        return Split(character.MakeEntryRow(0), "|", 0);
    }

    // A character whose modifier table holds the code, through a class
    // without abbreviation (no column) whose table does not count.
    static CharacterData WithCode(const std::string& code) {
        AddRecords(database.skillTables, {"一般表:0"});
        AddRecords(database.skills, {"符号:一般表:" + code});
        CharacterData character;
        // Level 1 in the class is enough for its code to reach the character's modifiers, which
        // the HP/MP and combat value cases read back through the row.
        character.SetSkills({ClassEntry("符号", 1)});
        return character;
    }
};

// Single digits 0 to 9 come out as full-width characters; 10 and above stay in ASCII, and so do -1
// and INT_MIN.
TEST_F(ApplicationTextTest, FormatNumberWide) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "０"},  {7, "７"},      {9, "９"},  {10, "10"},
        {99, "99"}, {1234, "1234"}, {-1, "-1"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(FormatNumberWide(c.number), c.text);
    }
}

// The header walk stops at アルケミスト before looking at its abbreviation;
// the row walk passes over a class without abbreviation first, so it may
// go on beyond an アルケミスト that has none.
TEST_F(ApplicationTextTest, ClassColumns) {
    // flag goes to both MakeEntryText and MakeEntryRow; header is the abbreviation run expected
    // before kHeaderTail, and row is the level cells expected after the nickname column.
    const struct {
        const char* note;
        Strings classes;
        int flag;
        const char* header;
        const char* row;
    } cases[] = {
        {"standard classes only",
         {"ファイター,ファ:A表:", "スカウト,ス:B表:", "区切り,/:", "名無し:B表:", "アルケミスト,錬:B表:",
          "ウォーリーダー,軍:B表:"},
         0,
         "ファス/",
         "７　|"},
        {"supplements too",
         {"ファイター,ファ:A表:", "スカウト,ス:B表:", "区切り,/:", "名無し:B表:", "アルケミスト,錬:B表:",
          "ウォーリーダー,軍:B表:"},
         1,
         "ファス/錬軍",
         "７　|２10"},
        {"アルケミスト without abbreviation",
         {"ファイター,ファ:A表:", "アルケミスト:B表:", "ウォーリーダー,軍:B表:"},
         0,
         "ファ",
         "７10"},
        {"アルケミスト without abbreviation, flag 1",
         {"ファイター,ファ:A表:", "アルケミスト:B表:", "ウォーリーダー,軍:B表:"},
         1,
         "ファ軍",
         "７10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        // Records stay in the shared database within a test and each case has its own class list,
        // so the database is emptied before the tables and classes are added again.
        ResetDatabaseForTests();
        AddRecords(database.skillTables, {"A表:1000", "B表:500"});
        AddRecords(database.skills, c.classes);
        CharacterData character;
        character.SetNickname("A");
        // In the first case ファイター 7 gives a full-width ７, the unlearned スカウト leaves a full-width
        // blank, 区切り writes the "|", and 名無し 3 has no column. With flag 1 the walk goes on past
        // the separator: アルケミスト 2 gives ２ under 錬 and ウォーリーダー 10 gives 10 under 軍.
        character.SetSkills({ClassEntry("ファイター", 7), ClassEntry("名無し", 3),
                             ClassEntry("アルケミスト", 2), ClassEntry("ウォーリーダー", 10)});
        const Strings lines = Split(character.MakeEntryText(c.flag), "\n", 0);
        EXPECT_EQ(lines[0], std::string("名前　　　|種族　") + c.header + kHeaderTail);
        // A one-letter nickname is followed by one half-width and four full-width blanks to fill
        // the name column.
        const std::string prefix = "A 　　　　|" + std::string(c.row) + "|";
        EXPECT_EQ(character.MakeEntryRow(c.flag).substr(0, prefix.size()), prefix);
        EXPECT_EQ(lines[1], character.MakeEntryRow(c.flag));
    }
}

// HP and MP are padded to three columns with the blanks of MakePadding.
TEST_F(ApplicationTextTest, HitAndMentalPoints) {
    // In these cases the printed HP and MP equal the fourth and sixth dice values. An MP of 0
    // prints 無, and the MP=0 code prints 無 even with spirit 30; 1234 is wider than three columns
    // and gets no blank.
    const struct {
        const char* code;
        int vitality, spirit;
        const char* column;
    } cases[] = {
        {"", 9, 0, "　9/ 無"},       {"", 25, 12, " 25/ 12"}, {"", 1234, 5, "1234/　5"},
        {"MP=0", 25, 30, " 25/ 無"}, {"", -5, -7, " -5/ -7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        CharacterData character = WithCode(c.code);
        character.SetAbilityDice({0, 0, 0, c.vitality, 0, c.spirit});
        EXPECT_EQ(RowPieces(character)[2], c.column);
    }
}

TEST_F(ApplicationTextTest, CombatValues) {
    AddRecords(database.skillTables, {"A表:1000"});
    AddRecords(database.skills, {"ファイター,ファ:A表:", "ソーサラー,ソ:A表:", "コンジャラー,コ:A表:"});
    AddRecords(database.bases, {"命中力[ソード]:ファイター/器用度", "魔力[真語魔法]:ソーサラー/知力",
                                "魔力[操霊魔法]:コンジャラー/知力", "生命抵抗力:冒険者レベル/生命力",
                                "精神抵抗力:冒険者レベル/精神力"});
    AddRecords(database.magicKinds, {"真語魔法:ソーサラー", "操霊魔法:コンジャラー"});
    const auto weapon = [](const std::string& name, int accuracy) {
        return ParseLine<WeaponData>(name + ":ソード:B:1H:1," + std::to_string(accuracy) +
                                     ",1,10,0,0,0::0,0,0:");
    };

    {
        SCOPED_TRACE("nothing");
        CharacterData character;
        EXPECT_EQ(RowPieces(character)[3], "０/０/０/０/０/０");
    }
    {
        SCOPED_TRACE("negative values");
        CharacterData character = WithCode("回避力-1,防護点-12,生命抵抗力-3");
        character.SetWeapon(0, weapon("曲刀", -4));
        character.EquipWeapon(0);
        // Only a negative hit: 0 stays.
        EXPECT_EQ(RowPieces(character)[3], "０/-1/-12/０/-3/０");
    }
    {
        SCOPED_TRACE("best of the equipped weapons and of the magic kinds");
        CharacterData character;
        character.SetAbilityDice({12, 0, 0, 12, 30, 6});  // bonuses 2, 2, 5, 1
        character.SetSkills(
            {ClassEntry("ファイター", 3), ClassEntry("ソーサラー", 2), ClassEntry("コンジャラー", 4)});
        character.SetWeapon(0, weapon("短剣", 1));
        character.SetWeapon(1, weapon("置いた剣", 9));  // not equipped
        character.SetWeapon(2, weapon("長剣", 2));
        character.EquipWeapon(0);
        character.EquipWeapon(2);
        // Hit 3 + 2 + 2; magic powers 2 + 5 and 4 + 5; resistances 4 + 2
        // and 4 + 1.
        EXPECT_EQ(RowPieces(character)[3], "７/０/０/９/６/５");
    }
}

TEST_F(ApplicationTextTest, DeclaredEquipment) {
    AddRecords(database.parts, {"頭:帽子", "手:指輪"});
    CharacterData character;
    // With nothing declared the text is empty and the row has no " 申告:" part at all, not even an
    // empty one.
    EXPECT_EQ(GetEquipmentText(character), "");
    EXPECT_EQ(character.MakeEntryRow(0).find("申告"), std::string::npos);

    character.SetWeapon(0, ParseLine<WeaponData>("剣:ソード:B:1H:1,1,1,10,0,0,0::10,0,1:"));  // not equipped
    character.SetWeapon(1, ParseLine<WeaponData>("棒:スタッフ:B:1H:1,1,1,10,0,0,0::10,0,0:"));
    character.SetOrnament(0, ParseLine<OrnamentData>("指輪:指輪::100,0,1:"));
    character.SetOrnament(1, ParseLine<OrnamentData>("耳飾り:耳::100,0,0:"));
    character.EquipOrnament("手", 0);
    // 剣 is listed though not equipped while 棒 is not, so being equipped does not decide; the two
    // differ only in name, type and the last number of the price group.
    EXPECT_EQ(GetEquipmentText(character), "剣,指輪");
    const std::string row = character.MakeEntryRow(0);
    EXPECT_EQ(row.substr(row.size() - std::string(" 申告:剣,指輪").size()), " 申告:剣,指輪");

    // The order: weapons, armour, worn by part, carried accessories, items.
    character.SetProtector(0, ParseLine<ProtectorData>("鎧:金属鎧:B:1,0,1::10,0,1:"));
    character.SetOrnament(1, ParseLine<OrnamentData>("首飾り:首::100,0,2:"));
    character.SetItem(0, ParseLine<ItemData>("薬:薬草:10,0,1:"));
    EXPECT_EQ(GetEquipmentText(character), "剣,鎧,指輪,首飾り,薬");
}

TEST_F(ApplicationTextTest, SummaryAndItsLine) {
    AddRecords(database.battleSkills, {"全力攻撃,攻,1:", "武器習熟/ソード,熟:"});
    AddRecords(database.secretBattleSkills, {"秘剣,流派:"});
    const TechniqueData technique = ParseLine<TechniqueData>("キャッツアイ:練技:");

    CharacterData character;
    character.SetNickname("B");
    EXPECT_EQ(character.GetSummaryText(), "");
    character.SetTechniques({{"呪歌", {}}});
    EXPECT_EQ(character.GetSummaryText(), "");
    // Header, row, then the reference address: no empty line between.
    EXPECT_EQ(character.MakeEntryText(0),
              "名前　　　|種族　" + kHeaderTail + "\n" + character.MakeEntryRow(0) + "\n");

    character.SetFaith(ParseLine<FaithData>("ティダン"));
    EXPECT_EQ(character.GetSummaryText(), "信仰:ティダン ");
    character.SetTechniques({{"呪歌", {}}, {"練技", {technique, technique}}});
    character.SetBattleSkills(0, {"全力攻撃", "武器習熟/ソード"});
    character.SetSecretBattleSkills({"秘剣"});
    // Each technique entry is printed in 【】, twice here because it was set twice, and the empty 呪歌
    // group adds nothing; 全力攻撃 and 秘剣 appear in 《》 while 武器習熟/ソード, though set, does not.
    EXPECT_EQ(character.GetSummaryText(),
              "信仰:ティダン 練技:【キャッツアイ】【キャッツアイ】《全力攻撃》《秘剣》");
}

// A small character with one of everything the application shows.
TEST_F(ApplicationTextTest, GoldenApplicationText) {
    AddRecords(database.sexes, {"男性,男"});
    AddRecords(database.tribes, {"エルフ,エ:"});
    AddRecords(database.skillTables, {"A表:1000,1000,1500", "B表:500,1000"});
    AddRecords(database.skills, {"ファイター,ファ:A表:", "ソーサラー,ソ:A表:", "スカウト,ス:B表:",
                                 "区切り,/:", "アルケミスト,錬:B表:"});
    AddRecords(database.bases, {"命中力[ソード]:ファイター/器用度", "回避力:ファイター/敏捷度",
                                "生命抵抗力:冒険者レベル/生命力", "精神抵抗力:冒険者レベル/精神力",
                                "魔力[真語魔法]:ソーサラー/知力"});
    AddRecords(database.magicKinds, {"真語魔法:ソーサラー"});
    AddRecords(database.battleSkills, {"全力攻撃,攻,1:", "武器習熟/ソード,熟:"});
    AddRecords(database.autoBattleSkills, {"追加攻撃:ファイター>=1:"});
    AddRecords(database.secretBattleSkills, {"秘剣,流派:"});
    AddRecords(database.parts, {"頭:帽子", "手:指輪"});
    playerInfo.SetPlayerName("山田");

    CharacterData character;
    character.SetNickname("表示名");  // 表 ends in the byte of "\"
    character.SetSex(database.sexes.FindByName("男性"));
    character.SetRace(database.tribes.FindByName("エルフ"));
    character.SetAbilityDice({14, 13, 10, 12, 15, 18});
    character.SetGrowth({1, 0, 0, 0, 2, 0});
    character.SetSkills({ClassEntry("ファイター", 2), ClassEntry("ソーサラー", 1)});
    character.SetBattleSkills(0, {"全力攻撃", "武器習熟/ソード"});
    character.SetSecretBattleSkills({"秘剣"});
    character.SetFaith(ParseLine<FaithData>("ティダン"));
    character.SetTechniques({{"呪歌", {}}, {"練技", {ParseLine<TechniqueData>("キャッツアイ:練技:")}}});
    character.SetWeapon(0, ParseLine<WeaponData>("ショートソード:ソード:B:1H:5,0,5,10,0,0,0::30,0,1:"));
    character.SetWeapon(1, ParseLine<WeaponData>("ダガー:ソード:B:1H:1,5,1,9,0,0,0::10,0,0:"));
    character.EquipWeapon(0);
    character.SetProtector(0, ParseLine<ProtectorData>("ソフトレザー:非金属鎧:B:7,0,3::100,0,0:"));
    character.EquipProtector(0);
    character.SetOrnament(0, ParseLine<OrnamentData>("指輪:指輪::100,0,1:"));
    character.EquipOrnament("手", 0);
    // Every [番号] in the URL is replaced by the reference's value, giving the last line; the text
    // then ends with no newline, unlike the text without a URL in the summary test.
    character.SetUrlLink(UrlReference(ParseLine<URLData>("wiki,http://example.invalid/[番号]"), "12"));

    // The row reads the padded nickname, エ and 男 from the short labels, ２ and １ for ファイター and
    // ソーサラー, a blank for スカウト, then the separator. 追加攻撃 was never chosen but appears in the
    // summary through its autoBattleSkills record keyed on ファイター>=1.
    EXPECT_EQ(character.MakeEntryText(0),
              "名前　　　|種族　ファソス/| HP/ MP|命/回/防/魔/生/精|《戦闘特技》\n"
              "表示名　　|エ男２１　|| 18/ 21|４/４/３/３/４/５|攻熟 3 山田 申告:ショートソード,指輪\n"
              "信仰:ティダン 練技:【キャッツアイ】《全力攻撃》《追加攻撃》《秘剣》\n"
              "http://example.invalid/12");
    // Flag 1 adds 錬 to the header and a full-width blank cell for the unlearned アルケミスト, followed
    // by its own "|"; the rest is unchanged.
    EXPECT_EQ(character.MakeEntryText(1),
              "名前　　　|種族　ファソス/錬| HP/ MP|命/回/防/魔/生/精|《戦闘特技》\n"
              "表示名　　|エ男２１　|　| 18/ 21|４/４/３/３/４/５|攻熟 3 山田 申告:ショートソード,指輪\n"
              "信仰:ティダン 練技:【キャッツアイ】《全力攻撃》《追加攻撃》《秘剣》\n"
              "http://example.invalid/12");
}

TEST_F(ApplicationTextTest, ReportText) {
    EXPECT_EQ(AdventureRecord().MakeReportText(),
              "\nタイトル:\nGM:\n参加PC:\n成長:\n報酬:0\n支出:0\n経験点:0+0(1ゾロ0)\n名誉点:0(0つ)\n"
              "名誉点使用:0\n名誉点減少:0\n");

    AdventureRecord record;
    record.Parse("2015/03/07:遺跡:山田:ソラ,リン:器用度:1500,200:1000,3:20,2,10,5:12,3");
    record.SetMemo("a\r\nb");
    // Each 1ゾロ adds 50 to the bonus, so 3 give 150. The memo is appended as given, with its \r\n
    // untouched and no newline after it.
    EXPECT_EQ(record.MakeReportText(),
              "2015/03/07\nタイトル:遺跡\nGM:山田\n参加PC:ソラ,リン\n成長:器用度\n報酬:1500\n支出:200\n"
              "経験点:1000+150(1ゾロ3)\n名誉点:20(2つ)\n名誉点使用:10\n名誉点減少:5\na\r\nb");

    // A count read from a file: the bonus is written at its true size.
    record.SetPinzoroCount(INT_MAX);
    // INT_MAX times 50 is 107374182350, which is only printed right if the product is not computed
    // in int.
    EXPECT_NE(record.MakeReportText().find("経験点:1000+107374182350(1ゾロ2147483647)\n"), std::string::npos);
}

TEST_F(ApplicationTextTest, AdventureRecordFile) {
    TempFolder folder;
    CharacterData character;
    // With no records the file is still written, empty, and the result is 1.
    ASSERT_EQ(character.WriteAdventureRecord(folder.File("none.txt")), 1);
    EXPECT_EQ(folder.Read("none.txt"), "");

    AdventureRecord first;
    first.Parse("2015/03/07:遺跡:山田:ソラ:器用度:1500,200:1000,3:20,2,10,0:0,0");
    first.SetMemo("a\r\nb");
    character.SetAdventureRecords({first, AdventureRecord()});
    ASSERT_EQ(character.WriteAdventureRecord(folder.File("ソ表-冒険記録.txt")), 1);
    // The file form numbers each record as "#n ", turns the report's \n into \r\n while the memo's
    // own \r\n stays single, and ends each record with a blank line; the empty second record gives
    // an empty memo line before that blank line.
    EXPECT_EQ(
        folder.Read("ソ表-冒険記録.txt"),
        "#1 2015/03/07\r\nタイトル:遺跡\r\nGM:山田\r\n参加PC:ソラ\r\n成長:器用度\r\n報酬:1500\r\n支出:200\r\n"
        "経験点:1000+150(1ゾロ3)\r\n名誉点:20(2つ)\r\n名誉点使用:10\r\n名誉点減少:0\r\na\r\nb\r\n\r\n"
        "#2 \r\nタイトル:\r\nGM:\r\n参加PC:\r\n成長:\r\n報酬:0\r\n支出:0\r\n経験点:0+0(1ゾロ0)\r\n"
        "名誉点:0(0つ)\r\n名誉点使用:0\r\n名誉点減少:0\r\n\r\n\r\n");

    // A folder that does not exist makes the write fail with 0.
    EXPECT_EQ(character.WriteAdventureRecord(folder.File("missing/x.txt")), 0);
}

}  // namespace
