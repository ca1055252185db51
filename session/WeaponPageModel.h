#pragma once

#include <string>
#include <vector>

#include "records/DataTable.h"
#include "records/EquipmentRecords.h"
#include "session/SessionCharacter.h"

// What the session's weapon page shows of the session character's weapons,
// apart from the window.

struct ListColumn {
    const char* title;
    int width;
};
inline constexpr ListColumn kWeaponColumns[] = {
    {"武器", 100}, {"分類", 36}, {"筋", 24}, {"命", 24}, {"威", 24},
    {"ダ", 24},    {"C", 24},    {"距", 24}, {"弾", 28}, {"備考", 30},
};
inline constexpr int kWeaponLoadedColumn = 8;

// The short label of the category (from the category table) + "/" + rank.
std::string CategoryLabel(const DataTable<CategoryData>& categories, const std::string& category,
                          const std::string& rank);

// The cells of the row of weapon index; the loaded-bullets cell as given.
std::vector<std::string> WeaponRowCells(const CharacterData& character, int index,
                                        const std::string& loadedCell);
// "loaded/magazine".
std::string LoadedCell(int loaded, int magazine);
// The loaded and magazine texts of a cell, cut at its first "/".
struct LoadedBullets {
    std::string loaded;
    std::string magazine;
};
LoadedBullets SplitLoadedCell(const std::string& cell);
// The typed loaded count, never above the magazine.
int ClampLoaded(int loaded, int magazine);
// 消費: one use takes its bullets from those loaded and costs its mental
// points. A gun with fewer bullets loaded than a use takes (nothing loaded
// included) does not fire: nothing is taken and nothing is paid. A use
// never adds bullets or mental points: a negative count or cost counts as 0.
struct Shot {
    int loaded = 0;  // left loaded
    int cost = 0;    // mental points paid
};
Shot FireShot(int loaded, int bulletsPerUse, int cost);

// The base values of the selected weapon (row -1: a default weapon). A gun
// takes the power of the bullet chosen for it.
struct SelectedWeaponValues {
    int accuracy = 0;
    int power = 0;
    int critical = 0;
    int extraDamage = 0;
    int range = 0;
    bool gun = false;
};
SelectedWeaponValues GetSelectedWeaponValues(const CharacterData& character, int row,
                                             const std::string& bullet);

// The critical value the damage roll uses: none when Ｃなし is on or the
// total is above 12, and at least 8.
int EffectiveCritical(bool noCritical, int base, int situational, int user);
// The range total, halved (rounding up) under the keyword 射程/2.
int WeaponRangeTotal(int base, int situational, int user, bool halved);

// The damage rows of the page as they stand.
struct WeaponDamageInputs {
    int powerBase = 0, powerSituational = 0, powerUser = 0;
    int criticalBase = 0, criticalSituational = 0, criticalUser = 0;
    bool noCritical = false;
    int extraBase = 0, extraSituational = 0, extraUser = 0;
};
// The damage text of the weapon of the row through the selected template.
std::string WeaponDamageText(const SessionCharacterData& character, int row,
                             const WeaponDamageInputs& inputs);

// What the page shows of a chosen bullet.
struct BulletValues {
    int power = 0;
    int cost = 0;  // mental points of one use, after reductions
    int bulletsPerUse = 0;
    std::string remarks;
};
BulletValues GetBulletValues(const std::string& bullet);
// The bullets the character can use: their kind's class at the bullet's
// level or higher, in table order.
std::vector<std::string> UsableBulletNames(const CharacterData& character);
