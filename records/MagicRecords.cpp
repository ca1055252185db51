#include "records/MagicRecords.h"

#include <climits>

#include <utility>

#include "records/TextUtil.h"

void MagicKindData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    classes = std::move(fields[1]);
}

// A recovery spell may be written as a negative power with no type, and an
// untyped spell with a power attacks. datawright keeps a negative power as
// written once a type is given.
void MagicData::Parse(const std::string& line) {
    std::string_view fields[10];
    CutFields(line, ':', fields, 10);
    name.assign(fields[0]);
    std::string_view head[3];
    CutFields(fields[1], ',', head, 3);
    kind.assign(head[0]);
    level = ToInt(head[1]);
    type.assign(head[2]);
    cost = ToInt(fields[2]);
    std::string_view strength[2];
    CutFields(fields[3], ',', strength, 2);
    if (strength[0].empty()) {
        // datawright holds "none" apart from -1, which a typed spell may have.
        power = kEditorReading ? kMagicNoPower : -1;
    } else {
        const int value = ToInt(strength[0]);
        if (value >= 0) {
            power = value;
            if (type.empty()) type = "攻撃";
        } else if (!kEditorReading || type.empty()) {
            // The most negative number has no positive twin; keep the largest.
            power = value == INT_MIN ? INT_MAX : -value;
            if (type.empty()) type = "回復";
        } else {
            power = value;
        }
    }
    criticalValue = kEditorReading && strength[1].empty() ? kMagicNoCritical : ToInt(strength[1]);
    target.assign(fields[4]);
    rangeAndShape.assign(fields[5]);
    resistance.assign(fields[6]);
    duration.assign(fields[7]);
    attribute.assign(fields[8]);
    remarks.assign(fields[9]);
}

void BulletData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 6);
    name = std::move(fields[0]);
    std::vector<std::string> head = Split(fields[1], ",", 2);
    magicKind = std::move(head[0]);
    level = ToInt(head[1]);
    const std::vector<int> usage = SplitNumbers(fields[2], ",", 2);
    mentalPointCost = usage[0];
    bulletsPerUse = usage[1];
    power = ToInt(fields[3]);
    effect = std::move(fields[4]);
    remarks = std::move(fields[5]);
}

void BaseData::Parse(const std::string& line) {
#ifdef DATAWRIGHT
    std::vector<std::string> fields = Split(line, ":", 3);
    name = std::move(fields[0]);
    candidates = Split(fields[1], ",", 0);
    secondList = Split(fields[2], ",", 0);
#else
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    candidates = Split(fields[1], ",", 0);
#endif
}

void JudgeData::Parse(const std::string& line) {
#ifdef DATAWRIGHT
    std::vector<std::string> fields = Split(line, ":", 4);
    name = std::move(fields[0]);
    candidates = Split(fields[1], ",", 0);
    secondList = Split(fields[2], ",", 0);
    time = std::move(fields[3]);
#else
    std::vector<std::string> fields = Split(line, ":", 3);
    name = std::move(fields[0]);
    candidates = Split(fields[1], ",", 0);
    time = std::move(fields[2]);
#endif
}

#ifndef DATAWRIGHT
void JudgeItemData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 4);
    name = std::move(fields[0]);
    candidates = Split(fields[1], ",", 0);
    time = std::move(fields[2]);
    power = ToInt(fields[3]);
}
#endif

void EffectData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 5);
    name = std::move(fields[0]);
    category = std::move(fields[1]);
    duration = ToInt(fields[2]);
    effect = std::move(fields[3]);
    remarks = std::move(fields[4]);
}

void CodeData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    value = std::move(fields[1]);
}

void DeclarationData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    text = std::move(fields[1]);
}

// sheetwright cuts off the fields it has no use for; the editor keeps them
// with the class so that nothing is lost.
void BeastKindData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", kEditorReading ? 2 : 6);
    name = std::move(fields[0]);
    className = std::move(fields[1]);
}

#ifdef DATAWRIGHT
namespace {

// The text from the fifth ":" of a line on (that ":" included), empty when
// the line has fewer: the sixth field that no member holds, which the
// editor writes back with the record. ":" never lies inside a character.
std::string SixthField(const std::string& line) {
    std::size_t at = std::string::npos;
    for (int i = 0; i < 5; ++i) {
        at = line.find(':', at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return std::string();
    }
    return line.substr(at);
}

}  // namespace
#endif

// The editor's list after the movement is invisible to sheetwright: the
// movement's ToInt stops at the ":" before it.
void BeastData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", kEditorReading ? 6 : 4);
    name = std::move(fields[0]);
    kind = std::move(fields[1]);
    const std::vector<int> levels = SplitNumbers(fields[2], ",", 2);
    lowestLevel = levels[0];
    highestLevel = levels[1];
    movement = ToInt(fields[3]);
#ifdef DATAWRIGHT
    extraList = Split(fields[4], ",", 0);
    rest = SixthField(line);
#endif
}

void BeastPartData::Parse(const std::string& line) {
    std::string_view fields[6];
    CutFields(line, ':', fields, 6);
    name.assign(fields[0]);
    std::string_view owner[2];
    CutFields(fields[1], ',', owner, 2);
    familiar.assign(owner[0]);
    level = ToInt(owner[1]);
    int resistances[2];
    CutNumbers(fields[2], ',', resistances, 2);
    lifeResistance = resistances[0];
    spiritResistance = resistances[1];
    int combat[4];
    CutNumbers(fields[3], ',', combat, 4);
    accuracy = combat[0];
    strike = combat[1];
    evasion = combat[2];
    defence = combat[3];
    int points[2];
    CutNumbers(fields[4], ',', points, 2);
    hitPoints = points[0];
    mentalPoints = points[1];
#ifdef DATAWRIGHT
    rest = SixthField(line);
#endif
}

// One part of one familiar has a record per level, so the level belongs to
// the key; it compares as a number, so "05" finds level 5.
BeastPartData::Key BeastPartData::KeyOf(const std::string& text) {
    const std::vector<std::string> parts = Split(text, ":", 3);
    return Key(parts[0], parts[1], ToInt(parts[2]));
}

// Texts without ":" (all that a line gives) are their own key parts; one
// holding ":" cuts the key text there, as a look-up would.
BeastPartData::Key BeastPartData::ReplaceKey() const {
    if (name.find(':') == std::string::npos && familiar.find(':') == std::string::npos)
        return Key(name, familiar, level);
    return KeyOf(name + ":" + familiar + ":" + ToString(level, 10));
}

void BeastEquipData::Parse(const std::string& line) {
#ifdef DATAWRIGHT
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    code = std::move(fields[1]);
#else
    // The kind comes first on the line.
    std::vector<std::string> fields = Split(line, ":", 3);
    name = std::move(fields[0]);
    kind = std::move(fields[1]);
    code = std::move(fields[2]);
#endif
}

#ifndef DATAWRIGHT
void DiceData::Parse(const std::string& line) {
    std::vector<std::string> fields = Split(line, ":", 2);
    name = std::move(fields[0]);
    templateText = std::move(fields[1]);
}

void NameData::Parse(const std::string& line) { name = line; }
#endif
