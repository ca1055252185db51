#include <algorithm>
#include <map>
#include <set>

#include "character/CharacterData.h"
#include "character/HistoryTotals.h"
#include "records/Database.h"
#include "records/TextUtil.h"

// The order of the values under each key follows from the order here: race
// traits, the holder pages' lists, the automatic combat feats.
void CharacterData::Recalculate() {
    revisionTable_ = RevisionTable();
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
    const DataTable<AutoBattleSkillData>& table = pages_[FindBattleSkillPage()].battleSkills.IsRevised() == 0
                                                      ? database.autoBattleSkills
                                                      : database.revisedAutoBattleSkills;
    autoBattleSkills_.clear();
    for (const AutoBattleSkillData& feat : table.records) {
        const bool acquired = std::any_of(
            feat.conditions.begin(), feat.conditions.end(),
            [this](const auto& condition) { return GetSkillLevel(condition.first) >= condition.second; });
        if (acquired) autoBattleSkills_.push_back(feat);
    }
    Recalculate();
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
    std::vector<PartData> old = std::move(parts_);
    parts_.clear();
    for (const PartData& record : database.parts.records) {
        parts_.push_back(record);
        const auto found = copies.find(record.name);
        const int count = found == copies.end() ? 0 : found->second;
        for (int number = 2; number <= count + 1; ++number) {
            parts_.push_back(record);
            parts_.back().name = record.name + ToString(number);
        }
    }
    if (switchingPage_) return;

    std::set<std::string> names;
    for (const PartData& part : parts_) names.insert(part.name);
    const OrnamentList& ornaments = pages_[FindOrnamentPage()].ornaments;
    std::vector<std::string> vanished;
    for (const PartData& part : old) {
        if (names.count(part.name) == 0 && ornaments.worn.count(part.name) != 0)
            vanished.push_back(part.name);
    }
    // A bare part has nothing to take off, and the recalculation would
    // change nothing.
    for (const std::string& part : vanished) UnequipOrnament(part);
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

// Value k of a class's experience table is the cost of level k + 1.
int CharacterData::GetUsedExperience() const {
    long long used = 0;
    for (const SkillEntry& entry : GetSkills()) {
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
