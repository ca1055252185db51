/*
 * Turns a character into what the main sheet displays: fields keyed by control id that hold either
 * a number or a dash, and captioned lists of text rows with optional check states. Each function
 * only reads the character and, for categories, technique and magic kinds and births, the global
 * database. Several groups fill consecutive ids counted from a FIRST id. A dash replaces a number
 * where the character lacks the level that value depends on.
 */
#include "manager/SheetModel.h"

#include <algorithm>
#include <memory>

#include "character/CharacterData.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "records/Iterator.h"
#include "records/TextUtil.h"

namespace {

const char kDash[] = "―";

// A Number field carries its value with the flag set. A Dash field clears the flag and carries the
// dash as its text instead.
SheetField Number(int id, int value) { return {id, true, value, {}}; }
SheetField Dash(int id) { return {id, false, 0, kDash}; }

// Levels come from files unchecked: the product is taken wide and clamped.
int Triple(int value) { return ClampToInt(3LL * value); }

// For example, head 技能 and title A give 技能[A].
std::string Captioned(const char* head, const std::string& title) { return std::string(head) + "[" + title + "]"; }

}  // namespace

const std::vector<std::string>& SheetAbilityNames() {
    // Built once from the fixed ability names and kept for the program's life, so the returned
    // reference stays valid for every caller.
    static const std::vector<std::string> names(kAbilityNames.begin(), kAbilityNames.end());
    return names;
}

SheetFields AbilityFields(const CharacterData& character) {
    SheetFields fields;
    const BaseValues base = character.GetBaseValues();
    // First the three base values, then the dice and growth of each ability, then each ability's
    // revision, value and bonus. Each kind of value goes on its own id range.
    for (int i = 0; i < 3; ++i) fields.push_back(Number(IDC_BASE_FIRST + i, base[i]));
    const AbilityValues dice = character.GetAbilityDice();
    for (int i = 0; i < kAbilityCount; ++i) fields.push_back(Number(IDC_DICE_FIRST + i, dice[i]));
    const AbilityValues growth = character.GetGrowth();
    for (int i = 0; i < kAbilityCount; ++i) fields.push_back(Number(IDC_GROWTH_FIRST + i, growth[i]));
    for (int i = 0; i < kAbilityCount; ++i) {
        const std::string& name = SheetAbilityNames()[i];
        fields.push_back(Number(IDC_REVISION_FIRST + i, character.GetRevisionTotal(name, "")));
        fields.push_back(Number(IDC_ABILITY_FIRST + i, character.GetAbility(name)));
        fields.push_back(Number(IDC_BONUS_FIRST + i, character.GetAbilityBonus(name, 0)));
    }
    return fields;
}

SheetFields ExperienceFields(const CharacterData& character) {
    return {Number(IDC_EXPERIENCE_LEFT, character.GetRemainingExperience()),
            Number(IDC_EXPERIENCE, character.GetExperience()),
            Number(IDC_EXPERIENCE_USED, character.GetUsedExperience())};
}

SheetFields HonorFields(const CharacterData& character) {
    return {Number(IDC_HONOR_BALANCE, character.GetHonorBalance()),
            Number(IDC_HONOR_TOTAL, character.GetHonorTotal()), Number(IDC_HONOR_USED, character.GetHonorUsed())};
}

SheetFields MoveFields(const CharacterData& character) {
    return {Number(IDC_MOVE_LIMITED, character.GetLimitedMove()), Number(IDC_MOVE_NORMAL, character.GetMove()),
            Number(IDC_MOVE_FULL, character.GetFullMove())};
}

SheetFields CheckRowFields(const CharacterData& character, const std::string& check, int firstId) {
    // The revision under the check name followed by (能力値) is passed to both the level and the
    // bonus lookups.
    const int extra = character.GetRevisionTotal(check + "(能力値)", "");
    const int level = character.GetBaseLevel(check, extra);
    // Only 魔物知識 and 先制力 show dashes below level 1; any other check shows its level and bonus even
    // at 0. The revision and the check value always show.
    const bool dashed = level < 1 && (check == "魔物知識" || check == "先制力");
    SheetFields fields;
    if (dashed) {
        fields.push_back(Dash(firstId));
        fields.push_back(Dash(firstId + 1));
    } else {
        fields.push_back(Number(firstId, level));
        fields.push_back(Number(firstId + 1, character.GetBaseBonus(check, extra)));
    }
    fields.push_back(Number(firstId + 2, character.GetRevisionTotal(check, "")));
    fields.push_back(Number(firstId + 3, character.GetCheckValue(check)));
    return fields;
}

SheetFields HpFields(const CharacterData& character) {
    // The first HP part is three times the adventurer level; level 4 gives 12. Beside it go 生命力,
    // the HP revision and the total.
    return {Number(IDC_HP_FIRST, Triple(character.GetSkillLevel("冒険者レベル"))),
            Number(IDC_HP_FIRST + 1, character.GetAbility("生命力")),
            Number(IDC_HP_FIRST + 2, character.GetRevisionTotal("HP", "")),
            Number(IDC_HP_FIRST + 3, character.GetHP())};
}

SheetFields MpFields(const CharacterData& character) {
    const int mp = character.GetMP();
    // A character with no MP shows dashes for the three parts and 0 as the total, instead of three
    // times a magic level.
    if (mp == 0)
        return {Dash(IDC_MP_FIRST), Dash(IDC_MP_FIRST + 1), Dash(IDC_MP_FIRST + 2), Number(IDC_MP_FIRST + 3, 0)};
    return {Number(IDC_MP_FIRST, Triple(character.GetMagicLevelTotal())),
            Number(IDC_MP_FIRST + 1, character.GetAbility("精神力")),
            Number(IDC_MP_FIRST + 2, character.GetRevisionTotal("MP", "")), Number(IDC_MP_FIRST + 3, mp)};
}

SheetFields EvasionFields(const CharacterData& character) {
    SheetFields fields;
    const int level = character.GetEvasionLevel();
    // Below evasion level 1 the level and bonus are dashed. Armor evasion, the revision and the
    // total still show.
    if (level < 1) {
        fields.push_back(Dash(IDC_EVASION_FIRST));
        fields.push_back(Dash(IDC_EVASION_FIRST + 1));
    } else {
        fields.push_back(Number(IDC_EVASION_FIRST, level));
        fields.push_back(Number(IDC_EVASION_FIRST + 1, character.GetEvasionBonus()));
    }
    fields.push_back(Number(IDC_EVASION_FIRST + 2, character.GetArmorEvasion()));
    fields.push_back(Number(IDC_EVASION_FIRST + 3, character.GetRevisionTotal("回避力", "")));
    fields.push_back(Number(IDC_EVASION_FIRST + 4, character.GetEvasion()));
    return fields;
}

SheetFields DefenseFields(const CharacterData& character) {
    // Only offsets 2 to 4 of the defense group are filled; this function gives no field for
    // offsets 0 and 1.
    return {Number(IDC_DEFENSE_FIRST + 2, character.GetArmorDefense()),
            Number(IDC_DEFENSE_FIRST + 3, character.GetRevisionTotal("防護点", "")),
            Number(IDC_DEFENSE_FIRST + 4, character.GetDefense())};
}

std::string TraitsLabel(const CharacterData& character) {
    return character.IsTraitsStrengthened() ? "種族特徴[強化あり]" : "種族特徴[強化なし]";
}

SheetList SkillRows(const CharacterData& character) {
    SheetList list{0, Captioned("技能", character.GetSkillPageTitle()), {}, {}};
    for (const SkillEntry& entry : Drain(character.CreateSkillIterator()))
        list.rows.push_back({entry.first.name, ToString(entry.second)});
    return list;
}

SheetList BattleSkillRows(const CharacterData& character) {
    SheetList list{1, Captioned("戦闘特技", character.GetBattleSkillPageTitle()), {}, {}};
    int k = 0;
    // Chosen feats are numbered 1, 3, 5 in order, the k-th taking 2k+1. Automatic feats follow
    // marked 自, then secret feats marked 秘.
    for (const BattleSkillData& feat : Drain(character.CreateBattleSkillIterator()))
        list.rows.push_back({ToString(2 * k++ + 1), feat.name});
    for (const AutoBattleSkillData& feat : Drain(character.CreateAutoBattleSkillIterator()))
        list.rows.push_back({"自", feat.name});
    for (const SecretBattleSkillData& feat : Drain(character.CreateSecretBattleSkillIterator()))
        list.rows.push_back({"秘", feat.name});
    return list;
}

SheetList TechniqueRows(const CharacterData& character) {
    SheetList list{0, Captioned("練技等", character.GetTechniquePageTitle()), {}, {}};
    const TechniqueGroups groups = character.GetTechniques();
    // Groups follow the database's kind order, not the map's order. A group whose kind is not in
    // the database is left out.
    for (const TechniqueKindData& kind : database.techniqueKinds.records) {
        const auto found = groups.find(kind.name);
        if (found == groups.end()) continue;
        for (const TechniqueData& technique : found->second) list.rows.push_back({technique.name});
    }
    return list;
}

SheetList LanguageRows(const CharacterData& character) {
    SheetList list{0, Captioned("言語", character.GetLanguagePageTitle()), {}, {}};
    for (const LanguageEntry& entry : character.GetEffectiveLanguages())
        list.rows.push_back({entry.first.name, entry.second[kLanguageSpeakBit] ? "○" : "",
                             entry.second[kLanguageReadBit] ? "○" : ""});
    return list;
}

SheetList WeaponRows(const CharacterData& character) {
    SheetList list{0, Captioned("武器", character.GetWeaponPageTitle()), {}, {}};
    for (int i = 0; i < character.GetWeaponCount(); ++i) {
        const WeaponData weapon = character.GetWeapon(i);
        const CategoryData category = database.weaponCategories.FindByName(weapon.category);
        // The kind column joins the category's short label and the weapon's rank with a slash.
        list.rows.push_back({weapon.name, category.shortLabel + "/" + weapon.rank, weapon.usage,
                             ToString(character.GetWeaponRequiredStrength(i)),
                             ToString(character.GetWeaponAccuracy(i)), ToString(character.GetWeaponPower(i)),
                             ToString(character.GetWeaponExtraDamage(i)), ToString(character.GetWeaponCritical(i)),
                             ToString(character.GetWeaponRange(i)), ToString(character.GetWeaponMagazine(i)),
                             weapon.remarks});
        // checks runs parallel to rows, with one equipped flag per weapon.
        list.checks.push_back(character.IsWeaponEquipped(i));
    }
    return list;
}

SheetList ProtectorRows(const CharacterData& character) {
    SheetList list{0, Captioned("防具", character.GetProtectorPageTitle()), {}, {}};
    for (int i = 0; i < character.GetProtectorCount(); ++i) {
        const ProtectorData protector = character.GetProtector(i);
        const CategoryData category = database.protectorCategories.FindByName(protector.category);
        list.rows.push_back({protector.name, category.shortLabel + "/" + protector.rank,
                             ToString(character.GetProtectorRequiredStrength(i)),
                             ToString(character.GetProtectorEvasion(i)), ToString(character.GetProtectorDefense(i)),
                             protector.remarks});
        list.checks.push_back(character.IsProtectorEquipped(i));
    }
    return list;
}

SheetList OrnamentRows(const CharacterData& character) {
    SheetList list{1, Captioned("装飾品", character.GetOrnamentPageTitle()), {}, {}};
    // One row per body part with what it wears, then one row per carried ornament with an empty
    // part column.
    for (const PartData& part : character.GetParts()) {
        const OrnamentData worn = character.GetEquippedOrnament(part.name);
        list.rows.push_back({part.name, worn.name, worn.remarks});
    }
    for (int j = 0; j < character.GetOrnamentCount(); ++j) {
        const OrnamentData carried = character.GetOrnament(j);
        list.rows.push_back({"", carried.name, carried.remarks});
    }
    return list;
}

SheetList MagicRows(const CharacterData& character) {
    SheetList list;
    for (const MagicKindData& kind : database.magicKinds.records) {
        // Only the kinds the character knows appear, in database order.
        if (!character.KnowsMagicKind(kind)) continue;
        list.rows.push_back({kind.name, ToString(character.GetMagicPower(kind.name)),
                             ToString(character.GetCastingValue(kind.name)),
                             ToString(character.GetMagicDamage(kind.name)), ToString(character.GetHealing(kind.name)),
                             ToString(character.GetReduction(kind.name))});
    }
    return list;
}

SheetList ItemRows(const CharacterData& character) {
    SheetList list;
    for (int i = 0; i < character.GetItemCount(); ++i) {
        const ItemData item = character.GetItem(i);
        // A quantity of 0 shows as an empty cell rather than 0.
        list.rows.push_back({item.name, item.category, item.quantity == 0 ? "" : ToString(item.quantity), item.remarks});
    }
    return list;
}

std::vector<int> FairySummary(const FairyContract& contract) {
    const int level = contract.level;
    std::vector<int> row = {level};
    int special = 5;
    for (int e = 0; e < kFairyElements; ++e) {
        int count = 0;
        for (const auto& contractRow : contract.rows)
            if (contractRow[e] != 0) ++count;
        // The level is a class level from a file: wide, so 2L cannot wrap.
        long long rank = count + (2LL * level - count) / 2;
        if (rank > 2 * count) rank = 2 * count;
        if (rank > 15) rank = 15;
        row.push_back(ClampToInt(rank));
        // special ends as the smallest count over all elements, never above its starting 5. The
        // row is the level, one rank per element, then special.
        special = std::min(special, count);
    }
    row.push_back(special);
    return row;
}

std::vector<std::string> BirthNames(const std::string& race) {
    std::vector<std::string> names;
    // Only births whose race matches exactly, in database order; a race with no births gives an
    // empty list.
    for (const BirthData& birth : database.births.records)
        if (birth.race == race) names.push_back(birth.name);
    return names;
}
