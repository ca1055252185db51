/*
 * Works out, apart from any window, what the session's judge and ability pages show. A chosen
 * check or check item goes through Choose, which asks the character for its best "class/ability"
 * pair and adds the character's own and the situational modifier for that name; JudgeText then
 * sums the five numbers into check dice, or with a power into damage text. For the ability page,
 * GetParamValues reads the adjusted values and bonuses and backs the adjustments out to get the
 * bases, and GetParamSituational reads the situational column from the session rules.
 * TakeParamSituational and ShowParamColumns keep a ParamColumns record in step with the character
 * while the page is not made.
 */
#include "session/JudgePageModels.h"

#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/SessionRules.h"
#include "session/SessionWindowModel.h"
#include "session/WeaponPageModel.h"

namespace {

// The best candidate "class/ability" of the check, taken whole when
// learnedOnly is false.
JudgeChoice Choose(const SessionCharacterData& character, const std::string& name, bool learnedOnly) {
    // The character's modifier under the check's name with "(能力値)" appended is passed along to
    // FindBestJudgeBase.
    const int extra = character.GetRevisionTotal(name + "(能力値)", "");
    // best[0] is the class and best[1] the ability.
    const std::vector<std::string> best = Split(character.FindBestJudgeBase(name, extra), "/", 2);
    JudgeChoice choice;
    // For a check (learnedOnly) whose best class the character has at level 0, class and ability
    // stay empty; a check item takes the pair as found. Both modifiers below are set in every
    // case.
    if (!learnedOnly || character.GetSkillLevel(best[0]) != 0) {
        choice.className = best[0];
        choice.ability = best[1];
    }
    choice.equipment = character.GetRevisionTotal(name, "");
    choice.situational = GetSituationalModifier(name);
    return choice;
}

}  // namespace

std::vector<std::string> JudgeNames() { return NamesWithEmpty(database.judges); }
std::vector<std::string> JudgeItemNames() { return NamesWithEmpty(database.judgeItems); }

// An empty entry first, then each learned skill in the character's order, then "冒険者レベル" last so
// the adventurer level can be picked like a class.
std::vector<std::string> JudgeClassNames(const CharacterData& character) {
    std::vector<std::string> names{""};
    for (const SkillEntry& entry : character.GetSkills()) names.push_back(entry.first.name);
    names.push_back("冒険者レベル");
    return names;
}

// An empty entry first, then the ability names in kAbilityNames order.
std::vector<std::string> JudgeAbilityNames() {
    std::vector<std::string> names{""};
    names.insert(names.end(), kAbilityNames.begin(), kAbilityNames.end());
    return names;
}

// The time text comes from the check's record, found by name; power stays empty for a plain check.
JudgeChoice ChooseCheck(const SessionCharacterData& character, const std::string& name) {
    JudgeChoice choice = Choose(character, name, true);
    choice.time = database.judges.FindByName(name).time;
    return choice;
}

// Unlike a check, the item's class and ability are kept even when not learned, and its record
// supplies both time and power.
JudgeChoice ChooseCheckItem(const SessionCharacterData& character, const std::string& name) {
    JudgeChoice choice = Choose(character, name, false);
    const JudgeItemData item = database.judgeItems.FindByName(name);
    choice.time = item.time;
    choice.power = ToString(item.power);
    return choice;
}

std::string JudgeText(int level, int bonus, int equipment, int situational, int user,
                      const std::string& power) {
    // Example: level 3, bonus 2, equipment 1, situational 0, user -1 give a total of 5. An empty
    // power yields the check dice for 5; otherwise the power is parsed and 5 becomes the damage
    // modifier, with every other argument at 0.
    const int total = SumOf({level, bonus, equipment, situational, user});
    if (power.empty()) return FormatCheckDice(total);
    return MakeDamageDiceText(ToTypedInt(power), total, 0, 0, 0, 0, 0);
}

ParamValues GetParamValues(const SessionCharacterData& character) {
    const AbilityValues valueAdjustments = character.GetValueAdjustments();
    const AbilityValues bonusAdjustments = character.GetBonusAdjustments();
    ParamValues values;
    for (int i = 0; i < kAbilityCount; ++i) {
        const std::string name = kAbilityNames[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(i);
        values.valueTotal[at] = character.GetAbility(name);
        // Each base is the total with its session adjustment taken back out: a total of 14 with an
        // adjustment of 2 gives a base of 12. The adjustment is widened before it is negated.
        values.valueBase[at] = SumOf({values.valueTotal[at], -static_cast<long long>(valueAdjustments[at])});
        values.bonusTotal[at] = character.GetAbilityBonus(name, 0);
        values.bonusBase[at] = SumOf({values.bonusTotal[at], -static_cast<long long>(bonusAdjustments[at])});
    }
    values.hp = character.GetHP();
    values.mp = character.GetMP();
    values.move = character.GetMove();
    return values;
}

AbilityValues SumAdjustments(const AbilityValues& situational, const AbilityValues& user) {
    AbilityValues sums = {};
    // Element by element: situational 2 and typed -1 for an ability give an adjustment of 1.
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] = SumOf({situational[i], user[i]});
    return sums;
}

int MoveTotal(int base, int situational, int user, bool halved) {
    return WeaponRangeTotal(base, situational, user, halved);
}

ParamSituational GetParamSituational() {
    // The keys are each ability name, the same name with "ボーナス" appended, then "HP", "MP" and
    // "移動力".
    ParamSituational situational;
    for (std::size_t i = 0; i < kAbilityNames.size(); ++i) {
        const std::string name = kAbilityNames[i];
        situational.values[i] = GetSituationalModifier(name);
        situational.bonuses[i] = GetSituationalModifier(name + "ボーナス");
    }
    situational.hp = GetSituationalModifier("HP");
    situational.mp = GetSituationalModifier("MP");
    situational.move = GetSituationalModifier("移動力");
    return situational;
}

// The typed column is empty, and counts as 0 in every row.
void TakeParamSituational(ParamColumns& columns, SessionCharacterData& character,
                          const ParamSituational& situational) {
    // A row that differs from the column taken last replaces the whole row of the character's
    // adjustments with the situational values, which is what SumAdjustments gives with the typed
    // row at 0. An unchanged row leaves the adjustments as they are.
    if (situational.values != columns.situational.values) character.SetValueAdjustments(situational.values);
    if (situational.bonuses != columns.situational.bonuses) character.SetBonusAdjustments(situational.bonuses);
    // Stored as the baseline for the next comparison.
    columns.situational = situational;
}

ParamOutcome ShowParamColumns(ParamColumns& columns, const SessionCharacterData& character) {
    const ParamValues values = GetParamValues(character);
    const ParamSituational& situational = columns.situational;
    ParamOutcome outcome;
    // Each maximum is its base plus the situational modifier; movement has no typed part here, so
    // its user term is 0.
    outcome.hpMaximum = SumOf({values.hp, situational.hp});
    outcome.mpMaximum = SumOf({values.mp, situational.mp});
    outcome.normalMove = MoveTotal(values.move, situational.move, 0, IsSessionKeywordActive(kHalvedMoveKeyword));
    // Compared with the totals stored at the previous call; after ForgetParamColumns they are all
    // 0, so any non-zero total reports a move.
    outcome.totalsMoved = values.valueTotal != columns.valueTotal || values.bonusTotal != columns.bonusTotal;
    columns.valueTotal = values.valueTotal;
    columns.bonusTotal = values.bonusTotal;
    return outcome;
}
