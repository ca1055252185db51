/*
 * Runs the class, language and technique dialogs on the character that EditedCharacter returns,
 * leaving every list decision to the models. Opening fills the fixed rows from the character.
 * Choosing a class or a language, or leaving a level field, adjusts one row so it shows what OK
 * would store. OK reads every row, passes the rows with the held list to the collect functions or
 * the technique model, and writes the result back once; Cancel writes nothing. The technique
 * dialog keeps its model and tab handle in file-level state that each opening replaces, and a tab
 * change saves the current kind's combos before the next kind's combos are filled.
 */
#include "manager/ListEditors.h"

#include <commctrl.h>

#include <optional>
#include <vector>

#include "manager/EditorControls.h"
#include "manager/EditorDialogIds.h"
#include "manager/ListEditorModels.h"
#include "records/TextUtil.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

// The technique dialog's working map and tab control, from one opening to
// the next.
std::optional<TechniqueEditorModel> techniqueModel;
// Set on opening and compared with each WM_NOTIFY sender to pick out the tab's notifications.
HWND techniqueTab = nullptr;

// Dereferences the edited character. Each dialog procedure ends its dialog at WM_INITDIALOG when
// there is none.
CharacterData& Character(HWND dialog) { return *EditedCharacter(dialog); }

// True for the ids first .. first + rows - 1, one column of rows.
bool IsRowControl(int id, int first, int rows) { return id >= first && id < first + rows; }

// Sets the up-down's range to 0 .. limit.
void SetLevelRange(HWND spin, int limit) { SendMessageA(spin, UDM_SETRANGE32, 0, limit); }

int LevelPosition(HWND spin) {
    BOOL error = FALSE;
    return static_cast<int>(SendMessageA(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
}

void SetLevelPosition(HWND spin, int level) { SendMessageA(spin, UDM_SETPOS32, 0, level); }

// Each row's range and level are written once: every position written
// rewrites the level field.
void OpenSkills(HWND dialog) {
    const std::vector<std::string> names = ClassNames();
    const std::vector<ClassRow> rows = ClassEditorRows(Character(dialog));
    for (int i = 0; i < kClassRows; ++i) {
        HWND spin = DialogControl(dialog, IDC_CLASS_SPIN_FIRST + i);
        HWND combo = DialogControl(dialog, IDC_CLASS_NAME_FIRST + i);
        HWND level = DialogControl(dialog, IDC_CLASS_LEVEL_FIRST + i);
        MakeUnicodeWindow(level);
        SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(level), 0);
        FillComboNames(combo, names, false);
        const std::size_t k = static_cast<std::size_t>(i);
        if (k < rows.size()) SelectComboName(combo, rows[k].name);
        // Rows past the character's classes get the range 0 .. 0 and position 0. The range is set
        // before the position, and ClassEditorRows has already clamped the level into it.
        SetLevelRange(spin, k < rows.size() ? rows[k].limit : 0);
        SetLevelPosition(spin, k < rows.size() ? rows[k].level : 0);
    }
}

// The row's range follows the chosen class; a level above the new limit
// comes down to it, so that the row shows what OK stores.
void ChooseClass(HWND dialog, int id) {
    // Maps the combo's id to the same row's spin id, so both id ranges must run in row order.
    HWND spin = DialogControl(dialog, id - IDC_CLASS_NAME_FIRST + IDC_CLASS_SPIN_FIRST);
    // The limit is taken with the held classes, so choosing a class the table no longer holds
    // keeps its held level as the limit.
    const int limit = ClassLevelLimit(GetComboText(DialogControl(dialog, id)), Character(dialog).GetSkills());
    SetLevelRange(spin, limit);
    // For example, level 8 with a new class of 5 levels moves the spin to 5; a level within the
    // limit stays.
    if (LevelPosition(spin) > limit) SetLevelPosition(spin, limit);
}

// Row i as OK reads it: its class and the level typed, read as every
// number field reads it.
ClassPick ReadClassRow(HWND dialog, int i, const std::vector<SkillEntry>& held) {
    ClassPick row;
    row.name = GetComboText(DialogControl(dialog, IDC_CLASS_NAME_FIRST + i));
    // The spin's position is the fallback for text with no number, and the limit follows the
    // chosen class just as ChooseClass set it.
    row.level = ReadClassRowLevel(GetControlText(DialogControl(dialog, IDC_CLASS_LEVEL_FIRST + i)),
                                  LevelPosition(DialogControl(dialog, IDC_CLASS_SPIN_FIRST + i)),
                                  ClassLevelLimit(row.name, held));
    return row;
}

void CommitSkills(HWND dialog) {
    // held refers to the character's current classes; CollectClasses builds its result before
    // SetSkills replaces them.
    const std::vector<SkillEntry>& held = Character(dialog).GetSkills();
    std::vector<ClassPick> rows;
    // All kClassRows rows are read, empty ones included, so the comparison with the opened rows
    // lines up.
    for (int i = 0; i < kClassRows; ++i) rows.push_back(ReadClassRow(dialog, i, held));
    Character(dialog).SetSkills(CollectClasses(rows, held));
}

// A level field the user has left shows the level OK stores.
void ShowLeftLevel(HWND dialog, int id) {
    const int i = id - IDC_CLASS_LEVEL_FIRST;
    // For example, a field left holding "9" on a class of limit 5 shows 5. Text with no number
    // shows the spin's position, or 1 when that was 0, within the limit.
    const int level = ReadClassRow(dialog, i, Character(dialog).GetSkills()).level;
    HWND spin = DialogControl(dialog, IDC_CLASS_SPIN_FIRST + i);
    // Moving the spin rewrites the field through its buddy; SetTextIfChanged then corrects the
    // text only if it still differs.
    if (LevelPosition(spin) != level) SetLevelPosition(spin, level);
    SetTextIfChanged(DialogControl(dialog, id), ToString(level));
}

// Speak and read boxes alternate in id, two per row, so row r's boxes lie 2 * r past each column's
// first id.
HWND SpeakBox(HWND dialog, int row) { return DialogControl(dialog, IDC_LANGUAGE_SPEAK_FIRST + 2 * row); }
HWND ReadBox(HWND dialog, int row) { return DialogControl(dialog, IDC_LANGUAGE_READ_FIRST + 2 * row); }

void Check(HWND box, bool checked) { SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }
bool IsChecked(HWND box) { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void OpenLanguages(HWND dialog) {
    const std::vector<std::string> names = LanguageNames();
    // Every combo gets the table's names. Rows past the character's languages keep their boxes
    // untouched.
    for (int k = 0; k < kLanguageRows; ++k)
        FillComboNames(DialogControl(dialog, IDC_LANGUAGE_NAME_FIRST + k), names, false);
    const std::vector<LanguageRow> rows = LanguageEditorRows(Character(dialog));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int k = static_cast<int>(r);
        SelectComboName(DialogControl(dialog, IDC_LANGUAGE_NAME_FIRST + k), rows[r].name);
        // The enabled state follows the held record's abilities, not the table's current record.
        EnableWindow(SpeakBox(dialog, k), rows[r].abilities.speak);
        EnableWindow(ReadBox(dialog, k), rows[r].abilities.read);
        Check(SpeakBox(dialog, k), rows[r].speak);
        Check(ReadBox(dialog, k), rows[r].read);
    }
}

// A box the chosen language does not allow is disabled and cleared.
void ChooseLanguage(HWND dialog, int id) {
    const int k = id - IDC_LANGUAGE_NAME_FIRST;
    const LanguageAbilities abilities = LanguageAbilitiesOf(GetComboText(DialogControl(dialog, id)));
    EnableWindow(SpeakBox(dialog, k), abilities.speak);
    EnableWindow(ReadBox(dialog, k), abilities.read);
    // Clearing a box the language does not allow keeps OK from storing that ability; allowed boxes
    // keep their checks.
    if (!abilities.speak) Check(SpeakBox(dialog, k), false);
    if (!abilities.read) Check(ReadBox(dialog, k), false);
}

void CommitLanguages(HWND dialog) {
    std::vector<LanguagePick> rows;
    // All kLanguageRows rows are read, so an unchanged dialog matches the rows as opened.
    for (int k = 0; k < kLanguageRows; ++k) {
        LanguagePick row;
        row.name = GetComboText(DialogControl(dialog, IDC_LANGUAGE_NAME_FIRST + k));
        row.speak = IsChecked(SpeakBox(dialog, k));
        row.read = IsChecked(ReadBox(dialog, k));
        rows.push_back(row);
    }
    Character(dialog).SetLanguages(CollectLanguages(rows, Character(dialog).GetLanguages()));
}

// The kind of the selected tab; none without kinds.
std::optional<std::string> CurrentKind() {
    if (!techniqueModel) return std::nullopt;
    const auto& kinds = techniqueModel->Kinds();
    // TCM_GETCURSEL gives -1 when no tab is selected, and the range check turns that into none.
    const LRESULT index = SendMessageA(techniqueTab, TCM_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= kinds.size()) return std::nullopt;
    return kinds[static_cast<std::size_t>(index)];
}

void OpenTechniques(HWND dialog) {
    // emplace replaces any earlier opening's model, so each opening starts from the character's
    // current techniques.
    techniqueModel.emplace(Character(dialog));
    techniqueTab = DialogControl(dialog, IDC_TECHNIQUE_TAB);
    const std::vector<std::string>& kinds = techniqueModel->Kinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) InsertTab(techniqueTab, static_cast<int>(k), kinds[k]);
    // With no kinds, no tab is selected, so CurrentKind returns none, the combos are never read
    // and the caption is not set.
    if (kinds.empty()) {
        // Without a kind there is nothing to choose from.
        for (int i = 0; i < kTechniqueRows; ++i)
            EnableWindow(DialogControl(dialog, IDC_TECHNIQUE_FIRST + i), FALSE);
        return;
    }
    // Tab 0 is selected before its combos are filled, so CurrentKind names the kind the combos
    // show.
    SendMessageA(techniqueTab, TCM_SETCURSEL, 0, 0);
    FillTechniqueCombos(dialog, kinds.front());
    SetWindowTextA(dialog, techniqueModel->Caption().c_str());
}

// The current kind's list becomes what its combos show, typed or chosen:
// on every choice, before another tab replaces them, and on OK.
void ReadTechniqueCombos(HWND dialog) {
    const std::optional<std::string> kind = CurrentKind();
    if (!kind) return;
    std::vector<std::string> texts;
    // All kTechniqueRows texts are passed, empty ones too, for Rebuild's comparison with the
    // opened names.
    for (int i = 0; i < kTechniqueRows; ++i)
        texts.push_back(GetComboText(DialogControl(dialog, IDC_TECHNIQUE_FIRST + i)));
    techniqueModel->Rebuild(*kind, texts);
}

// OK and Cancel of the three dialogs; the commit runs on OK only.
template <class Commit>
void EndListDialog(HWND dialog, int id, Commit commit) {
    // The commit runs before EndDialog, while the controls can still be read.
    if (id == IDOK) commit();
    EndDialog(dialog, id);
}

}  // namespace

INT_PTR CALLBACK SkillDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        if (message == WM_INITDIALOG) {
            if (EditedCharacter(dialog))
                OpenSkills(dialog);
            else
                EndDialog(dialog, IDCANCEL);
            // Returning TRUE from WM_INITDIALOG lets the system set the default focus.
            return TRUE;
        }
        if (message != WM_COMMAND) return FALSE;
        const int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL) {
            EndListDialog(dialog, id, [&] { CommitSkills(dialog); });
        } else if (HIWORD(wParam) == CBN_SELCHANGE && IsRowControl(id, IDC_CLASS_NAME_FIRST, kClassRows)) {
            ChooseClass(dialog, id);
        } else if (HIWORD(wParam) == EN_KILLFOCUS && IsRowControl(id, IDC_CLASS_LEVEL_FIRST, kClassRows)) {
            ShowLeftLevel(dialog, id);
        }
        // Every WM_COMMAND reports handled, including commands no branch matched.
        return TRUE;
    });
}

INT_PTR CALLBACK LanguageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        if (message == WM_INITDIALOG) {
            if (EditedCharacter(dialog))
                OpenLanguages(dialog);
            else
                EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (message != WM_COMMAND) return FALSE;
        const int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL) {
            EndListDialog(dialog, id, [&] { CommitLanguages(dialog); });
        } else if (HIWORD(wParam) == CBN_SELCHANGE && IsRowControl(id, IDC_LANGUAGE_NAME_FIRST, kLanguageRows)) {
            ChooseLanguage(dialog, id);
        }
        return TRUE;
    });
}

INT_PTR CALLBACK TechniqueDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                if (EditedCharacter(dialog))
                    OpenTechniques(dialog);
                else
                    EndDialog(dialog, IDCANCEL);
                return TRUE;
            case WM_NOTIFY: {
                const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
                // TCN_SELCHANGING arrives while the old tab is still selected, so CurrentKind
                // names the kind whose combos are read. TCN_SELCHANGE then fills the combos for
                // the new kind.
                if (notice->hwndFrom == techniqueTab && notice->code == static_cast<UINT>(TCN_SELCHANGING)) {
                    ReadTechniqueCombos(dialog);
                } else if (notice->hwndFrom == techniqueTab && notice->code == static_cast<UINT>(TCN_SELCHANGE)) {
                    if (const std::optional<std::string> kind = CurrentKind()) FillTechniqueCombos(dialog, *kind);
                }
                // Returning FALSE sets no result, so the tab change is not refused.
                return FALSE;
            }
            case WM_COMMAND: {
                const int id = LOWORD(wParam);
                if (id == IDOK || id == IDCANCEL) {
                    EndListDialog(dialog, id, [&] {
                        // Without a model nothing is written, and the character's techniques stay
                        // as they were.
                        if (!techniqueModel) return;
                        // The visible kind is read last, since its combos may differ from its
                        // working list.
                        ReadTechniqueCombos(dialog);
                        Character(dialog).SetTechniques(techniqueModel->Working());
                    });
                } else if (HIWORD(wParam) == CBN_SELCHANGE && IsRowControl(id, IDC_TECHNIQUE_FIRST, kTechniqueRows)) {
                    // Each choice rebuilds at once; typed text is read only at the next choice,
                    // tab change or OK.
                    ReadTechniqueCombos(dialog);
                }
                return TRUE;
            }
        }
        return FALSE;
    });
}

void FillTechniqueCombos(HWND dialog, const std::string& kind) {
    if (!techniqueModel) return;
    const std::vector<std::string> choices = techniqueModel->Choices(kind);
    // Shown clears carried_, so techniques carried to other kinds from the previous tab stay
    // there.
    const std::vector<std::string> shown = techniqueModel->Shown(kind);
    for (int i = 0; i < kTechniqueRows; ++i) {
        HWND combo = DialogControl(dialog, IDC_TECHNIQUE_FIRST + i);
        FillComboNames(combo, choices, true);
        // Combos past the kind's shown names get the choices but no selection.
        if (static_cast<std::size_t>(i) < shown.size()) SelectComboName(combo, shown[static_cast<std::size_t>(i)]);
    }
}
