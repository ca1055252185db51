/*
 * Runs three modal dialogs: battle feats, the fairy contract and owned rulebooks. Each receives
 * the caller's record through the creation parameter and keeps a pointer to it in a file global
 * while it is open. The battle-skill dialog fills the level and secret feat combos from the
 * record's candidates, refills the level combos when the tab changes, and on OK commits what each
 * combo holds together with the tab. The fairy dialog works on a copy shown as a checkbox grid
 * with summary rows and a level field with an up-down, and the caller's record is written only by
 * CommitFairyContract on OK. The rulebook dialog lists names with check boxes and commits their
 * states on OK.
 */
#include "manager/ExportedDialogs.h"

#include <commctrl.h>

#include <string>

#include "manager/DialogCommands.h"
#include "manager/DialogIds.h"
#include "manager/DialogModels.h"
#include "manager/ListEditorModels.h"
#include "records/TextUtil.h"
#include "window/ControlHelpers.h"
#include "window/ModalDialogs.h"
#include "window/WindowGuard.h"

namespace {

// One dialog of each kind at a time: the record being edited and the
// working state live here from the creation message to the end.
BattleSkillChoice* battleSkillChoice = nullptr;
// The caller's contract; written only on OK.
FairyContract* fairyRecord = nullptr;
// The working copy that the grid, the level field and the arrows edit.
FairyContract fairyWork;
// While set, RecountFairyContract returns at once. ShowFairyContract sets it around its writes to
// the boxes and then recounts a single time.
bool fairyRecountSuppressed = false;
std::vector<RulebookChoice>* rulebookChoices = nullptr;

// Header texts of grid columns 1 to 6, in the order of the element index used by the contract rows
// and totals.
const char* const kFairyElementNames[kFairyElements] = {"土", "水", "炎", "風", "光", "闇"};
// Used both as the label rows in setup and as the bounds of its summary loop; they sit right after
// the contract-level rows.
const int kFairyTotalRow = 15;
const int kFairyRankRow = 16;
const int kFairySummonRow = 17;

// Index 0 of every combo is an empty entry, which lets a slot be set to no feat.
void FillCombo(HWND combo, const std::vector<std::string>& names) {
    // Emptied first, so a refill after a tab change does not append to the old list.
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    AddComboNames(combo, names);
}

// A chosen feat selects its very entry, never one its name only begins:
// the prefix search would turn 全力攻撃 into 全力攻撃II when that comes
// first, and a name the database lacks into some other feat that OK would
// then store. Such a name leaves the combo unselected and is kept on OK.
void SelectFeat(HWND combo, const std::string& name) { SelectComboName(combo, name); }

ComboPick ReadComboPick(HWND combo) {
    ComboPick pick;
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected. The index and the text are kept
    // together, so a name kept unselected is still passed on with its text.
    pick.selection = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    pick.text = GetComboText(combo);
    return pick;
}

}  // namespace

// The level selections go with the list they were made from.
void FillFeatLevelCombos(HWND dialog, const std::vector<std::string>& candidates) {
    // The slots are consecutive control ids starting at IDC_BS_LEVEL_FIRST, and there are
    // kChosenFeatSlots of them.
    for (std::size_t k = 0; k < kChosenFeatSlots; ++k)
        FillCombo(DialogControl(dialog, IDC_BS_LEVEL_FIRST + static_cast<int>(k)), candidates);
}

void FillSecretFeatCombos(HWND dialog, const std::vector<std::string>& candidates) {
    for (std::size_t k = 0; k < kChosenSecretFeatSlots; ++k)
        FillCombo(DialogControl(dialog, IDC_BS_SECRET_FIRST + static_cast<int>(k)), candidates);
}

INT_PTR CALLBACK BattleSkillDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG: {
                // Kept for the tab notifications and for OK, which both read the same record.
                battleSkillChoice = reinterpret_cast<BattleSkillChoice*>(lParam);
                const BattleSkillChoice& choice = *battleSkillChoice;
                HWND tab = DialogControl(dialog, IDC_BS_TAB);
                InsertTab(tab, 0, "　戦闘特技　");
                InsertTab(tab, 1, "改訂戦闘特技");
                // A nonzero revised value opens on the second tab, and the level combos are filled
                // from that tab's candidates.
                const int selected = choice.revised != 0 ? 1 : 0;
                SendMessageA(tab, TCM_SETCURSEL, selected, 0);
                FillFeatLevelCombos(dialog, FeatCandidates(choice, selected));
                FillSecretFeatCombos(dialog, choice.secretCandidates);
                // Bounded by both the chosen list and the slot count, so chosen feats beyond the
                // last slot are not shown.
                for (std::size_t k = 0; k < choice.chosenFeats.size() && k < kChosenFeatSlots; ++k)
                    SelectFeat(DialogControl(dialog, IDC_BS_LEVEL_FIRST + static_cast<int>(k)),
                               choice.chosenFeats[k]);
                for (std::size_t k = 0; k < choice.chosenSecretFeats.size() && k < kChosenSecretFeatSlots; ++k)
                    SelectFeat(DialogControl(dialog, IDC_BS_SECRET_FIRST + static_cast<int>(k)),
                               choice.chosenSecretFeats[k]);
                return TRUE;
            }
            case WM_NOTIFY: {
                const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
                if (notice->idFrom == IDC_BS_TAB && notice->code == TCN_SELCHANGE) {
                    const int selected = static_cast<int>(SendMessageA(notice->hwndFrom, TCM_GETCURSEL, 0, 0));
                    // Refilling empties each level combo, so picks made under the other tab are
                    // dropped.
                    FillFeatLevelCombos(dialog, FeatCandidates(*battleSkillChoice, selected));
                }
                return TRUE;
            }
            case WM_COMMAND:
                if (LOWORD(wParam) == IDOK) {
                    std::vector<ComboPick> levels;
                    std::vector<ComboPick> secrets;
                    // Every slot is read, empty ones included, so each pick keeps the position of
                    // its slot.
                    for (std::size_t k = 0; k < kChosenFeatSlots; ++k)
                        levels.push_back(
                            ReadComboPick(DialogControl(dialog, IDC_BS_LEVEL_FIRST + static_cast<int>(k))));
                    for (std::size_t k = 0; k < kChosenSecretFeatSlots; ++k)
                        secrets.push_back(
                            ReadComboPick(DialogControl(dialog, IDC_BS_SECRET_FIRST + static_cast<int>(k))));
                    const int tab = static_cast<int>(
                        SendMessageA(DialogControl(dialog, IDC_BS_TAB), TCM_GETCURSEL, 0, 0));
                    // TCM_GETCURSEL gives -1 when no tab is selected, which is taken as the first
                    // tab.
                    CommitBattleSkillChoice(*battleSkillChoice, tab < 0 ? 0 : tab, levels, secrets);
                    EndDialog(dialog, IDOK);
                } else if (LOWORD(wParam) == IDCANCEL) {
                    // Cancel leaves the record as it was passed in.
                    EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
        }
        return FALSE;
    });
}

// Rows 0-14 are the contract levels, one box per element; rows 15-17 the
// totals, ranks and summons. The rows go in with the list's redrawing held
// off, and the boxes then stand in their cells before the first paint.
void SetupFairyContractList(HWND dialog) {
    HWND list = DialogControl(dialog, IDC_FAIRY_GRID);
    SubclassCheckboxList(list);
    LockListViewColumns(list, 1);
    InsertListViewColumn(list, 0, 30, "Lv");
    for (int e = 0; e < kFairyElements; ++e) InsertListViewColumn(list, e + 1, 24, kFairyElementNames[e]);
    {
        HeldRedraw redraw(list);
        redraw.Hold();
        for (int row = 0; row < kFairyContractLevels; ++row) {
            // Column 0 labels the contract levels 1 to 15 by row + 1.
            SetCheckboxListCell(list, row, 0, 0, std::to_string(row + 1), false);
            for (int e = 0; e < kFairyElements; ++e) SetCheckboxListCell(list, row, e + 1, 6, "", true);
        }
        SetListViewCellText(list, kFairyTotalRow, 0, "計");
        SetListViewCellText(list, kFairyRankRow, 0, "rank");
        SetListViewCellText(list, kFairySummonRow, 0, "召喚");
        for (int row = kFairyTotalRow; row <= kFairySummonRow; ++row) {
            for (int e = 0; e < kFairyElements; ++e) SetCheckboxListCell(list, row, e + 1, 4, "", false);
        }
    }
    PlaceCheckboxListBoxes(list);
}

void RecountFairyContract(HWND dialog) {
    if (fairyRecountSuppressed) return;
    HWND list = DialogControl(dialog, IDC_FAIRY_GRID);
    // Only rows below the level in force are read and enabled; ShowFairyContract has disabled the
    // rows beyond them.
    const int level = fairyWork.RowsInForce();
    for (int row = 0; row < level; ++row) {
        for (int e = 0; e < kFairyElements; ++e) {
            HWND box = GetCheckboxListCellBox(list, row, e + 1);
            // All boxes are read before any is enabled, so the enabling below is judged from the
            // updated rows.
            fairyWork.rows[row][e] = SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        }
    }
    for (int row = 0; row < level; ++row) {
        for (int e = 0; e < kFairyElements; ++e)
            EnableWindow(GetCheckboxListCellBox(list, row, e + 1), IsFairyBoxEnabled(fairyWork, row, e));
    }
    // The totals come from the working copy, not from the boxes.
    const FairyTotals totals = CountFairyContract(fairyWork);
    for (int e = 0; e < kFairyElements; ++e) {
        SetListViewCellText(list, kFairyTotalRow, e + 1, std::to_string(totals.count[e]));
        SetListViewCellText(list, kFairyRankRow, e + 1, std::to_string(totals.rank[e]));
        SetListViewCellText(list, kFairySummonRow, e + 1, std::to_string(totals.summon[e]));
    }
    SetDlgItemNumber(dialog, IDC_FAIRY_BASIC, totals.basic);
    SetDlgItemNumber(dialog, IDC_FAIRY_SPECIAL, totals.special);
}

void ShowFairyContract(HWND dialog) {
    HWND list = DialogControl(dialog, IDC_FAIRY_GRID);
    fairyRecountSuppressed = true;
    for (int row = 0; row < kFairyContractLevels; ++row) {
        for (int e = 0; e < kFairyElements; ++e) {
            HWND box = GetCheckboxListCellBox(list, row, e + 1);
            // Rows at or beyond the level are disabled but still show their checks from the
            // working copy.
            EnableWindow(box, row < fairyWork.RowsInForce());
            SendMessageA(box, BM_SETCHECK, IsFairyBoxChecked(fairyWork, row, e) ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    fairyRecountSuppressed = false;
    // One recount after all the writes fills the summary rows and the basic and special numbers.
    RecountFairyContract(dialog);
}

// A level typed into its field counts as every typed number does, once the
// field is left or OK is pressed: the grid follows it, and the field and
// the arrows hold the level the dialog holds.
void TakeTypedFairyLevel(HWND dialog) {
    HWND field = DialogControl(dialog, IDC_FAIRY_LEVEL);
    // The text is read with the current level and the grid size passed alongside; only a changed
    // level redraws the grid.
    const int level = ReadClassLevel(GetControlText(field), fairyWork.level, kFairyContractLevels);
    if (level != fairyWork.level) {
        fairyWork.level = level;
        ShowFairyContract(dialog);
    }
    HWND spin = DialogControl(dialog, IDC_FAIRY_SPIN);
    // The arrows are moved only when they differ from the level held.
    if (SendMessageA(spin, UDM_GETPOS32, 0, 0) != fairyWork.level)
        SendMessageA(spin, UDM_SETPOS32, 0, fairyWork.level);
    // The field is rewritten with the level held, so a text that was not taken shows the level in
    // force.
    SetTextIfChanged(field, ToString(fairyWork.level));
}

INT_PTR CALLBACK FairyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG: {
                fairyRecord = reinterpret_cast<FairyContract*>(lParam);
                // A copy, so nothing reaches the caller before OK.
                fairyWork = *fairyRecord;
                // A caller's level beyond the grid shows as the nearest one.
                fairyWork.level = fairyWork.RowsInForce();
                SetupFairyContractList(dialog);
                ShowFairyContract(dialog);
                HWND spin = DialogControl(dialog, IDC_FAIRY_SPIN);
                HWND level = DialogControl(dialog, IDC_FAIRY_LEVEL);
                MakeUnicodeWindow(level);
                SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(level), 0);
                // The arrows range from 0 to the number of contract levels.
                SendMessageA(spin, UDM_SETRANGE32, 0, kFairyContractLevels);
                SendMessageA(spin, UDM_SETPOS32, 0, fairyWork.level);
                return TRUE;
            }
            case WM_NOTIFY: {
                const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
                // A cell box's notice names the list by window: its id is the box's, 0.
                if (notice->hwndFrom == DialogControl(dialog, IDC_FAIRY_GRID) &&
                    notice->code == kCheckboxCellClicked) {
                    // Any click on a cell box recounts from all the boxes.
                    RecountFairyContract(dialog);
                } else if (notice->idFrom == IDC_FAIRY_SPIN && notice->code == UDN_DELTAPOS) {
                    const auto* step = reinterpret_cast<const NMUPDOWN*>(lParam);
                    // The typed level is read as the class levels are,
                    // full-width digits too; the up-down knows only ASCII.
                    const int position =
                        ReadClassLevel(GetControlText(DialogControl(dialog, IDC_FAIRY_LEVEL)),
                                       static_cast<int>(SendMessageA(notice->hwndFrom, UDM_GETPOS32, 0, 0)),
                                       kFairyContractLevels);
                    // Steps from the level read out of the field, not from the arrows' own
                    // position.
                    fairyWork.level = StepFairyLevel(position, step->iDelta);
                    ShowFairyContract(dialog);
                    // The arrows take the level the dialog holds, not one of
                    // their own from a text they cannot read.
                    SendMessageA(notice->hwndFrom, UDM_SETPOS32, 0, fairyWork.level);
                    // A nonzero result to UDN_DELTAPOS stops the up-down control from changing its
                    // position itself; the position was already set above.
                    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
                    return TRUE;
                }
                // Other notifications are left to the default handling.
                return FALSE;
            }
            case WM_DRAWITEM:
                // The grid is owner-drawn; drawing for any other control is not handled here.
                if (wParam == IDC_FAIRY_GRID) {
                    DrawListViewItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                    return TRUE;
                }
                return FALSE;
            case WM_COMMAND:
                switch (LOWORD(wParam)) {
                    case IDC_FAIRY_LEVEL:
                        // Only leaving the field takes the typed level, so the grid does not jump
                        // while a number is half typed.
                        if (HIWORD(wParam) == EN_KILLFOCUS) TakeTypedFairyLevel(dialog);
                        return TRUE;
                    case IDC_FAIRY_CLEAR:
                        // The rows are cleared in the working copy and then shown again.
                        ClearFairyRows(fairyWork);
                        ShowFairyContract(dialog);
                        return TRUE;
                    case IDOK:
                        // Enter in the level field leaves it without telling.
                        TakeTypedFairyLevel(dialog);
                        // The typed level is taken before the working copy is committed, so it
                        // carries the level the field shows.
                        CommitFairyContract(*fairyRecord, fairyWork);
                        EndDialog(dialog, IDOK);
                        return TRUE;
                    case IDCANCEL:
                        // The working copy is dropped, and the caller's contract stays untouched.
                        EndDialog(dialog, IDCANCEL);
                        return TRUE;
                }
                return FALSE;
        }
        return FALSE;
    });
}

INT_PTR CALLBACK RuleBookDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG: {
                // Kept so OK can commit the check states into the same vector.
                rulebookChoices = reinterpret_cast<std::vector<RulebookChoice>*>(lParam);
                HWND list = DialogControl(dialog, IDC_RULEBOOK_LIST);
                SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                             LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
                InsertListViewColumn(list, 0, 240, "所持ルールブック");
                for (std::size_t i = 0; i < rulebookChoices->size(); ++i) {
                    const int row = static_cast<int>(i);
                    SetListViewCellText(list, row, 0, (*rulebookChoices)[i].name);
                    // A nonzero owned value shows as checked.
                    ListView_SetCheckState(list, row, (*rulebookChoices)[i].owned != 0);
                }
                return TRUE;
            }
            case WM_COMMAND:
                if (LOWORD(wParam) == IDOK) {
                    HWND list = DialogControl(dialog, IDC_RULEBOOK_LIST);
                    // The rows were inserted in the order of the vector, so the check at row i
                    // belongs to choice i.
                    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
                    std::vector<bool> checked;
                    for (int row = 0; row < rows; ++row) checked.push_back(ListView_GetCheckState(list, row) != 0);
                    CommitRulebookChoices(*rulebookChoices, checked);
                    EndDialog(dialog, IDOK);
                } else if (LOWORD(wParam) == IDCANCEL) {
                    EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
        }
        return FALSE;
    });
}

// A missing record is refused before any window opens: the procedures
// would otherwise read through a null address.
extern "C" bool BattleSkillDlg(HINSTANCE instance, HWND parent, BattleSkillChoice* choice) {
    if (!choice) return false;
    // True only when the dialog ended with IDOK.
    return RunModalDialog(instance, "BSDLG", parent, BattleSkillDlgProc, reinterpret_cast<LPARAM>(choice),
                          DialogEdits::Held) == IDOK;
}

extern "C" bool FairyDlg(HINSTANCE instance, HWND parent, FairyContract* contract) {
    if (!contract) return false;
    return RunModalDialog(instance, "FAIRYDLG", parent, FairyDlgProc, reinterpret_cast<LPARAM>(contract),
                          DialogEdits::Held) > 0;
}

extern "C" bool RuleBookDlg(HINSTANCE instance, HWND parent, std::vector<RulebookChoice>* choices) {
    if (!choices) return false;
    // True only when the dialog ended with IDOK.
    return RunModalDialog(instance, "RULEBOOKDLG", parent, RuleBookDlgProc, reinterpret_cast<LPARAM>(choices),
                          DialogEdits::Held) == IDOK;
}
