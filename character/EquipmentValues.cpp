#include <set>
#include <string>

#include "character/CharacterData.h"
#include "records/TextBuilder.h"
#include "records/TextUtil.h"

// The values of single weapons and pieces of armour: the record's number
// plus the plain key's total, the total of the key qualified by the item's
// category in brackets, and the item's own code read for the bracketed key.
// Numbers come from files, so every sum is taken wide and brought back into
// the int range.

namespace {

long long Wide(int value) { return value; }

std::string Qualified(const std::string& key, const std::string& category) {
    return JoinPieces(key, '[', category, ']');
}

// total(key) + total(key[category]) + own([key]).
long long WeaponModifier(const CharacterData& character, const WeaponData& weapon, const std::string& key) {
    return Wide(character.GetRevisionTotal(key, "")) +
           character.GetRevisionTotal(Qualified(key, weapon.category), "") +
           character.EvaluateRevision(weapon.code, "", JoinPieces('[', key, ']'));
}

// The ability extra of a weapon check: the plain, the category's and the
// weapon's own "(能力値)" modifiers.
int WeaponCheckExtra(const CharacterData& character, const WeaponData& weapon, const std::string& key) {
    return ClampToInt(Wide(character.GetRevisionTotal(JoinPieces(key, "(能力値)"), "")) +
                      character.GetRevisionTotal(JoinPieces(key, '[', weapon.category, "](能力値)"), "") +
                      character.EvaluateRevision(weapon.code, "", JoinPieces('[', key, "(能力値)]")));
}

}  // namespace

int CharacterData::GetWeaponRequiredStrengthRevision(int index) const {
    return ClampToInt(WeaponModifier(*this, WeaponAt(index), "必要筋力"));
}

int CharacterData::GetWeaponRequiredStrength(int index) const {
    return ClampToInt(Wide(WeaponAt(index).requiredStrength) + GetWeaponRequiredStrengthRevision(index));
}

int CharacterData::GetWeaponPowerRevision(int index) const {
    return ClampToInt(WeaponModifier(*this, WeaponAt(index), "威力"));
}

int CharacterData::GetWeaponPower(int index) const {
    return ClampToInt(Wide(WeaponAt(index).power) + GetWeaponPowerRevision(index));
}

int CharacterData::GetWeaponCriticalRevision(int index) const {
    return ClampToInt(WeaponModifier(*this, WeaponAt(index), "クリティカル値"));
}

int CharacterData::GetWeaponCritical(int index) const {
    return ClampToInt(Wide(WeaponAt(index).criticalValue) + GetWeaponCriticalRevision(index));
}

int CharacterData::GetWeaponRangeRevision(int index) const {
    return ClampToInt(WeaponModifier(*this, WeaponAt(index), "射程"));
}

int CharacterData::GetWeaponRange(int index) const {
    return ClampToInt(Wide(WeaponAt(index).range) + GetWeaponRangeRevision(index));
}

int CharacterData::GetWeaponMagazineRevision(int index) const {
    return ClampToInt(WeaponModifier(*this, WeaponAt(index), "装弾数"));
}

int CharacterData::GetWeaponMagazine(int index) const {
    return ClampToInt(Wide(WeaponAt(index).magazine) + GetWeaponMagazineRevision(index));
}

int CharacterData::GetWeaponAccuracyRevision(int index) const {
    return ClampToInt(WeaponModifier(*this, WeaponAt(index), "命中力"));
}

int CharacterData::GetWeaponAccuracySkillPart(int index) const {
    const WeaponData& weapon = WeaponAt(index);
    return GetBaseLevel(Qualified("命中力", weapon.category), WeaponCheckExtra(*this, weapon, "命中力"));
}

int CharacterData::GetWeaponAccuracyAbilityPart(int index) const {
    const WeaponData& weapon = WeaponAt(index);
    return GetBaseBonus(Qualified("命中力", weapon.category), WeaponCheckExtra(*this, weapon, "命中力"));
}

// The level of a weapon check's best base plus, only when a class trains
// the check, its ability bonus: the two parts from one search.
long long CharacterData::TrainedWeaponCheck(const WeaponData& weapon, const std::string& key) const {
    const int extra = WeaponCheckExtra(*this, weapon, key);
    const std::string best = FindBestBase(Qualified(key, weapon.category), extra);
    const long long level = BaseLevelOf(best);
    return level != 0 ? level + BaseBonusOf(best, extra) : 0;
}

// The ability bonus counts only when a class trains the check.
int CharacterData::GetWeaponAccuracy(int index) const {
    const WeaponData& weapon = WeaponAt(index);
    return ClampToInt(TrainedWeaponCheck(weapon, "命中力") + weapon.accuracy + GetWeaponAccuracyRevision(index));
}

// Guns fire magic: the character's magic power modifiers raise their damage.
int CharacterData::GetWeaponExtraDamageRevision(int index) const {
    const WeaponData& weapon = WeaponAt(index);
    long long value = WeaponModifier(*this, weapon, "追加ダメージ");
    if (weapon.category == "ガン")
        value += Wide(GetRevisionTotal("魔力", "")) + GetRevisionTotal("魔力[魔動機術]", "");
    return ClampToInt(value);
}

int CharacterData::GetWeaponExtraDamageSkillPart(int index) const {
    const WeaponData& weapon = WeaponAt(index);
    return GetBaseLevel(Qualified("追加ダメージ", weapon.category),
                        WeaponCheckExtra(*this, weapon, "追加ダメージ"));
}

int CharacterData::GetWeaponExtraDamageAbilityPart(int index) const {
    const WeaponData& weapon = WeaponAt(index);
    return GetBaseBonus(Qualified("追加ダメージ", weapon.category),
                        WeaponCheckExtra(*this, weapon, "追加ダメージ"));
}

int CharacterData::GetWeaponExtraDamage(int index) const {
    const WeaponData& weapon = WeaponAt(index);
    return ClampToInt(TrainedWeaponCheck(weapon, "追加ダメージ") + weapon.extraDamage +
                      GetWeaponExtraDamageRevision(index));
}

// Armour reads no plain total per piece: the plain 防護点 and 回避力 apply
// once to the character (GetDefense, GetEvasion), and there is no plain
// 必要筋力 for armour.
int CharacterData::GetProtectorDefenseRevision(int index) const {
    return EvaluateRevision(ProtectorAt(index).code, "", "[防護点]");
}

int CharacterData::GetProtectorDefense(int index) const {
    return ClampToInt(Wide(ProtectorAt(index).defence) + GetProtectorDefenseRevision(index));
}

int CharacterData::GetProtectorRequiredStrengthRevision(int index) const {
    const ProtectorData& protector = ProtectorAt(index);
    return ClampToInt(Wide(GetRevisionTotal(Qualified("必要筋力", protector.category), "")) +
                      EvaluateRevision(protector.code, "", "[必要筋力]"));
}

int CharacterData::GetProtectorRequiredStrength(int index) const {
    return ClampToInt(Wide(ProtectorAt(index).requiredStrength) +
                      GetProtectorRequiredStrengthRevision(index));
}

int CharacterData::GetProtectorEvasionRevision(int index) const {
    const ProtectorData& protector = ProtectorAt(index);
    return ClampToInt(Wide(GetRevisionTotal(Qualified("回避力", protector.category), "")) +
                      EvaluateRevision(protector.code, "", "[回避力]"));
}

int CharacterData::GetProtectorEvasion(int index) const {
    return ClampToInt(Wide(ProtectorAt(index).evasion) + GetProtectorEvasionRevision(index));
}

namespace {

// The wanted pieces count whether or not the duplicate table lets their
// codes take effect; each category's total is added once more per category.
template <class PieceValue>
int ArmorTotal(const CharacterData& character, const std::string& key, PieceValue pieceValue) {
    long long total = 0;
    std::set<std::string> categories;
    for (int i = 0; i < character.GetProtectorCount(); ++i) {
        if (!character.IsProtectorEquipped(i)) continue;
        total += pieceValue(i);
        categories.insert(character.GetProtector(i).category);
    }
    for (const std::string& category : categories)
        total += character.GetRevisionTotal(Qualified(key, category), "");
    return ClampToInt(total);
}

}  // namespace

int CharacterData::GetArmorEvasion() const {
    return ArmorTotal(*this, "回避力", [this](int i) { return GetProtectorEvasion(i); });
}

int CharacterData::GetArmorDefense() const {
    return ArmorTotal(*this, "防護点", [this](int i) { return GetProtectorDefense(i); });
}

int CharacterData::GetEvasion() const {
    long long value = GetEvasionLevel();
    if (value != 0) value += GetEvasionBonus();
    return ClampToInt(value + GetArmorEvasion() + GetRevisionTotal("回避力", ""));
}

int CharacterData::GetDefense() const {
    return ClampToInt(Wide(GetArmorDefense()) + GetRevisionTotal("防護点", ""));
}
