/*
 * Tests SessionCharacterData, the layer a session keeps over an attached CharacterData. Value and
 * bonus adjustments feed abilities and derived values, and AdvanceRound ages timed effects and
 * removes them. Re-attaching the same character, judged by identity rather than address or equal
 * values, keeps the session, while another character resets it. The fixture empties the
 * process-wide SessionCharacter() before and after each test, so no state leaks between tests.
 * Case tables run in loops under SCOPED_TRACE, so a failure names its row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "session/SessionCharacter.h"
#include "session/SessionRules.h"
#include "tests/unit/CharacterFixture.h"

namespace {

class SessionCharacterTest : public CharacterFixture {
protected:
    // The base fixture runs first so the database is ready; then the shared session character is
    // emptied so effects or adjustments from an earlier test are gone.
    void SetUp() override {
        CharacterFixture::SetUp();
        ResetSessionCharacterForTests();
    }
    // The view is unregistered before the reset so the global never keeps a pointer to a view that
    // lived on a finished test's stack, such as a CountingView.
    void TearDown() override {
        SetSessionView(nullptr);
        ResetSessionCharacterForTests();
        CharacterFixture::TearDown();
    }

    // A character whose only class carries the code, its abilities straight
    // from the dice.
    static CharacterData WithCode(const std::string& code, const AbilityValues& dice = {}) {
        // AddOrReplace lets each loop case swap the code of the one class "符号" instead of stacking
        // a second record under that name.
        database.skills.AddOrReplace(ParseLine<SkillData>("符号,Cod::" + code));
        CharacterData character;
        // Base values of zero leave each ability equal to its die plus any session adjustment,
        // which the expected numbers below rely on.
        character.SetBaseValues({0, 0, 0});
        character.SetAbilityDice(dice);
        character.SetSkills({ClassEntry("符号", 1)});
        return character;
    }

    // The line holds colon-separated fields: name, a second field, duration, comma-separated codes
    // and remarks, as the duration and remarks read back after adding twice show.
    static EffectData Effect(const std::string& line) { return ParseLine<EffectData>(line); }

    // Names are gathered in list order so a test can check both which effects remain and that
    // removal keeps their order.
    static std::vector<std::string> EffectNames(const SessionCharacterData& session) {
        std::vector<std::string> names;
        for (int i = 0; i < session.GetEffectCount(); ++i) names.push_back(session.GetEffect(i).name);
        return names;
    }
};

// Counts the recomputations that a round sets off.
class CountingView : public SessionView {
public:
    // Incremented by every SetNumber, so a non-zero count shows at least one session field was
    // written.
    int writes = 0;
    // An empty situation, so the recomputation runs with no conditions set.
    SessionSituation GetSituation() const override { return {}; }
    void SetNumber(int, int) override { ++writes; }
    void SendEditUpdate(int) override {}
    void RunRefresher(int) override {}
};

TEST_F(SessionCharacterTest, StartsWithoutAdjustmentsOrEffects) {
    // Nothing is attached, yet every getter must still answer from defaults.
    SessionCharacterData session;
    EXPECT_EQ(session.GetValueAdjustments(), AbilityValues{});
    EXPECT_EQ(session.GetBonusAdjustments(), AbilityValues{});
    EXPECT_EQ(session.GetEffectCount(), 0);
    EXPECT_TRUE(session.GetBattleSkillNames().empty());
    EXPECT_EQ(session.GetExperience(), 3000);  // the character's defaults
}

TEST_F(SessionCharacterTest, AdjustmentsEnterAbilitiesAndBonuses) {
    // Dice map to abilities by position: 器用度 at 0, 敏捷度 at 1, 筋力 at 2 and 生命力 at 3, as the expected
    // values show. The bonus is (ability plus extra) / 6, truncated, plus the bonus adjustment and
    // any matching "ボーナス" code. For example, 筋力 16 with extra 2 gives 18 / 6 = 3, where dividing
    // the two apart would give 2 + 0.
    const CharacterData character = WithCode("生命力ボーナス+1,HPボーナス+2", {12, 12, 10, -1, 0, 0});
    // Each row gives the two adjustments, the name asked for, the extra passed to GetAbilityBonus,
    // then the expected ability and bonus.
    const struct {
        AbilityValues value, bonus;
        const char* name;
        int extra;
        int ability, abilityBonus;
    } cases[] = {
        {{}, {}, "HP", 0, 0, 2},  // no ability: extra / 6 and the code
        {{}, {}, "", 0, 0, 0},
        {{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, "HP", 0, 0, 2},  // no adjustment for a non-ability
        {{}, {}, "生命力", 0, -1, 1},                               // -1 / 6 is 0, not -1
        {{}, {0, 0, 0, 2, 0, 0}, "生命力", 0, -1, 3},
        {{}, {}, "筋力", 0, 10, 1},
        {{0, 0, 6, 0, 0, 0}, {}, "筋力", 0, 16, 2},  // +6 on the value lifts the bonus by 1
        {{0, 0, 6, 0, 0, 0}, {}, "筋力", 2, 16, 3},
        {{}, {3, 0, 0, 0, 0, 0}, "器用度", 0, 12, 5},  // the bonus alone
        {{0, -13, 0, 0, 0, 0}, {}, "敏捷度", 0, -1, 0},
    };
    // A fresh session per row, so adjustments from one row never reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.extra);
        SessionCharacterData session;
        session.Attach(character);
        session.SetValueAdjustments(c.value);
        session.SetBonusAdjustments(c.bonus);
        EXPECT_EQ(session.GetAbility(c.name), c.ability);
        EXPECT_EQ(session.GetAbilityBonus(c.name, c.extra), c.abilityBonus);
        // The setters keep the adjustments as given; reading them back must not fold in the
        // character's own values.
        EXPECT_EQ(session.GetValueAdjustments(), c.value);
        EXPECT_EQ(session.GetBonusAdjustments(), c.bonus);
    }
}

// Every derived value goes through the overrides, "%" references included.
TEST_F(SessionCharacterTest, DerivedValuesFollowAdjustments) {
    // Dice give 敏捷度 10, 筋力 12 and 生命力 9, with the last die 7 becoming the MP. HP is 生命力 plus the
    // code's "%筋力ボーナス": 9 + 12 / 6 = 11.
    const CharacterData character = WithCode("HP+%筋力ボーナス", {0, 10, 12, 9, 0, 7});
    SessionCharacterData session;
    session.Attach(character);
    EXPECT_EQ(session.GetHP(), 9 + 2);
    EXPECT_EQ(session.GetMP(), 7);
    EXPECT_EQ(session.GetMove(), 10);

    // 生命力 becomes 15 and 筋力 18, so HP is 15 + 18 / 6 = 18; the full move is three times the move,
    // 12 × 3 = 36.
    session.SetValueAdjustments({0, 2, 6, 6, 0, -3});
    EXPECT_EQ(session.GetHP(), 15 + 3);
    EXPECT_EQ(session.GetMP(), 4);
    EXPECT_EQ(session.GetMove(), 12);
    EXPECT_EQ(session.GetFullMove(), 36);
    // A bonus adjustment of 1 on 筋力 raises 筋力ボーナス to 4, and the "%" reference picks it up: 15 + 4.
    session.SetBonusAdjustments({0, 0, 1, 0, 0, 0});
    EXPECT_EQ(session.GetHP(), 15 + 4);

    // The character itself never sees them.
    EXPECT_EQ(character.GetHP(), 11);
    EXPECT_EQ(character.GetMove(), 10);
}

// The limited move is the smaller of the move (the agility) and 3 plus every 制限移動基準値 from the
// class code and enabled effects. Agility 12 with +10 gives min(12, 13) = 12, agility 20 gives 13,
// and code +2 with effect +3 gives 3 + 5 = 8.
TEST_F(SessionCharacterTest, LimitedMoveFollowsEnabledEffects) {
    const struct {
        const char* code;
        int agility;
        const char* effect;
        int enabled;
        int expected;
    } cases[] = {
        {"", 12, "", 1, 3},
        {"", 12, "制限移動基準値+10", 1, 12},
        {"", 20, "制限移動基準値+10", 1, 13},
        {"", 12, "制限移動基準値+10", 0, 3},  // a disabled effect adds nothing
        {"制限移動基準値+2", 12, "制限移動基準値+3", 1, 8},
        {"", 2, "", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.effect << " " << c.enabled);
        SessionCharacterData session;
        session.Attach(WithCode(c.code, {0, c.agility, 0, 0, 0, 0}));
        // The fresh session holds only this effect, so it is index 0; with c.effect empty it
        // carries no codes.
        session.AddEffect(Effect(std::string("速さ:支援:3:") + c.effect), 0);
        session.SetEffectEnabled(0, c.enabled);
        EXPECT_EQ(session.GetLimitedMove(), c.expected);
    }
}

// Uses the shared session character, which the fixture empties again on teardown.
TEST_F(SessionCharacterTest, EffectsCountWhileRunningAndStopWhenTheyExpire) {
    SessionCharacterData& session = SessionCharacter();
    const CharacterData character = WithCode("", {0, 12, 0, 10, 0, 0});
    session.Attach(character);
    // Duration 2; the "(夜)" item counts only when "夜" is among the conditions asked for.
    session.AddEffect(Effect("加速:支援:2:制限移動基準値+10,生命力+6,(夜)HP+1:"), 0);
    // min(12, 3 + 10) = 12.
    EXPECT_EQ(session.GetLimitedMove(), 12);
    EXPECT_EQ(session.GetEffectRevisionTotal("生命力", ""), 6);
    // An empty condition list leaves out the conditioned HP+1; conditions are asked for as a
    // comma-terminated list of words.
    EXPECT_EQ(session.GetEffectRevisionTotal("HP", ""), 0);
    EXPECT_EQ(session.GetEffectRevisionTotal("HP", "夜,"), 1);
    // The ability page turns the situational 生命力 into a value adjustment.
    session.SetValueAdjustments({0, 0, 0, session.GetEffectRevisionTotal("生命力", ""), 0, 0});
    // 生命力 10 + 6 = 16; 筋力 is 0, so no bonus adds to HP.
    EXPECT_EQ(session.GetHP(), 16);

    // After one round the elapsed count is 1, still below the duration of 2.
    session.AdvanceRound();
    EXPECT_EQ(session.GetLimitedMove(), 12);
    // The second round brings the count to 2, equal to the duration, and the effect is removed.
    session.AdvanceRound();
    EXPECT_EQ(session.GetEffectCount(), 0);
    EXPECT_EQ(session.GetLimitedMove(), 3);
    EXPECT_EQ(session.GetEffectRevisionTotal("生命力", ""), 0);
    // With the effect gone its total is 0, so copying it in again drops HP back to 10.
    session.SetValueAdjustments({0, 0, 0, session.GetEffectRevisionTotal("生命力", ""), 0, 0});
    EXPECT_EQ(session.GetHP(), 10);
    EXPECT_EQ(character.GetHP(), 10);
}

TEST_F(SessionCharacterTest, RoundsAgeOnlyEnabledEffectsWithADuration) {
    // INT_MIN marks a removed effect; no listed count equals it, since the last row only reaches
    // INT_MIN + 1.
    constexpr int kGone = INT_MIN;
    const struct {
        int duration;
        int enabled;
        int elapsed;
        std::vector<int> listedAfterRounds;  // elapsed after each round, or kGone
    } cases[] = {
        {3, 1, 0, {1, 2, kGone}},
        {3, 0, 0, {0, 0, 0, 0}},  // disabled: never ages
        {0, 1, 5, {5, 5, 5, 5}},  // duration 0: for ever
        {-1, 1, 0, {kGone}},        // a negative duration ends at the first round
        {3, 1, 5, {kGone}},         // already past its time
        {5, 1, INT_MAX, {kGone}},   // the count stops at the top instead of wrapping
        {INT_MAX, 1, INT_MAX - 2, {INT_MAX - 1, kGone}},
        {0, 1, INT_MAX, {INT_MAX}},
        {3, 1, INT_MIN, {INT_MIN + 1}},
    };
    // An enabled effect is dropped once its elapsed count reaches its duration, unless the
    // duration is 0. The count saturates at INT_MAX, so in the INT_MAX row INT_MAX - 2 grows to
    // INT_MAX - 1 and then to INT_MAX, which ends it.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " " << c.enabled << " " << c.elapsed);
        SessionCharacterData session;
        // Parsed with duration 0 and no codes; the duration is then set directly so any int,
        // negatives included, can be tried.
        EffectData effect = Effect("効果:分類:0::");
        effect.duration = c.duration;
        // AddEffect takes the starting elapsed count, here set past the duration or near the int
        // limits.
        session.AddEffect(effect, c.elapsed);
        session.SetEffectEnabled(0, c.enabled);
        for (int expected : c.listedAfterRounds) {
            session.AdvanceRound();
            if (expected == kGone) {
                EXPECT_EQ(session.GetEffectCount(), 0);
            } else {
                // ASSERT stops the row before index 0 of an empty list is read.
                ASSERT_EQ(session.GetEffectCount(), 1);
                EXPECT_EQ(session.GetEffectElapsedAt(0), expected);
                // Aging never touches the enabled flag.
                EXPECT_EQ(session.IsEffectEnabled(0), c.enabled);
            }
        }
    }
}

// Durations 1, 1, 0, 2, 1: one round ends A, B and E, keeps C (duration 0) and leaves D at 1 of 2.
// A and B sit next to each other, so removing one must not skip the other.
TEST_F(SessionCharacterTest, ARoundRemovesEveryExpiredEffectAndKeepsTheOrder) {
    SessionCharacterData session;
    session.AddEffect(Effect("A:x:1::"), 0);
    session.AddEffect(Effect("B:x:1::"), 0);
    session.AddEffect(Effect("C:x:0::"), 0);
    session.AddEffect(Effect("D:x:2::"), 0);
    session.AddEffect(Effect("E:x:1::"), 0);
    session.AdvanceRound();
    EXPECT_EQ(EffectNames(session), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(session.GetEffectElapsed("D"), 1);
}

// The view is a local; the fixture's TearDown unregisters it before it goes away.
TEST_F(SessionCharacterTest, ARoundRecomputesTheSessionFields) {
    CountingView view;
    SetSessionView(&view);
    // Even with no character attached and no effects, a round writes the session fields through
    // the registered view.
    SessionCharacter().AdvanceRound();
    EXPECT_GT(view.writes, 0);
}

TEST_F(SessionCharacterTest, AddingAnEffectTwiceOnlySetsItsTime) {
    SessionCharacterData session;
    session.AddEffect(Effect("祝福:支援:6:命中力+1:最初"), 1);
    session.AddEffect(Effect("守り:支援:3:回避力+1:"), 0);
    session.SetEffectEnabled(0, 0);
    // Same name again: the list keeps one 祝福 in its old place, and only the elapsed count takes
    // the new value 2; the new duration 9, codes and remarks are dropped.
    session.AddEffect(Effect("祝福:支援:9:命中力+5:二度目"), 2);

    EXPECT_EQ(EffectNames(session), (std::vector<std::string>{"祝福", "守り"}));
    EXPECT_EQ(session.GetEffectElapsedAt(0), 2);
    EXPECT_EQ(session.IsEffectEnabled(0), 0);  // its former flag
    EXPECT_EQ(session.GetEffect(0).duration, 6);  // and its first record
    EXPECT_EQ(session.GetEffect(0).remarks, "最初");
    EXPECT_EQ(session.GetEffectElapsed("祝福"), 2);
    // An unknown name reads as 0, the same as a just-added effect, so 0 alone does not show an
    // effect is listed.
    EXPECT_EQ(session.GetEffectElapsed("無い"), 0);
}

TEST_F(SessionCharacterTest, EffectsByNameAndByIndex) {
    SessionCharacterData session;
    session.AddEffect(Effect("A:x:3:HP+1:"), 1);
    session.AddEffect(Effect("B:x:3:HP+2:"), 2);
    // Removing a name that is not listed changes nothing.
    session.RemoveEffect("無い");
    EXPECT_EQ(session.GetEffectCount(), 2);
    session.RemoveEffect("A");
    EXPECT_EQ(EffectNames(session), (std::vector<std::string>{"B"}));

    session.SetEffectEnabled(0, 5);  // any non-zero flag enables
    // The flag is stored as 1, not as the value passed.
    EXPECT_EQ(session.IsEffectEnabled(0), 1);

    // Rows beyond the list read as nothing and change nothing.
    for (int index : {-1, 1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(session.IsEffectEnabled(index), 0);
        EXPECT_EQ(session.GetEffectElapsedAt(index), 0);
        EXPECT_EQ(session.GetEffect(index).name, "");
        // A write to a bad row must leave row 0 alone, which the check after the loop confirms.
        session.SetEffectEnabled(index, 0);
    }
    EXPECT_EQ(session.IsEffectEnabled(0), 1);
}

TEST_F(SessionCharacterTest, EffectTotalsAndKeywordsCountEnabledEffectsOnly) {
    SessionCharacterData session;
    session.AddEffect(Effect("A:x:3:HP+2,移動力/2:"), 0);
    session.AddEffect(Effect("B:x:3:HP+3,(炎属性)HP+4,飛行:"), 0);
    session.AddEffect(Effect("C:x:3:HP+2147483647:"), 0);
    // Effect C is disabled, so its INT_MAX stays out of the first totals.
    session.SetEffectEnabled(2, 0);
    const struct {
        const char* key;
        const char* conditions;
        int total;
    } totals[] = {
        {"HP", "", 5},
        {"HP", "炎属性,", 4},
        {"HP", "氷属性,", 0},
        {"MP", "", 0},
    };
    // Unconditional "HP" sums A and B, 2 + 3 = 5. With "炎属性," only B's conditioned 4 counts, not 5
    // + 4. A condition nobody names, or another key, gives 0.
    for (const auto& t : totals) {
        SCOPED_TRACE(testing::Message() << t.key << " " << t.conditions);
        EXPECT_EQ(session.GetEffectRevisionTotal(t.key, t.conditions), t.total);
    }
    // Codes without a number, such as "移動力/2" and "飛行", act as keywords; disabling A removes the
    // first.
    EXPECT_TRUE(session.HasEffectKeyword("移動力/2"));
    EXPECT_TRUE(session.HasEffectKeyword("飛行"));
    session.SetEffectEnabled(0, 0);
    EXPECT_FALSE(session.HasEffectKeyword("移動力/2"));

    session.SetEffectEnabled(2, 1);
    // With C enabled again and D added, the sum 5 + INT_MAX + INT_MAX saturates.
    session.AddEffect(Effect("D:x:3:HP+2147483647:"), 0);
    EXPECT_EQ(session.GetEffectRevisionTotal("HP", ""), INT_MAX);  // no overflow
}

TEST_F(SessionCharacterTest, AttachingTheSameCharacterKeepsTheSession) {
    AddRecords(database.protectors, {"盾:盾:B:0,1,2::0:"});
    // Each call sets the shield on protector row 0, left unequipped.
    const auto make = [] {
        CharacterData character = WithCode("", {0, 12, 0, 0, 0, 0});
        character.SetProtector(0, database.protectors.FindByName("盾"));
        return character;
    };
    CharacterData a = make();
    // Another character made the same way: equal in every value, yet
    // another character.
    CharacterData b = make();

    // Adjustments, an effect and an equipped shield are set so each can be checked after
    // re-attaching.
    SessionCharacterData session;
    session.Attach(a);
    session.SetValueAdjustments({1, 2, 3, 4, 5, 6});
    session.SetBonusAdjustments({6, 5, 4, 3, 2, 1});
    session.AddEffect(Effect("祝福:支援:6:命中力+1:"), 1);
    // Equips on the session's copy of the character only.
    session.EquipProtector(0);
    ASSERT_TRUE(session.IsProtectorEquipped(0));

    // Same identity: adjustments and effects stay, while the character copy, and with it the
    // equipment, is taken again from a.
    session.Attach(a);
    EXPECT_EQ(session.GetValueAdjustments(), (AbilityValues{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(session.GetBonusAdjustments(), (AbilityValues{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(session.GetEffectCount(), 1);
    EXPECT_FALSE(session.IsProtectorEquipped(0));  // the copy is taken anew
    EXPECT_FALSE(a.IsProtectorEquipped(0));

    // b has another identity, so attaching it clears the adjustments and effects.
    session.Attach(b);
    EXPECT_EQ(session.GetValueAdjustments(), AbilityValues{});
    EXPECT_EQ(session.GetBonusAdjustments(), AbilityValues{});
    EXPECT_EQ(session.GetEffectCount(), 0);

    session.AddEffect(Effect("祝福:支援:6:命中力+1:"), 1);
    // ResetSession clears the effects without attaching anything.
    session.ResetSession();
    EXPECT_EQ(session.GetEffectCount(), 0);
}

// The session follows a character by its identity: copies of it (the
// main window's list moves characters by copying) are the same character;
// a new or reset character is another, wherever it is stored.
TEST_F(SessionCharacterTest, FollowsTheCharacterByIdentityNotByAddress) {
    // One effect serves as a marker: a session that survived an Attach still holds it.
    const EffectData blessing = Effect("祝福:支援:6:命中力+1:");
    const auto keeps = [&](const CharacterData& character) {
        SessionCharacterData& session = SessionCharacter();
        session.Attach(character);
        return session.GetEffectCount() == 1;
    };
    // start attaches, resets and adds the marker, so each check begins from one known session. A
    // failing keeps has already dropped the marker, which is why start precedes every check.
    const auto start = [&](const CharacterData& character) {
        SessionCharacterData& session = SessionCharacter();
        session.Attach(character);
        session.ResetSession();
        session.AddEffect(blessing, 0);
    };

    // Three default characters; slot 1 gets a nickname so it can be found after erasing.
    std::vector<CharacterData> characters(3);
    characters[1].SetNickname("二");
    // Default-constructed characters with equal values still differ in identity.
    ASSERT_NE(characters[0].GetIdentity(), characters[1].GetIdentity());

    // A copy, and a character assigned from a copy, are the same character.
    start(characters[1]);
    const CharacterData copy = characters[1];
    EXPECT_EQ(copy.GetIdentity(), characters[1].GetIdentity());
    EXPECT_TRUE(keeps(copy));
    CharacterData assigned;
    // Assignment from a copy carries the identity, unlike the assignment from a fresh
    // CharacterData further down.
    assigned = copy;
    EXPECT_TRUE(keeps(assigned));

    // Adding characters moves the list; each keeps its identity.
    start(characters[1]);
    // Growing the vector may move the stored characters; the identity goes with each object.
    for (int i = 0; i < 20; ++i) characters.emplace_back();
    EXPECT_TRUE(keeps(characters[1]));
    EXPECT_FALSE(keeps(characters.back()));  // a new character is another

    // Deleting the first one moves "二" into slot 0; the character now in
    // slot 1 is another one.
    start(characters[1]);
    // Erasing slot 0 shifts the others down, so "二" now lives in slot 0.
    characters.erase(characters.begin());
    ASSERT_EQ(characters[0].GetNickname(), "二");
    EXPECT_TRUE(keeps(characters[0]));
    start(characters[0]);
    // Slot 1 now holds the third default character, another identity.
    EXPECT_FALSE(keeps(characters[1]));

    // Deleting "二" itself hands its slot to another character.
    start(characters[0]);
    characters.erase(characters.begin());
    EXPECT_FALSE(keeps(characters[0]));

    // A reset character (a new one assigned over it) is another character.
    start(characters[0]);
    // Assigning a new CharacterData gives the slot that new object's identity.
    characters[0] = CharacterData();
    EXPECT_FALSE(keeps(characters[0]));
}

TEST_F(SessionCharacterTest, NothingFlowsBackToTheCharacter) {
    // The shield carries HP+5 and the sword HP+1, so equipping and unequipping show in the HP.
    AddRecords(database.protectors, {"盾:盾:B:0,1,2:HP+5:0:"});
    AddRecords(database.weapons, {"剣:ソード:B:1H:0,0,10,10,0,0,0:HP+1:0:"});
    CharacterData character = WithCode("", {0, 12, 0, 9, 0, 0});
    character.SetProtector(0, database.protectors.FindByName("盾"));
    character.SetWeapon(0, database.weapons.FindByName("剣"));
    character.EquipWeapon(0);
    // The sword is equipped and the shield is not, so hp already holds the sword's +1.
    const int hp = character.GetHP();

    SessionCharacterData& session = SessionCharacter();
    session.Attach(character);
    // The session swaps the equipment on its own copy only.
    session.EquipProtector(0);
    session.UnequipWeapon(0);
    session.SetValueAdjustments({0, 0, 0, 6, 0, 0});
    session.AddEffect(Effect("祝福:支援:6:生命力+1:"), 0);
    // The total is hp, plus 6 from the 生命力 adjustment and 5 from the shield, minus 1 for the
    // sword. The effect's 生命力+1 is absent, since effect totals reach abilities only once copied
    // into the value adjustments.
    EXPECT_EQ(session.GetHP(), hp + 6 + 5 - 1);

    EXPECT_EQ(character.GetHP(), hp);
    EXPECT_FALSE(character.IsProtectorEquipped(0));
    EXPECT_TRUE(character.IsWeaponEquipped(0));
    EXPECT_EQ(character.GetAbility("生命力"), 9);
}

TEST_F(SessionCharacterTest, BattleSkillNamesAreHeldOnce) {
    // The class at level 3 earns 追加攻撃 by rule (level 1 needed) but not 鉄壁 (level 9).
    AddRecords(database.skills, {"ファイター,Fig::"});
    AddRecords(database.battleSkills, {"全力攻撃,1,0:", "追加攻撃,1,0:"});
    AddRecords(database.autoBattleSkills, {"追加攻撃:ファイター>=1:", "鉄壁:ファイター>=9:"});
    AddRecords(database.secretBattleSkills, {"秘伝A,流派:"});
    CharacterData character;
    character.SetSkills({ClassEntry("ファイター", 3)});
    // Names the database does not hold are kept in the lists but count in
    // no rule: they are no feats of the session.
    character.SetBattleSkills(0, {"全力攻撃", "追加攻撃", "消えた特技"});
    character.SetSecretBattleSkills({"秘伝A", "消えた秘伝"});

    SessionCharacterData session;
    session.Attach(character);
    // 追加攻撃 is both chosen and earned yet appears once; names the database lacks stay out of the
    // set.
    EXPECT_EQ(session.GetBattleSkillNames(), (std::set<std::string>{"全力攻撃", "追加攻撃", "秘伝A"}));
    session.AddEffect(Effect("祝福:支援:6::"), 0);

    // Same character, so re-attaching keeps the effect while the feat names are recomputed; 追加攻撃
    // stays through the level rule.
    character.SetBattleSkills(0, {});
    session.Attach(character);
    EXPECT_EQ(session.GetBattleSkillNames(), (std::set<std::string>{"追加攻撃", "秘伝A"}));
    EXPECT_EQ(session.GetEffectCount(), 1);
}

TEST_F(SessionCharacterTest, OneSessionCharacterForTheRun) {
    // SessionCharacter() returns the same object on every call.
    SessionCharacterData& first = SessionCharacter();
    EXPECT_EQ(&first, &SessionCharacter());
    first.AddEffect(Effect("祝福:支援:6::"), 0);
    ResetSessionCharacterForTests();
    EXPECT_EQ(SessionCharacter().GetEffectCount(), 0);
}

}  // namespace
