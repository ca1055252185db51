#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "records/Data.h"
#include "records/Reading.h"

// The records of magic, checks, effects and familiars. Each reads one line
// of its data file; missing fields read empty or 0, surplus separators stay
// in the last field.

// Line: name ":" the classes that wield it, joined by "&".
class MagicKindData : public Data {
public:
    std::string classes;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// datawright's "none" for a spell's power or critical value, the value of
// an empty place on the line: its writer leaves the place empty again. It
// lies far outside any power or critical value of the game, so every value
// a line spells out is written back as it was read (only a line that spells
// out 1000 itself reads as none).
inline constexpr int kMagicNoPower = 1000;
inline constexpr int kMagicNoCritical = 1000;

// A spell. Line: name ":" kind "," level "," type ":" cost ":" power ","
// critical value ":" target ":" range and shape ":" resistance ":"
// duration ":" attribute ":" remarks.
class MagicData : public Data {
public:
    std::string kind;
    int level = 0;
    std::string type;
    int cost = 0;
    // sheetwright: -1 when the spell has no power; datawright: kMagicNoPower.
    int power = kEditorReading ? kMagicNoPower : 0;
    // datawright: kMagicNoCritical when the line has none.
    int criticalValue = kEditorReading ? kMagicNoCritical : 0;
    std::string target;
    std::string rangeAndShape;
    std::string resistance;
    std::string duration;
    std::string attribute;
    std::string remarks;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A magic bullet. Line: name ":" magic kind "," level ":" mental-point cost
// "," bullets per use ":" power ":" effect ":" remarks.
class BulletData : public Data {
public:
    std::string magicKind;
    int level = 0;
    int mentalPointCost = 0;
    int bulletsPerUse = 0;
    int power = 0;
    std::string effect;
    std::string remarks;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// The bases of a check. Line: name ":" candidates (class "/" ability),
// separated by ",". datawright reads a second list after them.
class BaseData : public Data {
public:
    std::vector<std::string> candidates;
#ifdef DATAWRIGHT
    std::vector<std::string> secondList;
#endif

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A check. Line: name ":" candidates ":" time. datawright reads a second
// list before the time.
class JudgeData : public Data {
public:
    std::vector<std::string> candidates;
#ifdef DATAWRIGHT
    std::vector<std::string> secondList;
#endif
    std::string time;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

#ifndef DATAWRIGHT
// A check made with a tool. Line: name ":" candidates ":" time ":" power.
class JudgeItemData : public Data {
public:
    std::vector<std::string> candidates;
    std::string time;
    int power = 0;

    void Parse(const std::string& line) override;
};
#endif

// Line: name ":" category ":" duration in rounds ":" effect ":" remarks.
class EffectData : public Data {
public:
    std::string category;
    int duration = 0;
    std::string effect;
    std::string remarks;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A macro of the modifier codes. Line: word ":" replacement.
class CodeData : public Data {
public:
    std::string value;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A feat declared during play. Line: feat name ":" code and keywords.
class DeclarationData : public Data {
public:
    std::string text;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A kind of familiar. Line: name ":" class, further fields ignored.
// datawright keeps the whole rest of the line as the class.
class BeastKindData : public Data {
public:
    std::string className;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A familiar. Line: name ":" kind ":" lowest level "," highest level ":"
// movement. datawright adds ":" and a list after the movement.
class BeastData : public Data {
public:
    std::string kind;
    int lowestLevel = 0;
    int highestLevel = 0;
    int movement = 0;
#ifdef DATAWRIGHT
    std::vector<std::string> extraList;
    // Whatever follows a fifth ":", with that ":", kept to be written back.
    std::string rest;
#endif

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// One part of a familiar at one level; the part is the name. Line: part ":"
// familiar "," level ":" life resistance "," spirit resistance ":" accuracy
// "," strike "," evasion "," defence ":" hit points "," mental points.
// Keyed by part, familiar and level; keys are part ":" familiar ":" level.
class BeastPartData : public Data {
public:
    std::string familiar;
    int level = 0;
    int lifeResistance = 0;
    int spiritResistance = 0;
    int accuracy = 0;
    int strike = 0;
    int evasion = 0;
    int defence = 0;
    int hitPoints = 0;
    int mentalPoints = 0;
#ifdef DATAWRIGHT
    // Whatever follows a fifth ":", with that ":", kept to be written back.
    std::string rest;
#endif

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif

    // Part, familiar and level; a look-up key names them as part ":"
    // familiar ":" level.
    using Key = std::tuple<std::string, std::string, int>;
    std::tuple<const std::string&, const std::string&, const int&> GetKey() const {
        return std::tie(name, familiar, level);
    }
    static Key KeyOf(const std::string& text);
    // The key of the text part ":" familiar ":" level, under which this
    // record replaces another.
    Key ReplaceKey() const;

    bool Matches(const std::string& key) const { return GetKey() == KeyOf(key); }
    bool operator==(const BeastPartData& other) const { return GetKey() == other.ReplaceKey(); }
};

// Equipment for familiars. Line: name ":" kind ":" code. datawright keeps
// the whole rest of the line in place of the code and has no kind.
class BeastEquipData : public Data {
public:
    std::string code;
#ifndef DATAWRIGHT
    std::string kind;
#endif

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

#ifndef DATAWRIGHT
// Line: name ":" the damage-roll text template.
class DiceData : public Data {
public:
    std::string templateText;

    void Parse(const std::string& line) override;
};

// An attribute, enemy race or attack method. The whole line is the name.
class NameData : public Data {
public:
    void Parse(const std::string& line) override;
};
#endif
