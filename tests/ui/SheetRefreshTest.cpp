#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterFile.h"
#include "manager/DialogIds.h"
#include "manager/EditorDialogIds.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// The sheet after the user's changes, through the real editors and dialogs
// and the program's own refresh: every change shows the whole sheet again,
// the field being typed in is never rewritten, and the selection follows a
// moved row. Read back from the sheet's controls and the saved file.

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Strings = std::vector<std::string>;

class SheetRefreshTest : public SheetFixture {
protected:
    void StartWith(const CharacterData& character) {
        WriteCharacters({character});
        Start();
    }

    static CharacterData& Character() { return GetCurrentCharacter(); }

    // Saved as the program saves, and read back from the file.
    CharacterData Saved() {
        Command(ID_FILE_SAVE);
        CharacterData saved;
        EXPECT_EQ(saved.Load(CharacterFilePath(DataFolder(program.Path()), 0)), 1);
        return saved;
    }
};

// A number field of the sheet, what the user types there and where the
// character keeps it.
struct NumberField {
    int id;
    const char* typed;
    int value;
    int (*stored)(const CharacterData&);
    bool tall;  // the base values stand on the second line of their field
};

template <int I>
int Base(const CharacterData& c) { return c.GetBaseValues()[I]; }
template <int I>
int Dice(const CharacterData& c) { return c.GetAbilityDice()[I]; }
template <int I>
int Growth(const CharacterData& c) { return c.GetGrowth()[I]; }

const NumberField kNumberFields[] = {
    {IDC_BASE_FIRST, "9", 9, Base<0>, true},
    {IDC_BASE_FIRST + 1, "11", 11, Base<1>, true},
    {IDC_BASE_FIRST + 2, "7", 7, Base<2>, true},
    {IDC_DICE_FIRST, "12", 12, Dice<0>, false},
    {IDC_DICE_FIRST + 1, "3", 3, Dice<1>, false},
    {IDC_DICE_FIRST + 2, "10", 10, Dice<2>, false},
    {IDC_DICE_FIRST + 3, "4", 4, Dice<3>, false},
    {IDC_DICE_FIRST + 4, "11", 11, Dice<4>, false},
    {IDC_DICE_FIRST + 5, "6", 6, Dice<5>, false},
    {IDC_GROWTH_FIRST, "2", 2, Growth<0>, false},
    {IDC_GROWTH_FIRST + 1, "10", 10, Growth<1>, false},
    {IDC_GROWTH_FIRST + 2, "3", 3, Growth<2>, false},
    {IDC_GROWTH_FIRST + 3, "1", 1, Growth<3>, false},
    {IDC_GROWTH_FIRST + 4, "20", 20, Growth<4>, false},
    {IDC_GROWTH_FIRST + 5, "5", 5, Growth<5>, false},
    {IDC_EXPERIENCE, "5000", 5000, [](const CharacterData& c) { return c.GetExperience(); }, false},
    {IDC_MONEY, "100", 100, [](const CharacterData& c) { return c.GetMoney(); }, false},
    {IDC_HONOR_USED, "9", 9, [](const CharacterData& c) { return c.GetHonorUsed(); }, false},
    {IDC_HONOR_TOTAL, "30", 30, [](const CharacterData& c) { return c.GetHonorTotal(); }, false},
};

// Clearing a number field and typing digits stores what was typed: the
// refresh that follows each keystroke leaves the field alone, so no "0"
// stands after the caret. The emptied field shows 0 once the user leaves it.
TEST_F(SheetRefreshTest, TypingIntoAnEmptiedNumberFieldStoresWhatWasTyped) {
    LoadSample();
    StartWith(KnownCharacter());
    HWND elsewhere = SheetControl(IDC_NAME);
    for (const NumberField& field : kNumberFields) {
        SCOPED_TRACE(field.id);
        HWND edit = SheetControl(field.id);
        ClearAndType(edit, "");
        EXPECT_EQ(Sheet(field.id), "");
        EXPECT_EQ(field.stored(Character()), 0);
        SetFocus(elsewhere);
        EXPECT_EQ(Sheet(field.id), field.tall ? "\r\n0" : "0");

        ClearAndType(edit, field.typed);
        EXPECT_EQ(Sheet(field.id), field.typed);
        EXPECT_EQ(field.stored(Character()), field.value);
        SetFocus(elsewhere);
        EXPECT_EQ(Sheet(field.id), field.typed);
    }
    // What depends on the typed numbers follows them.
    EXPECT_EQ(Sheet(IDC_GROWTH_TOTAL), "41");
    EXPECT_EQ(Sheet(IDC_HONOR_BALANCE), "21");
    const CharacterData saved = Saved();
    for (const NumberField& field : kNumberFields) EXPECT_EQ(field.stored(saved), field.value) << field.id;
}

// Typed key by key into each number field and left: the field shows the
// decimal text of what the character holds (a base value on its second
// line), the character keeps it, and so does the saved file.
TEST_F(SheetRefreshTest, ANumberFieldLeftShowsWhatTheCharacterHolds) {
    LoadSample();
    StartWith(KnownCharacter());
    HWND elsewhere = SheetControl(IDC_NAME);
    for (const NumberField& field : kNumberFields) {
        for (const TypedNumber& c : TypedNumbersShownOtherwise()) {
            SCOPED_TRACE(std::to_string(field.id) + " " + c.typed);
            HWND edit = SheetControl(field.id);
            ClearAndType(edit, c.typed);
            if (field.tall && Sheet(field.id) != c.typed) {
                // A base value's field takes no more than its width holds.
                EXPECT_EQ(std::string(c.typed).rfind(Sheet(field.id), 0), 0u);
                continue;
            }
            EXPECT_EQ(Sheet(field.id), c.typed);  // left alone while typed in
            EXPECT_EQ(field.stored(Character()), c.held);
            SetFocus(elsewhere);
            EXPECT_EQ(Sheet(field.id), std::string(field.tall ? "\r\n" : "") + c.shown);
            EXPECT_EQ(field.stored(Character()), c.held);
        }
        TypeAndLeave(SheetControl(field.id), "－３", elsewhere);
        EXPECT_EQ(Sheet(field.id), std::string(field.tall ? "\r\n" : "") + "-3") << field.id;
    }
    const CharacterData saved = Saved();
    for (const NumberField& field : kNumberFields) EXPECT_EQ(field.stored(saved), -3) << field.id;
}

// A page typed before any reference is chosen stays in its field once left,
// and goes with the reference chosen after it, into the file too.
TEST_F(SheetRefreshTest, AReferencePageTypedFirstGoesWithTheReferenceChosenLater) {
    LoadSample();
    Start();
    ASSERT_EQ(Character().GetUrlLink().url.name, "");
    TypeAndLeave(SheetControl(IDC_URL_PAGE), "42", SheetControl(IDC_URL));
    EXPECT_EQ(Sheet(IDC_URL_PAGE), "42");
    PickName(IDC_URL, "サンプル規則集");
    EXPECT_EQ(Sheet(IDC_URL_PAGE), "42");
    const CharacterData saved = Saved();
    EXPECT_EQ(saved.GetUrlLink().url.name, "サンプル規則集");
    EXPECT_EQ(saved.GetUrlLink().page, "42");
}

// The refreshes a user makes in passing: an equip box ticked off and on
// again, and a row moved down and back up through its pop-up menu.
const std::vector<std::pair<const char*, std::function<void()>>>& PassingRefreshes() {
    static const std::vector<std::pair<const char*, std::function<void()>>> refreshes = {
        {"equip box",
         [] {
             TickRow(IDC_WEAPON_LIST, 0, false);
             TickRow(IDC_WEAPON_LIST, 0, true);
         }},
        {"menu",
         [] {
             RightClickRow(IDC_PROTECTOR_LIST, 0, ID_PROTECTOR_DOWN);
             RightClickRow(IDC_PROTECTOR_LIST, 1, ID_PROTECTOR_UP);
         }},
    };
    return refreshes;
}

int TopRow(HWND box) { return static_cast<int>(SendMessageA(box, LB_GETTOPINDEX, 0, 0)); }
bool DroppedDown(HWND combo) { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }

// What the user is in the middle of outlives a refresh from a menu or an
// equip box: the caret of the field being typed in, the scroll of the race
// traits and the open list of the birth box. Only what differs is written.
TEST_F(SheetRefreshTest, ARefreshInPassingLeavesWhatTheUserIsInTheMiddleOf) {
    LoadSample();
    StartWith(KnownCharacter());
    TribeData many;
    many.Parse("多才人,多:一,二,三,四,五,六,七,八,九,十,十一,十二:2d,2d,2d,2d,2d,2d");
    database.tribes.AddOrReplace(many);
    for (int i = 1; i <= 8; ++i) {
        BirthData born;
        born.Parse("生まれ" + std::to_string(i) + ":多才人:7,7,7");
        database.births.AddOrReplace(born);
    }
    FillRaceCombo();
    RefreshSheet();
    HWND traits = SheetControl(IDC_RACE_TRAITS);
    HWND birth = SheetControl(IDC_BIRTH);
    for (const auto& [name, refresh] : PassingRefreshes()) {
        SCOPED_TRACE(name);
        for (int id : {IDC_NAME, IDC_MEMO}) {
            HWND edit = SheetControl(id);
            ClearAndType(edit, "Sword");
            SendMessageA(edit, EM_SETSEL, 2, 2);
            refresh();
            DWORD start = 0, end = 0;
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 2u) << id;
            EXPECT_EQ(end, 2u) << id;
            EXPECT_EQ(Sheet(id), "Sword");
        }

        PickName(IDC_RACE, "多才人");
        ASSERT_EQ(ListBoxItems(traits).size(), 12u);
        ASSERT_EQ(ComboItems(birth).size(), 8u);
        SendMessageA(traits, LB_SETTOPINDEX, 3, 0);
        ASSERT_EQ(TopRow(traits), 3);
        // The open list's entries are marked: a refilled list has new ones.
        SendMessageA(birth, CB_SHOWDROPDOWN, TRUE, 0);
        SendMessageA(birth, CB_SETITEMDATA, 5, 4321);
        ASSERT_TRUE(DroppedDown(birth));
        refresh();
        EXPECT_EQ(TopRow(traits), 3);
        EXPECT_TRUE(DroppedDown(birth));
        EXPECT_EQ(SendMessageA(birth, CB_GETITEMDATA, 5, 0), 4321);
        SendMessageA(birth, CB_SHOWDROPDOWN, FALSE, 0);
        PickName(IDC_RACE, "人間");
    }
}

// The accessory list for the body parts given: what each part wears, then
// the carried accessories, each with the remarks of its database record.
Rows Accessories(const Strings& parts, const std::map<std::string, std::string>& worn, const Strings& carried) {
    const auto remarks = [](const std::string& name) { return name.empty() ? "" : SampleOrnament(name).remarks; };
    Rows rows;
    for (const std::string& part : parts) {
        const auto found = worn.find(part);
        const std::string name = found == worn.end() ? "" : found->second;
        rows.push_back({part, name, remarks(name)});
    }
    for (const std::string& name : carried) rows.push_back({"", name, remarks(name)});
    return rows;
}

const Strings kParts = {"頭", "耳", "顔", "首", "背中", "手", "腰", "足", "その他"};
const Strings kPartsWithHand = {"頭", "耳", "顔", "首", "背中", "手", "手2", "腰", "足", "その他"};
const Strings kPartsWithFoot = {"頭", "耳", "顔", "首", "背中", "手", "腰", "足", "足2", "その他"};
const std::map<std::string, std::string> kWorn = {{"首", "守りの護符"}, {"その他", "聖印"}};

// The row of the accessory list that shows the body part.
int RowShowing(const std::string& part) {
    const Rows rows = ListCells(IDC_ORNAMENT_LIST);
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row][0] == part) return static_cast<int>(row);
    ADD_FAILURE() << "no row shows " << part;
    return -1;
}

// Opens the editor of a sheet list as a double click does, with the row
// selected (-1: none), and drives it.
void OpenFromList(int listId, int row, const std::function<void(HWND)>& drive) {
    ModalDriver driver(drive);
    SelectRow(listId, row);
    NotifyList(listId, NM_DBLCLK);
    EXPECT_TRUE(driver.Ran()) << listId;
}

// OK in the list's editor on a new entry (no row selected), its combo
// entries chosen in order.
void AddThroughEditor(int listId, const std::vector<std::pair<int, std::string>>& picks) {
    OpenFromList(listId, -1, [&](HWND dialog) {
        for (const auto& [id, text] : picks) EXPECT_TRUE(PickEntry(dialog, id, text)) << text;
        Click(dialog, IDOK);
    });
}

// The class editor's row that names the class; -1 when none does.
int ClassRow(HWND dialog, const std::string& name) {
    for (int row = 0; row < 15; ++row)
        if (GetComboText(GetDlgItem(dialog, IDC_CLASS_NAME_FIRST + row)) == name) return row;
    return -1;
}

// Every list, editor and dialog whose codes add a body part: the accessory
// list shows the part as soon as the change is made, and loses it when the
// change is undone.
TEST_F(SheetRefreshTest, EveryChangeThatAddsABodyPartShowsItInTheAccessoryList) {
    LoadSample();
    CharacterData character = KnownCharacter();
    character.SetWeapon(1, SampleWeapon("腕生えの篭手"));
    character.SetProtector(2, SampleProtector("四脚の鎧"));
    StartWith(character);
    ASSERT_EQ(ListCells(IDC_ORNAMENT_LIST), Accessories(kParts, kWorn, {"器用の指輪"}));
    ASSERT_FALSE(RowChecked(IDC_WEAPON_LIST, 1));
    ASSERT_FALSE(RowChecked(IDC_PROTECTOR_LIST, 2));

    const auto chooseClassLevel = [](const char* level) {
        return [level](HWND dialog) {
            int row = ClassRow(dialog, "多腕術師");
            if (row < 0) {
                row = ClassRow(dialog, "");
                ASSERT_GE(row, 0);
                ASSERT_TRUE(PickEntry(dialog, IDC_CLASS_NAME_FIRST + row, "多腕術師"));
            }
            SetItemText(dialog, IDC_CLASS_LEVEL_FIRST + row, level);
            Click(dialog, IDOK);
        };
    };
    const auto chooseThirdFeat = [](const char* feat) {
        return [feat](HWND dialog) {
            ASSERT_TRUE(PickEntry(dialog, IDC_BS_LEVEL_FIRST + 2, feat));
            Click(dialog, IDOK);
        };
    };
    const struct {
        const char* change;
        std::function<void()> make;
        Rows shown;
    } steps[] = {
        {"the weapon's equip box", [] { TickRow(IDC_WEAPON_LIST, 1, true); },
         Accessories(kPartsWithHand, kWorn, {"器用の指輪"})},
        {"the weapon's equip box cleared", [] { TickRow(IDC_WEAPON_LIST, 1, false); },
         Accessories(kParts, kWorn, {"器用の指輪"})},
        {"the armour's equip box", [] { TickRow(IDC_PROTECTOR_LIST, 2, true); },
         Accessories(kPartsWithFoot, kWorn, {"器用の指輪"})},
        {"the armour's equip box cleared", [] { TickRow(IDC_PROTECTOR_LIST, 2, false); },
         Accessories(kParts, kWorn, {"器用の指輪"})},
        {"the class editor adds 多腕術師", [&] { OpenFromList(IDC_SKILL_LIST, 0, chooseClassLevel("1")); },
         Accessories(kPartsWithHand, kWorn, {"器用の指輪"})},
        {"the class editor drops it", [&] { OpenFromList(IDC_SKILL_LIST, 0, chooseClassLevel("0")); },
         Accessories(kParts, kWorn, {"器用の指輪"})},
        {"the combat-feat dialog chooses 影腕の心得",
         [&] { OpenFromList(IDC_BATTLE_SKILL_LIST, 0, chooseThirdFeat("影腕の心得")); },
         Accessories(kPartsWithHand, kWorn, {"器用の指輪"})},
        {"the combat-feat dialog drops it", [&] { OpenFromList(IDC_BATTLE_SKILL_LIST, 0, chooseThirdFeat("")); },
         Accessories(kParts, kWorn, {"器用の指輪"})},
        {"OK in the weapon editor on a new 腕生えの篭手",
         [] {
             AddThroughEditor(IDC_WEAPON_LIST, {{IDC_WEAPON_CATEGORY, "格闘"},
                                                {IDC_WEAPON_RANK, "A"},
                                                {IDC_WEAPON_NAME, "腕生えの篭手"}});
         },
         Accessories(kPartsWithHand, kWorn, {"器用の指輪"})},
        {"its equip box cleared", [] { TickRow(IDC_WEAPON_LIST, 2, false); },
         Accessories(kParts, kWorn, {"器用の指輪"})},
        {"OK in the armour editor on a new 四脚の鎧",
         [] {
             AddThroughEditor(IDC_PROTECTOR_LIST, {{IDC_PROTECTOR_CATEGORY, "金属鎧"},
                                                   {IDC_PROTECTOR_RANK, "A"},
                                                   {IDC_PROTECTOR_NAME, "四脚の鎧"}});
         },
         Accessories(kPartsWithFoot, kWorn, {"器用の指輪"})},
        {"its equip box cleared", [] { TickRow(IDC_PROTECTOR_LIST, 3, false); },
         Accessories(kParts, kWorn, {"器用の指輪"})},
        {"OK in the accessory editor wearing 第三の腕帯 on 腰",
         [] {
             AddThroughEditor(IDC_ORNAMENT_LIST, {{IDC_ORNAMENT_CATEGORY, "帯"},
                                                  {IDC_ORNAMENT_NAME, "第三の腕帯"},
                                                  {IDC_ORNAMENT_PART, "腰"}});
         },
         Accessories(kPartsWithHand, {{"首", "守りの護符"}, {"腰", "第三の腕帯"}, {"その他", "聖印"}},
                     {"器用の指輪"})},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        EXPECT_EQ(ListCells(IDC_ORNAMENT_LIST), step.shown);
    }

    // 外す on the row that shows 腰 takes the band off, and with it 手2.
    std::vector<MenuEntry> menu = RightClickRow(IDC_ORNAMENT_LIST, RowShowing("腰"), ID_ORNAMENT_UNEQUIP);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.back(), (MenuEntry{"外す", false, ID_ORNAMENT_UNEQUIP}));
    EXPECT_EQ(ListCells(IDC_ORNAMENT_LIST), Accessories(kParts, kWorn, {"器用の指輪", "第三の腕帯"}));

    const CharacterData saved = Saved();
    EXPECT_EQ(saved.GetParts().size(), kParts.size());
    EXPECT_EQ(saved.GetEquippedOrnament("首").name, "守りの護符");
    EXPECT_EQ(saved.GetEquippedOrnament("その他").name, "聖印");
    EXPECT_EQ(saved.GetEquippedOrnament("腰").name, "");
    ASSERT_EQ(saved.GetOrnamentCount(), 2);
    EXPECT_EQ(saved.GetOrnament(1).name, "第三の腕帯");
    ASSERT_EQ(saved.GetWeaponCount(), 3);
    EXPECT_FALSE(saved.IsWeaponEquipped(2));
    ASSERT_EQ(saved.GetProtectorCount(), 4);
    EXPECT_FALSE(saved.IsProtectorEquipped(3));
    EXPECT_EQ(saved.GetSkillLevel("多腕術師"), 0);
}

// When a body part goes, the rows below it move up: the menu and the editor
// act on the accessory of the row the user sees.
TEST_F(SheetRefreshTest, AccessoryCommandsActOnTheRowShownAfterAPartWent) {
    LoadSample();
    CharacterData character = KnownCharacter();
    character.SetWeapon(1, SampleWeapon("腕生えの篭手"));
    character.EquipWeapon(1);
    StartWith(character);
    ASSERT_EQ(ListCells(IDC_ORNAMENT_LIST), Accessories(kPartsWithHand, kWorn, {"器用の指輪"}));
    TickRow(IDC_WEAPON_LIST, 1, false);

    // Nothing is worn on 足: 外す there takes nothing off.
    RightClickRow(IDC_ORNAMENT_LIST, RowShowing("足"), ID_ORNAMENT_UNEQUIP);
    EXPECT_EQ(Character().GetEquippedOrnament("その他").name, "聖印");
    EXPECT_EQ(ListCells(IDC_ORNAMENT_LIST), Accessories(kParts, kWorn, {"器用の指輪"}));

    // The editor opened on the row of その他 edits what その他 wears.
    std::string name;
    std::string part;
    OpenFromList(IDC_ORNAMENT_LIST, RowShowing("その他"), [&](HWND dialog) {
        name = GetComboText(GetDlgItem(dialog, IDC_ORNAMENT_NAME));
        part = GetComboText(GetDlgItem(dialog, IDC_ORNAMENT_PART));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(name, "聖印");
    EXPECT_EQ(part, "その他");

    RightClickRow(IDC_ORNAMENT_LIST, RowShowing("首"), ID_ORNAMENT_UNEQUIP);
    const CharacterData saved = Saved();
    EXPECT_EQ(saved.GetEquippedOrnament("首").name, "");
    EXPECT_EQ(saved.GetEquippedOrnament("その他").name, "聖印");
    ASSERT_EQ(saved.GetOrnamentCount(), 2);
    EXPECT_EQ(saved.GetOrnament(0).name, "器用の指輪");
    EXPECT_EQ(saved.GetOrnament(1).name, "守りの護符");
}

// The names a list shows from its first movable row on.
Strings Column(int listId, int firstRow, int column) {
    Strings names;
    const Rows rows = ListCells(listId);
    for (std::size_t row = static_cast<std::size_t>(firstRow); row < rows.size(); ++row)
        names.push_back(rows[row][static_cast<std::size_t>(column)]);
    return names;
}

// 上へ and 下へ move the selected entry and the selection with it: the same
// command again moves it on. Each list takes its own selected row, whatever
// the other lists have selected.
TEST_F(SheetRefreshTest, MovedEntriesKeepTheSelectionAndMoveOnAgain) {
    LoadSample();
    CharacterData character = KnownCharacter();
    character.SetWeapon(1, SampleWeapon("短弓"));
    character.SetWeapon(2, SampleWeapon("大剣"));
    character.SetProtector(2, SampleProtector("四脚の鎧"));
    character.SetOrnament(1, SampleOrnament("魔晶の指輪"));
    character.SetOrnament(2, SampleOrnament("第三の腕帯"));
    StartWith(character);
    const int carried = static_cast<int>(kParts.size());
    const struct {
        int list;
        int up;
        int down;
        int first;   // the first row that moves
        int column;  // the name's column
        Strings names;
    } cases[] = {
        {IDC_WEAPON_LIST, ID_WEAPON_UP, ID_WEAPON_DOWN, 0, 0, {"長剣", "短弓", "大剣"}},
        {IDC_PROTECTOR_LIST, ID_PROTECTOR_UP, ID_PROTECTOR_DOWN, 0, 0, {"革鎧", "小盾", "四脚の鎧"}},
        {IDC_ORNAMENT_LIST, ID_ORNAMENT_UP, ID_ORNAMENT_DOWN, carried, 1, {"器用の指輪", "魔晶の指輪", "第三の腕帯"}},
        {IDC_ITEM_LIST, ID_ITEM_UP, ID_ITEM_DOWN, 0, 0, {"背負い袋", "傷薬", "松明(6本)"}},
    };
    const int lists[] = {IDC_WEAPON_LIST, IDC_PROTECTOR_LIST, IDC_ORNAMENT_LIST, IDC_ITEM_LIST};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        ASSERT_EQ(Column(c.list, c.first, c.column), c.names);
        // The other lists' selections lie elsewhere: the last row.
        for (const int other : lists)
            if (other != c.list) SelectRow(other, RowCount(other) - 1);
        SelectRow(c.list, c.first);
        const Strings down = {c.names[1], c.names[2], c.names[0]};
        for (int step = 1; step <= 2; ++step) RightClickSelected(c.list, c.down);
        EXPECT_EQ(Column(c.list, c.first, c.column), down);
        EXPECT_EQ(FirstSelectedRow(SheetControl(c.list)), c.first + 2);
        for (int step = 1; step <= 2; ++step) RightClickSelected(c.list, c.up);
        EXPECT_EQ(Column(c.list, c.first, c.column), c.names);
        EXPECT_EQ(FirstSelectedRow(SheetControl(c.list)), c.first);
        for (const int other : lists) {
            if (other != c.list) {
                EXPECT_EQ(FirstSelectedRow(SheetControl(other)), RowCount(other) - 1) << other;
            }
        }
    }
    // Moved twice down and up again: the file holds the lists as they were.
    const CharacterData saved = Saved();
    EXPECT_EQ(saved.GetWeapon(2).name, "大剣");
    EXPECT_EQ(saved.GetProtector(0).name, "革鎧");
    EXPECT_EQ(saved.GetOrnament(2).name, "第三の腕帯");
    EXPECT_EQ(saved.GetItem(1).name, "傷薬");
}

// What a refresh writes, read from the messages the window's controls
// receive.
bool IsRowWrite(UINT message) {
    switch (message) {
        case LVM_INSERTITEMA: case LVM_INSERTITEMW: case LVM_DELETEITEM: case LVM_DELETEALLITEMS:
        case LVM_SETITEMA: case LVM_SETITEMW: case LVM_SETITEMTEXTA: case LVM_SETITEMTEXTW: case LVM_SETITEMSTATE:
            return true;
    }
    return false;
}

// Every row or cell written to a list came while the list's redrawing was
// held off, every list held was let go again, and a list left empty was
// emptied in one call. The writes before `first` are the test's own. The
// number of lists that were written comes back.
int ExpectRowsWrittenWithRedrawingHeld(const ControlWriteLog& log, std::size_t first = 0) {
    std::map<HWND, bool> held;
    std::map<HWND, int> written;
    for (std::size_t i = first; i < log.Writes().size(); ++i) {
        const ControlWriteLog::Write& write = log.Writes()[i];
        const int id = GetDlgCtrlID(write.window);
        if (write.message == WM_SETREDRAW) {
            held[write.window] = write.wParam == FALSE;
        } else if (IsRowWrite(write.message)) {
            ++written[write.window];
            EXPECT_TRUE(held[write.window]) << "a row written with redrawing on, list " << id;
            if (write.message == LVM_DELETEITEM) {
                EXPECT_GT(SendMessageA(write.window, LVM_GETITEMCOUNT, 0, 0), 0)
                    << "an emptied list deleted row by row, list " << id;
            }
        }
    }
    for (const auto& [list, stillHeld] : held)
        EXPECT_FALSE(stillHeld) << "redrawing left off, list " << GetDlgCtrlID(list);
    return static_cast<int>(written.size());
}

TEST_F(SheetRefreshTest, SwitchingCharactersRewritesEachListWithRedrawingHeldOff) {
    LoadSample();
    WriteCharacters({KnownCharacter(), CharacterData()});
    Start();
    for (const int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        ControlWriteLog log({GetMainWindow(), GetMainSheet()});
        ChooseTab(tab);
        DispatchPending();
        // The known character's lists hold rows, the blank one's none but
        // the body parts of the accessories.
        EXPECT_GE(ExpectRowsWrittenWithRedrawingHeld(log), 8);
    }
    ExpectKnownCharacterShown();
}

// Leaving a field with nothing changed shows the whole sheet again: since
// nothing differs, no control is written, neither the lists' column
// titles nor the tab's label.
TEST_F(SheetRefreshTest, LeavingAFieldWithNothingChangedWritesNoControl) {
    LoadSample();
    WriteCharacters({KnownCharacter(), TwoPageTamer()});
    Start();
    for (const int tab : {0, 1}) {
        ChooseTab(tab);
        for (const int field : {IDC_NICKNAME, IDC_NAME, IDC_BASE_FIRST, IDC_DICE_FIRST + 2, IDC_MONEY, IDC_MEMO}) {
            SCOPED_TRACE(testing::Message() << "tab " << tab << ", field " << field);
            SetFocus(SheetControl(field));
            DispatchPending();
            ControlWriteLog log({GetMainWindow(), GetMainSheet()});
            SetFocus(SheetControl(IDC_TITLE));
            DispatchPending();
            EXPECT_TRUE(log.Writes().empty()) << log.Describe();
        }
    }
}

// A tick of an equip box writes only the fields that follow from it: no
// list row, column title or tab label that stays as it was; a tick back
// leaves the sheet as it was.
TEST_F(SheetRefreshTest, TickingAnEquipBoxWritesOnlyTheFieldsItChanges) {
    LoadSample();
    WriteCharacters({KnownCharacter()});
    Start();
    ASSERT_GT(RowCount(IDC_PROTECTOR_LIST), 0);
    const bool equipped = RowChecked(IDC_PROTECTOR_LIST, 0);
    for (const bool ticked : {!equipped, equipped}) {
        SCOPED_TRACE(ticked);
        ControlWriteLog log({GetMainWindow(), GetMainSheet()});
        TickRow(IDC_PROTECTOR_LIST, 0, ticked);
        DispatchPending();
        // The first write is the tick itself; the rest are texts of fields.
        ASSERT_FALSE(log.Writes().empty());
        EXPECT_EQ(log.Writes().front().message, static_cast<UINT>(LVM_SETITEMSTATE));
        int texts = 0;
        for (std::size_t i = 1; i < log.Writes().size(); ++i) {
            const UINT message = log.Writes()[i].message;
            if (message == WM_SETTEXT || message == EM_REPLACESEL)
                ++texts;
            else
                ADD_FAILURE() << "not a field's text:\n" << log.Describe();
        }
        EXPECT_GT(texts, 0) << "the armour's values are not shown";
        EXPECT_EQ(RowChecked(IDC_PROTECTOR_LIST, 0), ticked);
    }
    ExpectKnownCharacterShown();
}

// The windows a step wrote (ControlWriteLog) are the ones that may repaint,
// with what lies inside them (a list's header, a combo's edit).
std::vector<HWND> Written(const ControlWriteLog& log) {
    std::vector<HWND> windows;
    for (const ControlWriteLog::Write& write : log.Writes()) windows.push_back(write.window);
    return windows;
}

// The labels of the tab strip from `first` on, in the tab's coordinates.
std::vector<RECT> LabelsFrom(int first) {
    std::vector<RECT> labels;
    for (int index = first; index < TabCount(); ++index) {
        RECT label = {};
        SendMessageA(GetMainTab(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&label));
        labels.push_back(label);
    }
    return labels;
}

// A key in the nickname repaints the field and the tab strip alone: the
// renamed label and those after it, where they stood and where they stand
// now, so that a shorter label leaves no old pixels behind.
TEST_F(SheetRefreshTest, AKeyInTheNicknameRepaintsTheFieldAndTheRenamedLabelAlone) {
    LoadSample();
    WriteCharacters({KnownCharacter(), TwoPageTamer()});
    Start();
    HWND nickname = SheetControl(IDC_NICKNAME);
    struct Key {
        wchar_t typed;
        const char* shown;
    };
    for (const Key key : {Key{VK_BACK, "ソ表アリ"}, Key{VK_BACK, "ソ表ア"}, Key{L'ン', "ソ表アン"}}) {
        SCOPED_TRACE(key.shown);
        SetFocus(nickname);
        SendMessageA(nickname, EM_SETSEL, 100, 100);
        PaintMainWindow();
        const std::vector<RECT> before = LabelsFrom(0);
        SendMessageW(nickname, WM_CHAR, key.typed, 1);
        EXPECT_EQ(Sheet(IDC_NICKNAME), key.shown);
        EXPECT_EQ(TabText(0), key.shown);
        EXPECT_EQ(RepaintedOutside({}, {nickname, GetMainTab()}), std::vector<std::string>());
        for (const std::vector<RECT>& labels : {before, LabelsFrom(0)})
            for (const RECT& label : labels)
                EXPECT_TRUE(UpdateRegionHolds(GetMainTab(), label))
                    << label.left << "," << label.top << " " << label.right << "," << label.bottom;
    }
    EXPECT_EQ(Character().GetNickname(), "ソ表アン");
}

// A key in a number field repaints the field and the fields it changes,
// nothing else: no whole sheet, no list or label that stays as it was.
// Switching characters repaints the tab strip and what the switch writes.
TEST_F(SheetRefreshTest, OnlyWhatAStepWritesIsRepainted) {
    LoadSample();
    WriteCharacters({KnownCharacter(), TwoPageTamer()});
    Start();
    HWND growth = SheetControl(IDC_GROWTH_FIRST + 1);
    SetFocus(growth);
    SendMessageA(growth, EM_SETSEL, 100, 100);
    PaintMainWindow();
    {
        ControlWriteLog log({GetMainWindow(), GetMainSheet()});
        SendMessageW(growth, WM_CHAR, L'7', 1);
        std::vector<HWND> allowed = Written(log);
        allowed.push_back(growth);
        EXPECT_EQ(RepaintedOutside({}, allowed), std::vector<std::string>());
        EXPECT_FALSE(log.Writes().empty()) << "the totals are not shown";
    }
    for (const int tab : {1, 0, 1}) {
        SCOPED_TRACE(tab);
        PaintMainWindow();
        ControlWriteLog log({GetMainWindow(), GetMainSheet()});
        ChooseTab(tab);
        std::vector<HWND> allowed = Written(log);
        allowed.push_back(GetMainTab());
        EXPECT_EQ(RepaintedOutside({}, allowed), std::vector<std::string>());
    }
    // Deleting the first character: both labels move or go, and where they
    // stood is repainted.
    ChooseTab(0);
    PaintMainWindow();
    const std::vector<RECT> labels = LabelsFrom(0);
    Command(ID_CHARACTER_DELETE);
    ASSERT_EQ(TabCount(), 1);
    for (const RECT& label : labels) EXPECT_TRUE(UpdateRegionHolds(GetMainTab(), label));
}

// The titles of a sheet list's columns, as its header shows them.
std::vector<std::string> HeaderTitles(HWND list) {
    HWND header = ListView_GetHeader(list);
    std::vector<std::string> titles;
    const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < count; ++column) titles.push_back(GetListViewColumnTitle(list, column));
    return titles;
}

// Switching characters rewrites the lists' rows; a header whose titles stay
// as they were is not repainted with them.
TEST_F(SheetRefreshTest, ListsRewrittenBySwitchingLeaveTheirHeadersAlone) {
    LoadSample();
    WriteCharacters({KnownCharacter(), TwoPageTamer()});
    Start();
    const int lists[] = {IDC_SKILL_LIST, IDC_BATTLE_SKILL_LIST, IDC_TECHNIQUE_LIST, IDC_LANGUAGE_LIST,
                         IDC_FAIRY_LIST, IDC_WEAPON_LIST,       IDC_PROTECTOR_LIST, IDC_ORNAMENT_LIST,
                         IDC_MAGIC_LIST, IDC_ITEM_LIST};
    for (const int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        std::vector<std::vector<std::string>> titles;
        for (const int id : lists) titles.push_back(HeaderTitles(SheetControl(id)));
        PaintMainWindow();
        ChooseTab(tab);
        int rewritten = 0;
        for (std::size_t i = 0; i < std::size(lists); ++i) {
            HWND list = SheetControl(lists[i]);
            if (!GetUpdateRect(list, nullptr, FALSE)) continue;
            ++rewritten;
            if (HeaderTitles(list) != titles[i]) continue;
            EXPECT_FALSE(GetUpdateRect(ListView_GetHeader(list), nullptr, FALSE)) << "list " << lists[i];
        }
        EXPECT_GE(rewritten, 3);
    }
}

}  // namespace
