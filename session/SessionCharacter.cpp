#include "session/SessionCharacter.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "character/RevisionTable.h"
#include "records/TextUtil.h"
#include "session/SessionRules.h"

// Sums are taken wide and brought back into range: adjustments are typed
// in and modifier values come from files.

namespace {

long long Wide(int value) { return value; }

template <class T>
void InsertNames(Iterator<T>* iterator, std::set<std::string>& names) {
    std::unique_ptr<Iterator<T>> owner(iterator);
    while (owner->HasNext()) names.insert(owner->Next().name);
}

template <class List>
void InsertKnownNames(List list, std::set<std::string>& names) {
    const auto entries = Drain(list.CreateIterator());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (list.IsKnown(i)) names.insert(entries[i].name);
    }
}

}  // namespace

int SessionCharacterData::GetAbility(const std::string& name) const {
    const int i = AbilityIndex(name);
    if (i < 0) return 0;
    return ClampToInt(Wide(GetBaseValues()[i / 2]) + GetAbilityDice()[i] + GetGrowth()[i] +
                      GetRevisionTotal(name, "") + valueAdjustments_[i]);
}

int SessionCharacterData::GetAbilityBonus(const std::string& name, int extra) const {
    const int i = AbilityIndex(name);
    const long long adjustment = i < 0 ? 0 : bonusAdjustments_[i];
    return ClampToInt((Wide(GetAbility(name)) + extra) / 6 + adjustment +
                      GetRevisionTotal(name + "ボーナス", ""));
}

// Unlike the abilities, the limit of the limited move also follows the
// running effects.
int SessionCharacterData::GetLimitedMove() const {
    const long long limit = Wide(GetRevisionTotal("制限移動基準値", "")) +
                            GetEffectRevisionTotal("制限移動基準値", "") + 3;
    const long long agility = GetAbility("敏捷度");
    return ClampToInt(agility < limit ? agility : limit);
}

void SessionCharacterData::Attach(const CharacterData& character) {
    if (character.GetIdentity() != source_) {
        ResetSession();
        source_ = character.GetIdentity();
    }
    static_cast<CharacterData&>(*this) = character;
    TakeOutDestroyedOrnaments();
    // A feat the database does not hold is kept by its name only: it
    // offers no declaration.
    battleSkillNames_.clear();
    InsertKnownNames(GetBattleSkillList(), battleSkillNames_);
    InsertNames(CreateAutoBattleSkillIterator(), battleSkillNames_);
    InsertKnownNames(GetSecretBattleSkillList(), battleSkillNames_);
}

void SessionCharacterData::ResetSession() {
    valueAdjustments_ = {};
    bonusAdjustments_ = {};
    effects_.clear();
}

const std::vector<DestroyedOrnament>& SessionCharacterData::GetDestroyedOrnaments() const {
    static const std::vector<DestroyedOrnament> none;
    const auto found = destroyed_.find(source_);
    return found != destroyed_.end() ? found->second : none;
}

void SessionCharacterData::KeepDestroyedOrnamentsOf(const std::vector<CharacterData>& characters) {
    std::set<std::uint64_t> existing;
    for (const CharacterData& character : characters) existing.insert(character.GetIdentity());
    std::erase_if(destroyed_, [&](const auto& entry) { return existing.count(entry.first) == 0; });
}

void SessionCharacterData::DestroyEquippedOrnament(const std::string& part) {
    const int index = TakeOffOrnament(part);
    if (index < 0) return;
    Destroyed().push_back({GetOrnament(index), part});
    RemoveOrnament(index);
}

void SessionCharacterData::DestroyCarriedOrnament(int index) {
    if (index < 0 || index >= GetOrnamentCount()) return;
    Destroyed().push_back({GetOrnament(index), ""});
    RemoveOrnament(index);
}

void SessionCharacterData::RestoreOrnament(int index) {
    const auto found = destroyed_.find(source_);
    if (found == destroyed_.end()) return;
    std::vector<DestroyedOrnament>& destroyed = found->second;
    if (index < 0 || static_cast<std::size_t>(index) >= destroyed.size()) return;
    SetOrnament(GetOrnamentCount(), destroyed[static_cast<std::size_t>(index)].ornament);
    destroyed.erase(destroyed.begin() + index);
    if (destroyed.empty()) destroyed_.erase(found);
}

// A fresh copy of the same character still holds what was destroyed: the
// accessory leaves it again, from the part it was worn on if it is still
// there, else the first carried one of that name, else one worn elsewhere.
// One the character no longer owns is dropped from the list.
void SessionCharacterData::TakeOutDestroyedOrnaments() {
    const auto found = destroyed_.find(source_);
    if (found == destroyed_.end()) return;
    std::vector<DestroyedOrnament> kept;
    for (DestroyedOrnament& entry : found->second) {
        const std::string& name = entry.ornament.name;
        std::string part;
        if (!entry.part.empty() && GetEquippedOrnament(entry.part).name == name) part = entry.part;
        int carried = -1;
        for (int i = 0; part.empty() && carried < 0 && i < GetOrnamentCount(); ++i) {
            if (GetOrnament(i).name == name) carried = i;
        }
        if (part.empty() && carried < 0) {
            for (const PartData& worn : GetParts()) {
                if (GetEquippedOrnament(worn.name).name == name) {
                    part = worn.name;
                    break;
                }
            }
        }
        if (!part.empty()) carried = TakeOffOrnament(part);
        if (carried < 0) continue;
        RemoveOrnament(carried);
        kept.push_back(std::move(entry));
    }
    if (kept.empty()) {
        destroyed_.erase(found);
    } else {
        found->second = std::move(kept);
    }
}

int SessionCharacterData::IsEffectEnabled(int index) const {
    if (index < 0 || index >= GetEffectCount()) return 0;
    return effects_[index].enabled;
}

void SessionCharacterData::SetEffectEnabled(int index, int flag) {
    if (index < 0 || index >= GetEffectCount()) return;
    effects_[index].enabled = flag != 0 ? 1 : 0;
}

int SessionCharacterData::GetEffectElapsedAt(int index) const {
    if (index < 0 || index >= GetEffectCount()) return 0;
    return effects_[index].elapsed;
}

EffectData SessionCharacterData::GetEffect(int index) const {
    if (index < 0 || index >= GetEffectCount()) return EffectData();
    return effects_[index].effect;
}

int SessionCharacterData::GetEffectElapsed(const std::string& name) const {
    for (const ActiveEffect& active : effects_) {
        if (active.effect.name == name) return active.elapsed;
    }
    return 0;
}

// An effect already running only has its time set anew.
void SessionCharacterData::AddEffect(const EffectData& effect, int elapsed) {
    for (ActiveEffect& active : effects_) {
        if (active.effect.name == effect.name) {
            active.elapsed = elapsed;
            return;
        }
    }
    effects_.push_back(ActiveEffect{1, effect, elapsed});
}

void SessionCharacterData::RemoveEffect(const std::string& name) {
    const auto found = std::find_if(effects_.begin(), effects_.end(),
                                    [&](const ActiveEffect& active) { return active.effect.name == name; });
    if (found != effects_.end()) effects_.erase(found);
}

// A duration of 0 means "until removed". The count stops at the largest int
// instead of wrapping, so a huge typed-in elapsed time still ends the effect.
void SessionCharacterData::AdvanceRound() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (it->enabled == 0 || it->effect.duration == 0) {
            ++it;
            continue;
        }
        if (it->elapsed < INT_MAX) ++it->elapsed;
        if (it->elapsed >= it->effect.duration) {
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    RefreshSessionFields();
}

int SessionCharacterData::GetEffectRevisionTotal(const std::string& key, const std::string& conditions) const {
    long long total = 0;
    for (const ActiveEffect& active : effects_) {
        if (active.enabled != 0) total += EvaluateRevision(active.effect.effect, conditions, key);
    }
    return ClampToInt(total);
}

bool SessionCharacterData::HasEffectKeyword(const std::string& keyword) const {
    return std::any_of(effects_.begin(), effects_.end(), [&](const ActiveEffect& active) {
        return active.enabled != 0 && HasEffect(active.effect.effect, keyword);
    });
}

// Made on first use rather than during static initialisation: its
// construction reads the game database's body parts, another file's global.
namespace {

std::optional<SessionCharacterData>& Instance() {
    static std::optional<SessionCharacterData> instance;
    return instance;
}

}  // namespace

SessionCharacterData& SessionCharacter() {
    std::optional<SessionCharacterData>& instance = Instance();
    if (!instance) instance.emplace();
    return *instance;
}

void ResetSessionCharacterForTests() { Instance().emplace(); }
