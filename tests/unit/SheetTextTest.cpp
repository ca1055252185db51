/*
 * Checks the plain-text character sheet made by MakeSheetText and the files OutputCharacterTexts
 * writes from it. A golden test fixes the whole layout, and the others pin single blocks: the
 * magic list, the fairy contract table at low, high and out-of-grid levels, and the class, part
 * and item lines. They also pin where the memo goes and how nicknames become file names. The
 * fixture resets the shared playerInfo before and after each test because the sheet prints the
 * player name from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "character/ApplicationText.h"
#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "character/SheetText.h"
#include "manager/SheetModel.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

class SheetTextTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        playerInfo = PlayerInfo();
    }
    void TearDown() override {
        playerInfo = PlayerInfo();
        CharacterFixture::TearDown();
    }

    // Splits the sheet at line feeds, so each element is one line without its terminator.
    static Strings Lines(const CharacterData& character) { return Split(MakeSheetText(character), "\n", 0); }

    static bool HasLine(const Strings& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // A Fairy Tamer of the level with contracts in the given cells (level
    // k = row index + 1, element j).
    static CharacterData Tamer(int level, const std::vector<std::pair<int, int>>& cells) {
        // Adds its own skill table and class on each call. The contract level is the full grid so
        // every given cell is stored, which leaves the class level to decide which rows are in
        // force.
        AddRecords(database.skillTables, {"B表:500"});
        AddRecords(database.skills, {"フェアリーテイマー,妖:B表:"});
        CharacterData character;
        character.SetSkills({ClassEntry("フェアリーテイマー", level)});
        FairyContract contract;
        contract.level = kFairyContractLevels;
        for (const auto& [row, element] : cells) contract.rows[row][element] = 1;
        character.SetFairyContract(contract);
        return character;
    }

    // Collects lines from the 妖精魔法契約 heading up to the next empty line, heading included. Index 1
    // is then the column header and the level rows start at index 2.
    static Strings FairyRows(const CharacterData& character) {
        const Strings lines = Lines(character);
        Strings rows;
        const auto start = std::find(lines.begin(), lines.end(), "妖精魔法契約");
        for (auto line = start; line != lines.end() && !line->empty(); ++line) rows.push_back(*line);
        return rows;
    }
};

// A small character with one of everything the sheet shows.
TEST_F(SheetTextTest, GoldenSheet) {
    // Each record kind below is one the sheet looks up. Classes refer to experience tables and may
    // carry ability modifiers, and base values combine a class or the adventurer level with an
    // ability.
    AddRecords(database.sexes, {"女性,女"});
    AddRecords(database.tribes, {"人間,人:"});
    AddRecords(database.skillTables, {"A表:1000,1000,1500", "B表:500,1000"});
    AddRecords(database.skills, {"ファイター,ファ:A表:筋力+1,生命力-3", "フェアリーテイマー,妖:B表:",
                                 "ソーサラー,ソ:A表:", "区切り,|:", "アルケミスト,錬:B表:"});
    AddRecords(database.bases, {"命中力[ソード]:ファイター/器用度", "追加ダメージ[ソード]:ファイター/筋力",
                                "回避力:ファイター/敏捷度", "生命抵抗力:冒険者レベル/生命力",
                                "精神抵抗力:冒険者レベル/精神力", "魔力[真語魔法]:ソーサラー/知力",
                                "魔力[妖精魔法]:フェアリーテイマー/知力"});
    // 真語魔法 is ソーサラー 1 plus the 知力 bonus 2, and 妖精魔法 is 2 plus 2. 神聖魔法 is not printed because no
    // プリースト level is learned.
    AddRecords(database.magicKinds,
               {"真語魔法:ソーサラー", "妖精魔法:フェアリーテイマー", "神聖魔法:プリースト"});
    AddRecords(database.battleSkills, {"全力攻撃,攻,1:", "武器習熟/ソード,熟:"});
    AddRecords(database.autoBattleSkills, {"追加攻撃:ファイター>=1:"});
    AddRecords(database.secretBattleSkills, {"秘剣,流派:"});
    AddRecords(database.languages, {"交易共通語:会話,読文", "魔法文明語:読文"});
    AddRecords(database.parts, {"頭:帽子", "手:指輪"});
    playerInfo.SetPlayerName("山田");

    CharacterData character;
    character.SetNickname("ソラ");
    character.SetName("ソラ・ハヤセ");
    character.SetTitle("駆け出し");
    character.SetSex(database.sexes.FindByName("女性"));
    character.SetAge("16");
    character.SetImpurity("0");
    character.SetRace(database.tribes.FindByName("人間"));
    character.SetBirth(ParseLine<BirthData>("剣士:人間:"));
    character.SetBaseValues({8, 7, 6});
    character.SetAbilityDice({5, 6, 7, 8, 9, 10});
    // Growth adds to 器用度 and 精神力, and ファイター's codes add 1 to 筋力 and take 3 from 生命力, which the
    // ability lines show as their third and fourth terms. Each base value feeds two abilities.
    character.SetGrowth({1, 0, 0, 0, 0, 1});
    // Experience used sums each class's table up to its level. ファイター's 1000+1000+1500, フェアリーテイマー's
    // 500+1000 and ソーサラー's 1000 make 6000, leaving 1000 of the 7000.
    character.SetSkills(
        {ClassEntry("ファイター", 3), ClassEntry("フェアリーテイマー", 2), ClassEntry("ソーサラー", 1)});
    character.SetFaith(ParseLine<FaithData>("ティダン"));
    character.SetBattleSkills(0, {"全力攻撃", "武器習熟/ソード"});
    character.SetSecretBattleSkills({"秘剣"});
    FairyContract contract;
    contract.level = 2;
    contract.rows[0] = {1, 0, 0, 0, 1, 0};
    contract.rows[1] = {0, 1, 0, 0, 0, 0};
    character.SetFairyContract(contract);
    character.SetTechniques({{"呪歌", {}}, {"練技", {ParseLine<TechniqueData>("キャッツアイ:練技:")}}});
    character.SetLanguages({{database.languages.FindByName("交易共通語"), LanguageBits("11")},
                            {database.languages.FindByName("魔法文明語"), LanguageBits("10")}});
    // The [威力]+1 code raises the printed power from 13 to 14. The extra damage of 5 is ファイター 3
    // plus the 筋力 bonus 2.
    character.SetWeapon(0, ParseLine<WeaponData>(
                               "ロングソード:ソード:B:1H:13,1,13,10,0,0,0:[威力]+1:440,0,1:両手でも使える"));
    character.EquipWeapon(0);
    character.SetProtector(0, ParseLine<ProtectorData>("スプリントアーマー:金属鎧:A:15,-1,6::520,0,0:"));
    character.SetProtector(1, ParseLine<ProtectorData>("バックラー:盾:B:1,1,0::60,0,0:小さな盾"));
    character.EquipProtector(0);
    character.SetOrnament(0, ParseLine<OrnamentData>("銀の指輪:指輪::100,0,1:光る"));
    character.SetOrnament(1, ParseLine<OrnamentData>("予備の帽子:帽子::10,0,0:"));
    character.EquipOrnament("手", 0);
    ItemData food = ParseLine<ItemData>("保存食:食料:50,0,0:");
    food.quantity = 3;
    ItemData rope = ParseLine<ItemData>("ロープ:道具:10,0,0:10m");
    rope.quantity = 1;
    character.SetItem(0, food);
    character.SetItem(1, rope);
    character.SetMoney(850);
    character.SetExperience(7000);
    // Honor held is total minus used: 30 − 10 = 20.
    character.SetHonorTotal(30);
    character.SetHonorUsed(10);
    character.SetMemo("よろしく\r\nお願いします");

    const std::string expected =
        "名前:ソラ(ソラ・ハヤセ)\n"
        "称号:駆け出し\n"
        "性別:女性\n"
        "年齢:16\n"
        "穢れ度:0\n"
        "種族:人間\n"
        "生まれ:剣士\n"
        "\n"
        "能力値\n"
        "器用度: 8+ 5+ 1+ 0=14(+2)\n"
        "敏捷度: 8+ 6+ 0+ 0=14(+2)\n"
        "筋力　: 7+ 7+ 0+ 1=15(+2)\n"
        "生命力: 7+ 8+ 0+-3=12(+2)\n"
        "知力　: 6+ 9+ 0+ 0=15(+2)\n"
        "精神力: 6+10+ 1+ 0=17(+2)\n"
        "HP:21\t\tMP:26\n"
        "生命抵抗力:5\t精神抵抗力:5\n"
        "\n"
        "冒険者レベル:3\n"
        "ファイター　　　　　: 3\n"
        "フェアリーテイマー　: 2\n"
        "ソーサラー　　　　　: 1\n"
        "信仰:ティダン\n"
        "戦闘特技:《全力攻撃》《武器習熟/ソード》《追加攻撃》\n"
        "秘伝:《秘剣》\n"
        "\n"
        "魔力\n"
        "真語魔法:3\n"
        "妖精魔法:4\n"
        "\n"
        "妖精魔法契約\n"
        "レベル｜基｜土｜水｜炎｜風｜光｜闇｜特\n"
        "　　１｜―｜○｜　｜　｜　｜○｜　｜―\n"
        "　　２｜―｜　｜○｜　｜　｜　｜　｜―\n"
        "――――――――――――――――――――\n"
        "クラス｜２｜１｜１｜０｜０｜１｜０｜０\n"
        "ランク｜２｜２｜２｜０｜０｜２｜０｜０\n"
        "召喚　｜―｜３｜３｜０｜０｜３｜０｜―\n"
        "\n"
        "練技:【キャッツアイ】\n"
        "\n"
        "言語　　　　　　　　　　会話　読文\n"
        "交易共通語　　　　　　　 ○ 　 ○ \n"
        "魔法文明語　　　　　　　　　　 ○ \n"
        "\n"
        "●装備\n"
        "・武器(■:装備中)\n"
        "■ロングソード\n"
        "カテゴリ:ソード/B 用法:1H\n"
        "必要筋力:13 威力:14 C値:10 命中:6 追加ダメージ:5 射程:0 装弾数:0\n"
        "両手でも使える\n"
        "\n"
        "・防具(■:装備中)\n"
        "■スプリントアーマー\n"
        "必要筋力:15 回避力:-1 防護点:6\n"
        "\n"
        "・バックラー\n"
        "必要筋力:1 回避力:1 防護点:0\n"
        "小さな盾\n"
        "\n"
        "・装飾品\n"
        "頭　　:\n"
        "手　　:銀の指輪(光る)\n"
        "非装備装飾品\n"
        "予備の帽子\n"
        "\n"
        "●所持品\n"
        "保存食×3\n"
        "ロープ(10m)\n"
        "\n"
        "所持金　　:850\n"
        "残り経験点:1000\n"
        "使用経験点:6000\n"
        "総経験点　:7000\n"
        "所持名誉点:20\n"
        "使用名誉点:10\n"
        "合計名誉点:30\n"
        "冒険回数　:2\n"
        "\n"
        "よろしく\n"
        "お願いします\n"
        "\n"
        "名前　　　|種族　ファ妖ソ|| HP/ MP|命/回/防/魔/生/精|《戦闘特技》\n"
        "ソラ　　　|人女３２１|| 21/ 26|６/４/６/４/５/５|攻熟 2 山田 申告:ロングソード,銀の指輪\n"
        "信仰:ティダン 練技:【キャッツアイ】《全力攻撃》《追加攻撃》《秘剣》\n";
    EXPECT_EQ(MakeSheetText(character), expected);

    // On disk every line feed is CR LF; the file is named after the
    // nickname, whose ソ ends in the byte of "\".
    TempFolder folder;
    OutputCharacterTexts({character}, folder.Path());
    // ReplaceAll turns each LF of the expected text into CR LF to match the file. The adventure
    // record file is written beside it under the same stem.
    EXPECT_EQ(folder.Read("ソラ.txt"), ReplaceAll(expected, "\n", "\r\n"));
    EXPECT_TRUE(FileExists(folder.File("ソラ-冒険記録.txt")));
}

// A default character learns no fairy tamer level, so the contract block is left out entirely.
TEST_F(SheetTextTest, WithoutAFairyTamerTwoEmptyLinesFollowTheMagic) {
    CharacterData character;
    const std::string text = MakeSheetText(character);
    // Items 22 and 24, then no technique and the empty line of item 26.
    EXPECT_NE(text.find("\n魔力\n\n\n\n言語　"), std::string::npos);
    EXPECT_EQ(text.find("妖精魔法契約"), std::string::npos);
}

// The magic block lists the kinds the sheet lists: those whose classes are
// all learned, whatever their power.
TEST_F(SheetTextTest, MagicListsTheKindsTheSheetLists) {
    AddRecords(database.skillTables, {"A表:1000"});
    AddRecords(database.skills, {"秘術師,秘:A表:", "霊術師,霊:A表:"});
    AddRecords(database.bases,
               {"魔力[秘術]:秘術師/知力", "魔力[霊術]:霊術師/知力", "魔力[深淵術]:秘術師/知力"});
    // 禁術 has no base value: a learned kind of power 0.
    AddRecords(database.magicKinds, {"秘術:秘術師", "霊術:霊術師", "深淵術:秘術師&霊術師", "禁術:秘術師"});
    struct Case {
        std::vector<SkillEntry> classes;
        Strings magic;
    };
    // 深淵術 appears only when both of its classes are learned and takes its value from its own base
    // record. MagicRows must give the same name and value pairs as the text.
    const Case cases[] = {
        {{}, {}},
        {{ClassEntry("秘術師", 3)}, {"秘術:3", "禁術:0"}},
        {{ClassEntry("霊術師", 2)}, {"霊術:2"}},
        {{ClassEntry("秘術師", 3), ClassEntry("霊術師", 2)}, {"秘術:3", "霊術:2", "深淵術:3", "禁術:0"}},
    };
    for (const Case& c : cases) {
        CharacterData character;
        character.SetSkills(c.classes);
        SCOPED_TRACE(::testing::PrintToString(c.magic));
        const Strings lines = Lines(character);
        auto line = std::find(lines.begin(), lines.end(), "魔力");
        ASSERT_NE(line, lines.end());
        Strings magic;
        for (++line; line != lines.end() && !line->empty(); ++line) magic.push_back(*line);
        EXPECT_EQ(magic, c.magic);
        Strings sheet;
        for (const auto& row : MagicRows(character).rows) sheet.push_back(row[0] + ":" + row[1]);
        EXPECT_EQ(sheet, c.magic);
    }
}

// Rows above the class level are stored but neither shown nor counted. In the level-1 case the 闇
// cell of row index 1 leaves 闇's class count at 1.
TEST_F(SheetTextTest, FairyContractTable) {
    const struct {
        const char* note;
        int level;
        std::vector<std::pair<int, int>> cells;
        Strings rows;  // the level rows and the three summary rows
    } cases[] = {
        {"土 at levels 1 and 3",
         3,
         {{0, 0}, {2, 0}},
         {"　　１｜―｜○｜　｜　｜　｜　｜　｜―", "　　２｜―｜　｜　｜　｜　｜　｜　｜―",
          "　　３｜―｜○｜　｜　｜　｜　｜　｜―", "クラス｜３｜２｜０｜０｜０｜０｜０｜０",
          "ランク｜３｜４｜０｜０｜０｜０｜０｜０", "召喚　｜―｜３｜０｜０｜０｜０｜０｜―"}},
        {"level 1: no summons",
         1,
         {{0, 5}, {1, 5}},  // a row above the level is not in force
         {"　　１｜―｜　｜　｜　｜　｜　｜○｜―", "クラス｜１｜０｜０｜０｜０｜０｜１｜０",
          "ランク｜１｜０｜０｜０｜０｜０｜１｜０", "召喚　｜―｜０｜０｜０｜０｜０｜０｜―"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        const Strings rows = FairyRows(Tamer(c.level, c.cells));
        // Besides the cases' rows there are three fixed lines: the heading, the column header and
        // the rule between the level rows and the summary.
        ASSERT_EQ(rows.size(), c.rows.size() + 3);
        EXPECT_EQ(rows[1], "レベル｜基｜土｜水｜炎｜風｜光｜闇｜特");
        EXPECT_EQ(rows[2 + c.level], "――――――――――――――――――――");
        for (int k = 0; k < c.level; ++k) EXPECT_EQ(rows[2 + k], c.rows[k]);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(rows[3 + c.level + k], c.rows[c.level + k]);
    }
}

TEST_F(SheetTextTest, FairyTableOfHighLevels) {
    // Every element contracted at every level.
    std::vector<std::pair<int, int>> all;
    for (int row = 0; row < kFairyContractLevels; ++row) {
        for (int element = 0; element < kFairyElements; ++element) all.push_back({row, element});
    }
    const struct {
        int level;
        std::size_t levelRows;
        const char* lastRow;
        const char* classRow;
        const char* rankRow;
        const char* summonRow;
    } cases[] = {
        {12, 12, "　１２｜―｜○｜○｜○｜○｜○｜○｜―", "クラス｜12｜12｜12｜12｜12｜12｜12｜５",
         "ランク｜12｜15｜15｜15｜15｜15｜15｜５", "召喚　｜―｜13｜13｜13｜13｜13｜13｜―"},
        {15, 15, "　１５｜―｜○｜○｜○｜○｜○｜○｜―", "クラス｜15｜15｜15｜15｜15｜15｜15｜５",
         "ランク｜15｜15｜15｜15｜15｜15｜15｜５", "召喚　｜―｜17｜17｜17｜17｜17｜17｜―"},
        // A level from a file beyond the grid's 15 rows.
        {40, 15, "　１５｜―｜○｜○｜○｜○｜○｜○｜―", "クラス｜40｜15｜15｜15｜15｜15｜15｜５",
         "ランク｜40｜15｜15｜15｜15｜15｜15｜５", "召喚　｜―｜31｜31｜31｜31｜31｜31｜―"},
        {2147483647, 15, "　１５｜―｜○｜○｜○｜○｜○｜○｜―", "クラス｜2147483647｜15｜15｜15｜15｜15｜15｜５",
         "ランク｜2147483647｜15｜15｜15｜15｜15｜15｜５", "召喚　｜―｜31｜31｜31｜31｜31｜31｜―"},
    };
    // A level above 15 still prints only 15 level rows. The 基 column shows the level itself in
    // half-width digits, while the element columns stay within 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const Strings rows = FairyRows(Tamer(c.level, all));
        ASSERT_EQ(rows.size(), 2 + c.levelRows + 4);
        EXPECT_EQ(rows[2 + c.levelRows - 1], c.lastRow);
        // One-digit levels take one more full-width space: the columns of
        // rows 9 and 10, and of every other, stand one under the other.
        EXPECT_EQ(rows[2 + 8], "　　９｜―｜○｜○｜○｜○｜○｜○｜―");
        EXPECT_EQ(rows[2 + 9], "　１０｜―｜○｜○｜○｜○｜○｜○｜―");
        // Every level row has the header's byte length, so the table's columns line up at each of
        // these levels.
        for (std::size_t k = 0; k < c.levelRows; ++k) EXPECT_EQ(rows[2 + k].size(), rows[1].size()) << k;
        EXPECT_EQ(rows[3 + c.levelRows], c.classRow);
        EXPECT_EQ(rows[4 + c.levelRows], c.rankRow);
        EXPECT_EQ(rows[5 + c.levelRows], c.summonRow);
    }
}

// A class name shorter than the padded width is filled with full-width spaces to ten characters,
// and a longer one is printed whole. The level takes two columns, with a space before a single
// digit. Part names pad to three characters. Quantities 0 and 1 print no ×, and remarks follow in
// parentheses.
TEST_F(SheetTextTest, ListLines) {
    AddRecords(database.skillTables, {"A表:1000"});
    AddRecords(database.skills, {"とても長い名前のクラスです,長:A表:", "短,短:A表:"});
    AddRecords(database.parts, {"頭:帽子", "背中:外套"});
    CharacterData character;
    character.SetSkills({ClassEntry("とても長い名前のクラスです", 1), ClassEntry("短", 12)});
    const struct {
        const char* name;
        int quantity;
        const char* remarks;
        const char* line;
    } items[] = {
        {"薬", 0, "", "薬"},
        {"薬", 1, "", "薬"},
        {"薬", 3, "", "薬×3"},
        {"薬", 3, "苦い", "薬×3(苦い)"},
    };
    for (const auto& item : items) {
        ItemData record = ParseLine<ItemData>(std::string(item.name) + ":薬草:10,0,0:" + item.remarks);
        record.quantity = item.quantity;
        character.InsertItem(character.GetItemCount(), record);
    }
    const Strings lines = Lines(character);
    EXPECT_TRUE(HasLine(lines, "とても長い名前のクラスです: 1"));
    EXPECT_TRUE(HasLine(lines, "短　　　　　　　　　:12"));
    EXPECT_TRUE(HasLine(lines, "頭　　:"));
    EXPECT_TRUE(HasLine(lines, "背中　:"));
    const auto first = std::find(lines.begin(), lines.end(), "●所持品");
    ASSERT_NE(first, lines.end());
    for (std::size_t i = 0; i < std::size(items); ++i) EXPECT_EQ(*(first + 1 + i), items[i].line);
}

// The memo's CR LF pairs become single line feeds. The memo sits between the 冒険回数 line and the
// application header, with an empty line on each side.
TEST_F(SheetTextTest, MemoLinesBeforeTheApplication) {
    CharacterData character;
    character.SetMemo("a\r\nb");
    EXPECT_NE(MakeSheetText(character).find("冒険回数　:0\n\na\nb\n\n名前　　　|"), std::string::npos);
}

TEST_F(SheetTextTest, ExportFileStem) {
    const struct {
        const char* nickname;
        const char* stem;
    } cases[] = {
        {"ソラ", "ソラ"},
        {"ソ表", "ソ表"},  // second bytes "\" are no separators
        {"", ""},
        {"a.b", "a.b"},
        {"a\\b", "a_b"},
        {"/etc/x", "_etc_x"},
        {"C:x", "C_x"},
        {"..", ".."},  // dots stay: ".txt" always follows
        {"a...b", "a...b"},
        {"..\\..\\x", ".._.._x"},
        {"ソ..\\表", "ソ.._表"},
        {"\x83", "\x83"},  // a lead byte without its second byte
        // A lead byte before a byte that cannot follow it hides nothing.
        {"\x81/..\x81:", "\x81_..\x81_"},
        // What no Windows file name may hold; ｜ and ソ end in "|" and "\".
        {"a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j"},
        {"タブ\t改行\r\n", "タブ_改行__"},
        {"｜ソ", "｜ソ"},
        // Device names, with or without extension, in any letter case.
        {"CON", "_CON"},
        {"nul", "_nul"},
        {"Aux.x", "_Aux.x"},
        {"COM1", "_COM1"},
        {"lpt9", "_lpt9"},
        {"PRN ", "_PRN "},
        {"CONSOLE", "CONSOLE"},
        {"COM10", "COM10"},
        {"ＣＯＮ", "ＣＯＮ"},
    };
    // Strings with an embedded NUL need explicit lengths. The NUL becomes _, and a lead byte
    // followed by NUL does not swallow it.
    const std::string withZero("a\0.txt", 6);
    const std::string leadAndZero("\x81\0", 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        EXPECT_EQ(ExportFileStem(c.nickname), c.stem);
    }
    EXPECT_EQ(ExportFileStem(withZero), "a_.txt");
    EXPECT_EQ(ExportFileStem(leadAndZero), "\x81_");
}

// Writes into a subfolder so the test can check that nothing lands in its parent.
TEST_F(SheetTextTest, OutputWritesBothFilesOfEveryCharacterInsideTheFolder) {
    TempFolder parent;
    const std::string folder = parent.File("out");
    ASSERT_TRUE(CreateFolder(folder));

    CharacterData first;
    first.SetNickname("同名");
    first.SetName("一人目");
    CharacterData second = first;
    second.SetName("二人目");
    AdventureRecord report;
    report.SetTitle("遺跡");
    second.SetAdventureRecords({report});
    CharacterData escaping;
    escaping.SetNickname("..\\..\\逃げ");
    CharacterData device;
    device.SetNickname("CON");
    // Both 同名 characters map to the same file names, so the second overwrites the first. The
    // separators of 逃げ's nickname become _, which keeps its files inside out, and CON gets a
    // leading _.
    OutputCharacterTexts({first, second, escaping, device}, folder);

    // The later character of one nickname wins.
    EXPECT_EQ(Split(parent.Read("out/同名.txt"), "\r\n", 2)[0], "名前:同名(二人目)");
    EXPECT_EQ(parent.Read("out/同名-冒険記録.txt"),
              ReplaceAll(MakeAdventureRecordText(second), "\n", "\r\n"));
    EXPECT_EQ(Split(parent.Read("out/.._.._逃げ.txt"), "\r\n", 2)[0], "名前:..\\..\\逃げ()");
    EXPECT_TRUE(FileExists(folder + "/.._.._逃げ-冒険記録.txt"));
    EXPECT_FALSE(FileExists(parent.File("逃げ.txt")));
    // The console's name is a file of its own.
    EXPECT_EQ(Split(parent.Read("out/_CON.txt"), "\r\n", 2)[0], "名前:CON()");
    EXPECT_TRUE(FileExists(folder + "/_CON-冒険記録.txt"));
    EXPECT_FALSE(FileExists(parent.File("../逃げ.txt")));
}

}  // namespace
