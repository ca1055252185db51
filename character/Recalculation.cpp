#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "character/CharacterData.h"
#include "character/HistoryTotals.h"
#include "records/Database.h"
#include "records/TextUtil.h"

// The order of the values under each key follows from the order here: race
// traits, the holder pages' lists, the automatic combat feats.
void CharacterData::Recalculate() {
    revisionTable_.Clear();
    const int traitLevel = pages_[GetCurrentPage()].traitsStrengthened ? GetSkillLevel("冒険者レベル") : 0;
    for (const std::string& trait : race_.raceTraits) {
        // A trait the table does not hold has empty codes: it adds nothing.
        if (const TraitData* record = database.traits.Find(trait))
            revisionTable_.AddCode(record->GetTextForLevel(traitLevel));
    }
    revisionTable_.AddCodes(pages_[FindSkillPage()].skills.GetCodes());
    revisionTable_.AddCodes(pages_[FindBattleSkillPage()].battleSkills.GetCodes());
    revisionTable_.AddCodes(pages_[FindBattleSkillPage()].secretBattleSkills.GetCodes());
    revisionTable_.AddCodes(pages_[FindTechniquePage()].techniques.GetCodes());
    revisionTable_.AddCodes(pages_[FindWeaponPage()].weapons.GetCodes());
    revisionTable_.AddCodes(pages_[FindProtectorPage()].protectors.GetCodes());
    revisionTable_.AddCodes(pages_[FindOrnamentPage()].ornaments.GetCodes());
    for (const AutoBattleSkillData& feat : autoBattleSkills_) revisionTable_.AddCode(feat.code);
    RebuildParts();
}

// A feat is acquired when any one of its conditions holds; the class levels
// come from the holder skill page, so this runs after every change of
// classes or of the current page.
void CharacterData::UpdateAutoBattleSkills() {
    RebuildAutoBattleSkills();
    Recalculate();
}

// The feats alone: the class levels do not depend on the modifier table.
void CharacterData::RebuildAutoBattleSkills() {
    const DataTable<AutoBattleSkillData>& table = pages_[FindBattleSkillPage()].battleSkills.IsRevised() == 0
                                                      ? database.autoBattleSkills
                                                      : database.revisedAutoBattleSkills;
    // The levels as GetSkillLevel reads them: the first class of a name
    // that the database holds counts, and the adventurer level is worked
    // out once if asked for.
    const SkillList& list = pages_[FindSkillPage()].skills;
    const std::vector<SkillEntry>& skills = list.GetSkills();
    std::unordered_map<std::string_view, int> levels;
    levels.reserve(skills.size());
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (list.IsKnown(i)) levels.emplace(skills[i].first.name, skills[i].second);
    }
    int adventurerLevel = -1;
    const auto levelOf = [&](const std::string& name) {
        const auto found = levels.find(name);
        if (found != levels.end()) return found->second;
        if (name != "冒険者レベル") return 0;
        if (adventurerLevel < 0) adventurerLevel = GetSkillLevel(name);
        return adventurerLevel;
    };
    autoBattleSkills_.clear();
    for (const AutoBattleSkillData& feat : table.records) {
        const bool acquired =
            std::any_of(feat.conditions.begin(), feat.conditions.end(),
                        [&](const auto& condition) { return levelOf(condition.first) >= condition.second; });
        if (acquired) autoBattleSkills_.push_back(feat);
    }
}

// Every part of section "部位", each followed by a numbered copy per code
// 部位+name (腕2, 腕3, ...). A part that no longer exists has its accessory
// taken off to the carried ones; that recalculates, and so rebuilds the
// parts again, which ends once no taken-off accessory removes a part.
// While the current page changes, a part is only out of view: what is worn
// there stays worn, so it is there again on the page that adds the part.
void CharacterData::RebuildParts() {
    std::map<std::string, int> copies;
    for (const std::string& value : revisionTable_.Get("部位")) {
        if (!value.empty() && value[0] == '+') ++copies[value.substr(1)];
    }
    std::shared_ptr<const std::vector<PartData>> parts = BaseParts();
    if (!copies.empty()) {
        auto numbered = std::make_shared<std::vector<PartData>>();
        for (const PartData& record : database.parts.records) {
            numbered->push_back(record);
            const auto found = copies.find(record.name);
            const int count = found == copies.end() ? 0 : found->second;
            for (int number = 2; number <= count + 1; ++number) {
                numbered->push_back(record);
                numbered->back().name = record.name + ToString(number);
            }
        }
        parts = std::move(numbered);
    }
    const std::shared_ptr<const std::vector<PartData>> old = std::exchange(parts_, std::move(parts));
    // The same list as before: no part vanished.
    if (switchingPage_ || old == parts_) return;

    // Only a part that wears something can matter: those few are looked up
    // in the new list, and the old list is walked only if one is gone.
    const OrnamentList& ornaments = pages_[FindOrnamentPage()].ornaments;
    if (!old || ornaments.worn.empty()) return;
    std::set<std::string> gone;
    for (const auto& [part, ornament] : ornaments.worn) {
        if (std::none_of(parts_->begin(), parts_->end(), [&](const PartData& p) { return p.name == part; }))
            gone.insert(part);
    }
    if (gone.empty()) return;
    std::vector<std::string> vanished;
    for (const PartData& part : *old) {
        if (gone.count(part.name) != 0) vanished.push_back(part.name);
    }
    // A bare part has nothing to take off, and the recalculation would
    // change nothing. A take-off before may have let a refused accessory
    // take effect that adds the part again: it stands, and keeps what it
    // wears.
    for (const std::string& part : vanished) {
        if (std::none_of(parts_->begin(), parts_->end(), [&](const PartData& p) { return p.name == part; }))
            UnequipOrnament(part);
    }
}

// Every part of the database once, in table order: the list of a character
// whose codes add no numbered copy, shared by all of them.
std::shared_ptr<const std::vector<PartData>> CharacterData::BaseParts() {
    static TableStamp stamp;
    static std::shared_ptr<const std::vector<PartData>> parts;
    const DataTable<PartData>& table = database.parts;
    if (!parts || stamp != table.Stamp()) {
        parts = std::make_shared<const std::vector<PartData>>(table.records);
        stamp = table.Stamp();
    }
    return parts;
}

// The same sums that the history dialog shows, so the character ends with
// the values the user saw; taken wide and brought back into range here.
void CharacterData::RecalcFromHistory() {
    const HistoryTotals totals = SumHistory(creation_, adventures_);
    for (int i = 0; i < kAbilityCount; ++i) growth_[i] = ClampToInt(totals.growth[i]);
    money_ = ClampToInt(totals.money);
    experience_ = ClampToInt(totals.experience);
    honorUsed_ = ClampToInt(totals.honourUsed);
    honorTotal_ = ClampToInt(totals.honourTotal);
}

// Value k of a class's experience table is the cost of level k + 1. A class
// the database does not hold costs nothing.
int CharacterData::GetUsedExperience() const {
    const SkillList& list = pages_[FindSkillPage()].skills;
    long long used = 0;
    for (std::size_t i = 0; i < list.GetSkills().size(); ++i) {
        if (!list.IsKnown(i)) continue;
        const SkillEntry& entry = list.GetSkills()[i];
        const SkillTableData* table = database.skillTables.Find(entry.first.experienceTable);
        if (!table) continue;
        const int levels = std::clamp(entry.second, 0, static_cast<int>(table->values.size()));
        for (int k = 0; k < levels; ++k) used += table->values[k];
    }
    return ClampToInt(used);
}

int CharacterData::GetRemainingExperience() const {
    return ClampToInt(static_cast<long long>(experience_) - GetUsedExperience());
}
