#pragma once

#include <bitset>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "character/RevisionCode.h"
#include "records/CharacterRecords.h"
#include "records/DataTable.h"
#include "records/Iterator.h"

// The character-building lists of a page. Entries are copies of database
// records, kept in the order given: no sorting, no removal of duplicates.
// Entries are private so that `codes` cannot fall behind them.

// The database's record of a name, or, for a name it does not hold (a
// supplement taken out, a file from another player), a record holding the
// name alone: kept in the list and written back, it has no code. `kept`,
// when given, says which of the two it is.
template <class T>
T FindOrKeepName(const DataTable<T>& table, const std::string& name, bool* kept = nullptr) {
    const T* found = table.Find(name);
    if (kept) *kept = found == nullptr;
    if (found) return *found;
    T record;
    record.name = name;
    return record;
}

// A technique by its name; one the database does not hold keeps the kind it
// was filed under, so that it is written back under that kind.
TechniqueData FindTechniqueOrKeepName(const std::string& name, const std::string& kind);
// A birth by its name and race; one the database does not hold keeps its
// name and the race it was read with. An empty name finds no birth.
BirthData FindBirthOrKeepName(const std::string& name, const std::string& race);

// A class and the character's level in it.
using SkillEntry = std::pair<SkillData, int>;

class SkillList : public RevisionCode, public Iteratable<SkillEntry> {
public:
    // One code per class, whatever its level (level 0 included).
    void UpdateCodes() override;
    Iterator<SkillEntry>* CreateIterator() override;

    const std::vector<SkillEntry>& GetSkills() const { return entries_; }
    void SetSkills(std::vector<SkillEntry> skills);
    // Whether the database holds the class of entry i. A class it does not
    // hold stays in the list by its name, but no rule counts its level.
    bool IsKnown(std::size_t index) const { return index < known_.size() && known_[index] != 0; }

    // The list's block of the character file: name "," level per class.
    std::string Serialize() const;
    void SerializeInto(std::string& text) const;

private:
    std::vector<SkillEntry> entries_;
    std::vector<char> known_;  // per entry
};

class BattleSkillList : public RevisionCode, public Iteratable<BattleSkillData> {
public:
    void UpdateCodes() override;
    Iterator<BattleSkillData>* CreateIterator() override;

    // 0: the names belong to section "戦闘特技"; anything else: "改訂戦闘特技".
    int IsRevised() const { return revised_; }
    // Looks every non-empty name up in the table of the given rules; a name
    // that table does not hold stays by its name, with no code.
    void SetSkills(int revised, const std::vector<std::string>& names);
    // Whether the table of the list's rules holds feat i.
    bool IsKnown(std::size_t index) const { return index < known_.size() && known_[index] != 0; }

    // The list's block of the character file: the flag, then one name per
    // line.
    std::string Serialize() const;
    void SerializeInto(std::string& text) const;

private:
    int revised_ = 0;
    std::vector<BattleSkillData> entries_;
    std::vector<char> known_;  // per entry
};

class SecretBattleSkillList : public RevisionCode, public Iteratable<SecretBattleSkillData> {
public:
    void UpdateCodes() override;
    Iterator<SecretBattleSkillData>* CreateIterator() override;

    // Looks every non-empty name up in section "秘伝"; a name it does not
    // hold stays by its name, with no code.
    void SetSkills(const std::vector<std::string>& names);
    bool IsKnown(std::size_t index) const { return index < known_.size() && known_[index] != 0; }

    // The list's block of the character file: one name per line.
    std::string Serialize() const;
    void SerializeInto(std::string& text) const;

private:
    std::vector<SecretBattleSkillData> entries_;
    std::vector<char> known_;  // per entry
};

// A technique kind's name and its techniques.
using TechniqueGroup = std::pair<std::string, std::vector<TechniqueData>>;
using TechniqueGroups = std::map<std::string, std::vector<TechniqueData>>;

class TechniqueMap : public RevisionCode, public Iteratable<TechniqueGroup> {
public:
    // Kinds in byte order of their names, techniques in array order.
    void UpdateCodes() override;
    Iterator<TechniqueGroup>* CreateIterator() override;

    const TechniqueGroups& GetTechniques() const { return entries_; }
    void SetTechniques(TechniqueGroups techniques);

    // The list's block of the character file: the record's kind "," name
    // per technique.
    std::string Serialize() const;
    void SerializeInto(std::string& text) const;

private:
    TechniqueGroups entries_;
};

// What the character can do in a language.
using LanguageBits = std::bitset<2>;
constexpr std::size_t kLanguageSpeakBit = 0;  // 会話
constexpr std::size_t kLanguageReadBit = 1;   // 読文

using LanguageEntry = std::pair<LanguageData, LanguageBits>;

// Languages carry no modifier codes.
class LanguageList : public Iteratable<LanguageEntry> {
public:
    Iterator<LanguageEntry>* CreateIterator() override;

    const std::vector<LanguageEntry>& GetLanguages() const { return entries_; }
    void SetLanguages(std::vector<LanguageEntry> languages) { entries_ = std::move(languages); }

    // The list's block of the character file: name "," speak "," read,
    // each bit as "1" or "0".
    std::string Serialize() const;
    void SerializeInto(std::string& text) const;

private:
    std::vector<LanguageEntry> entries_;
};
