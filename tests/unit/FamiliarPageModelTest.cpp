/*
 * Tests the familiar page model against a small database of familiar kinds, familiars, parts by
 * level and equipment. SetUp loads the records and turns the 騎獣 equipment names into codes;
 * Classes rewrites the two class records to use the 主 table and sets the character's class levels.
 * FamiliarParts::Recompute builds one row per part for a kind, familiar and level, and the tests
 * check the computed and shown stats, the resistances, and which per-part state survives between
 * calls and which is reset.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "session/FamiliarPageModel.h"
#include "tests/unit/SessionFixture.h"

namespace {

class FamiliarPageModelTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        AddRecords(database.skills, {"騎手,騎::", "剣士,剣::"});
        AddRecords(database.skillTables, {"主:1000,1000"});
        AddRecords(database.beastKinds, {"騎獣:騎手", "召喚獣:霊術師"});
        // The second field of a familiar gives its level bounds, e.g. 馬 1 to 5 and 竜 3 to 9; the
        // last field is the movement read back as 24.
        AddRecords(database.beasts, {"馬:騎獣:1,5:24", "竜:騎獣:3,9:30", "岩:召喚獣:2,8:8"});
        // part:familiar,level:life,spirit:accuracy,strike,evasion,defence:hp,mp
        AddRecords(database.beastParts, {
                                            "胴体:馬,3:10,4:2,4,2,1:20,6",
                                            "頭:馬,3:12,3:3,5,1,0:10,4",
                                            "胴体:馬,4:11,5:3,5,3,1:22,7",
                                            "胴体:竜,0:1,1:1,1,1,1:1,1",
                                        });
        AddRecords(database.beastEquips,
                   {"鞍:騎獣:使役回避力+1", "鎧:騎獣:使役防護点+2,使役HP+4", "札:召喚獣:使役HP+3"});
        // Passed to every Recompute; tick indexes in the state test index this list, so 0 is the 鞍
        // code and 1 the 鎧 codes.
        equipment = FamiliarEquipmentCodes(FamiliarEquipmentOfKind("騎獣"));
    }

    // The skill table makes 剣士 count for the adventurer level.
    void Classes(int rider, int fighter) {
        // AddOrReplace swaps out the SetUp records, which named no table, for ones naming 主.
        database.skills.AddOrReplace(ParseLine<SkillData>("剣士,剣:主:"));
        database.skills.AddOrReplace(ParseLine<SkillData>("騎手,騎:主:"));
        std::vector<SkillEntry> classes;
        if (rider > 0) classes.push_back(ClassEntry("騎手", rider));
        if (fighter > 0) classes.push_back(ClassEntry("剣士", fighter));
        character.SetSkills(classes);
    }

    std::vector<std::string> equipment;
};

TEST_F(FamiliarPageModelTest, NamesAndLevels) {
    EXPECT_EQ(FamiliarKindNames(), (std::vector<std::string>{"騎獣", "召喚獣"}));
    EXPECT_EQ(FamiliarNamesOfKind("騎獣"), (std::vector<std::string>{"馬", "竜"}));
    EXPECT_EQ(FamiliarEquipmentOfKind("騎獣"), (std::vector<std::string>{"鞍", "鎧"}));
    EXPECT_EQ(FamiliarEquipmentCodes({"鎧", "無い"}),
              (std::vector<std::string>{"使役防護点+2,使役HP+4", ""}));

    // 馬 with adventurer level 7 is capped at its highest level 5; 竜 with rider 2 is below its
    // lowest level 3 and gets 0.
    const struct {
        int rider, fighter;
        const char* familiar;
        int kind;
        int level;
    } cases[] = {
        {3, 7, "馬", 0, 5},                         // its highest level
        {3, 7, "竜", 0, 7},                         // the adventurer level
        {2, 7, "竜", 0, 0},                         // the rider is below its lowest level
        {1, 0, "馬", 0, 1},   {3, 7, "馬", -1, 0},  // no kind chosen: no class
        {3, 7, "無い", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rider << " " << c.fighter << " " << c.familiar << " " << c.kind);
        Classes(c.rider, c.fighter);
        EXPECT_EQ(FamiliarLevel(character, c.familiar, c.kind), c.level);
    }
}

TEST_F(FamiliarPageModelTest, PartsResistancesAndModifiers) {
    SessionCharacterData& session = Session(
        "使役生命抵抗力+1,使役生命抵抗力[騎獣]+2,使役精神抵抗力[召喚獣]+5,使役回避力[騎獣]+1,使役命中力+1");
    FamiliarParts parts;
    // Level 3 of 馬 gives 胴体 then 頭; stats run accuracy, strike, evasion, defence, HP, MP. 頭's
    // accuracy 3 and evasion 1 each gain 1 from the modifiers, giving 4 and 2. Life resistance
    // takes the higher part value, 12 of 頭, plus 1 and 2; spirit resistance takes 4 of 胴体.
    FamiliarParts::Values values = parts.Recompute(session, "騎獣", "馬", 3, equipment, {}, false);
    ASSERT_EQ(values.rows.size(), 2u);
    EXPECT_EQ(values.rows[0].part, "胴体");
    EXPECT_EQ(values.rows[0].computed, (FamiliarStats{3, 4, 3, 1, 20, 6}));
    EXPECT_EQ(values.rows[1].computed, (FamiliarStats{4, 5, 2, 0, 10, 4}));
    EXPECT_EQ(values.rows[1].shown, values.rows[1].computed);
    EXPECT_EQ(values.lifeResistance, 12 + 1 + 2);
    EXPECT_EQ(values.spiritResistance, 4);
    EXPECT_EQ(values.movement, 24);
    EXPECT_EQ(parts.Selected(), -1);
    EXPECT_EQ(parts.CurrentHp(0), 20);
    EXPECT_EQ(parts.CurrentMp(1), 4);

    // The kind in the qualified keys is the kind's name.
    values = parts.Recompute(session, "召喚獣", "馬", 3, equipment, {}, false);
    // Under 召喚獣 the [騎獣] evasion bonus drops out and 胴体's evasion is its bare 2, while the [召喚獣]
    // +5 joins the spirit resistance.
    EXPECT_EQ(values.rows[0].computed[kFamiliarEvasion], 2);
    EXPECT_EQ(values.spiritResistance, 4 + 5);

    // No part at that level: nothing but the totals.
    values = parts.Recompute(session, "騎獣", "馬", 9, equipment, {}, false);
    EXPECT_TRUE(values.rows.empty());
    // With no rows only the modifiers are left: 1 + 2 = 3.
    EXPECT_EQ(values.lifeResistance, 3);
    EXPECT_EQ(parts.RowCount(), 0);
}

// An effect is counted once, though the situational modifier holds it too;
// flight lifts accuracy and evasion by 1.
TEST_F(FamiliarPageModelTest, EffectsCountOnce) {
    SessionCharacterData& session = Session("");
    AddEffect("指揮:補助:6:使役命中力+1,使役打撃点[騎獣]+2");
    view.situation.flying = true;
    FamiliarParts parts;
    const FamiliarParts::Values values = parts.Recompute(session, "騎獣", "馬", 4, equipment, {}, false);
    ASSERT_EQ(values.rows.size(), 1u);
    // Level 4 has only the 胴体 row (accuracy 3, strike 5, evasion 3): accuracy gains the effect's
    // +1 and flight's +1, strike the effect's [騎獣] +2, evasion flight's +1.
    EXPECT_EQ(values.rows[0].computed, (FamiliarStats{3 + 1 + 1, 5 + 2, 3 + 1, 1, 22, 7}));
}

TEST_F(FamiliarPageModelTest, StatePerPartIsKeptAcrossSwitchesAndDroppedByAFullRecomputation) {
    SessionCharacterData& session = Session("");
    FamiliarParts parts;
    parts.Recompute(session, "騎獣", "馬", 3, equipment, {}, false);
    // The first part: armour ticked, +1 typed on accuracy, 15 HP left.
    parts.SetSelected(0);
    parts.SetUser(0, kFamiliarAccuracy, 1);
    parts.SetTicks(0, {1});
    parts.SetCurrent(0, 15, 6);
    // The second part selected: its own ticks count as the boxes ticked now.
    parts.SetSelected(1);
    // The {0} tick (鞍) goes to the selected second row, evasion 1+1, while the first row keeps its
    // stored 鎧 tick: defence 1+2 and HP 20+4, plus its typed +1 on accuracy.
    FamiliarParts::Values values = parts.Recompute(session, "騎獣", "馬", 3, equipment, {0}, true);
    EXPECT_EQ(values.rows[0].shown, (FamiliarStats{3, 4, 2, 1 + 2, 20 + 4, 6}));
    EXPECT_EQ(values.rows[0].shown[kFamiliarAccuracy], 2 + 1);
    EXPECT_EQ(values.rows[1].shown, (FamiliarStats{3, 5, 1 + 1, 0, 10, 4}));
    EXPECT_EQ(parts.CurrentHp(0), 15);
    EXPECT_EQ(parts.User(0)[kFamiliarAccuracy], 1);
    EXPECT_EQ(parts.Ticks(0), (std::set<int>{1}));
    EXPECT_EQ(parts.Selected(), 1);

    // Another level drops it all.
    values = parts.Recompute(session, "騎獣", "馬", 4, equipment, {0}, false);
    EXPECT_EQ(parts.Selected(), -1);
    EXPECT_EQ(parts.User(0), FamiliarStats{});
    EXPECT_TRUE(parts.Ticks(0).empty());
    EXPECT_EQ(parts.CurrentHp(0), 22);
    EXPECT_EQ(values.rows[0].shown, values.rows[0].computed);

    // Rows beyond the kept state read as new ones and store nothing.
    values = parts.Recompute(session, "騎獣", "馬", 3, equipment, {}, true);
    ASSERT_EQ(values.rows.size(), 2u);
    EXPECT_EQ(parts.CurrentHp(1), 10);
    parts.SetUser(5, kFamiliarAccuracy, 9);
    EXPECT_EQ(parts.User(5), FamiliarStats{});
    EXPECT_EQ(parts.CurrentHp(-1), 0);
}

}  // namespace
