/*
 * Tests the session rules in a few groups. Some format check and damage dice text from templates.
 * Others build situation keys and situational modifiers from the window's state, the attached
 * character's conditioned codes, enabled effects, bullets and declarations. Mental point costs
 * have a floor, and one recomputation writes every situational field to the view. Most functions
 * read the situation through the registered SessionView, here SessionFixture's FakeView, and the
 * effects of the shared SessionCharacter(). So each case sets view.situation, attaches through
 * Session() and adds effects with AddEffect.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "session/SessionCharacter.h"
#include "session/SessionRules.h"
#include "tests/unit/SessionFixture.h"

namespace {

using SessionRulesTest = SessionFixture;

// The number follows "2d6" with its sign and is left out at 0; INT_MIN prints in full.
TEST(FormatCheckDiceTest, SignedTotal) {
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {0, "2d6"}, {7, "2d6+7"}, {-2, "2d6-2"}, {1, "2d6+1"}, {INT_MAX, "2d6+2147483647"}, {INT_MIN, "2d6-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatCheckDice(c.n), c.text) << c.n;
}

// A bracketed key is always replaced by the value. A brace group holding the key is dropped whole
// at 0. Otherwise its braces go, each key becomes the number and "%+" its sign, so 3 gives "+3" or
// "3+" by position.
TEST(FillDiceTemplateKeyTest, BracketsAndGroups) {
    const struct {
        const char* text;
        const char* key;
        int value;
        const char* result;
    } cases[] = {
        {"2d6+[威力]{%+追加ダメージ}", "追加ダメージ", 3, "2d6+[威力]+3"},
        {"2d6+[威力]{%+追加ダメージ}", "追加ダメージ", 0, "2d6+[威力]"},
        {"2d6+[威力]{%+追加ダメージ}", "追加ダメージ", -2, "2d6+[威力]-2"},
        {"[威力]x[威力]", "威力", 0, "0x0"},  // brackets whatever the value
        {"[威力]x[威力]", "威力", -4, "-4x-4"},
        {"{C=クリティカル値}", "クリティカル値", 10, "C=10"},
        {"a{C=クリティカル値}b", "クリティカル値", 0, "ab"},
        {"{%+追加ダメージ}/{追加ダメージ%+}", "追加ダメージ", 3, "+3/3+"},
        {"{%+追加ダメージ}/{追加ダメージ%+}", "追加ダメージ", 0, "/"},
        {"{追加ダメージ+追加ダメージ}", "追加ダメージ", 2, "2+2"},
        {"%+{%+追加ダメージ}", "追加ダメージ", 3, "%++3"},  // signs outside the group stay
        // A key outside any group is left and the search goes on after it.
        {"2d6+追加ダメージ", "追加ダメージ", 3, "2d6+追加ダメージ"},
        {"追加ダメージ{%+追加ダメージ}", "追加ダメージ", 3, "追加ダメージ+3"},
        {"{a}追加ダメージ}", "追加ダメージ", 3, "{a}追加ダメージ}"},
        {"{追加ダメージ", "追加ダメージ", 0, "{追加ダメージ"},
        // ＋ (81 7B) and ボ (83 7B) hold the byte of "{": never a group start.
        {"{＋追加ダメージ}", "追加ダメージ", 3, "＋3"},
        {"{＋追加ダメージ}", "追加ダメージ", 0, ""},
        {"ボ追加ダメージ}", "追加ダメージ", 0, "ボ追加ダメージ}"},
        {"x", "", 5, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.key << " " << c.value);
        EXPECT_EQ(FillDiceTemplateKey(c.text, c.key, c.value), c.result);
    }
}

TEST_F(SessionRulesTest, DamageDiceTextFromTheSelectedTemplate) {
    EXPECT_EQ(MakeDamageDiceText(10, 3, 10, 0, 0, 0, 0), "");  // no "ダイス" entry
    // Four templates, rows 0 to 3; view.situation.diceIndex picks the row, and an index outside
    // them gives empty text.
    AddRecords(database.dice, {
        "基本:2d6+[威力]{%+追加ダメージ}",
        "上昇:k[威力]{%+威力上昇}",
        "全部:R[威力]{%+威力上昇}@[クリティカル値]{%+追加ダメージ}{ D%+ダイス修正}{ /減衰率}{%+ダメージ修正}",
        "符号:{%+威力上昇}{%+追加ダメージ}",
    });
    // The seven numbers fill 威力, 追加ダメージ, クリティカル値, 威力上昇, ダイス修正, 減衰率 and ダメージ修正 in that order, as
    // the rows bear out.
    const struct {
        int index;
        int power, extra, critical, increase, dice, decay, damage;
        const char* text;
    } cases[] = {
        {0, 10, 3, 10, 0, 0, 0, 0, "2d6+10+3"},
        {0, 10, 0, 10, 0, 0, 0, 0, "2d6+10"},
        {0, 10, -2, 10, 0, 0, 0, 0, "2d6+10-2"},
        {1, 20, 9, 10, 0, 0, 0, 0, "k20"},  // the increase, never the power
        {1, 20, 9, 10, 5, 0, 0, 0, "k20+5"},
        {2, 20, 5, 10, 0, 1, 0, -3, "R20@10+5 D+1-3"},
        {2, 30, 12, 0, 0, 0, 2, 3, "R30@0+12 /2+3"},  // a resisted spell
        {3, 0, -2, 0, 2, 0, 0, 0, "+2-2"},            // each group its own sign
        {-1, 10, 3, 10, 0, 0, 0, 0, ""},
        {4, 10, 3, 10, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.text);
        // Row 2 traced: "R", then [威力] 20 and the 威力上昇 group dropped at 0. Next come "@10", "+5"
        // and " D+1", then the 減衰率 group dropped at 0, and "-3".
        view.situation.diceIndex = c.index;
        EXPECT_EQ(MakeDamageDiceText(c.power, c.extra, c.critical, c.increase, c.dice, c.decay, c.damage), c.text);
    }
}

TEST_F(SessionRulesTest, SituationKeys) {
    Session("");
    // Six comma-terminated slots come first: riding word, first and second declaration, attribute
    // with "属性" appended, enemy tribe and attack method. An empty attribute still leaves "属性".
    // Enabled effect names follow, each with a comma.
    EXPECT_EQ(BuildSituationKeys(), ",,属性,,,");

    AddEffect("祝福:支援:3::");
    AddEffect("暗闇:妨害:3::", 0);  // disabled: no word
    AddEffect("加速:支援:3::");
    view.situation.riding = true;
    view.situation.declaration1 = "突撃";
    view.situation.attribute = "炎";
    EXPECT_EQ(BuildSituationKeys(), "騎乗,突撃,,炎属性,,,祝福,加速,");
    view.situation.declaration2 = "牽制";
    view.situation.enemyTribe = "蛮族";
    view.situation.attackMethod = "射撃";
    EXPECT_EQ(BuildSituationKeys(), "騎乗,突撃,牽制,炎属性,蛮族,射撃,祝福,加速,");
    // A feat in both combos is one word.
    view.situation.declaration2 = "突撃";
    EXPECT_EQ(BuildSituationKeys(), "騎乗,突撃,,炎属性,蛮族,射撃,祝福,加速,");

    SetSessionView(nullptr);  // no window: an empty situation
    // The effects still come from the shared session character.
    EXPECT_EQ(BuildSituationKeys(), ",,属性,,,祝福,加速,");
}

TEST_F(SessionRulesTest, ActAndActionModifiers) {
    // "聞き耳" and "行為判定" are entries of the "判定" table, so they take the check modifiers; "行動判定" is
    // not listed and gets none.
    AddRecords(database.judges, {"聞き耳:スカウト/知力:10秒", "行為判定::"});
    Session("");
    // Act 1 and action 2, with 転倒 taking 2 off the action: every check gets 1 + 2 - 2 = 1, and the
    // resistances get 1.
    view.situation.actModifier = 1;
    view.situation.actionModifier = 2;
    view.situation.fallen = true;
    const struct {
        const char* name;
        int expected;
    } cases[] = {
        {"命中力", 1},     {"回避力", 1},     {"行使判定", 1}, {"魔物知識", 1}, {"先制力", 1},
        {"生命抵抗力", 1}, {"精神抵抗力", 1},  // the resistances take only the act modifier
        {"聞き耳", 1},                         // a check of the "判定" table
        {"行為判定", 1},   {"行動判定", 0},   {"威力", 0},     {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetSituationalModifier(c.name), c.expected) << c.name;

    // Standing, the checks get 1 + 2 = 3.
    view.situation.fallen = false;
    EXPECT_EQ(GetSituationalModifier("命中力"), 3);
    EXPECT_EQ(GetSituationalModifier("生命抵抗力"), 1);
    // Ambidextrous takes 2 off 命中力 only: 3 - 2 = 1, while 回避力 stays 3.
    view.situation.ambidextrous = true;
    EXPECT_EQ(GetSituationalModifier("命中力"), 1);
    EXPECT_EQ(GetSituationalModifier("回避力"), 3);

    // INT_MAX + INT_MAX saturates at INT_MAX.
    view.situation.actModifier = INT_MAX;
    view.situation.actionModifier = INT_MAX;
    EXPECT_EQ(GetSituationalModifier("回避力"), INT_MAX);
}

// The action modifier (the one typed, and -2 for 転倒) counts for 回避力,
// 命中力 and every other check, never for the two resistances; the act
// modifier counts for all of them. Each case moves the two apart.
TEST_F(SessionRulesTest, ResistancesTakeTheActModifierOnly) {
    // For example, {0, 5, true} gives 5 - 2 = 3 for the checks and 0 for the resistances; {-1, 2,
    // true} gives -1 + 2 - 2 = -1 for both.
    Session("");
    const struct {
        int act, action;
        bool fallen;
        int check, resistance;
    } cases[] = {
        {0, 0, false, 0, 0}, {0, 3, false, 3, 0}, {0, -4, false, -4, 0}, {0, 0, true, -2, 0},
        {0, 5, true, 3, 0},  {2, 0, true, 0, 2},  {1, 3, false, 4, 1},   {-1, 2, true, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.act << " " << c.action << " " << c.fallen);
        view.situation.actModifier = c.act;
        view.situation.actionModifier = c.action;
        view.situation.fallen = c.fallen;
        for (const char* name : {"命中力", "回避力", "先制力", "魔物知識", "行使判定"})
            EXPECT_EQ(GetSituationalModifier(name), c.check) << name;
        for (const char* name : {"生命抵抗力", "精神抵抗力"})
            EXPECT_EQ(GetSituationalModifier(name), c.resistance) << name;
    }
}

// A cost less its kind's reductions (the character's and the situation's),
// never below 1 however far the reductions reach; a free one stays free.
TEST_F(SessionRulesTest, AReducedCostIsAtLeastOne) {
    // Unbracketed reductions and those of the kind add up: +1 and [神聖魔法]+2 take 3 off 3, floored
    // at 1. A negative reduction raises the cost, 3 + 2 = 5, and a cost of 0 is never raised.
    const struct {
        int cost;
        const char* code;
        const char* kind;
        int expected;
    } cases[] = {
        {3, "", "神聖魔法", 3},
        {3, "軽減+1", "神聖魔法", 2},
        {3, "軽減+2", "神聖魔法", 1},
        {3, "軽減+3", "神聖魔法", 1},  // the reductions reach the cost
        {3, "軽減+4", "神聖魔法", 1},
        {1, "軽減+1", "神聖魔法", 1},
        {3, "軽減[神聖魔法]+3", "神聖魔法", 1},
        {3, "軽減[真語魔法]+3", "神聖魔法", 3},  // another kind's
        {3, "軽減+1,軽減[神聖魔法]+2", "神聖魔法", 1},
        {3, "軽減-2", "神聖魔法", 5},
        {0, "軽減+1", "神聖魔法", 0},
        {0, "軽減-2", "神聖魔法", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost << " " << c.code);
        Session(c.code);
        EXPECT_EQ(ReducedMentalPointCost(c.cost, c.kind), c.expected);
    }
    // The situation's reductions reach it too.
    Session("軽減+1");
    // The character's +1 and the effect's +2 reduce by 3: 3 and 4 floor at 1, and 5 gives 2.
    AddEffect("集中:状態:1:軽減[神聖魔法]+2");
    EXPECT_EQ(ReducedMentalPointCost(3, "神聖魔法"), 1);
    EXPECT_EQ(ReducedMentalPointCost(4, "神聖魔法"), 1);
    EXPECT_EQ(ReducedMentalPointCost(5, "神聖魔法"), 2);
}

TEST_F(SessionRulesTest, FlightAndRiding) {
    // Flying alone gives +1 to 使役命中力 and 使役回避力; only flying while riding gives the same +1 to the
    // character's own 命中力 and 回避力.
    Session("");
    const struct {
        bool flying, riding;
        int familiarAccuracy, familiarEvasion, accuracy, evasion;
    } cases[] = {
        {false, false, 0, 0, 0, 0},
        {true, false, 1, 1, 0, 0},
        {false, true, 0, 0, 0, 0},  // riding alone is only a word
        {true, true, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flying << " " << c.riding);
        view.situation.flying = c.flying;
        view.situation.riding = c.riding;
        EXPECT_EQ(GetSituationalModifier("使役命中力"), c.familiarAccuracy);
        EXPECT_EQ(GetSituationalModifier("使役回避力"), c.familiarEvasion);
        EXPECT_EQ(GetSituationalModifier("命中力"), c.accuracy);
        EXPECT_EQ(GetSituationalModifier("回避力"), c.evasion);
    }
}

TEST_F(SessionRulesTest, SituationSources) {
    AddRecords(database.bullets, {"炎弾:魔動機術,1:1,1:20:命中力+1,(炎属性)威力+2,射程/2:"});
    AddRecords(database.declarations, {"突撃:命中力+2,回避力-2,(蛮族)威力+1", "牽制:命中力-1"});
    // The character's own items count only under their condition.
    Session("命中力+5,(騎乗)命中力+1,(炎属性)生命抵抗力+2,(突撃)回避力+3");
    // 祝福 is enabled, so it both adds 命中力+1 and names the "(祝福)" condition; 暗闇 is disabled and adds
    // nothing.
    AddEffect("祝福:支援:3:命中力+1,(祝福)回避力+1,(炎属性)威力+4");
    AddEffect("暗闇:妨害:3:命中力-3,威力+9", 0);

    using Setup = std::function<void(SessionSituation&)>;
    const struct {
        const char* what;
        Setup setup;
        const char* name;
        int expected;
    } cases[] = {
        {"nothing", [](SessionSituation&) {}, "命中力", 1},
        {"nothing", [](SessionSituation&) {}, "回避力", 1},
        {"nothing", [](SessionSituation&) {}, "威力", 0},
        {"riding", [](SessionSituation& s) { s.riding = true; }, "命中力", 2},
        {"attribute", [](SessionSituation& s) { s.attribute = "炎"; }, "生命抵抗力", 2},
        {"attribute", [](SessionSituation& s) { s.attribute = "炎"; }, "威力", 4},
        {"bullet", [](SessionSituation& s) { s.bulletEnabled = true; s.bullet = "炎弾"; }, "命中力", 2},
        {"bullet and attribute",
         [](SessionSituation& s) { s.bulletEnabled = true; s.bullet = "炎弾"; s.attribute = "炎"; }, "威力", 6},
        {"bullet disabled", [](SessionSituation& s) { s.bullet = "炎弾"; s.attribute = "炎"; }, "威力", 4},
        {"unknown bullet", [](SessionSituation& s) { s.bulletEnabled = true; s.bullet = "無い"; }, "命中力", 1},
        {"declaration", [](SessionSituation& s) { s.declaration1 = "突撃"; }, "命中力", 3},
        {"declaration", [](SessionSituation& s) { s.declaration1 = "突撃"; }, "回避力", 2},  // -2, its word +3, 祝福 +1
        {"two declarations", [](SessionSituation& s) { s.declaration1 = "突撃"; s.declaration2 = "牽制"; },
         "命中力", 2},
        {"declaration condition", [](SessionSituation& s) { s.declaration2 = "突撃"; s.enemyTribe = "蛮族"; },
         "威力", 1},
        {"unknown declaration", [](SessionSituation& s) { s.declaration1 = "無い"; }, "命中力", 1},
        {"one declaration in both combos", [](SessionSituation& s) { s.declaration1 = s.declaration2 = "突撃"; },
         "命中力", 3},
        {"one declaration in both combos", [](SessionSituation& s) { s.declaration1 = s.declaration2 = "突撃"; },
         "回避力", 2},
    };
    // The unconditional 命中力+5 never appears: with nothing set, 命中力 is 祝福's 1. Bullet 炎弾 with 炎
    // gives 2 + 4 = 6, and with the bullet disabled only 4. Two declarations give 1 + 2 - 1 = 2;
    // one declaration in both slots counts once, 3 not 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.name);
        // The situation is rebuilt each row so earlier setups do not carry over.
        view.situation = SessionSituation();
        c.setup(view.situation);
        EXPECT_EQ(GetSituationalModifier(c.name), c.expected);
    }
}

TEST_F(SessionRulesTest, KeywordsFromBulletDeclarationsAndEnabledEffects) {
    AddRecords(database.bullets, {"鈍弾:魔動機術,1:1,1:20:射程/2:"});
    AddRecords(database.declarations, {"突撃:回避力-2,移動力/2"});
    Session("移動力/2");  // the character's own codes are not asked here
    // The effect is row 0; each case sets its flag.
    AddEffect("重荷:妨害:3:移動力/2");

    const struct {
        const char* keyword;
        bool bulletEnabled;
        const char* declaration;
        int effectEnabled;
        bool active;
    } cases[] = {
        {"移動力/2", false, "", 1, true},
        {"移動力/2", false, "", 0, false},
        {"移動力/2", false, "突撃", 0, true},
        {"射程/2", true, "", 0, true},
        {"射程/2", false, "", 0, false},  // a disabled bullet combo names no bullet
        {"回復クリティカル", true, "突撃", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyword << " " << c.bulletEnabled << " " << c.declaration << " "
                                        << c.effectEnabled);
        view.situation = SessionSituation();
        view.situation.bulletEnabled = c.bulletEnabled;
        view.situation.bullet = "鈍弾";
        view.situation.declaration2 = c.declaration;
        SessionCharacter().SetEffectEnabled(0, c.effectEnabled);
        // A keyword is active when an enabled effect, the bullet of an enabled bullet combo or a
        // declaration carries it; "回復クリティカル" comes from none of them.
        EXPECT_EQ(IsSessionKeywordActive(c.keyword), c.active);
    }
}

// A disabled effect neither counts nor names the situation.
TEST_F(SessionRulesTest, DisabledEffectsAddNothing) {
    Session("(祝福)命中力+1");
    AddEffect("祝福:支援:3:命中力+2,生命力+6", 0);
    // Disabled, 祝福 neither adds its 命中力+2 nor meets the character's (祝福) condition; enabled, 2 + 1
    // = 3.
    EXPECT_EQ(GetSituationalModifier("命中力"), 0);
    EXPECT_EQ(GetSituationalModifier("生命力"), 0);
    SessionCharacter().SetEffectEnabled(0, 1);
    EXPECT_EQ(GetSituationalModifier("命中力"), 3);
    EXPECT_EQ(GetSituationalModifier("生命力"), 6);
}

class SessionRefreshTest : public SessionRulesTest {
protected:
    // The equipment is set before Session() attaches the character, since the session works on the
    // copy taken at Attach. The shield is equipped, the armour is not, and the gun sits in weapon
    // row 0.
    void Prepare() {
        AddRecords(database.protectors, {"盾A:盾:B:0,1,1:(騎乗)[回避力]+1:0:", "鎧B:鎧:B:0,0,5:(騎乗)[防護点]+7:0:"});
        AddRecords(database.weapons, {"銃:ガン:B:1H:0,0,0,10,0,10,6:(騎乗)[命中力]+1:0:"});
        character.SetAbilityDice({0, 12, 0, 0, 0, 0});
        character.SetProtector(0, database.protectors.FindByName("盾A"));
        character.SetProtector(1, database.protectors.FindByName("鎧B"));
        character.EquipProtector(0);
        character.SetWeapon(0, database.weapons.FindByName("銃"));
        Session("物理ダメージ軽減+3,(騎乗)防護点+1");
        // Duration 0, so the effect never expires.
        AddEffect("守り:支援:0:回避力[盾]+2,回避力[鎧]+5,被回復量+2,生命力+6,命中力[ガン]+1,"
                  "魔力[魔動機術]+4,行使判定[神聖魔法]+1");
        // Selecting row 0 lets the "[ガン]" and "[魔動機術]" items count; magicKind picks the 神聖魔法
        // items.
        view.situation.actModifier = 1;
        view.situation.riding = true;
        view.situation.selectedWeaponRow = 0;
        view.situation.magicKind = "神聖魔法";
    }

    // The 34 controls in the order RefreshSessionFields writes them.
    static std::vector<int> AllControls() {
        return {20047, 20051, 20012, 20016, 20021, 20028, 20072, 20083, 20043, 20055, 21011, 21022,
                21025, 21029, 21033, 22032, 22036, 22040, 22044, 26011, 26012, 26013, 26014, 26015,
                26016, 26111, 26112, 26113, 26114, 26115, 26116, 26142, 26146, 26150};
    }
    // Sent after all writes, in this order.
    static std::vector<std::string> AllSent() {
        return {"update 21033", "update 21021", "update 26150", "refresh 7", "refresh 4"};
    }
};

TEST_F(SessionRefreshTest, WritesEverySituationalField) {
    Prepare();
    RefreshSessionFields();
    const std::map<int, int> expected = {
        {20047, 4},  // act 1, 回避力[盾] 2, the shield's own (騎乗)[回避力] 1
        {20051, 1},  // (騎乗)防護点; the unequipped armour adds nothing
        {20012, 1}, {20016, 1},
        {20021, 3},  // the character's own reduction
        {20028, 0}, {20072, 1}, {20083, 1},
        {20043, 2},
        {20055, 3},
        {21011, 3},  // act 1, 命中力[ガン] 1, the gun's (騎乗)[命中力] 1
        {21022, 0}, {21025, 0},
        {21029, 4},  // a gun adds the magitech power
        {21033, 0},
        {22032, 0},
        {22036, 2},  // act 1, 行使判定[神聖魔法] 1
        {22040, 0}, {22044, 0},
        {26011, 0}, {26012, 0}, {26013, 0}, {26014, 6}, {26015, 0}, {26016, 0},
        {26111, 0}, {26112, 0}, {26113, 0}, {26114, 0}, {26115, 0}, {26116, 0},
        {26142, 0}, {26146, 0}, {26150, 0},
    };
    // Map equality also shows that no control outside the list was written.
    EXPECT_EQ(view.values, expected);
    EXPECT_EQ(view.written, AllControls());
    EXPECT_EQ(view.sent, AllSent());

    // Without a selected weapon only the plain names count.
    view = FakeView{};
    view.situation.actModifier = 1;
    view.situation.riding = true;
    RefreshSessionFields();
    EXPECT_EQ(view.values[21011], 1);
    EXPECT_EQ(view.values[21029], 0);
}

TEST_F(SessionRefreshTest, NestedRecomputationReturnsAtOnce) {
    Prepare();
    int nested = 0;
    // Every write re-enters RefreshSessionFields; the guard returns at once, so each of the 34
    // writes counts one nested call and nothing is written twice.
    view.onWrite = [&] {
        ++nested;
        RefreshSessionFields();
    };
    RefreshSessionFields();
    EXPECT_EQ(nested, 34);
    EXPECT_EQ(view.written, AllControls());  // each field once
    EXPECT_EQ(view.sent, AllSent());

    // The guard is clear again afterwards.
    view.onWrite = nullptr;
    view.written.clear();
    view.sent.clear();
    RefreshSessionFields();
    EXPECT_EQ(view.written, AllControls());
}

TEST_F(SessionRefreshTest, AWindowClosedDuringTheRecomputationIsNotWrittenTo) {
    Prepare();
    // Closing the window on the first write stops the recomputation: no further writes and nothing
    // sent.
    view.onWrite = [] { SetSessionView(nullptr); };
    RefreshSessionFields();
    EXPECT_EQ(view.written.size(), 1u);
    EXPECT_TRUE(view.sent.empty());
    RefreshSessionFields();  // and without a window nothing happens
    EXPECT_EQ(view.written.size(), 1u);
}

TEST_F(SessionRulesTest, RefreshOtherTabsSkipsTheCaller) {
    const struct {
        int type;
        std::vector<std::string> sent;
    } cases[] = {
        {0, {"refresh 1", "refresh 2", "refresh 3", "refresh 4", "refresh 5", "refresh 6", "refresh 7"}},
        {3, {"refresh 0", "refresh 1", "refresh 2", "refresh 4", "refresh 5", "refresh 6", "refresh 7"}},
        {7, {"refresh 0", "refresh 1", "refresh 2", "refresh 3", "refresh 4", "refresh 5", "refresh 6"}},
    };
    for (const auto& c : cases) {
        view.sent.clear();
        // Refreshers run for types 0 to 7 in ascending order, all but the caller's type.
        RefreshOtherSessionTabs(c.type);
        EXPECT_EQ(view.sent, c.sent) << c.type;
    }
}

}  // namespace
