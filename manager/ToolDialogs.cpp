/*
 * Runs three modal dialogs: an application text built from a character list and the owned
 * rulebooks, a player name editor, and a title search shown in a list view. The entry dialog
 * rebuilds its whole text from the current range fields and checkboxes on every edit or click. It
 * reads the list handed over by SetEntryDialogCharacters. Its fixed-pitch font is file-level
 * state, made on WM_INITDIALOG and released on WM_DESTROY. Each procedure's body runs through
 * NoThrow with FALSE as the fallback result.
 */
#include "manager/ToolDialogs.h"

#include <commctrl.h>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "window/WindowGuard.h"
#include "window/ControlHelpers.h"
#include "manager/DialogCommands.h"
#include "manager/DialogIds.h"
#include "manager/DialogModels.h"
#include "records/Database.h"
#include "window/Win32Handles.h"

namespace {

// Borrowed, not owned: the list must outlive any open entry dialog, since every rebuild reads it.
std::vector<CharacterData>* entryCharacters = nullptr;
// The application text's fixed-pitch font, made for each opening and let
// go when the dialog goes.
GdiFont entryFont;

// True only for BST_CHECKED; an indeterminate box counts as unchecked.
bool IsChecked(HWND dialog, int id) {
    return SendMessageA(DialogControl(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Clearing the text first leaves the caret at the start, so the two EM_REPLACESEL calls append the
// characters text and then the rulebooks line, in that order.
void RebuildEntryText(HWND dialog) {
    EntryOptions options;
    options.lowest = GetControlText(DialogControl(dialog, IDC_ENTRY_LOWEST));
    options.highest = GetControlText(DialogControl(dialog, IDC_ENTRY_HIGHEST));
    options.secondLineOnly = IsChecked(dialog, IDC_ENTRY_ROW_ONLY);
    options.withSupplements = IsChecked(dialog, IDC_ENTRY_SUPPLEMENTS);
    options.allPages = IsChecked(dialog, IDC_ENTRY_ALL_PAGES);
    // Passed when no list has been set, so the characters text is made from an empty list.
    std::vector<CharacterData> none;
    const std::string characters = MakeEntryCharactersText(entryCharacters ? *entryCharacters : none, options);
    const std::string line =
        MakeOwnedRulebooksLine(playerInfo.GetOwnedRulebooks(), database.supplements.records);
    HWND text = DialogControl(dialog, IDC_ENTRY_TEXT);
    SetWindowTextA(text, "");
    SendMessageA(text, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(characters.c_str()));
    SendMessageA(text, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
}

}  // namespace

void SetEntryDialogCharacters(std::vector<CharacterData>* characters) { entryCharacters = characters; }

INT_PTR CALLBACK EntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                // Logical height 12, fixed pitch, default face.
                entryFont.Reset(CreateFontA(12, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                            FIXED_PITCH | FF_DONTCARE, nullptr));
                SendMessageA(DialogControl(dialog, IDC_ENTRY_TEXT), WM_SETFONT,
                             reinterpret_cast<WPARAM>(entryFont.Get()), FALSE);
                // An edit takes about 30,000 characters unless told more; the
                // text of many characters must come whole.
                SendMessageA(DialogControl(dialog, IDC_ENTRY_TEXT), EM_SETLIMITTEXT, 0, 0);
                // Runs after the font and the size limit are set, so the first text already gets
                // both.
                RebuildEntryText(dialog);
                return TRUE;
            case WM_COMMAND:
                switch (LOWORD(wParam)) {
                    case IDC_ENTRY_LOWEST:
                    case IDC_ENTRY_HIGHEST:
                        // EN_UPDATE comes on each change before it is drawn, so the text follows
                        // every keystroke; EN_KILLFOCUS hands the field just left to
                        // ShowLeftNumber.
                        if (HIWORD(wParam) == EN_UPDATE) RebuildEntryText(dialog);
                        if (HIWORD(wParam) == EN_KILLFOCUS)
                            ShowLeftNumber(DialogControl(dialog, LOWORD(wParam)));
                        return TRUE;
                    case IDC_ENTRY_ROW_ONLY:
                    case IDC_ENTRY_SUPPLEMENTS:
                    case IDC_ENTRY_ALL_PAGES:
                        RebuildEntryText(dialog);
                        return TRUE;
                    case IDOK:
                    case IDCANCEL:
                        // The dialog returns the button id; no option read here outlives the
                        // dialog.
                        EndDialog(dialog, LOWORD(wParam));
                        return TRUE;
                }
                return FALSE;
            case WM_DESTROY:
                // The edit control lets go of the font before it is deleted.
                SendMessageA(DialogControl(dialog, IDC_ENTRY_TEXT), WM_SETFONT, 0, FALSE);
                entryFont.Reset();
                // FALSE lets the default handling of WM_DESTROY go on.
                return FALSE;
        }
        return FALSE;
    });
}

INT_PTR CALLBACK PlayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                SetWindowTextA(DialogControl(dialog, IDC_PLAYER_NAME), playerInfo.GetPlayerName().c_str());
                return TRUE;
            case WM_COMMAND:
                // Only OK writes the edited name into playerInfo; Cancel leaves it as it was.
                if (LOWORD(wParam) == IDOK) {
                    playerInfo.SetPlayerName(GetControlText(DialogControl(dialog, IDC_PLAYER_NAME)));
                    EndDialog(dialog, IDOK);
                } else if (LOWORD(wParam) == IDCANCEL) {
                    EndDialog(dialog, IDCANCEL);
                }
                // Every command reports TRUE, handled or not.
                return TRUE;
        }
        return FALSE;
    });
}

// Sets grid lines and full-row selection, then adds three columns of widths 70, 40 and 127 for the
// word, honour and reference that TitleDlgProc fills.
void SetupTitleList(HWND dialog) {
    HWND list = DialogControl(dialog, IDC_TITLE_LIST);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    InsertListViewColumn(list, 0, 70, "単語");
    InsertListViewColumn(list, 1, 40, "名誉");
    InsertListViewColumn(list, 2, 127, "参照");
}

INT_PTR CALLBACK TitleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NoThrow<INT_PTR>(FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                SetupTitleList(dialog);
                return TRUE;
            case WM_COMMAND:
                if (LOWORD(wParam) == IDC_TITLE_CHECK) {
                    HWND list = DialogControl(dialog, IDC_TITLE_LIST);
                    // Each click searches the title records anew with the typed text.
                    const std::vector<TitleRow> rows = SearchTitles(
                        GetControlText(DialogControl(dialog, IDC_TITLE_TEXT)), database.titles.records);
                    // Result i goes into list row i, with the name, honour and reference in
                    // columns 0 to 2.
                    for (std::size_t i = 0; i < rows.size(); ++i) {
                        const int row = static_cast<int>(i);
                        SetListViewCellText(list, row, 0, rows[i].name);
                        SetListViewCellText(list, row, 1, rows[i].honour);
                        SetListViewCellText(list, row, 2, rows[i].reference);
                    }
                    // Only the rows of this search remain.
                    while (static_cast<std::size_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) > rows.size())
                        SendMessageA(list, LVM_DELETEITEM, rows.size(), 0);
                } else if (LOWORD(wParam) == IDCANCEL) {
                    EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
        }
        return FALSE;
    });
}
