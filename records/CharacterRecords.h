#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "records/Data.h"

// The records that describe how a character is built. Each reads one line
// of its data file; missing fields read empty or 0, surplus separators stay
// in the last field.

// Line: name "," short label.
class SexData : public Data {
public:
    std::string shortLabel;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
    std::string GetValue() const { return shortLabel; }
};

// Line: name "," short label ":" race traits ":" six ability dice.
class TribeData : public Data {
public:
    std::string shortLabel;
    std::vector<std::string> raceTraits;
    std::vector<std::string> abilityDice;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
    std::string GetValue() const { return shortLabel; }
    std::vector<std::string> GetFeatures() const { return raceTraits; }
    std::vector<std::string> GetAbilityDice() const { return abilityDice; }
};

// Line: name ":" basic code ":" code from level 6 ":" code from level 11.
// datawright keeps everything after the name as one text.
class TraitData : public Data {
public:
#ifdef DATAWRIGHT
    std::string text;
#else
    std::string basicCode;
    std::string codeFromLevel6;
    std::string codeFromLevel11;
#endif

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
#ifndef DATAWRIGHT
    std::string GetTextForLevel(int adventurerLevel) const;
#endif
};

// Line: name ":" race ":" three base value dice. Keyed by name and race;
// look-up keys are name ":" race.
class BirthData : public Data {
public:
    std::string race;
    std::vector<std::string> baseValueDice;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
    std::string GetValue() const { return race; }
    std::vector<std::string> GetFeatures() const { return baseValueDice; }

    // Name and race; a look-up key names them as name ":" race.
    using Key = std::tuple<std::string, std::string>;
    std::tuple<const std::string&, const std::string&> GetKey() const { return std::tie(name, race); }
    static Key KeyOf(const std::string& text);
    // The key of the text name ":" race, under which this record replaces
    // another.
    Key ReplaceKey() const;

    bool Matches(const std::string& key) const { return GetKey() == KeyOf(key); }
    bool operator==(const BirthData& other) const { return GetKey() == other.ReplaceKey(); }
};

// Line: name "," address template.
class URLData : public Data {
public:
    std::string address;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
    std::string GetValue() const { return address; }
};

// The whole line is the name.
class FaithData : public Data {
public:
    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// Line: name ":" experience cost of each level, separated by ",".
class SkillTableData : public Data {
public:
    std::vector<int> values;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A class. Line: name "," abbreviation ":" experience table ":" code.
class SkillData : public Data {
public:
    std::string abbreviation;
    std::string experienceTable;
    std::string code;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A combat feat. Line: name "," row text "," flag ":" code.
class BattleSkillData : public Data {
public:
    std::string rowText;
    int flag = 0;
    std::string code;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A feat acquired by class level. Line: name ":" conditions ":" code, the
// conditions written class ">=" level and separated by ",".
class AutoBattleSkillData : public Data {
public:
    // Class name and the level it needs.
    std::vector<std::pair<std::string, int>> conditions;
    std::string code;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

#ifndef DATAWRIGHT
// A secret technique; sheetwright only. Line: name "," group ":" code.
class SecretBattleSkillData : public Data {
public:
    std::string group;
    std::string code;

    void Parse(const std::string& line) override;
};
#endif

// The whole line is the name.
class TechniqueKindData : public Data {
public:
    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// Line: name ":" kind ":" code. datawright keeps everything after the name
// as one text.
class TechniqueData : public Data {
public:
#ifdef DATAWRIGHT
    std::string text;
#else
    std::string kind;
    std::string code;
#endif

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// Line: name ":" a text naming what the language allows ("会話", "読文").
class LanguageData : public Data {
public:
    // A name that no table holds can be spoken and read.
    int speakable = 1;
    int readable = 1;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// The whole line is the name.
class RankData : public Data {
public:
    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

#ifndef DATAWRIGHT
// A rulebook; sheetwright only. Line: title ":" short label ":" code (an
// ISBN in the built-in list).
class RulebookData : public Data {
public:
    std::string shortLabel;
    std::string code;

    void Parse(const std::string& line) override;
};

// A title; sheetwright only. Line: word and its forms separated by ","
// ":" honour ":" reference.
class TitleData : public Data {
public:
    std::string honour;
    std::string reference;

    void Parse(const std::string& line) override;
};
#endif
