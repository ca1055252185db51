#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "character/Abilities.h"
#include "character/CharacterData.h"
#include "records/MagicRecords.h"

// One effect running on the session character.
struct ActiveEffect {
    int enabled = 1;  // 0: listed, but neither counts nor ages
    EffectData effect;
    int elapsed = 0;  // rounds since it began
};

// An accessory destroyed during play, and the body part it was worn on
// (empty for a carried one).
struct DestroyedOrnament {
    OrnamentData ornament;
    std::string part;
};

// The play-time copy of a character: the character itself plus what exists
// only at the table (ability adjustments, running effects, the names of its
// combat feats). Its three overrides make every derived value computed on it
// include the adjustments. Nothing of it is ever written back.
class SessionCharacterData : public CharacterData {
public:
    SessionCharacterData() = default;
    // One instance serves the whole run.
    SessionCharacterData(const SessionCharacterData&) = delete;
    SessionCharacterData& operator=(const SessionCharacterData&) = delete;

    int GetAbility(const std::string& name) const override;
    int GetAbilityBonus(const std::string& name, int extra) const override;
    int GetLimitedMove() const override;

    // Takes a copy of the character. Attaching the character attached last
    // (the same identity, whichever copy of it) keeps the adjustments and
    // effects; another one starts afresh. The accessories a character lost
    // are kept by its identity for the whole run and taken out of every
    // fresh copy of it again.
    void Attach(const CharacterData& character);
    void ResetSession();

    // Accessories destroyed during play: the one worn on the part (a part
    // without one: nothing), or the carried one at the index, leaves the
    // copy for the destroyed list of the character attached; restoring
    // appends destroyed accessory index to the carried ones.
    void DestroyEquippedOrnament(const std::string& part);
    void DestroyCarriedOrnament(int index);
    void RestoreOrnament(int index);
    // The destroyed accessories of the character attached.
    const std::vector<DestroyedOrnament>& GetDestroyedOrnaments() const;
    // Forgets the destroyed accessories of every character but these (the
    // characters that exist): one that is gone never comes back.
    void KeepDestroyedOrnamentsOf(const std::vector<CharacterData>& characters);

    // Per ability, in the fixed order of the six abilities.
    AbilityValues GetValueAdjustments() const { return valueAdjustments_; }
    void SetValueAdjustments(const AbilityValues& values) { valueAdjustments_ = values; }
    AbilityValues GetBonusAdjustments() const { return bonusAdjustments_; }
    void SetBonusAdjustments(const AbilityValues& values) { bonusAdjustments_ = values; }

    // Chosen, automatically acquired and secret combat feats.
    std::set<std::string> GetBattleSkillNames() const { return battleSkillNames_; }

    // The effects by position. An index outside the list reads as a
    // default (disabled, empty) effect and changes nothing.
    int GetEffectCount() const { return static_cast<int>(effects_.size()); }
    int IsEffectEnabled(int index) const;
    void SetEffectEnabled(int index, int flag);
    int GetEffectElapsedAt(int index) const;
    EffectData GetEffect(int index) const;

    // The effects by record name.
    int GetEffectElapsed(const std::string& name) const;
    void AddEffect(const EffectData& effect, int elapsed);
    void RemoveEffect(const std::string& name);

    // One round passes: enabled effects of non-zero duration age and those
    // whose time is up end. Then the session fields are recomputed.
    void AdvanceRound();

    // Sums and keyword test over the enabled effects' texts.
    int GetEffectRevisionTotal(const std::string& key, const std::string& conditions) const;
    bool HasEffectKeyword(const std::string& keyword) const;

private:
    void TakeOutDestroyedOrnaments();
    std::vector<DestroyedOrnament>& Destroyed() { return destroyed_[source_]; }

    AbilityValues valueAdjustments_ = {};
    AbilityValues bonusAdjustments_ = {};
    std::vector<ActiveEffect> effects_;
    // By the identity of the character they were destroyed on.
    std::map<std::uint64_t, std::vector<DestroyedOrnament>> destroyed_;
    std::set<std::string> battleSkillNames_;
    std::uint64_t source_ = 0;  // identity of the character attached last; 0: none yet
};

// The one session character of the program, made on first use.
SessionCharacterData& SessionCharacter();

// A fresh session character; for tests only.
void ResetSessionCharacterForTests();
