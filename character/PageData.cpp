#include "character/PageData.h"

#include <vector>

#include "character/CharacterFile.h"
#include "records/TextBuilder.h"
#include "records/TextUtil.h"

// The traits marker is inverted: 0 when the traits are strengthened. The
// languages come before the weapons although the page holds them after the
// accessories.
std::string PageData::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void PageData::SerializeInto(std::string& text) const {
    AppendFileField(text, title);
    text += ':';
    bool firstLabel = true;
    for (const std::string& label : rulebooks) {
        if (label.empty()) continue;
        if (!firstLabel) text += ',';
        AppendFileListItem(text, label);
        firstLabel = false;
    }
    text += '\n';
    for (const std::int32_t flag : inherited) AppendPieces(text, Number{flag}, ',');
    text += traitsStrengthened ? "0\n" : "1\n";
    // The link line is cut at its first "," only: a ":" in the name is
    // plain text there (a link name cannot hold a ","), and the page text
    // runs to the end of the line.
    text += ReplaceAll(FileLine(reference.url.name), ",", "，");
    text += ',';
    AppendFileLine(text, reference.page);
    text += '\n';
    skills.SerializeInto(text);
    text += '\n';
    battleSkills.SerializeInto(text);
    text += '\n';
    secretBattleSkills.SerializeInto(text);
    text += '\n';
    techniques.SerializeInto(text);
    text += '\n';
    languages.SerializeInto(text);
    text += '\n';
    weapons.SerializeInto(text, AppendFileField, AppendFileLine);
    text += '\n';
    protectors.SerializeInto(text, AppendFileField, AppendFileLine);
    text += '\n';
    ornaments.SerializeInto(text, AppendFileField, AppendFileLine);
    text += '\n';
}

std::string CreationRecord::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void CreationRecord::SerializeInto(std::string& text) const {
    AppendFileField(text, date);
    text += ':';
    bool first = true;
    for (const int value : growth) {
        if (!first) text += ',';
        AppendNumber(text, value);
        first = false;
    }
    AppendPieces(text, ':', Number{experience}, ':', Number{money}, ',', Number{moneyUsed}, ':', Number{honour}, ',',
                 Number{honourUsed});
}

// The honour count comes before used and lost, and the ammunition bought
// before consumed, unlike the members.
std::string AdventureRecord::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void AdventureRecord::SerializeInto(std::string& text) const {
    text.reserve(text.size() + date.size() + title.size() + gameMaster.size() + participants.size() +
                 growth.size() + 128);
    AppendFileField(text, date);
    text += ':';
    AppendFileField(text, title);
    text += ':';
    AppendFileField(text, gameMaster);
    text += ':';
    AppendFileField(text, participants);
    text += ':';
    AppendFileField(text, growth);
    AppendPieces(text, ':', Number{reward}, ',', Number{expense}, ':', Number{baseExperience}, ',',
                 Number{pinzoroCount}, ':', Number{honourGained}, ',', Number{honourCount}, ',', Number{honourUsed},
                 ',', Number{honourLost}, ':', Number{ammoBought}, ',', Number{ammoConsumed});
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
