/*
 * Holds test helpers that turn a text line into a record and a record into a tuple of its members.
 * ParseLine default-constructs a record and lets its own Parse fill it. Each Fields overload
 * copies the members into a std::tuple by value, so two records compare member by member with ==,
 * and a failed EXPECT_EQ prints both tuples. A member left out of an overload is never compared,
 * so a new member must be added here too.
 */
#pragma once

// Every member of each of datawright's record kinds, in declaration order,
// so that one comparison shows what differs between two records.

#include <string>
#include <tuple>

#include "records/CharacterRecords.h"
#include "records/EquipmentRecords.h"
#include "records/MagicRecords.h"

// T must be default-constructible and have Parse taking the line. Whatever Parse returns is
// dropped, so a line it rejects still gives a record, holding whatever Parse left in it.
template <class T>
T ParseLine(const std::string& line) {
    T record;
    record.Parse(line);
    return record;
}

// Overloads are picked by the record's static type. Because the return type is auto, each kind
// gets its own tuple type, and only two records of the same kind can be compared.
inline auto Fields(const SexData& r) { return std::make_tuple(r.name, r.shortLabel); }
inline auto Fields(const TribeData& r) { return std::make_tuple(r.name, r.shortLabel, r.raceTraits, r.abilityDice); }
inline auto Fields(const TraitData& r) { return std::make_tuple(r.name, r.text); }
inline auto Fields(const BirthData& r) { return std::make_tuple(r.name, r.race, r.baseValueDice); }
inline auto Fields(const URLData& r) { return std::make_tuple(r.name, r.address); }
inline auto Fields(const FaithData& r) { return std::make_tuple(r.name); }
inline auto Fields(const SkillTableData& r) { return std::make_tuple(r.name, r.values); }
inline auto Fields(const SkillData& r) { return std::make_tuple(r.name, r.abbreviation, r.experienceTable, r.code); }
inline auto Fields(const BattleSkillData& r) { return std::make_tuple(r.name, r.rowText, r.flag, r.code); }
inline auto Fields(const AutoBattleSkillData& r) { return std::make_tuple(r.name, r.conditions, r.code); }
inline auto Fields(const TechniqueKindData& r) { return std::make_tuple(r.name); }
inline auto Fields(const TechniqueData& r) { return std::make_tuple(r.name, r.text); }
inline auto Fields(const LanguageData& r) { return std::make_tuple(r.name, r.speakable, r.readable); }
inline auto Fields(const RankData& r) { return std::make_tuple(r.name); }
inline auto Fields(const CategoryData& r) { return std::make_tuple(r.name, r.shortLabel); }
// Seventeen members, from name to remarks. Price, honour, declared and priceNumbers are in the
// same order here as in ProtectorData, OrnamentData and ItemData.
inline auto Fields(const WeaponData& r) {
    return std::make_tuple(r.name, r.category, r.rank, r.usage, r.requiredStrength, r.accuracy, r.power,
                           r.criticalValue, r.extraDamage, r.range, r.magazine, r.code, r.price, r.honour, r.declared,
                           r.priceNumbers, r.remarks);
}
// Twelve members. Unlike a weapon, there is no usage, accuracy, power, critical, damage, range or
// magazine, but evasion and defence are added.
inline auto Fields(const ProtectorData& r) {
    return std::make_tuple(r.name, r.category, r.rank, r.requiredStrength, r.evasion, r.defence, r.code, r.price,
                           r.honour, r.declared, r.priceNumbers, r.remarks);
}
inline auto Fields(const PartData& r) { return std::make_tuple(r.name, r.acceptedCategories); }
inline auto Fields(const KindData& r) { return std::make_tuple(r.name); }
inline auto Fields(const OrnamentData& r) {
    return std::make_tuple(r.name, r.category, r.code, r.price, r.honour, r.declared, r.priceNumbers, r.remarks);
}
// This matches the OrnamentData tuple except that quantity stands where code is.
inline auto Fields(const ItemData& r) {
    return std::make_tuple(r.name, r.category, r.quantity, r.price, r.honour, r.declared, r.priceNumbers,
                           r.remarks);
}
inline auto Fields(const MagicKindData& r) { return std::make_tuple(r.name, r.classes); }
inline auto Fields(const MagicData& r) {
    return std::make_tuple(r.name, r.kind, r.level, r.type, r.cost, r.power, r.criticalValue, r.target,
                           r.rangeAndShape, r.resistance, r.duration, r.attribute, r.remarks);
}
inline auto Fields(const BulletData& r) {
    return std::make_tuple(r.name, r.magicKind, r.level, r.mentalPointCost, r.bulletsPerUse, r.power, r.effect,
                           r.remarks);
}
inline auto Fields(const BaseData& r) { return std::make_tuple(r.name, r.candidates, r.secondList); }
// These are the three members of BaseData, with time added after them.
inline auto Fields(const JudgeData& r) { return std::make_tuple(r.name, r.candidates, r.secondList, r.time); }
inline auto Fields(const EffectData& r) {
    return std::make_tuple(r.name, r.category, r.duration, r.effect, r.remarks);
}
inline auto Fields(const CodeData& r) { return std::make_tuple(r.name, r.value); }
inline auto Fields(const DeclarationData& r) { return std::make_tuple(r.name, r.text); }
inline auto Fields(const BeastKindData& r) { return std::make_tuple(r.name, r.className); }
inline auto Fields(const BeastData& r) {
    // The rest member goes last here and in BeastPartData, so its whole value counts in the
    // comparison.
    return std::make_tuple(r.name, r.kind, r.lowestLevel, r.highestLevel, r.movement, r.extraList, r.rest);
}
inline auto Fields(const BeastPartData& r) {
    return std::make_tuple(r.name, r.familiar, r.level, r.lifeResistance, r.spiritResistance, r.accuracy, r.strike,
                           r.evasion, r.defence, r.hitPoints, r.mentalPoints, r.rest);
}
inline auto Fields(const BeastEquipData& r) { return std::make_tuple(r.name, r.code); }
