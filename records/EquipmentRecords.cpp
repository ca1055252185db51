#include "records/EquipmentRecords.h"

#include <initializer_list>

#include "records/Reading.h"
#include "records/TextUtil.h"

namespace {

// Both readings keep all three numbers. datawright's pages do not show the
// declared flag, but its writer must put it back rather than drop it; a
// group of two numbers still reads with declared 0, and datawright writes it
// back with two.
template <class Record>
void ReadPriceGroup(const std::string& field, Record& record) {
    std::vector<std::string> numbers = Split(field, ",", 3);
    record.price = ToInt(numbers[0]);
    record.honour = ToInt(numbers[1]);
    record.declared = ToInt(numbers[2]);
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
    name = head[0];
    shortLabel = head[1];
#else
    std::vector<std::string> fields = Split(line, ":", 2);
    std::vector<std::string> head = Split(fields[0], ",", 2);
    name = head[0];
    shortLabel = head[1];
    code = fields[1];
#endif
}

void WeaponData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 8);
    name = fields[0];
    category = fields[1];
    rank = fields[2];
    usage = fields[3];
    std::vector<std::string> numbers = Split(fields[4], ",", 7);
    requiredStrength = ToInt(numbers[0]);
    accuracy = ToInt(numbers[1]);
    power = ToInt(numbers[2]);
    criticalValue = ToInt(numbers[3]);
    extraDamage = ToInt(numbers[4]);
    range = ToInt(numbers[5]);
    magazine = ToInt(numbers[6]);
    code = fields[5];
    ReadPriceGroup(fields[6], *this);
    remarks = fields[7];
}

std::string WeaponData::Serialize() const {
    return FieldLine(
        {name, category, rank, usage,
         NumberGroup({requiredStrength, accuracy, power, criticalValue, extraDamage, range, magazine}), code,
         PriceGroup(*this), remarks});
}

void ProtectorData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 7);
    name = fields[0];
    category = fields[1];
    rank = fields[2];
    std::vector<std::string> numbers = Split(fields[3], ",", 3);
    requiredStrength = ToInt(numbers[0]);
    evasion = ToInt(numbers[1]);
    defence = ToInt(numbers[2]);
    code = fields[4];
    ReadPriceGroup(fields[5], *this);
    remarks = fields[6];
}

std::string ProtectorData::Serialize() const {
    return FieldLine({name, category, rank, NumberGroup({requiredStrength, evasion, defence}), code,
                      PriceGroup(*this), remarks});
}

void PartData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = fields[0];
    acceptedCategories = Split(fields[1], ",", 0);
}

void KindData::Parse(const std::string& line) { name = line; }

void OrnamentData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 5);
    name = fields[0];
    category = fields[1];
    code = fields[2];
    ReadPriceGroup(fields[3], *this);
    remarks = fields[4];
}

std::string OrnamentData::Serialize() const {
    return FieldLine({name, category, code, PriceGroup(*this), remarks});
}

// The quantity is not on the line and is left alone; the character file
// keeps it in front of the line.
void ItemData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 4);
    name = fields[0];
    category = fields[1];
    ReadPriceGroup(fields[2], *this);
    remarks = fields[3];
}

std::string ItemData::Serialize() const { return FieldLine({name, category, PriceGroup(*this), remarks}); }
