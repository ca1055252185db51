#pragma once

#include <string>
#include <vector>

#include "session/SessionCharacter.h"
#include "session/WeaponPageModel.h"

// What the session's equipment and effect pages show and do, apart from
// the window.

inline constexpr ListColumn kProtectorColumns[] = {
    {"防具", 100}, {"分類", 36}, {"筋", 24}, {"避", 24}, {"防", 24}, {"備考", 100},
};
inline constexpr ListColumn kOrnamentColumns[] = {{"部位", 44}, {"装飾品", 100}, {"備考", 166}};
inline constexpr ListColumn kEffectColumns[] = {{"効果", 131}, {"時間", 42}};

// The row of armour index: evasion and defence with the situational
// modifiers of its category.
std::vector<std::string> ProtectorRowCells(const SessionCharacterData& character, int index);

// The accessory list: the worn accessories by body part (the character's
// parts, those added by codes included), the carried ones, the destroyed
// ones.
enum class OrnamentRowKind { kEquipped, kCarried, kDestroyed };
struct OrnamentRow {
    OrnamentRowKind kind = OrnamentRowKind::kCarried;
    std::string part;  // the body part of a worn accessory
    int index = 0;     // carried or destroyed index
    OrnamentData ornament;
    std::vector<std::string> Cells() const;
};
std::vector<OrnamentRow> OrnamentRows(const SessionCharacterData& character);

// The accessory menu of a row: the body parts (by position among the
// character's parts) that take the accessory's category.
struct OrnamentPart {
    int position;
    std::string name;
};
std::vector<OrnamentPart> PartsAccepting(const SessionCharacterData& character, const std::string& category);

// The menu's commands on a row of the list.
void UnequipOrnamentRow(SessionCharacterData& character, const OrnamentRow& row);
void DestroyOrnamentRow(SessionCharacterData& character, const OrnamentRow& row);
void RestoreOrnamentRow(SessionCharacterData& character, const OrnamentRow& row);
// Wears the accessory of the row on the body part at the position; a worn
// one moves there from its own part.
void EquipOrnamentRow(SessionCharacterData& character, const OrnamentRow& row, int partPosition);

// The effect page.
std::vector<std::string> EffectRowCells(const SessionCharacterData& character, int index);
std::vector<std::string> EffectKindNames();
std::vector<std::string> EffectNamesOfKind(const std::string& kind);
// The row of the running effect of that name; -1 when none.
int EffectRowOf(const SessionCharacterData& character, const std::string& name);
