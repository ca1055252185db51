/*
 * Maps the main sheet's control notifications and menu commands to handlers and edits on a
 * CharacterData; no function here touches a window. A notification is first looked up by control
 * id and code in the input-rule table. Numbers typed into fields can be compared with what the
 * character holds, and computed fields the sheet writes map through the dependency table to the
 * groups it must show again. Rolls and field reads fill fixed-size value arrays, and missing texts
 * leave zeros. Accessory-list rows are counted as the body parts first, then the carried
 * accessories, in the menu, equip and move functions alike.
 */
#include "manager/SheetProcedureModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "character/CharacterData.h"
#include "manager/SheetwrightIds.h"
#include "records/Dice.h"
#include "records/TextUtil.h"

namespace {

// Codes from the table of the sheet's controls: a given one, or every code.
constexpr int kAnyCode = -1;

// A rule covers the ids from firstId to lastId, both included, so one rule serves a whole row of
// fields such as the six growth edits.
struct InputRule {
    int firstId;
    int lastId;
    int code;
    SheetInput input;
};

// Rules are tried in order and the first match wins, so an id may have one rule per code: IDC_URL
// reaches UrlLink on a selection change and on an edit update, and on any other code it finds no
// rule and gets None.
const InputRule kInputRules[] = {
    {IDC_NICKNAME, IDC_NICKNAME, kEditUpdateCode, SheetInput::Nickname},
    {IDC_NAME, IDC_NAME, kEditUpdateCode, SheetInput::Name},
    {IDC_TITLE, IDC_TITLE, kEditUpdateCode, SheetInput::Title},
    {IDC_AGE, IDC_AGE, kEditUpdateCode, SheetInput::Age},
    {IDC_IMPURITY, IDC_IMPURITY, kEditUpdateCode, SheetInput::Impurity},
    {IDC_MEMO, IDC_MEMO, kEditUpdateCode, SheetInput::Memo},
    {IDC_SEX, IDC_SEX, kSelectionChangeCode, SheetInput::Sex},
    {IDC_RACE, IDC_RACE, kSelectionChangeCode, SheetInput::Race},
    {IDC_BIRTH, IDC_BIRTH, kSelectionChangeCode, SheetInput::Birth},
    {IDC_ROLL, IDC_ROLL, kAnyCode, SheetInput::Roll},
    {IDC_BASE_FIRST, IDC_BASE_FIRST + 2, kEditUpdateCode, SheetInput::BaseValues},
    {IDC_DICE_FIRST, IDC_DICE_FIRST + kAbilityCount - 1, kEditUpdateCode, SheetInput::AbilityDice},
    {IDC_GROWTH_FIRST, IDC_GROWTH_FIRST + kAbilityCount - 1, kEditUpdateCode, SheetInput::Growth},
    {IDC_EXPERIENCE, IDC_EXPERIENCE, kEditUpdateCode, SheetInput::Experience},
    {IDC_MONEY, IDC_MONEY, kAnyCode, SheetInput::Money},
    {IDC_HONOR_USED, IDC_HONOR_USED, kAnyCode, SheetInput::HonorUsed},
    {IDC_HONOR_TOTAL, IDC_HONOR_TOTAL, kAnyCode, SheetInput::HonorTotal},
    {IDC_URL, IDC_URL, kSelectionChangeCode, SheetInput::UrlLink},
    {IDC_URL, IDC_URL, kEditUpdateCode, SheetInput::UrlLink},
    {IDC_URL_PAGE, IDC_URL_PAGE, kSelectionChangeCode, SheetInput::UrlLink},
    {IDC_URL_PAGE, IDC_URL_PAGE, kEditUpdateCode, SheetInput::UrlLink},
    {IDC_URL_OPEN, IDC_URL_OPEN, kAnyCode, SheetInput::OpenUrl},
    {IDC_FAITH, IDC_FAITH, kAnyCode, SheetInput::Faith},
    {IDC_REPORT, IDC_REPORT, kAnyCode, SheetInput::Report},
    {IDC_HISTORY, IDC_HISTORY, kAnyCode, SheetInput::History},
    {IDC_SESSION, IDC_SESSION, kAnyCode, SheetInput::Session},
    {IDC_PAGE_EDIT, IDC_PAGE_EDIT, kAnyCode, SheetInput::PageEdit},
};

// One id per entry, with every group that reads it; DependentRefreshes removes groups that several
// written ids share.
struct Dependency {
    int id;
    std::vector<SheetGroup> groups;
};

// Which groups read each computed ability field.
const Dependency kDependencies[] = {
    {IDC_ABILITY_FIRST + 1, {SheetGroup::Move}},
    {IDC_ABILITY_FIRST + 3, {SheetGroup::HP}},
    {IDC_ABILITY_FIRST + 5, {SheetGroup::MP}},
    {IDC_BONUS_FIRST + 0, {SheetGroup::Weapons}},
    {IDC_BONUS_FIRST + 2, {SheetGroup::Weapons}},
    {IDC_BONUS_FIRST + 1, {SheetGroup::Evasion, SheetGroup::Initiative}},
    {IDC_BONUS_FIRST + 3, {SheetGroup::LifeResistance}},
    {IDC_BONUS_FIRST + 4, {SheetGroup::MonsterKnowledge, SheetGroup::Magic, SheetGroup::Defense}},
    {IDC_BONUS_FIRST + 5, {SheetGroup::SpiritResistance}},
};

// No byte of these is ever the second byte of a double-byte character (those
// run from 0x40), so the address is escaped byte by byte.
bool CannotStandInAddress(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '"'; }

// Scheme names ignore letter case.
bool BeginsWithScheme(const std::string& address, const std::string& scheme) {
    if (address.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = address[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

// Half-open range [0, count): when count is 0 or negative, no index is in range.
bool InRange(int index, int count) { return index >= 0 && index < count; }

// The page menu's commands run from 61000 to 61100, the equip commands
// from 60050 to 60149; a page or part past those has no command, and its id
// would run into other commands or past the 16 bits a command carries.
constexpr int kLastMenuPage = 100;
constexpr int kLastEquipPart = 99;

}  // namespace

// A control whose rule has kAnyCode runs its handler on every code, such as a button's click or a
// menu-like field's notification.
SheetInput FindSheetInput(int id, int code) {
    for (const InputRule& rule : kInputRules) {
        if (id < rule.firstId || id > rule.lastId) continue;
        if (rule.code == kAnyCode || rule.code == code) return rule.input;
    }
    return SheetInput::None;
}

// Only rules that accept the edit-update code can match, which covers the edit-only rules and the
// kAnyCode ones (Money, HonorUsed, HonorTotal). The index arithmetic below is safe because the
// rule's id range bounds id: IDC_GROWTH_FIRST + 2 reads growth[2].
std::optional<int> HeldTypedNumber(const CharacterData& character, int id) {
    switch (FindSheetInput(id, kEditUpdateCode)) {
        case SheetInput::BaseValues:
            return character.GetBaseValues()[static_cast<std::size_t>(id - IDC_BASE_FIRST)];
        case SheetInput::AbilityDice:
            return character.GetAbilityDice()[static_cast<std::size_t>(id - IDC_DICE_FIRST)];
        case SheetInput::Growth:
            return character.GetGrowth()[static_cast<std::size_t>(id - IDC_GROWTH_FIRST)];
        case SheetInput::Experience:
            return character.GetExperience();
        case SheetInput::Money:
            return character.GetMoney();
        case SheetInput::HonorUsed:
            return character.GetHonorUsed();
        case SheetInput::HonorTotal:
            return character.GetHonorTotal();
        default:
            return std::nullopt;
    }
}

// Groups come out in order of first appearance. Writing IDC_BONUS_FIRST + 1 and then
// IDC_BONUS_FIRST + 4 gives Evasion, Initiative, MonsterKnowledge, Magic, Defense.
std::vector<SheetGroup> DependentRefreshes(const std::vector<int>& writtenIds) {
    std::vector<SheetGroup> groups;
    for (int id : writtenIds) {
        for (const Dependency& dependency : kDependencies) {
            if (dependency.id != id) continue;
            for (SheetGroup group : dependency.groups)
                if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
        }
    }
    return groups;
}

// Zero counts as non-negative and so takes the plus.
bool BonusTakesPlus(int bonus) { return bonus >= 0; }

// The dice texts are copied into a local first. A race with fewer than six texts leaves the
// remaining abilities at 0, and any extra texts are never rolled.
AbilityValues RollAbilityDice(const TribeData& race) {
    const std::vector<std::string> texts = race.GetAbilityDice();
    AbilityValues values = {};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = i < texts.size() ? RollDiceText(texts[i]) : 0;
    return values;
}

// The same as the ability roll, over the birth's feature texts: only as many values as BaseValues
// holds are rolled, and the rest stay 0.
BaseValues RollBaseValues(const BirthData& birth) {
    const std::vector<std::string> texts = birth.GetFeatures();
    BaseValues values = {};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = i < texts.size() ? RollDiceText(texts[i]) : 0;
    return values;
}

// Both bounds stop the loop. Fields with no text stay 0, and texts past the array's size are
// ignored.
BaseValues ReadBaseValues(const std::vector<std::string>& texts) {
    BaseValues values = {};
    for (std::size_t i = 0; i < values.size() && i < texts.size(); ++i) values[i] = ToTypedInt(texts[i]);
    return values;
}

AbilityValues ReadAbilityValues(const std::vector<std::string>& texts) {
    AbilityValues values = {};
    for (std::size_t i = 0; i < values.size() && i < texts.size(); ++i) values[i] = ToTypedInt(texts[i]);
    return values;
}

// Each escaped byte becomes "%" and two hex digits, high nibble first: a space (0x20) becomes
// "%20" and a double quote (0x22) becomes "%22".
std::string EscapeAddress(const std::string& address) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char byte : address) {
        const auto c = static_cast<unsigned char>(byte);
        if (CannotStandInAddress(c)) {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        } else {
            escaped += byte;
        }
    }
    return escaped;
}

// The page text goes into the address as the user typed it: "/", "#" or a
// query may be meant. Only web addresses open, and the scheme is the
// reference's own, which no page text can change. Nothing that would end
// the address on a command line (a space, a quote) reaches the shell.
std::string ReferenceAddressToOpen(const UrlReference& link) {
    const std::string& reference = link.url.address;
    if (!BeginsWithScheme(reference, "http://") && !BeginsWithScheme(reference, "https://")) return {};
    // The page text is put in before escaping, so a space typed in it is escaped too: page "a b"
    // gives "...a%20b...".
    return EscapeAddress(ReplaceAll(reference, "[番号]", link.page));
}

// The contract is a local copy. Rows from RowsInForce() upward are zeroed only in that copy, so
// the sheet hides them while the character keeps them.
FairyContract ShownFairyContract(const CharacterData& character) {
    FairyContract contract = character.GetFairyContract();
    contract.level = character.GetSkillLevel("フェアリーテイマー");
    for (int row = contract.RowsInForce(); row < kFairyContractLevels; ++row) contract.rows[row].fill(0);
    return contract;
}

FairyContract FairyContractToEdit(const CharacterData& character) {
    FairyContract contract = character.GetFairyContract();
    contract.level = character.GetSkillLevel("フェアリーテイマー");
    return contract;
}

// The character clears the rows at and above the level it is given: it is
// given one above the last row still contracted.
void StoreFairyContractEdit(CharacterData& character, const FairyContract& edited) {
    // Only rows below the edited contract's RowsInForce() are taken from the edit. If none differs
    // from the stored row, the function returns before touching the character.
    FairyContract stored = character.GetFairyContract();
    const int offered = edited.RowsInForce();
    bool changed = false;
    for (int row = 0; row < offered; ++row) {
        changed = changed || stored.rows[row] != edited.rows[row];
        stored.rows[row] = edited.rows[row];
    }
    if (!changed) return;
    // The level starts at the offered count and rises past any higher row that still holds a
    // nonzero cell. For example, with 3 offered rows and a nonzero cell in row 4, the level stored
    // is 5, so the character does not clear row 4.
    stored.level = offered;
    for (int row = offered; row < kFairyContractLevels; ++row) {
        const auto& cells = stored.rows[row];
        if (std::any_of(cells.begin(), cells.end(), [](std::int32_t cell) { return cell != 0; })) stored.level = row + 1;
    }
    character.SetFairyContract(stored);
}

// For a list of 3, row 0 can only go down, row 2 only up, and row 1 both ways. A row of -1 or one
// past the end enables neither.
MoveItemStates MoveItemsFor(int row, int count) {
    MoveItemStates states;
    states.upEnabled = row > 0 && row < count;
    states.downEnabled = row >= 0 && row < count - 1;
    return states;
}

OrnamentMenu BuildOrnamentMenu(const CharacterData& character, int row) {
    OrnamentMenu menu;
    const std::vector<PartData>& parts = character.GetParts();
    const int partCount = static_cast<int>(parts.size());
    const int carriedCount = character.GetOrnamentCount();
    // Rows 0 to partCount-1 are body parts and the carried accessories follow. With 2 parts and 3
    // carried, row 3 is carried accessory 1 and row 5 is no row.
    if (!InRange(row, partCount + carriedCount)) return menu;
    menu.valid = true;

    std::string category;
    int ownPart = -1;
    if (row >= partCount) {
        const int k = row - partCount;
        menu.carriedRow = true;
        menu.move = MoveItemsFor(k, carriedCount);
        category = character.GetOrnament(k).category;
    } else {
        ownPart = row;
        category = character.GetEquippedOrnament(parts[row].name).category;
    }
    // Targets are the parts that accept the accessory's category, leaving out the part the row
    // already belongs to. They stop at part 99 because a higher part would have no command id.
    for (int i = 0; i < partCount && i <= kLastEquipPart; ++i) {
        if (i == ownPart) continue;
        const std::vector<std::string>& accepted = parts[i].acceptedCategories;
        if (std::find(accepted.begin(), accepted.end(), category) != accepted.end())
            menu.equipTargets.push_back({i, parts[i].name});
    }
    return menu;
}

void EquipRowOnPart(CharacterData& character, int row, int part) {
    // The parts are copied because the character is changed below, and the target's name must
    // outlive those changes.
    const std::vector<PartData> parts = character.GetParts();
    const int partCount = static_cast<int>(parts.size());
    if (!InRange(part, partCount) || row < 0) return;
    const std::string target = parts[part].name;
    if (row >= partCount) {
        character.EquipOrnament(target, row - partCount);
        return;
    }
    // Both pieces go to the end of the carried ones, the moving one last;
    // it is then worn again on the target. Its place is counted after the
    // target's piece came off, so an accessory without a name counts too.
    const std::string& own = parts[row].name;
    // A full copy of the character is kept so that the first order of steps can be undone if it
    // takes off the moving accessory as well.
    const CharacterData before = character;
    character.UnequipOrnament(target);
    const bool stillWorn = character.GetOrnamentList().worn.count(own) != 0;
    if (!stillWorn && before.GetOrnamentList().worn.count(own) != 0) {
        // The target's piece added the moving one's part and took it off
        // with it: the moving one comes off first instead.
        character = before;
        const int moving = character.TakeOffOrnament(own);
        character.EquipOrnament(target, moving);
        return;
    }
    // The moving accessory's carried index is read after the target's piece came off. With 2
    // carried, removing the target's piece makes 3, so the moving one lands at index 3 and is
    // equipped from there.
    const int moving = character.GetOrnamentCount();
    character.UnequipOrnament(own);
    character.EquipOrnament(target, moving);
}

void UnequipRow(CharacterData& character, int row) {
    const std::vector<PartData> parts = character.GetParts();
    if (!InRange(row, static_cast<int>(parts.size()))) return;
    character.UnequipOrnament(parts[row].name);
}

int MoveSheetListEntry(CharacterData& character, int command, int row) {
    // Commands outside the eight list-move commands, or no selected row, change nothing.
    if (row < 0 || command < ID_WEAPON_UP || command > ID_ITEM_DOWN) return -1;
    // The commands come in pairs, up first: weapons, armour, accessories,
    // items.
    const int step = (command - ID_WEAPON_UP) % 2 == 0 ? -1 : 1;
    const int list = (command - ID_WEAPON_UP) / 2;
    // Body-part rows come first in the accessory list and do not move.
    const int first = list == 2 ? static_cast<int>(character.GetParts().size()) : 0;
    const int count = list == 0   ? character.GetWeaponCount()
                      : list == 1 ? character.GetProtectorCount()
                      : list == 2 ? character.GetOrnamentCount()
                                  : character.GetItemCount();
    // The list-wide row becomes an index among the movable entries. With 2 body parts, accessory
    // row 3 is carried entry 1; it swaps with entry 2 and the result is row 4.
    const int from = row - first;
    if (!InRange(from, count) || !InRange(from + step, count)) return -1;
    switch (list) {
        case 0: character.SwapWeapons(from, from + step); break;
        case 1: character.SwapProtectors(from, from + step); break;
        case 2: character.SwapOrnaments(from, from + step); break;
        default: character.SwapItems(from, from + step); break;
    }
    return row + step;
}

// A row of -1 (nothing selected) inserts the new item at index 0.
void AddItemAfter(CharacterData& character, int row) { character.InsertItem(row + 1, ItemData()); }

std::vector<PageMenuItem> PageMenuItems(const CharacterData& character) {
    std::vector<PageMenuItem> items;
    const int count = character.GetPageCount();
    // A single page, or none, gives an empty menu.
    if (count <= 1) return items;
    const int current = character.GetCurrentPage();
    // At most 101 items, pages 0 to 100, because later pages would have no command id.
    for (int i = 0; i < count && i <= kLastMenuPage; ++i)
        items.push_back({ID_SHOW_PAGE_FIRST + i, character.GetPageTitle(i), i == current});
    return items;
}

int PageForCommand(int command, int pageCount) {
    const int page = command - ID_SHOW_PAGE_FIRST;
    // A command past the last page, or past page 100, gives -1.
    return page >= 0 && page <= kLastMenuPage && page < pageCount ? page : -1;
}

int PartForCommand(int command) {
    const int part = command - ID_EQUIP_PART_FIRST;
    return part >= 0 && part <= kLastEquipPart ? part : -1;
}

EquipChange EquipChangeFor(bool ticked, bool equipped) {
    // A tick that matches the equipped bit asks for nothing; otherwise the tick decides the
    // direction of the change.
    if (ticked == equipped) return EquipChange::None;
    return ticked ? EquipChange::Equip : EquipChange::Unequip;
}

const std::vector<PortraitFilter>& PortraitFileFilters() {
    // The table is built once on the first call, and the returned reference stays valid for the
    // rest of the program.
    static const std::vector<PortraitFilter> filters = {
        {"画像ファイル(*.bmp;*.jpeg;*.jpg)", "*.bmp;*.jpeg;*.jpg"},
        {"ビットマップ(*.bmp)", "*.bmp"},
        {"JPEG(*.jpeg;*.jpg)", "*.jpeg;*.jpg"},
        {"All files(*.*)", "*.*"},
    };
    return filters;
}
