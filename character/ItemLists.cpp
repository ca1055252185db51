#include "character/ItemLists.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr char kOrnamentDuplicateKey[] = "装飾品";

// Of the pieces named in one duplicate group only one should take effect.
// The new piece is compared with the first effective piece (in set order)
// whose name is in the first group holding the new piece's name; the piece
// later in that group wins. A name in no group is never restricted.
template <class Key, class NameOf>
void ApplyDuplicateRule(std::set<Key>& effective, const Key& key, const char* duplicateKey, NameOf nameOf) {
    effective.erase(key);
    if (effective.empty()) {
        effective.insert(key);
        return;
    }
    const std::string& name = nameOf(key);
    const std::set<DuplicateTable::Group>& groups = duplicateTable.Groups(duplicateKey);
    const DuplicateTable::Group* group = nullptr;
    std::size_t position = 0;
    for (const DuplicateTable::Group& candidate : groups) {
        const auto found = std::find(candidate.begin(), candidate.end(), name);
        if (found != candidate.end()) {
            group = &candidate;
            position = static_cast<std::size_t>(found - candidate.begin());
            break;
        }
    }
    if (group == nullptr) {
        effective.insert(key);
        return;
    }
    for (const Key& other : effective) {
        const auto found = std::find(group->begin(), group->end(), nameOf(other));
        if (found == group->end()) continue;
        if (static_cast<std::size_t>(found - group->begin()) < position) {
            const Key displaced = other;
            effective.erase(displaced);
            effective.insert(key);
        }
        // Otherwise the piece in effect stays and the new one is refused
        // (two pieces of one name included).
        return;
    }
    effective.insert(key);
}

// Prices come from files, so a sum must not overflow.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::UpdateCodes() {
    this->codes.clear();
    const DataTable<CategoryData>& categories = database.*CategoryTable;
    for (unsigned index : effective) {
        if (index >= entries.size()) continue;
        const T& record = entries[index].record;
        // An unknown category counts as the default record: an empty code.
        const CategoryData* category = categories.Find(record.category);
        this->codes.push_back(category ? category->code : std::string());
        this->codes.push_back(record.code);
    }
}

// Beyond the end appends with clear flags, whatever the index; in range the
// wanted bit is kept and the rule runs again for that entry alone.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::Set(unsigned index, const T& record) {
    if (index < entries.size()) {
        entries[index].record = record;
        if (entries[index].flags & kWanted) ApplyEquipRule(index);
    } else {
        entries.push_back(Entry{0, record});
    }
    UpdateCodes();
}

// The set is renumbered so that it names the same entries; an entry refused
// only because of the removed one then takes effect.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::Remove(unsigned index) {
    if (index >= entries.size()) return;
    entries.erase(entries.begin() + index);
    std::set<unsigned> renumbered;
    for (unsigned kept : effective) {
        if (kept < index) renumbered.insert(kept);
        else if (kept > index) renumbered.insert(kept - 1);
    }
    effective = std::move(renumbered);
    AdmitWanted();
    UpdateCodes();
}

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
T EquipmentList<T, DuplicateKey, CategoryTable>::Get(unsigned index) const {
    return index < entries.size() ? entries[index].record : T();
}

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
int EquipmentList<T, DuplicateKey, CategoryTable>::Count() const {
    return static_cast<int>(entries.size());
}

// The bits travel with their records, and the set follows the entries. The
// codes are the same texts, so they are left alone.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::Swap(unsigned first, unsigned second) {
    if (first >= entries.size() || second >= entries.size() || first == second) return;
    std::swap(entries[first], entries[second]);
    const bool firstEffective = effective.count(first) != 0;
    const bool secondEffective = effective.count(second) != 0;
    if (firstEffective == secondEffective) return;
    effective.erase(firstEffective ? first : second);
    effective.insert(firstEffective ? second : first);
}

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::Clear() {
    entries.clear();
    this->codes.clear();
    effective.clear();
}

// Every entry once, equipped or not.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
int EquipmentList<T, DuplicateKey, CategoryTable>::TotalPrice() const {
    long long total = 0;
    for (const Entry& entry : entries) total += entry.record.price;
    return ClampToInt(total);
}

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
bool EquipmentList<T, DuplicateKey, CategoryTable>::IsEquipped(unsigned index) const {
    return index < entries.size() && (entries[index].flags & kWanted) != 0;
}

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::Equip(unsigned index) {
    if (index >= entries.size()) return;
    entries[index].flags |= kWanted;
    ApplyEquipRule(index);
    UpdateCodes();
}

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::Unequip(unsigned index) {
    if (index >= entries.size()) return;
    entries[index].flags &= ~kWanted;
    RefreshEquipped(index);
    UpdateCodes();
}

// Only a wanted entry may take effect; for any other index there is nothing
// to decide.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::ApplyEquipRule(unsigned index) {
    if (index >= entries.size() || (entries[index].flags & kWanted) == 0) return;
    ApplyDuplicateRule(effective, index, DuplicateKey, [this](unsigned k) -> const std::string& {
        static const std::string none;
        return k < entries.size() ? entries[k].record.name : none;
    });
}

// An entry refused only because of the dropped one now takes effect.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::RefreshEquipped(unsigned index) {
    effective.erase(index);
    AdmitWanted();
}

// True when an entry was admitted, which may have displaced another.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
bool EquipmentList<T, DuplicateKey, CategoryTable>::AdmitWanted() {
    bool admitted = false;
    for (unsigned index = 0; index < entries.size(); ++index) {
        if ((entries[index].flags & kWanted) == 0 || effective.count(index) != 0) continue;
        ApplyEquipRule(index);
        admitted = admitted || effective.count(index) != 0;
    }
    return admitted;
}

// One by one, every unwanted entry would run the rule again over every
// refused one; the pass is run only when it can admit one. A refused entry
// stays refused while the effective set only gains entries: the new one
// has the highest index, so the first effective member of any group that
// refused an entry is still the same. Only a displacement (a wanted entry
// taking another's place) or a pass that admitted an entry can change
// that; a pass that admits nothing leaves every refused entry refused
// against the set as it stands.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::AppendEntries(std::vector<Entry> added) {
    std::size_t wanted = 0;
    for (const Entry& entry : entries) {
        if ((entry.flags & kWanted) != 0) ++wanted;
    }
    // Whether a pass could admit an entry; unknown for the entries as found.
    bool settled = effective.size() == wanted;
    entries.reserve(entries.size() + added.size());
    for (Entry& entry : added) {
        const unsigned index = static_cast<unsigned>(entries.size());
        const bool wants = (entry.flags & kWanted) != 0;
        entries.push_back(Entry{0, std::move(entry.record)});
        if (wants) {
            entries[index].flags |= kWanted;
            const std::size_t before = effective.size();
            ApplyEquipRule(index);
            ++wanted;
            if (effective.count(index) != 0 && effective.size() == before) settled = false;
        } else if (!settled && effective.size() != wanted) {
            settled = !AdmitWanted();
        }
    }
    UpdateCodes();
}

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
std::string EquipmentList<T, DuplicateKey, CategoryTable>::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
void EquipmentList<T, DuplicateKey, CategoryTable>::SerializeInto(std::string& text, TextWriter field,
                                                                  TextWriter last) const {
    for (const Entry& entry : entries) {
        text += (entry.flags & kWanted) != 0 ? "1:" : "0:";
        entry.record.AppendLine(text, field, last);
        text += '\n';
    }
}

template class EquipmentList<WeaponData, kWeaponDuplicateKey, &GameDatabase::weaponCategories>;
template class EquipmentList<ProtectorData, kProtectorDuplicateKey, &GameDatabase::protectorCategories>;

void OrnamentList::UpdateCodes() {
    codes.clear();
    for (const std::string& part : effectiveParts) {
        const auto found = worn.find(part);
        if (found != worn.end()) codes.push_back(found->second.code);
    }
}

// The carried accessories contribute no code, so the codes stay as they are.
void OrnamentList::Set(unsigned index, const OrnamentData& record) {
    if (index < carried.size()) carried[index] = record;
    else carried.push_back(record);
}

void OrnamentList::Remove(unsigned index) {
    if (index < carried.size()) carried.erase(carried.begin() + index);
}

OrnamentData OrnamentList::Get(unsigned index) const {
    return index < carried.size() ? carried[index] : OrnamentData();
}

int OrnamentList::Count() const { return static_cast<int>(carried.size()); }

void OrnamentList::Swap(unsigned first, unsigned second) {
    if (first < carried.size() && second < carried.size()) std::swap(carried[first], carried[second]);
}

void OrnamentList::Clear() {
    worn.clear();
    carried.clear();
    effectiveParts.clear();
    codes.clear();
}

int OrnamentList::TotalPrice() const {
    long long total = 0;
    for (const auto& [part, ornament] : worn) total += ornament.price;
    for (const OrnamentData& ornament : carried) total += ornament.price;
    return ClampToInt(total);
}

OrnamentData OrnamentList::GetEquipped(const std::string& part) const {
    const auto found = worn.find(part);
    return found != worn.end() ? found->second : OrnamentData();
}

// The rule looks at names only: the same name leaves the effective parts
// as they are. A new name is as if the old piece came off and the new one
// went on: what only the old name refused takes effect first.
void OrnamentList::SetEquipped(const std::string& part, const OrnamentData& record) {
    const auto found = worn.find(part);
    if (found == worn.end()) return;
    const bool renamed = found->second.name != record.name;
    found->second = record;
    if (renamed) {
        RefreshEquipped(part);
        ApplyEquipRule(part);
    }
    UpdateCodes();
}

// What the part wore goes to the end of the carried ones; that leaves the
// carried entries before it where they were, so the index still names the
// accessory the caller chose. The index is checked against the carried
// accessories the caller saw: one out of range only takes off.
void OrnamentList::Equip(const std::string& part, unsigned index) {
    PutOn(part, index);
    UpdateCodes();
}

void OrnamentList::PutOn(const std::string& part, unsigned index) {
    const bool inRange = index < carried.size();
    TakeOff(part);
    if (inRange) {
        worn[part] = std::move(carried[index]);
        carried.erase(carried.begin() + index);
        ApplyEquipRule(part);
    }
}

// Taking off always appends to the carried ones, never back to a former
// place; a bare part only has its codes rebuilt.
void OrnamentList::Unequip(const std::string& part) {
    TakeOff(part);
    UpdateCodes();
}

void OrnamentList::TakeOff(const std::string& part) {
    const auto found = worn.find(part);
    if (found != worn.end()) {
        carried.push_back(found->second);
        worn.erase(found);
        RefreshEquipped(part);
    }
}

void OrnamentList::WearAll(std::vector<std::pair<std::string, OrnamentData>> added) {
    for (auto& [part, ornament] : added) {
        const unsigned index = static_cast<unsigned>(carried.size());
        carried.push_back(std::move(ornament));
        PutOn(part, index);
    }
    UpdateCodes();
}

// A part that wears nothing can take no effect.
void OrnamentList::ApplyEquipRule(const std::string& part) {
    if (worn.count(part) == 0) {
        effectiveParts.erase(part);
        return;
    }
    ApplyDuplicateRule(effectiveParts, part, kOrnamentDuplicateKey, [this](const std::string& p) -> const std::string& {
        static const std::string none;
        const auto found = worn.find(p);
        return found != worn.end() ? found->second.name : none;
    });
}

// A worn accessory refused only because of what the part wore now takes
// effect; the part itself is left to its caller.
void OrnamentList::RefreshEquipped(const std::string& part) {
    effectiveParts.erase(part);
    for (const auto& [wornPart, ornament] : worn) {
        if (wornPart != part && effectiveParts.count(wornPart) == 0) ApplyEquipRule(wornPart);
    }
}

std::string OrnamentList::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

// The worn ones go in the order of the part names as written; should the
// writer change a name (a ":" in it), the order is that of the written
// names, and of two parts written alike the later one stands.
void OrnamentList::SerializeInto(std::string& text, TextWriter field, TextWriter last) const {
    std::vector<std::string> written;
    written.reserve(worn.size());
    bool same = true;
    for (const auto& [part, ornament] : worn) {
        written.emplace_back();
        field(written.back(), part);
        same = same && written.back() == part;
    }
    const auto wornLine = [&](const std::string& part, const OrnamentData& ornament) {
        text += part;
        text += ':';
        ornament.AppendLine(text, field, last);
        text += '\n';
    };
    if (same) {
        for (const auto& [part, ornament] : worn) wornLine(part, ornament);
    } else {
        std::map<std::string, const OrnamentData*> byWritten;
        std::size_t i = 0;
        for (const auto& [part, ornament] : worn) byWritten[written[i++]] = &ornament;
        for (const auto& [part, ornament] : byWritten) wornLine(part, *ornament);
    }
    text += '\n';
    for (const OrnamentData& ornament : carried) {
        ornament.AppendLine(text, field, last);
        text += '\n';
    }
}
