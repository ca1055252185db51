/*
 * Reads and writes the equipment lines. Each Parse cuts its line at ":" into a fixed number of
 * views, copies the texts and reads the number groups. Each Serialize builds the line through
 * LineOf and AppendLine, in the same field order. The price group is shared by all four priced
 * records through ReadPriceGroup and AppendPriceGroup. When kEditorReading holds, the record also
 * remembers how many price numbers its line held, so a line read and written back keeps its
 * length.
 */
#include "records/EquipmentRecords.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "records/Reading.h"
#include "records/TextBuilder.h"
#include "records/TextUtil.h"

namespace {

// Both readings keep all three numbers. datawright's pages do not show the
// declared flag, but its writer must put it back rather than drop it; a
// group of two numbers still reads with declared 0, and datawright writes it
// back with two.
template <class Record>
void ReadPriceGroup(std::string_view field, Record& record) {
    int numbers[3];
    CutNumbers(field, ',', numbers, 3);
    record.price = numbers[0];
    record.honour = numbers[1];
    record.declared = numbers[2];
    // Two or more commas count as three numbers: "1200,5" gives 2, while "1200,5,1" and
    // "1200,5,1,7" both give 3.
    if constexpr (kEditorReading) record.priceNumbers = std::count(field.begin(), field.end(), ',') >= 2 ? 3 : 2;
}

template <class Record>
void AppendPriceGroup(std::string& line, const Record& record) {
    AppendPieces(line, Number{record.price}, ',', Number{record.honour});
    if constexpr (kEditorReading) {
        // Only a two-number line whose declared flag is still 0 stays short. With priceNumbers 2
        // and declared 0 the group is "1200,5"; once declared is set to 1 it becomes "1200,5,1".
        // Outside the editor all three numbers are written.
        if (record.priceNumbers < 3 && record.declared == 0) return;
    }
    AppendPieces(line, ',', Number{record.declared});
}

// Serialize is AppendLine with the default writers, which put each text as it stands.
template <class Record>
std::string LineOf(const Record& record) {
    std::string line;
    record.AppendLine(line);
    return line;
}

}  // namespace

void CategoryData::Parse(const std::string& line) {
#ifdef DATAWRIGHT
    // The editor only offers the categories by name; the code never reaches it.
    std::vector<std::string> head = Split(Split(line, ":", 0)[0], ",", 2);
    name = std::move(head[0]);
    shortLabel = std::move(head[1]);
#else
    // The limit of 2 leaves any later ":" inside the code, so "Sword,S:a:b" gives the code "a:b".
    std::vector<std::string> fields = Split(line, ":", 2);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = std::move(head[0]);
    shortLabel = std::move(head[1]);
    code = std::move(fields[1]);
#endif
}

void WeaponData::Parse(const std::string& line) {
    std::string_view fields[8];
    // Eight fields: surplus ":" stays in the remarks, and missing fields read empty, giving 0 for
    // their numbers.
    CutFields(line, ':', fields, 8);
    name.assign(fields[0]);
    category.assign(fields[1]);
    rank.assign(fields[2]);
    usage.assign(fields[3]);
    int numbers[7];
    CutNumbers(fields[4], ',', numbers, 7);
    requiredStrength = numbers[0];
    accuracy = numbers[1];
    power = numbers[2];
    criticalValue = numbers[3];
    extraDamage = numbers[4];
    range = numbers[5];
    magazine = numbers[6];
    code.assign(fields[5]);
    ReadPriceGroup(fields[6], *this);
    remarks.assign(fields[7]);
}

std::string WeaponData::Serialize() const { return LineOf(*this); }

void WeaponData::AppendLine(std::string& line, TextWriter field, TextWriter last) const {
    // Reserving room for the texts plus a fixed extra for the numbers and separators lets the
    // appends below mostly avoid reallocating.
    line.reserve(line.size() + name.size() + category.size() + rank.size() + usage.size() + code.size() +
                 remarks.size() + 128);
    field(line, name);
    line += ':';
    field(line, category);
    line += ':';
    field(line, rank);
    line += ':';
    field(line, usage);
    // The seven numbers sit between the ":" that closes usage and the one that opens code,
    // matching the fifth field Parse reads.
    AppendPieces(line, ':', Number{requiredStrength}, ',', Number{accuracy}, ',', Number{power}, ',',
                 Number{criticalValue}, ',', Number{extraDamage}, ',', Number{range}, ',', Number{magazine}, ':');
    field(line, code);
    line += ':';
    AppendPriceGroup(line, *this);
    line += ':';
    // Only the remarks go through last, so a caller can write the final field in a form of its
    // own.
    last(line, remarks);
}

void ProtectorData::Parse(const std::string& line) {
    std::string_view fields[7];
    CutFields(line, ':', fields, 7);
    name.assign(fields[0]);
    category.assign(fields[1]);
    rank.assign(fields[2]);
    int numbers[3];
    CutNumbers(fields[3], ',', numbers, 3);
    requiredStrength = numbers[0];
    evasion = numbers[1];
    defence = numbers[2];
    code.assign(fields[4]);
    ReadPriceGroup(fields[5], *this);
    remarks.assign(fields[6]);
}

std::string ProtectorData::Serialize() const { return LineOf(*this); }

void ProtectorData::AppendLine(std::string& line, TextWriter field, TextWriter last) const {
    line.reserve(line.size() + name.size() + category.size() + rank.size() + code.size() + remarks.size() + 80);
    field(line, name);
    line += ':';
    field(line, category);
    line += ':';
    field(line, rank);
    AppendPieces(line, ':', Number{requiredStrength}, ',', Number{evasion}, ',', Number{defence}, ':');
    field(line, code);
    line += ':';
    AppendPriceGroup(line, *this);
    line += ':';
    last(line, remarks);
}

void PartData::Parse(const std::string& line) {
    // The name is the text before the first ":"; the rest is cut at every "," into the accepted
    // categories.
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    acceptedCategories = Split(fields[1], ",", 0);
}

// The whole line, any ":" included, becomes the name.
void KindData::Parse(const std::string& line) { name = line; }

void OrnamentData::Parse(const std::string& line) {
    std::string_view fields[5];
    CutFields(line, ':', fields, 5);
    name.assign(fields[0]);
    category.assign(fields[1]);
    code.assign(fields[2]);
    ReadPriceGroup(fields[3], *this);
    remarks.assign(fields[4]);
}

std::string OrnamentData::Serialize() const { return LineOf(*this); }

void OrnamentData::AppendLine(std::string& line, TextWriter field, TextWriter last) const {
    line.reserve(line.size() + name.size() + category.size() + code.size() + remarks.size() + 48);
    field(line, name);
    line += ':';
    field(line, category);
    line += ':';
    field(line, code);
    line += ':';
    AppendPriceGroup(line, *this);
    line += ':';
    last(line, remarks);
}

// The quantity is not on the line and is left alone; the character file
// keeps it in front of the line.
void ItemData::Parse(const std::string& line) {
    std::string_view fields[4];
    CutFields(line, ':', fields, 4);
    name.assign(fields[0]);
    category.assign(fields[1]);
    // Here the price group is the third field, straight after the category.
    ReadPriceGroup(fields[2], *this);
    remarks.assign(fields[3]);
}

std::string ItemData::Serialize() const { return LineOf(*this); }

void ItemData::AppendLine(std::string& line, TextWriter field, TextWriter last) const {
    line.reserve(line.size() + name.size() + category.size() + remarks.size() + 48);
    field(line, name);
    line += ':';
    field(line, category);
    line += ':';
    AppendPriceGroup(line, *this);
    line += ':';
    last(line, remarks);
}
