#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/EditorDialogIds.h"
#include "records/DataTable.h"

// What the equipment editors ("WEAPONDLG", "PROTECTORDLG", "ORNAMENTDLG",
// "ITEMDLG") do to the current character, apart from their windows. The
// editor works on the entry in place, so that the values shown while it is
// open are those of the recalculated character.

// How a control of an editor maps to a field of its record.
enum class FieldKind {
    Combo,    // a combo box holding a name (category, rank, the record's name)
    Text,     // an edit holding a text that a ":" follows in the file
    Remarks,  // the edit of the remarks, the last field of the line
    Number,   // an edit holding a number
    Flag,     // the "申告" box: 1 when checked
};

template <class T>
struct EquipmentField {
    int id;
    FieldKind kind;
    std::string T::*text = nullptr;  // Combo, Text, Remarks
    int T::*number = nullptr;        // Number, Flag
};

// A row of base, revision and total values (weapons and armour): the
// controls, the record's number and the character's values of the entry.
template <class T>
struct ValueRowBinding {
    int baseId;
    int revisionId;
    int totalId;
    int T::*base;
    int (CharacterData::*revision)(int) const;
    int (CharacterData::*total)(int) const;
    // The "Lv" and "能力" columns where they are live; 0 and null otherwise.
    int levelId = 0;
    int abilityId = 0;
    int (CharacterData::*skillPart)(int) const = nullptr;
    int (CharacterData::*abilityPart)(int) const = nullptr;
};

// What one value row shows; Lv and 能力 show "―" when they hold nothing.
struct ValueRowView {
    int baseId = 0;
    int revisionId = 0;
    int totalId = 0;
    int levelId = 0;
    int abilityId = 0;
    int base = 0;
    int revision = 0;
    int total = 0;
    std::optional<int> level;
    std::optional<int> ability;
};

// Per record kind: its controls, tables and the character's slot
// operations.
template <class T>
struct EquipmentKind;

template <>
struct EquipmentKind<WeaponData> {
    static constexpr int kCategoryId = IDC_WEAPON_CATEGORY;
    static constexpr int kRankId = IDC_WEAPON_RANK;  // 0: no rank
    static constexpr int kNameId = IDC_WEAPON_NAME;
    // The code edit whose changes the value rows follow; 0 when none.
    static constexpr int kCodeId = IDC_WEAPON_CODE;
    static const std::vector<EquipmentField<WeaponData>>& Fields();
    static const std::vector<ValueRowBinding<WeaponData>>& Rows();
    static const DataTable<WeaponData>& Records();
    static std::vector<std::string> Categories();
    static WeaponData Get(const CharacterData& character, int index) { return character.GetWeapon(index); }
    static void Set(CharacterData& character, int index, const WeaponData& record) {
        character.SetWeapon(index, record);
    }
    static void Remove(CharacterData& character, int index) { character.RemoveWeapon(index); }
    static int Count(const CharacterData& character) { return character.GetWeaponCount(); }
};

template <>
struct EquipmentKind<ProtectorData> {
    static constexpr int kCategoryId = IDC_PROTECTOR_CATEGORY;
    static constexpr int kRankId = IDC_PROTECTOR_RANK;
    static constexpr int kNameId = IDC_PROTECTOR_NAME;
    static constexpr int kCodeId = IDC_PROTECTOR_CODE;
    static const std::vector<EquipmentField<ProtectorData>>& Fields();
    static const std::vector<ValueRowBinding<ProtectorData>>& Rows();
    static const DataTable<ProtectorData>& Records();
    static std::vector<std::string> Categories();
    static ProtectorData Get(const CharacterData& character, int index) { return character.GetProtector(index); }
    static void Set(CharacterData& character, int index, const ProtectorData& record) {
        character.SetProtector(index, record);
    }
    static void Remove(CharacterData& character, int index) { character.RemoveProtector(index); }
    static int Count(const CharacterData& character) { return character.GetProtectorCount(); }
};

template <>
struct EquipmentKind<OrnamentData> {
    static constexpr int kCategoryId = IDC_ORNAMENT_CATEGORY;
    static constexpr int kRankId = 0;
    static constexpr int kNameId = IDC_ORNAMENT_NAME;
    static constexpr int kCodeId = 0;
    static const std::vector<EquipmentField<OrnamentData>>& Fields();
    static const std::vector<ValueRowBinding<OrnamentData>>& Rows();
    static const DataTable<OrnamentData>& Records();
    static std::vector<std::string> Categories();
    static OrnamentData Get(const CharacterData& character, int index) { return character.GetOrnament(index); }
    static void Set(CharacterData& character, int index, const OrnamentData& record) {
        character.SetOrnament(index, record);
    }
    static void Remove(CharacterData& character, int index) { character.RemoveOrnament(index); }
    static int Count(const CharacterData& character) { return character.GetOrnamentCount(); }
};

template <>
struct EquipmentKind<ItemData> {
    static constexpr int kCategoryId = IDC_ITEM_CATEGORY;
    static constexpr int kRankId = 0;
    static constexpr int kNameId = IDC_ITEM_NAME;
    static constexpr int kCodeId = 0;
    static const std::vector<EquipmentField<ItemData>>& Fields();
    static const std::vector<ValueRowBinding<ItemData>>& Rows();
    static const DataTable<ItemData>& Records();
    static std::vector<std::string> Categories();
    static ItemData Get(const CharacterData& character, int index) { return character.GetItem(index); }
    static void Set(CharacterData& character, int index, const ItemData& record) { character.SetItem(index, record); }
    static void Remove(CharacterData& character, int index) { character.RemoveItem(index); }
    static int Count(const CharacterData& character) { return character.GetItemCount(); }
};

// One open editor. The character must outlive it and change only through
// it while it is open (the editor is modal). The entry is edited in the
// character, so that the values shown are those of the recalculated
// character; every step puts the entry on the character as it was when the
// editor opened, so that no step before the last leaves a trace, and Cancel
// gives that character back whole.
template <class T>
class EquipmentEditorModel {
public:
    using Kind = EquipmentKind<T>;
    // Control id → text as the dialog reads it ("1" or "0" for the box).
    using Texts = std::map<int, std::string>;

    // Opening: the slot of the sheet's selected row, -1 for none (a new
    // entry at the end). An accessory's body-part row takes off what the
    // part wears, so that it is edited as the last carried accessory.
    EquipmentEditorModel(CharacterData& character, int selectedRow);

    int Slot() const { return slot_; }
    // The body part the accessory wore when the editor opened, else empty.
    const std::string& SavedPart() const { return savedPart_; }
    const T& Backup() const { return backup_; }
    T Entry() const { return Kind::Get(character_, slot_); }

    std::vector<std::string> CategoryChoices() const { return Kind::Categories(); }
    std::vector<std::string> RankChoices() const;
    // Names of the records whose category (and rank) are these very texts.
    std::vector<std::string> NameChoices(const std::string& category, const std::string& rank) const;
    // The character's body parts that accept the accessory category.
    std::vector<std::string> PartChoices(const std::string& category) const;
    bool IsBodyPart(const std::string& part) const;

    // Puts the entry in place as it was (a new one is appended); weapons and
    // armour are then marked equipped, so that their values are shown in
    // force.
    void FinishOpening();
    void SetCategory(const std::string& category, const std::string& rank);
    // Copies the database record of the name (a default record when none)
    // into the entry; weapons and armour take the chosen category and rank,
    // items the category; an accessory keeps its record's own.
    void ChooseName(const std::string& name, const std::string& category, const std::string& rank);
    // Every field present in the texts. Texts are stored in the form the
    // character file can hold, so the entry holds what a save writes.
    void Store(const Texts& texts);
    // One field, as its edit changes.
    void StoreField(int id, const std::string& text);

    // The value rows of the entry; the one whose base edit is the id.
    std::vector<ValueRowView> ValueRows() const;
    std::optional<ValueRowView> ValueRowOf(int baseId) const;

    // OK: the character as it was when the editor opened, with only the
    // final entry chosen: an empty name removes the entry; otherwise the
    // fields are stored and an accessory is worn on the body part named,
    // when the character has that part.
    void Ok(const std::string& nameText, const Texts& texts, const std::string& partText);
    // Cancel: the character as it was when the editor opened, except that an
    // entry that had no name then goes.
    void Cancel();

private:
    ValueRowView RowView(const ValueRowBinding<T>& binding) const;
    T WithTexts(T entry, const Texts& texts) const;
    // The entry at the slot becomes this one.
    void Put(const T& entry);
    // The opening character without the entry.
    void Drop();
    // The opening character with the accessory worn on the part (none:
    // carried).
    void CommitOrnament(const T& entry, const std::string& part);

    CharacterData& character_;
    const CharacterData opening_;
    int slot_ = 0;
    std::string savedPart_;
    // The accessory was worn on the saved part when the editor opened.
    bool worn_ = false;
    T backup_;
};

extern template class EquipmentEditorModel<WeaponData>;
extern template class EquipmentEditorModel<ProtectorData>;
extern template class EquipmentEditorModel<OrnamentData>;
extern template class EquipmentEditorModel<ItemData>;
