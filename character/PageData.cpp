#include "character/PageData.h"

#include <vector>

#include "character/CharacterFile.h"
#include "records/TextUtil.h"

namespace {

template <class List>
std::string SerializeEquipment(List list) {
    for (auto& entry : list.entries) entry.record = FileRecord(entry.record);
    return list.Serialize();
}

std::string SerializeOrnaments(const OrnamentList& ornaments) {
    OrnamentList list;
    for (const auto& [part, ornament] : ornaments.worn) list.worn[FileField(part)] = FileRecord(ornament);
    for (const OrnamentData& ornament : ornaments.carried) list.carried.push_back(FileRecord(ornament));
    return list.Serialize();
}

}  // namespace

// The traits marker is inverted: 0 when the traits are strengthened. The
// languages come before the weapons although the page holds them after the
// accessories.
std::string PageData::Serialize() const {
    std::string labels;
    for (const std::string& label : rulebooks) {
        if (!label.empty()) labels += FileListItem(label) + ",";
    }
    if (!labels.empty()) labels.pop_back();
    std::string text = FileField(title) + ":" + labels + "\n";
    for (const std::int32_t flag : inherited) text += ToString(flag) + ",";
    text += traitsStrengthened ? "0\n" : "1\n";
    // The link line is cut at its first "," only: a ":" in the name is
    // plain text there (a link name cannot hold a ","), and the page text
    // runs to the end of the line.
    text += ReplaceAll(FileLine(reference.url.name), ",", "，") + "," + FileLine(reference.page) + "\n";
    text += skills.Serialize() + "\n";
    text += battleSkills.Serialize() + "\n";
    text += secretBattleSkills.Serialize() + "\n";
    text += techniques.Serialize() + "\n";
    text += languages.Serialize() + "\n";
    text += SerializeEquipment(weapons) + "\n";
    text += SerializeEquipment(protectors) + "\n";
    text += SerializeOrnaments(ornaments) + "\n";
    return text;
}

std::string CreationRecord::Serialize() const {
    std::string values;
    for (const int value : growth) {
        if (!values.empty()) values += ',';
        values += ToString(value);
    }
    return FileField(date) + ":" + values + ":" + ToString(experience) + ":" + ToString(money) + "," +
           ToString(moneyUsed) + ":" + ToString(honour) + "," + ToString(honourUsed);
}

// The honour count comes before used and lost, and the ammunition bought
// before consumed, unlike the members.
std::string AdventureRecord::Serialize() const {
    return FileField(date) + ":" + FileField(title) + ":" + FileField(gameMaster) + ":" +
           FileField(participants) + ":" + FileField(growth) + ":" + ToString(reward) + "," +
           ToString(expense) + ":" + ToString(baseExperience) + "," + ToString(pinzoroCount) + ":" +
           ToString(honourGained) + "," + ToString(honourCount) + "," + ToString(honourUsed) + "," +
           ToString(honourLost) + ":" + ToString(ammoBought) + "," + ToString(ammoConsumed);
}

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
