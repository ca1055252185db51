/*
 * Hands a callback each table listed here as a pointer to a GameDatabase member, so a fuzz target
 * can run one generic lambda over all of them in turn. The caller picks the database object and
 * reaches the table with .*, as the targets do with the global database.
 */
#pragma once

// Every table of sheetwright's game database, for the fuzz targets that go
// through all of them.

#include "records/Database.h"

// F is called once per member, in the listed order. Each member has its own table type, so F must
// be generic (an auto parameter). F is taken by value, so state kept inside it, rather than
// captured by reference, is lost when the call returns.
template <class F>
inline void ForEachTable(F f) {
    f(&GameDatabase::sexes);
    f(&GameDatabase::tribes);
    f(&GameDatabase::traits);
    f(&GameDatabase::births);
    f(&GameDatabase::urls);
    f(&GameDatabase::faiths);
    f(&GameDatabase::skillTables);
    f(&GameDatabase::skills);
    f(&GameDatabase::battleSkills);
    f(&GameDatabase::revisedBattleSkills);
    f(&GameDatabase::autoBattleSkills);
    f(&GameDatabase::revisedAutoBattleSkills);
    f(&GameDatabase::secretBattleSkills);
    f(&GameDatabase::techniqueKinds);
    f(&GameDatabase::techniques);
    f(&GameDatabase::languages);
    f(&GameDatabase::ranks);
    f(&GameDatabase::weaponCategories);
    f(&GameDatabase::weapons);
    f(&GameDatabase::protectorCategories);
    f(&GameDatabase::protectors);
    f(&GameDatabase::parts);
    f(&GameDatabase::ornamentKinds);
    f(&GameDatabase::ornaments);
    f(&GameDatabase::itemKinds);
    f(&GameDatabase::items);
    f(&GameDatabase::magicKinds);
    f(&GameDatabase::magics);
    f(&GameDatabase::bullets);
    f(&GameDatabase::bases);
    f(&GameDatabase::judges);
    f(&GameDatabase::judgeItems);
    f(&GameDatabase::effectKinds);
    f(&GameDatabase::effects);
    f(&GameDatabase::codes);
    f(&GameDatabase::declarations);
    f(&GameDatabase::beastKinds);
    f(&GameDatabase::beasts);
    f(&GameDatabase::beastParts);
    f(&GameDatabase::beastEquips);
    f(&GameDatabase::dice);
    f(&GameDatabase::attributes);
    f(&GameDatabase::enemyTribes);
    f(&GameDatabase::attackMethods);
    f(&GameDatabase::supplements);
    f(&GameDatabase::titles);
    // A table added to GameDatabase but not listed here is skipped by every target that uses this
    // walk.
    f(&GameDatabase::builtinRulebooks);
}
