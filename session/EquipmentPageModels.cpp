/*
 * Turns a session character's equipment and effects into the text cells of the page rows, and
 * turns a chosen row back into the matching character call. Protector and effect rows are
 * addressed by index into the character's lists; ornament rows come from OrnamentRows, which
 * records each row's kind and its part name or list index. The row actions dispatch on that kind,
 * so a row must come from OrnamentRows on the character's current state. Category and effect names
 * come from the global database.
 */
#include "session/EquipmentPageModels.h"

#include <algorithm>

#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/SessionRules.h"
#include "session/SessionWindowModel.h"

// Cells in column order: name, category label, required strength, evasion, defense, remarks.
// Evasion and defense each add the situational modifier keyed by the category, e.g. category "盾"
// looks up "回避力[盾]" and "防護点[盾]".
std::vector<std::string> ProtectorRowCells(const SessionCharacterData& character, int index) {
    const ProtectorData protector = character.GetProtector(index);
    const std::string& category = protector.category;
    return {
        protector.name,
        CategoryLabel(database.protectorCategories, category, protector.rank),
        ToString(character.GetProtectorRequiredStrength(index)),
        ToString(SumOf(
            {character.GetProtectorEvasion(index), GetSituationalModifier("回避力[" + category + "]")})),
        ToString(SumOf(
            {character.GetProtectorDefense(index), GetSituationalModifier("防護点[" + category + "]")})),
        protector.remarks,
    };
}

// The carried row shows a blank in the part column and the destroyed row shows "破壊" there.
std::vector<std::string> OrnamentRow::Cells() const {
    switch (kind) {
        case OrnamentRowKind::kEquipped:
            return {part, ornament.name, ornament.remarks};
        case OrnamentRowKind::kCarried:
            return {" ", ornament.name, ornament.remarks};
        case OrnamentRowKind::kDestroyed:
            return {"破壊", ornament.name, ornament.remarks};
    }
    // Reached only for a kind value outside the three enumerators.
    return {};
}

// Rows run equipped (one per part in GetParts order, skipping parts whose ornament has an empty
// name, with index 0), then carried, then destroyed, each carrying its position in its own list.
std::vector<OrnamentRow> OrnamentRows(const SessionCharacterData& character) {
    std::vector<OrnamentRow> rows;
    for (const PartData& part : character.GetParts()) {
        OrnamentData worn = character.GetEquippedOrnament(part.name);
        if (!worn.name.empty()) rows.push_back({OrnamentRowKind::kEquipped, part.name, 0, std::move(worn)});
    }
    for (int i = 0; i < character.GetOrnamentCount(); ++i) {
        rows.push_back({OrnamentRowKind::kCarried, "", i, character.GetOrnament(i)});
    }
    const std::vector<DestroyedOrnament>& destroyed = character.GetDestroyedOrnaments();
    for (std::size_t i = 0; i < destroyed.size(); ++i) {
        rows.push_back({OrnamentRowKind::kDestroyed, "", static_cast<int>(i), destroyed[i].ornament});
    }
    return rows;
}

// The part numbers are positions in GetParts, the same numbering EquipOrnamentRow takes as
// partPosition.
std::vector<OrnamentPart> PartsAccepting(const SessionCharacterData& character, const std::string& category) {
    std::vector<OrnamentPart> parts;
    const std::vector<PartData>& all = character.GetParts();
    for (std::size_t p = 0; p < all.size(); ++p) {
        const std::vector<std::string>& accepted = all[p].acceptedCategories;
        if (std::find(accepted.begin(), accepted.end(), category) != accepted.end()) {
            parts.push_back({static_cast<int>(p), all[p].name});
        }
    }
    return parts;
}

void UnequipOrnamentRow(SessionCharacterData& character, const OrnamentRow& row) {
    if (row.kind == OrnamentRowKind::kEquipped) character.UnequipOrnament(row.part);
}

// A destroyed row is left as it is.
void DestroyOrnamentRow(SessionCharacterData& character, const OrnamentRow& row) {
    if (row.kind == OrnamentRowKind::kEquipped) character.DestroyEquippedOrnament(row.part);
    if (row.kind == OrnamentRowKind::kCarried) character.DestroyCarriedOrnament(row.index);
}

void RestoreOrnamentRow(SessionCharacterData& character, const OrnamentRow& row) {
    if (row.kind == OrnamentRowKind::kDestroyed) character.RestoreOrnament(row.index);
}

// A position outside the parts list, or a destroyed row, changes nothing.
void EquipOrnamentRow(SessionCharacterData& character, const OrnamentRow& row, int partPosition) {
    const std::vector<PartData>& parts = character.GetParts();
    if (partPosition < 0 || static_cast<std::size_t>(partPosition) >= parts.size()) return;
    // A copy: taking a piece off may change the character's parts.
    const std::string part = parts[static_cast<std::size_t>(partPosition)].name;
    if (row.kind == OrnamentRowKind::kEquipped) {
        // The piece is taken off first to get its index in the carried list; when that index is
        // negative, nothing is equipped.
        const int index = character.TakeOffOrnament(row.part);
        if (index >= 0) character.EquipOrnament(part, index);
    } else if (row.kind == OrnamentRowKind::kCarried) {
        character.EquipOrnament(part, row.index);
    }
}

// The second cell is elapsed time over duration, e.g. 2 of 5 shows "2/5".
std::vector<std::string> EffectRowCells(const SessionCharacterData& character, int index) {
    const EffectData effect = character.GetEffect(index);
    return {effect.name, ToString(character.GetEffectElapsedAt(index)) + "/" + ToString(effect.duration)};
}

std::vector<std::string> EffectKindNames() {
    std::vector<std::string> names;
    for (const KindData& kind : database.effectKinds.records) names.push_back(kind.name);
    return names;
}

std::vector<std::string> EffectNamesOfKind(const std::string& kind) {
    std::vector<std::string> names;
    for (const EffectData& effect : database.effects.records) {
        if (effect.category == kind) names.push_back(effect.name);
    }
    return names;
}

// The first effect with that name wins when names repeat; -1 when none matches.
int EffectRowOf(const SessionCharacterData& character, const std::string& name) {
    for (int i = 0; i < character.GetEffectCount(); ++i) {
        if (character.GetEffect(i).name == name) return i;
    }
    return -1;
}
