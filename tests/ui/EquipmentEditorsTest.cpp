#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "manager/EditorDialogIds.h"
#include "manager/EquipmentEditors.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "tests/ui/EditorsFixture.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// The weapon, armour, accessory and item editors: what each shows and what OK and Cancel keep.
namespace sheet_editors {
namespace {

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

bool RowChecked(int list, int row) {
    const auto state = SendMessageA(SheetList(list), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

std::set<unsigned> EffectiveWeapons() { return GetCurrentCharacter().GetWeaponList().effective; }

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

// As the keyboard replaces an edit's text, with the notices the edit sends.
void TypeText(HWND dialog, int id, const std::string& text) {
    HWND edit = GetDlgItem(dialog, id);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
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

}  // namespace
}  // namespace sheet_editors
