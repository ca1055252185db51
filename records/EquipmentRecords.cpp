#include "records/EquipmentRecords.h"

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
void ReadPriceGroup(const std::string& field, Record& record) {
    const std::vector<int> numbers = SplitNumbers(field, ",", 3);
    record.price = numbers[0];
    record.honour = numbers[1];
    record.declared = numbers[2];
    if constexpr (kEditorReading) record.priceNumbers = Split(field, ",", 0).size() >= 3 ? 3 : 2;
}

template <class Record>
void AppendPriceGroup(std::string& line, const Record& record) {
    AppendPieces(line, Number{record.price}, ',', Number{record.honour});
    if constexpr (kEditorReading) {
        if (record.priceNumbers < 3 && record.declared == 0) return;
    }
    AppendPieces(line, ',', Number{record.declared});
}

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
    std::vector<std::string> fields = Split(line, ":", 2);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = std::move(head[0]);
    shortLabel = std::move(head[1]);
    code = std::move(fields[1]);
#endif
}

void WeaponData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 8);
    name = std::move(fields[0]);
    category = std::move(fields[1]);
    rank = std::move(fields[2]);
    usage = std::move(fields[3]);
    const std::vector<int> numbers = SplitNumbers(fields[4], ",", 7);
    requiredStrength = numbers[0];
    accuracy = numbers[1];
    power = numbers[2];
    criticalValue = numbers[3];
    extraDamage = numbers[4];
    range = numbers[5];
    magazine = numbers[6];
    code = std::move(fields[5]);
    ReadPriceGroup(fields[6], *this);
    remarks = std::move(fields[7]);
}

std::string WeaponData::Serialize() const { return LineOf(*this); }

void WeaponData::AppendLine(std::string& line, TextWriter field, TextWriter last) const {
    line.reserve(line.size() + name.size() + category.size() + rank.size() + usage.size() + code.size() +
                 remarks.size() + 128);
    field(line, name);
    line += ':';
    field(line, category);
    line += ':';
    field(line, rank);
    line += ':';
    field(line, usage);
    AppendPieces(line, ':', Number{requiredStrength}, ',', Number{accuracy}, ',', Number{power}, ',',
                 Number{criticalValue}, ',', Number{extraDamage}, ',', Number{range}, ',', Number{magazine}, ':');
    field(line, code);
    line += ':';
    AppendPriceGroup(line, *this);
    line += ':';
    last(line, remarks);
}

void ProtectorData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 7);
    name = std::move(fields[0]);
    category = std::move(fields[1]);
    rank = std::move(fields[2]);
    const std::vector<int> numbers = SplitNumbers(fields[3], ",", 3);
    requiredStrength = numbers[0];
    evasion = numbers[1];
    defence = numbers[2];
    code = std::move(fields[4]);
    ReadPriceGroup(fields[5], *this);
    remarks = std::move(fields[6]);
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
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    acceptedCategories = Split(fields[1], ",", 0);
}

void KindData::Parse(const std::string& line) { name = line; }

void OrnamentData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 5);
    name = std::move(fields[0]);
    category = std::move(fields[1]);
    code = std::move(fields[2]);
    ReadPriceGroup(fields[3], *this);
    remarks = std::move(fields[4]);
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
    std::vector<std::string> fields = Split(line, ":", 4);
    name = std::move(fields[0]);
    category = std::move(fields[1]);
    ReadPriceGroup(fields[2], *this);
    remarks = std::move(fields[3]);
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
