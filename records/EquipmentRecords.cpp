#include "records/EquipmentRecords.h"

#include <initializer_list>

#include <utility>

#include "records/Reading.h"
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

std::string NumberGroup(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) {
        if (!text.empty()) text += ",";
        text += ToString(value, 10);
    }
    return text;
}

template <class Record>
std::string PriceGroup(const Record& record) {
    if constexpr (kEditorReading) {
        if (record.priceNumbers < 3 && record.declared == 0)
            return NumberGroup({record.price, record.honour});
    }
    return NumberGroup({record.price, record.honour, record.declared});
}

std::string FieldLine(std::initializer_list<std::string> fields) {
    std::string line;
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) line += ":";
        line += field;
        first = false;
    }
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

std::string WeaponData::Serialize() const {
    return FieldLine(
        {name, category, rank, usage,
         NumberGroup({requiredStrength, accuracy, power, criticalValue, extraDamage, range, magazine}), code,
         PriceGroup(*this), remarks});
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

std::string ProtectorData::Serialize() const {
    return FieldLine({name, category, rank, NumberGroup({requiredStrength, evasion, defence}), code,
                      PriceGroup(*this), remarks});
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

std::string OrnamentData::Serialize() const {
    return FieldLine({name, category, code, PriceGroup(*this), remarks});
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

std::string ItemData::Serialize() const { return FieldLine({name, category, PriceGroup(*this), remarks}); }
