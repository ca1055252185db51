#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/Abilities.h"
#include "character/DialogRecords.h"

class CharacterData;
class TribeData;
class BirthData;
class UrlReference;

// What the main sheet does with the user's edits, clicks and menu commands,
// apart from its windows: which handler a control's notification runs,
// which groups a changed computed field refreshes, the dice of 振る and of
// a birth, the address 開く may open, and the rules of the list menus.

// The notification codes the table below is written in (EN_UPDATE and
// CBN_SELCHANGE of the window system).
constexpr int kEditUpdateCode = 0x0400;
constexpr int kSelectionChangeCode = 1;

enum class SheetInput {
    None,
    Nickname,
    Name,
    Title,
    Age,
    Impurity,
    Memo,
    Sex,
    Race,
    Birth,
    Roll,
    BaseValues,
    AbilityDice,
    Growth,
    Experience,
    Money,
    HonorUsed,
    HonorTotal,
    UrlLink,
    OpenUrl,
    Faith,
    Report,
    History,
    Session,
    PageEdit,
};

// The handler of a command message from sheet control `id` with
// notification `code`; None for codes the control's handler ignores.
SheetInput FindSheetInput(int id, int code);

// The number the character holds for a sheet field the user types numbers
// into; none for any other control.
std::optional<int> HeldTypedNumber(const CharacterData& character, int id);

// The groups a written computed field makes the sheet show again.
enum class SheetGroup {
    Move,
    HP,
    MP,
    Weapons,
    Evasion,
    Initiative,
    LifeResistance,
    MonsterKnowledge,
    Magic,
    Defense,
    SpiritResistance,
};

// The refreshes that the written fields call for, each once, in the order
// the fields were written; fields nothing depends on call for nothing.
std::vector<SheetGroup> DependentRefreshes(const std::vector<int>& writtenIds);

// A written ability bonus is shown with a "+" in front unless it is
// negative: -1 reads "-1", never "+-1".
bool BonusTakesPlus(int bonus);

// 振る: the race's six ability dice texts rolled in order.
AbilityValues RollAbilityDice(const TribeData& race);
// A chosen birth: its three base-value dice texts rolled in order.
BaseValues RollBaseValues(const BirthData& birth);

// The base values, dice or growth as typed in their fields (clamped, never
// wrapped, like every number read from a field).
BaseValues ReadBaseValues(const std::vector<std::string>& texts);
AbilityValues ReadAbilityValues(const std::vector<std::string>& texts);

// An address as typed, with what cannot stand in one escaped as "%" and
// two upper-case hex digits: control characters, the space and the double
// quote. Everything else, "/", "#", "%" and double-byte characters
// included, stays as it is.
std::string EscapeAddress(const std::string& address);
// What 開く hands to the shell: the reference's address with every
// "[番号]" replaced by the page text as typed, escaped; empty (nothing is
// opened) unless the reference's own address begins with http:// or
// https://.
std::string ReferenceAddressToOpen(const UrlReference& link);

// The contract as the sheet shows it: the level of the character's Fairy
// Tamer class and only the rows that level puts in force. The character's
// own contract is not touched.
FairyContract ShownFairyContract(const CharacterData& character);
// What the contract dialog edits from the sheet: every row the character
// holds, at the level of the page shown.
FairyContract FairyContractToEdit(const CharacterData& character);
// The dialog's OK: the rows it offered (those below the level it ended
// with) as it left them; every other row as the character holds it, since
// another page's level may put it in force. Nothing changes when no offered
// row did.
void StoreFairyContractEdit(CharacterData& character, const FairyContract& edited);

// The up and down items of a move menu for `row` of a list of `count`.
struct MoveItemStates {
    bool upEnabled = false;
    bool downEnabled = false;
};
MoveItemStates MoveItemsFor(int row, int count);

// The accessory menu of the accessory list's row: the body parts come
// first, then the carried accessories.
struct OrnamentMenu {
    bool valid = false;        // false: a row the list does not have
    bool carriedRow = false;   // true: 上へ and 下へ; false: 外す
    MoveItemStates move;       // for a carried row
    struct Target {
        int part = 0;          // index into the body parts
        std::string name;
    };
    std::vector<Target> equipTargets;  // the "装備" sub-menu, parts 0 to 99
};
OrnamentMenu BuildOrnamentMenu(const CharacterData& character, int row);

// The menu commands of the accessory list, for its selected row.
// 60050 + part: put the row's accessory on that body part; a body-part
// row's accessory moves, whatever that part wore goes to the carried ones.
void EquipRowOnPart(CharacterData& character, int row, int part);
// 外す: a body-part row's accessory goes to the carried ones.
void UnequipRow(CharacterData& character, int row);

// 50001-50008 for the selected row (-1 for none): swaps it with its
// neighbour above or below. Swaps change no modifier code. The result is
// the row the entry moved to, for the selection to follow it; -1 when
// nothing moved.
int MoveSheetListEntry(CharacterData& character, int command, int row);

// 追加 of the item menu: a default item after the row.
void AddItemAfter(CharacterData& character, int row);

// The page menu: one item per page, the current one checked, for the first
// 101 pages (the pages a menu command can show); none for a character with
// a single page.
struct PageMenuItem {
    int command = 0;
    std::string title;
    bool checked = false;
};
std::vector<PageMenuItem> PageMenuItems(const CharacterData& character);

// The page a page-menu command shows, or -1.
int PageForCommand(int command, int pageCount);
// The body part of an equip command, or -1.
int PartForCommand(int command);

// The equip box of a weapon or armour row: whether the tick asks for a
// change of the entry's equipped bit.
enum class EquipChange { None, Equip, Unequip };
EquipChange EquipChangeFor(bool ticked, bool equipped);

// The portrait's file choice.
struct PortraitFilter {
    const char* description;
    const char* pattern;
};
const std::vector<PortraitFilter>& PortraitFileFilters();
