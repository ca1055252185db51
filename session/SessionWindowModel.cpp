/*
 * Holds the session window's arithmetic and combo contents, kept apart from any window handle.
 * Sums are taken in long long and narrowed with ClampToInt, and damage results are floored at 0.
 * The name lists are read from the global database tables in table order. GetSessionBaseValues
 * copies the session character's own values, some of them looked up by check name.
 */
#include "session/SessionWindowModel.h"

#include <algorithm>

#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/SessionRules.h"

// Each value is widened before adding, so int inputs cannot overflow the running sum. For example,
// base 5, situational -2 and user 3 give 6.
int SumOf(std::initializer_list<long long> values) {
    long long sum = 0;
    for (long long value : values) sum += value;
    return ClampToInt(sum);
}

std::string CheckTextOf(int base, int situational, int user) {
    return FormatCheckDice(SumOf({base, situational, user}));
}

// A negative modifier raises the result: damage 10, protection 4, reduction 0 and modifier -2 give
// 10 - 2 = 8. Damage 10 against 4 + 3 + 5 gives -2, which is floored to 0.
int PhysicalDamageResult(int damage, int protection, int reduction, int modifier) {
    const long long result =
        static_cast<long long>(damage) - (static_cast<long long>(protection) + reduction + modifier);
    return ClampToInt(std::max(0LL, result));
}

int ResistedMagicDamage(int damage, bool resisted) {
    if (!resisted) return damage;
    // Adding 1 before the halving rounds odd positive damage up: 7 gives 4, while 6 gives 3.
    return ClampToInt((static_cast<long long>(damage) + 1) / 2);
}

int MagicDamageResult(int afterResistance, int reduction, int modifier) {
    // The same subtraction as physical damage, with reduction in the protection slot, the modifier
    // in the reduction slot and 0 in the modifier slot.
    return PhysicalDamageResult(afterResistance, reduction, modifier, 0);
}

std::string RecoveryTotalText(int base, int bonus) {
    if (base == 0) return "";
    return ToString(SumOf({base, bonus}));
}

std::string PointsText(const std::string& label, int current, int maximum) {
    return label + " " + ToString(current) + "/" + ToString(maximum);
}

// For example, a typed "3" gives 4.
int NextRound(const std::string& typed) { return SumOf({ToTypedInt(typed), 1}); }

// Only the change of the maximum since the last call moves the value. With last_ 30, a new maximum
// of 35 and a current value of 12, the result is 17, and 35 is kept for the next call.
int MaximumFollower::Follow(int current, int maximum) {
    const long long delta = static_cast<long long>(maximum) - last_;
    last_ = maximum;
    return ClampToInt(current + delta);
}

int ClampToMaximum(int current, int maximum) { return std::min(current, maximum); }

// A record appears once for each time it occurs in the table, and only if its name is one of the
// character's battle skill names.
std::vector<std::string> DeclarationNames(const SessionCharacterData& character) {
    const std::set<std::string> feats = character.GetBattleSkillNames();
    std::vector<std::string> names;
    for (const DeclarationData& declaration : database.declarations.records) {
        if (feats.count(declaration.name) != 0) names.push_back(declaration.name);
    }
    return names;
}

std::vector<std::string> DiceNames() {
    std::vector<std::string> names;
    for (const DiceData& dice : database.dice.records) names.push_back(dice.name);
    return names;
}

std::vector<std::string> AttributeNames() { return NamesWithEmpty(database.attributes); }
std::vector<std::string> EnemyTribeNames() { return NamesWithEmpty(database.enemyTribes); }
std::vector<std::string> AttackMethodNames() { return NamesWithEmpty(database.attackMethods); }

// The two resistances, monster knowledge and initiative are fetched by their check names rather
// than through dedicated getters.
SessionBaseValues GetSessionBaseValues(const SessionCharacterData& character) {
    SessionBaseValues values;
    values.limitedMove = character.GetLimitedMove();
    values.evasion = character.GetEvasion();
    values.defense = character.GetDefense();
    values.lifeResistance = character.GetCheckValue("生命抵抗力");
    values.spiritResistance = character.GetCheckValue("精神抵抗力");
    values.monsterKnowledge = character.GetCheckValue("魔物知識");
    values.initiative = character.GetCheckValue("先制力");
    return values;
}
