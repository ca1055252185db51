#include "character/PageData.h"

#include <vector>

#include "records/TextUtil.h"

void CreationRecord::Parse(const std::string& line) {
    const std::vector<std::string> fields = Split(line, ":", 5);
    date = fields[0];
    const std::vector<std::string> values = Split(fields[1], ",", kAbilityCount);
    for (int i = 0; i < kAbilityCount; ++i) growth[i] = ToInt(values[i]);
    experience = ToInt(fields[2]);
    const std::vector<std::string> moneyPair = Split(fields[3], ",", 2);
    money = ToInt(moneyPair[0]);
    moneyUsed = ToInt(moneyPair[1]);
    const std::vector<std::string> honourPair = Split(fields[4], ",", 2);
    honour = ToInt(honourPair[0]);
    honourUsed = ToInt(honourPair[1]);
}

// The pairs are written in another order than the members hold them: the
// honour count before used and lost, the ammunition bought before consumed.
void AdventureRecord::Parse(const std::string& line) {
    const std::vector<std::string> fields = Split(line, ":", 9);
    date = fields[0];
    title = fields[1];
    gameMaster = fields[2];
    participants = fields[3];
    growth = fields[4];
    const std::vector<std::string> money = Split(fields[5], ",", 2);
    reward = ToInt(money[0]);
    expense = ToInt(money[1]);
    const std::vector<std::string> experience = Split(fields[6], ",", 2);
    baseExperience = ToInt(experience[0]);
    pinzoroCount = ToInt(experience[1]);
    const std::vector<std::string> honour = Split(fields[7], ",", 4);
    honourGained = ToInt(honour[0]);
    honourCount = ToInt(honour[1]);
    honourUsed = ToInt(honour[2]);
    honourLost = ToInt(honour[3]);
    const std::vector<std::string> ammo = Split(fields[8], ",", 2);
    ammoBought = ToInt(ammo[0]);
    ammoConsumed = ToInt(ammo[1]);
}
