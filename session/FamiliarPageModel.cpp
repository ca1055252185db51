/*
 * Builds the familiar page's data from the database and the character: kind, familiar and
 * equipment names, equipment codes, the familiar's level, stat modifiers and equipment totals.
 * FamiliarParts::Recompute lists the parts of a familiar at one level with modified stats. It
 * keeps per-row user values, ticks and current HP and MP in parallel vectors that later calls read
 * and write by row. Rows past the stored vectors read as empty or computed values, and the setters
 * ignore them.
 */
#include "session/FamiliarPageModel.h"

#include <algorithm>
#include <map>

#include "records/Database.h"
#include "session/SessionRules.h"
#include "session/SessionWindowModel.h"

namespace {

// Maps a stat index to its field of a part record; any index not matched earlier, MP included,
// maps to mentalPoints.
int& Member(BeastPartData& part, int stat) {
    switch (stat) {
        case kFamiliarAccuracy:
            return part.accuracy;
        case kFamiliarStrike:
            return part.strike;
        case kFamiliarEvasion:
            return part.evasion;
        case kFamiliarDefence:
            return part.defence;
        case kFamiliarHp:
            return part.hitPoints;
        default:
            return part.mentalPoints;
    }
}

}  // namespace

std::vector<std::string> FamiliarKindNames() {
    std::vector<std::string> names;
    for (const BeastKindData& kind : database.beastKinds.records) names.push_back(kind.name);
    return names;
}

std::vector<std::string> FamiliarNamesOfKind(const std::string& kind) {
    std::vector<std::string> names;
    for (const BeastData& beast : database.beasts.records) {
        if (beast.kind == kind) names.push_back(beast.name);
    }
    return names;
}

std::vector<std::string> FamiliarEquipmentOfKind(const std::string& kind) {
    std::vector<std::string> names;
    for (const BeastEquipData& equipment : database.beastEquips.records) {
        if (equipment.kind == kind) names.push_back(equipment.name);
    }
    return names;
}

// emplace keeps the first record of each name. A name with no record gets an empty code, so the
// result stays parallel to names.
std::vector<std::string> FamiliarEquipmentCodes(const std::vector<std::string>& names) {
    std::map<std::string, std::string> codes;
    for (const BeastEquipData& equipment : database.beastEquips.records)
        codes.emplace(equipment.name, equipment.code);
    std::vector<std::string> result;
    for (const std::string& name : names) {
        const auto found = codes.find(name);
        result.push_back(found != codes.end() ? found->second : std::string());
    }
    return result;
}

// Without a chosen kind the class is none: level 0.
int FamiliarLevel(const CharacterData& character, const std::string& familiar, int kindIndex) {
    // For example, with lowest 3, highest 6, class level 4 and adventurer level 5 the result is 5;
    // with class level 2 it is 0.
    const BeastData beast = database.beasts.FindByName(familiar);
    const std::vector<BeastKindData>& kinds = database.beastKinds.records;
    const BeastKindData kind = kindIndex >= 0 && static_cast<std::size_t>(kindIndex) < kinds.size()
                                   ? kinds[static_cast<std::size_t>(kindIndex)]
                                   : BeastKindData();
    if (beast.lowestLevel > character.GetSkillLevel(kind.className)) return 0;
    return std::min(beast.highestLevel, character.GetSkillLevel("冒険者レベル"));
}

// The situational modifier already holds the running effects (plainly and
// under the situation's words); adding their totals again would count each
// effect twice.
int FamiliarStatModifier(const SessionCharacterData& character, const std::string& key,
                         const std::string& kind) {
    // The key qualified by the kind, for example key[kind], adds the modifiers that apply to that
    // kind alone.
    const std::string qualified = key + "[" + kind + "]";
    return SumOf({character.GetRevisionTotal(key, ""), GetSituationalModifier(key),
                  character.GetRevisionTotal(qualified, ""), GetSituationalModifier(qualified)});
}

int FamiliarEquipmentTotal(const CharacterData& character, const std::vector<std::string>& codes,
                           const std::set<int>& rows, const std::string& key) {
    // Rows outside the codes are skipped; the sum is built in long long, then passed through SumOf
    // to make the int.
    long long total = 0;
    for (int row : rows) {
        if (row >= 0 && static_cast<std::size_t>(row) < codes.size()) {
            total += character.EvaluateRevision(codes[static_cast<std::size_t>(row)], "", key);
        }
    }
    return SumOf({total});
}

FamiliarParts::Values FamiliarParts::Recompute(const SessionCharacterData& character, const std::string& kind,
                                               const std::string& familiar, int level,
                                               const std::vector<std::string>& equipmentCodes,
                                               const std::set<int>& tickedNow, bool keep) {
    // computed_ is always rebuilt; the other vectors survive only when keep is true.
    computed_.clear();
    if (!keep) {
        user_.clear();
        ticks_.clear();
        hp_.clear();
        mp_.clear();
        selected_ = -1;
    }
    FamiliarStats modifiers = {};
    for (int s = 0; s < kFamiliarStatCount; ++s)
        modifiers[s] = FamiliarStatModifier(character, kFamiliarStatKeys[s], kind);

    Values values;
    for (const BeastPartData& record : database.beastParts.records) {
        // Only parts of this familiar at exactly this level are listed.
        if (record.familiar != familiar || record.level != level) continue;
        const int row = static_cast<int>(computed_.size());
        // The resistances are the largest over the listed parts.
        values.lifeResistance = std::max(values.lifeResistance, record.lifeResistance);
        values.spiritResistance = std::max(values.spiritResistance, record.spiritResistance);
        BeastPartData part = record;
        Row shown;
        shown.part = part.name;
        for (int s = 0; s < kFamiliarStatCount; ++s) {
            int& member = Member(part, s);
            member = SumOf({member, modifiers[s]});
            shown.computed[s] = member;
        }
        // A row beyond the stored state (more parts than the last full
        // recomputation made) starts as a new one.
        const bool stored = Has(row);
        // The selected row uses the boxes ticked on the page now, which may not be stored yet;
        // other rows use their stored ticks.
        const std::set<int> ticks = row == selected_ ? tickedNow : Ticks(row);
        for (int s = 0; s < kFamiliarStatCount; ++s) {
            // User values count only when state is kept and this row has stored state.
            const long long user = keep && stored ? user_[static_cast<std::size_t>(row)][s] : 0;
            shown.shown[s] =
                SumOf({shown.computed[s],
                       FamiliarEquipmentTotal(character, equipmentCodes, ticks, kFamiliarStatKeys[s]), user});
        }
        computed_.push_back(shown.computed);
        // A new row gets empty user values and ticks, and starts with current HP and MP equal to
        // its shown totals.
        if (!stored) {
            user_.push_back({});
            ticks_.emplace_back();
            hp_.push_back(shown.shown[kFamiliarHp]);
            mp_.push_back(shown.shown[kFamiliarMp]);
        }
        values.rows.push_back(std::move(shown));
    }
    // The resistances also get the character's revisions, both plain and qualified by the kind.
    values.lifeResistance = SumOf({values.lifeResistance, character.GetRevisionTotal("使役生命抵抗力", ""),
                                   character.GetRevisionTotal("使役生命抵抗力[" + kind + "]", "")});
    values.spiritResistance =
        SumOf({values.spiritResistance, character.GetRevisionTotal("使役精神抵抗力", ""),
               character.GetRevisionTotal("使役精神抵抗力[" + kind + "]", "")});
    values.movement = database.beasts.FindByName(familiar).movement;
    return values;
}

FamiliarStats FamiliarParts::Computed(int row) const {
    // Out-of-range rows read as all-zero stats.
    return row >= 0 && row < RowCount() ? computed_[static_cast<std::size_t>(row)] : FamiliarStats{};
}

FamiliarStats FamiliarParts::User(int row) const {
    return Has(row) ? user_[static_cast<std::size_t>(row)] : FamiliarStats{};
}

void FamiliarParts::SetUser(int row, FamiliarStat stat, int value) {
    if (Has(row)) user_[static_cast<std::size_t>(row)][stat] = value;
}

std::set<int> FamiliarParts::Ticks(int row) const {
    return Has(row) ? ticks_[static_cast<std::size_t>(row)] : std::set<int>();
}

void FamiliarParts::SetTicks(int row, const std::set<int>& ticks) {
    if (Has(row)) ticks_[static_cast<std::size_t>(row)] = ticks;
}

int FamiliarParts::CurrentHp(int row) const {
    // A row with no stored state reads its computed maximum as its current value.
    if (Has(row)) return hp_[static_cast<std::size_t>(row)];
    return Computed(row)[kFamiliarHp];
}

int FamiliarParts::CurrentMp(int row) const {
    if (Has(row)) return mp_[static_cast<std::size_t>(row)];
    return Computed(row)[kFamiliarMp];
}

void FamiliarParts::SetCurrent(int row, int hp, int mp) {
    if (!Has(row)) return;
    hp_[static_cast<std::size_t>(row)] = hp;
    mp_[static_cast<std::size_t>(row)] = mp;
}
