/*
 * Builds the control tables of the weapon, protector, ornament and item pages, which
 * EquipmentPages hands to each page's PageWindow. Each entry ties a dialog control id to a member
 * of the record through a member pointer, so the table alone decides which field a control reads
 * and writes. The order of a table is the order in which a show writes the controls, and it need
 * not follow the record's own field order.
 */
#include "editor/EquipmentPageModels.h"

#include "editor/EditorIds.h"

// Power shows kNoValue outside 0..100 and the critical value outside 8..12. For example, a
// critical value of 13 shows as "―", and if the user leaves that field alone, storing keeps 13
// because the text still matches what the show wrote.
std::vector<FieldControl<WeaponData>> WeaponFields() {
    using W = WeaponData;
    return {TextField<W>(IDC_WEAPON_NAME, &W::name),
            ChoiceField<W>(IDC_WEAPON_CATEGORY, &W::category),
            ChoiceField<W>(IDC_WEAPON_RANK, &W::rank),
            TextField<W>(IDC_WEAPON_USAGE, &W::usage),
            NumberField<W>(IDC_WEAPON_STRENGTH, &W::requiredStrength),
            NumberField<W>(IDC_WEAPON_ACCURACY, &W::accuracy),
            NumberField<W>(IDC_WEAPON_POWER, &W::power, 0, 100),
            NumberField<W>(IDC_WEAPON_CRITICAL, &W::criticalValue, 8, 12),
            NumberField<W>(IDC_WEAPON_DAMAGE, &W::extraDamage),
            NumberField<W>(IDC_WEAPON_RANGE, &W::range),
            NumberField<W>(IDC_WEAPON_MAGAZINE, &W::magazine),
            TextField<W>(IDC_WEAPON_CODE, &W::code),
            NumberField<W>(IDC_WEAPON_PRICE, &W::price),
            NumberField<W>(IDC_WEAPON_HONOUR, &W::honour),
            TextField<W>(IDC_WEAPON_REMARKS, &W::remarks)};
}

// Defence stands before evasion on the page; the record keeps them the
// other way round.
std::vector<FieldControl<ProtectorData>> ProtectorFields() {
    using P = ProtectorData;
    // Each entry names its own member, so putting defence ahead of evasion here changes only the
    // show order, not which field each control writes.
    return {TextField<P>(IDC_PROTECTOR_NAME, &P::name),
            ChoiceField<P>(IDC_PROTECTOR_CATEGORY, &P::category),
            ChoiceField<P>(IDC_PROTECTOR_RANK, &P::rank),
            NumberField<P>(IDC_PROTECTOR_STRENGTH, &P::requiredStrength),
            NumberField<P>(IDC_PROTECTOR_DEFENCE, &P::defence),
            NumberField<P>(IDC_PROTECTOR_EVASION, &P::evasion),
            TextField<P>(IDC_PROTECTOR_CODE, &P::code),
            NumberField<P>(IDC_PROTECTOR_PRICE, &P::price),
            NumberField<P>(IDC_PROTECTOR_HONOUR, &P::honour),
            TextField<P>(IDC_PROTECTOR_REMARKS, &P::remarks)};
}

// Ornaments have no rank box and no required strength, and every number field here takes any int,
// so none of them ever shows kNoValue.
std::vector<FieldControl<OrnamentData>> OrnamentFields() {
    using O = OrnamentData;
    return {TextField<O>(IDC_ORNAMENT_NAME, &O::name),
            ChoiceField<O>(IDC_ORNAMENT_CATEGORY, &O::category),
            TextField<O>(IDC_ORNAMENT_CODE, &O::code),
            NumberField<O>(IDC_ORNAMENT_PRICE, &O::price),
            NumberField<O>(IDC_ORNAMENT_HONOUR, &O::honour),
            TextField<O>(IDC_ORNAMENT_REMARKS, &O::remarks)};
}

// The item's category is shown as it stands, without a search. The quantity
// is not on the page: it is no part of the database line.
std::vector<FieldControl<ItemData>> ItemFields() {
    using I = ItemData;
    return {TextField<I>(IDC_ITEM_NAME, &I::name),
            ChoiceField<I>(IDC_ITEM_CATEGORY, &I::category, ChoiceSearch::None),
            NumberField<I>(IDC_ITEM_PRICE, &I::price),
            NumberField<I>(IDC_ITEM_HONOUR, &I::honour),
            TextField<I>(IDC_ITEM_REMARKS, &I::remarks)};
}
