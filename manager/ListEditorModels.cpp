/*
 * Turns a character's classes, languages and techniques into the fixed rows the list dialogs show,
 * and turns the rows read on OK back into lists, checking names against the database tables. Each
 * collect step first builds the rows it would show for the held list and compares them with the
 * rows read; when they match, it returns the held list untouched, so entries past the last row and
 * levels the rows had to clamp survive an OK without edits. Otherwise the lists are rebuilt in
 * table order, and entries the table no longer holds are put back by PlaceKept after the row above
 * them. TechniqueEditorModel keeps working lists per kind across tab switches and records what
 * each rebuild carried to other kinds, so the next rebuild can undo it.
 */
#include "manager/ListEditorModels.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "records/Database.h"
#include "records/TextUtil.h"

namespace {

// The names in record order, used for the class and language choices and for the technique kinds.
template <class T>
std::vector<std::string> NamesOf(const std::vector<T>& records) {
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const T& record : records) names.push_back(record.name);
    return names;
}

// Rows as the dialog reads them: those past either list are empty.
template <class Pick>
bool SameRows(const std::vector<Pick>& rows, const std::vector<Pick>& shown) {
    // Compares up to the longer length, padding with a default Pick. So fifteen read rows whose
    // trailing rows read as empty match two shown rows; for a ClassPick an empty row is an empty
    // name and level 0.
    const std::size_t count = std::max(rows.size(), shown.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!((i < rows.size() ? rows[i] : Pick()) == (i < shown.size() ? shown[i] : Pick()))) return false;
    }
    return true;
}

// Entries the table cannot order, each put back after the entry its anchor
// names (behind those already put there), or first when it has none.
template <class Entry, class Name>
void PlaceKept(std::vector<Entry>& list, const std::vector<std::pair<std::string, Entry>>& kept, Name name) {
    // Counts, for each anchor, the kept entries already placed behind it, so the next one lands
    // after them. For example, list [A,B] with kept (A,x), (A,y), ("",z) becomes [A,x,B], then
    // [A,x,y,B], then [z,A,x,y,B].
    std::map<std::string, std::size_t> behind;
    for (const auto& [anchor, entry] : kept) {
        std::size_t at = 0;
        if (!anchor.empty()) {
            const auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return name(e) == anchor; });
            // An anchor no longer in the list sends the entry to the end.
            if (found == list.end()) {
                list.push_back(entry);
                continue;
            }
            at = static_cast<std::size_t>(found - list.begin()) + 1;
        }
        // The anchor is searched anew for each entry, so insertions before it are counted; min
        // keeps the index within the list.
        at = std::min(at + behind[anchor]++, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
}

}  // namespace

std::vector<std::string> ClassNames() { return NamesOf(database.skills.records); }

int ClassLevelLimit(const std::string& className) {
    const SkillData skill = database.skills.FindByName(className);
    // The limit is the count of values in the experience table that the class's record names.
    return static_cast<int>(database.skillTables.FindByName(skill.experienceTable).values.size());
}

// A class a file named that the table no longer holds: kept as it is.
const SkillEntry* HeldUnknownClass(const std::vector<SkillEntry>& held, const std::string& name) {
    // An empty name, or one the table still holds, is no kept class. Only a name the table lacks
    // that also appears among the held entries returns a pointer, which points into held.
    if (name.empty() || database.skills.Find(name) != nullptr) return nullptr;
    for (const SkillEntry& entry : held)
        if (entry.first.name == name) return &entry;
    return nullptr;
}

int ClassLevelLimit(const std::string& className, const std::vector<SkillEntry>& held) {
    const SkillEntry* kept = HeldUnknownClass(held, className);
    // A kept class's limit is its own level, floored at 0, so its row can show and store that
    // level unchanged with no table to give a limit.
    return kept ? std::max(kept->second, 0) : ClassLevelLimit(className);
}

namespace {

std::vector<ClassRow> ClassRowsOf(const std::vector<SkillEntry>& held) {
    std::vector<ClassRow> rows;
    for (const SkillEntry& entry : held) {
        // Only the first kClassRows held classes become rows; the rest survive only through the
        // unchanged-rows path of CollectClasses.
        if (rows.size() == static_cast<std::size_t>(kClassRows)) break;
        ClassRow row;
        row.name = entry.first.name;
        row.limit = ClassLevelLimit(row.name, held);
        // A held level above the limit shows lowered. Because CollectClasses builds its comparison
        // rows the same way, an untouched OK still matches and keeps the held level.
        row.level = std::clamp(entry.second, 0, row.limit);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<ClassRow> ClassEditorRows(const CharacterData& character) { return ClassRowsOf(character.GetSkills()); }

int ReadClassLevel(const std::string& typed, int unread, int limit) {
    // For example, typed "7" with limit 5 gives 5, and typed "x" with unread 3 gives 3. A negative
    // limit narrows the range to 0 .. 0.
    const int level = HoldsTypedNumber(typed) ? ToTypedInt(typed) : unread;
    return std::clamp(level, 0, std::max(limit, 0));
}

// A class named in a row stays: a level the user typed but that holds no
// number never drops it.
int ReadClassRowLevel(const std::string& typed, int position, int limit) {
    // A position of 0 becomes 1, so a row whose class was just chosen stores level 1 rather than
    // the 0 that CollectClasses would drop.
    return ReadClassLevel(typed, std::max(position, 1), limit);
}

// Rows as they were shown leave the classes as they are: a class the table
// lacks, a level above the limit or 0, one not shown past the last row.
std::vector<SkillEntry> CollectClasses(const std::vector<ClassPick>& rows, const std::vector<SkillEntry>& held) {
    std::vector<ClassPick> shown;
    for (const ClassRow& row : ClassRowsOf(held)) shown.push_back({row.name, row.level});
    // Unchanged rows return held exactly as it is.
    if (SameRows(rows, shown)) return held;

    std::vector<SkillEntry> skills;
    // The result follows table order, not row order. A class without an experience table is never
    // stored. find_if takes the first row that names a class, so a later duplicate row's level is
    // ignored.
    for (const SkillData& skill : database.skills.records) {
        if (skill.experienceTable.empty()) continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ClassPick& r) { return r.name == skill.name; });
        if (row != rows.end() && row->level != 0) skills.emplace_back(skill, row->level);
    }
    const auto stored = [&skills](const std::string& name) {
        return std::any_of(skills.begin(), skills.end(), [&](const SkillEntry& e) { return e.first.name == name; });
    };
    std::vector<std::pair<std::string, SkillEntry>> kept;
    std::string anchor;
    // anchor is the last stored class named in an earlier row. A kept class goes after it, or
    // first when no stored class came before it.
    for (const ClassPick& row : rows) {
        if (stored(row.name)) {
            anchor = row.name;
            continue;
        }
        const SkillEntry* entry = HeldUnknownClass(held, row.name);
        // A name neither in the table nor among the held unknown classes is dropped. So is a level
        // of 0, and so is a second row naming the same kept class.
        if (!entry || row.level == 0 ||
            std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.second.first.name == row.name; }))
            continue;
        kept.emplace_back(anchor, SkillEntry(entry->first, row.level));
    }
    PlaceKept(skills, kept, [](const SkillEntry& e) -> const std::string& { return e.first.name; });
    return skills;
}

std::vector<std::string> LanguageNames() { return NamesOf(database.languages.records); }

LanguageAbilities LanguageAbilitiesOf(const std::string& name) {
    const LanguageData language = database.languages.FindByName(name);
    // The abilities come from the table's record for the name; a nonzero flag means allowed.
    return {language.speakable != 0, language.readable != 0};
}

namespace {

std::vector<LanguageRow> LanguageRowsOf(const std::vector<LanguageEntry>& held) {
    std::vector<LanguageRow> rows;
    for (const LanguageEntry& entry : held) {
        // Only the first kLanguageRows languages are shown. Their abilities come from the held
        // record, not the table, so the enabled boxes match what was stored.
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

}  // namespace

std::vector<LanguageRow> LanguageEditorRows(const CharacterData& character) {
    return LanguageRowsOf(character.GetLanguages());
}

// Rows as they were shown leave the languages as they are: one with
// neither skill, one not shown past the last row.
std::vector<LanguageEntry> CollectLanguages(const std::vector<LanguagePick>& rows,
                                            const std::vector<LanguageEntry>& held) {
    std::vector<LanguagePick> shown;
    for (const LanguageRow& row : LanguageRowsOf(held)) shown.push_back({row.name, row.speak, row.read});
    // Unchanged rows keep held exactly, including languages past the last row.
    if (SameRows(rows, shown)) return held;

    std::vector<LanguageEntry> languages;
    for (const LanguagePick& row : rows) {
        LanguageBits bits;
        bits.set(kLanguageSpeakBit, row.speak);
        bits.set(kLanguageReadBit, row.read);
        // A row with neither box checked is dropped, and so is an empty row, which reads as
        // unchecked.
        if (bits.none()) continue;
        LanguageData language = database.languages.FindByName(row.name);
        // The typed name replaces the record's name, so a name the table lacks is stored as typed.
        // Duplicate rows are not merged.
        language.name = row.name;
        languages.emplace_back(language, bits);
    }
    return languages;
}

// Unnamed techniques are erased before held_ is copied, so restoring held_ never brings them back.
// held_ is taken before the missing table kinds are added, which is why Rebuild treats a kind
// absent from held_ as empty. opened_ covers every kind in working_, including character kinds the
// table lacks.
TechniqueEditorModel::TechniqueEditorModel(const CharacterData& character)
    : kinds_(NamesOf(database.techniqueKinds.records)), working_(character.GetTechniques()) {
    // A technique without a name is no technique to keep.
    for (auto& [kind, techniques] : working_)
        std::erase_if(techniques, [](const TechniqueData& technique) { return technique.name.empty(); });
    held_ = working_;
    // operator[] inserts an empty list for each table kind the character lacks.
    for (const std::string& kind : kinds_) working_[kind];
    for (const auto& [kind, techniques] : working_) {
        // These are the names Rebuild compares the combo texts against.
        opened_[kind] = Shown(kind);
        for (const TechniqueData& technique : techniques)
            if (database.techniques.Find(technique.name) == nullptr)
                kept_[kind].push_back(technique);
    }
}

// The kinds are joined in table order; the result is empty when the table has no kinds.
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
    // Clearing carried_ makes the last rebuild's carries permanent: the combos about to be filled
    // no longer name them, so no later rebuild takes them back.
    carried_.clear();
    std::vector<std::string> names;
    for (const TechniqueData& technique : working_[kind]) {
        if (names.size() == static_cast<std::size_t>(kTechniqueRows)) break;
        names.push_back(technique.name);
    }
    return names;
}

void TechniqueEditorModel::Rebuild(const std::string& kind, const std::vector<std::string>& comboTexts) {
    const auto isNamed = [](const std::string& name) {
        return [&name](const TechniqueData& technique) { return technique.name == name; };
    };
    // The combos are read anew: what they carried before goes back.
    for (const auto& [other, name] : carried_) {
        // Only the first match is erased. A carry happens only when the kind held no technique of
        // that name, so that match is the carried technique.
        std::vector<TechniqueData>& list = working_[other];
        const auto at = std::find_if(list.begin(), list.end(), isNamed(name));
        if (at != list.end()) list.erase(at);
    }
    carried_.clear();

    const auto opened = opened_.find(kind);
    // Combo texts equal to the opened names restore the character's list, including entries past
    // the rows and kept ones. Empty combos pad either side of the comparison. The carries were
    // undone above and are not redone.
    if (SameRows(comboTexts, opened == opened_.end() ? std::vector<std::string>() : opened->second)) {
        const auto held = held_.find(kind);
        working_[kind] = held == held_.end() ? std::vector<TechniqueData>() : held->second;
        return;
    }

    const auto named = [&](const std::string& name) {
        return std::find(comboTexts.begin(), comboTexts.end(), name) != comboTexts.end();
    };
    std::vector<TechniqueData> list;
    // Walking the table, not the combos, gives table order and ignores duplicate or unknown texts.
    for (const TechniqueData& technique : database.techniques.records) {
        if (technique.name.empty() || !named(technique.name)) continue;
        if (technique.kind == kind) {
            list.push_back(technique);
            continue;
        }
        std::vector<TechniqueData>& own = working_[technique.kind];
        // A technique of another kind is appended to that kind only when the kind lacks it. It is
        // recorded in carried_ so the next rebuild can remove it.
        if (std::any_of(own.begin(), own.end(), isNamed(technique.name))) continue;
        own.push_back(technique);
        carried_.emplace_back(technique.kind, technique.name);
    }
    std::vector<std::pair<std::string, TechniqueData>> keep;
    // Only a kind holding techniques the table lacks can keep any. Each kept technique goes after
    // the last combo text above it that named one of this kind's table techniques.
    if (const auto kept = kept_.find(kind); kept != kept_.end()) {
        std::string anchor;
        for (const std::string& text : comboTexts) {
            if (std::any_of(list.begin(), list.end(), isNamed(text))) {
                anchor = text;
                continue;
            }
            const auto technique = std::find_if(kept->second.begin(), kept->second.end(), isNamed(text));
            if (technique == kept->second.end() ||
                std::any_of(keep.begin(), keep.end(), [&](const auto& k) { return k.second.name == text; }))
                continue;
            keep.emplace_back(anchor, *technique);
        }
    }
    PlaceKept(list, keep, [](const TechniqueData& technique) -> const std::string& { return technique.name; });
    working_[kind] = std::move(list);
}
