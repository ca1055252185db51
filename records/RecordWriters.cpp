// datawright's record writers. Compiled into datawright's reading only: the
// kinds' vtables there refer to these overrides, so they live in the same
// library as the kinds.
#include "records/RecordWriters.h"

#include "records/CharacterRecords.h"
#include "records/EquipmentRecords.h"
#include "records/MagicRecords.h"
#include "records/TextBuilder.h"
#include "records/TextUtil.h"

// The length of each item plus one separator is reserved once, then the separator is put only
// between items, so {"a","b"} with "," gives "a,b".
std::string Join(const std::vector<std::string>& items, const std::string& separator) {
    return JoinPieces(Joined{items, separator.c_str()});
}

// Each value gets eleven bytes, the longest int, plus one separator in the reserve; {1,-20} with
// "," gives "1,-20".
std::string JoinInts(const std::vector<int>& values, const std::string& separator) {
    return JoinPieces(JoinedNumbers{values, separator.c_str()});
}

std::string SexData::Serialize() const { return JoinPieces(name, ',', shortLabel); }

std::string TribeData::Serialize() const {
    return JoinPieces(name, ',', shortLabel, ':', Joined{raceTraits, ","}, ':', Joined{abilityDice, ","});
}

std::string TraitData::Serialize() const { return JoinPieces(name, ':', text); }

std::string BirthData::Serialize() const { return JoinPieces(name, ':', race, ':', Joined{baseValueDice, ","}); }

std::string URLData::Serialize() const { return JoinPieces(name, ',', address); }

std::string FaithData::Serialize() const { return name; }

std::string SkillTableData::Serialize() const { return JoinPieces(name, ':', JoinedNumbers{values, ","}); }

std::string SkillData::Serialize() const {
    return JoinPieces(name, ',', abbreviation, ':', experienceTable, ':', code);
}

std::string BattleSkillData::Serialize() const {
    // Any nonzero flag is written as '1', so a flag of 2 comes back as 1; zero stays '0'.
    return JoinPieces(name, ',', rowText, ',', flag != 0 ? '1' : '0', ':', code);
}

// Conditions are written as class ">=" level joined by ",", so {("A",3),("B",12)} gives
// "name:A>=3,B>=12:code"; no conditions give "name::code".
std::string AutoBattleSkillData::Serialize() const {
    std::string line = JoinPieces(name, ':');
    bool first = true;
    for (const auto& [className, level] : conditions) {
        if (!first) line += ',';
        AppendPieces(line, className, ">=", Number{level});
        first = false;
    }
    AppendPieces(line, ':', code);
    return line;
}

std::string TechniqueKindData::Serialize() const { return name; }

std::string TechniqueData::Serialize() const { return JoinPieces(name, ':', text); }

// The reader looks for each word anywhere in the field.
std::string LanguageData::Serialize() const {
    // The comma is written only when both words are: speakable alone gives "name:会話", both give
    // "name:会話,読文", neither gives "name:".
    return JoinPieces(name, ':', speakable ? "会話" : "", speakable && readable ? "," : "", readable ? "読文" : "");
}

std::string RankData::Serialize() const { return name; }

std::string CategoryData::Serialize() const { return JoinPieces(name, ',', shortLabel); }

std::string PartData::Serialize() const { return JoinPieces(name, ':', Joined{acceptedCategories, ","}); }

std::string KindData::Serialize() const { return name; }

std::string MagicKindData::Serialize() const { return JoinPieces(name, ':', classes); }

// Every value is written as read; only "none" (an empty place when read, or
// emptied on the page) leaves its place empty, so an untouched spell writes
// back its line.
std::string MagicData::Serialize() const {
    // NumberIf leaves the place empty for the none value, so cost 3 with no power and critical
    // value 10 writes ":3:,10:" between the type and the target.
    return JoinPieces(name, ':', kind, ',', Number{level}, ',', type, ':', Number{cost}, ':',
                      NumberIf{power != kMagicNoPower, power}, ',',
                      NumberIf{criticalValue != kMagicNoCritical, criticalValue}, ':', target, ':', rangeAndShape,
                      ':', resistance, ':', duration, ':', attribute, ':', remarks);
}

std::string BulletData::Serialize() const {
    return JoinPieces(name, ':', magicKind, ',', Number{level}, ':', Number{mentalPointCost}, ',',
                      Number{bulletsPerUse}, ':', Number{power}, ':', effect, ':', remarks);
}

// The ":" before the second list is always written, so an empty second list ends the line in ":",
// as in "name:A/b,C/d:".
std::string BaseData::Serialize() const {
    return JoinPieces(name, ':', Joined{candidates, ","}, ':', Joined{secondList, ","});
}

// An empty second list leaves two colons before the time, as in "name:A/b::time".
std::string JudgeData::Serialize() const {
    return JoinPieces(name, ':', Joined{candidates, ","}, ':', Joined{secondList, ","}, ':', time);
}

std::string EffectData::Serialize() const {
    return JoinPieces(name, ':', category, ':', Number{duration}, ':', effect, ':', remarks);
}

std::string CodeData::Serialize() const { return JoinPieces(name, ':', value); }

std::string DeclarationData::Serialize() const { return JoinPieces(name, ':', text); }

std::string BeastKindData::Serialize() const { return JoinPieces(name, ':', className); }

// The sixth field is no member of either record; it goes back as it came.
std::string BeastData::Serialize() const {
    // rest starts with its own ":", so nothing is put between it and the list; an empty rest ends
    // the line with the list.
    return JoinPieces(name, ':', kind, ':', Number{lowestLevel}, ',', Number{highestLevel}, ':', Number{movement},
                      ':', Joined{extraList, ","}, rest);
}

// The groups are separated by ":" and their members by ",", in the order the line is read; rest
// follows with its own ":", as in BeastData.
std::string BeastPartData::Serialize() const {
    return JoinPieces(name, ':', familiar, ',', Number{level}, ':', Number{lifeResistance}, ',',
                      Number{spiritResistance}, ':', Number{accuracy}, ',', Number{strike}, ',', Number{evasion}, ',',
                      Number{defence}, ':', Number{hitPoints}, ',', Number{mentalPoints}, rest);
}

// datawright's record has no kind, so the line is name ":" code, the code holding the whole rest
// of the line as it was read.
std::string BeastEquipData::Serialize() const { return JoinPieces(name, ':', code); }
