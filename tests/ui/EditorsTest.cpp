#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "character/CharacterFileReader.h"
#include "manager/DialogIds.h"
#include "manager/EditorDialogIds.h"
#include "manager/EquipmentEditors.h"
#include "manager/ListEditors.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/DialogSurvey.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// As the user picks an entry: the selection, then the combo's notification.
void Choose(HWND dialog, int id, const std::string& text) {
    HWND combo = Item(dialog, id);
    const Strings items = ComboItems(combo);
    int index = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) index = static_cast<int>(i);
    if (index < 0) {
        ADD_FAILURE() << "no entry " << text;
        return;
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// As the user types into an edit; the edit's own notification is sent as
// well, since not every edit sends it for a text set from outside.
void Type(HWND dialog, int id, const std::string& text) {
    SetItemText(dialog, id, text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(Item(dialog, id)));
}

// As the user types into a combo box's edit field: the list has no
// selection then.
void TypeName(HWND dialog, int id, const std::string& text) {
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetItemText(dialog, id, text);
}

int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != FALSE; }
std::string ComboText(HWND dialog, int id) { return GetComboText(Item(dialog, id)); }

HWND SheetList(int id) { return GetDlgItem(GetMainSheet(), id); }
std::string Cell(int list, int row, int column) { return GetListViewCellText(SheetList(list), row, column); }
int RowCount(int list) { return static_cast<int>(SendMessageA(SheetList(list), LVM_GETITEMCOUNT, 0, 0)); }
bool RowChecked(int list, int row) {
    const auto state = SendMessageA(SheetList(list), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// Selects one row of a sheet list, or none (-1), as a click would.
void SelectRow(int list, int row) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    SendMessageA(SheetList(list), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (row < 0) return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(SheetList(list), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::set<unsigned> EffectiveWeapons() { return GetCurrentCharacter().GetWeaponList().effective; }

// The main window and sheet from the real resources on the sample
// database; each editor opens as the sheet opens it: its template, the
// sheet as owner, parameter 0.
class EditorsTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        if (IsSkipped()) return;
        Start();
    }

    static CharacterData& Character() { return GetCurrentCharacter(); }

    static WeaponData Weapon(const std::string& name) { return database.weapons.FindByName(name); }
    static ProtectorData Protector(const std::string& name) { return database.protectors.FindByName(name); }
    static OrnamentData Ornament(const std::string& name) { return database.ornaments.FindByName(name); }
};

// Rows 0 and 1: 大剣 equipped, 重剣 (later in their duplicate group) not.
void ArmWithTwoSwords(CharacterData& character) {
    character.SetWeapon(0, database.weapons.FindByName("大剣"));
    character.EquipWeapon(0);
    character.SetWeapon(1, database.weapons.FindByName("重剣"));
    RefreshMainDialog();
}

TEST_F(EditorsTest, WeaponEditorShowsTheSelectedRowAndCancelPutsEverythingBack) {
    ArmWithTwoSwords(Character());
    const std::string before = Character().GetWeapon(1).Serialize();
    const std::string sheetStrength = Cell(IDC_WEAPON_LIST, 0, 3);
    SelectRow(IDC_WEAPON_LIST, 1);

    const INT_PTR result = Open("WEAPONDLG", WeaponDlgProc, [&](HWND dialog) {
        EXPECT_EQ(GetText(dialog), "武器");
        EXPECT_EQ(ComboText(dialog, IDC_WEAPON_CATEGORY), "剣");
        EXPECT_EQ(ComboText(dialog, IDC_WEAPON_RANK), "A");
        EXPECT_EQ(ComboText(dialog, IDC_WEAPON_NAME), "重剣");
        EXPECT_EQ(ComboItems(Item(dialog, IDC_WEAPON_NAME)), (Strings{"", "銀の細剣", "重剣"}));
        EXPECT_EQ(ComboItems(Item(dialog, IDC_WEAPON_RANK)), (Strings{"B", "A", "S", "L"}));
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_USAGE), "両手");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_CODE), "[追加ダメージ(能力値)]+6,[必要筋力]-3");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_REMARKS), "重さを力に変える。");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_PRICE), "3500");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_HONOUR), "5");
        EXPECT_FALSE(Checked(dialog, IDC_WEAPON_DECLARED));
        // The row's values, with the entry in force while the editor is open.
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_STRENGTH), "22");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_STRENGTH_REVISION), "-3");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_STRENGTH_TOTAL), "19");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_POWER_TOTAL), "34");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_ACCURACY_LEVEL), "―");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_DAMAGE_ABILITY), "―");
        EXPECT_FALSE(Enabled(dialog, IDC_WEAPON_POWER_LEVEL));
        EXPECT_TRUE(Character().IsWeaponEquipped(1));
        EXPECT_EQ(EffectiveWeapons(), (std::set<unsigned>{1}));

        // Another record, and a typed base value with its row following.
        Choose(dialog, IDC_WEAPON_NAME, "銀の細剣");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_POWER), "13");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_CODE), "(不死者)追加ダメージ+2");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_STRENGTH_TOTAL), "8");
        Type(dialog, IDC_WEAPON_ACCURACY, "4");
        EXPECT_EQ(Character().GetWeapon(1).accuracy, 4);
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_ACCURACY_TOTAL), std::to_string(Character().GetWeaponAccuracy(1)));
        Type(dialog, IDC_WEAPON_CODE, "[必要筋力]+10");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_STRENGTH_REVISION), "10");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_STRENGTH_TOTAL), "18");
        // An emptied base field is left as typed.
        Type(dialog, IDC_WEAPON_POWER, "");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_POWER), "");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_POWER_TOTAL), "0");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(Character().GetWeaponCount(), 2);
    EXPECT_EQ(Character().GetWeapon(1).Serialize(), before);
    EXPECT_FALSE(Character().IsWeaponEquipped(1));
    EXPECT_TRUE(Character().IsWeaponEquipped(0));
    EXPECT_EQ(EffectiveWeapons(), (std::set<unsigned>{0}));
    // The sheet, which refreshes nothing after Cancel, still tells the truth.
    RefreshSheet();
    EXPECT_FALSE(RowChecked(IDC_WEAPON_LIST, 1));
    EXPECT_TRUE(RowChecked(IDC_WEAPON_LIST, 0));
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 3), sheetStrength);
}

TEST_F(EditorsTest, WeaponEditorOkKeepsTheEditsAndTheSheetShowsThem) {
    ArmWithTwoSwords(Character());
    SelectRow(IDC_WEAPON_LIST, 0);
    const INT_PTR result = Open("WEAPONDLG", WeaponDlgProc, [&](HWND dialog) {
        // A new category lists its own names; the typed name stays.
        Choose(dialog, IDC_WEAPON_CATEGORY, "斧");
        EXPECT_EQ(ComboItems(Item(dialog, IDC_WEAPON_NAME)), (Strings{"", "戦斧", "手斧"}));
        EXPECT_EQ(ComboText(dialog, IDC_WEAPON_NAME), "大剣");
        EXPECT_EQ(Character().GetWeapon(0).category, "斧");
        Choose(dialog, IDC_WEAPON_NAME, "手斧");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_USAGE), "片手投");
        EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_RANGE), "10");
        SetItemText(dialog, IDC_WEAPON_PRICE, "999");
        Click(dialog, IDC_WEAPON_DECLARED);
        SetItemText(dialog, IDC_WEAPON_REMARKS, "愛用");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const WeaponData kept = Character().GetWeapon(0);
    EXPECT_EQ(kept.name, "手斧");
    EXPECT_EQ(kept.category, "斧");
    EXPECT_EQ(kept.price, 999);
    EXPECT_EQ(kept.declared, 1);
    EXPECT_EQ(kept.remarks, "愛用");
    EXPECT_TRUE(Character().IsWeaponEquipped(0));
    RefreshSheet();  // what the sheet does on 1
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 0), "手斧");
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 1), "斧/B");
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 2), "片手投");
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 10), "愛用");
}

// With no row selected the editor makes a new entry at once; Cancel or an
// empty name on OK takes it away again.
TEST_F(EditorsTest, WeaponEditorWithoutASelectionAddsAWeapon) {
    ArmWithTwoSwords(Character());
    SelectRow(IDC_WEAPON_LIST, -1);
    EXPECT_EQ(Open("WEAPONDLG", WeaponDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(Character().GetWeaponCount(), 3);
                       EXPECT_EQ(ComboText(dialog, IDC_WEAPON_NAME), "");
                       EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_POWER), "0");
                       TypeName(dialog, IDC_WEAPON_NAME, "書きかけ");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_EQ(Character().GetWeaponCount(), 2);

    EXPECT_EQ(Open("WEAPONDLG", WeaponDlgProc,
                   [&](HWND dialog) {
                       Choose(dialog, IDC_WEAPON_CATEGORY, "槍");
                       Choose(dialog, IDC_WEAPON_RANK, "B");
                       Choose(dialog, IDC_WEAPON_NAME, "長槍");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    ASSERT_EQ(Character().GetWeaponCount(), 3);
    EXPECT_EQ(Character().GetWeapon(2).name, "長槍");
    EXPECT_TRUE(Character().IsWeaponEquipped(2));

    // Clearing the name on OK removes the row.
    SelectRow(IDC_WEAPON_LIST, -1);
    RefreshSheet();
    SelectRow(IDC_WEAPON_LIST, 0);
    EXPECT_EQ(Open("WEAPONDLG", WeaponDlgProc,
                   [&](HWND dialog) {
                       TypeName(dialog, IDC_WEAPON_NAME, "");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    ASSERT_EQ(Character().GetWeaponCount(), 2);
    EXPECT_EQ(Character().GetWeapon(0).name, "重剣");
    RefreshSheet();
    EXPECT_EQ(RowCount(IDC_WEAPON_LIST), 2);
    EXPECT_EQ(Cell(IDC_WEAPON_LIST, 0, 0), "重剣");
}

// A category the table does not hold is shown as stored: a prefix search
// would have put "打撃" in its place.
TEST_F(EditorsTest, StoredNamesAreShownExactlyAndKept) {
    WeaponData club = Weapon("戦鎚");
    club.category = "打";
    Character().SetWeapon(0, club);
    RefreshMainDialog();
    SelectRow(IDC_WEAPON_LIST, 0);
    EXPECT_EQ(Open("WEAPONDLG", WeaponDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(Selection(dialog, IDC_WEAPON_CATEGORY), CB_ERR);
                       EXPECT_EQ(ComboText(dialog, IDC_WEAPON_CATEGORY), "打");
                       EXPECT_EQ(ComboItems(Item(dialog, IDC_WEAPON_NAME)), Strings{""});
                       Click(dialog, IDOK);
                   }),
              IDOK);
    EXPECT_EQ(Character().GetWeapon(0).category, "打");
}

TEST_F(EditorsTest, ArmourEditorShowsItsRowsAndCancelTakesItsEquippingBack) {
    Character().SetProtector(0, Protector("革鎧"));
    Character().EquipProtector(0);
    Character().SetProtector(1, Protector("板金鎧"));
    RefreshMainDialog();
    const int defense = Character().GetDefense();
    SelectRow(IDC_PROTECTOR_LIST, 1);
    EXPECT_EQ(Open("PROTECTORDLG", ProtectorDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "防具");
                       EXPECT_EQ(ComboText(dialog, IDC_PROTECTOR_CATEGORY), "金属鎧");
                       EXPECT_EQ(GetItemText(dialog, IDC_PROTECTOR_STRENGTH), "18");
                       EXPECT_EQ(GetItemText(dialog, IDC_PROTECTOR_EVASION), "-1");
                       EXPECT_EQ(GetItemText(dialog, IDC_PROTECTOR_DEFENSE_TOTAL), "7");
                       EXPECT_EQ(GetItemText(dialog, IDC_PROTECTOR_REMARKS), "重いが頑丈。");
                       EXPECT_TRUE(Character().IsProtectorEquipped(1));
                       EXPECT_FALSE(Character().GetProtectorList().effective.count(0));
                       Type(dialog, IDC_PROTECTOR_CODE, "[防護点]+2");
                       EXPECT_EQ(GetItemText(dialog, IDC_PROTECTOR_DEFENSE_REVISION), "2");
                       EXPECT_EQ(GetItemText(dialog, IDC_PROTECTOR_DEFENSE_TOTAL), "9");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_FALSE(Character().IsProtectorEquipped(1));
    EXPECT_EQ(Character().GetProtector(1).code, "");
    EXPECT_EQ(Character().GetProtectorList().effective, (std::set<unsigned>{0}));
    EXPECT_EQ(Character().GetDefense(), defense);

    EXPECT_EQ(Open("PROTECTORDLG", ProtectorDlgProc,
                   [&](HWND dialog) {
                       Type(dialog, IDC_PROTECTOR_DEFENSE, "9");
                       EXPECT_EQ(GetItemText(dialog, IDC_PROTECTOR_DEFENSE_TOTAL), "9");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    EXPECT_EQ(Character().GetProtector(1).defence, 9);
    EXPECT_TRUE(Character().IsProtectorEquipped(1));
    RefreshSheet();
    EXPECT_TRUE(RowChecked(IDC_PROTECTOR_LIST, 1));
    EXPECT_EQ(Cell(IDC_PROTECTOR_LIST, 1, 4), "9");
}

// The accessory list shows the body parts first; a part's row edits what
// it wears, a carried row that accessory.
TEST_F(EditorsTest, AccessoryEditorWearsAndKeepsAccessoriesOnTheirParts) {
    const std::vector<PartData> parts = Character().GetParts();
    int hand = -1;
    int neck = -1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == "手") hand = static_cast<int>(i);
        if (parts[i].name == "首") neck = static_cast<int>(i);
    }
    ASSERT_GE(hand, 0);
    ASSERT_GE(neck, 0);
    Character().SetOrnament(0, Ornament("器用の指輪"));
    Character().EquipOrnament("手", 0);
    Character().SetOrnament(0, Ornament("聖印"));
    RefreshMainDialog();
    const int dexterity = Character().GetAbility("器用度");

    SelectRow(IDC_ORNAMENT_LIST, hand);
    EXPECT_EQ(Open("ORNAMENTDLG", OrnamentDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "装飾品");
                       EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_NAME), "器用の指輪");
                       EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_CATEGORY), "指輪");
                       EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_PART), "手");
                       EXPECT_EQ(ComboItems(Item(dialog, IDC_ORNAMENT_PART)), (Strings{"", "手"}));
                       EXPECT_EQ(GetItemText(dialog, IDC_ORNAMENT_CODE), "器用度+2");
                       EXPECT_EQ(Character().GetEquippedOrnament("手").name, "");
                       SetItemText(dialog, IDC_ORNAMENT_REMARKS, "借り物");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_EQ(Character().GetEquippedOrnament("手").name, "器用の指輪");
    EXPECT_EQ(Character().GetEquippedOrnament("手").remarks, "");
    EXPECT_EQ(Character().GetOrnamentCount(), 1);
    EXPECT_EQ(Character().GetAbility("器用度"), dexterity);

    // The carried 聖印 (a 小物) onto the neck.
    SelectRow(IDC_ORNAMENT_LIST, static_cast<int>(parts.size()));
    EXPECT_EQ(Open("ORNAMENTDLG", OrnamentDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_NAME), "聖印");
                       EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_PART), "");
                       EXPECT_EQ(ComboItems(Item(dialog, IDC_ORNAMENT_PART)).size(), parts.size() + 1);
                       Choose(dialog, IDC_ORNAMENT_PART, "首");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    EXPECT_EQ(Character().GetEquippedOrnament("首").name, "聖印");
    EXPECT_EQ(Character().GetOrnamentCount(), 0);
    ShowOrnaments();
    RefreshSheet();
    EXPECT_EQ(Cell(IDC_ORNAMENT_LIST, neck, 1), "聖印");
    EXPECT_EQ(RowCount(IDC_ORNAMENT_LIST), static_cast<int>(parts.size()));

    // The ring, taken off its part by clearing the part, stays carried.
    SelectRow(IDC_ORNAMENT_LIST, hand);
    EXPECT_EQ(Open("ORNAMENTDLG", OrnamentDlgProc,
                   [&](HWND dialog) {
                       Choose(dialog, IDC_ORNAMENT_PART, "");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    EXPECT_EQ(Character().GetEquippedOrnament("手").name, "");
    ASSERT_EQ(Character().GetOrnamentCount(), 1);
    EXPECT_EQ(Character().GetOrnament(0).name, "器用の指輪");
    ShowOrnaments();
    EXPECT_EQ(Cell(IDC_ORNAMENT_LIST, static_cast<int>(parts.size()), 1), "器用の指輪");
}

// A name or category with a separator of the item line is stored in the
// form the file keeps, shown so by the sheet and by the editor again, and
// read back the same from the saved file.
TEST_F(EditorsTest, ItemEditorStoresWhatTheFileCanHold) {
    ItemData rope = database.items.FindByName("ロープ(10m)");
    rope.quantity = 2;
    Character().SetItem(0, rope);
    RefreshMainDialog();
    SelectRow(IDC_ITEM_LIST, 0);
    EXPECT_EQ(Open("ITEMDLG", ItemDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "道具");
                       EXPECT_EQ(ComboText(dialog, IDC_ITEM_NAME), "ロープ(10m)");
                       EXPECT_EQ(GetItemText(dialog, IDC_ITEM_QUANTITY), "2");
                       Choose(dialog, IDC_ITEM_CATEGORY, "薬品");
                       EXPECT_EQ(ComboItems(Item(dialog, IDC_ITEM_NAME)), (Strings{"", "傷薬", "魔香水"}));
                       EXPECT_EQ(ComboText(dialog, IDC_ITEM_NAME), "ロープ(10m)");
                       TypeName(dialog, IDC_ITEM_NAME, "縄:長");
                       SetItemText(dialog, IDC_ITEM_QUANTITY, "5");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    EXPECT_EQ(Character().GetItem(0).name, "縄：長");
    EXPECT_EQ(Character().GetItem(0).category, "薬品");
    EXPECT_EQ(Character().GetItem(0).quantity, 5);
    ShowItems();
    EXPECT_EQ(Cell(IDC_ITEM_LIST, 0, 0), "縄：長");
    EXPECT_EQ(Cell(IDC_ITEM_LIST, 0, 2), "5");

    EXPECT_EQ(Open("ITEMDLG", ItemDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(ComboText(dialog, IDC_ITEM_NAME), "縄：長");
                       // Choosing a record takes its quantity, 0.
                       Choose(dialog, IDC_ITEM_NAME, "傷薬");
                       EXPECT_EQ(GetItemText(dialog, IDC_ITEM_QUANTITY), "0");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_EQ(Character().GetItem(0).name, "縄：長");
    EXPECT_EQ(Character().GetItem(0).quantity, 5);

    ASSERT_EQ(Character().Save(program.File("c.txt")), 1);
    CharacterData loaded;
    ASSERT_EQ(loaded.Load(program.File("c.txt")), 1);
    ASSERT_EQ(loaded.GetItemCount(), 1);
    EXPECT_EQ(loaded.GetItem(0).name, "縄：長");
    EXPECT_EQ(loaded.GetItem(0).quantity, 5);
}

TEST_F(EditorsTest, SkillEditorSetsClassesAndLevels) {
    // A class that begins like the stored one follows it in the table: a
    // prefix search from the second entry on would pick it instead.
    ASSERT_EQ(database.skills.records.front().name, "剣士");
    SkillData trainee = database.skills.FindByName("剣士");
    trainee.name = "剣士見習い";
    database.skills.records.insert(database.skills.records.begin() + 1, trainee);
    Character().SetSkills({{database.skills.FindByName("剣士"), 3}, {database.skills.FindByName("斥候"), 2}});
    RefreshMainDialog();

    const auto range = [](HWND dialog, int row) {
        int low = -1;
        int high = -1;
        SendDlgItemMessageA(dialog, IDC_CLASS_SPIN_FIRST + row, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                            reinterpret_cast<LPARAM>(&high));
        return std::make_pair(low, high);
    };
    EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "技能");
                       EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST), "剣士");
                       EXPECT_EQ(GetItemText(dialog, IDC_CLASS_LEVEL_FIRST), "3");
                       EXPECT_EQ(range(dialog, 0), std::make_pair(0, 15));
                       EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST + 1), "斥候");
                       EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST + 2), "");
                       // A row without a class shows level 0, and the up-down goes no higher.
                       EXPECT_EQ(GetItemText(dialog, IDC_CLASS_LEVEL_FIRST + 2), "0");
                       EXPECT_EQ(range(dialog, 2), std::make_pair(0, 0));
                       // A chosen class gives its row the class's range.
                       Choose(dialog, IDC_CLASS_NAME_FIRST + 2, "料理人");
                       EXPECT_EQ(range(dialog, 2), std::make_pair(0, 10));
                       SetItemText(dialog, IDC_CLASS_LEVEL_FIRST + 2, "4");
                       SetItemText(dialog, IDC_CLASS_LEVEL_FIRST + 1, "0");
                       // Naming a class twice keeps the upper row's level.
                       Choose(dialog, IDC_CLASS_NAME_FIRST + 3, "剣士");
                       SetItemText(dialog, IDC_CLASS_LEVEL_FIRST + 3, "9");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    const std::vector<SkillEntry> skills = Character().GetSkills();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].first.name, "剣士");
    EXPECT_EQ(skills[0].second, 3);
    EXPECT_EQ(skills[1].first.name, "料理人");
    EXPECT_EQ(skills[1].second, 4);
    ShowSkills();
    ShowBattleSkills();
    ShowExperience();
    RefreshSheet();
    EXPECT_EQ(RowCount(IDC_SKILL_LIST), 2);
    EXPECT_EQ(Cell(IDC_SKILL_LIST, 1, 0), "料理人");
    EXPECT_EQ(Cell(IDC_SKILL_LIST, 1, 1), "4");

    EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                   [&](HWND dialog) {
                       Choose(dialog, IDC_CLASS_NAME_FIRST, "学者");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_EQ(Character().GetSkills().size(), 2u);
    EXPECT_EQ(Character().GetSkills()[0].first.name, "剣士");
}

// A level typed as the input method gives it, full-width digits whole,
// through the dialog's own loop: the field shows it and OK stores it, as
// every number field reads it. A level emptied and typed anew so keeps
// the class.
TEST_F(EditorsTest, ClassLevelsTakeFullWidthDigits) {
    Character().SetSkills({{database.skills.FindByName("剣士"), 3}, {database.skills.FindByName("斥候"), 2}});
    RefreshMainDialog();
    struct Way {
        const char* name;
        std::function<void(HWND)> give;
    };
    const Way ways[] = {
        {"Unicode key input", [](HWND) { SendUnicodeKeys("２"); }},
        {"WM_CHAR", [](HWND field) { PostMessageW(field, WM_CHAR, Wide("２")[0], 1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::optional<AfterInput> after;
        std::string shown;
        EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                       [&](HWND dialog) {
                           HWND field = GetDlgItem(dialog, IDC_CLASS_LEVEL_FIRST);
                           SetForegroundWindow(dialog);
                           SetFocus(field);
                           SendMessageA(field, EM_SETSEL, 0, -1);
                           SendMessageA(field, WM_CLEAR, 0, 0);
                           way.give(field);
                           after.emplace([&shown, dialog, field] {
                               shown = GetText(field);
                               PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                           });
                       }),
                  IDOK);
        EXPECT_EQ(shown, "２");
        const std::vector<SkillEntry> skills = Character().GetSkills();
        ASSERT_EQ(skills.size(), 2u);
        EXPECT_EQ(skills[0].first.name, "剣士");
        EXPECT_EQ(skills[0].second, 2);
        Character().SetSkills({{database.skills.FindByName("剣士"), 3}, {database.skills.FindByName("斥候"), 2}});
    }
}

// A class level typed key by key is read as every number field reads it:
// the input method's plus, minus (ー) and spaces too, within the class's
// range. A field left shows the level OK stores, and OK stores it; text
// with no number keeps the row's level.
TEST_F(EditorsTest, ClassLevelsReadSignsAndSpacesAsEveryNumberField) {
    const struct {
        const char* typed;
        const char* shown;
        int level;  // 0: the class is dropped
    } cases[] = {
        {"＋３", "3", 3}, {"ー３", "0", 0}, {"　３", "3", 3}, {" 3", "3", 3},
        {"+3", "3", 3},   {"abc", "2", 2},  {"99", "15", 15}, {"３ｘ", "3", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Character().SetSkills(
            {{database.skills.FindByName("剣士"), 2}, {database.skills.FindByName("斥候"), 2}});
        RefreshMainDialog();
        std::string left;
        EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                       [&](HWND dialog) {
                           SetForegroundWindow(dialog);
                           HWND field = Item(dialog, IDC_CLASS_LEVEL_FIRST);
                           TypeAndLeave(field, c.typed, Item(dialog, IDC_CLASS_LEVEL_FIRST + 1));
                           left = GetText(field);
                           // Typed again, and OK taken with the field still being typed in.
                           ClearAndType(field, c.typed);
                           SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                       }),
                  IDOK);
        EXPECT_EQ(left, c.shown);
        const std::vector<SkillEntry> skills = Character().GetSkills();
        ASSERT_FALSE(skills.empty());
        if (c.level == 0) {
            EXPECT_EQ(skills.size(), 1u);
            EXPECT_EQ(skills[0].first.name, "斥候");
        } else {
            EXPECT_EQ(skills[0].first.name, "剣士");
            EXPECT_EQ(skills[0].second, c.level);
        }
    }

    // New rows: a class whose level is typed with the full-width plus is
    // stored at it; one whose level holds no number is not dropped.
    Character().SetSkills({{database.skills.FindByName("剣士"), 2}});
    RefreshMainDialog();
    EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                   [&](HWND dialog) {
                       SetForegroundWindow(dialog);
                       Choose(dialog, IDC_CLASS_NAME_FIRST + 1, "料理人");
                       ClearAndType(Item(dialog, IDC_CLASS_LEVEL_FIRST + 1), "＋２");
                       Choose(dialog, IDC_CLASS_NAME_FIRST + 2, "斥候");
                       ClearAndType(Item(dialog, IDC_CLASS_LEVEL_FIRST + 2), "ー");
                       SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                   }),
              IDOK);
    std::vector<std::pair<std::string, int>> stored;
    for (const SkillEntry& entry : Character().GetSkills())
        stored.emplace_back(entry.first.name, entry.second);
    EXPECT_EQ(stored, (std::vector<std::pair<std::string, int>>{{"剣士", 2}, {"斥候", 1}, {"料理人", 2}}));
}

TEST_F(EditorsTest, LanguageEditorFollowsWhatEachLanguageAllows) {
    Character().SetLanguages({{database.languages.FindByName("共通語"), LanguageBits("11")},
                              {database.languages.FindByName("獣語"), LanguageBits("01")}});
    RefreshMainDialog();
    const auto speak = [](int row) { return IDC_LANGUAGE_SPEAK_FIRST + 2 * row; };
    const auto read = [](int row) { return IDC_LANGUAGE_READ_FIRST + 2 * row; };
    EXPECT_EQ(Open("LANGUAGEDLG", LanguageDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "言語");
                       EXPECT_EQ(ComboText(dialog, IDC_LANGUAGE_NAME_FIRST), "共通語");
                       EXPECT_TRUE(Checked(dialog, speak(0)));
                       EXPECT_TRUE(Checked(dialog, read(0)));
                       EXPECT_EQ(ComboText(dialog, IDC_LANGUAGE_NAME_FIRST + 1), "獣語");
                       EXPECT_TRUE(Checked(dialog, speak(1)));
                       EXPECT_FALSE(Enabled(dialog, read(1)));
                       EXPECT_TRUE(Enabled(dialog, read(2)));
                       // 古語 cannot be spoken: its 会話 box goes grey and empty.
                       Choose(dialog, IDC_LANGUAGE_NAME_FIRST + 1, "古語");
                       EXPECT_FALSE(Enabled(dialog, speak(1)));
                       EXPECT_FALSE(Checked(dialog, speak(1)));
                       EXPECT_TRUE(Enabled(dialog, read(1)));
                       Click(dialog, read(1));
                       // A chosen language without a box checked is dropped.
                       Choose(dialog, IDC_LANGUAGE_NAME_FIRST + 2, "森語");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    const std::vector<LanguageEntry> languages = Character().GetLanguages();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[1].first.name, "古語");
    EXPECT_EQ(languages[1].second, LanguageBits("10"));
    ShowLanguages();
    EXPECT_EQ(Cell(IDC_LANGUAGE_LIST, 1, 0), "古語");
    EXPECT_EQ(Cell(IDC_LANGUAGE_LIST, 1, 1), "");
    EXPECT_EQ(Cell(IDC_LANGUAGE_LIST, 1, 2), "○");
}

TEST_F(EditorsTest, TechniqueEditorKeepsEachKindsChoicesInTableOrder) {
    Character().SetTechniques({{"歌曲", {database.techniques.FindByName("勇気の歌")}}});
    RefreshMainDialog();
    EXPECT_EQ(Open("TECHNIQUEDLG", TechniqueDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "練体術/歌曲/錬成術/騎乗技");
                       HWND tab = Item(dialog, IDC_TECHNIQUE_TAB);
                       EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 4);
                       EXPECT_EQ(ComboItems(Item(dialog, IDC_TECHNIQUE_FIRST)),
                                 (Strings{"", "剛力の気", "疾風の気", "鉄身の気", "鷹目の気", "読心の気"}));
                       Choose(dialog, IDC_TECHNIQUE_FIRST, "読心の気");
                       Choose(dialog, IDC_TECHNIQUE_FIRST + 1, "剛力の気");
                       // The next tab shows the character's song.
                       SendMessageA(tab, TCM_SETCURSEL, 1, 0);
                       NMHDR notice = {tab, IDC_TECHNIQUE_TAB, static_cast<UINT>(TCN_SELCHANGE)};
                       SendMessageA(dialog, WM_NOTIFY, IDC_TECHNIQUE_TAB, reinterpret_cast<LPARAM>(&notice));
                       EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST), "勇気の歌");
                       EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST + 1), "");
                       EXPECT_EQ(Selection(dialog, IDC_TECHNIQUE_FIRST + 1), CB_ERR);
                       Click(dialog, IDOK);
                   }),
              IDOK);
    const TechniqueGroups techniques = Character().GetTechniques();
    ASSERT_EQ(techniques.count("練体術"), 1u);
    ASSERT_EQ(techniques.at("練体術").size(), 2u);
    EXPECT_EQ(techniques.at("練体術")[0].name, "剛力の気");
    EXPECT_EQ(techniques.at("練体術")[1].name, "読心の気");
    ASSERT_EQ(techniques.at("歌曲").size(), 1u);
    ShowTechniques();
    RefreshSheet();
    EXPECT_EQ(RowCount(IDC_TECHNIQUE_LIST), 3);
    EXPECT_EQ(Cell(IDC_TECHNIQUE_LIST, 0, 0), "剛力の気");

    EXPECT_EQ(Open("TECHNIQUEDLG", TechniqueDlgProc,
                   [&](HWND dialog) {
                       Choose(dialog, IDC_TECHNIQUE_FIRST + 2, "疾風の気");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_EQ(Character().GetTechniques().at("練体術").size(), 2u);
}

// Every label, check box and button of the seven templates shows its whole
// text in the dialog's font.
TEST_F(EditorsTest, EveryTextFitsItsControl) {
    const struct {
        const char* name;
        DLGPROC procedure;
    } dialogs[] = {{"WEAPONDLG", WeaponDlgProc},     {"PROTECTORDLG", ProtectorDlgProc},
                   {"ORNAMENTDLG", OrnamentDlgProc}, {"ITEMDLG", ItemDlgProc},
                   {"SKILLDLG", SkillDlgProc},       {"LANGUAGEDLG", LanguageDlgProc},
                   {"TECHNIQUEDLG", TechniqueDlgProc}};
    for (const auto& d : dialogs) {
        SelectRow(IDC_WEAPON_LIST, -1);
        Open(d.name, d.procedure, [&](HWND dialog) {
            int checked = 0;
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                char className[32] = {};
                GetClassNameA(child, className, sizeof className);
                const std::string kind = className;
                if ((kind == "Static" || kind == "Button") && !GetText(child).empty()) ++checked;
            }
            for (const CutText& cut : FindCutTexts(dialog))
                ADD_FAILURE() << d.name << ": \"" << cut.text << "\" needs " << cut.needed << " px, has " << cut.room;
            EXPECT_GE(checked, 2) << d.name;
            Click(dialog, IDCANCEL);
        });
    }
    // Cancelling a new weapon and the rest left the character as it was.
    EXPECT_EQ(Character().GetWeaponCount(), 0);
    EXPECT_EQ(Character().GetItemCount(), 0);
}

// Every source of a body part at once: the class 多腕術師, the feat
// 影腕の心得, the weapon 腕生えの篭手 and the accessory on 腰 each add a
// hand (手2 to 手5), the armour 四脚の鎧 a foot (足2). 器用の指輪 is worn on
// 手5, the hand that any one of them takes away, 俊足の靴 on 足2; 大剣 (in a
// duplicate group with 重剣) is equipped; 聖印 is carried. Without an
// accessory on 腰 there is no 手5, and the ring is carried after 聖印.
CharacterData PartAddingCharacter(const std::optional<OrnamentData>& waist) {
    CharacterData character;
    character.SetNickname("多腕");
    character.SetSkills({SkillEntry(database.skills.FindByName("多腕術師"), 1)});
    character.SetBattleSkills(0, {"影腕の心得"});
    character.SetWeapon(0, SampleWeapon("大剣"));
    character.EquipWeapon(0);
    character.SetWeapon(1, SampleWeapon("腕生えの篭手"));
    character.EquipWeapon(1);
    character.SetProtector(0, SampleProtector("四脚の鎧"));
    character.EquipProtector(0);
    const auto wear = [&](const OrnamentData& ornament, const std::string& part) {
        character.SetOrnament(0, ornament);
        character.EquipOrnament(part, 0);
    };
    if (waist) wear(*waist, "腰");
    wear(SampleOrnament("俊足の靴"), "足2");
    if (waist) wear(SampleOrnament("器用の指輪"), "手5");
    character.SetOrnament(0, SampleOrnament("聖印"));
    if (!waist) character.SetOrnament(1, SampleOrnament("器用の指輪"));
    return character;
}

// The editors opened from the real sheet of a character whose codes add
// body parts, typed into through their own controls, with the sheet's own
// refresh; read back from the sheet and from the file the sheet saves.
class PartAddingSheetTest : public SheetFixture {
protected:
    void StartWith(const CharacterData& character) {
        WriteCharacters({character});
        Start();
    }

    void SetUp() override {
        SheetFixture::SetUp();
        if (IsSkipped()) return;
        LoadSample();
    }

    // The character file as the program's save writes it.
    std::string Saved() {
        Command(ID_FILE_SAVE);
        return program.Read("Data/0.txt");
    }

    // The same character written by itself, as the file should read.
    std::string Written(const CharacterData& character) {
        EXPECT_EQ(character.Save(program.File("expected.txt")), 1);
        return program.Read("expected.txt");
    }

    // Double-clicks the row of the sheet's list; drive runs in the editor
    // that opens.
    static void OpenRow(int list, int row, const std::function<void(HWND)>& drive) {
        ModalDriver driver(drive);
        SelectRow(list, row);
        NotifyList(list, NM_DBLCLK);
        EXPECT_TRUE(driver.Ran()) << list;
    }

    static int PartRow(const std::string& part) {
        const std::vector<PartData>& parts = GetCurrentCharacter().GetParts();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].name == part) return static_cast<int>(i);
        ADD_FAILURE() << "no part " << part;
        return -1;
    }
};

// As the keyboard replaces an edit's text, with the notices the edit sends.
void TypeText(HWND dialog, int id, const std::string& text) {
    HWND edit = GetDlgItem(dialog, id);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The same in a combo box's edit field: the combo box follows it itself.
void TypeInCombo(HWND dialog, int id, const std::string& text) {
    HWND edit = FindWindowExA(GetDlgItem(dialog, id), nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// A click on a tab: the tab control tells its parent before and after.
void ClickTab(HWND tab, int index) {
    RECT item = {};
    SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tab, WM_LBUTTONUP, 0, at);
}

// Backspacing the gauntlet's 部位+手 to 部位+ and back, and browsing its
// name through 重剣 (which displaces the equipped 大剣) and back: OK and
// Cancel leave the character as it was, the ring on 手5 and 大剣 in effect.
TEST_F(PartAddingSheetTest, WeaponEditsOnTheWayLeaveNoTrace) {
    StartWith(PartAddingCharacter(SampleOrnament("第三の腕帯")));
    ASSERT_EQ(GetCurrentCharacter().GetEquippedOrnament("手5").name, "器用の指輪");
    const std::string before = Saved();
    const std::string dexterity = Sheet(IDC_ABILITY_FIRST);
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        OpenRow(IDC_WEAPON_LIST, 1, [&](HWND dialog) {
            EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_CODE), "部位+手,[命中力]+1");
            TypeText(dialog, IDC_WEAPON_CODE, "部位+,[命中力]+1");
            TypeText(dialog, IDC_WEAPON_CODE, "部位+手,[命中力]+1");
            Choose(dialog, IDC_WEAPON_CATEGORY, "剣");
            Choose(dialog, IDC_WEAPON_NAME, "重剣");
            EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_CODE), "[追加ダメージ(能力値)]+6,[必要筋力]-3");
            Choose(dialog, IDC_WEAPON_CATEGORY, "格闘");
            Choose(dialog, IDC_WEAPON_NAME, "腕生えの篭手");
            EXPECT_EQ(GetItemText(dialog, IDC_WEAPON_CODE), "部位+手,[命中力]+1");
            Click(dialog, button);
        });
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Sheet(IDC_ABILITY_FIRST), dexterity);
        EXPECT_TRUE(RowChecked(IDC_WEAPON_LIST, 0));
        EXPECT_TRUE(RowChecked(IDC_WEAPON_LIST, 1));
        EXPECT_EQ(EffectiveWeapons(), (std::set<unsigned>{0, 1}));
    }
}

// A base value cleared and typed in the weapon and armour editors takes
// what was typed, not ten times it, and the total follows each keystroke;
// an emptied field shows its 0 once left.
TEST_F(PartAddingSheetTest, BaseValuesTypedIntoEmptiedFieldsAreWhatWasTyped) {
    StartWith(PartAddingCharacter(SampleOrnament("第三の腕帯")));
    struct Case {
        int list, field, total, other;
    };
    for (const Case& row : {Case{IDC_WEAPON_LIST, IDC_WEAPON_ACCURACY, IDC_WEAPON_ACCURACY_TOTAL, IDC_WEAPON_POWER},
                            Case{IDC_PROTECTOR_LIST, IDC_PROTECTOR_DEFENSE, IDC_PROTECTOR_DEFENSE_TOTAL,
                                 IDC_PROTECTOR_EVASION}}) {
        SCOPED_TRACE(row.field);
        OpenRow(row.list, 0, [&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, row.field);
            const int revision = ToInt(GetItemText(dialog, row.total)) - ToInt(GetItemText(dialog, row.field));
            ClearAndType(edit, "");
            EXPECT_EQ(GetItemText(dialog, row.field), "");
            SetFocus(GetDlgItem(dialog, row.other));
            EXPECT_EQ(GetItemText(dialog, row.field), "0");
            ClearAndType(edit, "12");
            EXPECT_EQ(GetItemText(dialog, row.field), "12");
            EXPECT_EQ(ToInt(GetItemText(dialog, row.total)), 12 + revision);
            Click(dialog, IDOK);
        });
    }
    Saved();
    CharacterData saved;
    ASSERT_EQ(saved.Load(program.File("Data/0.txt")), 1);
    EXPECT_EQ(saved.GetWeapon(0).accuracy, 12);
    EXPECT_EQ(saved.GetProtector(0).defence, 12);
}

// The editors' numbers beside the value rows (価格, 名誉, 射程, 装弾, 個数),
// typed key by key and left, show what OK stores, and OK stores the last.
TEST_F(PartAddingSheetTest, EditorNumbersLeftShowWhatOkStores) {
    StartWith(KnownCharacter());
    struct Case {
        int list, field, other;
        int (*stored)(const CharacterData&);
    };
    const Case cases[] = {
        {IDC_WEAPON_LIST, IDC_WEAPON_PRICE, IDC_WEAPON_REMARKS,
         [](const CharacterData& c) { return c.GetWeapon(0).price; }},
        {IDC_WEAPON_LIST, IDC_WEAPON_HONOUR, IDC_WEAPON_REMARKS,
         [](const CharacterData& c) { return c.GetWeapon(0).honour; }},
        {IDC_WEAPON_LIST, IDC_WEAPON_RANGE, IDC_WEAPON_REMARKS,
         [](const CharacterData& c) { return c.GetWeapon(0).range; }},
        {IDC_WEAPON_LIST, IDC_WEAPON_MAGAZINE, IDC_WEAPON_REMARKS,
         [](const CharacterData& c) { return c.GetWeapon(0).magazine; }},
        {IDC_WEAPON_LIST, IDC_WEAPON_ACCURACY, IDC_WEAPON_REMARKS,
         [](const CharacterData& c) { return c.GetWeapon(0).accuracy; }},
        {IDC_PROTECTOR_LIST, IDC_PROTECTOR_PRICE, IDC_PROTECTOR_REMARKS,
         [](const CharacterData& c) { return c.GetProtector(0).price; }},
        {IDC_PROTECTOR_LIST, IDC_PROTECTOR_HONOUR, IDC_PROTECTOR_REMARKS,
         [](const CharacterData& c) { return c.GetProtector(0).honour; }},
        {IDC_ITEM_LIST, IDC_ITEM_QUANTITY, IDC_ITEM_REMARKS,
         [](const CharacterData& c) { return c.GetItem(0).quantity; }},
        {IDC_ITEM_LIST, IDC_ITEM_PRICE, IDC_ITEM_REMARKS, [](const CharacterData& c) { return c.GetItem(0).price; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        OpenRow(c.list, 0, [&](HWND dialog) {
            for (const TypedNumber& typed : TypedNumbersShownOtherwise()) {
                TypeAndLeave(GetDlgItem(dialog, c.field), typed.typed, GetDlgItem(dialog, c.other));
                EXPECT_EQ(GetItemText(dialog, c.field), typed.shown) << typed.typed;
            }
            TypeAndLeave(GetDlgItem(dialog, c.field), "１２", GetDlgItem(dialog, c.other));
            EXPECT_EQ(GetItemText(dialog, c.field), "12");
            Click(dialog, IDOK);
        });
        EXPECT_EQ(c.stored(GetCurrentCharacter()), 12);
    }
    Saved();
    CharacterData saved;
    ASSERT_EQ(saved.Load(program.File("Data/0.txt")), 1);
    for (const Case& c : cases) EXPECT_EQ(c.stored(saved), 12) << c.field;
}

TEST_F(PartAddingSheetTest, ArmourCodeBackspacedKeepsTheShoesOnTheAddedFoot) {
    StartWith(PartAddingCharacter(SampleOrnament("第三の腕帯")));
    const std::string before = Saved();
    const std::string move = Sheet(IDC_MOVE_NORMAL);
    OpenRow(IDC_PROTECTOR_LIST, 0, [&](HWND dialog) {
        EXPECT_EQ(GetItemText(dialog, IDC_PROTECTOR_CODE), "部位+足");
        TypeText(dialog, IDC_PROTECTOR_CODE, "部位+");
        TypeText(dialog, IDC_PROTECTOR_CODE, "部位+足");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Sheet(IDC_MOVE_NORMAL), move);
    EXPECT_EQ(GetCurrentCharacter().GetEquippedOrnament("足2").name, "俊足の靴");
}

// OK on the unchanged belt from its body-part row puts back the belt and
// leaves the ring on the hand the belt adds.
TEST_F(PartAddingSheetTest, AnUnchangedBeltKeepsTheRingOnTheHandItAdds) {
    StartWith(PartAddingCharacter(SampleOrnament("第三の腕帯")));
    const std::string before = Saved();
    const std::string dexterity = Sheet(IDC_ABILITY_FIRST);
    const std::vector<std::vector<std::string>> rows = ListCells(IDC_ORNAMENT_LIST);
    const int hand5 = PartRow("手5");
    ASSERT_EQ(Cell(IDC_ORNAMENT_LIST, hand5, 1), "器用の指輪");
    OpenRow(IDC_ORNAMENT_LIST, PartRow("腰"), [&](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_NAME), "第三の腕帯");
        EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_PART), "腰");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(ListCells(IDC_ORNAMENT_LIST), rows);
    EXPECT_EQ(Cell(IDC_ORNAMENT_LIST, hand5, 1), "器用の指輪");
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST), dexterity);
    EXPECT_EQ(Saved(), before);
}

// A nameless accessory that adds a hand is a blank: Cancel drops it, and
// the ring on the hand it added is carried; no other accessory goes.
TEST_F(PartAddingSheetTest, ANamelessPartAddingAccessoryCancelledGoesItself) {
    OrnamentData blank;
    blank.category = "帯";
    blank.code = "部位+手";
    StartWith(PartAddingCharacter(blank));
    ASSERT_EQ(GetCurrentCharacter().GetEquippedOrnament("手5").name, "器用の指輪");
    OpenRow(IDC_ORNAMENT_LIST, PartRow("腰"), [&](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_NAME), "");
        EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_PART), "腰");
        Click(dialog, IDCANCEL);
    });
    // The sheet follows at once: 手5 has gone and its ring is carried.
    const std::vector<std::vector<std::string>> rows = ListCells(IDC_ORNAMENT_LIST);
    for (const std::vector<std::string>& row : rows) EXPECT_NE(row[0], "手5");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"", "器用の指輪", ""}));
    EXPECT_EQ(Saved(), Written(PartAddingCharacter(std::nullopt)));
}

// Text typed into the technique combos counts as a choice would: an
// emptied combo drops its technique, a typed name is kept, on the tab left
// before OK too.
TEST_F(PartAddingSheetTest, TechniqueEditorTakesTypedText) {
    CharacterData character;
    character.SetTechniques(
        {{"練体術", {database.techniques.FindByName("剛力の気"), database.techniques.FindByName("疾風の気")}}});
    StartWith(character);
    ASSERT_EQ(RowCount(IDC_TECHNIQUE_LIST), 2);
    OpenRow(IDC_TECHNIQUE_LIST, 0, [&](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST), "剛力の気");
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST, "");
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST + 1, "鷹目の気");
        ClickTab(GetDlgItem(dialog, IDC_TECHNIQUE_TAB), 1);
        EXPECT_EQ(ComboItems(GetDlgItem(dialog, IDC_TECHNIQUE_FIRST)),
                  (Strings{"", "守りの歌", "勇気の歌", "眠りの歌", "癒しの調べ"}));
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST + 2, "勇気の歌");
        Click(dialog, IDOK);
    });
    ASSERT_EQ(RowCount(IDC_TECHNIQUE_LIST), 2);
    EXPECT_EQ(Cell(IDC_TECHNIQUE_LIST, 0, 0), "鷹目の気");
    EXPECT_EQ(Cell(IDC_TECHNIQUE_LIST, 1, 0), "勇気の歌");
    Saved();
    CharacterData saved;
    ASSERT_EQ(saved.Load(program.File("Data/0.txt")), 1);
    const TechniqueGroups techniques = saved.GetTechniques();
    ASSERT_EQ(techniques.at("練体術").size(), 1u);
    EXPECT_EQ(techniques.at("練体術")[0].name, "鷹目の気");
    ASSERT_EQ(techniques.at("歌曲").size(), 1u);
    EXPECT_EQ(techniques.at("歌曲")[0].name, "勇気の歌");
}

// A class, a language and a technique that the database no longer holds
// (kept by name from the file) show in their editors, and OK without an
// edit leaves the character as the file gave it: nothing unsaved, and the
// save writes the file as it was. Each such entry stands first in its
// list, the classes and a kind's techniques out of table order, a language
// with neither skill: each keeps its place.
TEST_F(PartAddingSheetTest, ListEditorsKeepWhatTheDatabaseLacks) {
    SkillData lostClass;
    lostClass.name = "消えた技能";
    LanguageData lostLanguage;
    lostLanguage.name = "消えた語";
    TechniqueData lostTechnique;
    lostTechnique.name = "失われた気";
    lostTechnique.kind = "練体術";
    CharacterData character;
    character.SetSkills({{lostClass, 3},
                         SkillEntry(database.skills.FindByName("弓手"), 1),
                         SkillEntry(database.skills.FindByName("剣士"), 2)});
    character.SetLanguages({{lostLanguage, LanguageBits("01")},
                            {database.languages.FindByName("古語"), LanguageBits("00")},
                            {database.languages.FindByName("共通語"), LanguageBits("11")}});
    character.SetTechniques(
        {{"練体術", {lostTechnique, database.techniques.FindByName("剛力の気")}},
         {"歌曲", {database.techniques.FindByName("眠りの歌"), database.techniques.FindByName("守りの歌")}}});
    StartWith(character);
    const std::string before = program.Read("Data/0.txt");
    for (const char* name : {"消えた技能", "消えた語", "失われた気"}) ASSERT_NE(before.find(name), std::string::npos);
    ASSERT_FALSE(HasUnsavedChanges(playerInfo, GetCharacters(), GetDataFolder()));
    OpenRow(IDC_SKILL_LIST, 0, [](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST), "消えた技能");
        EXPECT_EQ(GetItemText(dialog, IDC_CLASS_LEVEL_FIRST), "3");
        EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST + 1), "弓手");
        Click(dialog, IDOK);
    });
    OpenRow(IDC_LANGUAGE_LIST, 0, [](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_LANGUAGE_NAME_FIRST), "消えた語");
        EXPECT_EQ(ComboText(dialog, IDC_LANGUAGE_NAME_FIRST + 1), "古語");
        Click(dialog, IDOK);
    });
    OpenRow(IDC_TECHNIQUE_LIST, 0, [](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST), "失われた気");
        ClickTab(GetDlgItem(dialog, IDC_TECHNIQUE_TAB), 1);
        EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST), "眠りの歌");
        Click(dialog, IDOK);
    });
    EXPECT_FALSE(HasUnsavedChanges(playerInfo, GetCharacters(), GetDataFolder()));
    EXPECT_EQ(Saved(), before);
}

// A key as the keyboard gives it to the dialog: the dialog's own handling
// first (Tab moves on), else the focused control.
void PressKey(HWND dialog, UINT key) {
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG pressed = {GetFocus(), message, key, message == WM_KEYUP ? 0xC0000001 : 1, 0, {}};
        if (IsDialogMessageW(dialog, &pressed)) continue;
        TranslateMessage(&pressed);
        DispatchMessageW(&pressed);
    }
}

// Characters typed into the focused control, whole, as the Unicode
// message loop gives them.
void TypeKeys(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
    for (const wchar_t typed : wide) SendMessageW(GetFocus(), WM_CHAR, typed, 1);
}

// The combo box whose field has the keyboard focus, if any.
HWND FocusedCombo() {
    HWND focus = GetFocus();
    char kind[16] = {};
    GetClassNameA(GetParent(focus), kind, sizeof kind);
    return lstrcmpiA(kind, "ComboBox") == 0 ? GetParent(focus) : focus;
}

// The last row of each list editor, reached with Tab from the control
// before it: its list offers every name of the table, in table order, and
// its drop-down list is set for all of them (its scroll range ends at the
// last); Down picks the first name, and a name typed in its place, with
// what the row needs besides, is what OK stores.
TEST_F(PartAddingSheetTest, TheLastRowReachedByKeyboardOffersEveryNameAndStoresWhatIsTyped) {
    StartWith(CharacterData());
    const auto names = [](const auto& table, bool emptyFirst) {
        Strings all;
        if (emptyFirst) all.push_back("");
        for (const auto& record : table.records) all.push_back(record.name);
        return all;
    };
    Strings kinds;
    for (const auto& kind : database.techniqueKinds.records) kinds.push_back(kind.name);
    ASSERT_FALSE(kinds.empty());
    Strings firstKind = {""};
    for (const auto& technique : database.techniques.records)
        if (technique.kind == kinds.front()) firstKind.push_back(technique.name);
    struct Case {
        int list;
        int before;  // the control Tab leaves
        int combo;
        Strings offered;
        const char* typed;
        // After the name: the keys the row needs for OK to keep it.
        std::vector<UINT> then;
    };
    const Case cases[] = {
        {IDC_SKILL_LIST, IDC_CLASS_LEVEL_FIRST + 13, IDC_CLASS_NAME_FIRST + 14, names(database.skills, false),
         "料理人", {VK_TAB, VK_UP}},
        {IDC_LANGUAGE_LIST, IDC_LANGUAGE_READ_FIRST + 76, IDC_LANGUAGE_NAME_FIRST + 39,
         names(database.languages, false), "森語", {VK_TAB, VK_SPACE}},
        {IDC_TECHNIQUE_LIST, IDC_TECHNIQUE_FIRST + 13, IDC_TECHNIQUE_FIRST + 14, firstKind, "鉄身の気", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenRow(c.list, 0, [&](HWND dialog) {
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, c.before)), TRUE);
            PressKey(dialog, VK_TAB);
            HWND combo = GetDlgItem(dialog, c.combo);
            ASSERT_EQ(FocusedCombo(), combo);
            EXPECT_EQ(ComboItems(combo), c.offered);
            COMBOBOXINFO parts = {};
            parts.cbSize = sizeof parts;
            ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
            SCROLLINFO range = {};
            range.cbSize = sizeof range;
            range.fMask = SIF_RANGE;
            EXPECT_TRUE(GetScrollInfo(parts.hwndList, SB_VERT, &range));
            EXPECT_EQ(range.nMax, static_cast<int>(c.offered.size()) - 1);
            PressKey(dialog, VK_DOWN);
            EXPECT_EQ(Selection(dialog, c.combo), 0);
            EXPECT_EQ(GetComboText(combo), c.offered.front());
            SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
            TypeKeys(c.typed);
            EXPECT_EQ(GetComboText(combo), c.typed);
            for (const UINT key : c.then) PressKey(dialog, key);
            Click(dialog, IDOK);
        });
    }
    const CharacterData& stored = GetCurrentCharacter();
    ASSERT_EQ(stored.GetSkills().size(), 1u);
    EXPECT_EQ(stored.GetSkills()[0].first.name, "料理人");
    EXPECT_EQ(stored.GetSkills()[0].second, 1);
    ASSERT_EQ(stored.GetLanguages().size(), 1u);
    EXPECT_EQ(stored.GetLanguages()[0].first.name, "森語");
    EXPECT_EQ(stored.GetLanguages()[0].second, LanguageBits("01"));
    ASSERT_EQ(stored.GetTechniques().count(kinds.front()), 1u);
    ASSERT_EQ(stored.GetTechniques().at(kinds.front()).size(), 1u);
    EXPECT_EQ(stored.GetTechniques().at(kinds.front())[0].name, "鉄身の気");
}

// A technique typed into the combo of another kind goes under its own
// kind, where the next start reads it: the file the program writes reads
// back the same.
TEST_F(PartAddingSheetTest, ATechniqueTypedUnderAnotherKindIsFiledUnderItsOwn) {
    StartWith(CharacterData());
    OpenRow(IDC_TECHNIQUE_LIST, 0, [&](HWND dialog) {
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST, "剛力の気");
        ClickTab(GetDlgItem(dialog, IDC_TECHNIQUE_TAB), 1);
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST, "眠りの歌");
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST + 1, "疾風の気");
        Click(dialog, IDOK);
    });
    const auto names = [](const std::string& kind) {
        Strings result;
        for (const TechniqueData& technique : GetCurrentCharacter().GetTechniques().at(kind))
            result.push_back(technique.name);
        return result;
    };
    EXPECT_EQ(names("練体術"), (Strings{"剛力の気", "疾風の気"}));
    EXPECT_EQ(names("歌曲"), Strings{"眠りの歌"});
    const std::string saved = Saved();
    CharacterData loaded;
    CharacterFileRead read;
    ASSERT_EQ(loaded.Load(program.File("Data/0.txt"), read), 1);
    EXPECT_TRUE(read.clean);
    EXPECT_EQ(read.text, GetCurrentCharacter().FileText());
}

// A worn accessory whose code is changed in its editor and put back on its
// own part by OK has the new code in force, and the old one no longer.
TEST_F(PartAddingSheetTest, AnAccessorysEditedCodeTakesEffectOnItsPart) {
    CharacterData character;
    character.SetOrnament(0, SampleOrnament("器用の指輪"));
    character.EquipOrnament("手", 0);
    StartWith(character);
    const int dexterity = GetCurrentCharacter().GetAbility("器用度");
    const int strength = GetCurrentCharacter().GetAbility("筋力");
    OpenRow(IDC_ORNAMENT_LIST, PartRow("手"), [&](HWND dialog) {
        EXPECT_EQ(GetItemText(dialog, IDC_ORNAMENT_CODE), "器用度+2");
        TypeText(dialog, IDC_ORNAMENT_CODE, "筋力+3");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(GetCurrentCharacter().GetEquippedOrnament("手").code, "筋力+3");
    EXPECT_EQ(GetCurrentCharacter().GetAbility("器用度"), dexterity - 2);
    EXPECT_EQ(GetCurrentCharacter().GetAbility("筋力"), strength + 3);
    EXPECT_EQ(Sheet(IDC_ABILITY_FIRST), ToString(dexterity - 2));
}

// A ring whose own code adds a hand, worn on the hand that a gauntlet gave
// first: with the gauntlet put down, the ring keeps its hand by itself, and
// OK on the unchanged ring leaves the character as it was.
TEST_F(PartAddingSheetTest, AnUnchangedRingOnTheHandItAddsStaysThere) {
    OrnamentData ring;
    ring.name = "生え腕の指輪";
    ring.category = "指輪";
    ring.code = "部位+手";
    CharacterData character;
    character.SetWeapon(0, SampleWeapon("腕生えの篭手"));
    character.EquipWeapon(0);
    character.SetOrnament(0, ring);
    character.EquipOrnament("手2", 0);
    StartWith(character);
    ASSERT_EQ(GetCurrentCharacter().GetEquippedOrnament("手2").name, "生え腕の指輪");
    TickRow(IDC_WEAPON_LIST, 0, false);
    ASSERT_FALSE(GetCurrentCharacter().IsWeaponEquipped(0));
    ASSERT_EQ(GetCurrentCharacter().GetEquippedOrnament("手2").name, "生え腕の指輪");
    const std::string before = GetCurrentCharacter().FileText();
    const std::vector<std::vector<std::string>> rows = ListCells(IDC_ORNAMENT_LIST);
    OpenRow(IDC_ORNAMENT_LIST, PartRow("手2"), [&](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_NAME), "生え腕の指輪");
        EXPECT_EQ(ComboText(dialog, IDC_ORNAMENT_PART), "手2");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(GetCurrentCharacter().GetEquippedOrnament("手2").name, "生え腕の指輪");
    EXPECT_EQ(ListCells(IDC_ORNAMENT_LIST), rows);
    EXPECT_EQ(GetCurrentCharacter().FileText(), before);
    EXPECT_EQ(Saved(), Written(GetCurrentCharacter()));
}

// Page 基本 at tamer level 2, page 成長 at level 5, rows 1-5 contracted: a
// box ticked in row 2 on 基本 keeps rows 3-5, which 成長 shows.
TEST_F(PartAddingSheetTest, AContractEditKeepsTheRowsOfAHigherPage) {
    StartWith(TwoPageTamer());
    OpenRow(IDC_FAIRY_LIST, 0, [](HWND dialog) {
        EXPECT_EQ(GetItemText(dialog, IDC_FAIRY_LEVEL), "2");
        SendMessageA(GetCheckboxListCellBox(GetDlgItem(dialog, IDC_FAIRY_GRID), 1, 6), BM_CLICK, 0, 0);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Cell(IDC_FAIRY_LIST, 0, 6), "2");
    SendMessageA(GetMainSheet(), WM_COMMAND, ID_SHOW_PAGE_FIRST + 1, 0);
    EXPECT_EQ(ListCells(IDC_FAIRY_LIST), (std::vector<std::vector<std::string>>{{"5", "2", "2", "2", "2", "2", "2", "1"}}));
    Saved();
    CharacterData saved;
    ASSERT_EQ(saved.Load(program.File("Data/0.txt")), 1);
    FairyContract expected;
    for (int row = 0; row < 5; ++row) expected.rows[row][row % kFairyElements] = 1;
    expected.rows[1][5] = 1;
    EXPECT_EQ(saved.GetFairyContract().rows, expected.rows);
}

// Cancel in any editor the sheet opens, and OK with nothing changed, leave
// the sheet as it was: nothing outside the editor's own rectangle is to be
// repainted (what the editor covered the system repaints itself). The
// accessory editor on a worn row and a carried one, the weapon editor on a
// new entry too.
TEST_F(PartAddingSheetTest, AnEditorClosedWithNothingChangedRepaintsNothingOfTheSheet) {
    StartWith(KnownCharacter());
    const int carried = RowCount(IDC_ORNAMENT_LIST) - 1;
    ASSERT_GT(carried, 0);
    struct Case {
        int list;
        int row;
    };
    const Case cases[] = {{IDC_SKILL_LIST, 0},     {IDC_BATTLE_SKILL_LIST, 0}, {IDC_TECHNIQUE_LIST, 0},
                          {IDC_LANGUAGE_LIST, 0},  {IDC_FAIRY_LIST, 0},        {IDC_WEAPON_LIST, 0},
                          {IDC_WEAPON_LIST, -1},   {IDC_PROTECTOR_LIST, 1},    {IDC_ORNAMENT_LIST, 0},
                          {IDC_ORNAMENT_LIST, carried}, {IDC_ITEM_LIST, 2}};
    for (const int button : {IDCANCEL, IDOK}) {
        for (const Case& c : cases) {
            if (button == IDOK && c.row < 0) continue;
            SCOPED_TRACE(testing::Message() << "list " << c.list << ", row " << c.row << ", button " << button);
            SelectRow(c.list, c.row);
            PaintMainWindow();
            RECT editor = {};
            {
                ModalDriver driver([&](HWND dialog) {
                    GetWindowRect(dialog, &editor);
                    Click(dialog, button);
                });
                NotifyList(c.list, NM_DBLCLK);
                EXPECT_TRUE(driver.Ran());
            }
            EXPECT_FALSE(IsRectEmpty(&editor));
            EXPECT_EQ(RepaintedOutside(editor, {}), std::vector<std::string>());
            DispatchPending();
        }
    }
    ExpectKnownCharacterShown();
}

}  // namespace
