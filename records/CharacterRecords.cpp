#include "records/CharacterRecords.h"

#include <utility>

#include "records/TextUtil.h"

void SexData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ",", 2);
    name = std::move(fields[0]);
    shortLabel = std::move(fields[1]);
}

void TribeData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = std::move(head[0]);
    shortLabel = std::move(head[1]);
    raceTraits = Split(fields[1], ",", 0);
    // Always six, one per ability, so the dice roll can index them blindly.
    abilityDice = Split(fields[2], ",", 6);
}

void TraitData::Parse(const std::string& line) {
#ifdef DATAWRIGHT
    // The editor never looks inside the codes: it keeps them as one text.
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    text = std::move(fields[1]);
#else
    std::vector<std::string> fields = Split(line, ":", 4);
    name = std::move(fields[0]);
    basicCode = std::move(fields[1]);
    codeFromLevel6 = std::move(fields[2]);
    codeFromLevel11 = std::move(fields[3]);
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
    name = std::move(fields[0]);
    race = std::move(fields[1]);
    baseValueDice = Split(fields[2], ",", 3);
}

// The same birth name exists once per race, so the key is name ":" race.
// Only the first ":" cuts: a race holding ":" still compares whole.
BirthData::Key BirthData::KeyOf(const std::string& text) {
    const std::size_t cut = text.find(':');
    if (cut == std::string::npos) return Key(text, std::string());
    return Key(text.substr(0, cut), text.substr(cut + 1));
}

// A name without ":" (every name read from a line) is its own key part; a
// name holding one cuts the key text there, as a look-up would.
BirthData::Key BirthData::ReplaceKey() const {
    if (name.find(':') == std::string::npos) return Key(name, race);
    return KeyOf(name + ":" + race);
}

void URLData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ",", 2);
    name = std::move(fields[0]);
    address = std::move(fields[1]);
}

void FaithData::Parse(const std::string& line) { name = line; }

void SkillTableData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    values = SplitNumbers(fields[1], ",", 0);
}

void SkillData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = std::move(head[0]);
    abbreviation = std::move(head[1]);
    experienceTable = std::move(fields[1]);
    code = std::move(fields[2]);
}

void BattleSkillData::Parse(const std::string& line) {
    std::string_view fields[2];
    CutFields(line, ':', fields, 2);
    std::string_view head[3];
    CutFields(fields[0], ',', head, 3);
    name.assign(head[0]);
    rowText.assign(head[1]);
    // Only the exact text "1" sets the flag; "01" or "1 " do not.
    flag = head[2] == "1" ? 1 : 0;
    code.assign(fields[1]);
}

void AutoBattleSkillData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    name = std::move(fields[0]);
    for (const std::string& piece : Split(fields[1], ",", 0)) {
        std::vector<std::string> condition = Split(piece, ">=", 2);
        conditions.emplace_back(condition[0], ToInt(condition[1]));
    }
    code = std::move(fields[2]);
}

#ifndef DATAWRIGHT
void SecretBattleSkillData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = std::move(head[0]);
    group = std::move(head[1]);
    code = std::move(fields[1]);
}
#endif

void TechniqueKindData::Parse(const std::string& line) { name = line; }

void TechniqueData::Parse(const std::string& line) {
#ifdef DATAWRIGHT
    // The editor keeps kind and code together as one text.
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    text = std::move(fields[1]);
#else
    std::vector<std::string> fields = Split(line, ":", 3);
    name = std::move(fields[0]);
    kind = std::move(fields[1]);
    code = std::move(fields[2]);
#endif
}

// The two words may stand anywhere in the field, in any order, among other
// text.
void LanguageData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    speakable = FindText(fields[1], "会話") != std::string::npos ? 1 : 0;
    readable = FindText(fields[1], "読文") != std::string::npos ? 1 : 0;
}

void RankData::Parse(const std::string& line) { name = line; }

#ifndef DATAWRIGHT
void RulebookData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    name = std::move(fields[0]);
    shortLabel = std::move(fields[1]);
    code = std::move(fields[2]);
}

void TitleData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 3);
    name = std::move(fields[0]);
    honour = std::move(fields[1]);
    reference = std::move(fields[2]);
}
#endif
