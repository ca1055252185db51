/*
 * Tests the values CharacterData derives from its base values, ability dice, growth, classes and
 * equipment, looked up in database tables that each test fills through AddRecords. A class
 * record's last field holds codes such as name+n, name=n or name(能力値)+n that shift the derived
 * values. ScenarioTest builds one complete character whose every number is worked out by hand.
 * AdjustedCharacter overrides three virtual methods to show that the derived values are computed
 * through them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

class DerivedValuesTest : public CharacterFixture {
protected:
    // A character whose only class carries the code.
    static CharacterData WithCode(const std::string& code) {
        // The record line is name and short name, an empty table field, then the code; the
        // character gets level 1 in that class.
        database.skills.AddOrReplace(ParseLine<SkillData>("符号,Cod::" + code));
        CharacterData character;
        character.SetSkills({ClassEntry("符号", 1)});
        return character;
    }

    // Abilities straight from the dice: base values 0, no growth.
    static void SetAbilities(CharacterData& character, const AbilityValues& values) {
        character.SetBaseValues({0, 0, 0});
        // With zero base values and no growth, each ability equals its die, so the expected
        // numbers read straight off.
        character.SetAbilityDice(values);
    }
};

TEST_F(DerivedValuesTest, AbilityAndBonus) {
    CharacterData character = WithCode("HPボーナス+1,筋力+2,知力ボーナス-1");
    character.SetBaseValues({1, 2, 3});
    character.SetAbilityDice({12, 11, 10, -7, 20, -4});
    character.SetGrowth({0, 0, 1, 0, 0, 0});
    // Ability i adds base value i / 2, its die, growth and codes: 器用度 is 1 + 12 = 13, 生命力 2 - 7 =
    // -5, 知力 3 + 20 = 23. The bonus is (ability + extra) / 6 plus any ボーナス code. So 器用度 with extra
    // 5 gives 18 / 6 = 3, 生命力 with -3 gives -8 / 6 = -1, and an empty name gives -7 / 6 = -1.
    const struct {
        const char* name;
        int extra;
        int ability;
        int bonus;
    } cases[] = {
        {"器用度", 0, 13, 2},   {"敏捷度", 0, 12, 2},
        {"筋力", 0, 15, 2},                          // 2 + 10 + 1 growth + 2 from the code
        {"生命力", 0, -5, 0},                        // truncation towards zero, not -1
        {"生命力", -3, -5, -1}, {"知力", 0, 23, 2},  // 3 less 1 from the code
        {"精神力", 0, -1, 0},   {"器用度", 5, 13, 3},
        {"HP", 13, 0, 3},  // no ability: extra / 6 and the code
        {"", -7, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.extra);
        EXPECT_EQ(character.GetAbility(c.name), c.ability);
        EXPECT_EQ(character.GetAbilityBonus(c.name, c.extra), c.bonus);
    }
}

TEST_F(DerivedValuesTest, Movement) {
    // Limited move is 3 plus the 制限移動基準値 code, but here no more than 敏捷度: 12 caps 13 to 12, and 2
    // caps 3 to 2. Full move is three times the move, so 移動力-5 gives 7 and 21 while limited stays
    // 3.
    const struct {
        const char* code;
        int agility;
        int limited, move, full;
    } cases[] = {
        {"", 20, 3, 20, 60},
        {"制限移動基準値+10", 20, 13, 20, 60},
        {"制限移動基準値+10", 12, 12, 12, 36},
        {"", 2, 2, 2, 6},
        {"移動力-5", 12, 3, 7, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.agility);
        CharacterData character = WithCode(c.code);
        SetAbilities(character, {0, c.agility, 0, 0, 0, 0});
        EXPECT_EQ(character.GetLimitedMove(), c.limited);
        EXPECT_EQ(character.GetMove(), c.move);
        EXPECT_EQ(character.GetFullMove(), c.full);
    }
}

TEST_F(DerivedValuesTest, AdventurerLevelCountsClassesWhoseTableStartsAboveZero) {
    // ファイター counts because A表 starts at 1000. 一般技能 does not, since 一般表 starts at 0, and neither
    // does 無表, whose table is not in the database.
    AddRecords(database.skillTables, {"A表:1000,1000", "一般表:0,500"});
    AddRecords(database.skills,
               {"ファイター,F:A表:", "一般技能,G:一般表:", "無表,N:無い表:", "冒険者レベル,X:一般表:"});
    const struct {
        std::vector<SkillEntry> classes;
        int level;
    } cases[] = {
        {{ClassEntry("ファイター", 5), ClassEntry("一般技能", 7)}, 5},
        {{ClassEntry("一般技能", 7), ClassEntry("無表", 9)}, 0},
        {{}, 0},
        {{ClassEntry("ファイター", 2), ClassEntry("冒険者レベル", 8)},
         8},  // a class of that name is found first
    };
    for (const auto& c : cases) {
        CharacterData character;
        character.SetSkills(c.classes);
        EXPECT_EQ(character.GetSkillLevel("冒険者レベル"), c.level);
    }
    CharacterData character;
    character.SetSkills({ClassEntry("ファイター", 5), ClassEntry("ファイター", 9)});
    EXPECT_EQ(character.GetSkillLevel("ファイター"), 5);  // the first entry of that name
    EXPECT_EQ(character.GetSkillLevel("スカウト"), 0);
}

TEST_F(DerivedValuesTest, HitAndMentalPoints) {
    AddRecords(database.skillTables, {"A表:1000"});
    AddRecords(database.magicKinds, {"真語魔法:ソーサラー", "操霊魔法:ソーサラー", "神聖魔法:プリースト"});
    AddRecords(database.skills, {"ソーサラー,S:A表:HP+2", "プリースト,P:A表:MP+4", "魔法無効,M::MP=0"});
    CharacterData character;
    SetAbilities(character, {0, 0, 0, 14, 0, 12});
    character.SetSkills({ClassEntry("ソーサラー", 4), ClassEntry("プリースト", 2)});
    EXPECT_EQ(character.GetMagicLevelTotal(), 4 + 4 + 2);  // a class of two kinds counts twice
    // Both classes count and the higher level, 4, is used; a sum of 6 would not give this. Then
    // come 生命力 14 and ソーサラー's HP+2.
    EXPECT_EQ(character.GetHP(), 3 * 4 + 14 + 2);
    EXPECT_EQ(character.GetMP(), 3 * 10 + 12 + 4);
    character.SetSkills(
        {ClassEntry("ソーサラー", 4), ClassEntry("プリースト", 2), ClassEntry("魔法無効", 1)});
    // MP=0 sets the result outright rather than adding.
    EXPECT_EQ(character.GetMP(), 0);
}

TEST_F(DerivedValuesTest, BaseCandidatesFromCodes) {
    const CharacterData character = WithCode(
        "技[基準]+スカウト/敏捷度,技[基準]-ファイター/器用度,技[基準]-無い/器用度,技[基準],"
        "技[基準]-スカウト/敏捷度,技[基準]+レンジャー/器用度");
    // The input holds ファイター/器用度 twice, and the codes both add and remove スカウト/敏捷度. The expected
    // list holds each survivor once and gains レンジャー/器用度 at the end.
    EXPECT_EQ(character.GetBaseCandidates({"ファイター/器用度", "スカウト/敏捷度", "ファイター/器用度"},
                                          "技[基準]"),
              (Strings{"ファイター/器用度", "スカウト/敏捷度", "レンジャー/器用度"}));
    // Codes for another base name leave the given list as it is.
    EXPECT_EQ(character.GetBaseCandidates({"A/B"}, "他[基準]"), Strings{"A/B"});
}

TEST_F(DerivedValuesTest, BestBaseOfACheck) {
    AddRecords(database.bases,
               {"技:ファイター/器用度,グラップラー/器用度", "力:グラップラー/筋力,ファイター/器用度"});
    AddRecords(database.judges, {"聞き耳:スカウト/知力"});
    AddRecords(database.judgeItems, {"聞き耳:ファイター/筋力", "鍵開け:スカウト/器用度"});
    AddRecords(database.skills,
               {"ファイター,F::", "グラップラー,G::", "スカウト,S::", "未知技能加算,U::技+2,力+1"});
    // In 技 both bases sum to 3 + 2, and the first listed wins. In 力, グラップラー/筋力 gives 3 + 0 and
    // ファイター/器用度 gives 2 + 2, so the latter wins. With no listed class, the value is only the 技+2
    // code, leaving the bonus out. With every ability at 0, no base is chosen at all.
    const struct {
        const char* label;
        std::vector<SkillEntry> classes;
        AbilityValues abilities;
        const char* check;
        const char* best;
        int level, bonus, value;
    } cases[] = {
        {"equal sums keep the first",
         {ClassEntry("ファイター", 3), ClassEntry("グラップラー", 3)},
         {12, 0, 0, 0, 0, 0},
         "技",
         "ファイター/器用度",
         3,
         2,
         5},
        {"the higher sum wins",
         {ClassEntry("ファイター", 2), ClassEntry("グラップラー", 3)},
         {12, 0, 0, 0, 0, 0},
         "力",
         "ファイター/器用度",
         2,
         2,
         4},
        {"no class: the bonus alone picks, the value is untrained",
         {ClassEntry("未知技能加算", 1)},
         {12, 0, 0, 0, 0, 0},
         "技",
         "ファイター/器用度",
         0,
         2,
         2},
        {"nothing positive: no base", {ClassEntry("未知技能加算", 1)}, {0, 0, 0, 0, 0, 0}, "技", "", 0, 0, 2},
        {"unknown check", {ClassEntry("ファイター", 3)}, {12, 0, 0, 0, 0, 0}, "何か", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CharacterData character;
        SetAbilities(character, c.abilities);
        character.SetSkills(c.classes);
        EXPECT_EQ(character.FindBestBase(c.check, 0), c.best);
        EXPECT_EQ(character.GetBaseLevel(c.check, 0), c.level);
        EXPECT_EQ(character.GetBaseBonus(c.check, 0), c.bonus);
        EXPECT_EQ(character.GetCheckValue(c.check), c.value);
    }

    // Judge checks come from section 判定 when it holds the name, otherwise
    // from 判定道具.
    CharacterData character;
    SetAbilities(character, {12, 0, 24, 0, 6, 0});
    character.SetSkills({ClassEntry("スカウト", 1), ClassEntry("ファイター", 1)});
    EXPECT_EQ(character.FindBestJudgeBase("聞き耳", 0), "スカウト/知力");
    EXPECT_EQ(character.FindBestJudgeBase("鍵開け", 0), "スカウト/器用度");
    EXPECT_EQ(character.FindBestJudgeBase("無い判定", 0), "");
}

// An untrained check has level 0 even when a class that the database no
// longer holds (an entry without a name) has a level.
TEST_F(DerivedValuesTest, UntrainedCheckIgnoresANamelessClass) {
    AddRecords(database.bases, {"魔物知識:セージ/知力"});
    CharacterData character;
    // A SkillEntry made from a default SkillData has an empty name, so it matches no class in the
    // base list.
    character.SetSkills({SkillEntry(SkillData(), 7)});
    EXPECT_EQ(character.FindBestBase("魔物知識", 0), "");
    EXPECT_EQ(character.GetBaseLevel("魔物知識", 0), 0);
    EXPECT_EQ(character.GetCheckValue("魔物知識"), 0);
}

TEST_F(DerivedValuesTest, AbilityModifierOfACheckMovesTheBonus) {
    AddRecords(database.bases, {"回避力:ファイター/敏捷度"});
    // 回避力(能力値)+6 goes into the ability before the division by 6, while 回避力+1 is added only to the
    // check value.
    AddRecords(database.skills, {"ファイター,F::回避力(能力値)+6,回避力+1"});
    CharacterData character;
    SetAbilities(character, {0, 12, 0, 0, 0, 0});
    character.SetSkills({ClassEntry("ファイター", 4)});
    EXPECT_EQ(character.GetEvasionLevel(), 4);
    EXPECT_EQ(character.GetEvasionBonus(), 3);  // (12 + 6) / 6
    EXPECT_EQ(character.GetCheckValue("回避力"), 4 + 3 + 1);
}

TEST_F(DerivedValuesTest, MagicValues) {
    AddRecords(database.bases, {"魔力[真語魔法]:ソーサラー/知力", "魔力[神聖魔法]:プリースト/知力"});
    AddRecords(database.magicKinds, {"真語魔法:ソーサラー", "神聖魔法:プリースト"});
    // Only the unqualified and 真語魔法 modifiers reach these values. 魔力(能力値)+0 adds nothing, and the
    // 神聖魔法 entries stay unused because the character holds no プリースト.
    AddRecords(database.skills,
               {"ソーサラー,S::魔力+1,魔力[真語魔法]+2,魔力[真語魔法](能力値)+6,魔力(能力値)+0,"
                "行使判定+1,行使判定[真語魔法]+2,魔法ダメージ+3,回復量[真語魔法]+4,回復量[神聖魔法]+9,"
                "行使判定[神聖魔法]+9,軽減+1,軽減[炎]+2"});
    CharacterData character;
    SetAbilities(character, {0, 0, 0, 0, 13, 0});
    character.SetSkills({ClassEntry("ソーサラー", 3)});
    const int power = 3 + (13 + 6) / 6 + 1 + 2;
    EXPECT_EQ(character.GetMagicPower("真語魔法"), power);
    EXPECT_EQ(character.GetCastingValue("真語魔法"), power + 1 + 2);
    EXPECT_EQ(character.GetMagicDamage("真語魔法"), power + 3);
    EXPECT_EQ(character.GetHealing("真語魔法"), power + 4);
    // No class of the kind: nothing, whatever the modifiers say.
    EXPECT_EQ(character.GetMagicPower("神聖魔法"), 0);
    EXPECT_EQ(character.GetCastingValue("神聖魔法"), 0);
    EXPECT_EQ(character.GetMagicDamage("神聖魔法"), 0);
    EXPECT_EQ(character.GetHealing("神聖魔法"), 0);
    // 軽減+1 applies to every element, and 軽減[炎]+2 only to 炎.
    EXPECT_EQ(character.GetReduction("炎"), 3);
    EXPECT_EQ(character.GetReduction("水"), 1);
}

TEST_F(DerivedValuesTest, ValuesAtTheEndsOfTheRangeDoNotOverflow) {
    AddRecords(database.skillTables, {"A表:1"});
    // Each sum here would overflow int; the results are held at INT_MAX or INT_MIN instead.
    AddRecords(database.skills,
               {"巨人,G:A表:HP+2147483647,移動力+2147483647,生命力+2147483647,MP+2147483647"});
    AddRecords(database.magicKinds, {"一:巨人", "二:巨人"});
    CharacterData character;
    character.SetBaseValues({INT_MAX, INT_MAX, INT_MIN});
    character.SetAbilityDice({INT_MAX, INT_MAX, 0, 0, INT_MIN, INT_MIN});
    character.SetSkills({ClassEntry("巨人", INT_MAX)});
    EXPECT_EQ(character.GetAbility("器用度"), INT_MAX);
    EXPECT_EQ(character.GetAbility("知力"), INT_MIN);
    // The division works as if no overflow occurred: (2147483647 + 2147483647) / 6 = 715827882,
    // which is 357913941 twice.
    EXPECT_EQ(character.GetAbilityBonus("器用度", INT_MAX), INT_MAX / 6 + 357913941);
    EXPECT_EQ(character.GetHP(), INT_MAX);
    EXPECT_EQ(character.GetFullMove(), INT_MAX);
    // 巨人 belongs to two magic kinds, so INT_MAX is counted twice and held at INT_MAX.
    EXPECT_EQ(character.GetMagicLevelTotal(), INT_MAX);
    EXPECT_EQ(character.GetMP(), INT_MAX);
    EXPECT_EQ(character.GetGrowthTotal(), 0);
    character.SetGrowth({INT_MAX, INT_MAX, 0, 0, 0, 0});
    // Two growths of INT_MAX are held at INT_MAX rather than wrapping.
    EXPECT_EQ(character.GetGrowthTotal(), INT_MAX);
}

// A small but complete character; every number below is worked out by hand
// from the database lines.
class ScenarioTest : public DerivedValuesTest {
protected:
    void SetUp() override {
        DerivedValuesTest::SetUp();
        // Level costs add up as A表 levels 1 to 5 = 7000, B表 levels 1 to 3 = 2500 and B表 levels 1
        // to 2 = 1500: the three terms of GetUsedExperience below.
        AddRecords(database.skillTables,
                   {"A表:1000,1000,1500,1500,2000,2500", "B表:500,1000,1000,1500", "一般表:0"});
        AddRecords(database.skills, {"ファイター,Fig:A表:", "ソーサラー,Sor:B表:行使判定[真語魔法]+1",
                                     "スカウト,Sco:B表:", "一般技能,Gen:一般表:HP+1"});
        AddRecords(database.bases,
                   {"回避力:ファイター/敏捷度,スカウト/敏捷度", "生命抵抗力:冒険者レベル/生命力",
                    "精神抵抗力:冒険者レベル/精神力", "魔力[真語魔法]:ソーサラー/知力",
                    "魔力[神聖魔法]:プリースト/精神力", "先制力:スカウト/敏捷度", "魔物知識:セージ/知力"});
        AddRecords(database.magicKinds, {"真語魔法:ソーサラー", "神聖魔法:プリースト"});
        AddRecords(database.traits, {"剣の加護:生命抵抗力+1:生命抵抗力+2", "器用:器用度+2"});
        AddRecords(database.tribes, {"人間,人:剣の加護,器用:2d,2d,2d,2d,2d,2d"});
        AddRecords(database.battleSkills, {"回避行動,1,0:回避力+1", "魔力強化,1,0:魔力+1"});
        AddRecords(database.autoBattleSkills,
                   {"頑強:ファイター>=5,グラップラー>=5:HP+15", "鋭い目:スカウト>=3:先制力+1"});
        AddRecords(database.techniques, {"ガゼルフット:練技:回避力+1"});
        AddRecords(database.weaponCategories, {"ソード,剣:"});
        AddRecords(database.protectorCategories, {"非金属鎧,非:", "盾,盾:"});
        AddRecords(database.parts, {"右手:指輪", "左手:指輪", "頭:帽子"});

        character.SetRace(database.tribes.FindByName("人間"));
        character.SetBaseValues({8, 6, 7});
        // 器用度 is 8 + 6 + 1 + 2 = 17, 筋力 6 + 10 + 2 = 18, 知力 7 + 10 + 1 = 18 with the ring, and 精神力
        // 7 + 5 + 1 = 13.
        character.SetAbilityDice({6, 5, 10, 7, 10, 5});
        character.SetGrowth({1, 0, 2, 0, 0, 1});
        character.SetSkills({ClassEntry("ファイター", 5), ClassEntry("ソーサラー", 3),
                             ClassEntry("スカウト", 2), ClassEntry("一般技能", 9)});
        character.SetBattleSkills(0, {"回避行動", "魔力強化"});
        character.SetTechniques({{"練技", {database.techniques.FindByName("ガゼルフット")}}});
        character.SetWeapon(0,
                            ParseLine<WeaponData>("ブロードソード:ソード:B:1H:14,0,19,10,0,0,0::340,0,0:"));
        character.EquipWeapon(0);
        character.SetProtector(0, ParseLine<ProtectorData>("ハードレザー:非金属鎧:B:13,0,4::150,0,0:"));
        character.SetProtector(1, ParseLine<ProtectorData>("バックラー:盾:A:1,1,0:回避力+1:60,0,0:"));
        character.EquipProtector(0);
        character.EquipProtector(1);
        character.SetOrnament(0, ParseLine<OrnamentData>("知性の指輪:指輪:知力+1:500,0,0:"));
        character.EquipOrnament("右手", 0);
        ItemData food = ParseLine<ItemData>("保存食:食料:50,0,0:");
        food.quantity = 7;
        character.SetItem(0, food);
        character.SetExperience(13000);
    }

    CharacterData character;
};

TEST_F(ScenarioTest, DerivedValuesOfACompleteCharacter) {
    // 技 8, 体 6, 心 7; 器用度 has the race's +2, 知力 the ring's +1.
    const struct {
        const char* name;
        int ability, bonus;
    } abilities[] = {
        {"器用度", 17, 2}, {"敏捷度", 13, 2}, {"筋力", 18, 3},
        {"生命力", 13, 2}, {"知力", 18, 3},   {"精神力", 13, 2},
    };
    for (const auto& a : abilities) {
        EXPECT_EQ(character.GetAbility(a.name), a.ability) << a.name;
        EXPECT_EQ(character.GetAbilityBonus(a.name, 0), a.bonus) << a.name;
    }
    EXPECT_EQ(character.GetSkillLevel("冒険者レベル"), 5);  // the general class does not count
    // 頑強 needs ファイター at 5, which is met; 鋭い目 needs スカウト at 3, and スカウト is only 2.
    EXPECT_EQ(NamesOf(Drain(character.CreateAutoBattleSkillIterator())), Strings{"頑強"});
    // One HP comes from the 一般技能 code and 15 from 頑強.
    EXPECT_EQ(character.GetHP(), 3 * 5 + 13 + 1 + 15);
    EXPECT_EQ(character.GetMP(), 3 * 3 + 13);
    // The traits are not strengthened on the first page: the first code.
    EXPECT_EQ(character.GetCheckValue("生命抵抗力"), 5 + 2 + 1);
    EXPECT_EQ(character.GetCheckValue("精神抵抗力"), 5 + 2);
    EXPECT_EQ(character.GetEvasionLevel(), 5);
    // ファイター 5 beats スカウト 2 on the same 敏捷度 13, whose bonus is 13 / 6 = 2.
    EXPECT_EQ(character.GetEvasionBonus(), 2);
    // 回避行動, ガゼルフット and the buckler's own code.
    EXPECT_EQ(character.GetRevisionTotal("回避力", ""), 3);
    EXPECT_EQ(character.GetCheckValue("回避力"), 5 + 2 + 3);
    // スカウト 2 plus bonus 2, without 鋭い目's 先制力+1.
    EXPECT_EQ(character.GetCheckValue("先制力"), 2 + 2);
    // 魔物知識 needs セージ, which the character lacks.
    EXPECT_EQ(character.GetCheckValue("魔物知識"), 0);
    // 知力 18 gives bonus 3, and 魔力強化 adds 1; casting then adds ソーサラー's 行使判定[真語魔法]+1.
    EXPECT_EQ(character.GetMagicPower("真語魔法"), 3 + 3 + 1);
    EXPECT_EQ(character.GetCastingValue("真語魔法"), 3 + 3 + 1 + 1);
    EXPECT_EQ(character.GetMagicDamage("真語魔法"), 7);
    EXPECT_EQ(character.GetHealing("真語魔法"), 7);
    EXPECT_EQ(character.GetMagicPower("神聖魔法"), 0);
    EXPECT_EQ(character.GetMove(), 13);
    EXPECT_EQ(character.GetFullMove(), 39);
    EXPECT_EQ(character.GetLimitedMove(), 3);
    EXPECT_EQ(character.GetUsedExperience(), 7000 + 2500 + 1500);
    // 13000 earned less 11000 used.
    EXPECT_EQ(character.GetRemainingExperience(), 2000);
    EXPECT_EQ(character.GetTotalPrice(), 340 + 150 + 60 + 500 + 50 * 7);
    // Parts come back in the order of the parts table.
    EXPECT_EQ(NamesOf(character.GetParts()), (Strings{"右手", "左手", "頭"}));

    // Taking the ring off lowers 知力 to 17 and the bonus to 2.
    character.UnequipOrnament("右手");
    EXPECT_EQ(character.GetMagicPower("真語魔法"), 3 + 2 + 1);
}

// What the session copy does: overrides of the three virtual operations
// reach every value built on them.
class AdjustedCharacter : public CharacterData {
public:
    // Added to the inherited ability and to its bonus, indexed in the same ability order as the
    // dice.
    AbilityValues valueAdjustments = {};
    AbilityValues bonusAdjustments = {};

    // Names that are not abilities give 0 here without calling the base method.
    int GetAbility(const std::string& name) const override {
        const int i = AbilityIndex(name);
        return i < 0 ? 0 : CharacterData::GetAbility(name) + valueAdjustments[i];
    }
    // Rebuilds the bonus from the overridden GetAbility, so valueAdjustments reach it, then adds
    // the bonus adjustment and any ボーナス code.
    int GetAbilityBonus(const std::string& name, int extra) const override {
        const int i = AbilityIndex(name);
        return (GetAbility(name) + extra) / 6 + (i < 0 ? 0 : bonusAdjustments[i]) +
               GetRevisionTotal(name + "ボーナス", "");
    }
    int GetLimitedMove() const override { return GetAbility("敏捷度"); }
};

TEST_F(ScenarioTest, OverriddenAbilitiesReachEveryDerivedValue) {
    AdjustedCharacter session;
    // Copies only the CharacterData part into session; the adjustments start at zero.
    static_cast<CharacterData&>(session) = character;
    session.valueAdjustments = {0, 5, 0, 6, 0, 0};  // 敏捷度 18, 生命力 19
    session.bonusAdjustments = {0, 0, 0, 0, 2, 0};  // 知力 bonus 5
    const CharacterData& viewed = session;
    // 生命力 19 replaces 13, and 16 is 一般技能's 1 plus 頑強's 15.
    EXPECT_EQ(viewed.GetHP(), 3 * 5 + 19 + 16);
    // The bonus is 19 / 6 = 3.
    EXPECT_EQ(viewed.GetCheckValue("生命抵抗力"), 5 + 3 + 1);
    EXPECT_EQ(viewed.GetEvasionBonus(), 3);
    EXPECT_EQ(viewed.GetCheckValue("回避力"), 5 + 3 + 3);
    EXPECT_EQ(viewed.GetMove(), 18);
    EXPECT_EQ(viewed.GetLimitedMove(), 18);
    // The 知力 bonus is 18 / 6 + 2 = 5.
    EXPECT_EQ(viewed.GetMagicPower("真語魔法"), 3 + 5 + 1);
    EXPECT_EQ(viewed.GetCastingValue("真語魔法"), 3 + 5 + 1 + 1);
    // Each %name becomes the value it names: 知力ボーナス gives 5, and 魔力 gives 9.
    EXPECT_EQ(viewed.ExpandReferences("+%知力ボーナス,+%魔力"), "+5,+9");
    // The character it was copied from is untouched.
    EXPECT_EQ(character.GetHP(), 44);
    EXPECT_EQ(character.GetLimitedMove(), 3);
}

}  // namespace
