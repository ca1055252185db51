#pragma once

#include <string>
#include <vector>

#include "session/SessionCharacter.h"

// What the session's magic page shows, apart from the window.

// The spell-type combo's entries; "その他" takes every other type too.
inline constexpr const char* kSpellTypes[] = {"攻撃", "回復", "支援", "その他"};

// The line that heads the spells of a level in the spell combo.
std::string SpellSeparator(int level);
// The highest spell level to list for a magic kind: the lowest level of
// the kind's classes ("&"-separated), never above 15; 15 without classes.
int SpellLevelOfKind(const CharacterData& character, const std::string& kind);
// A typed level brought into the levels the "魔法" table holds (0 up to its
// highest spell level): the combo is filled level by level.
int ClampSpellLevel(int typed);
// The spell combo's lines: per level 1 to the (clamped) level, its
// separator and the spells of the kind and type at that level in table
// order; levels without spells have no separator.
std::vector<std::string> SpellComboLines(const std::string& kind, int typedLevel, const std::string& type);

// The range and shape text with the range modifier added to a leading
// number of metres ("30m/1体" and +10 give "40m/1体"); other texts stay.
std::string SpellRangeText(const std::string& rangeAndShape, int modifier);

// What the page shows of a chosen spell (a separator line or an unknown
// name shows a default record).
struct SpellTexts {
    std::string target;
    std::string range;
    std::string resistance;
    std::string duration;
    std::string attribute;
    std::string remarks;
    int cost = 0;       // after reductions
    std::string power;  // empty for a spell without power (or above 100)
    int critical = 0;
};
SpellTexts GetSpellTexts(const SessionCharacterData& character, const std::string& kind,
                         const std::string& spell, const std::string& type);

// The rows that follow the magic power row: its total and the bases of
// casting, damage and recovery, each with the power row's situational and
// user modifiers.
struct MagicRowValues {
    int total = 0;
    int casting = 0;
    int damage = 0;
    int healing = 0;
};
MagicRowValues GetMagicRowValues(const CharacterData& character, const std::string& kind, int base,
                                 int situational, int user);
// The cost total: cost × multiplier (1 when not positive) − reduction, and
// never below 0.
int SpellCostTotal(int cost, int multiplier, int reduction);

// The damage or healing text of the chosen spell.
struct SpellDiceInputs {
    std::string power;  // the power field; empty: no text
    int critical = 0;
    bool healing = false;   // the type combo shows 回復
    bool resisted = false;  // 抵抗
    int powerTotal = 0;     // magic power total
    int damageTotal = 0;
    int healingTotal = 0;
};
std::string SpellDiceText(const SpellDiceInputs& inputs);
