/*
 * Runs the page editor dialog, keeping its Win32 controls in step with a PageEditor working copy.
 * The creation message stores the dialog, its two lists and a fresh editor in file-level state,
 * fills the lists and selects row 0; the destroy message clears that state. Each selection change
 * or list command first reads the radio pairs and rulebook checks back into the editor, so the
 * page they were shown for keeps them. Only then does the selection move and the new page show. OK
 * commits the editor into the character, and Cancel leaves the character untouched.
 */
#include "manager/PageEditor.h"

#include <commctrl.h>

#include <array>
#include <string>
#include <vector>

#include "manager/EditorControls.h"
#include "manager/HistoryIds.h"
#include "manager/MainWindow.h"
#include "manager/OrderedList.h"
#include "manager/PageEditorModel.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "window/ControlHelpers.h"
#include "window/WindowGuard.h"

namespace {

// One dialog at a time: its controls and the working copy live here from
// the creation message to the end.
HWND pageDialog = nullptr;
HWND pageList = nullptr;
HWND rulebookList = nullptr;
PageEditor editor;

// The first button of each pair; the second is the next id.
constexpr std::array<int, kPageListKindCount> kInheritPairs = {
    IDC_PAGE_SKILL_NEW,  IDC_PAGE_BATTLE_NEW,    IDC_PAGE_TECHNIQUE_NEW, IDC_PAGE_LANGUAGE_NEW,
    IDC_PAGE_WEAPON_NEW, IDC_PAGE_PROTECTOR_NEW, IDC_PAGE_ORNAMENT_NEW};
// The page menu's four command ids, matched by the WM_COMMAND cases below.
const ListMenuCommands kPageCommands = {ID_PAGE_ADD, ID_PAGE_DELETE, ID_PAGE_UP, ID_PAGE_DOWN};

bool Checked(int id) { return SendMessageA(DialogControl(pageDialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The first button wins if both are checked. With neither checked the pair reads as kNeither,
// which the model stores as no change.
PairChoice ReadPair(int first) {
    if (Checked(first)) return PairChoice::kFirst;
    if (Checked(first + 1)) return PairChoice::kSecond;
    return PairChoice::kNeither;
}

void ShowPair(int first, PairChoice choice) {
    SendMessageA(DialogControl(pageDialog, first), BM_SETCHECK,
                 choice == PairChoice::kFirst ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(DialogControl(pageDialog, first + 1), BM_SETCHECK,
                 choice == PairChoice::kSecond ? BST_CHECKED : BST_UNCHECKED, 0);
}

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// What the settings controls show, for the model to store.
PageSettings ReadPageSettings() {
    PageSettings shown;
    for (int k = 0; k < kPageListKindCount; ++k) shown.inherit[k] = ReadPair(kInheritPairs[k]);
    shown.traits = ReadPair(IDC_PAGE_TRAITS_ON);
    const int rows = RowCount(rulebookList);
    // One entry per rulebook row in list order, matching the editor's rulebook rows index for
    // index.
    for (int row = 0; row < rows; ++row) shown.rulebooks.push_back(ListView_GetCheckState(rulebookList, row) != 0);
    return shown;
}

// The 参照 button of each pair is enabled only when a page after the first is selected, because
// ReferenceEnabled needs a row above 0.
void EnableSettings() {
    const bool enabled = editor.SettingsEnabled();
    EnableWindow(DialogControl(pageDialog, IDC_PAGE_LABEL), enabled);
    EnableWindow(rulebookList, enabled);
    for (int first : kInheritPairs) {
        EnableWindow(DialogControl(pageDialog, first), enabled);
        EnableWindow(DialogControl(pageDialog, first + 1), enabled && editor.ReferenceEnabled());
    }
    EnableWindow(DialogControl(pageDialog, IDC_PAGE_TRAITS_ON), enabled);
    EnableWindow(DialogControl(pageDialog, IDC_PAGE_TRAITS_OFF), enabled);
}

// The settings shown so far go into the page they were shown for; then the
// newly selected page is shown.
void OnPageSelectionChanged() {
    const int row = FirstSelectedRow(pageList);
    // Select returns false when the row is already selected, so a repeated notice neither stores
    // nor redraws. A row of -1 clears the label and disables the controls.
    if (!editor.Select(row, ReadPageSettings())) return;
    EnableSettings();
    const std::string label = editor.Selected() >= 0 ? GetListViewCellText(pageList, editor.Selected(), 0) : "";
    SetWindowTextA(DialogControl(pageDialog, IDC_PAGE_LABEL), label.c_str());
    ShowPageSettings();
}

void SelectPageRow(int row) {
    SelectListRow(pageList, row);
    // The list's own notice does the same; this holds where it is not sent.
    OnPageSelectionChanged();
}

// A list command has stored the shown page and left none selected: the
// named row is selected again, which shows its page.
void RunPageCommand(int (PageEditor::*command)(const PageSettings&)) {
    // The settings are read before the command moves pages, because the command stores them into
    // the page still selected. For example, MoveUp on row 3 stores into page 3, swaps it with page
    // 2 and returns 2, which is then selected and shown.
    const int row = (editor.*command)(ReadPageSettings());
    if (row < 0) return;
    // The editor now has no selection, so the Select call inside SelectPageRow stores nothing and
    // only shows the returned row.
    FillPageList();
    SelectPageRow(row);
}

}  // namespace

void SetupPageList() {
    SendMessageA(pageList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    InsertListViewColumn(pageList, 0, 100, "ページ");
}

void FillPageList() {
    // Every row is deleted first, so the rows follow the editor's pages exactly, in order.
    SendMessageA(pageList, LVM_DELETEALLITEMS, 0, 0);
    const std::vector<std::string> titles = editor.PageTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) SetListViewCellText(pageList, static_cast<int>(i), 0, titles[i]);
}

void SetupAdoptedRulebookList() {
    SendMessageA(rulebookList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    InsertListViewColumn(rulebookList, 0, 100, "採用ルール");
    // The rows are the adoptable rulebook labels fixed when the dialog was created;
    // ShowPageSettings sets their check boxes later.
    const std::vector<std::string>& rows = editor.RulebookRows();
    for (std::size_t i = 0; i < rows.size(); ++i) SetListViewCellText(rulebookList, static_cast<int>(i), 0, rows[i]);
}

void ShowPageSettings() {
    // Without a selection the controls keep what they last showed, and EnableSettings has already
    // disabled them.
    if (editor.Selected() < 0) return;
    const PageSettings shown = editor.ShownSettings();
    for (int k = 0; k < kPageListKindCount; ++k) ShowPair(kInheritPairs[k], shown.inherit[k]);
    ShowPair(IDC_PAGE_TRAITS_ON, shown.traits);
    for (std::size_t i = 0; i < shown.rulebooks.size(); ++i)
        ListView_SetCheckState(rulebookList, static_cast<int>(i), shown.rulebooks[i]);
}

INT_PTR CALLBACK PageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                // When EditedCharacter gives null, the dialog closes as cancelled before any
                // file-level state is set.
                if (!EditedCharacter(dialog)) {
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                }
                pageDialog = dialog;
                pageList = DialogControl(dialog, IDC_PAGE_LIST);
                rulebookList = DialogControl(dialog, IDC_PAGE_RULEBOOKS);
                // The editor copies the character's pages here; the character itself changes only
                // on OK.
                editor =
                    PageEditor(*EditedCharacter(dialog), AdoptableRulebooks(database.supplements.records));
                SetupPageList();
                SetupAdoptedRulebookList();
                FillPageList();
                EnableSettings();
                // With no pages, Select maps row 0 to -1 and no page is shown.
                SelectPageRow(0);
                return TRUE;
            case WM_NOTIFY: {
                const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
                if (notice->idFrom != IDC_PAGE_LIST) return FALSE;
                if (IsSelectionChange(notice)) {
                    OnPageSelectionChanged();
                } else if (notice->code == static_cast<UINT>(NM_RCLICK) && editor.Selected() >= 0) {
                    TrackListMenu(dialog, POPUP_PAGE, kPageCommands, editor.MenuState());
                }
                return FALSE;
            }
            case WM_COMMAND:
                switch (LOWORD(wParam)) {
                    case IDC_PAGE_LABEL:
                        // EN_UPDATE arrives on each edit, so the title and the list cell follow
                        // every keystroke. Setting the label on a selection change also raises it
                        // and writes back the new page's own title.
                        if (HIWORD(wParam) == EN_UPDATE && editor.Selected() >= 0) {
                            const std::string text = GetControlText(DialogControl(dialog, IDC_PAGE_LABEL));
                            editor.SetTitle(text);
                            SetListViewCellText(pageList, editor.Selected(), 0, text);
                        }
                        return TRUE;
                    case ID_PAGE_ADD:
                        RunPageCommand(&PageEditor::Add);
                        return TRUE;
                    case ID_PAGE_DELETE:
                        RunPageCommand(&PageEditor::Remove);
                        return TRUE;
                    case ID_PAGE_UP:
                        RunPageCommand(&PageEditor::MoveUp);
                        return TRUE;
                    case ID_PAGE_DOWN:
                        RunPageCommand(&PageEditor::MoveDown);
                        return TRUE;
                    case IDOK:
                        // Commit stores the shown settings first, so changes made to the selected
                        // page since it was selected are kept.
                        editor.Commit(*EditedCharacter(dialog), ReadPageSettings());
                        EndDialog(dialog, IDOK);
                        return TRUE;
                    case IDCANCEL:
                        EndDialog(dialog, IDCANCEL);
                        return TRUE;
                }
                return FALSE;
            case WM_DESTROY:
                // The editor and the handles are reset so that nothing carries over to the next
                // opening of the dialog.
                editor = PageEditor();
                pageDialog = pageList = rulebookList = nullptr;
                return FALSE;
        }
        return FALSE;
    });
}
