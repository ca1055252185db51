// datawright's record writers. Compiled into datawright's reading only: the
// kinds' vtables there refer to these overrides, so they live in the same
// library as the kinds.
#include "records/RecordWriters.h"

#include <initializer_list>
#include <utility>

#include "records/CharacterRecords.h"
#include "records/EquipmentRecords.h"
#include "records/MagicRecords.h"
#include "records/TextUtil.h"

std::string Join(std::vector<std::string> items, std::string separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += separator;
        text += items[i];
    }
    return text;
}

std::string JoinInts(std::vector<int> values, std::string separator) {
    std::vector<std::string> items;
    items.reserve(values.size());
    for (int value : values) items.push_back(ToString(value, 10));
    return Join(std::move(items), std::move(separator));
}

namespace {

// The top-level fields of a line, ":" between them.
std::string Fields(std::initializer_list<std::string> fields) { return Join(fields, ":"); }

std::string Group(std::initializer_list<std::string> pieces) { return Join(pieces, ","); }

std::string Numbers(std::initializer_list<int> values) { return JoinInts(values, ","); }

std::string Number(int value) { return ToString(value, 10); }

// An empty place where the number is absent.
std::string NumberIf(bool written, int value) { return written ? Number(value) : std::string(); }

}  // namespace

std::string SexData::Serialize() const { return Group({name, shortLabel}); }

std::string TribeData::Serialize() const {
    return Fields({Group({name, shortLabel}), Join(raceTraits, ","), Join(abilityDice, ",")});
}

std::string TraitData::Serialize() const { return Fields({name, text}); }

std::string BirthData::Serialize() const { return Fields({name, race, Join(baseValueDice, ",")}); }

std::string URLData::Serialize() const { return Group({name, address}); }

std::string FaithData::Serialize() const { return name; }

std::string SkillTableData::Serialize() const { return Fields({name, JoinInts(values, ",")}); }

std::string SkillData::Serialize() const { return Fields({Group({name, abbreviation}), experienceTable, code}); }

std::string BattleSkillData::Serialize() const {
    return Fields({Group({name, rowText, flag != 0 ? "1" : "0"}), code});
}

std::string AutoBattleSkillData::Serialize() const {
    std::vector<std::string> items;
    for (const auto& [className, level] : conditions) items.push_back(className + ">=" + Number(level));
    return Fields({name, Join(items, ","), code});
}

std::string TechniqueKindData::Serialize() const { return name; }

std::string TechniqueData::Serialize() const { return Fields({name, text}); }

// The reader looks for each word anywhere in the field.
std::string LanguageData::Serialize() const {
    std::vector<std::string> words;
    if (speakable) words.push_back("会話");
    if (readable) words.push_back("読文");
    return Fields({name, Join(words, ",")});
}

std::string RankData::Serialize() const { return name; }

std::string CategoryData::Serialize() const { return Group({name, shortLabel}); }

std::string PartData::Serialize() const { return Fields({name, Join(acceptedCategories, ",")}); }

std::string KindData::Serialize() const { return name; }

std::string MagicKindData::Serialize() const { return Fields({name, classes}); }

// Every value is written as read; only "none" (an empty place when read, or
// emptied on the page) leaves its place empty, so an untouched spell writes
// back its line.
std::string MagicData::Serialize() const {
    return Fields({name, Group({kind, Number(level), type}), Number(cost),
                   Group({NumberIf(power != kMagicNoPower, power),
                          NumberIf(criticalValue != kMagicNoCritical, criticalValue)}),
                   target, rangeAndShape, resistance, duration, attribute, remarks});
}

std::string BulletData::Serialize() const {
    return Fields({name, Group({magicKind, Number(level)}), Numbers({mentalPointCost, bulletsPerUse}), Number(power),
                   effect, remarks});
}

std::string BaseData::Serialize() const { return Fields({name, Join(candidates, ","), Join(secondList, ",")}); }

std::string JudgeData::Serialize() const {
    return Fields({name, Join(candidates, ","), Join(secondList, ","), time});
}

std::string EffectData::Serialize() const { return Fields({name, category, Number(duration), effect, remarks}); }

std::string CodeData::Serialize() const { return Fields({name, value}); }

std::string DeclarationData::Serialize() const { return Fields({name, text}); }

std::string BeastKindData::Serialize() const { return Fields({name, className}); }

// The sixth field is no member of either record; it goes back as it came.
std::string BeastData::Serialize() const {
    return Fields(
               {name, kind, Numbers({lowestLevel, highestLevel}), Number(movement), Join(extraList, ",")}) +
           rest;
}

std::string BeastPartData::Serialize() const {
    return Fields({name, Group({familiar, Number(level)}), Numbers({lifeResistance, spiritResistance}),
                   Numbers({accuracy, strike, evasion, defence}), Numbers({hitPoints, mentalPoints})}) +
           rest;
}

std::string BeastEquipData::Serialize() const { return Fields({name, code}); }
