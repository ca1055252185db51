#include <algorithm>

#include "character/CharacterData.h"
#include "records/Database.h"
#include "records/TextUtil.h"

// Values from files may be anything a 32-bit int holds: every formula is
// taken wide and brought back into range. Division truncates towards zero.

namespace {

long long Wide(int value) { return value; }

}  // namespace

int CharacterData::GetAbility(const std::string& name) const {
    const int i = AbilityIndex(name);
    if (i < 0) return 0;
    return ClampToInt(Wide(baseValues_[i / 2]) + abilityDice_[i] + growth_[i] + GetRevisionTotal(name, ""));
}

int CharacterData::GetAbilityBonus(const std::string& name, int extra) const {
    return ClampToInt((Wide(GetAbility(name)) + extra) / 6 + GetRevisionTotal(name + "ボーナス", ""));
}

int CharacterData::GetLimitedMove() const {
    return ClampToInt(std::min(Wide(GetAbility("敏捷度")), 3 + Wide(GetRevisionTotal("制限移動基準値", ""))));
}

int CharacterData::GetMove() const {
    return ClampToInt(Wide(GetAbility("敏捷度")) + GetRevisionTotal("移動力", ""));
}

int CharacterData::GetFullMove() const { return ClampToInt(3 * Wide(GetMove())); }

int CharacterData::GetHP() const {
    return ClampToInt(3 * Wide(GetSkillLevel("冒険者レベル")) + GetAbility("生命力") +
                      GetRevisionTotal("HP", ""));
}

// A class named by two magic kinds counts twice.
int CharacterData::GetMagicLevelTotal() const {
    long long total = 0;
    for (const MagicKindData& kind : database.magicKinds.records) total += GetSkillLevel(kind.classes);
    return ClampToInt(total);
}

int CharacterData::GetMP() const {
    if (HasRevision("MP=0")) return 0;
    return ClampToInt(3 * Wide(GetMagicLevelTotal()) + GetAbility("精神力") + GetRevisionTotal("MP", ""));
}

int CharacterData::GetReduction(const std::string& kind) const {
    return ClampToInt(Wide(GetRevisionTotal("軽減", "")) + GetRevisionTotal("軽減[" + kind + "]", ""));
}

// The adventurer level is the highest level among the classes whose
// experience table starts with a non-zero cost; a class really named
// 冒険者レベル would be found first. Only that name needs the tables. A
// class the database does not hold counts for nothing.
int CharacterData::GetSkillLevel(const std::string& name) const {
    const SkillList& list = pages_[FindSkillPage()].skills;
    const std::vector<SkillEntry>& skills = list.GetSkills();
    const bool adventurer = name == "冒険者レベル";
    int highest = 0;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (!list.IsKnown(i)) continue;
        const SkillEntry& entry = skills[i];
        if (entry.first.name == name) return entry.second;
        if (!adventurer) continue;
        const SkillTableData* table = database.skillTables.Find(entry.first.experienceTable);
        if (table && !table->values.empty() && table->values.front() != 0) highest = std::max(highest, entry.second);
    }
    return highest;
}

// Codes add a candidate with key+class/ability and take one away with
// key-class/ability.
std::vector<std::string> CharacterData::GetBaseCandidates(std::vector<std::string> candidates,
                                                          const std::string& key) const {
    for (const std::string& value : revisionTable_.Get(key)) {
        if (value.empty()) continue;
        const std::string candidate = value.substr(1);
        if (value[0] == '+') {
            candidates.push_back(candidate);
        } else if (value[0] == '-') {
            const auto found = std::find(candidates.begin(), candidates.end(), candidate);
            if (found != candidates.end()) candidates.erase(found);
        }
    }
    return candidates;
}

// The candidate with the highest positive class level plus ability bonus;
// ties keep the earlier one. Empty when none is positive: the check is then
// untrained.
std::string CharacterData::FindBest(const std::vector<std::string>& candidates, const std::string& check,
                                    int extra) const {
    // The codes' additions and removals need a list of the check's own; the
    // usual check without them is read where it lies.
    const std::vector<std::string>& changes = revisionTable_.Get(check + "[基準]");
    std::vector<std::string> changed;
    if (!changes.empty()) changed = GetBaseCandidates(candidates, check + "[基準]");
    const std::vector<std::string>& walked = changes.empty() ? candidates : changed;
    const std::string* best = nullptr;
    long long bestValue = 0;
    std::string className;
    std::string ability;
    for (const std::string& candidate : walked) {
        // "/" is a single byte below 0x40, never inside a character.
        const std::size_t slash = candidate.find('/');
        className.assign(candidate, 0, slash);
        if (slash == std::string::npos) ability.clear();
        else ability.assign(candidate, slash + 1, std::string::npos);
        const long long value = Wide(GetSkillLevel(className)) + GetAbilityBonus(ability, extra);
        if (value > bestValue) {
            bestValue = value;
            best = &candidate;
        }
    }
    return best ? *best : std::string();
}

std::string CharacterData::FindBestBase(const std::string& check, int extra) const {
    static const std::vector<std::string> none;
    const BaseData* base = database.bases.Find(check);
    return FindBest(base ? base->candidates : none, check, extra);
}

std::string CharacterData::FindBestJudgeBase(const std::string& check, int extra) const {
    static const std::vector<std::string> none;
    if (const JudgeData* judge = database.judges.Find(check)) return FindBest(judge->candidates, check, extra);
    const JudgeItemData* item = database.judgeItems.Find(check);
    return FindBest(item ? item->candidates : none, check, extra);
}

// An untrained check has no class: its level is 0, even when a class
// without a name (one the database no longer holds) is on the list.
int CharacterData::BaseLevelOf(const std::string& best) const {
    if (best.empty()) return 0;
    return GetSkillLevel(best.substr(0, best.find('/')));
}

int CharacterData::BaseBonusOf(const std::string& best, int extra) const {
    const std::size_t slash = best.find('/');
    return GetAbilityBonus(slash == std::string::npos ? std::string() : best.substr(slash + 1), extra);
}

int CharacterData::GetBaseLevel(const std::string& check, int extra) const {
    return BaseLevelOf(FindBestBase(check, extra));
}

int CharacterData::GetBaseBonus(const std::string& check, int extra) const {
    return BaseBonusOf(FindBestBase(check, extra), extra);
}

// The ability bonus counts only for a trained check. Level and bonus come
// from one search for the best base.
int CharacterData::GetCheckValue(const std::string& check) const {
    const int extra = GetRevisionTotal(check + "(能力値)", "");
    const std::string best = FindBestBase(check, extra);
    long long value = BaseLevelOf(best);
    if (value != 0) value += BaseBonusOf(best, extra);
    return ClampToInt(value + GetRevisionTotal(check, ""));
}

int CharacterData::GetEvasionLevel() const {
    return GetBaseLevel("回避力", GetRevisionTotal("回避力(能力値)", ""));
}

int CharacterData::GetEvasionBonus() const {
    return GetBaseBonus("回避力", GetRevisionTotal("回避力(能力値)", ""));
}

// A kind is known when every class it names ("&" between them) is learned:
// the sheet and its text list only these.
bool CharacterData::KnowsMagicKind(const MagicKindData& kind) const {
    const std::vector<std::string> classes = Split(kind.classes, "&", 0);
    return std::all_of(classes.begin(), classes.end(),
                       [this](const std::string& name) { return GetSkillLevel(name) > 0; });
}

// Without a class of the kind there is no magic power and no modifier
// applies.
int CharacterData::GetMagicPower(const std::string& kind) const {
    const std::string check = "魔力[" + kind + "]";
    const int extra =
        ClampToInt(Wide(GetRevisionTotal("魔力(能力値)", "")) + GetRevisionTotal(check + "(能力値)", ""));
    const std::string best = FindBestBase(check, extra);
    const int level = BaseLevelOf(best);
    if (level == 0) return 0;
    return ClampToInt(Wide(level) + BaseBonusOf(best, extra) + GetRevisionTotal("魔力", "") +
                      GetRevisionTotal(check, ""));
}

namespace {

// The magic values exist only with a magic power: the power plus the plain
// and the kind's modifiers of the value.
int MagicValue(const CharacterData& character, const std::string& kind, const std::string& key) {
    const int power = character.GetMagicPower(kind);
    if (power == 0) return 0;
    return ClampToInt(Wide(power) + character.GetRevisionTotal(key, "") +
                      character.GetRevisionTotal(key + "[" + kind + "]", ""));
}

}  // namespace

int CharacterData::GetCastingValue(const std::string& kind) const {
    return MagicValue(*this, kind, "行使判定");
}

int CharacterData::GetMagicDamage(const std::string& kind) const {
    return MagicValue(*this, kind, "魔法ダメージ");
}

int CharacterData::GetHealing(const std::string& kind) const { return MagicValue(*this, kind, "回復量"); }
