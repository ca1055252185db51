/*
 * Passes a callback each section name of the editor's database, together with a pointer to the
 * EditorDatabase member that holds that section's list. Tests can then walk every list named here
 * without spelling each one out.
 */
#pragma once

// The lists of datawright's database, for the tests and fuzz targets that
// go through all of them.

#include "editor/EditorDatabase.h"

// Every list with its section, in the order of the reader's table.
template <class F>
inline void ForEachList(F f) {
    // f is called once per line, with a string literal and a member pointer. F must accept each of
    // these member pointers, so a generic lambda taking auto parameters is the easiest fit.
    f("性別", &EditorDatabase::sexes);
    f("種族", &EditorDatabase::tribes);
    f("種族特徴", &EditorDatabase::traits);
    f("生まれ", &EditorDatabase::births);
    f("URL", &EditorDatabase::urls);
    f("信仰", &EditorDatabase::faiths);
    f("経験点テーブル", &EditorDatabase::skillTables);
    f("技能", &EditorDatabase::skills);
    f("戦闘特技", &EditorDatabase::battleSkills);
    f("自動習得戦闘特技", &EditorDatabase::autoBattleSkills);
    f("術種別", &EditorDatabase::techniqueKinds);
    f("術", &EditorDatabase::techniques);
    f("言語", &EditorDatabase::languages);
    f("ランク", &EditorDatabase::ranks);
    f("武器カテゴリ", &EditorDatabase::weaponCategories);
    f("武器", &EditorDatabase::weapons);
    f("防具カテゴリ", &EditorDatabase::protectorCategories);
    f("防具", &EditorDatabase::protectors);
    f("部位", &EditorDatabase::parts);
    f("装飾品分類", &EditorDatabase::ornamentKinds);
    f("装飾品", &EditorDatabase::ornaments);
    f("道具分類", &EditorDatabase::itemKinds);
    f("道具", &EditorDatabase::items);
    f("魔法種別", &EditorDatabase::magicKinds);
    f("魔法", &EditorDatabase::magics);
    f("弾丸", &EditorDatabase::bullets);
    f("基準値", &EditorDatabase::bases);
    f("判定", &EditorDatabase::judges);
    f("効果分類", &EditorDatabase::effectKinds);
    f("効果", &EditorDatabase::effects);
    f("コード", &EditorDatabase::codes);
    f("宣言特技", &EditorDatabase::declarations);
    f("使役", &EditorDatabase::beasts);
    f("使役分類", &EditorDatabase::beastKinds);
    f("使役部位", &EditorDatabase::beastParts);
    f("使役装備", &EditorDatabase::beastEquips);
}
