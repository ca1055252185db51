/*
 * Dialog procedure of the session's magic page. Choosing a kind sets the spell level and magic
 * power base; choosing a spell fills its texts, cost, power and critical. Writes cascade through
 * update notifications: the power row sets the casting, damage and healing bases, those rows set
 * their totals, and the totals, power, critical and resisted box redraw the dice text. The cost
 * fields give a cost total that the apply button takes from the session window's current MP. The
 * page handle is null while the page is not made, and the exported functions return early then.
 */
#include <windows.h>

#include <commctrl.h>

#include <iterator>

#include "records/Database.h"
#include "session/MagicPageModel.h"
#include "session/SessionCharacter.h"
#include "session/SessionControls.h"
#include "session/SessionIds.h"
#include "session/SessionPages.h"
#include "session/SessionRules.h"
#include "session/SessionWindow.h"
#include "session/SessionWindowModel.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

HWND page = nullptr;
HWND kindCombo = nullptr;
HWND spellCombo = nullptr;
HWND typeCombo = nullptr;

int Number(int id) { return GetTypedNumber(DialogControl(page, id)); }
void SetNumber(int id, int value) { SetDlgItemNumber(page, id, value); }
void SetText(int id, const std::string& text) { SetTextIfChanged(DialogControl(page, id), text); }

std::string Kind() { return GetComboText(kindCombo); }
// The healing type is the second entry of kSpellTypes.
bool IsHealingType() { return GetComboText(typeCombo) == kSpellTypes[1]; }

// Writing the level refills the spell combo; an unchanged level is not
// written, and the new kind's spells must be listed all the same.
void OnKindChosen() {
    const std::string kind = Kind();
    const SessionCharacterData& character = SessionCharacter();
    // SetDlgItemNumber reports false when the level is unchanged, and the spell combo is then
    // filled directly.
    if (!SetDlgItemNumber(page, IDC_SM_LEVEL, SpellLevelOfKind(character, kind))) FillSpellCombo();
    SetNumber(IDC_SM_POWER_BASE, character.GetMagicPower(kind));
    // The session window's fields are refreshed after the power base changes.
    RefreshSessionFields();
}

void OnSpellChosen() {
    const SpellTexts texts =
        GetSpellTexts(SessionCharacter(), Kind(), GetComboText(spellCombo), GetComboText(typeCombo));
    SetText(IDC_SM_TARGET, texts.target);
    SetText(IDC_SM_RANGE, texts.range);
    SetText(IDC_SM_RESISTANCE, texts.resistance);
    SetText(IDC_SM_DURATION, texts.duration);
    SetText(IDC_SM_ATTRIBUTE, texts.attribute);
    SetText(IDC_SM_REMARKS, texts.remarks);
    // The cost and the spell power and critical written here raise updates that set the cost total
    // and redraw the dice text.
    SetNumber(IDC_SM_COST, texts.cost);
    SetText(IDC_SM_SPELL_POWER, texts.power);
    SetNumber(IDC_SM_SPELL_CRITICAL, texts.critical);
}

void ShowPowerRows() {
    // The power base, situational and user fields give the total and the casting, damage and
    // healing bases.
    const MagicRowValues rows =
        GetMagicRowValues(SessionCharacter(), Kind(), Number(IDC_SM_POWER_BASE),
                          Number(IDC_SM_POWER_SITUATIONAL), Number(IDC_SM_POWER_USER));
    SetNumber(IDC_SM_POWER_TOTAL, rows.total);
    SetNumber(IDC_SM_CASTING_BASE, rows.casting);
    SetNumber(IDC_SM_DAMAGE_BASE, rows.damage);
    SetNumber(IDC_SM_HEALING_BASE, rows.healing);
}

// Sums the base, situational and user fields at three consecutive ids.
int RowTotal(int base) { return SumOf({Number(base), Number(base + 1), Number(base + 2)}); }

void ShowDiceText() {
    SpellDiceInputs in;
    in.power = GetControlText(DialogControl(page, IDC_SM_SPELL_POWER));
    in.critical = Number(IDC_SM_SPELL_CRITICAL);
    in.healing = IsHealingType();
    // Whether the resisted box is ticked goes into the dice text.
    in.resisted = IsItemChecked(page, IDC_SM_RESISTED);
    in.powerTotal = Number(IDC_SM_POWER_TOTAL);
    in.damageTotal = Number(IDC_SM_DAMAGE_TOTAL);
    in.healingTotal = Number(IDC_SM_HEALING_TOTAL);
    SetText(IDC_SM_DICE_TEXT, SpellDiceText(in));
}

void OnApplyCost() {
    HWND window = GetSessionWindow();
    // Subtracts the cost total from the window's current MP, widening it before negation; no bound
    // is applied here.
    SetDlgItemNumber(window, IDC_SS_MP_CURRENT,
                     SumOf({GetTypedNumber(DialogControl(window, IDC_SS_MP_CURRENT)),
                            -static_cast<long long>(Number(IDC_SM_COST_TOTAL))}));
}

void OnCommand(int id, int code) {
    // edit marks EN_UPDATE, the only code the row handling below reacts to.
    const bool edit = code == EN_UPDATE;
    switch (id) {
        case IDOK:
        case IDCANCEL:
            EndDialog(page, id);
            return;
        case IDC_SM_KIND:
            if (code == CBN_SELCHANGE) OnKindChosen();
            return;
        case IDC_SM_LEVEL:
        // Level and type refill the spell list on any notification code.
        case IDC_SM_TYPE:
            FillSpellCombo();
            return;
        case IDC_SM_SPELL:
            if (code == CBN_SELCHANGE) OnSpellChosen();
            return;
        case IDC_SM_COST_APPLY:
            OnApplyCost();
            return;
        default:
            break;
    }
    if (edit && id >= IDC_SM_POWER_BASE && id <= IDC_SM_POWER_USER) ShowPowerRows();
    if (edit && id >= IDC_SM_CASTING_BASE && id <= IDC_SM_CASTING_USER) {
        SetText(IDC_SM_CASTING_CHECK, FormatCheckDice(RowTotal(IDC_SM_CASTING_BASE)));
    }
    if (edit && id >= IDC_SM_DAMAGE_BASE && id <= IDC_SM_DAMAGE_USER)
        SetNumber(IDC_SM_DAMAGE_TOTAL, RowTotal(IDC_SM_DAMAGE_BASE));
    if (edit && id >= IDC_SM_HEALING_BASE && id <= IDC_SM_HEALING_USER) {
        SetNumber(IDC_SM_HEALING_TOTAL, RowTotal(IDC_SM_HEALING_BASE));
    }
    if (edit && id >= IDC_SM_COST && id <= IDC_SM_COST_REDUCTION) {
        SetNumber(IDC_SM_COST_TOTAL, SpellCostTotal(Number(IDC_SM_COST), Number(IDC_SM_COST_MULTIPLIER),
                                                    Number(IDC_SM_COST_REDUCTION)));
    }
    // The dice text is redrawn on any notification from these ids, which covers a click on the
    // resisted box.
    if (id == IDC_SM_DAMAGE_TOTAL || id == IDC_SM_HEALING_TOTAL || id == IDC_SM_SPELL_POWER ||
        id == IDC_SM_SPELL_CRITICAL || id == IDC_SM_RESISTED) {
        ShowDiceText();
    }
}

void InitPage(HWND dialog) {
    page = dialog;
    kindCombo = DialogControl(dialog, IDC_SM_KIND);
    spellCombo = DialogControl(dialog, IDC_SM_SPELL);
    typeCombo = DialogControl(dialog, IDC_SM_TYPE);
    std::vector<std::string> kinds;
    // Kinds come in database record order, with no empty entry.
    for (const MagicKindData& kind : database.magicKinds.records) kinds.push_back(kind.name);
    FillCombo(kindCombo, kinds);
    FillCombo(typeCombo, std::vector<std::string>(std::begin(kSpellTypes), std::end(kSpellTypes)));
    // The type combo starts at the first spell type.
    SendMessageA(typeCombo, CB_SETCURSEL, 0, 0);
}

INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            InitPage(dialog);
            return TRUE;
        case WM_COMMAND:
            if (dialog == page) OnCommand(LOWORD(wParam), HIWORD(wParam));
            return FALSE;
        case WM_DESTROY:
            if (dialog == page) page = kindCombo = spellCombo = typeCombo = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK SessionMagicDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        ShowLeftField(dialog, message, wParam);
        return HandleMessage(dialog, message, wParam, lParam);
    });
}

void FillSpellCombo() {
    if (!page) return;
    // The lines come from the kind, the typed level and the type.
    FillCombo(spellCombo, SpellComboLines(Kind(), Number(IDC_SM_LEVEL), GetComboText(typeCombo)));
}

void RefreshSessionMagicTab() {
    if (!page) return;
    // The power base is read again from the character, and the rows are shown again even when it
    // did not change.
    SetNumber(IDC_SM_POWER_BASE, SessionCharacter().GetMagicPower(Kind()));
    ShowPowerRows();
}

void RefillSpellComboKeepingSelection() {
    if (!page) return;
    // The index, not the name, is kept and selected again after the refill.
    const int selected = GetComboSelection(spellCombo);
    FillSpellCombo();
    SendMessageA(spellCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}
