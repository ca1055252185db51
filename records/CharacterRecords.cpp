#include "records/CharacterRecords.h"

#include "records/TextUtil.h"

void SexData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ",", 2);
    name = fields[0];
    shortLabel = fields[1];
}

void TribeData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = head[0];
    shortLabel = head[1];
    raceTraits = Split(fields[1], ",", 0);
    // Always six, one per ability, so the dice roll can index them blindly.
    abilityDice = Split(fields[2], ",", 6);
}

void TraitData::Parse(const std::string& line) {
#ifdef DATAWRIGHT
    // The editor never looks inside the codes: it keeps them as one text.
    std::vector<std::string> fields = Split(line, ":", 2);
    name = fields[0];
    text = fields[1];
#else
    std::vector<std::string> fields = Split(line, ":", 4);
    name = fields[0];
    basicCode = fields[1];
    codeFromLevel6 = fields[2];
    codeFromLevel11 = fields[3];
#endif
}

#ifndef DATAWRIGHT
// An empty stronger code means the trait does not change at that level, so
// the next weaker one still applies.
std::string TraitData::GetTextForLevel(int adventurerLevel) const {
    if (adventurerLevel >= 11 && !codeFromLevel11.empty()) return codeFromLevel11;
    if (adventurerLevel >= 6 && !codeFromLevel6.empty()) return codeFromLevel6;
    return basicCode;
}
#endif

void BirthData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    name = fields[0];
    race = fields[1];
    baseValueDice = Split(fields[2], ",", 3);
}

// The same birth name exists once per race, so the key is name ":" race.
// Only the first ":" cuts: a race holding ":" still compares whole.
bool BirthData::Matches(const std::string& key) const {
    std::vector<std::string> parts = Split(key, ":", 2);
    return parts[0] == name && parts[1] == race;
}

bool BirthData::operator==(const BirthData& other) const { return Matches(other.name + ":" + other.race); }

void URLData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ",", 2);
    name = fields[0];
    address = fields[1];
}

void FaithData::Parse(const std::string& line) { name = line; }

void SkillTableData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = fields[0];
    values.clear();
    for (const std::string& piece : Split(fields[1], ",", 0)) values.push_back(ToInt(piece));
}

void SkillData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = head[0];
    abbreviation = head[1];
    experienceTable = fields[1];
    code = fields[2];
}

void BattleSkillData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    std::vector<std::string> head = Split(fields[0], ",", 3);
    name = head[0];
    rowText = head[1];
    // Only the exact text "1" sets the flag; "01" or "1 " do not.
    flag = head[2] == "1" ? 1 : 0;
    code = fields[1];
}

void AutoBattleSkillData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    name = fields[0];
    for (const std::string& piece : Split(fields[1], ",", 0)) {
        std::vector<std::string> condition = Split(piece, ">=", 2);
        conditions.emplace_back(condition[0], ToInt(condition[1]));
    }
    code = fields[2];
}

#ifndef DATAWRIGHT
void SecretBattleSkillData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = head[0];
    group = head[1];
    code = fields[1];
}
#endif

void TechniqueKindData::Parse(const std::string& line) { name = line; }

void TechniqueData::Parse(const std::string& line) {
#ifdef DATAWRIGHT
    // The editor keeps kind and code together as one text.
    std::vector<std::string> fields = Split(line, ":", 2);
    name = fields[0];
    text = fields[1];
#else
    std::vector<std::string> fields = Split(line, ":", 3);
    name = fields[0];
    kind = fields[1];
    code = fields[2];
#endif
}

// The two words may stand anywhere in the field, in any order, among other
// text.
void LanguageData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = fields[0];
    speakable = FindText(fields[1], "会話") != std::string::npos ? 1 : 0;
    readable = FindText(fields[1], "読文") != std::string::npos ? 1 : 0;
}

void RankData::Parse(const std::string& line) { name = line; }

#ifndef DATAWRIGHT
void RulebookData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    name = fields[0];
    shortLabel = fields[1];
    code = fields[2];
}

void TitleData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    name = fields[0];
    honour = fields[1];
    reference = fields[2];
}
#endif
