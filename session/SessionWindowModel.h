#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "records/DataTable.h"
#include "session/SessionCharacter.h"

// What the session window computes from the numbers its fields show and
// from the session character, apart from the window. Typed numbers may be
// anything ToInt reads, so every sum is taken wide and clamped.

// The sum of the values, clamped to the int range.
int SumOf(std::initializer_list<long long> values);
// The check text of a row of base, situational and user values.
std::string CheckTextOf(int base, int situational, int user);

// Incoming physical damage less protection, reduction and modifier; never
// below 0.
int PhysicalDamageResult(int damage, int protection, int reduction, int modifier);
// Magic damage after a resisted check: half, odd damage rounding up (the
// division truncates toward zero, so -3 gives -1).
int ResistedMagicDamage(int damage, bool resisted);
// Magic damage after resistance less reduction and modifier; never below 0.
int MagicDamageResult(int afterResistance, int reduction, int modifier);
// The recovery total: empty while the base is 0.
std::string RecoveryTotalText(int base, int bonus);
// "HP 12/30": the label, the current value, "/" and the maximum.
std::string PointsText(const std::string& label, int current, int maximum);
// The round counter after the advance button: the typed number plus one.
int NextRound(const std::string& typed);

// A maximum shown by the window (HP or MP) and the current value that
// follows it: a change of the maximum moves the current value by as much.
class MaximumFollower {
public:
    // The current value after the maximum became the new one.
    int Follow(int current, int maximum);

private:
    int last_ = 0;  // the maximum last seen; 0 at program start
};

// The current value as the field keeps it: never above the maximum (damage
// may take it below 0).
int ClampToMaximum(int current, int maximum);

// A combo's entries: an empty one, then the names of the table's records
// in table order.
template <class T>
std::vector<std::string> NamesWithEmpty(const DataTable<T>& table) {
    std::vector<std::string> names{""};
    for (const T& record : table.records) names.push_back(record.name);
    return names;
}

// The declaration combos' entries after their empty one: the "宣言特技"
// records, in table order, that name a combat feat of the character.
std::vector<std::string> DeclarationNames(const SessionCharacterData& character);
// The damage-dice combo's entries: every "ダイス" record, in table order.
std::vector<std::string> DiceNames();
// An empty entry, then the names of the table: attribute, enemy race and
// attack kind combos.
std::vector<std::string> AttributeNames();
std::vector<std::string> EnemyTribeNames();
std::vector<std::string> AttackMethodNames();

// The window's base values of the session character.
struct SessionBaseValues {
    int limitedMove = 0;
    int evasion = 0;
    int defense = 0;
    int lifeResistance = 0;
    int spiritResistance = 0;
    int monsterKnowledge = 0;
    int initiative = 0;
};
SessionBaseValues GetSessionBaseValues(const SessionCharacterData& character);
