#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "manager/EditorControls.h"
#include "manager/EquipmentEditors.h"
#include "manager/ExportedDialogs.h"
#include "manager/HistoryDialogs.h"
#include "manager/ListEditors.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/PageEditor.h"
#include "manager/SheetProcedureModel.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/SessionWindow.h"
#include "window/ControlHelpers.h"
#include "window/ModalDialogs.h"
#include "window/Win32Handles.h"

static_assert(kEditUpdateCode == EN_UPDATE && kSelectionChangeCode == CBN_SELCHANGE);

namespace {

SheetDialogOpener dialogOpener;
ShellOpener shellOpener;

std::string Text(HWND sheet, int id) { return GetControlText(DialogControl(sheet, id)); }
std::string ComboText(HWND sheet, int id) { return GetComboText(DialogControl(sheet, id)); }
bool HasSelection(HWND sheet, int id) {
    return SendMessageA(DialogControl(sheet, id), CB_GETCURSEL, 0, 0) != CB_ERR;
}

std::vector<std::string> Texts(HWND sheet, int firstId, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(Text(sheet, firstId + i));
    return texts;
}

int SelectedRow(HWND sheet, int listId) { return FirstSelectedRow(DialogControl(sheet, listId)); }

// After any change to the character: the one refresh of the whole sheet.
// A control repaints itself when it is written; what a closed dialog
// covered is repainted by the system, so nothing else is invalidated.
void ShowChange(HWND) { RefreshSheet(); }

// The one place the sheet opens its modal editors: owned by the sheet,
// parameter 0, for the current character, to which the editor commits;
// each editor finds its row from the sheet's lists.
INT_PTR OpenEditor(HWND sheet, const char* name, DLGPROC procedure) {
    if (dialogOpener) return dialogOpener(name, procedure);
    return RunModalDialog(GetMainInstance(), name, sheet, procedure, 0, DialogEdits::Held,
                          DialogSubject(GetCurrentCharacter()));
}

void OpenAddress(HWND sheet, const std::string& address) {
    if (shellOpener) {
        shellOpener(address);
        return;
    }
    // A failed open shows nothing, as every failure of the sheet.
    ShellExecuteA(sheet, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The menus come fresh from the resource for every use: they are changed
// before they are shown.
MenuOwner LoadPopupMenus() { return MenuOwner(LoadMenuA(GetMainInstance(), "POPUP")); }

void TrackAtCursor(HWND sheet, HMENU popup) {
    POINT cursor = {};
    GetCursorPos(&cursor);
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, sheet, nullptr);
}

void Grey(HMENU menu, int command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void HandleInput(HWND sheet, SheetInput input) {
    CharacterData& character = GetCurrentCharacter();
    switch (input) {
        case SheetInput::None:
            return;
        case SheetInput::Nickname:
            character.SetNickname(Text(sheet, IDC_NICKNAME));
            // Only the tab's label shows the nickname elsewhere.
            RenameCurrentTab(character.GetNickname());
            return;
        case SheetInput::Name:
            character.SetName(Text(sheet, IDC_NAME));
            return;
        case SheetInput::Title:
            character.SetTitle(Text(sheet, IDC_TITLE));
            return;
        case SheetInput::Age:
            character.SetAge(Text(sheet, IDC_AGE));
            return;
        case SheetInput::Impurity:
            character.SetImpurity(Text(sheet, IDC_IMPURITY));
            return;
        case SheetInput::Memo:
            character.SetMemo(Text(sheet, IDC_MEMO));
            return;
        case SheetInput::Sex:
            character.SetSex(database.sexes.FindByName(ComboText(sheet, IDC_SEX)));
            return;
        case SheetInput::Race:
            character.SetRace(database.tribes.FindByName(ComboText(sheet, IDC_RACE)));
            character.SetBirth(BirthData());
            character.SetBaseValues({0, 0, 0});
            RefreshSheet();
            return;
        case SheetInput::Birth: {
            const BirthData birth =
                database.births.FindByName(ComboText(sheet, IDC_BIRTH) + ":" + character.GetRace().name);
            character.SetBirth(birth);
            if (HasSelection(sheet, IDC_RACE) && HasSelection(sheet, IDC_BIRTH))
                character.SetBaseValues(RollBaseValues(birth));
            RefreshSheet();
            return;
        }
        case SheetInput::Roll:
            if (HasSelection(sheet, IDC_RACE)) character.SetAbilityDice(RollAbilityDice(character.GetRace()));
            ShowAbilities();
            return;
        case SheetInput::BaseValues:
            character.SetBaseValues(ReadBaseValues(Texts(sheet, IDC_BASE_FIRST, 3)));
            ShowAbilities();
            return;
        case SheetInput::AbilityDice:
            character.SetAbilityDice(ReadAbilityValues(Texts(sheet, IDC_DICE_FIRST, kAbilityCount)));
            ShowAbilities();
            return;
        case SheetInput::Growth:
            character.SetGrowth(ReadAbilityValues(Texts(sheet, IDC_GROWTH_FIRST, kAbilityCount)));
            ShowAbilities();
            ShowGrowthTotal();
            return;
        case SheetInput::Experience:
            character.SetExperience(ToTypedInt(Text(sheet, IDC_EXPERIENCE)));
            ShowExperience();
            return;
        case SheetInput::Money:
            character.SetMoney(ToTypedInt(Text(sheet, IDC_MONEY)));
            ShowMoney();
            return;
        case SheetInput::HonorUsed:
            character.SetHonorUsed(ToTypedInt(Text(sheet, IDC_HONOR_USED)));
            ShowHonor();
            return;
        case SheetInput::HonorTotal:
            character.SetHonorTotal(ToTypedInt(Text(sheet, IDC_HONOR_TOTAL)));
            ShowHonor();
            return;
        case SheetInput::UrlLink: {
            // The page is held as typed, a reference chosen or not, so that
            // a refresh shows it back and a reference chosen later takes it.
            const URLData reference = HasSelection(sheet, IDC_URL)
                                          ? database.urls.FindByName(ComboText(sheet, IDC_URL))
                                          : character.GetUrlLink().url;
            character.SetUrlLink(UrlReference(reference, Text(sheet, IDC_URL_PAGE)));
            return;
        }
        case SheetInput::OpenUrl: {
            const std::string address = ReferenceAddressToOpen(character.GetUrlLink());
            if (!address.empty()) OpenAddress(sheet, address);
            return;
        }
        case SheetInput::Faith:
            // Every notice of the combo stores its faith, focus changes
            // included: without a selection there is nothing to store, and
            // a faith the database does not hold stays as it is.
            if (HasSelection(sheet, IDC_FAITH))
                character.SetFaith(database.faiths.FindByName(ComboText(sheet, IDC_FAITH)));
            return;
        case SheetInput::Report:
        case SheetInput::History: {
            const bool report = input == SheetInput::Report;
            if (OpenEditor(sheet, report ? "REPORTDLG" : "HISTORYDLG", report ? ReportDlgProc : HistoryDlgProc) !=
                IDOK)
                return;
            ShowChange(sheet);
            return;
        }
        case SheetInput::PageEdit:
            if (OpenEditor(sheet, "PAGEDLG", PageDlgProc) != IDOK) return;
            ShowCharacterPage(GetCurrentCharacter().GetCurrentPage());
            return;
        case SheetInput::Session:
            OpenSessionWindow(sheet, character, GetCharacters());
            return;
    }
}

// Editors of the lists: each opens on a double click or Enter and, on OK,
// the whole sheet is shown again. The equipment editors work on the
// character in place while open, so the sheet is shown again after them
// whatever the answer.
void OpenList(HWND sheet, int listId) {
    switch (listId) {
        case IDC_SKILL_LIST:
            if (OpenEditor(sheet, "SKILLDLG", SkillDlgProc) != IDOK) return;
            break;
        case IDC_BATTLE_SKILL_LIST: {
            // The choice goes to the character it was made from.
            CharacterData& character = GetCurrentCharacter();
            BattleSkillChoice choice = character.GetBattleSkillChoice();
            if (!BattleSkillDlg(GetMainInstance(), sheet, &choice)) return;
            character.SetBattleSkills(choice.revised, choice.chosenFeats);
            character.SetSecretBattleSkills(choice.chosenSecretFeats);
            break;
        }
        case IDC_TECHNIQUE_LIST:
            if (OpenEditor(sheet, "TECHNIQUEDLG", TechniqueDlgProc) != IDOK) return;
            break;
        case IDC_LANGUAGE_LIST:
            if (OpenEditor(sheet, "LANGUAGEDLG", LanguageDlgProc) != IDOK) return;
            break;
        case IDC_FAIRY_LIST: {
            // The dialog shows the level of the page shown; rows above it
            // belong to pages of a higher level and stay as they are.
            CharacterData& character = GetCurrentCharacter();
            FairyContract contract = FairyContractToEdit(character);
            if (!FairyDlg(GetMainInstance(), sheet, &contract)) return;
            StoreFairyContractEdit(character, contract);
            break;
        }
        case IDC_WEAPON_LIST:
            OpenEditor(sheet, "WEAPONDLG", WeaponDlgProc);
            break;
        case IDC_PROTECTOR_LIST:
            OpenEditor(sheet, "PROTECTORDLG", ProtectorDlgProc);
            break;
        case IDC_ORNAMENT_LIST:
            OpenEditor(sheet, "ORNAMENTDLG", OrnamentDlgProc);
            break;
        case IDC_ITEM_LIST:
            OpenEditor(sheet, "ITEMDLG", ItemDlgProc);
            break;
        default:
            return;
    }
    ShowChange(sheet);
}

bool TakesFocusRow(int listId) {
    return listId == IDC_SKILL_LIST || listId == IDC_BATTLE_SKILL_LIST || listId == IDC_TECHNIQUE_LIST ||
           listId == IDC_LANGUAGE_LIST || listId == IDC_FAIRY_LIST;
}

// Row 0 joins the selection, so that Enter opens the editor at once.
void SelectFirstRow(HWND list) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
}

// The tick of a weapon or armour row against the entry's equipped bit.
void ApplyEquipBox(int listId, const NMLISTVIEW& change) {
    if (IsSheetWriting()) return;
    if ((change.uChanged & LVIF_STATE) == 0) return;
    if (((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) == 0) return;
    const int row = change.iItem;
    const bool ticked = ((change.uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
    CharacterData& character = GetCurrentCharacter();
    const bool weapons = listId == IDC_WEAPON_LIST;
    const int count = weapons ? character.GetWeaponCount() : character.GetProtectorCount();
    if (row < 0 || row >= count) return;
    const bool equipped = weapons ? character.IsWeaponEquipped(row) : character.IsProtectorEquipped(row);
    switch (EquipChangeFor(ticked, equipped)) {
        case EquipChange::None:
            return;
        case EquipChange::Equip:
            weapons ? character.EquipWeapon(row) : character.EquipProtector(row);
            break;
        case EquipChange::Unequip:
            weapons ? character.UnequipWeapon(row) : character.UnequipProtector(row);
            break;
    }
    RefreshSheet();
}

void ShowMoveMenu(HWND sheet, int position, int upCommand, int downCommand, int row, int count) {
    MenuOwner menus = LoadPopupMenus();
    HMENU popup = GetSubMenu(menus.Get(), position);
    if (!popup) return;
    const MoveItemStates states = MoveItemsFor(row, count);
    Grey(popup, upCommand, states.upEnabled);
    Grey(popup, downCommand, states.downEnabled);
    TrackAtCursor(sheet, popup);
}

void ShowOrnamentMenu(HWND sheet, int row) {
    const OrnamentMenu content = BuildOrnamentMenu(GetCurrentCharacter(), row);
    if (!content.valid) return;
    MenuOwner menus = LoadPopupMenus();
    HMENU popup = GetSubMenu(menus.Get(), POPUP_ORNAMENT);
    HMENU equip = popup ? GetSubMenu(popup, 0) : nullptr;
    if (!equip) return;
    DeleteMenu(equip, ID_ORNAMENT_EQUIP_DUMMY, MF_BYCOMMAND);
    if (content.carriedRow) {
        AppendMenuA(popup, MF_STRING, ID_ORNAMENT_UP, "上へ");
        AppendMenuA(popup, MF_STRING, ID_ORNAMENT_DOWN, "下へ");
        Grey(popup, ID_ORNAMENT_UP, content.move.upEnabled);
        Grey(popup, ID_ORNAMENT_DOWN, content.move.downEnabled);
    } else {
        AppendMenuA(popup, MF_STRING, ID_ORNAMENT_UNEQUIP, "外す");
    }
    for (const OrnamentMenu::Target& target : content.equipTargets)
        AppendMenuA(equip, MF_STRING, ID_EQUIP_PART_FIRST + target.part, target.name.c_str());
    TrackAtCursor(sheet, popup);
}

void ShowListMenu(HWND sheet, int listId) {
    const int row = SelectedRow(sheet, listId);
    if (row < 0) return;
    const CharacterData& character = GetCurrentCharacter();
    switch (listId) {
        case IDC_WEAPON_LIST:
            ShowMoveMenu(sheet, POPUP_WEAPON, ID_WEAPON_UP, ID_WEAPON_DOWN, row, character.GetWeaponCount());
            break;
        case IDC_PROTECTOR_LIST:
            ShowMoveMenu(sheet, POPUP_PROTECTOR, ID_PROTECTOR_UP, ID_PROTECTOR_DOWN, row,
                         character.GetProtectorCount());
            break;
        case IDC_ITEM_LIST:
            ShowMoveMenu(sheet, POPUP_ITEM, ID_ITEM_UP, ID_ITEM_DOWN, row, character.GetItemCount());
            break;
        case IDC_ORNAMENT_LIST:
            ShowOrnamentMenu(sheet, row);
            break;
    }
}

void ShowPageMenu(HWND sheet) {
    const std::vector<PageMenuItem> items = PageMenuItems(GetCurrentCharacter());
    if (items.empty()) return;
    MenuOwner menus = LoadPopupMenus();
    HMENU popup = GetSubMenu(menus.Get(), POPUP_SHEET_PAGE);
    if (!popup) return;
    for (const PageMenuItem& item : items)
        AppendMenuA(popup, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), item.command, item.title.c_str());
    DeleteMenu(popup, ID_PAGE_MENU_DUMMY, MF_BYCOMMAND);
    TrackAtCursor(sheet, popup);
}

// The selection follows the moved entry, so that the same command again
// moves it on.
void MoveListEntry(HWND sheet, int command) {
    const int listId = command <= ID_WEAPON_DOWN      ? IDC_WEAPON_LIST
                       : command <= ID_PROTECTOR_DOWN ? IDC_PROTECTOR_LIST
                       : command <= ID_ORNAMENT_DOWN  ? IDC_ORNAMENT_LIST
                                                      : IDC_ITEM_LIST;
    const int moved = MoveSheetListEntry(GetCurrentCharacter(), command, SelectedRow(sheet, listId));
    if (moved < 0) return;
    ShowChange(sheet);
    SelectListRow(DialogControl(sheet, listId), moved);
}

// Commands of the pop-up menus; false for other ids.
bool RunMenuCommand(HWND sheet, int command) {
    if (command >= ID_WEAPON_UP && command <= ID_ITEM_DOWN) {
        MoveListEntry(sheet, command);
        return true;
    }
    if (command == ID_ORNAMENT_UNEQUIP) {
        UnequipRow(GetCurrentCharacter(), SelectedRow(sheet, IDC_ORNAMENT_LIST));
        ShowChange(sheet);
        return true;
    }
    if (command == ID_ITEM_ADD) {
        AddItemAfter(GetCurrentCharacter(), SelectedRow(sheet, IDC_ITEM_LIST));
        ShowChange(sheet);
        return true;
    }
    const int part = PartForCommand(command);
    if (part >= 0) {
        EquipRowOnPart(GetCurrentCharacter(), SelectedRow(sheet, IDC_ORNAMENT_LIST), part);
        ShowChange(sheet);
        return true;
    }
    if (command >= ID_SHOW_PAGE_FIRST) {
        const int page = PageForCommand(command, GetCurrentCharacter().GetPageCount());
        if (page >= 0) ShowCharacterPage(page);
        return true;
    }
    return false;
}

RECT PortraitRect(HWND sheet) {
    RECT rect = {};
    GetWindowRect(DialogControl(sheet, IDC_PORTRAIT), &rect);
    ScreenToClientRect(sheet, &rect);
    return rect;
}

// The picture is drawn into the portrait control within the sheet's paint
// cycle; taking the control's own cycle keeps its frame from painting over.
void PaintPortrait(HWND sheet) {
    const CharacterData& character = GetCurrentCharacter();
    if (character.GetPictureFile().empty()) return;
    HWND portrait = DialogControl(sheet, IDC_PORTRAIT);
    const PaintCycle sheetPaint(sheet);
    RECT rect = {};
    GetWindowRect(portrait, &rect);
    const PaintCycle portraitPaint(portrait);
    if (portraitPaint.Context())
        character.DrawPicture(portraitPaint.Context(), 0, 0, rect.right - rect.left, rect.bottom - rect.top);
}

void DoubleClick(HWND sheet, LPARAM where) {
    RECT rect = PortraitRect(sheet);
    POINT point = {};
    SetPoint(&point, LOWORD(where), HIWORD(where));
    if (!IsPointInRect(&rect, &point)) return;
    if (GetCurrentCharacter().GetPictureFile().empty()) {
        std::vector<FileFilter> filters;
        for (const PortraitFilter& filter : PortraitFileFilters()) filters.emplace_back(filter.description, filter.pattern);
        // The sheet owns the dialog: while it is open no other character can
        // be chosen, and the picture goes to the one it was chosen for.
        const std::string path = ChooseOpenFileName(sheet, "ファイルを開く", filters, "bmp");
        if (!path.empty()) GetCurrentCharacter().SetPicture(path);
    } else {
        GetCurrentCharacter().SetPicture("");
    }
    ShowPortrait();
}

void HandleNotice(HWND sheet, const NMHDR& notice, LPARAM lParam) {
    const int listId = static_cast<int>(notice.idFrom);
    switch (notice.code) {
        case NM_SETFOCUS:
            if (TakesFocusRow(listId)) SelectFirstRow(notice.hwndFrom);
            break;
        case NM_DBLCLK:
        case NM_RETURN:
            OpenList(sheet, listId);
            break;
        case NM_RCLICK:
            ShowListMenu(sheet, listId);
            break;
        case LVN_ITEMCHANGED:
            if (listId == IDC_WEAPON_LIST || listId == IDC_PROTECTOR_LIST)
                ApplyEquipBox(listId, *reinterpret_cast<const NMLISTVIEW*>(lParam));
            break;
    }
}

}  // namespace

// The sheet's answers to the user: edits and selections, buttons, the
// portrait, the page menu, the lists and their menus. Notices raised while
// the sheet itself writes its controls are not the user's and change
// nothing.
INT_PTR HandleMainSheetMessage(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (RunMenuCommand(sheet, id)) return 0;
            if (IsSheetWriting()) return 0;
            HandleInput(sheet, FindSheetInput(id, HIWORD(wParam)));
            // A field was left as typed while typed in; now that the user
            // has left it, it shows what is held.
            if (HIWORD(wParam) == EN_KILLFOCUS) RefreshLeftField(id);
            return 0;
        }
        case WM_NOTIFY:
            if (lParam) HandleNotice(sheet, *reinterpret_cast<const NMHDR*>(lParam), lParam);
            return 0;
        case WM_PAINT:
            PaintPortrait(sheet);
            return 0;
        case WM_LBUTTONDBLCLK:
            DoubleClick(sheet, lParam);
            return 0;
        case WM_RBUTTONDOWN:
            ShowPageMenu(sheet);
            return 0;
    }
    return 0;
}

void SetSheetDialogOpenerForTests(SheetDialogOpener opener) { dialogOpener = std::move(opener); }
void SetShellOpenerForTests(ShellOpener opener) { shellOpener = std::move(opener); }
