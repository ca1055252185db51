#pragma once

#include <string>
#include <vector>

#include "records/Data.h"

// The equipment records. Each reads one line of its data file; missing
// fields read empty or 0, surplus separators stay in the last field.
//
// Weapons, protectors, ornaments and items end with the price group
// price "," honour "," declared. Their Serialize writes the line back: the
// character file stores them with all three numbers; datawright writes back
// as many as the line held (two stay two, three stay three), and two for a
// record of its own.

// How a writer puts one text of a record into its line: Serialize puts each
// as it stands (AppendText); the character file puts them in a form of its
// own.
using TextWriter = void (*)(std::string& line, const std::string& text);
inline void AppendText(std::string& line, const std::string& text) { line += text; }

// Line: name "," short label ":" code. datawright reads only name and short
// label and has no code.
class CategoryData : public Data {
public:
    std::string shortLabel;
#ifndef DATAWRIGHT
    std::string code;
#endif

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// Line: name ":" category ":" rank ":" usage ":" required strength ","
// accuracy "," power "," critical value "," extra damage "," range ","
// magazine ":" code ":" price group ":" remarks.
class WeaponData : public Data {
public:
    std::string category;
    std::string rank;
    std::string usage;
    int requiredStrength = 0;
    int accuracy = 0;
    int power = 0;
    int criticalValue = 0;
    int extraDamage = 0;
    int range = 0;
    int magazine = 0;
    std::string code;
    int price = 0;
    int honour = 0;
    int declared = 0;
#ifdef DATAWRIGHT
    // How many numbers the price group held: 2 or 3.
    int priceNumbers = 2;
#endif
    std::string remarks;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#else
    std::string Serialize() const;
#endif
    // Appends the line Serialize gives, each text before the remarks put
    // by `field` and the remarks by `last`.
    void AppendLine(std::string& line, TextWriter field = AppendText, TextWriter last = AppendText) const;
};

// Armour or a shield. Line: name ":" category ":" rank ":" required
// strength "," evasion "," defence ":" code ":" price group ":" remarks.
class ProtectorData : public Data {
public:
    std::string category;
    std::string rank;
    int requiredStrength = 0;
    int evasion = 0;
    int defence = 0;
    std::string code;
    int price = 0;
    int honour = 0;
    int declared = 0;
#ifdef DATAWRIGHT
    // How many numbers the price group held: 2 or 3.
    int priceNumbers = 2;
#endif
    std::string remarks;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#else
    std::string Serialize() const;
#endif
    // Appends the line Serialize gives, each text before the remarks put
    // by `field` and the remarks by `last`.
    void AppendLine(std::string& line, TextWriter field = AppendText, TextWriter last = AppendText) const;
};

// A body part. Line: name ":" the ornament categories worn there,
// separated by ",".
class PartData : public Data {
public:
    std::vector<std::string> acceptedCategories;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// A class of ornaments, items or effects. The whole line is the name.
class KindData : public Data {
public:
    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#endif
};

// An accessory. Line: name ":" category ":" code ":" price group ":"
// remarks.
class OrnamentData : public Data {
public:
    std::string category;
    std::string code;
    int price = 0;
    int honour = 0;
    int declared = 0;
#ifdef DATAWRIGHT
    // How many numbers the price group held: 2 or 3.
    int priceNumbers = 2;
#endif
    std::string remarks;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#else
    std::string Serialize() const;
#endif
    // Appends the line Serialize gives, each text before the remarks put
    // by `field` and the remarks by `last`.
    void AppendLine(std::string& line, TextWriter field = AppendText, TextWriter last = AppendText) const;
};

// A carried item. Line: name ":" category ":" price group ":" remarks. The
// quantity is not on the line: the character file keeps it in front.
class ItemData : public Data {
public:
    std::string category;
    int quantity = 0;
    int price = 0;
    int honour = 0;
    int declared = 0;
#ifdef DATAWRIGHT
    // How many numbers the price group held: 2 or 3.
    int priceNumbers = 2;
#endif
    std::string remarks;

    void Parse(const std::string& line) override;
#ifdef DATAWRIGHT
    std::string Serialize() const override;
#else
    std::string Serialize() const;
#endif
    // Appends the line Serialize gives, each text before the remarks put
    // by `field` and the remarks by `last`.
    void AppendLine(std::string& line, TextWriter field = AppendText, TextWriter last = AppendText) const;
};
