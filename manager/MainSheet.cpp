#include "manager/MainSheet.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "manager/MainWindow.h"
#include "manager/SheetModel.h"
#include "manager/SheetProcedureModel.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

HWND sheet = nullptr;
// The sheet's controls, taken as it was made.
const DialogWindow* sheetWindow = nullptr;
HWND portrait = nullptr;
HWND sexCombo = nullptr;
HWND raceCombo = nullptr;
HWND birthCombo = nullptr;
HWND faithCombo = nullptr;
HWND urlCombo = nullptr;
HWND raceTraits = nullptr;
HWND skillList = nullptr;
HWND battleSkillList = nullptr;
HWND techniqueList = nullptr;
HWND languageList = nullptr;
HWND fairyList = nullptr;
HWND weaponList = nullptr;
HWND protectorList = nullptr;
HWND ornamentList = nullptr;
HWND magicList = nullptr;
HWND itemList = nullptr;
// What the portrait shows: the picture's path and whether it loaded. It is
// painted again only when another one is to be shown.
std::optional<std::pair<std::string, bool>> shownPortrait;

// While the sheet writes its controls, their notifications come from the
// program, not the user: the handlers take nothing from them, so showing a
// character can never change it.
int writing = 0;

class Writing {
public:
    Writing() { ++writing; }
    ~Writing() { --writing; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
};

const CharacterData& Current() { return GetCurrentCharacter(); }

HWND Control(int id) { return sheetWindow ? (*sheetWindow)[id] : nullptr; }

void WriteFields(const SheetFields& fields) {
    for (const SheetField& field : fields) {
        if (field.isNumber)
            SetControlNumber(Control(field.id), field.number);
        else
            SetTextIfChanged(Control(field.id), field.text);
    }
}

template <class Table>
void FillCombo(HWND combo, const Table& table) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const auto& record : table.records)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record.name.c_str()));
}

// A stored name selects its very entry: a prefix match would show, and
// then store, another record. A combo that already shows it is left alone,
// so that a refresh does not disturb the one the user is choosing in.
void SelectAnew(HWND combo, const std::string& name) {
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR ? name.empty() && GetControlText(combo).empty() : GetComboText(combo) == name) return;
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SelectComboName(combo, name);
}

// The entries of a combo or list box are refilled only when they differ.
void FillBox(HWND box, const std::vector<std::string>& entries, bool combo) {
    const std::vector<std::string> shown = combo ? BoxEntries(box, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT)
                                                 : BoxEntries(box, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
    if (shown == entries) return;
    SendMessageA(box, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessageA(box, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

struct Column {
    const char* title;
    int width;
};

void SetupList(HWND list, std::initializer_list<Column> columns, DWORD extraStyle = 0) {
    const DWORD style = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | extraStyle;
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, style, style);
    int index = 0;
    for (const Column& column : columns) InsertListViewColumn(list, index++, column.width, column.title);
}

// Rows are overwritten in place and only what changed is written: a
// refresh keeps the list's selection and scroll, and a list that changed
// is repainted once. The caption column's title follows the content.
void OverwriteRows(HWND list, const SheetList& content) {
    if (content.captionColumn >= 0) SetListViewColumnTitle(list, content.captionColumn, content.caption);
    OverwriteListRows(list, content.rows, content.checks);
}

// A number is put on the second line of its tall base-value field.
void PushToSecondLine(int id) {
    HWND edit = Control(id);
    SendMessageA(edit, EM_SETSEL, 0, 0);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n"));
}

void RunRefresh(SheetGroup group) {
    switch (group) {
        case SheetGroup::Move: ShowMove(); break;
        case SheetGroup::HP: ShowHP(); break;
        case SheetGroup::MP: ShowMP(); break;
        case SheetGroup::Weapons: ShowWeapons(); break;
        case SheetGroup::Evasion: ShowEvasion(); break;
        case SheetGroup::Initiative: ShowInitiative(); break;
        case SheetGroup::LifeResistance: ShowLifeResistance(); break;
        case SheetGroup::MonsterKnowledge: ShowMonsterKnowledge(); break;
        case SheetGroup::Magic: ShowMagic(); break;
        case SheetGroup::Defense: ShowDefense(); break;
        case SheetGroup::SpiritResistance: ShowSpiritResistance(); break;
    }
}

void PrefixPlus(int id) {
    HWND edit = Control(id);
    SendMessageA(edit, EM_SETSEL, 0, 0);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("+"));
}

void TakeHandles(HWND dialog) {
    sheet = dialog;
    sheetWindow = DialogOf(dialog);
    shownPortrait.reset();
    portrait = Control(IDC_PORTRAIT);
    sexCombo = Control(IDC_SEX);
    raceCombo = Control(IDC_RACE);
    birthCombo = Control(IDC_BIRTH);
    faithCombo = Control(IDC_FAITH);
    urlCombo = Control(IDC_URL);
    raceTraits = Control(IDC_RACE_TRAITS);
    skillList = Control(IDC_SKILL_LIST);
    battleSkillList = Control(IDC_BATTLE_SKILL_LIST);
    techniqueList = Control(IDC_TECHNIQUE_LIST);
    languageList = Control(IDC_LANGUAGE_LIST);
    fairyList = Control(IDC_FAIRY_LIST);
    weaponList = Control(IDC_WEAPON_LIST);
    protectorList = Control(IDC_PROTECTOR_LIST);
    ornamentList = Control(IDC_ORNAMENT_LIST);
    magicList = Control(IDC_MAGIC_LIST);
    itemList = Control(IDC_ITEM_LIST);
}

void SetUp(HWND dialog) {
    TakeHandles(dialog);
    SendMessageA(Control(IDC_NICKNAME), EM_LIMITTEXT, 10, 0);
    FillSexCombo();
    FillRaceCombo();
    FillUrlCombo();
    FillFaithCombo();
    SetupSkillListView();
    SetupTechniqueListView();
    SetupLanguageListView();
    SetupBattleSkillListView();
    SetupWeaponListView();
    SetupProtectorListView();
    SetupOrnamentListView();
    SetupMagicListView();
    SetupFairyListView();
    SetupItemListView();
    RefreshMainDialog();
}

INT_PTR HandleMainDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetUp(dialog);
            return 0;
        case WM_DRAWITEM:
            if (wParam == IDC_FAIRY_LIST) DrawListViewItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            break;
        case WM_COMMAND:
            // Enter and Escape never close the sheet.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) return 0;
            break;
    }
    return HandleMainSheetMessage(dialog, message, wParam, lParam);
}

}  // namespace

HWND CreateMainSheet(HINSTANCE instance, HWND parent) {
    return CreateModelessDialog(instance, "MAINDLG", parent, MainDlgProc);
}

HWND GetMainSheet() { return sheet; }
HWND GetSheetControl(int id) { return Control(id); }

INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(0, [&] { return HandleMainDialog(dialog, message, wParam, lParam); });
}

void FillSexCombo() { FillCombo(sexCombo, database.sexes); }
void FillRaceCombo() { FillCombo(raceCombo, database.tribes); }
void FillUrlCombo() { FillCombo(urlCombo, database.urls); }
void FillFaithCombo() { FillCombo(faithCombo, database.faiths); }

// The first columns take the usual page titles ("言語[ページ2]") and the
// longest names of the sample; remarks take the rest of their list.
void SetupSkillListView() { SetupList(skillList, {{"技能", 115}, {"Lv", 24}}); }
void SetupTechniqueListView() { SetupList(techniqueList, {{"練技等", 110}}); }
void SetupLanguageListView() { SetupList(languageList, {{"言語", 92}, {"話", 24}, {"読", 24}}); }
void SetupBattleSkillListView() { SetupList(battleSkillList, {{"Lv", 24}, {"戦闘特技", 116}}); }

void SetupWeaponListView() {
    SetupList(weaponList,
              {{"武器", 100}, {"分類", 36}, {"用法", 40}, {"筋", 24}, {"命", 24}, {"威", 24}, {"ダ", 24}, {"C", 24},
               {"距", 24}, {"弾", 24}, {"備考", 38}},
              LVS_EX_CHECKBOXES);
    FillLastListColumn(weaponList);
}

void SetupProtectorListView() {
    SetupList(protectorList, {{"防具", 100}, {"分類", 36}, {"筋", 24}, {"避", 24}, {"防", 24}, {"備考", 60}},
              LVS_EX_CHECKBOXES);
    FillLastListColumn(protectorList);
}

void SetupOrnamentListView() {
    SetupList(ornamentList, {{"部位", 44}, {"装飾品", 104}, {"備考", 40}});
    FillLastListColumn(ornamentList);
}

void SetupMagicListView() {
    SetupList(magicList, {{"魔法", 60}, {"魔", 24}, {"行", 24}, {"ダ", 24}, {"回", 24}, {"軽", 24}});
}

void SetupFairyListView() {
    SetupList(fairyList,
              {{"基", 24}, {"土", 24}, {"水", 24}, {"炎", 24}, {"風", 24}, {"光", 24}, {"闇", 24}, {"特", 24}});
    SubclassCheckboxList(fairyList);
    LockListViewColumns(fairyList, 1);
}

void SetupItemListView() {
    SetupList(itemList, {{"道具", 110}, {"分類", 58}, {"数", 24}, {"備考", 60}});
    FillLastListColumn(itemList);
}

// Texts are written only where they differ: the caret of a field being
// typed in stays where it is.
void ShowBasics() {
    const Writing quiet;
    const CharacterData& character = Current();
    SetTextIfChanged(Control(IDC_NICKNAME), character.GetNickname());
    // The tab follows the nickname here: the field's own notification is
    // not taken while the sheet writes.
    RenameCurrentTab(character.GetNickname());
    SetTextIfChanged(Control(IDC_NAME), character.GetName());
    SetTextIfChanged(Control(IDC_TITLE), character.GetTitle());
    SelectAnew(sexCombo, character.GetSex().name);
    SetTextIfChanged(Control(IDC_AGE), character.GetAge());
    SetTextIfChanged(Control(IDC_IMPURITY), character.GetImpurity());
    SelectAnew(raceCombo, character.GetRace().name);
    FillBirthCombo();
    ShowRaceTraits();
    SelectAnew(birthCombo, character.GetBirth().name);
    SetTextIfChanged(Control(IDC_MEMO), character.GetMemo());
    ShowUrlLink();
}

// Without a race there is no birth to offer: the list of the race shown
// before would offer another race's births.
void FillBirthCombo() {
    const Writing quiet;
    const bool raced = SendMessageA(raceCombo, CB_GETCURSEL, 0, 0) != CB_ERR;
    FillBox(birthCombo, raced ? BirthNames(Current().GetRace().name) : std::vector<std::string>(), true);
}

void ShowRaceTraits() {
    const Writing quiet;
    FillBox(raceTraits, Current().GetRace().GetFeatures(), false);
}

void ShowUrlLink() {
    const Writing quiet;
    const UrlReference link = Current().GetUrlLink();
    SelectAnew(urlCombo, link.url.name);
    SetTextIfChanged(Control(IDC_URL_PAGE), link.page);
}

// The computed fields written here are what the other groups read: each
// written one refreshes the groups that depend on it, and an unchanged one
// refreshes nothing.
void ShowAbilities() {
    const Writing quiet;
    std::vector<int> written;
    for (const SheetField& field : AbilityFields(Current())) {
        if (!SetControlNumber(Control(field.id), field.number)) continue;
        written.push_back(field.id);
        if (field.id >= IDC_BASE_FIRST && field.id < IDC_BASE_FIRST + 3) PushToSecondLine(field.id);
        if (field.id >= IDC_BONUS_FIRST && field.id < IDC_BONUS_FIRST + 6 && BonusTakesPlus(field.number))
            PrefixPlus(field.id);
    }
    for (SheetGroup group : DependentRefreshes(written)) RunRefresh(group);
}

void ShowGrowthTotal() {
    const Writing quiet;
    SetControlNumber(Control(IDC_GROWTH_TOTAL), Current().GetGrowthTotal());
}

void ShowExperience() {
    const Writing quiet;
    WriteFields(ExperienceFields(Current()));
}

void ShowMoney() {
    const Writing quiet;
    SetControlNumber(Control(IDC_MONEY), Current().GetMoney());
}

void ShowHonor() {
    const Writing quiet;
    WriteFields(HonorFields(Current()));
}

void ShowMove() { WriteFields(MoveFields(Current())); }
void ShowLifeResistance() { WriteFields(CheckRowFields(Current(), "生命抵抗力", IDC_LIFE_RESIST_FIRST)); }
void ShowSpiritResistance() { WriteFields(CheckRowFields(Current(), "精神抵抗力", IDC_SPIRIT_RESIST_FIRST)); }
void ShowMonsterKnowledge() { WriteFields(CheckRowFields(Current(), "魔物知識", IDC_MONSTER_FIRST)); }
void ShowInitiative() { WriteFields(CheckRowFields(Current(), "先制力", IDC_INITIATIVE_FIRST)); }
void ShowHP() { WriteFields(HpFields(Current())); }
void ShowMP() { WriteFields(MpFields(Current())); }
void ShowEvasion() { WriteFields(EvasionFields(Current())); }
void ShowDefense() { WriteFields(DefenseFields(Current())); }

void ShowSkills() {
    const Writing quiet;
    const CharacterData& character = Current();
    OverwriteRows(skillList, SkillRows(character));

    // A drop-down list keeps its selection through a window text: the
    // selection itself is cleared, or the next character would show (and
    // could be given) the faith of the one shown before.
    if (character.GetSkillLevel("プリースト") > 0) {
        EnableWindow(faithCombo, TRUE);
        SelectAnew(faithCombo, character.GetFaith().name);
    } else {
        if (SendMessageA(faithCombo, CB_GETCURSEL, 0, 0) != CB_ERR || !GetControlText(faithCombo).empty())
            SendMessageA(faithCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        EnableWindow(faithCombo, FALSE);
    }

    // The contract summary follows the class level of the page shown; the
    // contract itself keeps every row, whatever level this page has.
    if (character.GetSkillLevel("フェアリーテイマー") != 0) {
        EnableWindow(fairyList, TRUE);
        ShowFairySummary();
    } else {
        OverwriteListRows(fairyList, {});
        EnableWindow(fairyList, FALSE);
    }
    SetControlNumber(Control(IDC_ADVENTURER_LEVEL), character.GetSkillLevel("冒険者レベル"));
}

void ShowBattleSkills() { OverwriteRows(battleSkillList, BattleSkillRows(Current())); }
void ShowTechniques() { OverwriteRows(techniqueList, TechniqueRows(Current())); }
void ShowLanguages() { OverwriteRows(languageList, LanguageRows(Current())); }

// Writing a row's check box raises the list's item-change notification.
void ShowWeapons() {
    const Writing quiet;
    OverwriteRows(weaponList, WeaponRows(Current()));
}

void ShowProtectors() {
    const Writing quiet;
    OverwriteRows(protectorList, ProtectorRows(Current()));
}

void ShowOrnaments() { OverwriteRows(ornamentList, OrnamentRows(Current())); }
void ShowMagic() { OverwriteRows(magicList, MagicRows(Current())); }
void ShowItems() { OverwriteRows(itemList, ItemRows(Current())); }

void ShowFairySummary() {
    std::vector<std::string> cells;
    for (int value : FairySummary(ShownFairyContract(Current()))) cells.push_back(ToString(value));
    OverwriteListRows(fairyList, {cells});
}

void ShowTraitsLabel() { SetTextIfChanged(Control(IDC_TRAITS_LABEL), TraitsLabel(Current())); }

// Another picture (or none) in the frame: its inside is cleared before the
// next one is drawn there. The same picture is not painted again.
void ShowPortrait() {
    if (!sheet) return;
    const CharacterData& character = Current();
    std::pair<std::string, bool> shown(character.GetPictureFile(), character.HasPicture());
    if (shownPortrait == shown) return;
    shownPortrait = std::move(shown);
    RECT frame = {};
    GetWindowRect(portrait, &frame);
    ScreenToClientRect(sheet, &frame);
    InvalidateRect(sheet, &frame, TRUE);
}

// Every group of the sheet: whatever changed in the character, nothing it
// shows is left stale (a list edit may add or take away body parts, and so
// rows of the accessory list). Only what differs is written, and never the
// field the user is typing in.
void RefreshSheet() {
    if (!sheet) return;
    const Writing quiet;
    ShowBasics();
    ShowAbilities();
    ShowGrowthTotal();
    ShowSkills();
    ShowExperience();
    ShowMoney();
    ShowHonor();
    ShowLifeResistance();
    ShowSpiritResistance();
    ShowHP();
    ShowMP();
    ShowEvasion();
    ShowDefense();
    ShowMonsterKnowledge();
    ShowInitiative();
    ShowMove();
    ShowBattleSkills();
    ShowLanguages();
    ShowTechniques();
    ShowWeapons();
    ShowProtectors();
    ShowOrnaments();
    ShowMagic();
    ShowItems();
    ShowTraitsLabel();
    ShowPortrait();
}

void RefreshMainDialog() { RefreshSheet(); }

void ShowCharacterPage(int index) {
    {
        const Writing quiet;
        GetCurrentCharacter().SetCurrentPage(index);
    }
    RefreshSheet();
}

// A base value stands on the second line of its field. A text that only
// reads as the number held ("1,000", "５０００", "abc") goes first, so that
// the refresh writes the number in its place as it writes every number.
void RefreshLeftField(int id) {
    if (!sheet) return;
    const std::optional<int> held = HeldTypedNumber(Current(), id);
    if (held) {
        std::string shown = GetControlText(Control(id));
        if (shown.rfind("\r\n", 0) == 0) shown.erase(0, 2);
        if (shown != ToString(*held)) {
            const Writing quiet;
            SetWindowTextA(Control(id), "");
        }
    }
    RefreshSheet();
    // A field that still has the keyboard (another character shown while
    // it is typed in) is left empty by the refresh for a 0; it shows the 0
    // all the same.
    if (held && GetControlText(Control(id)).empty()) {
        const Writing quiet;
        SetWindowTextA(Control(id), ToString(*held).c_str());
        if (id >= IDC_BASE_FIRST && id < IDC_BASE_FIRST + 3) PushToSecondLine(id);
    }
}

bool IsSheetWriting() { return writing > 0; }

void ForgetMainSheetForTests() {
    sheet = nullptr;
    sheetWindow = nullptr;
    shownPortrait.reset();
    writing = 0;
}
