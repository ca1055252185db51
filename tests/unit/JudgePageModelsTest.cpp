#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "session/JudgePageModels.h"
#include "tests/unit/SessionFixture.h"

namespace {

class JudgePageModelsTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        AddRecords(database.skills, {"斥候,斥::", "野伏,野::", "学者,学::"});
        AddRecords(database.skillTables, {"副:500,1000"});
        AddRecords(database.judges, {"聞き耳:斥候/知力,野伏/知力:1ラウンド", "見識:学者/知力:一瞬"});
        AddRecords(database.judgeItems, {"火炎壺:斥候/器用度:一瞬:30", "罠解除:斥候/器用度:1分:0"});
        AddRecords(database.dice, {"全部:k[威力]/[追加ダメージ]"});
        view.situation.diceIndex = 0;
        character.SetAbilityDice({12, 0, 0, 0, 13, 0});
    }
};

TEST_F(JudgePageModelsTest, ComboEntries) {
    character.SetSkills({ClassEntry("斥候", 2)});
    EXPECT_EQ(JudgeNames(), (std::vector<std::string>{"", "聞き耳", "見識"}));
    EXPECT_EQ(JudgeItemNames(), (std::vector<std::string>{"", "火炎壺", "罠解除"}));
    EXPECT_EQ(JudgeClassNames(character), (std::vector<std::string>{"", "斥候", "冒険者レベル"}));
    EXPECT_EQ(JudgeAbilityNames(),
              (std::vector<std::string>{"", "器用度", "敏捷度", "筋力", "生命力", "知力", "精神力"}));
}

TEST_F(JudgePageModelsTest, ChecksAndCheckItems) {
    SessionCharacterData& session = Session("聞き耳+1,見識+2", {ClassEntry("斥候", 2)});
    JudgeChoice choice = ChooseCheck(session, "聞き耳");
    EXPECT_EQ(choice.className, "斥候");
    EXPECT_EQ(choice.ability, "知力");
    EXPECT_EQ(choice.time, "1ラウンド");
    EXPECT_EQ(choice.power, "");
    EXPECT_EQ(choice.equipment, 1);
    EXPECT_EQ(JudgeText(2, 2, choice.equipment, choice.situational, 0, choice.power), "2d6+5");

    // A check whose best class is not learned: no class, no ability.
    view.situation.actModifier = 1;
    choice = ChooseCheck(session, "見識");
    EXPECT_EQ(choice.className, "");
    EXPECT_EQ(choice.ability, "");
    EXPECT_EQ(choice.equipment, 2);
    EXPECT_EQ(choice.situational, 1);  // a check of the table takes the act modifier
    EXPECT_EQ(JudgeText(0, 0, choice.equipment, choice.situational, -1, choice.power), "2d6+2");

    // A check item is taken with its class whatever the level, and its
    // power makes a damage text.
    session.SetSkills({});
    choice = ChooseCheckItem(session, "火炎壺");
    EXPECT_EQ(choice.className, "斥候");
    EXPECT_EQ(choice.ability, "器用度");
    EXPECT_EQ(session.GetAbilityBonus(choice.ability, 0), 2);
    EXPECT_EQ(choice.time, "一瞬");
    EXPECT_EQ(choice.power, "30");
    EXPECT_EQ(JudgeText(0, 2, 0, 0, 1, choice.power), "k30/3");
    EXPECT_EQ(ChooseCheckItem(session, "罠解除").power, "0");
    EXPECT_EQ(JudgeText(0, 0, 0, 0, 0, "0"), "k0/0");
    EXPECT_EQ(JudgeText(INT_MAX, INT_MAX, 0, 0, 0, ""), "2d6+2147483647");
    // An unknown check: nothing.
    choice = ChooseCheck(session, "無い");
    EXPECT_EQ(choice.className, "");
    EXPECT_EQ(choice.time, "");
}

TEST_F(JudgePageModelsTest, AbilityValuesWithTheSessionAdjustments) {
    character.SetAbilityDice({12, 13, 10, 9, 0, 6});
    SessionCharacterData& session = Session("HP+%筋力ボーナス");
    ParamValues values = GetParamValues(session);
    EXPECT_EQ(values.valueBase, (AbilityValues{12, 13, 10, 9, 0, 6}));
    EXPECT_EQ(values.valueTotal, values.valueBase);
    EXPECT_EQ(values.bonusTotal, (AbilityValues{2, 2, 1, 1, 0, 1}));
    EXPECT_EQ(values.hp, 9 + 1);
    EXPECT_EQ(values.mp, 6);
    EXPECT_EQ(values.move, 13);

    // An effect of 生命力+6 is situational; with a typed +2 on 筋力 the
    // adjustments raise the totals, not the bases.
    AddEffect("生命の気:練体術:18:生命力+6");
    const AbilityValues situational = {0, 0, 0, GetSituationalModifier("生命力"), 0, 0};
    EXPECT_EQ(situational[3], 6);
    session.SetValueAdjustments(SumAdjustments(situational, {0, 0, 2, 0, 0, 0}));
    values = GetParamValues(session);
    EXPECT_EQ(values.valueBase, (AbilityValues{12, 13, 10, 9, 0, 6}));
    EXPECT_EQ(values.valueTotal, (AbilityValues{12, 13, 12, 15, 0, 6}));
    EXPECT_EQ(values.bonusTotal, (AbilityValues{2, 2, 2, 2, 0, 1}));
    EXPECT_EQ(values.bonusBase, values.bonusTotal);
    EXPECT_EQ(values.hp, 15 + 2);

    // A bonus adjustment moves only the bonus total, and what reads it.
    session.SetBonusAdjustments({0, 0, 1, 0, 0, 0});
    values = GetParamValues(session);
    EXPECT_EQ(values.bonusBase[2], 2);
    EXPECT_EQ(values.bonusTotal[2], 3);
    EXPECT_EQ(values.valueTotal[2], 12);
    EXPECT_EQ(values.hp, 15 + 3);

    EXPECT_EQ(SumAdjustments({INT_MAX, 0, 0, 0, 0, INT_MIN}, {1, 0, 0, 0, 0, -1}),
              (AbilityValues{INT_MAX, 0, 0, 0, 0, INT_MIN}));
    EXPECT_EQ(MoveTotal(10, 3, 0, true), 7);
    EXPECT_EQ(MoveTotal(10, 3, 0, false), 13);
}

// Before the ability page is made, its situational column alone sets the
// adjustments, the window's maxima and normal move: every ability and bonus
// row, HP, MP and movement; a disabled effect sets nothing. A row sets its
// adjustments only when it changes, as the page's fields do.
TEST_F(JudgePageModelsTest, TheAbilityColumnsSetTheSessionWithoutThePage) {
    character.SetAbilityDice({12, 13, 10, 9, 0, 6});
    SessionCharacterData& session = Session("");
    AddEffect("気:練体術:3:器用度+1,敏捷度+2,筋力+3,生命力+4,知力+5,精神力+6,筋力ボーナス+1,HP+10,MP+20,移動力+3");
    AddEffect("重荷:妨害:3:移動力/2,知力ボーナス+7,HP+50", 0);
    const ParamSituational situational = GetParamSituational();
    EXPECT_EQ(situational.values, (AbilityValues{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(situational.bonuses, (AbilityValues{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(situational.hp, 10);
    EXPECT_EQ(situational.mp, 20);
    EXPECT_EQ(situational.move, 3);

    ParamColumns columns;
    TakeParamSituational(columns, session, situational);
    EXPECT_EQ(session.GetValueAdjustments(), (AbilityValues{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(session.GetBonusAdjustments(), (AbilityValues{0, 0, 1, 0, 0, 0}));
    ParamOutcome outcome = ShowParamColumns(columns, session);
    EXPECT_EQ(session.GetAbility("生命力"), 13);
    EXPECT_EQ(outcome.hpMaximum, 13 + 10);
    EXPECT_EQ(outcome.mpMaximum, 12 + 20);
    EXPECT_EQ(outcome.normalMove, 15 + 3);
    EXPECT_TRUE(outcome.totalsMoved);
    // Shown again, no total moves.
    outcome = ShowParamColumns(columns, session);
    EXPECT_EQ(outcome.hpMaximum, 23);
    EXPECT_FALSE(outcome.totalsMoved);

    // An unchanged column keeps adjustments set otherwise; a changed row
    // sets its own only. A bonus alone moves a total too; 移動力/2 halves
    // the movement, rounding up.
    session.SetValueAdjustments({0, 0, 0, 0, 0, 9});
    TakeParamSituational(columns, session, GetParamSituational());
    EXPECT_EQ(session.GetValueAdjustments(), (AbilityValues{0, 0, 0, 0, 0, 9}));
    session.SetEffectEnabled(1, 1);
    TakeParamSituational(columns, session, GetParamSituational());
    EXPECT_EQ(session.GetValueAdjustments(), (AbilityValues{0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(session.GetBonusAdjustments(), (AbilityValues{0, 0, 1, 0, 7, 0}));
    outcome = ShowParamColumns(columns, session);
    EXPECT_TRUE(outcome.totalsMoved);
    EXPECT_EQ(outcome.hpMaximum, 9 + 60);
    EXPECT_EQ(outcome.normalMove, 8);  // (13 + 3) / 2

    // No effect left: the adjustments go back to none.
    session.RemoveEffect("気");
    session.RemoveEffect("重荷");
    TakeParamSituational(columns, session, GetParamSituational());
    EXPECT_EQ(session.GetValueAdjustments(), (AbilityValues{}));
    EXPECT_EQ(session.GetBonusAdjustments(), (AbilityValues{}));
    outcome = ShowParamColumns(columns, session);
    EXPECT_EQ(outcome.hpMaximum, 9);
    EXPECT_EQ(outcome.mpMaximum, 6);
    EXPECT_EQ(outcome.normalMove, 13);
    EXPECT_TRUE(outcome.totalsMoved);
}

}  // namespace
