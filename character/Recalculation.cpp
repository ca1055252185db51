#include <algorithm>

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
        revisionTable_.AddCode(database.traits.FindByName(trait).GetTextForLevel(traitLevel));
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
void CharacterData::RebuildParts() {
    std::vector<PartData> old = std::move(parts_);
    parts_.clear();
    const std::vector<std::string> extra = revisionTable_.Get("部位");
    const auto keep = [this, &old](const PartData& part) {
        parts_.push_back(part);
        old.erase(
            std::remove_if(old.begin(), old.end(), [&](const PartData& o) { return o.name == part.name; }),
            old.end());
    };
    for (const PartData& record : database.parts.records) {
        keep(record);
        int number = 2;
        for (const std::string& value : extra) {
            if (value != "+" + record.name) continue;
            PartData copy = record;
            copy.name = record.name + ToString(number);
            keep(copy);
            ++number;
        }
    }
    for (const PartData& vanished : old) UnequipOrnament(vanished.name);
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
        const std::vector<int> costs = database.skillTables.FindByName(entry.first.experienceTable).values;
        const int levels = std::clamp(entry.second, 0, static_cast<int>(costs.size()));
        for (int k = 0; k < levels; ++k) used += costs[k];
    }
    return ClampToInt(used);
}

int CharacterData::GetRemainingExperience() const {
    return ClampToInt(static_cast<long long>(experience_) - GetUsedExperience());
}
