/*
 * Builds the control tables of the spell, bullet, effect, mount and mount-part pages, along with
 * the fixed entries of the spell type box and the rows of the mount-part list. Where a control
 * needs more than the plain helpers give, the entry is built first, a member such as whenEmpty or
 * fallback is set on it, and the entry is then copied into the returned table.
 */
#include "editor/MagicPageModels.h"

#include "editor/EditorIds.h"
#include "records/TextUtil.h"

// A power or critical field left empty stores "none", which the writer
// leaves out.
std::vector<FieldControl<MagicData>> MagicFields() {
    using M = MagicData;
    // whenEmpty must be set before the return below copies power into the table. With it set,
    // NumberValue turns an empty field into kMagicNoPower instead of ToTypedInt of an empty text,
    // and LeftText reports nothing for that field.
    FieldControl<M> power = NumberField<M>(IDC_MAGIC_POWER, &M::power, 0, 100);
    power.whenEmpty = kMagicNoPower;
    // A critical value outside 8..12, such as 0, shows as "―" and stays 0 unless the user touches
    // the field.
    FieldControl<M> critical = NumberField<M>(IDC_MAGIC_CRITICAL, &M::criticalValue, 8, 12);
    critical.whenEmpty = kMagicNoCritical;
    return {TextField<M>(IDC_MAGIC_NAME, &M::name),
            ChoiceField<M>(IDC_MAGIC_KIND, &M::kind),
            NumberField<M>(IDC_MAGIC_LEVEL, &M::level),
            ChoiceField<M>(IDC_MAGIC_TYPE, &M::type),
            NumberField<M>(IDC_MAGIC_COST, &M::cost),
            power,
            critical,
            TextField<M>(IDC_MAGIC_TARGET, &M::target),
            TextField<M>(IDC_MAGIC_RANGE, &M::rangeAndShape),
            TextField<M>(IDC_MAGIC_RESISTANCE, &M::resistance),
            TextField<M>(IDC_MAGIC_DURATION, &M::duration),
            TextField<M>(IDC_MAGIC_ATTRIBUTE, &M::attribute),
            TextField<M>(IDC_MAGIC_REMARKS, &M::remarks)};
}

// Bullets are fired with one kind of magic: a bullet whose kind the box
// does not find is shown with that kind's entry.
std::vector<FieldControl<BulletData>> BulletFields() {
    using B = BulletData;
    // The fallback travels in each ShownControl that Show makes for this box, so only this
    // control's show uses it.
    FieldControl<B> kind = ChoiceField<B>(IDC_BULLET_KIND, &B::magicKind);
    kind.fallback = "魔動機術";
    return {TextField<B>(IDC_BULLET_NAME, &B::name),
            kind,
            NumberField<B>(IDC_BULLET_LEVEL, &B::level),
            NumberField<B>(IDC_BULLET_COST, &B::mentalPointCost),
            NumberField<B>(IDC_BULLET_COUNT, &B::bulletsPerUse),
            NumberField<B>(IDC_BULLET_POWER, &B::power, 0, 100),
            TextField<B>(IDC_BULLET_EFFECT, &B::effect),
            TextField<B>(IDC_BULLET_REMARKS, &B::remarks)};
}

std::vector<FieldControl<EffectData>> EffectFields() {
    using E = EffectData;
    return {TextField<E>(IDC_EFFECT_NAME, &E::name),
            ChoiceField<E>(IDC_EFFECT_CATEGORY, &E::category),
            NumberField<E>(IDC_EFFECT_DURATION, &E::duration),
            TextField<E>(IDC_EFFECT_EFFECT, &E::effect),
            TextField<E>(IDC_EFFECT_REMARKS, &E::remarks)};
}

// The familiar's extra list has no control: it stays as the record has it.
std::vector<FieldControl<BeastData>> BeastFields() {
    using B = BeastData;
    return {TextField<B>(IDC_BEAST_NAME, &B::name),
            ChoiceField<B>(IDC_BEAST_KIND, &B::kind),
            NumberField<B>(IDC_BEAST_LOWEST, &B::lowestLevel),
            NumberField<B>(IDC_BEAST_HIGHEST, &B::highestLevel),
            NumberField<B>(IDC_BEAST_MOVEMENT, &B::movement)};
}

std::vector<FieldControl<BeastPartData>> BeastPartFields() {
    using P = BeastPartData;
    return {TextField<P>(IDC_BEASTPART_NAME, &P::name),
            ChoiceField<P>(IDC_BEASTPART_FAMILIAR, &P::familiar),
            NumberField<P>(IDC_BEASTPART_LEVEL, &P::level),
            NumberField<P>(IDC_BEASTPART_LIFE, &P::lifeResistance),
            NumberField<P>(IDC_BEASTPART_SPIRIT, &P::spiritResistance),
            NumberField<P>(IDC_BEASTPART_ACCURACY, &P::accuracy),
            NumberField<P>(IDC_BEASTPART_STRIKE, &P::strike),
            NumberField<P>(IDC_BEASTPART_EVASION, &P::evasion),
            NumberField<P>(IDC_BEASTPART_DEFENCE, &P::defence),
            NumberField<P>(IDC_BEASTPART_HP, &P::hitPoints),
            NumberField<P>(IDC_BEASTPART_MP, &P::mentalPoints)};
}

// These are fixed entries, not a database list. A stored type that the box shows by another entry
// is stored unchanged as long as the user leaves the box alone.
std::vector<std::string> MagicTypeChoices() { return {"攻撃", "回復", "支援", "その他"}; }

// Row i comes from record i. The cells follow the column order of BeastPartDataPage::SetupColumns,
// with the level as decimal text (level 7 gives "7").
RecordRows BeastPartRows(const std::vector<BeastPartData>& records) {
    RecordRows rows;
    for (const BeastPartData& record : records) rows.push_back({record.familiar, ToString(record.level, 10), record.name});
    return rows;
}
