#pragma once

#include <string>

#include "editor/DatabaseList.h"
#include "records/CharacterRecords.h"
#include "records/DatabaseIndex.h"
#include "records/EquipmentRecords.h"
#include "records/MagicRecords.h"

// datawright's database: one list per section of the index that it knows,
// in the order in which the index reader compares the section names. Nine
// are edited on the pages, eight feed their choice boxes, the rest are only
// kept. Filled once at start-up; nothing reloads them.
struct EditorDatabase {
    DatabaseList<SexData> sexes;                      // 性別
    DatabaseList<TribeData> tribes;                   // 種族
    DatabaseList<TraitData> traits;                   // 種族特徴
    DatabaseList<BirthData> births;                   // 生まれ
    DatabaseList<URLData> urls;                       // URL
    DatabaseList<FaithData> faiths;                   // 信仰
    DatabaseList<SkillTableData> skillTables;         // 経験点テーブル
    DatabaseList<SkillData> skills;                   // 技能
    DatabaseList<BattleSkillData> battleSkills;       // 戦闘特技
    DatabaseList<AutoBattleSkillData> autoBattleSkills;  // 自動習得戦闘特技
    DatabaseList<TechniqueKindData> techniqueKinds;   // 術種別
    DatabaseList<TechniqueData> techniques;           // 術
    DatabaseList<LanguageData> languages;             // 言語
    DatabaseList<RankData> ranks;                     // ランク
    DatabaseList<CategoryData> weaponCategories;      // 武器カテゴリ
    DatabaseList<WeaponData> weapons;                 // 武器
    DatabaseList<CategoryData> protectorCategories;   // 防具カテゴリ
    DatabaseList<ProtectorData> protectors;           // 防具
    DatabaseList<PartData> parts;                     // 部位
    DatabaseList<KindData> ornamentKinds;             // 装飾品分類
    DatabaseList<OrnamentData> ornaments;             // 装飾品
    DatabaseList<KindData> itemKinds;                 // 道具分類
    DatabaseList<ItemData> items;                     // 道具
    DatabaseList<MagicKindData> magicKinds;           // 魔法種別
    DatabaseList<MagicData> magics;                   // 魔法
    DatabaseList<BulletData> bullets;                 // 弾丸
    DatabaseList<BaseData> bases;                     // 基準値
    DatabaseList<JudgeData> judges;                   // 判定
    DatabaseList<KindData> effectKinds;               // 効果分類
    DatabaseList<EffectData> effects;                 // 効果
    DatabaseList<CodeData> codes;                     // コード
    DatabaseList<DeclarationData> declarations;       // 宣言特技
    DatabaseList<BeastData> beasts;                   // 使役
    DatabaseList<BeastKindData> beastKinds;           // 使役分類
    DatabaseList<BeastPartData> beastParts;           // 使役部位
    DatabaseList<BeastEquipData> beastEquips;         // 使役装備
};

extern EditorDatabase editorDatabase;

// The list fed by a section of the index (whole name, byte for byte), or
// null for a section that datawright does not know.
DatabaseListInterface* FindDatabaseList(const std::string& section);

// Reads the index and loads every data file it names into its section's
// list. An index that does not open loads nothing: false.
bool LoadDatabaseLists();
bool LoadDatabaseLists(const std::string& indexPath);

// Empties every list; for tests only.
void ResetDatabaseListsForTests();
