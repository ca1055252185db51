/*
 * Checks the session window's arithmetic and text helpers and, through SessionFixture, the lists
 * and base values built from database tables and the session character. The arithmetic tables show
 * sums and differences taken without intermediate overflow and then held to the int range, with
 * damage held at zero from below. The fixture tests fill tables with AddRecords and set up the
 * character before calling Session, whose returned data feeds GetSessionBaseValues.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "session/SessionWindowModel.h"
#include "tests/unit/SessionFixture.h"

namespace {

using SessionWindowModelTest = SessionFixture;

// Physical damage is damage minus protection, reduction and modifier, so {12, 5, 1, 0} gives 12 -
// 5 - 1 - 0 = 6 and a modifier of -2 adds 2. The wide rows show the difference never overflows:
// INT_MAX - INT_MIN stops at INT_MAX.
TEST(SessionArithmetic, PhysicalAndMagicDamage) {
    const struct {
        int damage, protection, reduction, modifier, result;
    } physical[] = {
        {12, 5, 1, 0, 6},
        {3, 5, 0, 0, 0},  // never negative
        {10, 0, 0, -2, 12},
        {INT_MAX, INT_MIN, 0, 0, INT_MAX},  // taken wide
        {INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0},
        {INT_MAX, -1, -1, -1, INT_MAX},
    };
    for (const auto& c : physical) {
        SCOPED_TRACE(testing::Message()
                     << c.damage << " " << c.protection << " " << c.reduction << " " << c.modifier);
        EXPECT_EQ(PhysicalDamageResult(c.damage, c.protection, c.reduction, c.modifier), c.result);
        // Magic damage takes reduction and modifier as one combined value and matches physical
        // damage with that value as its modifier.
        EXPECT_EQ(MagicDamageResult(c.damage, c.protection, SumOf({c.reduction, c.modifier})),
                  PhysicalDamageResult(c.damage, c.protection, 0, SumOf({c.reduction, c.modifier})));
    }

    // The resisted rows fit (damage + 1) / 2 truncated toward zero: 7 gives 4, -4 gives -3 / 2 =
    // -1, and INT_MIN gives -1073741823 without overflowing on the + 1.
    const struct {
        int damage;
        bool resisted;
        int result;
    } halves[] = {
        {7, true, 4},
        {8, true, 4},
        {-3, true, -1},
        {-4, true, -1},
        {0, true, 0},
        {7, false, 7},
        {-3, false, -3},
        {INT_MAX, true, 1073741824},
        {INT_MIN, true, -1073741823},
    };
    for (const auto& c : halves) EXPECT_EQ(ResistedMagicDamage(c.damage, c.resisted), c.result) << c.damage;
    EXPECT_EQ(MagicDamageResult(4, 1, 0), 3);
    EXPECT_EQ(MagicDamageResult(-1, 0, 0), 0);
}

TEST(SessionArithmetic, RecoveryPointsAndRounds) {
    const struct {
        int base, bonus;
        const char* text;
    } recovery[] = {
        {0, 3, ""},
        {0, 0, ""},
        {5, 3, "8"},
        {5, -7, "-2"},
        {INT_MAX, 5, "2147483647"},
        {INT_MIN, -1, "-2147483648"},
    };
    // A base of zero gives empty text whatever the bonus; otherwise the saturated sum is printed,
    // so 5 and -7 give -2.
    for (const auto& c : recovery)
        EXPECT_EQ(RecoveryTotalText(c.base, c.bonus), c.text) << c.base << " " << c.bonus;

    EXPECT_EQ(PointsText("HP", -5, 30), "HP -5/30");
    EXPECT_EQ(PointsText("MP", 12, 12), "MP 12/12");

    // Only values above the maximum are lowered; negatives pass through unchanged.
    EXPECT_EQ(ClampToMaximum(99, 30), 30);
    EXPECT_EQ(ClampToMaximum(-5, 30), -5);
    EXPECT_EQ(ClampToMaximum(30, 30), 30);

    const struct {
        const char* typed;
        int next;
    } rounds[] = {
        {"1", 2}, {"", 1}, {"abc", 1}, {"-3", -2}, {"2147483647", INT_MAX}, {"99999999999", INT_MAX}};
    // The typed round plus one; empty or non-numeric text counts as round 0, and both the parse
    // and the increment stop at INT_MAX.
    for (const auto& c : rounds) EXPECT_EQ(NextRound(c.typed), c.next) << c.typed;

    EXPECT_EQ(SumOf({INT_MAX, INT_MAX, INT_MIN}), INT_MAX - 1);  // no overflow on the way
    EXPECT_EQ(SumOf({INT_MAX, 1}), INT_MAX);
    EXPECT_EQ(SumOf({INT_MIN, -1}), INT_MIN);
    // The saturated sum of the three numbers follows 2d6, so 3 + 2 - 1 gives +4, and a zero sum
    // drops the suffix.
    EXPECT_EQ(CheckTextOf(INT_MAX, INT_MAX, 0), "2d6+2147483647");
    EXPECT_EQ(CheckTextOf(3, 2, -1), "2d6+4");
    EXPECT_EQ(CheckTextOf(3, -2, -1), "2d6");
}

// The current value follows its maximum by the change, from a first
// maximum of 0; the clamp then applies from above only.
TEST(SessionArithmetic, CurrentValueFollowsItsMaximum) {
    MaximumFollower hp;
    const struct {
        int current, maximum, after;
    } steps[] = {
        {0, 30, 30},   // the window's creation: the first maximum
        {10, 33, 13},  // the maximum rises by 3
        {13, 33, 13},  // a second notification of the same maximum
        {13, 28, 8},   // and falls by 5
        {-5, 28, -5},
        {INT_MAX, INT_MAX, INT_MAX},  // a huge rise stops at the top
        {INT_MIN, INT_MIN, INT_MIN},
    };
    // Each step adds the maximum's change since the previous call, so the second row gives 10 +
    // (33 - 30) = 13; the last row shows the result also stops at INT_MIN.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.current << " " << s.maximum);
        EXPECT_EQ(hp.Follow(s.current, s.maximum), s.after);
    }
}

TEST_F(SessionWindowModelTest, ComboEntriesFromTheTables) {
    AddRecords(database.battleSkills, {"全力攻撃,1,0:", "牽制攻撃,1,0:", "魔法拡大,1,0:"});
    AddRecords(database.declarations,
               {"牽制攻撃:命中力+2", "全力攻撃:追加ダメージ+4", "騎乗突撃:威力上昇+10"});
    AddRecords(database.dice, {"標準:k[威力]", "短縮:K[威力]"});
    AddRecords(database.attributes, {"炎", "水"});
    AddRecords(database.enemyTribes, {"蛮族"});
    // Before the battle skills are set and the session is opened, no declaration is offered.
    EXPECT_TRUE(DeclarationNames(SessionCharacter()).empty());
    character.SetBattleSkills(0, {"全力攻撃", "牽制攻撃", "魔法拡大"});
    Session("");
    // The declaration table's order; feats it does not hold are left out.
    EXPECT_EQ(DeclarationNames(SessionCharacter()), (std::vector<std::string>{"牽制攻撃", "全力攻撃"}));
    EXPECT_EQ(DiceNames(), (std::vector<std::string>{"標準", "短縮"}));
    // Attribute and enemy tribe lists begin with an empty entry and the dice list does not; with
    // no attack methods in the tables only the empty entry remains.
    EXPECT_EQ(AttributeNames(), (std::vector<std::string>{"", "炎", "水"}));
    EXPECT_EQ(EnemyTribeNames(), (std::vector<std::string>{"", "蛮族"}));
    EXPECT_EQ(AttackMethodNames(), (std::vector<std::string>{""}));
}

TEST_F(SessionWindowModelTest, BaseValuesComeFromTheSessionCharacter) {
    AddRecords(database.bases, {"回避力:剣士/敏捷度", "生命抵抗力:剣士/生命力", "先制力:剣士/敏捷度"});
    AddRecords(database.skills, {"剣士,剣::"});
    AddRecords(database.protectors, {"鎧:鎧:B:0,1,4::0:"});
    character.SetAbilityDice({0, 12, 0, 6, 0, 0});
    character.SetProtector(0, database.protectors.FindByName("鎧"));
    character.EquipProtector(0);
    SessionCharacterData& session = Session("制限移動基準値+20", {ClassEntry("剣士", 2)});
    SessionBaseValues values = GetSessionBaseValues(session);
    EXPECT_EQ(values.limitedMove, 12);
    EXPECT_EQ(values.evasion, 2 + 2 + 1);
    EXPECT_EQ(values.defense, 4);
    EXPECT_EQ(values.lifeResistance, 2 + 1);
    // With nothing in the bases table for spirit resistance or monster knowledge, both stay 0.
    EXPECT_EQ(values.spiritResistance, 0);
    EXPECT_EQ(values.monsterKnowledge, 0);
    EXPECT_EQ(values.initiative, 2 + 2);

    // The adjustments of the session enter.
    session.SetValueAdjustments({0, 6, 0, 0, 0, 0});
    // Adding 6 through the second adjustment lifts limited move from 12 to 18 and evasion's middle
    // term from 2 to 3.
    values = GetSessionBaseValues(session);
    EXPECT_EQ(values.evasion, 2 + 3 + 1);
    EXPECT_EQ(values.limitedMove, 18);
}

}  // namespace
