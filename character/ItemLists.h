#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "character/RevisionCode.h"
#include "records/Database.h"
#include "records/EquipmentRecords.h"

// The equipment lists of a page. Indexes out of range never touch an entry:
// Get gives a default record, Set appends, the rest do nothing.
template <class T>
class ItemList : public RevisionCode {
public:
    virtual void Set(unsigned index, const T& record) = 0;
    virtual void Remove(unsigned index) = 0;
    virtual T Get(unsigned index) const = 0;
    virtual int Count() const = 0;
    virtual void Swap(unsigned first, unsigned second) = 0;
    virtual void Clear() = 0;
    virtual int TotalPrice() const = 0;

protected:
    ItemList() = default;
    ItemList(const ItemList&) = default;
    ItemList(ItemList&&) noexcept = default;
    ItemList& operator=(const ItemList&) = default;
    ItemList& operator=(ItemList&&) noexcept = default;
    ~ItemList() = default;
};

// Weapons and armour: each entry carries the user's wish that it be
// equipped (the wanted bit); of the wanted entries, those that the duplicate
// table admits form the effective set, and only they contribute codes: the
// code of their category, then their own.
template <class T, const char* DuplicateKey, DataTable<CategoryData> GameDatabase::*CategoryTable>
class EquipmentList : public ItemList<T> {
public:
    static constexpr int kWanted = 1;

    struct Entry {
        int flags = 0;
        T record;
    };

    std::vector<Entry> entries;
    // Ascending indexes of the entries whose equipment takes effect; every
    // one of them is wanted.
    std::set<unsigned> effective;

    void UpdateCodes() override;
    void Set(unsigned index, const T& record) override;
    void Remove(unsigned index) override;
    T Get(unsigned index) const override;
    int Count() const override;
    void Swap(unsigned first, unsigned second) override;
    void Clear() override;
    int TotalPrice() const override;

    bool IsEquipped(unsigned index) const;
    void Equip(unsigned index);
    void Unequip(unsigned index);
    // The two building blocks of Equip and Unequip; they leave `codes` to
    // their caller.
    void ApplyEquipRule(unsigned index);
    void RefreshEquipped(unsigned index);

    // Appends each entry as Set at the end followed by Equip or Unequip
    // (by its wanted bit) would, one after another, with the codes rebuilt
    // once at the end.
    void AppendEntries(std::vector<Entry> added);

    // The list's block of the character file, one line per entry: "1" or
    // "0" for the wanted bit, ":", the record's line, a line feed. Into a
    // text, the records' texts put by the writers given.
    std::string Serialize() const;
    void SerializeInto(std::string& text, TextWriter field = AppendText, TextWriter last = AppendText) const;

private:
    // The equip rule for every wanted entry not in effect, in index order.
    bool AdmitWanted();
};

inline constexpr char kWeaponDuplicateKey[] = "武器";
inline constexpr char kProtectorDuplicateKey[] = "防具";

extern template class EquipmentList<WeaponData, kWeaponDuplicateKey, &GameDatabase::weaponCategories>;
extern template class EquipmentList<ProtectorData, kProtectorDuplicateKey, &GameDatabase::protectorCategories>;

class WeaponList final
    : public EquipmentList<WeaponData, kWeaponDuplicateKey, &GameDatabase::weaponCategories> {};

class ProtectorList final
    : public EquipmentList<ProtectorData, kProtectorDuplicateKey, &GameDatabase::protectorCategories> {};

// Accessories: at most one worn per body part, the rest carried. The
// ItemList operations act on the carried ones; only worn accessories that
// the duplicate table admits contribute codes (their own, no category).
class OrnamentList final : public ItemList<OrnamentData> {
public:
    std::map<std::string, OrnamentData> worn;
    std::vector<OrnamentData> carried;
    // Body parts whose worn accessory takes effect; each is a key of worn.
    std::set<std::string> effectiveParts;

    void UpdateCodes() override;
    void Set(unsigned index, const OrnamentData& record) override;
    void Remove(unsigned index) override;
    OrnamentData Get(unsigned index) const override;
    int Count() const override;
    void Swap(unsigned first, unsigned second) override;
    void Clear() override;
    int TotalPrice() const override;

    OrnamentData GetEquipped(const std::string& part) const;
    // Replaces what the part wears (nothing when it wears none); a new name
    // goes through the equip rule as if the old piece came off and the new
    // one went on.
    void SetEquipped(const std::string& part, const OrnamentData& record);
    void Equip(const std::string& part, unsigned index);
    void Unequip(const std::string& part);
    // Building blocks of Equip and Unequip; they leave `codes` to their
    // caller.
    void ApplyEquipRule(const std::string& part);
    void RefreshEquipped(const std::string& part);

    // Puts each accessory at the end of the carried ones and wears it on
    // its part from there, as Set at the end followed by Equip would, one
    // after another, with the codes rebuilt once at the end.
    void WearAll(std::vector<std::pair<std::string, OrnamentData>> added);

    // The list's block of the character file: a line per worn accessory
    // (part ":" record line) in part order, an empty line, then a line per
    // carried accessory; every line ends with a line feed. Into a text,
    // the part names and the records' texts put by the writers given.
    std::string Serialize() const;
    void SerializeInto(std::string& text, TextWriter field = AppendText, TextWriter last = AppendText) const;

private:
    // Equip and Unequip without rebuilding the codes.
    void PutOn(const std::string& part, unsigned index);
    void TakeOff(const std::string& part);
};
