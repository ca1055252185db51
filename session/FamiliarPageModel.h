#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "session/SessionCharacter.h"
#include "session/WeaponPageModel.h"

// The session's familiar page apart from the window: the familiar's parts at
// one level with their values, and the state the page keeps per part.

// The six values of a part, in this order, and the keys that raise them.
enum FamiliarStat {
    kFamiliarAccuracy,
    kFamiliarStrike,
    kFamiliarEvasion,
    kFamiliarDefence,
    kFamiliarHp,
    kFamiliarMp
};
inline constexpr int kFamiliarStatCount = 6;
inline constexpr const char* kFamiliarStatKeys[kFamiliarStatCount] = {
    "使役命中力", "使役打撃点", "使役回避力", "使役防護点", "使役HP", "使役MP"};
using FamiliarStats = std::array<int, kFamiliarStatCount>;

inline constexpr ListColumn kFamiliarPartColumns[] = {
    {"部位", 36}, {"命", 24}, {"打", 24}, {"避", 24}, {"防", 24}, {"HP", 52}, {"MP", 52},
};
inline constexpr ListColumn kFamiliarEquipmentColumns[] = {{"装備", 130}};

std::vector<std::string> FamiliarKindNames();
std::vector<std::string> FamiliarNamesOfKind(const std::string& kind);
std::vector<std::string> FamiliarEquipmentOfKind(const std::string& kind);
// The codes of the named familiar equipment, in order (an unknown name has
// none).
std::vector<std::string> FamiliarEquipmentCodes(const std::vector<std::string>& names);

// The level a chosen familiar starts at: its highest level, at most the
// adventurer level, when its kind's class reaches its lowest level; else 0.
// kindIndex names the kind's record in table order (-1: none).
int FamiliarLevel(const CharacterData& character, const std::string& familiar, int kindIndex);

// The modifier of a value key for a familiar of the kind: the character's
// own, plain and kind-qualified, and the situational modifiers, which hold
// the running effects (each counted once).
int FamiliarStatModifier(const SessionCharacterData& character, const std::string& key,
                         const std::string& kind);
// The sum of a key over the equipment rows in the set (codes as made by
// FamiliarEquipmentCodes).
int FamiliarEquipmentTotal(const CharacterData& character, const std::vector<std::string>& codes,
                           const std::set<int>& rows, const std::string& key);

// The parts list and the state kept per row: user modifiers, equipment
// ticks and current HP and MP. A full recomputation (another kind,
// familiar or level) drops that state; a keeping one recomputes the values
// for the modifiers of the moment and leaves it.
class FamiliarParts {
public:
    struct Row {
        std::string part;
        FamiliarStats computed = {};  // the record's values with the modifiers
        FamiliarStats shown = {};     // with the row's equipment (and user modifiers when kept)
    };
    struct Values {
        std::vector<Row> rows;
        int lifeResistance = 0;
        int spiritResistance = 0;
        int movement = 0;
    };

    // equipmentCodes: the codes of the equipment rows; tickedNow: the boxes
    // ticked now, which count for the selected row.
    Values Recompute(const SessionCharacterData& character, const std::string& kind,
                     const std::string& familiar, int level, const std::vector<std::string>& equipmentCodes,
                     const std::set<int>& tickedNow, bool keep);

    int Selected() const { return selected_; }
    void SetSelected(int row) { selected_ = row; }
    int RowCount() const { return static_cast<int>(computed_.size()); }

    // Per-row state; a row outside the list reads as a new row and stores
    // nothing.
    FamiliarStats Computed(int row) const;
    FamiliarStats User(int row) const;
    void SetUser(int row, FamiliarStat stat, int value);
    std::set<int> Ticks(int row) const;
    void SetTicks(int row, const std::set<int>& ticks);
    int CurrentHp(int row) const;
    int CurrentMp(int row) const;
    void SetCurrent(int row, int hp, int mp);

private:
    bool Has(int row) const { return row >= 0 && row < static_cast<int>(user_.size()); }

    int selected_ = -1;
    std::vector<FamiliarStats> computed_;
    std::vector<FamiliarStats> user_;
    std::vector<std::set<int>> ticks_;
    std::vector<int> hp_;
    std::vector<int> mp_;
};
