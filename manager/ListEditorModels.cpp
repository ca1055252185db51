#include "manager/ListEditorModels.h"

#include <algorithm>
#include <cstddef>

#include "records/Database.h"
#include "records/TextUtil.h"

namespace {

template <class T>
std::vector<std::string> NamesOf(const std::vector<T>& records) {
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const T& record : records) names.push_back(record.name);
    return names;
}

bool IsWholeNumber(const std::string& text) {
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<std::string> ClassNames() { return NamesOf(database.skills.records); }

int ClassLevelLimit(const std::string& className) {
    const SkillData skill = database.skills.FindByName(className);
    return static_cast<int>(database.skillTables.FindByName(skill.experienceTable).values.size());
}

// A class a file named that the table no longer holds: kept as it is.
const SkillEntry* HeldUnknownClass(const std::vector<SkillEntry>& held, const std::string& name) {
    if (name.empty() || database.skills.Find(name) != nullptr) return nullptr;
    for (const SkillEntry& entry : held)
        if (entry.first.name == name) return &entry;
    return nullptr;
}

int ClassLevelLimit(const std::string& className, const std::vector<SkillEntry>& held) {
    const SkillEntry* kept = HeldUnknownClass(held, className);
    return kept ? std::max(kept->second, 0) : ClassLevelLimit(className);
}

std::vector<ClassRow> ClassEditorRows(const CharacterData& character) {
    std::vector<ClassRow> rows;
    const std::vector<SkillEntry>& held = character.GetSkills();
    for (const SkillEntry& entry : held) {
        if (rows.size() == static_cast<std::size_t>(kClassRows)) break;
        ClassRow row;
        row.name = entry.first.name;
        row.limit = ClassLevelLimit(row.name, held);
        row.level = std::clamp(entry.second, 0, row.limit);
        rows.push_back(row);
    }
    return rows;
}

int ReadClassLevel(const std::string& typed, int position, int limit) {
    const std::string half = HalfWidthDigits(typed);
    const int level = IsWholeNumber(half) ? ToInt(half) : position;
    return std::clamp(level, 0, std::max(limit, 0));
}

std::vector<SkillEntry> CollectClasses(const std::vector<ClassPick>& rows, const std::vector<SkillEntry>& held) {
    std::vector<SkillEntry> skills;
    for (const SkillData& skill : database.skills.records) {
        if (skill.experienceTable.empty()) continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ClassPick& r) { return r.name == skill.name; });
        if (row != rows.end() && row->level != 0) skills.emplace_back(skill, row->level);
    }
    std::vector<std::string> kept;
    for (const ClassPick& row : rows) {
        const SkillEntry* entry = HeldUnknownClass(held, row.name);
        if (!entry || row.level == 0 || std::find(kept.begin(), kept.end(), row.name) != kept.end()) continue;
        kept.push_back(row.name);
        skills.emplace_back(entry->first, row.level);
    }
    return skills;
}

std::vector<std::string> LanguageNames() { return NamesOf(database.languages.records); }

LanguageAbilities LanguageAbilitiesOf(const std::string& name) {
    const LanguageData language = database.languages.FindByName(name);
    return {language.speakable != 0, language.readable != 0};
}

std::vector<LanguageRow> LanguageEditorRows(const CharacterData& character) {
    std::vector<LanguageRow> rows;
    for (const LanguageEntry& entry : character.GetLanguages()) {
        if (rows.size() == static_cast<std::size_t>(kLanguageRows)) break;
        LanguageRow row;
        row.name = entry.first.name;
        row.abilities = {entry.first.speakable != 0, entry.first.readable != 0};
        row.speak = entry.second.test(kLanguageSpeakBit);
        row.read = entry.second.test(kLanguageReadBit);
        rows.push_back(row);
    }
    return rows;
}

std::vector<LanguageEntry> CollectLanguages(const std::vector<LanguagePick>& rows) {
    std::vector<LanguageEntry> languages;
    for (const LanguagePick& row : rows) {
        LanguageBits bits;
        bits.set(kLanguageSpeakBit, row.speak);
        bits.set(kLanguageReadBit, row.read);
        if (bits.none()) continue;
        LanguageData language = database.languages.FindByName(row.name);
        language.name = row.name;
        languages.emplace_back(language, bits);
    }
    return languages;
}

TechniqueEditorModel::TechniqueEditorModel(const CharacterData& character)
    : kinds_(NamesOf(database.techniqueKinds.records)), working_(character.GetTechniques()) {
    for (const std::string& kind : kinds_) working_[kind];
    for (const auto& [kind, techniques] : working_)
        for (const TechniqueData& technique : techniques)
            if (!technique.name.empty() && database.techniques.Find(technique.name) == nullptr)
                kept_[kind].push_back(technique);
}

std::string TechniqueEditorModel::Caption() const {
    std::string caption;
    for (const std::string& kind : kinds_) {
        if (!caption.empty()) caption += "/";
        caption += kind;
    }
    return caption;
}

std::vector<std::string> TechniqueEditorModel::Choices(const std::string& kind) const {
    std::vector<std::string> names;
    for (const TechniqueData& technique : database.techniques.records)
        if (technique.kind == kind) names.push_back(technique.name);
    return names;
}

std::vector<std::string> TechniqueEditorModel::Shown(const std::string& kind) {
    std::vector<std::string> names;
    for (const TechniqueData& technique : working_[kind]) {
        if (names.size() == static_cast<std::size_t>(kTechniqueRows)) break;
        names.push_back(technique.name);
    }
    return names;
}

void TechniqueEditorModel::Rebuild(const std::string& kind, const std::vector<std::string>& comboTexts) {
    const auto named = [&](const std::string& name) {
        return std::find(comboTexts.begin(), comboTexts.end(), name) != comboTexts.end();
    };
    std::vector<TechniqueData> list;
    for (const TechniqueData& technique : database.techniques.records)
        if (named(technique.name)) list.push_back(technique);
    const auto kept = kept_.find(kind);
    if (kept != kept_.end()) {
        std::vector<std::string> added;
        for (const TechniqueData& technique : kept->second) {
            if (!named(technique.name) || std::find(added.begin(), added.end(), technique.name) != added.end()) continue;
            added.push_back(technique.name);
            list.push_back(technique);
        }
    }
    working_[kind] = std::move(list);
}
