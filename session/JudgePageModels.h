#pragma once

#include <string>
#include <vector>

#include "character/Abilities.h"
#include "session/SessionCharacter.h"

// What the session's judge and ability pages show, apart from the window.

// The combos of the judge page, each with an empty first entry: the checks,
// the check items, the holder page's classes and the adventurer level, the
// six abilities.
std::vector<std::string> JudgeNames();
std::vector<std::string> JudgeItemNames();
std::vector<std::string> JudgeClassNames(const CharacterData& character);
std::vector<std::string> JudgeAbilityNames();

// What choosing a check or a check item sets: the best class and ability
// (empty for a check whose best class is not learned), the time text, the
// power (empty for a plain check), the character's own modifier and the
// situational one.
struct JudgeChoice {
    std::string className;
    std::string ability;
    std::string time;
    std::string power;
    int equipment = 0;
    int situational = 0;
};
JudgeChoice ChooseCheck(const SessionCharacterData& character, const std::string& name);
JudgeChoice ChooseCheckItem(const SessionCharacterData& character, const std::string& name);
// The check text, or with a power the damage text of the selected template.
std::string JudgeText(int level, int bonus, int equipment, int situational, int user,
                      const std::string& power);

// The ability page's computed columns: the values and bonuses without and
// with the session adjustments, and the bases of HP, MP and movement.
struct ParamValues {
    AbilityValues valueBase = {};
    AbilityValues valueTotal = {};
    AbilityValues bonusBase = {};
    AbilityValues bonusTotal = {};
    int hp = 0;
    int mp = 0;
    int move = 0;
};
ParamValues GetParamValues(const SessionCharacterData& character);
// The adjustments a row of situational and typed modifiers makes.
AbilityValues SumAdjustments(const AbilityValues& situational, const AbilityValues& user);
// The movement total, halved (rounding up) under the keyword 移動力/2.
int MoveTotal(int base, int situational, int user, bool halved);
