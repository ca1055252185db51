/*
 * Adds up a character's history in long long. The creation record seeds each total, with money
 * already less what was used. Then the first count adventures add their growth, money, experience,
 * pinzoro, honour and ammunition in order.
 */
#include "character/HistoryTotals.h"

#include <algorithm>

long long EarnedExperience(int baseExperience, int pinzoroCount) {
    // With base 1000 and 3 pinzoro the adventure earns 1150, computed without int overflow.
    return static_cast<long long>(baseExperience) + 50LL * pinzoroCount;
}

// An adventure whose growth text names no ability still counts its money,
// experience and honour.
HistoryTotals SumHistory(const CreationRecord& creation, const std::vector<AdventureRecord>& adventures,
                         std::size_t count) {
    HistoryTotals totals;
    for (int i = 0; i < kAbilityCount; ++i) totals.growth[i] = creation.growth[i];
    totals.money = static_cast<long long>(creation.money) - creation.moneyUsed;
    totals.experience = creation.experience;
    totals.honourTotal = creation.honour;
    totals.honourUsed = creation.honourUsed;
    const std::size_t end = std::min(count, adventures.size());
    for (std::size_t i = 0; i < end; ++i) {
        const AdventureRecord& adventure = adventures[i];
        // A name that is no ability gives a negative index and raises no growth.
        const int grown = AbilityIndex(adventure.growth);
        if (grown >= 0) ++totals.growth[grown];
        totals.money += static_cast<long long>(adventure.reward) - adventure.expense;
        totals.experience += EarnedExperience(adventure.baseExperience, adventure.pinzoroCount);
        totals.pinzoro += adventure.pinzoroCount;
        totals.honourTotal += static_cast<long long>(adventure.honourGained) - adventure.honourLost;
        // Honour lost comes off the used honour as well as the total, so it leaves HonourBalance
        // unchanged: gained 10 and lost 4 move the total by +6 and used by -4.
        totals.honourUsed += static_cast<long long>(adventure.honourUsed) - adventure.honourLost;
        totals.ammunition += static_cast<long long>(adventure.ammoBought) - adventure.ammoConsumed;
    }
    return totals;
}
