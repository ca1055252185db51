/*
 * Supports the sheet's equipment editors for weapons, armour, accessories and items, apart from
 * their windows. Each EquipmentKind specialisation supplies one kind's field table (control id to
 * member), its value-row table, its database records and its category names.
 * EquipmentEditorModel<T> holds the edited character by reference beside a copy taken as it
 * opened. Each change builds an entry and writes it through Put, which for weapons and armour
 * first restores that copy and equips the slot again. Ok, Cancel and Drop end an edit: Ok commits
 * the typed texts, Drop removes the entry, and Cancel restores the opening character or drops a
 * blank entry.
 */
#include "manager/EquipmentEditorModels.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "character/CharacterFile.h"
#include "records/Database.h"
#include "records/TextUtil.h"

namespace {

// The name of every record in table order; the rank and category combos take their choices from
// it.
template <class T>
std::vector<std::string> NamesOf(const DataTable<T>& table) {
    std::vector<std::string> names;
    names.reserve(table.records.size());
    for (const T& record : table.records) names.push_back(record.name);
    return names;
}

// A text in the form its place in the item line can hold; a typed ":" or
// line break would otherwise be changed only by the next save.
std::string StoredText(FieldKind kind, const std::string& text) {
    return kind == FieldKind::Remarks ? FileLine(text) : FileField(text);
}

template <class T>
void StoreText(T& record, const EquipmentField<T>& field, const std::string& text) {
    // The field's kind picks the member. Text kinds store the text in the text member, and Number
    // parses it into the number member. Flag stores 1 only for the exact text "1", so a checked
    // box must be read as "1"; anything else, the empty text included, clears the flag.
    switch (field.kind) {
        case FieldKind::Combo:
        case FieldKind::Text:
        case FieldKind::Remarks:
            record.*field.text = StoredText(field.kind, text);
            break;
        case FieldKind::Number:
            record.*field.number = ToTypedInt(text);
            break;
        case FieldKind::Flag:
            record.*field.number = text == "1" ? 1 : 0;
            break;
    }
}

// Only for these kinds is an entry's rank read or written, in if constexpr branches, so the other
// kinds need no rank member at all.
template <class T>
constexpr bool kHasRank = EquipmentKind<T>::kRankId != 0;

// Accessories differ in two places: their sheet row can name a body part, and ChooseName keeps the
// chosen record's own category.
template <class T>
constexpr bool kIsOrnament = std::is_same_v<T, OrnamentData>;

// Weapons and armour carry codes and are equipped while they are edited.
template <class T>
constexpr bool kIsEquipped = std::is_same_v<T, WeaponData> || std::is_same_v<T, ProtectorData>;

}  // namespace

// Each row pairs a control id with the member it edits. Combo, Text and Remarks use the text
// member; Number and Flag use the number member, with the text member null. WithTexts and
// StoreField walk this table, so a control missing from it is never stored.
const std::vector<EquipmentField<WeaponData>>& EquipmentKind<WeaponData>::Fields() {
    using W = WeaponData;
    // Built on first use and returned by reference, so every call sees the same table.
    static const std::vector<EquipmentField<W>> fields = {
        {IDC_WEAPON_CATEGORY, FieldKind::Combo, &W::category},
        {IDC_WEAPON_RANK, FieldKind::Combo, &W::rank},
        {IDC_WEAPON_NAME, FieldKind::Combo, &W::name},
        {IDC_WEAPON_USAGE, FieldKind::Text, &W::usage},
        {IDC_WEAPON_STRENGTH, FieldKind::Number, nullptr, &W::requiredStrength},
        {IDC_WEAPON_ACCURACY, FieldKind::Number, nullptr, &W::accuracy},
        {IDC_WEAPON_POWER, FieldKind::Number, nullptr, &W::power},
        {IDC_WEAPON_CRITICAL, FieldKind::Number, nullptr, &W::criticalValue},
        {IDC_WEAPON_DAMAGE, FieldKind::Number, nullptr, &W::extraDamage},
        {IDC_WEAPON_RANGE, FieldKind::Number, nullptr, &W::range},
        {IDC_WEAPON_MAGAZINE, FieldKind::Number, nullptr, &W::magazine},
        {IDC_WEAPON_CODE, FieldKind::Text, &W::code},
        {IDC_WEAPON_PRICE, FieldKind::Number, nullptr, &W::price},
        {IDC_WEAPON_HONOUR, FieldKind::Number, nullptr, &W::honour},
        {IDC_WEAPON_DECLARED, FieldKind::Flag, nullptr, &W::declared},
        {IDC_WEAPON_REMARKS, FieldKind::Remarks, &W::remarks},
    };
    return fields;
}

// A value row ties a base control to its revision and total controls, to the entry member shown as
// base, and to the character's getters for revision and total at a slot. Accuracy and extra damage
// also name level and ability controls with getters for their skill and ability parts.
const std::vector<ValueRowBinding<WeaponData>>& EquipmentKind<WeaponData>::Rows() {
    using W = WeaponData;
    using C = CharacterData;
    static const std::vector<ValueRowBinding<W>> rows = {
        {IDC_WEAPON_STRENGTH, IDC_WEAPON_STRENGTH_REVISION, IDC_WEAPON_STRENGTH_TOTAL, &W::requiredStrength,
         &C::GetWeaponRequiredStrengthRevision, &C::GetWeaponRequiredStrength},
        {IDC_WEAPON_ACCURACY, IDC_WEAPON_ACCURACY_REVISION, IDC_WEAPON_ACCURACY_TOTAL, &W::accuracy,
         &C::GetWeaponAccuracyRevision, &C::GetWeaponAccuracy, IDC_WEAPON_ACCURACY_LEVEL,
         IDC_WEAPON_ACCURACY_ABILITY, &C::GetWeaponAccuracySkillPart, &C::GetWeaponAccuracyAbilityPart},
        {IDC_WEAPON_POWER, IDC_WEAPON_POWER_REVISION, IDC_WEAPON_POWER_TOTAL, &W::power, &C::GetWeaponPowerRevision,
         &C::GetWeaponPower},
        {IDC_WEAPON_CRITICAL, IDC_WEAPON_CRITICAL_REVISION, IDC_WEAPON_CRITICAL_TOTAL, &W::criticalValue,
         &C::GetWeaponCriticalRevision, &C::GetWeaponCritical},
        {IDC_WEAPON_DAMAGE, IDC_WEAPON_DAMAGE_REVISION, IDC_WEAPON_DAMAGE_TOTAL, &W::extraDamage,
         &C::GetWeaponExtraDamageRevision, &C::GetWeaponExtraDamage, IDC_WEAPON_DAMAGE_LEVEL,
         IDC_WEAPON_DAMAGE_ABILITY, &C::GetWeaponExtraDamageSkillPart, &C::GetWeaponExtraDamageAbilityPart},
    };
    return rows;
}

// ChooseName copies its record from these tables, and NameChoices lists their names.
const DataTable<WeaponData>& EquipmentKind<WeaponData>::Records() { return database.weapons; }
std::vector<std::string> EquipmentKind<WeaponData>::Categories() { return NamesOf(database.weaponCategories); }

const std::vector<EquipmentField<ProtectorData>>& EquipmentKind<ProtectorData>::Fields() {
    using P = ProtectorData;
    static const std::vector<EquipmentField<P>> fields = {
        {IDC_PROTECTOR_CATEGORY, FieldKind::Combo, &P::category},
        {IDC_PROTECTOR_RANK, FieldKind::Combo, &P::rank},
        {IDC_PROTECTOR_NAME, FieldKind::Combo, &P::name},
        {IDC_PROTECTOR_STRENGTH, FieldKind::Number, nullptr, &P::requiredStrength},
        {IDC_PROTECTOR_EVASION, FieldKind::Number, nullptr, &P::evasion},
        {IDC_PROTECTOR_DEFENSE, FieldKind::Number, nullptr, &P::defence},
        {IDC_PROTECTOR_CODE, FieldKind::Text, &P::code},
        {IDC_PROTECTOR_PRICE, FieldKind::Number, nullptr, &P::price},
        {IDC_PROTECTOR_HONOUR, FieldKind::Number, nullptr, &P::honour},
        {IDC_PROTECTOR_DECLARED, FieldKind::Flag, nullptr, &P::declared},
        {IDC_PROTECTOR_REMARKS, FieldKind::Remarks, &P::remarks},
    };
    return fields;
}

// Armour's rows are strength, evasion and defence, none with level and ability parts.
const std::vector<ValueRowBinding<ProtectorData>>& EquipmentKind<ProtectorData>::Rows() {
    using P = ProtectorData;
    using C = CharacterData;
    static const std::vector<ValueRowBinding<P>> rows = {
        {IDC_PROTECTOR_STRENGTH, IDC_PROTECTOR_STRENGTH_REVISION, IDC_PROTECTOR_STRENGTH_TOTAL,
         &P::requiredStrength, &C::GetProtectorRequiredStrengthRevision, &C::GetProtectorRequiredStrength},
        {IDC_PROTECTOR_EVASION, IDC_PROTECTOR_EVASION_REVISION, IDC_PROTECTOR_EVASION_TOTAL, &P::evasion,
         &C::GetProtectorEvasionRevision, &C::GetProtectorEvasion},
        {IDC_PROTECTOR_DEFENSE, IDC_PROTECTOR_DEFENSE_REVISION, IDC_PROTECTOR_DEFENSE_TOTAL, &P::defence,
         &C::GetProtectorDefenseRevision, &C::GetProtectorDefense},
    };
    return rows;
}

const DataTable<ProtectorData>& EquipmentKind<ProtectorData>::Records() { return database.protectors; }
std::vector<std::string> EquipmentKind<ProtectorData>::Categories() { return NamesOf(database.protectorCategories); }

// Accessories have no rank field; their name choices are filtered by category alone.
const std::vector<EquipmentField<OrnamentData>>& EquipmentKind<OrnamentData>::Fields() {
    using O = OrnamentData;
    static const std::vector<EquipmentField<O>> fields = {
        {IDC_ORNAMENT_CATEGORY, FieldKind::Combo, &O::category},
        {IDC_ORNAMENT_NAME, FieldKind::Combo, &O::name},
        {IDC_ORNAMENT_CODE, FieldKind::Text, &O::code},
        {IDC_ORNAMENT_PRICE, FieldKind::Number, nullptr, &O::price},
        {IDC_ORNAMENT_HONOUR, FieldKind::Number, nullptr, &O::honour},
        {IDC_ORNAMENT_DECLARED, FieldKind::Flag, nullptr, &O::declared},
        {IDC_ORNAMENT_REMARKS, FieldKind::Remarks, &O::remarks},
    };
    return fields;
}

// Accessories and items show no value rows, so ValueRows returns empty for them and ValueRowOf
// gives nullopt for every id.
const std::vector<ValueRowBinding<OrnamentData>>& EquipmentKind<OrnamentData>::Rows() {
    static const std::vector<ValueRowBinding<OrnamentData>> none;
    return none;
}

const DataTable<OrnamentData>& EquipmentKind<OrnamentData>::Records() { return database.ornaments; }
std::vector<std::string> EquipmentKind<OrnamentData>::Categories() { return NamesOf(database.ornamentKinds); }

// Items have a quantity field and no code field.
const std::vector<EquipmentField<ItemData>>& EquipmentKind<ItemData>::Fields() {
    using I = ItemData;
    static const std::vector<EquipmentField<I>> fields = {
        {IDC_ITEM_CATEGORY, FieldKind::Combo, &I::category},
        {IDC_ITEM_NAME, FieldKind::Combo, &I::name},
        {IDC_ITEM_QUANTITY, FieldKind::Number, nullptr, &I::quantity},
        {IDC_ITEM_PRICE, FieldKind::Number, nullptr, &I::price},
        {IDC_ITEM_HONOUR, FieldKind::Number, nullptr, &I::honour},
        {IDC_ITEM_DECLARED, FieldKind::Flag, nullptr, &I::declared},
        {IDC_ITEM_REMARKS, FieldKind::Remarks, &I::remarks},
    };
    return fields;
}

const std::vector<ValueRowBinding<ItemData>>& EquipmentKind<ItemData>::Rows() {
    static const std::vector<ValueRowBinding<ItemData>> none;
    return none;
}

const DataTable<ItemData>& EquipmentKind<ItemData>::Records() { return database.items; }
std::vector<std::string> EquipmentKind<ItemData>::Categories() { return NamesOf(database.itemKinds); }

// The whole character is kept as it was: besides the entry, equipping a
// weapon or armour may displace another entry of its duplicate group, and a
// code typed on the way may add or remove a body part, taking off what it
// wore; an accessory's body-part row takes it off its part.
template <class T>
EquipmentEditorModel<T>::EquipmentEditorModel(CharacterData& character, int selectedRow)
    : character_(character), opening_(character) {
    // A negative row means a new entry after the last one: with three weapons, row -1 gives slot
    // 3.
    slot_ = selectedRow >= 0 ? selectedRow : Kind::Count(character_);
    if constexpr (kIsOrnament<T>) {
        // The sheet lists the body parts first, then the carried accessories.
        const std::vector<PartData>& parts = character_.GetParts();
        // With two body parts, row 1 is the second part and row 5 is carried accessory 3.
        const int partCount = static_cast<int>(parts.size());
        if (selectedRow >= 0 && selectedRow < partCount) {
            savedPart_ = parts[static_cast<std::size_t>(selectedRow)].name;
            // Taking the accessory off leaves it carried at the returned index. A negative result
            // means the part wore nothing, and the editor then works on a new slot after the
            // carried accessories.
            const int taken = character_.TakeOffOrnament(savedPart_);
            worn_ = taken >= 0;
            slot_ = worn_ ? taken : character_.GetOrnamentCount();
        } else if (selectedRow >= partCount) {
            slot_ = selectedRow - partCount;
        }
    }
    // Read after any taking off, so for a worn accessory the backup is its carried copy. Cancel
    // tests the backup's name to recognise a blank row.
    backup_ = Kind::Get(character_, slot_);
}

template <class T>
std::vector<std::string> EquipmentEditorModel<T>::RankChoices() const {
    // Empty for kinds without a rank.
    if constexpr (kHasRank<T>) return NamesOf(database.ranks);
    return {};
}

template <class T>
std::vector<std::string> EquipmentEditorModel<T>::NameChoices(const std::string& category,
                                                              const std::string& rank) const {
    std::vector<std::string> names;
    // Category and rank are compared as the records store them, so text that matches no record
    // gives an empty list.
    for (const T& record : Kind::Records().records) {
        if (record.category != category) continue;
        if constexpr (kHasRank<T>) {
            if (record.rank != rank) continue;
        }
        names.push_back(record.name);
    }
    return names;
}

template <class T>
std::vector<std::string> EquipmentEditorModel<T>::PartChoices(const std::string& category) const {
    std::vector<std::string> names;
    // Reads the live character, where a worn accessory has already been taken off its part.
    for (const PartData& part : character_.GetParts()) {
        const auto& accepted = part.acceptedCategories;
        if (std::find(accepted.begin(), accepted.end(), category) != accepted.end()) names.push_back(part.name);
    }
    return names;
}

template <class T>
bool EquipmentEditorModel<T>::IsBodyPart(const std::string& part) const {
    // Checks the live character's parts, not the opening character's.
    const std::vector<PartData>& parts = character_.GetParts();
    return std::any_of(parts.begin(), parts.end(), [&](const PartData& p) { return p.name == part; });
}

template <class T>
void EquipmentEditorModel<T>::FinishOpening() {
    // Writes the entry read at opening back through Put, so the shown state starts as Put would
    // make it: a weapon or armour equipped at its slot, with refused entries admitted again.
    Put(backup_);
}

namespace {

// An entry refused only by the name the edited entry had takes effect, as
// when the file is read back: the rule runs again for each wanted entry
// that is refused, in list order.
template <class List, class Equip>
void AdmitRefused(const List& list, Equip equip) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list.IsEquipped(static_cast<unsigned>(i)) && list.effective.count(static_cast<unsigned>(i)) == 0) equip(i);
    }
}

}  // namespace

// A weapon or armour starts again from the opening character: what an
// earlier name or code did to the duplicate group or the body parts goes.
// The carried accessories and items carry no codes, so the entry alone
// changes.
template <class T>
void EquipmentEditorModel<T>::Put(const T& entry) {
    // Accessories and items skip this restore, so for them character_ keeps every earlier change,
    // the taking off done at opening included.
    if constexpr (kIsEquipped<T>) character_ = opening_;
    Kind::Set(character_, slot_, entry);
    if constexpr (std::is_same_v<T, WeaponData>) {
        // The edited slot is equipped before any still-refused entries are tried again.
        character_.EquipWeapon(slot_);
        AdmitRefused(character_.GetWeaponList(), [this](int i) { character_.EquipWeapon(i); });
    }
    if constexpr (std::is_same_v<T, ProtectorData>) {
        character_.EquipProtector(slot_);
        AdmitRefused(character_.GetProtectorList(), [this](int i) { character_.EquipProtector(i); });
    }
}

template <class T>
void EquipmentEditorModel<T>::SetCategory(const std::string& category, const std::string& rank) {
    // Keeps the rest of the entry and stores the category, and for ranked kinds the rank, in
    // file-field form.
    T entry = Entry();
    entry.category = FileField(category);
    if constexpr (kHasRank<T>) entry.rank = FileField(rank);
    Put(entry);
}

template <class T>
void EquipmentEditorModel<T>::ChooseName(const std::string& name, const std::string& category,
                                         const std::string& rank) {
    // The entry becomes a copy of the database record. Accessories keep the record's category;
    // other kinds take the category and rank shown in the combos.
    T entry = Kind::Records().FindByName(name);
    if constexpr (!kIsOrnament<T>) entry.category = FileField(category);
    if constexpr (kHasRank<T>) entry.rank = FileField(rank);
    Put(entry);
}

template <class T>
T EquipmentEditorModel<T>::WithTexts(T entry, const Texts& texts) const {
    // Fields whose id is absent from texts keep the entry's values, so a partial map changes only
    // its own controls.
    for (const EquipmentField<T>& field : Kind::Fields()) {
        const auto text = texts.find(field.id);
        if (text != texts.end()) StoreText(entry, field, text->second);
    }
    return entry;
}

template <class T>
void EquipmentEditorModel<T>::Store(const Texts& texts) {
    // All the given texts go into one entry, stored with a single Put.
    Put(WithTexts(Entry(), texts));
}

template <class T>
void EquipmentEditorModel<T>::StoreField(int id, const std::string& text) {
    const auto& fields = Kind::Fields();
    // An id outside the kind's field table is ignored and nothing is put.
    const auto field = std::find_if(fields.begin(), fields.end(), [id](const auto& f) { return f.id == id; });
    if (field == fields.end()) return;
    T entry = Entry();
    StoreText(entry, *field, text);
    Put(entry);
}

template <class T>
ValueRowView EquipmentEditorModel<T>::RowView(const ValueRowBinding<T>& binding) const {
    // The base is the entry's own value. Revision and total come from the character at slot_, so
    // they reflect the entry only after Put has stored it.
    const T entry = Entry();
    ValueRowView view;
    view.baseId = binding.baseId;
    view.revisionId = binding.revisionId;
    view.totalId = binding.totalId;
    view.levelId = binding.levelId;
    view.abilityId = binding.abilityId;
    view.base = entry.*binding.base;
    view.revision = (character_.*binding.revision)(slot_);
    view.total = (character_.*binding.total)(slot_);
    // The level and ability parts are filled only when the row has them, the entry has a category,
    // and the skill level is above zero; otherwise they keep ValueRowView's defaults.
    if (binding.skillPart && !entry.category.empty()) {
        const int level = (character_.*binding.skillPart)(slot_);
        if (level > 0) {
            view.level = level;
            view.ability = (character_.*binding.abilityPart)(slot_);
        }
    }
    return view;
}

template <class T>
std::vector<ValueRowView> EquipmentEditorModel<T>::ValueRows() const {
    std::vector<ValueRowView> rows;
    // One view per binding, in the table's order.
    for (const ValueRowBinding<T>& binding : Kind::Rows()) rows.push_back(RowView(binding));
    return rows;
}

template <class T>
std::optional<ValueRowView> EquipmentEditorModel<T>::ValueRowOf(int baseId) const {
    // The first row whose base control is baseId; nullopt for any other control.
    for (const ValueRowBinding<T>& binding : Kind::Rows())
        if (binding.baseId == baseId) return RowView(binding);
    return std::nullopt;
}

template <class T>
void EquipmentEditorModel<T>::Ok(const std::string& nameText, const Texts& texts, const std::string& partText) {
    // An empty name text means the row was cleared, so OK removes the entry instead of storing it.
    if (nameText.empty()) {
        Drop();
        return;
    }
    const T entry = WithTexts(Entry(), texts);
    if constexpr (kIsOrnament<T>) {
        // A part the character does not have would hide the accessory from
        // the sheet while its code stayed in force. The part it wore stays
        // its own, even where taking it off removed that part.
        const bool wear = !partText.empty() && ((worn_ && partText == savedPart_) || IsBodyPart(partText));
        // With an empty part text, or a part the character lacks, the accessory is committed as
        // carried, not worn.
        CommitOrnament(entry, wear ? partText : std::string());
    } else {
        // Weapons, armour and items are committed by one last Put, which for weapons and armour
        // also equips them again.
        Put(entry);
    }
}

// Worn again on its part, the accessory replaces itself there: what a part
// that it adds wears stays on. Moved to another part, it is put on there
// before it comes off the old one, for the same reason.
template <class T>
void EquipmentEditorModel<T>::CommitOrnament(const T& entry, const std::string& part) {
    if constexpr (kIsOrnament<T>) {
        // Every case starts from the opening character, where a worn accessory is still on
        // savedPart_, so the taking off done at opening is undone first.
        character_ = opening_;
        // A carried or new accessory is written at its slot and, when a part is given, put on that
        // part.
        if (!worn_) {
            character_.SetOrnament(slot_, entry);
            if (!part.empty()) character_.EquipOrnament(part, slot_);
        } else if (part == savedPart_) {
            character_.SetEquippedOrnament(part, entry);
        } else if (part.empty()) {
            // With no part, the accessory is taken off, and the carried copy left at the returned
            // index is overwritten.
            character_.SetOrnament(character_.TakeOffOrnament(savedPart_), entry);
        } else {
            // The move is tried on a copy, so if it fails character_ is still the opening
            // character for the other order of steps.
            CharacterData moved = character_;
            // The entry is appended as a new carried accessory, so the old one is still worn while
            // the new part takes the new copy.
            const int added = moved.GetOrnamentCount();
            moved.SetOrnament(added, entry);
            moved.EquipOrnament(part, added);
            const int taken = moved.TakeOffOrnament(savedPart_);
            // When the old one comes off normally, its carried copy is removed and the trial copy
            // becomes the result.
            if (taken >= 0) {
                moved.RemoveOrnament(taken);
                character_ = std::move(moved);
            } else {
                // What the new part wore added the old one: taking it off
                // took the accessory off as well, so it comes off first.
                const int index = character_.TakeOffOrnament(savedPart_);
                // Here the editor's entry overwrites the taken-off copy at its index before that
                // copy goes on the new part.
                character_.SetOrnament(index, entry);
                character_.EquipOrnament(part, index);
            }
        }
    }
}

// An entry the editor made is not in the opening character; a worn
// accessory comes off its part, and with it what the parts it added wore.
template <class T>
void EquipmentEditorModel<T>::Drop() {
    // Starting again from the opening character discards everything Put did.
    character_ = opening_;
    if constexpr (kIsOrnament<T>) {
        if (worn_) {
            // The accessory is taken off its part, then removed from the carried list at the index
            // that the take-off returned.
            character_.RemoveOrnament(character_.TakeOffOrnament(savedPart_));
            return;
        }
    }
    // Only a slot that exists in the opening character is removed. A new entry beyond the end,
    // such as slot 3 of three weapons, is already gone once the opening character is restored.
    if (slot_ < Kind::Count(character_)) Kind::Remove(character_, slot_);
}

// An entry without a name is a blank row: Cancel drops it, as OK does.
template <class T>
void EquipmentEditorModel<T>::Cancel() {
    // Otherwise the whole opening character comes back, undoing every Put and the taking off done
    // at opening.
    if (backup_.name.empty())
        Drop();
    else
        character_ = opening_;
}

// The member templates are defined only in this file, so these four instantiations are the only
// kinds that other files can use.
template class EquipmentEditorModel<WeaponData>;
template class EquipmentEditorModel<ProtectorData>;
template class EquipmentEditorModel<OrnamentData>;
template class EquipmentEditorModel<ItemData>;
