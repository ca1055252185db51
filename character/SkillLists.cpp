#include "character/SkillLists.h"

#include "records/Database.h"

void SkillList::UpdateCodes() {
    codes.clear();
    for (const SkillEntry& entry : entries_) codes.push_back(entry.first.code);
}

Iterator<SkillEntry>* SkillList::CreateIterator() { return new VectorIterator<SkillEntry>(entries_); }

void SkillList::SetSkills(std::vector<SkillEntry> skills) {
    entries_ = std::move(skills);
    UpdateCodes();
}

void BattleSkillList::UpdateCodes() {
    codes.clear();
    for (const BattleSkillData& feat : entries_) codes.push_back(feat.code);
}

Iterator<BattleSkillData>* BattleSkillList::CreateIterator() {
    return new VectorIterator<BattleSkillData>(entries_);
}

// The flag chosen here decides the table, so a name of the other rules
// becomes an entry with an empty name and code, which adds nothing.
void BattleSkillList::SetSkills(int revised, const std::vector<std::string>& names) {
    entries_.clear();
    revised_ = revised;
    const DataTable<BattleSkillData>& table = revised_ == 0 ? database.battleSkills : database.revisedBattleSkills;
    for (const std::string& name : names) {
        if (!name.empty()) entries_.push_back(table.FindByName(name));
    }
    UpdateCodes();
}

void SecretBattleSkillList::UpdateCodes() {
    codes.clear();
    for (const SecretBattleSkillData& secret : entries_) codes.push_back(secret.code);
}

Iterator<SecretBattleSkillData>* SecretBattleSkillList::CreateIterator() {
    return new VectorIterator<SecretBattleSkillData>(entries_);
}

void SecretBattleSkillList::SetSkills(const std::vector<std::string>& names) {
    entries_.clear();
    for (const std::string& name : names) {
        if (!name.empty()) entries_.push_back(database.secretBattleSkills.FindByName(name));
    }
    UpdateCodes();
}

void TechniqueMap::UpdateCodes() {
    codes.clear();
    for (const auto& [kind, techniques] : entries_) {
        for (const TechniqueData& technique : techniques) codes.push_back(technique.code);
    }
}

Iterator<TechniqueGroup>* TechniqueMap::CreateIterator() {
    return new MapIterator<std::string, std::vector<TechniqueData>>(entries_);
}

void TechniqueMap::SetTechniques(TechniqueGroups techniques) {
    entries_ = std::move(techniques);
    UpdateCodes();
}

Iterator<LanguageEntry>* LanguageList::CreateIterator() { return new VectorIterator<LanguageEntry>(entries_); }
