/*
 * Dialog procedures of the session's judge and ability pages, joining their controls to the
 * JudgePageModels functions. On the judge page, choosing a check or check item fills class,
 * ability, time, power and modifier fields, and any update in the number fields redraws the judge
 * text. On the ability page, an update in a value or bonus row writes the character's adjustments
 * and redraws every computed column through ShowParamValues, which ignores reentry and repeats at
 * most four passes. While that page is not made, columnsWithoutPage stands in for its fields and
 * sets the session window's maxima and normal move. Each page handle is cleared on WM_DESTROY, so
 * the exported refresh and fill functions do nothing while their page is gone.
 */
#include <windows.h>

#include <commctrl.h>

#include "character/Abilities.h"
#include "session/JudgePageModels.h"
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

// The judge page.
HWND judgePage = nullptr;
HWND checkCombo = nullptr;
HWND itemCombo = nullptr;
HWND classCombo = nullptr;
HWND abilityCombo = nullptr;

// The ability page; a request to show its values while it shows them is
// served by another pass.
HWND paramPage = nullptr;
// showingParams is true while ShowParamValues runs; showParamsAgain records a request made during
// that run.
bool showingParams = false;
bool showParamsAgain = false;
// Its columns while it is not made yet.
ParamColumns columnsWithoutPage;

// The typed number in the judge page's control with this id.
int JudgeNumber(int id) { return GetTypedNumber(DialogControl(judgePage, id)); }

// The level field follows the character's skill level for the class named in the combo.
void OnClassChosen() {
    SetDlgItemNumber(judgePage, IDC_SJ_CLASS_LEVEL,
                     SessionCharacter().GetSkillLevel(GetComboText(classCombo)));
}

// The bonus field follows the character's bonus for the chosen ability, with 0 as the extra
// argument.
void OnAbilityChosen() {
    SetDlgItemNumber(judgePage, IDC_SJ_ABILITY_BONUS,
                     SessionCharacter().GetAbilityBonus(GetComboText(abilityCombo), 0));
}

// The combos are set first so that OnClassChosen and OnAbilityChosen read the new class and
// ability. The number fields written here are the ones whose EN_UPDATE redraws the judge text.
void ShowJudgeChoice(const JudgeChoice& choice) {
    SelectComboName(classCombo, choice.className);
    SelectComboName(abilityCombo, choice.ability);
    OnClassChosen();
    OnAbilityChosen();
    SetTextIfChanged(DialogControl(judgePage, IDC_SJ_TIME), choice.time);
    SetTextIfChanged(DialogControl(judgePage, IDC_SJ_POWER), choice.power);
    SetDlgItemNumber(judgePage, IDC_SJ_EQUIPMENT, choice.equipment);
    SetDlgItemNumber(judgePage, IDC_SJ_SITUATIONAL, choice.situational);
}

// Reads the five numbers and the power as typed, so a hand-edited field counts as much as a chosen
// one.
void ShowJudgeText() {
    SetTextIfChanged(
        DialogControl(judgePage, IDC_SJ_TEXT),
        JudgeText(JudgeNumber(IDC_SJ_CLASS_LEVEL), JudgeNumber(IDC_SJ_ABILITY_BONUS),
                  JudgeNumber(IDC_SJ_EQUIPMENT), JudgeNumber(IDC_SJ_SITUATIONAL), JudgeNumber(IDC_SJ_USER),
                  GetControlText(DialogControl(judgePage, IDC_SJ_POWER))));
}

// Combos react only to CBN_SELCHANGE and edit fields only to EN_UPDATE; other notification codes
// are ignored.
void OnJudgeCommand(int id, int code) {
    switch (id) {
        case IDOK:
        case IDCANCEL:
            EndDialog(judgePage, id);
            return;
        case IDC_SJ_CHECK:
            if (code == CBN_SELCHANGE)
                ShowJudgeChoice(ChooseCheck(SessionCharacter(), GetComboText(checkCombo)));
            return;
        case IDC_SJ_ITEM:
            if (code == CBN_SELCHANGE)
                ShowJudgeChoice(ChooseCheckItem(SessionCharacter(), GetComboText(itemCombo)));
            return;
        case IDC_SJ_CLASS:
            if (code == CBN_SELCHANGE) OnClassChosen();
            return;
        case IDC_SJ_ABILITY:
            if (code == CBN_SELCHANGE) OnAbilityChosen();
            return;
        case IDC_SJ_CLASS_LEVEL:
        case IDC_SJ_ABILITY_BONUS:
        case IDC_SJ_SITUATIONAL:
        case IDC_SJ_USER:
        case IDC_SJ_POWER:
        case IDC_SJ_EQUIPMENT:
            if (code == EN_UPDATE) ShowJudgeText();
            return;
        default:
            return;
    }
}

// judgePage is set before FillJudgeSkillCombo, which returns at once without it.
void InitJudgePage(HWND dialog) {
    judgePage = dialog;
    checkCombo = DialogControl(dialog, IDC_SJ_CHECK);
    itemCombo = DialogControl(dialog, IDC_SJ_ITEM);
    classCombo = DialogControl(dialog, IDC_SJ_CLASS);
    abilityCombo = DialogControl(dialog, IDC_SJ_ABILITY);
    FillCombo(checkCombo, JudgeNames());
    FillCombo(itemCombo, JudgeItemNames());
    FillCombo(abilityCombo, JudgeAbilityNames());
    FillJudgeSkillCombo();
    // Index 0 is the empty entry in every combo.
    for (HWND combo : {checkCombo, itemCombo, classCombo, abilityCombo})
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

INT_PTR HandleJudgeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            InitJudgePage(dialog);
            return TRUE;
        case WM_COMMAND:
            // Commands reach the handler only from the stored page.
            if (dialog == judgePage) OnJudgeCommand(LOWORD(wParam), HIWORD(wParam));
            return FALSE;
        case WM_DESTROY:
            // Clearing the handles makes FillJudgeSkillCombo and RefreshSessionJudgeTab return
            // early after the page is gone.
            if (dialog == judgePage) judgePage = checkCombo = itemCombo = classCombo = abilityCombo = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

int ParamNumber(int id) { return GetTypedNumber(DialogControl(paramPage, id)); }
void SetParamNumber(int id, int value) { SetDlgItemNumber(paramPage, id, value); }

// Reads kAbilityCount consecutive ids starting at first, one per ability.
AbilityValues ReadRow(int first) {
    AbilityValues values = {};
    for (int i = 0; i < kAbilityCount; ++i) values[static_cast<std::size_t>(i)] = ParamNumber(first + i);
    return values;
}

// Writes the four ability columns and the HP, MP and movement bases; writing a total raises that
// control's update, which refreshes the other tabs in OnParamCommand.
void WriteParamValues() {
    const ParamValues values = GetParamValues(SessionCharacter());
    for (int i = 0; i < kAbilityCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        SetParamNumber(IDC_SP_VALUE_BASE + i, values.valueBase[at]);
        SetParamNumber(IDC_SP_VALUE_TOTAL + i, values.valueTotal[at]);
        SetParamNumber(IDC_SP_BONUS_BASE + i, values.bonusBase[at]);
        SetParamNumber(IDC_SP_BONUS_TOTAL + i, values.bonusTotal[at]);
    }
    SetParamNumber(IDC_SP_MOVE_BASE, values.move);
    SetParamNumber(IDC_SP_HP_BASE, values.hp);
    SetParamNumber(IDC_SP_MP_BASE, values.mp);
}

// Until the page is first shown nothing is typed into it: the adjustments,
// the window's maxima and normal move, and every other page when a total
// moves, follow its situational column as they would with the page made.
void ShowParamValuesWithoutPage() {
    HWND window = GetSessionWindow();
    // Without the session window there is nothing to update.
    if (!window) return;
    const ParamOutcome outcome = ShowParamColumns(columnsWithoutPage, SessionCharacter());
    SetDlgItemNumber(window, IDC_SS_HP_MAXIMUM, outcome.hpMaximum);
    SetDlgItemNumber(window, IDC_SS_MP_MAXIMUM, outcome.mpMaximum);
    SetDlgItemNumber(window, IDC_SS_NORMAL_MOVE, outcome.normalMove);
    if (outcome.totalsMoved) RefreshOtherSessionTabs(kRefreshSessionParamTab);
}

// Every computed column, from the session character as it stands: a value
// that an effect, an adjustment or the equipment moves is never left behind.
void ShowParamValues() {
    // A nested call only asks for another pass; the running loop below serves it.
    if (showingParams) {
        showParamsAgain = true;
        return;
    }
    showingParams = true;
    // Each write may change what the next pass reads; a few passes settle.
    for (int pass = 0; pass < 4; ++pass) {
        showParamsAgain = false;
        if (paramPage) {
            WriteParamValues();
        } else {
            ShowParamValuesWithoutPage();
        }
        // A pass with no new request ends the loop; after four passes it stops even if another was
        // asked for.
        if (!showParamsAgain) break;
    }
    showingParams = false;
}

// Sums three consecutive ids: the base, situational and user fields of the row.
int RowSum(int base) { return SumOf({ParamNumber(base), ParamNumber(base + 1), ParamNumber(base + 2)}); }

void OnParamEdit(int id) {
    SessionCharacterData& character = SessionCharacter();
    // Value rows lie in blocks of ten ids, of which the first kAbilityCount are used: base plus 12
    // has offset 2 and counts, base plus 17 has offset 7 and does not. Any update in these rows
    // rebuilds the whole adjustment row from the situational and typed rows.
    if (id >= IDC_SP_VALUE_BASE && id < IDC_SP_VALUE_TOTAL && (id - IDC_SP_VALUE_BASE) % 10 < kAbilityCount) {
        character.SetValueAdjustments(
            SumAdjustments(ReadRow(IDC_SP_VALUE_SITUATIONAL), ReadRow(IDC_SP_VALUE_USER)));
        ShowParamValues();
    } else if (id >= IDC_SP_BONUS_BASE && id < IDC_SP_BONUS_TOTAL &&
               (id - IDC_SP_BONUS_BASE) % 10 < kAbilityCount) {
        character.SetBonusAdjustments(
            SumAdjustments(ReadRow(IDC_SP_BONUS_SITUATIONAL), ReadRow(IDC_SP_BONUS_USER)));
        ShowParamValues();
    } else if (id >= IDC_SP_HP_BASE && id <= IDC_SP_HP_USER) {
        SetParamNumber(IDC_SP_HP_TOTAL, RowSum(IDC_SP_HP_BASE));
    } else if (id >= IDC_SP_MP_BASE && id <= IDC_SP_MP_USER) {
        SetParamNumber(IDC_SP_MP_TOTAL, RowSum(IDC_SP_MP_BASE));
    } else if (id >= IDC_SP_MOVE_BASE && id <= IDC_SP_MOVE_USER) {
        SetParamNumber(IDC_SP_MOVE_TOTAL,
                       MoveTotal(ParamNumber(IDC_SP_MOVE_BASE), ParamNumber(IDC_SP_MOVE_SITUATIONAL),
                                 ParamNumber(IDC_SP_MOVE_USER), IsSessionKeywordActive(kHalvedMoveKeyword)));
    } else if (id == IDC_SP_HP_TOTAL) {
        SetDlgItemNumber(GetSessionWindow(), IDC_SS_HP_MAXIMUM, ParamNumber(IDC_SP_HP_TOTAL));
    } else if (id == IDC_SP_MP_TOTAL) {
        SetDlgItemNumber(GetSessionWindow(), IDC_SS_MP_MAXIMUM, ParamNumber(IDC_SP_MP_TOTAL));
    } else if (id == IDC_SP_MOVE_TOTAL) {
        SetDlgItemNumber(GetSessionWindow(), IDC_SS_NORMAL_MOVE, ParamNumber(IDC_SP_MOVE_TOTAL));
    }
}

void OnParamCommand(int id, int code) {
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(paramPage, id);
        return;
    }
    // The refresh below runs for any notification code from a total field, not only EN_UPDATE.
    if (code == EN_UPDATE) OnParamEdit(id);
    // Every other page follows the adjusted abilities and bonuses.
    if ((id >= IDC_SP_VALUE_TOTAL && id < IDC_SP_VALUE_TOTAL + kAbilityCount) ||
        (id >= IDC_SP_BONUS_TOTAL && id < IDC_SP_BONUS_TOTAL + kAbilityCount)) {
        RefreshOtherSessionTabs(kRefreshSessionParamTab);
    }
}

INT_PTR HandleParamMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            paramPage = dialog;
            return TRUE;
        case WM_COMMAND:
            if (dialog == paramPage) OnParamCommand(LOWORD(wParam), HIWORD(wParam));
            return FALSE;
        case WM_DESTROY:
            if (dialog == paramPage) paramPage = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK SessionJudgeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Each message first passes through ShowLeftField, with the power field named for the judge
    // page; FALSE is the result NoThrow is given to fall back on.
    return NoThrow<INT_PTR>(FALSE, [&] {
        ShowLeftField(dialog, message, wParam, IDC_SJ_POWER);
        return HandleJudgeMessage(dialog, message, wParam, lParam);
    });
}

INT_PTR CALLBACK SessionParamDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&] {
        ShowLeftField(dialog, message, wParam);
        return HandleParamMessage(dialog, message, wParam, lParam);
    });
}

void FillJudgeSkillCombo() {
    // Refilled from the session character, and only while the judge page exists.
    if (judgePage) FillCombo(classCombo, JudgeClassNames(SessionCharacter()));
}

void RefreshSessionJudgeTab() {
    if (!judgePage) return;
    // Sends a selection change of the check combo so the current check's choice is worked out
    // again from the character.
    SendMessageA(judgePage, WM_COMMAND, MAKEWPARAM(IDC_SJ_CHECK, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(checkCombo));
}

void RefreshSessionParamTab() { ShowParamValues(); }

// Only while the ability page is not made: the rules' situational column is taken into
// columnsWithoutPage, which may rewrite the character's adjustments, and the values are then shown
// again.
void TakeParamSituationalWithoutPage() {
    if (paramPage) return;
    TakeParamSituational(columnsWithoutPage, SessionCharacter(), GetParamSituational());
    ShowParamValues();
}

// Back to defaults, so the next showing compares the totals with zeros.
void ForgetParamColumns() { columnsWithoutPage = ParamColumns(); }
