#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// The records that the three exported dialogs edit in place. They cross the
// module boundary by address, so their fields stay plain and in this order.

// What the combat-feat dialog edits.
struct BattleSkillChoice {
    // 0 standard feats, 1 revised feats: the index of the dialog's tab.
    std::int32_t revised = 0;
    // Feats taken at adventurer levels 1, 3, 5, ... 15, in that order.
    std::vector<std::string> chosenFeats;
    // Names of the "戦闘特技" and the "改訂戦闘特技" records, in table order.
    std::vector<std::string> standardCandidates;
    std::vector<std::string> revisedCandidates;
    std::vector<std::string> chosenSecretFeats;
    // Per group a separator "---" group "---", then the group's names.
    std::vector<std::string> secretCandidates;
};

// The dialog's combo boxes: one per feat level, and the secret feats.
constexpr std::size_t kChosenFeatSlots = 8;
constexpr std::size_t kChosenSecretFeatSlots = 16;

constexpr int kFairyContractLevels = 15;
constexpr int kFairyElements = 6;  // 土, 水, 炎, 風, 光, 闇

// The fairy-magic contract grid: a fixed block of 91 int32 values, the only
// exchange record whose layout a caller outside the program may rely on.
struct FairyContract {
    // The Fairy Tamer level, 0 to 15.
    std::int32_t level = 0;
    // Row i is contract level i + 1; a cell is 1 when contracted, else 0.
    std::array<std::array<std::int32_t, kFairyElements>, kFairyContractLevels> rows = {};

    // How many rows the level puts in force, kept within the grid: the
    // level comes from class levels and from outside callers unchecked.
    int RowsInForce() const;
};

static_assert(std::is_standard_layout_v<FairyContract> && std::is_trivially_copyable_v<FairyContract>);
static_assert(sizeof(FairyContract) == 91 * sizeof(std::int32_t));
static_assert(offsetof(FairyContract, rows) == sizeof(std::int32_t));

// One row of the rulebook dialog.
struct RulebookChoice {
    std::int32_t owned = 0;  // 1 owned, 0 not
    std::string name;        // the key in the player's owned-rulebooks text
    std::string shortLabel;
    std::string code;        // catalogue number; never shown
};
