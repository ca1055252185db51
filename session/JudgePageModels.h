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
inline constexpr const char* kHalvedMoveKeyword = "移動力/2";

// The ability page's situational column as the session rules give it: each
// ability, each bonus, HP, MP and movement.
struct ParamSituational {
    AbilityValues values = {};
    AbilityValues bonuses = {};
    int hp = 0;
    int mp = 0;
    int move = 0;
};
ParamSituational GetParamSituational();

// The ability page before it is first made: its situational column as the
// recomputation last gave it and the ability and bonus totals it would
// show (0 while its fields are empty), nothing typed.
struct ParamColumns {
    ParamSituational situational;
    AbilityValues valueTotal = {};
    AbilityValues bonusTotal = {};
};
// Takes the column as the page's fields would: a row that changed (values or
// bonuses) sets that row of the character's adjustments.
void TakeParamSituational(ParamColumns& columns, SessionCharacterData& character,
                          const ParamSituational& situational);
// What the page, shown anew from the character, sets beyond itself: the
// window's maximum HP and MP and normal move, and whether an ability or
// bonus total moved since it was last shown.
struct ParamOutcome {
    int hpMaximum = 0;
    int mpMaximum = 0;
    int normalMove = 0;
    bool totalsMoved = false;
};
ParamOutcome ShowParamColumns(ParamColumns& columns, const SessionCharacterData& character);
