#include "character/SkillLists.h"

#include "records/Database.h"
#include "records/TextBuilder.h"
#include "records/TextUtil.h"

void SkillList::UpdateCodes() {
    codes.clear();
    for (const SkillEntry& entry : entries_) codes.push_back(entry.first.code);
}

Iterator<SkillEntry>* SkillList::CreateIterator() { return new VectorIterator<SkillEntry>(entries_); }

// Which classes the database holds is settled here, once per change of the
// list, so that the rules need not look every class up again.
void SkillList::SetSkills(std::vector<SkillEntry> skills) {
    entries_ = std::move(skills);
    known_.assign(entries_.size(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        known_[i] = database.skills.Find(entries_[i].first.name) != nullptr ? 1 : 0;
    UpdateCodes();
}

TechniqueData FindTechniqueOrKeepName(const std::string& name, const std::string& kind) {
    bool kept = false;
    TechniqueData technique = FindOrKeepName(database.techniques, name, &kept);
    if (kept) technique.kind = kind;
    return technique;
}

BirthData FindBirthOrKeepName(const std::string& name, const std::string& race) {
    if (const BirthData* found = database.births.Find(name + ":" + race)) return *found;
    BirthData birth;
    if (name.empty()) return birth;
    birth.name = name;
    birth.race = race;
    return birth;
}

void BattleSkillList::UpdateCodes() {
    codes.clear();
    for (const BattleSkillData& feat : entries_) codes.push_back(feat.code);
}

Iterator<BattleSkillData>* BattleSkillList::CreateIterator() {
    return new VectorIterator<BattleSkillData>(entries_);
}

// The flag chosen here decides the table. A name it does not hold (one of
// the other rules, a feat taken out of the database) is kept by its name,
// so that it is written back, but has no code and counts in no rule.
void BattleSkillList::SetSkills(int revised, const std::vector<std::string>& names) {
    entries_.clear();
    known_.clear();
    revised_ = revised;
    const DataTable<BattleSkillData>& table = revised_ == 0 ? database.battleSkills : database.revisedBattleSkills;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        bool kept = false;
        entries_.push_back(FindOrKeepName(table, name, &kept));
        known_.push_back(kept ? 0 : 1);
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
    known_.clear();
    for (const std::string& name : names) {
        if (name.empty()) continue;
        bool kept = false;
        entries_.push_back(FindOrKeepName(database.secretBattleSkills, name, &kept));
        known_.push_back(kept ? 0 : 1);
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

// Every line of a block ends with a line feed; the empty line that closes
// the block is the page's to write.

std::string SkillList::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void SkillList::SerializeInto(std::string& text) const {
    for (const SkillEntry& entry : entries_) AppendPieces(text, entry.first.name, ',', Number{entry.second}, '\n');
}

// An empty name would be the empty line that ends the block; SetSkills
// never keeps one, and the writer does not write one either.
std::string BattleSkillList::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void BattleSkillList::SerializeInto(std::string& text) const {
    AppendPieces(text, Number{revised_}, '\n');
    for (const BattleSkillData& feat : entries_) {
        if (!feat.name.empty()) AppendPieces(text, feat.name, '\n');
    }
}

std::string SecretBattleSkillList::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void SecretBattleSkillList::SerializeInto(std::string& text) const {
    for (const SecretBattleSkillData& secret : entries_) {
        if (!secret.name.empty()) AppendPieces(text, secret.name, '\n');
    }
}

// The kind written is the record's own, whatever group holds it. A
// technique without a name is none the technique editor keeps, so it is
// not written either: a file holding one does not come back as it was read,
// and its bytes are kept before a save writes it without the line.
std::string TechniqueMap::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void TechniqueMap::SerializeInto(std::string& text) const {
    for (const auto& [kind, techniques] : entries_) {
        for (const TechniqueData& technique : techniques) {
            if (!technique.name.empty()) AppendPieces(text, technique.kind, ',', technique.name, '\n');
        }
    }
}

std::string LanguageList::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void LanguageList::SerializeInto(std::string& text) const {
    for (const LanguageEntry& entry : entries_) {
        AppendPieces(text, entry.first.name, entry.second.test(kLanguageSpeakBit) ? ",1" : ",0",
                     entry.second.test(kLanguageReadBit) ? ",1" : ",0", '\n');
    }
}
