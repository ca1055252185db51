#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "records/CharacterRecords.h"
#include "records/DataTable.h"
#include "records/EquipmentRecords.h"
#include "records/MagicRecords.h"

// sheetwright's game database: one table per section of the index, plus the
// built-in rulebook list. Filled once at start-up, only read afterwards.
struct GameDatabase {
    DataTable<SexData> sexes;                             // 性別
    DataTable<TribeData> tribes;                          // 種族
    DataTable<TraitData> traits;                          // 種族特徴
    DataTable<BirthData> births;                          // 生まれ
    DataTable<URLData> urls;                              // URL
    DataTable<FaithData> faiths;                          // 信仰
    DataTable<SkillTableData> skillTables;                // 経験点テーブル
    DataTable<SkillData> skills;                          // 技能
    DataTable<BattleSkillData> battleSkills;              // 戦闘特技
    DataTable<BattleSkillData> revisedBattleSkills;       // 改訂戦闘特技
    DataTable<AutoBattleSkillData> autoBattleSkills;      // 自動習得戦闘特技
    DataTable<AutoBattleSkillData> revisedAutoBattleSkills;  // 改訂自動習得戦闘特技
    DataTable<SecretBattleSkillData> secretBattleSkills;  // 秘伝
    DataTable<TechniqueKindData> techniqueKinds;          // 術種別
    DataTable<TechniqueData> techniques;                  // 術
    DataTable<LanguageData> languages;                    // 言語
    DataTable<RankData> ranks;                            // ランク
    DataTable<CategoryData> weaponCategories;             // 武器カテゴリ
    DataTable<WeaponData> weapons;                        // 武器
    DataTable<CategoryData> protectorCategories;          // 防具カテゴリ
    DataTable<ProtectorData> protectors;                  // 防具
    DataTable<PartData> parts;                            // 部位
    DataTable<KindData> ornamentKinds;                    // 装飾品分類
    DataTable<OrnamentData> ornaments;                    // 装飾品
    DataTable<KindData> itemKinds;                        // 道具分類
    DataTable<ItemData> items;                            // 道具
    DataTable<MagicKindData> magicKinds;                  // 魔法種別
    DataTable<MagicData> magics;                          // 魔法
    DataTable<BulletData> bullets;                        // 弾丸
    DataTable<BaseData> bases;                            // 基準値
    DataTable<JudgeData> judges;                          // 判定
    DataTable<JudgeItemData> judgeItems;                  // 判定道具
    DataTable<KindData> effectKinds;                      // 効果分類
    DataTable<EffectData> effects;                        // 効果
    DataTable<CodeData> codes;                            // コード
    DataTable<DeclarationData> declarations;              // 宣言特技
    DataTable<BeastKindData> beastKinds;                  // 使役分類
    DataTable<BeastData> beasts;                          // 使役
    DataTable<BeastPartData> beastParts;                  // 使役部位
    DataTable<BeastEquipData> beastEquips;                // 使役装備
    DataTable<DiceData> dice;                             // ダイス
    DataTable<NameData> attributes;                       // 属性
    DataTable<NameData> enemyTribes;                      // 敵種族
    DataTable<NameData> attackMethods;                    // 攻撃方法
    DataTable<RulebookData> supplements;                  // サプリメント
    DataTable<TitleData> titles;                          // 称号
    DataTable<RulebookData> builtinRulebooks;             // no section: the built-in list
};

extern GameDatabase database;

// Groups of equipment names of which only one piece takes effect at a time,
// under the keys "武器", "防具" and "装飾品".
class DuplicateTable {
public:
    using Group = std::vector<std::string>;

    void LoadFile(const std::string& path);
    // A copy of the groups under the key; empty when the key is absent.
    std::set<Group> GetDuplicates(const std::string& key) const { return Groups(key); }
    // The same groups without the copy, for the equip rules that consult
    // them at every change; valid until the table next loads.
    const std::set<Group>& Groups(const std::string& key) const;

private:
    std::map<std::string, std::set<Group>> groups_;
};

extern DuplicateTable duplicateTable;

// The index (kDatabaseIndexPath, relative to the working directory) and
// every data file it names: what does not open loads nothing. False when
// the index did not read.
bool LoadDatabase();
bool LoadDatabase(const std::string& indexPath);

// The built-in rulebook list: text lines of title, short label and ISBN.
void LoadBuiltinRulebooks(const std::string& text);
// The bytes of the program's own text resource "TEXT" 131.
std::string BuiltinRulebookText();

// Empties every table; for tests only.
void ResetDatabaseForTests();
