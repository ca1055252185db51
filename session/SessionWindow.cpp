#include "session/SessionWindow.h"

#include <commctrl.h>

#include <array>
#include <optional>

#include "records/TextUtil.h"
#include "session/SessionCharacter.h"
#include "session/SessionControls.h"
#include "session/SessionIds.h"
#include "session/SessionPages.h"
#include "session/SessionRules.h"
#include "session/SessionWindowModel.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

INT_PTR CALLBACK SessionMainDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window, its tab control and pages, while they exist: a page is made
// when its tab is first chosen, onto the tab control's display area.
HWND sessionWindow = nullptr;
HWND tabControl = nullptr;
std::array<HWND, kSessionPageCount> pages = {};
RECT pageArea = {};

// The sheet the window was opened from, and the control of it that had the
// keyboard when the window last became active: hiding gives it back.
HWND ownerSheet = nullptr;
HWND sheetFocus = nullptr;

// The sheet's session pair: the window's character, by identity, and the
// copy of it the session attaches on every show and hide.
std::uint64_t madeFor = 0;
std::optional<CharacterData> servedCharacter;

// The maxima last seen in the HP and MP fields, for the whole run.
MaximumFollower hpMaximum;
MaximumFollower mpMaximum;

struct PageTemplate {
    const char* name;
    DLGPROC procedure;
    const char* tab;
    int refresher;  // its type in the refresh fan-out
};
const PageTemplate kPages[kSessionPageCount] = {
    {"SESSIONWEAPONDLG", SessionWeaponDlgProc, "武器", kRefreshSessionWeaponTab},
    {"SESSIONMAGICDLG", SessionMagicDlgProc, "魔法", kRefreshSessionMagicTab},
    {"SESSIONEQUIPDLG", SessionEquipDlgProc, "装備", kRefreshSessionEquipTab},
    {"SESSIONEFFECTDLG", SessionEffectDlgProc, "効果", kRefreshSessionEffectTab},
    {"SESSIONJUDGEDLG", SessionJudgeDlgProc, "判定", kRefreshSessionJudgeTab},
    {"SESSIONPARAMDLG", SessionParamDlgProc, "能力", kRefreshSessionParamTab},
    {"SESSIONBEASTDLG", SessionBeastDlgProc, "使役", kRefreshSessionBeastTab},
};

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

HWND Page(int page) { return pages[static_cast<std::size_t>(page)]; }

constexpr int kNoPage = -1;
constexpr int kWindowItself = -2;

// The page that holds a control of the given id: the numbers of the pages
// lie in their own ranges, but for the two boxes the rules read.
int PageHolding(int control) {
    if (control == IDC_SF_FALLEN) return kEffectPage;
    if (control == IDC_SW_AMBIDEXTROUS) return kWeaponPage;
    switch (control / 1000) {
        case 20:
            return kWindowItself;
        case 21:
            return kWeaponPage;
        case 22:
            return kMagicPage;
        case 23:
            return kEquipPage;
        case 24:
            return kEffectPage;
        case 25:
            return kJudgePage;
        case 26:
            return kParamPage;
        case 30:
            return kBeastPage;
        default:
            return kNoPage;
    }
}

// The window or page that holds the control; null for a page not made yet.
HWND HolderOf(int control) {
    const int page = PageHolding(control);
    if (page == kWindowItself) return sessionWindow;
    return page == kNoPage ? nullptr : Page(page);
}

// The window as the session rules see it.
class WindowView : public SessionView {
public:
    SessionSituation GetSituation() const override {
        SessionSituation s;
        HWND beast = Page(kBeastPage);
        s.riding = beast && IsItemChecked(beast, IDC_SB_RIDING);
        s.flying = beast && IsItemChecked(beast, IDC_SB_FLYING);
        s.declaration1 = GetComboText(DialogControl(sessionWindow, IDC_SS_DECLARATION_FIRST));
        s.declaration2 = GetComboText(DialogControl(sessionWindow, IDC_SS_DECLARATION_SECOND));
        s.attribute = GetComboText(DialogControl(sessionWindow, IDC_SS_ATTRIBUTE));
        s.enemyTribe = GetComboText(DialogControl(sessionWindow, IDC_SS_ENEMY_TRIBE));
        s.attackMethod = GetComboText(DialogControl(sessionWindow, IDC_SS_ATTACK_METHOD));
        s.diceIndex = GetComboSelection(DialogControl(sessionWindow, IDC_SS_DICE));
        s.actModifier = GetTypedNumber(DialogControl(sessionWindow, IDC_SS_ACT_MODIFIER));
        s.actionModifier = GetTypedNumber(DialogControl(sessionWindow, IDC_SS_ACTION_MODIFIER));
        HWND effects = Page(kEffectPage);
        s.fallen = effects && IsItemChecked(effects, IDC_SF_FALLEN);
        if (HWND weapons = Page(kWeaponPage)) {
            s.ambidextrous = IsItemChecked(weapons, IDC_SW_AMBIDEXTROUS);
            HWND bullet = DialogControl(weapons, IDC_SW_BULLET);
            s.bulletEnabled = bullet && IsWindowEnabled(bullet);
            s.bullet = GetComboText(bullet);
            s.selectedWeaponRow = FirstSelectedRow(DialogControl(weapons, IDC_SW_LIST));
        }
        if (HWND magic = Page(kMagicPage)) s.magicKind = GetComboText(DialogControl(magic, IDC_SM_KIND));
        return s;
    }

    void SetNumber(int control, int value) override {
        if (HWND holder = HolderOf(control)) SetDlgItemNumber(holder, control, value);
    }

    void SendEditUpdate(int control) override {
        HWND holder = HolderOf(control);
        if (holder) {
            SendMessageA(holder, WM_COMMAND, MAKEWPARAM(control, EN_UPDATE),
                         reinterpret_cast<LPARAM>(DialogControl(holder, control)));
        } else if (PageHolding(control) == kParamPage) {
            TakeParamSituationalWithoutPage();
        }
    }

    void RunRefresher(int type) override {
        switch (type) {
            case kShowSessionBaseValues:
                ShowSessionBaseValues();
                break;
            case kRefreshSessionWeaponTab:
                RefreshSessionWeaponTab();
                break;
            case kRefreshSessionMagicTab:
                RefreshSessionMagicTab();
                break;
            case kRefreshSessionEquipTab:
                RefreshSessionEquipTab();
                break;
            case kRefreshSessionJudgeTab:
                RefreshSessionJudgeTab();
                break;
            case kRefreshSessionEffectTab:
                RefreshSessionEffectTab();
                break;
            case kRefreshSessionParamTab:
                RefreshSessionParamTab();
                break;
            case kRefreshSessionBeastTab:
                RefreshSessionBeastTab();
                break;
            default:
                break;
        }
    }
} view;

void AttachServedCharacter() {
    if (servedCharacter) SessionCharacter().Attach(*servedCharacter);
}

void FillDeclarationCombos() {
    std::vector<std::string> names{""};
    const std::vector<std::string> feats = DeclarationNames(SessionCharacter());
    names.insert(names.end(), feats.begin(), feats.end());
    for (int id : {IDC_SS_DECLARATION_FIRST, IDC_SS_DECLARATION_SECOND}) {
        HWND combo = DialogControl(sessionWindow, id);
        FillCombo(combo, names);
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
    }
}

void FillSituationCombos() {
    HWND dice = DialogControl(sessionWindow, IDC_SS_DICE);
    FillCombo(dice, DiceNames());
    SendMessageA(dice, CB_SETCURSEL, 0, 0);
    const std::pair<int, std::vector<std::string>> lists[] = {
        {IDC_SS_ATTRIBUTE, AttributeNames()},
        {IDC_SS_ENEMY_TRIBE, EnemyTribeNames()},
        {IDC_SS_ATTACK_METHOD, AttackMethodNames()},
    };
    for (const auto& [id, names] : lists) {
        HWND combo = DialogControl(sessionWindow, id);
        FillCombo(combo, names);
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
    }
}

// A page, made hidden onto the display area and above the tab control, so
// that it is drawn over it.
HWND MakePage(int index) {
    HWND page = CreateModelessDialog(Instance(), kPages[index].name, sessionWindow, kPages[index].procedure);
    pages[static_cast<std::size_t>(index)] = page;
    if (page) {
        SetWindowPos(page, HWND_TOP, pageArea.left, pageArea.top, pageArea.right - pageArea.left,
                     pageArea.bottom - pageArea.top, SWP_NOACTIVATE);
    }
    return page;
}

// Only the page shown is made with the window; making the other six costs
// more than the window itself.
void CreateSessionTabs() {
    for (int i = 0; i < kSessionPageCount; ++i) InsertTab(tabControl, i, kPages[i].tab);
    GetWindowRect(tabControl, &pageArea);
    ScreenToClientRect(sessionWindow, &pageArea);
    SendMessageA(tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&pageArea));
    ShowWindow(MakePage(kWeaponPage), SW_SHOW);
}

// A page made late shows what it would had it been made with the window:
// every situational field, then its own refresh, reach it as they reached
// the pages made then, on the session as it stands now.
void MakePageLate(int index) {
    if (!MakePage(index)) return;
    RefreshSessionFields();
    view.RunRefresher(kPages[index].refresher);
}

void ShowSelectedTab() {
    const int selected = static_cast<int>(SendMessageA(tabControl, TCM_GETCURSEL, 0, 0));
    for (HWND page : pages) {
        if (page) ShowWindow(page, SW_HIDE);
    }
    if (selected < 0 || selected >= kSessionPageCount) return;
    if (!Page(selected)) MakePageLate(selected);
    ShowWindow(Page(selected), SW_SHOW);
}

void InitSessionWindow(HWND window) {
    sessionWindow = window;
    SetSessionView(&view);
    ForgetParamColumns();
    AttachServedCharacter();
    const SessionCharacterData& character = SessionCharacter();
    // Each maximum first: its rule moves the current value, which then
    // starts equal to it.
    SetDlgItemNumber(window, IDC_SS_HP_MAXIMUM, character.GetHP());
    SetDlgItemNumber(window, IDC_SS_HP_CURRENT, character.GetHP());
    SetDlgItemNumber(window, IDC_SS_MP_MAXIMUM, character.GetMP());
    SetDlgItemNumber(window, IDC_SS_MP_CURRENT, character.GetMP());
    tabControl = DialogControl(window, IDC_SS_TAB);
    FillDeclarationCombos();
    SetTextIfChanged(DialogControl(window, IDC_SS_ROUND), "1");
    FillSituationCombos();
    CreateSessionTabs();
    RefreshSessionFields();
    RefreshOtherSessionTabs(kShowSessionBaseValues);
}

// Whichever way the window is shown or hidden, the session takes the
// character afresh and every page follows.
void OnShowOrHide() {
    AttachServedCharacter();
    FillDeclarationCombos();
    RefreshSessionFields();
    ShowSessionBaseValues();
    RefillBulletsAndSelectFirstWeapon();
    RefreshSessionEquipTab();
    RefillSpellComboKeepingSelection();
    FillJudgeSkillCombo();
    RefreshSessionEffectTab();
    RefreshSessionParamTab();
}

void ForgetSessionWindow() {
    SetSessionView(nullptr);
    sessionWindow = nullptr;
    tabControl = nullptr;
    pages = {};
    pageArea = {};
    sheetFocus = nullptr;
}

int Number(int id) { return GetTypedNumber(DialogControl(sessionWindow, id)); }
void SetNumber(int id, int value) { SetDlgItemNumber(sessionWindow, id, value); }
void SetText(int id, const std::string& text) { SetTextIfChanged(DialogControl(sessionWindow, id), text); }

void ShowCheck(int base, int check) {
    SetText(check, CheckTextOf(Number(base), Number(base + 1), Number(base + 2)));
}

void OnMagicDamageRow() {
    const int damage =
        ResistedMagicDamage(Number(IDC_SS_MAGIC_DAMAGE), IsItemChecked(sessionWindow, IDC_SS_MAGIC_RESISTED));
    SetNumber(IDC_SS_MAGIC_AFTER_RESISTANCE, damage);
    SetNumber(IDC_SS_MAGIC_RESULT,
              MagicDamageResult(damage, Number(IDC_SS_MAGIC_REDUCTION), Number(IDC_SS_MAGIC_USER)));
}

// Edits of the window's own fields (the edit-update notification) and the
// rows that follow every notification of their fields.
void OnEditRows(int id, int code) {
    const bool edit = code == EN_UPDATE;
    if (edit && id >= IDC_SS_LIFE_BASE && id <= IDC_SS_LIFE_USER)
        ShowCheck(IDC_SS_LIFE_BASE, IDC_SS_LIFE_CHECK);
    if (edit && id >= IDC_SS_SPIRIT_BASE && id <= IDC_SS_SPIRIT_USER)
        ShowCheck(IDC_SS_SPIRIT_BASE, IDC_SS_SPIRIT_CHECK);
    if (edit && id >= IDC_SS_EVASION_BASE && id <= IDC_SS_EVASION_USER) {
        ShowCheck(IDC_SS_EVASION_BASE, IDC_SS_EVASION_CHECK);
    }
    if (edit && id >= IDC_SS_MONSTER_BASE && id <= IDC_SS_MONSTER_USER) {
        ShowCheck(IDC_SS_MONSTER_BASE, IDC_SS_MONSTER_CHECK);
    }
    if (edit && id >= IDC_SS_INITIATIVE_BASE && id <= IDC_SS_INITIATIVE_USER) {
        ShowCheck(IDC_SS_INITIATIVE_BASE, IDC_SS_INITIATIVE_CHECK);
    }
    if (edit && id >= IDC_SS_DEFENSE_BASE && id <= IDC_SS_DEFENSE_USER) {
        const int total = SumOf(
            {Number(IDC_SS_DEFENSE_BASE), Number(IDC_SS_DEFENSE_SITUATIONAL), Number(IDC_SS_DEFENSE_USER)});
        SetNumber(IDC_SS_DEFENSE_TOTAL, total);
        SetNumber(IDC_SS_PHYSICAL_PROTECTION, total);
    }
    if (edit && id >= IDC_SS_PHYSICAL_DAMAGE && id <= IDC_SS_PHYSICAL_USER) {
        SetNumber(IDC_SS_PHYSICAL_RESULT,
                  PhysicalDamageResult(Number(IDC_SS_PHYSICAL_DAMAGE), Number(IDC_SS_PHYSICAL_PROTECTION),
                                       Number(IDC_SS_PHYSICAL_REDUCTION), Number(IDC_SS_PHYSICAL_USER)));
    }
    if (id == IDC_SS_MAGIC_DAMAGE || id == IDC_SS_MAGIC_RESISTED || id == IDC_SS_MAGIC_REDUCTION ||
        id == IDC_SS_MAGIC_USER) {
        OnMagicDamageRow();
    }
    if (edit && (id == IDC_SS_RECOVERY_BASE || id == IDC_SS_RECOVERY_BONUS)) {
        SetText(IDC_SS_RECOVERY_TOTAL,
                RecoveryTotalText(Number(IDC_SS_RECOVERY_BASE), Number(IDC_SS_RECOVERY_BONUS)));
    }
    if (edit && id == IDC_SS_HP_CURRENT) {
        const int maximum = Number(IDC_SS_HP_MAXIMUM);
        const int current = ClampToMaximum(Number(IDC_SS_HP_CURRENT), maximum);
        SetNumber(IDC_SS_HP_CURRENT, current);
        SetText(IDC_SS_HP_TEXT, PointsText("HP", Number(IDC_SS_HP_CURRENT), maximum));
    }
    if (edit && id == IDC_SS_MP_CURRENT) {
        const int maximum = Number(IDC_SS_MP_MAXIMUM);
        const int current = ClampToMaximum(Number(IDC_SS_MP_CURRENT), maximum);
        SetNumber(IDC_SS_MP_CURRENT, current);
        SetText(IDC_SS_MP_TEXT, PointsText("MP", Number(IDC_SS_MP_CURRENT), maximum));
    }
    if (id == IDC_SS_HP_MAXIMUM) {
        SetNumber(IDC_SS_HP_CURRENT, hpMaximum.Follow(Number(IDC_SS_HP_CURRENT), Number(IDC_SS_HP_MAXIMUM)));
    }
    if (id == IDC_SS_MP_MAXIMUM) {
        SetNumber(IDC_SS_MP_CURRENT, mpMaximum.Follow(Number(IDC_SS_MP_CURRENT), Number(IDC_SS_MP_MAXIMUM)));
    }
    if (id == IDC_SS_NORMAL_MOVE) SetNumber(IDC_SS_FULL_MOVE, SumOf({3LL * Number(IDC_SS_NORMAL_MOVE)}));
    if (edit && (id == IDC_SS_ACTION_MODIFIER || id == IDC_SS_ACT_MODIFIER)) RefreshSessionFields();
}

// A value less another, taken wide.
int Less(int id, int amount) { return SumOf({Number(id), -static_cast<long long>(amount)}); }

void OnButton(int id) {
    switch (id) {
        case IDC_SS_PHYSICAL_APPLY:
            SetNumber(IDC_SS_HP_CURRENT, Less(IDC_SS_HP_CURRENT, Number(IDC_SS_PHYSICAL_RESULT)));
            SetText(IDC_SS_PHYSICAL_DAMAGE, "0");
            break;
        case IDC_SS_MAGIC_APPLY:
            SetNumber(IDC_SS_HP_CURRENT, Less(IDC_SS_HP_CURRENT, Number(IDC_SS_MAGIC_RESULT)));
            SetText(IDC_SS_MAGIC_DAMAGE, "0");
            break;
        case IDC_SS_MP_SPENT_APPLY:
            SetNumber(IDC_SS_MP_CURRENT, Less(IDC_SS_MP_CURRENT, Number(IDC_SS_MP_SPENT)));
            SetText(IDC_SS_MP_SPENT, "0");
            break;
        case IDC_SS_MP_REGAINED_APPLY:
            SetNumber(IDC_SS_MP_CURRENT, SumOf({Number(IDC_SS_MP_CURRENT), Number(IDC_SS_MP_REGAINED)}));
            SetText(IDC_SS_MP_REGAINED, "0");
            break;
        case IDC_SS_RECOVERY_APPLY:
            SetNumber(IDC_SS_HP_CURRENT, SumOf({Number(IDC_SS_HP_CURRENT), Number(IDC_SS_RECOVERY_TOTAL)}));
            SetText(IDC_SS_RECOVERY_BASE, "");
            break;
        case IDC_SS_ADVANCE_ROUND:
            SetNumber(IDC_SS_ROUND, NextRound(GetControlText(DialogControl(sessionWindow, IDC_SS_ROUND))));
            SessionCharacter().AdvanceRound();
            RefreshSessionEffectTab();
            break;
        default:
            break;
    }
}

// The focused control of the window or a page, when it answers to the
// given dialog codes.
HWND FocusWith(UINT codes) {
    HWND focus = GetFocus();
    if (!focus || !IsChild(sessionWindow, focus)) return nullptr;
    return (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & codes) != 0 ? focus : nullptr;
}

// A modeless window only hides; it goes with its owner. The keyboard goes
// back to the sheet's control it came from.
void HideSessionWindow() {
    const bool active = GetActiveWindow() == sessionWindow;
    ShowWindow(sessionWindow, SW_HIDE);
    if (active && sheetFocus && IsWindow(sheetFocus) && IsWindowVisible(sheetFocus) &&
        IsWindowEnabled(sheetFocus))
        SetFocus(sheetFocus);
}

// Called as the window becomes active, while the keyboard is still where it
// was: a control of the sheet is remembered.
void RememberSheetFocus() {
    HWND focus = GetFocus();
    if (focus && ownerSheet && IsChild(ownerSheet, focus)) sheetFocus = focus;
}

// The dialog handling sends the command of a button pressed with Enter to
// the window, whichever page holds the button; the page it belongs to.
HWND PageOfControl(HWND control) {
    if (!control) return nullptr;
    HWND parent = GetParent(control);
    for (HWND page : pages) {
        if (page && page == parent) return page;
    }
    return nullptr;
}

void OnCommand(int id, int code, HWND control) {
    if (id == IDOK || id == IDCANCEL) {
        if (id == IDOK) {
            // The window has no OK button: its OK is Enter. On a button it
            // presses the button; in a field it only ends the number typed
            // there (a player types into one field after another).
            if (HWND button = FocusWith(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
                return;
            }
            if (FocusWith(DLGC_HASSETSEL)) return;
        }
        HideSessionWindow();
        return;
    }
    if (HWND page = PageOfControl(control)) {
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
        return;
    }
    if (id == ID_SS_SELECT_ALL) {
        SelectFocusedText();
        return;
    }
    if (id >= IDC_SS_DECLARATION_FIRST && id <= IDC_SS_ATTACK_METHOD) {
        if (code == CBN_SELCHANGE) {
            RefreshSessionFields();
            // The magic page's damage text follows the chosen template too.
            if (id == IDC_SS_DICE) {
                if (HWND magic = Page(kMagicPage)) {
                    SendMessageA(magic, WM_COMMAND, MAKEWPARAM(IDC_SM_SPELL_POWER, EN_UPDATE),
                                 reinterpret_cast<LPARAM>(DialogControl(magic, IDC_SM_SPELL_POWER)));
                }
            }
        }
        return;
    }
    if (code == BN_CLICKED) OnButton(id);
    OnEditRows(id, code);
}

INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitSessionWindow(window);
            return TRUE;
        case WM_CLOSE:
            // The close box is Cancel: the window hides.
            OnCommand(IDCANCEL, BN_CLICKED, nullptr);
            return TRUE;
        case WM_SHOWWINDOW:
            if (window == sessionWindow) OnShowOrHide();
            return FALSE;
        case WM_ACTIVATE:
            if (window == sessionWindow && LOWORD(wParam) != WA_INACTIVE) RememberSheetFocus();
            return FALSE;
        case WM_COMMAND:
            if (window == sessionWindow)
                OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return FALSE;
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header && header->hwndFrom == tabControl &&
                header->code == static_cast<UINT>(TCN_SELCHANGE)) {
                ShowSelectedTab();
            }
            return FALSE;
        }
        case WM_DESTROY:
            if (window == sessionWindow) {
                for (HWND page : pages) {
                    if (page) DestroyWindow(page);
                }
                ForgetSessionWindow();
            }
            return FALSE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK SessionMainDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        ShowLeftField(window, message, wParam);
        return HandleMessage(window, message, wParam, lParam);
    });
}

}  // namespace

void ShowSessionBaseValues() {
    if (!sessionWindow) return;
    const SessionBaseValues values = GetSessionBaseValues(SessionCharacter());
    SetNumber(IDC_SS_LIMITED_MOVE, values.limitedMove);
    SetNumber(IDC_SS_EVASION_BASE, values.evasion);
    SetNumber(IDC_SS_DEFENSE_BASE, values.defense);
    SetNumber(IDC_SS_LIFE_BASE, values.lifeResistance);
    SetNumber(IDC_SS_SPIRIT_BASE, values.spiritResistance);
    SetNumber(IDC_SS_MONSTER_BASE, values.monsterKnowledge);
    SetNumber(IDC_SS_INITIATIVE_BASE, values.initiative);
}

void OpenSessionWindow(HWND sheet, const CharacterData& character, const std::vector<CharacterData>& characters) {
    SessionCharacter().KeepDestroyedOrnamentsOf(characters);
    if (sessionWindow && madeFor != character.GetIdentity()) DestroyWindow(sessionWindow);
    ownerSheet = sheet;
    if (!sessionWindow) {
        madeFor = character.GetIdentity();
        servedCharacter = character;
        CreateModelessDialog(Instance(), "SESSIONMAINDLG", sheet, SessionMainDlgProc);
    }
    if (sessionWindow && !IsWindowVisible(sessionWindow)) {
        servedCharacter = character;
        ShowWindow(sessionWindow, SW_SHOW);
    }
}

HWND GetSessionWindow() { return sessionWindow; }

HWND GetSessionPage(int page) {
    if (page < 0 || page >= kSessionPageCount) return nullptr;
    return Page(page);
}
