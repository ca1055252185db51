/*
 * Checks the magic page model against a small rule set: the spell level a character reaches per
 * kind, the level-grouped spell combo, range text arithmetic, the texts for one chosen spell, the
 * healing critical, power rows and cost totals, and dice template text. Before each fixture test,
 * SetUp adds skills, magic kinds, one base and seven spell lines. The tests then set classes or
 * open a session with codes and effects, and compare each result with hand-worked numbers, several
 * of them pushing INT_MAX or INT_MIN to show that sums saturate.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "session/MagicPageModel.h"
#include "tests/unit/SessionFixture.h"

namespace {

using Lines = std::vector<std::string>;

class MagicPageModelTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        AddRecords(database.skills, {"秘術師,秘::", "霊術師,霊::", "プリースト,神::"});
        // A kind lists the classes that may use it, joined by &; 無名 lists none, and LevelOfAKind
        // expects that to give the full 15.
        AddRecords(database.magicKinds, {"秘術:秘術師", "合成術:秘術師&霊術師", "無名:"});
        AddRecords(database.bases, {"魔力[秘術]:秘術師/知力"});
        // Spell line: name:kind,level,type:cost:power,critical:target:range:
        // resistance:duration:attribute:remarks
        AddRecords(database.magics, {
                                        "光球:秘術,1,攻撃:1:10,10:1体:30m/1体:半減:一瞬:光:",
                                        "癒し:秘術,1,回復:3:10,13:1体:接触:なし:一瞬::",
                                        "盾:秘術,1,補助:2:,0:術者:術者:なし:3ラウンド::守る",
                                        "雷撃:秘術,3,攻撃:5:30,10:1体:20m/射撃:半減:一瞬:雷:",
                                        "念話:秘術,3,その他:1:,0:1体:10m:なし:1分::",
                                        "大爆発:秘術,6,攻撃:12:50,10:1エリア:30m/半径5m:半減:一瞬:炎:",
                                        "霊弾:合成術,2,攻撃:2:20,10:1体:仁m:半減:一瞬::",
                                    });
    }
};

// 合成術 with 秘術師 5 and 霊術師 3 gives 3, and lacking 霊術師 gives 0. An unknown kind such as 無い reads like
// one with no classes.
TEST_F(MagicPageModelTest, LevelOfAKind) {
    const struct {
        const char* kind;
        std::vector<SkillEntry> classes;
        int level;
    } cases[] = {
        {"合成術", {ClassEntry("秘術師", 5), ClassEntry("霊術師", 3)}, 3},  // the lowest of its classes
        {"合成術", {ClassEntry("秘術師", 5)}, 0},
        {"秘術", {}, 0},
        {"秘術", {ClassEntry("秘術師", 20)}, 15},  // never above 15
        {"無名", {}, 15},                          // a kind without classes
        {"無い", {}, 15},
    };
    for (const auto& c : cases) {
        // SetSkills must replace the class list, since the empty third case expects 0 right after
        // 秘術師 5 was set.
        character.SetSkills(c.classes);
        EXPECT_EQ(SpellLevelOfKind(character, c.kind), c.level) << c.kind;
    }
}

// For 秘術 at level 3 and type 攻撃, 光球 (level 1) and 雷撃 (level 3) qualify while 大爆発 (level 6) lies
// above. A separator goes before each level that has a spell, and a type no spell has, like 支援,
// gives nothing.
TEST_F(MagicPageModelTest, SpellComboHoldsOnlyLevelsWithSpells) {
    const std::string s1 = SpellSeparator(1), s3 = SpellSeparator(3), s6 = SpellSeparator(6);
    EXPECT_EQ(s1, "-------------------------1レベル-------------------------");
    const struct {
        const char* kind;
        int level;
        const char* type;
        Lines lines;
    } cases[] = {
        {"秘術", 3, "攻撃", {s1, "光球", s3, "雷撃"}},  // no level 2 separator
        {"秘術", 2, "攻撃", {s1, "光球"}},
        {"秘術", 3, "回復", {s1, "癒し"}},
        {"秘術", 3, "支援", {}},
        {"秘術", 3, "その他", {s1, "盾", s3, "念話"}},  // 補助 and その他 alike
        {"秘術", 0, "攻撃", {}},
        {"秘術", -5, "攻撃", {}},
        {"", 3, "攻撃", {}},
        {"秘術", 15, "攻撃", {s1, "光球", s3, "雷撃", s6, "大爆発"}},
        // A huge typed level lists what the table holds, and no more.
        {"秘術", INT_MAX, "攻撃", {s1, "光球", s3, "雷撃", s6, "大爆発"}},
        {"合成術", 3, "攻撃", {SpellSeparator(2), "霊弾"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.level << " " << c.type);
        EXPECT_EQ(SpellComboLines(c.kind, c.level, c.type), c.lines);
    }
    // A huge value yields 6, a negative one 0, and 4 passes unchanged, matching the INT_MAX combo
    // case above that lists spells only up to level 6.
    EXPECT_EQ(ClampSpellLevel(INT_MAX), 6);
    EXPECT_EQ(ClampSpellLevel(4), 4);
    EXPECT_EQ(ClampSpellLevel(-1), 0);
}

// A leading number of metres gets the modifier added and the rest is kept, so 30m/1体 with +10
// gives 40m/1体. A bare number gains the m sign, text without a leading number is returned
// unchanged, and 10 plus INT_MAX stops at INT_MAX.
TEST(MagicPageArithmetic, RangeText) {
    const struct {
        const char* range;
        int modifier;
        const char* text;
    } cases[] = {
        {"30m/1体", 10, "40m/1体"},
        {"30m/半径5m", -5, "25m/半径5m"},
        {"術者", 10, "術者"},
        {"接触", 0, "接触"},
        {"0m", 10, "0m"},  // no leading number of metres
        {"10", 5, "15m"},
        {"10m", INT_MAX, "2147483647m"},
        // 仁 is 90 6D: its trail byte is no metre sign.
        {"30仁m/1体", 10, "40m/1体"},
        {"仁", 10, "仁"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpellRangeText(c.range, c.modifier), c.text) << c.range;
}

TEST_F(MagicPageModelTest, ChosenSpellTexts) {
    // Both range codes apply to a 秘術 spell, so 光球's 30m grows by 5+5 to 40m; 軽減[秘術]+1 is a cost
    // reduction of 1.
    Session("魔法射程+5,魔法射程[秘術]+5,軽減[秘術]+1", {ClassEntry("秘術師", 3)});
    SpellTexts texts = GetSpellTexts(SessionCharacter(), "秘術", "光球", "攻撃");
    EXPECT_EQ(texts.target, "1体");
    EXPECT_EQ(texts.range, "40m/1体");
    EXPECT_EQ(texts.resistance, "半減");
    EXPECT_EQ(texts.duration, "一瞬");
    EXPECT_EQ(texts.attribute, "光");
    // 光球's table cost of 1 stays 1 despite the reduction, while 雷撃 below drops from 5 to 4.
    EXPECT_EQ(texts.cost, 1);
    EXPECT_EQ(texts.power, "10");
    EXPECT_EQ(texts.critical, 10);

    texts = GetSpellTexts(SessionCharacter(), "秘術", "雷撃", "攻撃");
    EXPECT_EQ(texts.cost, 4);
    texts = GetSpellTexts(SessionCharacter(), "秘術", "盾", "その他");
    EXPECT_EQ(texts.range, "術者");
    EXPECT_EQ(texts.power, "");  // a spell without power
    EXPECT_EQ(texts.remarks, "守る");

    // A separator line reads a default record: empty texts, power 0.
    texts = GetSpellTexts(SessionCharacter(), "秘術", SpellSeparator(1), "攻撃");
    EXPECT_EQ(texts.target, "");
    EXPECT_EQ(texts.range, "");
    EXPECT_EQ(texts.power, "0");
    EXPECT_EQ(texts.cost, 0);

    // A situational reduction of 5 leaves a cost of 1.
    AddEffect("集中:状態:1:軽減+5");
    EXPECT_EQ(GetSpellTexts(SessionCharacter(), "秘術", "雷撃", "攻撃").cost, 1);
}

// 癒し's table critical is 13; 回復クリティカル, given as a code or through an effect line, lowers it to 10.
TEST_F(MagicPageModelTest, HealingCritical) {
    const struct {
        const char* code;
        const char* effect;
        const char* type;
        int critical;
    } cases[] = {
        {"", "", "回復", 13},
        {"回復クリティカル", "", "回復", 10},
        {"", "癒しの風:補助魔法:3:回復クリティカル", "回復", 10},
        {"回復クリティカル", "", "攻撃", 13},  // only the healing type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.effect << " " << c.type);
        SessionCharacterData& session = Session(c.code);
        session.ResetSession();
        if (*c.effect) AddEffect(c.effect);
        EXPECT_EQ(GetSpellTexts(session, "秘術", "癒し", c.type).critical, c.critical);
    }
}

TEST_F(MagicPageModelTest, PowerRowsAndCost) {
    AddRecords(database.skills, {"秘術師,秘::行使判定+1,魔法ダメージ[秘術]+2,回復量+3"});
    // Power 5 is class level 3 plus 2 that comes from the fifth ability value of 12.
    character.SetAbilityDice({0, 0, 0, 0, 12, 0});
    character.SetSkills({ClassEntry("秘術師", 3)});
    const int power = 3 + 2;
    EXPECT_EQ(character.GetMagicPower("秘術"), power);
    // The two trailing arguments, 2 and -1, together add 1 to every row, giving a total of 6. Each
    // row then adds its own skill modifier: casting +1 gives 7, damage +2 gives 8, healing +3
    // gives 9.
    const MagicRowValues rows = GetMagicRowValues(character, "秘術", power, 2, -1);
    EXPECT_EQ(rows.total, power + 1);
    EXPECT_EQ(rows.casting, power + 1 + 1);
    EXPECT_EQ(rows.damage, power + 2 + 1);
    EXPECT_EQ(rows.healing, power + 3 + 1);
    EXPECT_EQ(GetMagicRowValues(character, "秘術", INT_MAX, INT_MAX, INT_MAX).total, INT_MAX);

    // The total is cost times multiplier less reduction, where a multiplier below 1 counts as 1
    // and the result stays within 0 to INT_MAX. So 3×2−1 = 5, and 3 with multiplier 0 stays 3.
    const struct {
        int cost, multiplier, reduction, total;
    } costs[] = {
        {3, 0, 0, 3},
        {3, 2, 1, 5},
        {3, -1, 0, 3},
        {1, 1, 5, 0},  // reductions beyond the cost: nothing to pay, none regained
        {0, 5, 2, 0},
        {3, 2, 6, 0},
        {INT_MAX, INT_MAX, 0, INT_MAX},
        {INT_MIN, 2, INT_MAX, 0},
    };
    for (const auto& c : costs) {
        EXPECT_EQ(SpellCostTotal(c.cost, c.multiplier, c.reduction), c.total)
            << c.cost << " " << c.multiplier;
    }
}

TEST_F(MagicPageModelTest, DiceText) {
    AddRecords(
        database.dice,
        {"全部:[威力]/[追加ダメージ]/[クリティカル値]/[威力上昇]/[ダイス修正]/[減衰率]/[ダメージ修正]"});
    view.situation.diceIndex = 0;
    // In the resisted case, magic power 12 becomes the extra damage, 2 fills 減衰率, and damage total
    // 15 less 12 gives modifier 3. With INT_MIN and INT_MAX that difference saturates at INT_MAX,
    // and an empty power yields empty text.
    const struct {
        SpellDiceInputs in;
        const char* text;
    } cases[] = {
        {{"", 10, false, false, 12, 15, 9}, ""},
        {{"20", 10, false, false, 12, 15, 9}, "20/15/10/0/0/0/0"},
        {{"20", 7, false, false, 12, 15, 9}, "20/15/0/0/0/0/0"},  // outside 8 to 12: no critical
        {{"20", 13, false, false, 12, 15, 9}, "20/15/0/0/0/0/0"},
        {{"20", 10, true, false, 12, 15, 9}, "20/9/10/0/0/0/0"},  // healing uses the recovery total
        {{"20", 10, true, true, 12, 15, 9}, "20/9/10/0/0/0/0"},
        // Resisted: the magic power as extra damage, half, the rest as a modifier.
        {{"20", 10, false, true, 12, 15, 9}, "20/12/0/0/0/2/3"},
        {{"20", 10, false, true, INT_MIN, INT_MAX, 9}, "20/-2147483648/0/0/0/2/2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpellDiceText(c.in), c.text) << c.text;
}

}  // namespace
