#pragma once

#include <string>
#include <vector>

class CharacterData;
struct FairyContract;

// What the main sheet shows of a character, apart from its controls: the
// fields of each group and the rows of each list. The sheet's window code
// only writes these into its controls.

// One field: a number, or a text the sheet shows in its place ("―").
struct SheetField {
    int id = 0;
    bool isNumber = true;
    int number = 0;
    std::string text;
};
using SheetFields = std::vector<SheetField>;

// The ability names in sheet order: 器用度, 敏捷度, 筋力, 生命力, 知力, 精神力.
const std::vector<std::string>& SheetAbilityNames();

// Base values, dice, growth, modifier totals, values and bonuses, in the
// order the sheet writes them.
SheetFields AbilityFields(const CharacterData& character);
SheetFields ExperienceFields(const CharacterData& character);
SheetFields HonorFields(const CharacterData& character);
SheetFields MoveFields(const CharacterData& character);
// A check row of four fields from the first id: 生命抵抗力, 精神抵抗力,
// 魔物知識 or 先制力. The last two show "―" for Lv and 能力 below level 1.
SheetFields CheckRowFields(const CharacterData& character, const std::string& check, int firstId);
SheetFields HpFields(const CharacterData& character);
SheetFields MpFields(const CharacterData& character);
SheetFields EvasionFields(const CharacterData& character);
SheetFields DefenseFields(const CharacterData& character);

// The race-feature label of the current page.
std::string TraitsLabel(const CharacterData& character);

// One list's content: the re-captioned column (or -1), its caption, and
// the rows' cells; checks holds the rows' check boxes where the list has them.
struct SheetList {
    int captionColumn = -1;
    std::string caption;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> checks;
};

SheetList SkillRows(const CharacterData& character);
SheetList BattleSkillRows(const CharacterData& character);
SheetList TechniqueRows(const CharacterData& character);
SheetList LanguageRows(const CharacterData& character);
SheetList WeaponRows(const CharacterData& character);
SheetList ProtectorRows(const CharacterData& character);
SheetList OrnamentRows(const CharacterData& character);
SheetList MagicRows(const CharacterData& character);
SheetList ItemRows(const CharacterData& character);
// The one summary row of the contract grid: the level, six element ranks
// and the special count.
std::vector<int> FairySummary(const FairyContract& contract);

// The birth names of the race, in table order.
std::vector<std::string> BirthNames(const std::string& race);
