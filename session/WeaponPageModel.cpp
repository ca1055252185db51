/*
 * Works out what the weapon page shows, using only the character and the global database tables,
 * with no window involved. It builds the list row cells, formats, splits and clamps the loaded
 * "loaded/magazine" cell, and decides whether a shot fires. It also produces the selected weapon's
 * base values, where a gun takes its bullet's power, and the critical and range rules. The damage
 * text combines typed totals with revision totals, evaluated revisions and situational modifiers,
 * and the bullet helpers read and filter the bullet table by class level.
 */
#include "session/WeaponPageModel.h"

#include <algorithm>
#include <map>

#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/SessionRules.h"
#include "session/SessionWindowModel.h"

namespace {

// A weapon counts as a gun only when its category equals this name exactly.
const char* const kGunCategory = "ガン";

}  // namespace

// For example, rank "B" gives the category's short label followed by "/B".
std::string CategoryLabel(const DataTable<CategoryData>& categories, const std::string& category,
                          const std::string& rank) {
    return categories.FindByName(category).shortLabel + "/" + rank;
}

// The cell order matches kWeaponColumns, so loadedCell lands at index 8, which is
// kWeaponLoadedColumn.
std::vector<std::string> WeaponRowCells(const CharacterData& character, int index,
                                        const std::string& loadedCell) {
    const WeaponData weapon = character.GetWeapon(index);
    return {
        weapon.name,
        CategoryLabel(database.weaponCategories, weapon.category, weapon.rank),
        ToString(character.GetWeaponRequiredStrength(index)),
        ToString(character.GetWeaponAccuracy(index)),
        ToString(character.GetWeaponPower(index)),
        ToString(character.GetWeaponExtraDamage(index)),
        ToString(character.GetWeaponCritical(index)),
        ToString(character.GetWeaponRange(index)),
        loadedCell,
        weapon.remarks,
    };
}

// For example, 4 and 6 give "4/6".
std::string LoadedCell(int loaded, int magazine) { return ToString(loaded) + "/" + ToString(magazine); }

// Splitting with a limit of 2 keeps any later "/" in the magazine text, and "4/6" gives "4" and
// "6".
LoadedBullets SplitLoadedCell(const std::string& cell) {
    const std::vector<std::string> pieces = Split(cell, "/", 2);
    return {pieces[0], pieces[1]};
}

// For example, 9 with a magazine of 6 gives 6, while 3 stays 3. A negative count is not raised.
int ClampLoaded(int loaded, int magazine) { return loaded >= magazine ? magazine : loaded; }

// The bullets and the cost are typed fields, where ー now reads as a minus:
// a negative one counts as 0, so that a use never loads bullets or gives
// mental points.
Shot FireShot(int loaded, int bulletsPerUse, int cost) {
    // Examples: loaded 1 with 2 per use returns {1, 0} (no shot). Loaded 5, 2 per use and cost -1
    // returns {3, 0}. With nothing loaded nothing fires, even at 0 per use.
    bulletsPerUse = std::max(bulletsPerUse, 0);
    if (loaded <= 0 || loaded < bulletsPerUse) return {loaded, 0};
    return {loaded - bulletsPerUse, std::max(cost, 0)};
}

SelectedWeaponValues GetSelectedWeaponValues(const CharacterData& character, int row,
                                             const std::string& bullet) {
    SelectedWeaponValues values;
    values.accuracy = character.GetWeaponAccuracy(row);
    values.power = character.GetWeaponPower(row);
    values.critical = character.GetWeaponCritical(row);
    values.extraDamage = character.GetWeaponExtraDamage(row);
    values.range = character.GetWeaponRange(row);
    // For a gun, the weapon's own power is replaced by the power of the bullet named in the combo.
    values.gun = character.GetWeapon(row).category == kGunCategory;
    if (values.gun) values.power = database.bullets.FindByName(bullet).power;
    return values;
}

// A total above 12 means no critical and one below 8 is raised to 8: 13 gives 0, 7 gives 8 and 10
// stays 10.
int EffectiveCritical(bool noCritical, int base, int situational, int user) {
    if (noCritical) return 0;
    const int critical = SumOf({base, situational, user});
    if (critical > 12) return 0;
    if (critical < 8) return 8;
    return critical;
}

int WeaponRangeTotal(int base, int situational, int user, bool halved) {
    const int total = SumOf({base, situational, user});
    // Adding 1 before the halving rounds up: a total of 7 gives 4, and -3 gives -1.
    return halved ? ClampToInt((static_cast<long long>(total) + 1) / 2) : total;
}

// The increase and dice adjustments each add four sources: the character's revision total, the
// situational modifier, and revisions keyed to the weapon's code, some of them with the category
// in brackets. The last two arguments to MakeDamageDiceText are fixed at 0.
std::string WeaponDamageText(const SessionCharacterData& character, int row, const WeaponDamageInputs& in) {
    const int power = SumOf({in.powerBase, in.powerSituational, in.powerUser});
    const int critical =
        EffectiveCritical(in.noCritical, in.criticalBase, in.criticalSituational, in.criticalUser);
    const int extra = SumOf({in.extraBase, in.extraSituational, in.extraUser});
    const WeaponData weapon = character.GetWeapon(row);
    const int increase =
        SumOf({character.GetRevisionTotal("威力上昇", ""), GetSituationalModifier("威力上昇"),
               character.EvaluateRevision(weapon.code, "", "威力上昇[" + weapon.category + "]"),
               character.EvaluateRevision(weapon.code, "", "[威力上昇]")});
    const int dice =
        SumOf({character.GetRevisionTotal("ダイス修正", ""), GetSituationalModifier("ダイス修正"),
               GetSituationalModifier("ダイス修正[" + weapon.category + "]"),
               character.EvaluateRevision(weapon.code, "", "[ダイス修正]")});
    return MakeDamageDiceText(power, extra, critical, increase, dice, 0, 0);
}

BulletValues GetBulletValues(const std::string& bullet) {
    const BulletData record = database.bullets.FindByName(bullet);
    BulletValues values;
    values.power = record.power;
    // The table's mental point cost is passed through ReducedMentalPointCost together with the
    // bullet's magic kind.
    values.cost = ReducedMentalPointCost(record.mentalPointCost, record.magicKind);
    values.bulletsPerUse = record.bulletsPerUse;
    values.remarks = record.remarks;
    return values;
}

// A bullet whose kind is not in the kind table is judged by the level of a default kind's classes.
// With emplace, a repeated kind name keeps its first level. For example, a level of 3 in a
// bullet's kind admits bullets of level 3 or lower.
std::vector<std::string> UsableBulletNames(const CharacterData& character) {
    // The level of each kind's class, looked up once per kind.
    std::map<std::string, int> levels;
    for (const MagicKindData& kind : database.magicKinds.records) {
        levels.emplace(kind.name, character.GetSkillLevel(kind.classes));
    }
    const int noKind = character.GetSkillLevel(MagicKindData().classes);
    std::vector<std::string> names;
    for (const BulletData& bullet : database.bullets.records) {
        const auto found = levels.find(bullet.magicKind);
        const int level = found != levels.end() ? found->second : noKind;
        if (level >= bullet.level) names.push_back(bullet.name);
    }
    return names;
}
