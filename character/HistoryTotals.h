#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "character/Abilities.h"
#include "character/PageData.h"

// The sums of a character's history: the creation values, then each
// adventure in order. Taken wide, so that no sum of values read from a file
// overflows; callers clamp what they keep or show.
struct HistoryTotals {
    std::array<long long, kAbilityCount> growth = {};
    long long money = 0;
    long long experience = 0;
    long long pinzoro = 0;
    long long honourTotal = 0;
    long long honourUsed = 0;
    long long ammunition = 0;  // bought less consumed

    // Honour lost lowers the total and the used honour alike.
    long long HonourBalance() const { return honourTotal - honourUsed; }
};

// The experience of one adventure: the base and 50 for each double one.
long long EarnedExperience(int baseExperience, int pinzoroCount);

// The creation record followed by the first `count` adventures (all of them
// when count reaches beyond).
HistoryTotals SumHistory(const CreationRecord& creation, const std::vector<AdventureRecord>& adventures,
                         std::size_t count = std::numeric_limits<std::size_t>::max());
