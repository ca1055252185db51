/*
 * Exercises the window helpers on a test dialog made from IDD_CONTROLS. For each test, the
 * ControlHelpers fixture opens that dialog modeless through CreateModelessDialog, and SetUp resets
 * the shared seen, where ControlsProc records edit changes and checkbox-cell notices. Tests set
 * texts, numbers, combo selections, list-view cells, column titles and tab labels, then read them
 * back or count the messages that reached the control. Messages are counted either by a subclassed
 * window procedure or by a ControlWriteLog. The CheckboxList fixture adds a subclassed check list
 * with three columns. File-dialog tests answer the modal dialog through ModalDriver callbacks.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "records/TextUtil.h"
#include "window/ControlHelpers.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiDriver.h"
#include "tests/ui/controls.h"

namespace {

// Some tests move the keyboard focus.
const bool ownDesktop = (UseOwnDesktop(), true);

// What the test dialog was told by its controls.
struct CellNotice {
    // hwndFrom of the notice, which the click test expects to be the list rather than the box.
    HWND sender;
    // idFrom of the notice; the click test expects 0, the id the cell boxes are made with.
    UINT_PTR id;
    WPARAM wParam;
    LRESULT watchedState;  // the watched box's check state when told
};

// Shared by ControlsProc and the tests. SetUp assigns a fresh Seen, so counts and notices never
// carry over from one test to the next.
struct Seen {
    // Counts EN_CHANGE from the number field only, so a helper that writes an unchanged text shows
    // up as an extra change.
    int numberChanges = 0;
    // Kept in the order the notices arrive, so the click test can match each click to its notice.
    std::vector<CellNotice> cellNotices;
    // Sampled at each notice, which shows whether the box had already flipped when the parent was
    // told.
    HWND watchedBox = nullptr;
} seen;

// Returns TRUE for the messages it handles. Every other message gets FALSE, so the default dialog
// handling applies.
INT_PTR CALLBACK ControlsProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_CONTROLS_NUMBER && HIWORD(wParam) == EN_CHANGE) ++seen.numberChanges;
            return TRUE;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            // The watched box's state is read inside the notification itself; a later read could
            // not tell whether the flip came before or after the parent heard of it.
            if (notice->code == kCheckboxCellClicked)
                seen.cellNotices.push_back({notice->hwndFrom, notice->idFrom, wParam,
                                            SendMessageA(seen.watchedBox, BM_GETCHECK, 0, 0)});
            return TRUE;
        }
        // The check list is drawn by its owner, so its items reach the dialog as WM_DRAWITEM and
        // are handed to the helper that paints them.
        case WM_DRAWITEM:
            DrawListViewItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
    }
    return FALSE;
}

// Counts the cell writes that reach a list.
int cellWrites = 0;
// The list's own procedure, saved when CountingListProc is put in its place, so every message
// still reaches the real list.
WNDPROC plainListProc = nullptr;
// Counts both the A and W forms of the item-text and item messages, whichever the helper uses,
// then forwards the message unchanged. The count is reset by the test before each write.
LRESULT CALLBACK CountingListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LVM_SETITEMTEXTA || message == LVM_SETITEMTEXTW || message == LVM_SETITEMA ||
        message == LVM_SETITEMW)
        ++cellWrites;
    return CallWindowProcA(plainListProc, window, message, wParam, lParam);
}

// Each test gets its own freshly made dialog. Tests that destroy it themselves set dialog to null,
// so TearDown does not destroy it twice.
class ControlHelpers : public testing::Test {
protected:
    void SetUp() override {
        // The list-view and tab classes are registered before the template is made, since the
        // dialog holds a list view and a tab control.
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&classes);
        seen = Seen{};
        dialog = CreateModelessDialog(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr,
                                      ControlsProc);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        if (dialog) DestroyWindow(dialog);
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }

    HWND dialog = nullptr;
};

// Reads a column's title and width with LVM_GETCOLUMNA into a 256-byte buffer, then cuts the
// string at its first zero. A title can therefore come back at most 255 bytes long.
std::string ColumnTitle(HWND list, int column, int* width) {
    std::string title(256, '\0');
    LVCOLUMNA header = {};
    header.mask = LVCF_TEXT | LVCF_WIDTH;
    header.pszText = title.data();
    header.cchTextMax = static_cast<int>(title.size());
    SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
    *width = header.cx;
    // Cuts off the unused part of the buffer; a column that returns nothing leaves the string
    // empty.
    title.resize(std::strlen(title.c_str()));
    return title;
}

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
int ColumnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
}

// A double-byte character that ends exactly at the first read's buffer,
// which then holds no more than one byte short of the text.
const std::string kEdgeText = std::string(254, 'a') + "表";

// Each text is written with SetWindowTextA and must come back byte for byte through
// GetControlText, in both an edit and a combo box.
TEST_F(ControlHelpers, TextsRoundTripInCodePage932) {
    // The expected texts are code page 932 bytes, so the test stops under any other ANSI code page
    // rather than compare them.
    ASSERT_EQ(GetACP(), 932u);
    EXPECT_EQ(GetControlText(dialog), "部品の試験");
    // ソ and 表 end in the byte of "\"; the long one is past any small buffer.
    const std::string texts[] = {"", "abc", "ソ表の剣", "能力値：１２―", std::string(500, 'x') + "表"};
    for (const std::string& text : texts) {
        for (int id : {IDC_CONTROLS_TEXT, IDC_CONTROLS_COMBO}) {
            SetWindowTextA(Item(id), text.c_str());
            EXPECT_EQ(GetControlText(Item(id)), text) << "control " << id;
        }
    }
}

// The handles taken once are the dialog's own controls, found as GetDlgItem
// finds them; a combo's edit or a list's header is no item of the dialog,
// and neither is a window another dialog holds.
TEST_F(ControlHelpers, DialogControlsAreTheItemsGetDlgItemFinds) {
    // Made outside the one path, so that its controls differ from this dialog's by handle while
    // sharing every id.
    HWND other = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr,
                                    ControlsProc, 0);
    ASSERT_NE(other, nullptr);
    // A later child with an id taken before: the first one stays the item.
    HWND twin = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, dialog,
                                reinterpret_cast<HMENU>(IDC_CONTROLS_TEXT), GetModuleHandleA(nullptr), nullptr);
    // Built after the twin exists; the test expects the first control with the id to stay the
    // item, as GetDlgItem finds it.
    const DialogControls controls(dialog);
    EXPECT_EQ(controls.Dialog(), dialog);
    for (int id : {IDC_CONTROLS_NUMBER, IDC_CONTROLS_TEXT, IDC_CONTROLS_COMBO, IDC_CONTROLS_LISTCOMBO,
                   IDC_CONTROLS_TAB, IDC_CONTROLS_LIST, IDC_CONTROLS_CHECKLIST}) {
        EXPECT_EQ(controls[id], GetDlgItem(dialog, id)) << id;
        EXPECT_NE(controls[id], nullptr) << id;
    }
    EXPECT_NE(controls[IDC_CONTROLS_TEXT], twin);
    // The combo's edit and the list's header have ids of their own.
    HWND edit = GetWindow(Item(IDC_CONTROLS_COMBO), GW_CHILD);
    // The header is a child of the list, not of the dialog, so it is not one of the dialog's
    // items.
    HWND header = reinterpret_cast<HWND>(SendMessageA(Item(IDC_CONTROLS_LIST), LVM_GETHEADER, 0, 0));
    for (HWND inner : {edit, header}) {
        ASSERT_NE(inner, nullptr);
        // Looked up by the inner window's own id, the result must be whatever GetDlgItem gives for
        // that id, never the inner window itself.
        EXPECT_NE(controls[GetDlgCtrlID(inner)], inner);
        EXPECT_EQ(controls[GetDlgCtrlID(inner)], GetDlgItem(dialog, GetDlgCtrlID(inner)));
    }
    // An id no control has gives null, as does a default-built DialogControls for any id.
    EXPECT_EQ(controls[999], nullptr);
    EXPECT_EQ(DialogControls()[IDC_CONTROLS_TEXT], nullptr);
    const DialogControls others(other);
    EXPECT_EQ(others[IDC_CONTROLS_TEXT], GetDlgItem(other, IDC_CONTROLS_TEXT));
    // The same id in two dialogs made from one template resolves to two different handles.
    EXPECT_NE(others[IDC_CONTROLS_TEXT], controls[IDC_CONTROLS_TEXT]);
    DestroyWindow(other);
}

// What the one path for dialogs gives a procedure: its controls taken
// before WM_INITDIALOG, the parameter, and what the dialog was opened for.
struct Opened {
    // The handles DialogControl gave at WM_INITDIALOG, in the order of the ids asked for, 999
    // included.
    std::vector<HWND> controls;
    LPARAM parameter = 0;
    const std::string* subject = nullptr;
    const int* wrongType = nullptr;
    int messagesBeforeInit = 0;
    bool initialised = false;
} opened;

// At WM_INITDIALOG it records the controls, the parameter and the subject, asked for once as a
// std::string and once as an int. Every earlier message is only counted.
INT_PTR CALLBACK OpeningProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) {
        if (!opened.initialised) ++opened.messagesBeforeInit;
        return FALSE;
    }
    opened.initialised = true;
    for (int id : {IDC_CONTROLS_NUMBER, IDC_CONTROLS_TEXT, IDC_CONTROLS_COMBO, IDC_CONTROLS_LIST, 999})
        opened.controls.push_back(DialogControl(dialog, id));
    opened.parameter = lParam;
    opened.subject = DialogSubjectOf<std::string>(dialog);
    // The subject was given as a std::string, so the test expects an int lookup to find nothing.
    opened.wrongType = DialogSubjectOf<int>(dialog);
    return TRUE;
}

// A dialog made through the one path reaches its controls from its first
// message on, by the handles taken as it was made; a window made otherwise
// has none to give, and neither has a dialog once destroyed.
TEST_F(ControlHelpers, DialogsMadeThroughThePathReachTheirControlsAndSubject) {
    // 999 names no control, so both DialogControl and GetDlgItem are expected to give null for it.
    const int ids[] = {IDC_CONTROLS_NUMBER, IDC_CONTROLS_TEXT, IDC_CONTROLS_COMBO, IDC_CONTROLS_LIST, 999};
    for (const int id : ids) EXPECT_EQ(DialogControl(dialog, id), GetDlgItem(dialog, id)) << id;
    ASSERT_NE(DialogOf(dialog), nullptr);
    EXPECT_EQ(DialogOf(dialog)->Window(), dialog);

    opened = Opened{};
    std::string character = "ソ表";
    // 42 is expected back as WM_INITDIALOG's lParam, and character as the subject. The test
    // compares addresses, so the dialog holds a pointer to that very string.
    HWND bound = CreateModelessDialog(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr,
                                      OpeningProc, 42, DialogSubject(character));
    ASSERT_NE(bound, nullptr);
    std::vector<HWND> expected;
    for (const int id : ids) expected.push_back(GetDlgItem(bound, id));
    EXPECT_EQ(opened.controls, expected);
    EXPECT_EQ(opened.parameter, 42);
    EXPECT_EQ(opened.subject, &character);
    EXPECT_EQ(opened.wrongType, nullptr);
    EXPECT_EQ(DialogSubjectOf<std::string>(bound), &character);
    DestroyWindow(bound);
    // After DestroyWindow, both lookups are expected to come back empty, for the dialog and for
    // its controls.
    EXPECT_EQ(DialogOf(bound), nullptr);
    EXPECT_EQ(DialogControl(bound, IDC_CONTROLS_TEXT), nullptr);

    // A dialog made directly with CreateDialogParamA has nothing to give through DialogOf or
    // DialogControl.
    HWND plain = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr,
                                    ControlsProc, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(DialogOf(plain), nullptr);
    EXPECT_EQ(DialogControl(plain, IDC_CONTROLS_TEXT), nullptr);
    DestroyWindow(plain);
}

// GetWindowTextW copies at most 1023 characters and the terminator, and the string is cut to the
// count it returns; for a failed read that count is 0.
std::wstring WideText(HWND control) {
    std::wstring text(1024, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), 1024)));
    return text;
}

// A field the user leaves shows what the program read from it: a character
// code page 932 has no code for shows as what it was read as, in an edit
// and in a combo box's field alike; a text the code page holds stays
// untouched.
TEST_F(ControlHelpers, AFieldLeftShowsWhatTheProgramRead) {
    // typed is the wide text put into the field. rewritten says whether leaving the field must
    // replace it with what its code page 932 reading turns back into.
    struct Case {
        const wchar_t* typed;
        bool rewritten;
    };
    const Case cases[] = {
        {L"Zo\u00EB", true},             // ë has no code
        {L"\U00020BB7", true},           // 𠮷, beyond the code page
        {L"\u301C\u2212", true},         // the wave dash and the minus sign
        {L"\u30BD\u8868\uFF5E", false},  // ソ表～
        {L"", false},
    };
    HWND text = Item(IDC_CONTROLS_TEXT);
    HWND combo = Item(IDC_CONTROLS_COMBO);
    HWND away = Item(IDC_CONTROLS_NUMBER);
    for (const Case& c : cases) {
        for (HWND field : {text, combo}) {
            // The field gets the focus first, so that moving it away afterwards is a real leave.
            SetFocus(field);
            SetWindowTextW(field, c.typed);
            // Read while the field still has the focus. The same bytes must read back after
            // leaving, so the rewrite keeps the text the program had already seen.
            const std::string read = GetControlText(field);
            SetFocus(away);
            EXPECT_EQ(GetControlText(field), read);
            std::wstring expected(64, L'\0');
            // The expected wide text is the read bytes turned back through the ANSI code page. 64
            // characters is enough for every case here.
            expected.resize(static_cast<std::size_t>(MultiByteToWideChar(
                CP_ACP, 0, read.data(), static_cast<int>(read.size()), expected.data(), 64)));
            // The value streamed after a failure is true when the edit failed and false when the
            // combo box did.
            EXPECT_EQ(WideText(field), c.rewritten ? expected : std::wstring(c.typed)) << (field == text);
            if (c.rewritten) {
                // A rewritten case whose reading gives back what was typed would prove nothing, so
                // the two are required to differ.
                EXPECT_NE(expected, std::wstring(c.typed));
            }
        }
    }
}

// The handle overloads behave as the dialog-and-id ones.
TEST_F(ControlHelpers, NumberAndTextWritesThroughAHandle) {
    HWND number = Item(IDC_CONTROLS_NUMBER);
    // The focus is moved off the number field, so it counts as not being typed in, and writes are
    // not held back.
    SetFocus(Item(IDC_CONTROLS_COMBO));
    SetWindowTextA(number, "―");
    seen.numberChanges = 0;
    // Traced: the field shows "―", which the write replaces with "0" and reports true. The second
    // write finds "0" already there, reports false and causes no second EN_CHANGE.
    EXPECT_TRUE(SetControlNumber(number, 0));
    EXPECT_FALSE(SetControlNumber(number, 0));
    EXPECT_EQ(GetControlText(number), "0");
    EXPECT_EQ(seen.numberChanges, 1);
    // Full-width digits with a comma. The test only asks that the handle and the dialog-and-id
    // paths read the same number, whatever that number is.
    SetWindowTextA(number, "１,２");
    EXPECT_EQ(GetTypedNumber(number), GetTypedNumber(DialogControl(dialog, IDC_CONTROLS_NUMBER)));
    ShowLeftNumber(number);
    EXPECT_EQ(GetControlText(number), ToString(GetTypedNumber(DialogControl(dialog, IDC_CONTROLS_NUMBER))));
    seen.numberChanges = 0;
    // The same pattern as for numbers: one write and one EN_CHANGE for a new text, none for the
    // same text again.
    EXPECT_TRUE(SetTextIfChanged(number, "ソ表"));
    EXPECT_FALSE(SetTextIfChanged(number, "ソ表"));
    EXPECT_EQ(GetControlText(number), "ソ表");
    EXPECT_EQ(seen.numberChanges, 1);
}

// Each case gives the text shown, the value written, whether a write happens and the text left.
// Traced: "+3", " 7" and "12abc" read as 3, 7 and 12 and stay. "abc" reads as 0 and stays for 0.
// An empty field and "―" become "0" even for 0. "99999999999" is left for INT_MAX, so it reads as
// that value. INT_MIN is written out in full.
TEST_F(ControlHelpers, NumberIsWrittenOnlyWhenTheFieldShowsAnother) {
    struct Case {
        std::string shown;
        int value;
        bool writes;
        std::string after;
    };
    const Case cases[] = {
        {"―", 0, true, "0"},      {"", 0, true, "0"},
        {"0", 0, false, "0"},      {"+3", 3, false, "+3"},
        {"5", 5, false, "5"},      {"abc", 0, false, "abc"},
        {"12abc", 12, false, "12abc"}, {" 7", 7, false, " 7"},
        {"-4", -4, false, "-4"},   {"7", 8, true, "8"},
        {"5", 0, true, "0"},       {"", 3, true, "3"},
        {"―", -1, true, "-1"},    {"abc", 2, true, "2"},
        {"-0", 0, false, "-0"},    {"99999999999", INT_MAX, false, "99999999999"},
        {"1", INT_MIN, true, "-2147483648"},
    };
    // Not a field the user is typing in: the keyboard is elsewhere.
    SetFocus(Item(IDC_CONTROLS_TEXT));
    for (const Case& c : cases) {
        SetWindowTextA(Item(IDC_CONTROLS_NUMBER), c.shown.c_str());
        seen.numberChanges = 0;
        // The return value, the text left and the number of EN_CHANGE notices must all agree with
        // the case.
        EXPECT_EQ(SetDlgItemNumber(dialog, IDC_CONTROLS_NUMBER, c.value), c.writes) << c.shown << " " << c.value;
        EXPECT_EQ(GetControlText(Item(IDC_CONTROLS_NUMBER)), c.after) << c.shown << " " << c.value;
        EXPECT_EQ(seen.numberChanges, c.writes ? 1 : 0) << c.shown << " " << c.value;
    }
}

// What the user is typing stays as typed while it reads as the value: an
// emptied field is given no "0" in front of the caret, which would turn the
// next digits typed into ten times their number. Fields the program alone
// writes, and a field the user has left, show the 0.
TEST_F(ControlHelpers, AFieldBeingTypedInKeepsItsTextWhileItReadsAsTheValue) {
    // Shown, and each case asserts that the focus landed where it asked before anything else is
    // checked.
    ShowWindow(dialog, SW_SHOW);
    HWND number = Item(IDC_CONTROLS_NUMBER);
    struct Case {
        const char* shown;
        bool focused;
        bool readOnly;
        int value;
        bool writes;
        const char* after;
    };
    // Traced cases: a focused, editable field showing "", "-" or "―" reads as 0 and is left alone.
    // "" written as 5, and "12" written as 3, are rewritten even while focused, because they read
    // as another value. A read-only field, or one without the focus, shows "0".
    const Case cases[] = {
        {"", true, false, 0, false, ""},      {"-", true, false, 0, false, "-"},
        {"―", true, false, 0, false, "―"},  {"", true, false, 5, true, "5"},
        {"12", true, false, 3, true, "3"},    {"", true, true, 0, true, "0"},
        {"―", true, true, 0, true, "0"},     {"", false, false, 0, true, "0"},
    };
    for (const Case& c : cases) {
        // Read-only is set for each case, since only a focused field that can be edited counts as
        // being typed in.
        SendMessageA(number, EM_SETREADONLY, c.readOnly ? TRUE : FALSE, 0);
        SetWindowTextA(number, c.shown);
        SetFocus(c.focused ? number : Item(IDC_CONTROLS_TEXT));
        ASSERT_EQ(GetFocus() == number, c.focused);
        EXPECT_EQ(IsBeingTyped(number), c.focused && !c.readOnly) << c.shown;
        EXPECT_EQ(SetDlgItemNumber(dialog, IDC_CONTROLS_NUMBER, c.value), c.writes) << c.shown << " " << c.focused;
        EXPECT_EQ(GetControlText(number), c.after) << c.shown << " " << c.focused;
    }
    // A combo box's edit field is typed in as well.
    HWND combo = Item(IDC_CONTROLS_COMBO);
    SetWindowTextA(combo, "");
    // Focusing the combo puts the keyboard in its edit field, which the helper treats as being
    // typed in, so the empty text is kept.
    SetFocus(combo);
    EXPECT_TRUE(IsBeingTyped(combo));
    EXPECT_FALSE(SetDlgItemNumber(dialog, IDC_CONTROLS_COMBO, 0));
    EXPECT_EQ(GetControlText(combo), "");
    // A list view has no text to type, so it never counts as being typed in.
    EXPECT_FALSE(IsBeingTyped(Item(IDC_CONTROLS_LIST)));
}

// The file dialog is modal to the owner's top-level window, which cannot be
// used while the dialog is open.
TEST_F(ControlHelpers, FileDialogIsModalToItsOwner) {
    ShowWindow(dialog, SW_SHOW);
    HWND owner = nullptr;
    bool ownerEnabled = true;
    // The callback gets the open file dialog. It records the owner and whether the test dialog is
    // enabled, then cancels.
    ModalDriver driver([&](HWND fileDialog) {
        owner = GetWindow(fileDialog, GW_OWNER);
        ownerEnabled = IsWindowEnabled(dialog) != FALSE;
        Click(fileDialog, IDCANCEL);
    });
    // The owner handed over is a child control, yet the test expects the file dialog's owner to be
    // the top-level test dialog.
    EXPECT_EQ(ChooseOpenFileName(Item(IDC_CONTROLS_TEXT), "ファイルを開く", {{"All files(*.*)", "*.*"}}, ""), "");
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(owner, dialog);
    EXPECT_FALSE(ownerEnabled);
    // Enabled again once the file dialog has closed.
    EXPECT_TRUE(IsWindowEnabled(dialog));
}

TEST_F(ControlHelpers, ComboSelectsTheFirstEntryBeginningWithTheText) {
    HWND combo = Item(IDC_CONTROLS_COMBO);
    // Order matters because the first matching entry wins: アイテム comes before アクセサリ, and Sword
    // before shield.
    const std::string entries[] = {"ソード", "アイテム", "アクセサリ", "Sword", "shield", "武器"};
    for (const std::string& entry : entries)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    struct Case {
        std::string text;
        int selected;  // -1: none
        std::string read;
    };
    // Traced: "ア" stops at index 1, アイテム, before アクセサリ. "sword" and "SH" match regardless of case.
    // "" matches index 0. A miss clears the selection but leaves the given text in the field.
    const Case cases[] = {
        {"ア", 1, "アイテム"},
        {"アク", 2, "アクセサリ"},
        {"ソ", 0, "ソード"},
        {"sword", 3, "Sword"},
        {"SH", 4, "shield"},
        {"武器", 5, "武器"},
        {"", 0, "ソード"},  // every entry begins with the empty text
        {"魔法", -1, "魔法"},
        {"アイテムX", -1, "アイテムX"},
        {"ード", -1, "ード"},
    };
    for (const Case& c : cases) {
        // From a selection elsewhere, so that a miss must clear it.
        SendMessageA(combo, CB_SETCURSEL, 5, 0);
        SelectComboText(combo, c.text);
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), c.selected) << c.text;
        EXPECT_EQ(GetComboText(combo), c.read) << c.text;
        // The combo helper and the generic text read must agree on what the field shows.
        EXPECT_EQ(GetControlText(combo), c.read) << c.text;
    }
}

// Only an exact, case-sensitive match selects: "SWORD" and the prefix "全力" select nothing. The
// empty name selects the empty entry at index 0.
TEST_F(ControlHelpers, ComboSelectsANameOnlyByItsVeryText) {
    const std::string entries[] = {"", "全力攻撃II", "Sword", "sword", "全力攻撃", "ソード"};
    for (int id : {IDC_CONTROLS_COMBO, IDC_CONTROLS_LISTCOMBO}) {
        HWND combo = Item(id);
        for (const std::string& entry : entries)
            SendMessageA(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry.c_str()));
        struct Case {
            std::string text;
            int selected;  // -1: none
        };
        const Case cases[] = {
            {"全力攻撃", 4}, {"全力攻撃II", 1}, {"sword", 3}, {"Sword", 2},
            {"", 0},         {"ソ", -1},          {"SWORD", -1}, {"全力", -1},
        };
        for (const Case& c : cases) {
            SendMessageA(combo, CB_SETCURSEL, 5, 0);
            SelectComboName(combo, c.text);
            EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), c.selected) << id << " " << c.text;
            if (c.selected >= 0) {
                EXPECT_EQ(GetComboText(combo), c.text);
            }
        }
        // A drop-down list cannot show a text it does not hold: nothing.
        SelectComboName(combo, "魔法");
        // A combo with an edit field shows the missing name anyway; a drop-down list shows
        // nothing.
        EXPECT_EQ(GetComboText(combo), id == IDC_CONTROLS_COMBO ? "魔法" : "");
    }
}

TEST_F(ControlHelpers, ComboWithoutEntriesOrEditField) {
    HWND combo = Item(IDC_CONTROLS_COMBO);
    // With no entries even the empty text finds nothing, so the selection stays CB_ERR.
    SelectComboText(combo, "");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(GetComboText(combo), "");

    // A drop-down list reads its entries, long ones whole.
    HWND list = Item(IDC_CONTROLS_LISTCOMBO);
    // Longer than a small read buffer and ending in a double-byte character, so the entry must
    // come back whole.
    const std::string longEntry = std::string(400, 'y') + "表";
    for (const std::string& entry : {std::string("Lv"), longEntry})
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    EXPECT_EQ(GetComboText(list), "");
    // "yyy" is a prefix of the long entry, and "lv" matches "Lv" regardless of case, as in
    // SelectComboText above.
    SelectComboText(list, "yyy");
    EXPECT_EQ(GetComboText(list), longEntry);
    SelectComboText(list, "lv");
    EXPECT_EQ(GetComboText(list), "Lv");
}

TEST_F(ControlHelpers, ListViewColumnsKeepTheirWidthWhenRetitled) {
    HWND list = Item(IDC_CONTROLS_LIST);
    InsertListViewColumn(list, 0, 100, "名前");
    InsertListViewColumn(list, 1, 60, "値");
    // Inserted at 1, 分類 pushes 値 to column 2. Retitling column 2 must keep its 60 pixels, giving
    // the order 名前 100, 分類 45, ソ表 60.
    InsertListViewColumn(list, 1, 45, "分類");
    SetListViewColumnTitle(list, 2, "ソ表");
    struct Column {
        std::string title;
        int width;
    };
    const Column expected[] = {{"名前", 100}, {"分類", 45}, {"ソ表", 60}};
    for (int i = 0; i < 3; ++i) {
        int width = 0;
        EXPECT_EQ(ColumnTitle(list, i, &width), expected[i].title);
        EXPECT_EQ(width, expected[i].width) << i;
    }
}

TEST_F(ControlHelpers, CellWritesInsertMissingRowsAndSkipUnchangedTexts) {
    HWND list = Item(IDC_CONTROLS_LIST);
    InsertListViewColumn(list, 0, 100, "名前");
    InsertListViewColumn(list, 1, 60, "値");
    // The list's procedure is swapped for CountingListProc, with the old one saved so that
    // messages still reach the list.
    plainListProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingListProc)));
    SetListViewCellText(list, 0, 0, "剣");
    SetListViewCellText(list, 1, 0, "盾");
    ASSERT_EQ(RowCount(list), 2);

    // Row 5 of a two-row list: rows 2 to 4 come empty, row 5 with its text.
    SetListViewCellText(list, 5, 1, "ソ表");
    // Writing to row 5 of a two-row list leaves six rows, 0 to 5.
    EXPECT_EQ(RowCount(list), 6);
    const std::string column0[] = {"剣", "盾", "", "", "", ""};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(GetListViewCellText(list, row, 0), column0[row]) << row;
        EXPECT_EQ(GetListViewCellText(list, row, 1), row == 5 ? "ソ表" : "") << row;
    }

    struct Write {
        int row;
        int column;
        std::string text;
        int writes;  // cell writes that reach the list
    };
    const std::string longText = std::string(600, 'z') + "ソ";
    // Each write gives the number of cell writes expected to reach the list. The same text, ""
    // over an empty cell included, writes nothing; any difference writes once. Long texts are
    // compared in full, so one added "x" is still a change.
    const Write writes[] = {
        {0, 0, "剣", 0},   {0, 0, "槍", 1},         {0, 0, "槍", 0},
        {3, 1, "", 0},     {3, 1, "12", 1},         {3, 1, "12", 0},
        {4, 0, longText, 1}, {4, 0, longText, 0},  {4, 0, longText + "x", 1},
        {5, 0, kEdgeText, 1}, {5, 0, kEdgeText, 0},
    };
    for (const Write& w : writes) {
        cellWrites = 0;
        SetListViewCellText(list, w.row, w.column, w.text);
        // The count is reset before each write, so it covers that write alone.
        EXPECT_EQ(cellWrites, w.writes) << w.row << "," << w.column << " " << w.text.size();
        EXPECT_EQ(GetListViewCellText(list, w.row, w.column), w.text);
    }
    // None of the writes past the fill touch a row beyond 5, so the count stays at six.
    EXPECT_EQ(RowCount(list), 6);
}

TEST_F(ControlHelpers, TabCaptions) {
    HWND tab = Item(IDC_CONTROLS_TAB);
    // Inserted at 1, 装備 pushes 魔法 to index 2, and SetTabText then replaces 魔法 there.
    InsertTab(tab, 0, "武器");
    InsertTab(tab, 1, "魔法");
    InsertTab(tab, 1, "装備");
    SetTabText(tab, 2, "　戦闘特技　");
    ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    const std::string expected[] = {"武器", "装備", "　戦闘特技　"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TabText(tab, i), expected[i]) << i;
}

// How many of each write reached the control.
int Count(const ControlWriteLog& log, std::initializer_list<UINT> messages) {
    // Adds one for each logged write whose message is any of the given ones; each log entry
    // matches at most one of the distinct messages passed.
    int count = 0;
    for (const ControlWriteLog::Write& write : log.Writes())
        for (UINT message : messages) count += write.message == message;
    return count;
}

// A title, a tab label or a cell longer than the first read's buffer, with
// double-byte characters around the buffer's end.
const std::string kLongText = std::string(253, 'z') + "ソ表" + std::string(300, 'y');

TEST_F(ControlHelpers, TitlesAndTabLabelsAreWrittenOnlyWhenTheyDiffer) {
    HWND list = Item(IDC_CONTROLS_LIST);
    HWND tab = Item(IDC_CONTROLS_TAB);
    InsertListViewColumn(list, 0, 100, "名前");
    InsertTab(tab, 0, "名前");
    struct Step {
        std::string text;
        int writes;
    };
    // Traced: "名前" over itself writes nothing, and "名" writes once. kLongText.substr(0, 253) is
    // just the run of 'z's before ソ, so it differs from kLongText and writes once. "" over a
    // non-empty title writes once, and "" again writes nothing.
    const Step steps[] = {{"名前", 0},          {"名", 1},
                          {"名", 0},            {kLongText, 1},
                          {kLongText, 0},       {kLongText + "x", 1},
                          {kLongText.substr(0, 253), 1}, {kEdgeText, 1},
                          {kEdgeText, 0},       {"", 1},
                          {"", 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text.size());
        // A fresh log for each step over the dialog, so the counts cover only this step's title
        // and tab writes.
        ControlWriteLog log({dialog});
        SetListViewColumnTitle(list, 0, step.text);
        SetTabText(tab, 0, step.text);
        // The A and W forms are counted together, so the test holds whichever form the helper
        // sends.
        EXPECT_EQ(Count(log, {LVM_SETCOLUMNA, LVM_SETCOLUMNW}), step.writes);
        EXPECT_EQ(Count(log, {TCM_SETITEMA, TCM_SETITEMW}), step.writes);
        EXPECT_EQ(GetListViewColumnTitle(list, 0), step.text);
        EXPECT_EQ(GetTabText(tab, 0), step.text);
    }
}

// Rows are overwritten in place: only the cells and boxes that differ are
// written, with redrawing held off from the first write to the last, the
// rows beyond the content are deleted (in one call when none stays), and
// the selection stays.
TEST_F(ControlHelpers, ListRowsAreOverwrittenWritingOnlyWhatDiffers) {
    HWND list = Item(IDC_CONTROLS_LIST);
    // Check boxes are turned on so the box writes, sent as LVM_SETITEMSTATE, can be counted.
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    InsertListViewColumn(list, 0, 100, "名前");
    InsertListViewColumn(list, 1, 60, "値");
    const ListRows three = {{"剣", "1"}, {"盾", ""}, {kLongText, "ソ"}};
    // Differs from three only in row 1's second cell, "" becoming "2".
    const ListRows changed = {{"剣", "1"}, {"盾", "2"}, {kLongText, "ソ"}};
    struct Step {
        const char* what;
        ListRows rows;
        std::vector<bool> checks;
        int cells;    // cell texts written, inserted rows' first cells included
        int inserts;  // rows inserted
        int boxes;    // check boxes written
        int deletes;  // rows deleted one by one
        int clears;   // deletions of every row at once
    };
    // Traced for "filled": three inserts carry the first cells. Of the second cells only "1" and
    // "ソ" are written, since 盾's is empty, giving 5 cells. Only the two checked boxes are written,
    // so a new row's box is left as the list made it. "a row more" is one insert plus its "ソ",
    // giving 2 cells, and one box.
    const Step steps[] = {
        {"filled", three, {true, false, true}, 5, 3, 2, 0, 0},
        {"the same again", three, {true, false, true}, 0, 0, 0, 0, 0},
        {"one cell and one box", changed, {true, false, false}, 1, 0, 1, 0, 0},
        {"the boxes left as they are", changed, {}, 0, 0, 0, 0, 0},
        {"one row fewer", {changed[0], changed[1]}, {true, false}, 0, 0, 0, 1, 0},
        {"a row more", changed, {true, false, true}, 2, 1, 1, 0, 0},
        {"emptied", {}, {}, 0, 0, 0, 0, 1},
        {"empty again", {}, {}, 0, 0, 0, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Row 1 is selected only when it exists, and is checked afterwards only when it still
        // does.
        const bool selected = RowCount(list) > 1;
        if (selected) SelectListRow(list, 1);
        // The log watches the list alone, so the counts are of writes to the list.
        ControlWriteLog log({list});
        OverwriteListRows(list, step.rows, step.checks);
        // Inserted rows carry their first cell, so the A-form inserts count as cell writes too.
        EXPECT_EQ(Count(log, {LVM_SETITEMTEXTA, LVM_SETITEMTEXTW}) + Count(log, {LVM_INSERTITEMA}), step.cells);
        EXPECT_EQ(Count(log, {LVM_INSERTITEMA, LVM_INSERTITEMW}), step.inserts);
        EXPECT_EQ(Count(log, {LVM_SETITEMSTATE}), step.boxes);
        EXPECT_EQ(Count(log, {LVM_DELETEITEM}), step.deletes);
        EXPECT_EQ(Count(log, {LVM_DELETEALLITEMS}), step.clears);
        if (!log.Writes().empty()) {
            // Redrawing is held off before the first write and let go after the last.
            ASSERT_GE(log.Writes().size(), 3u);
            EXPECT_EQ(log.Writes().front().message, static_cast<UINT>(WM_SETREDRAW));
            EXPECT_EQ(log.Writes().front().wParam, static_cast<WPARAM>(FALSE));
            EXPECT_EQ(log.Writes().back().message, static_cast<UINT>(WM_SETREDRAW));
            EXPECT_EQ(log.Writes().back().wParam, static_cast<WPARAM>(TRUE));
            EXPECT_EQ(Count(log, {WM_SETREDRAW}), 2);
        }
        // Every step ends with exactly as many rows as it gave, whether rows were added or
        // deleted.
        ASSERT_EQ(RowCount(list), static_cast<int>(step.rows.size()));
        for (std::size_t row = 0; row < step.rows.size(); ++row) {
            for (std::size_t column = 0; column < step.rows[row].size(); ++column) {
                EXPECT_EQ(GetListViewCellText(list, static_cast<int>(row), static_cast<int>(column)),
                          step.rows[row][column]);
            }
            // Boxes are checked only for rows the step gave a check for. With no checks at all,
            // the boxes must stay as they were.
            if (row < step.checks.size()) {
                EXPECT_EQ(ListView_GetCheckState(list, static_cast<int>(row)) != 0, step.checks[row]) << row;
            }
        }
        if (selected && step.rows.size() > 1) {
            EXPECT_EQ(FirstSelectedRow(list), 1);
        }
    }
}

// A list scrolled down stays where it was through an overwrite that
// changes a cell, deletes a row and adds another.
TEST_F(ControlHelpers, OverwritingListRowsKeepsTheScrollPosition) {
    HWND list = Item(IDC_CONTROLS_LIST);
    InsertListViewColumn(list, 0, 100, "名前");
    ListRows rows;
    for (int row = 0; row < 60; ++row) rows.push_back({"行" + std::to_string(row)});
    OverwriteListRows(list, rows);
    // Selecting row 40 is expected to scroll the list; the ASSERT_GT on the top index confirms it
    // did, or the test would prove nothing.
    SelectListRow(list, 40);
    const LRESULT top = SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
    ASSERT_GT(top, 0);
    rows[41][0] = "変";
    rows.pop_back();
    // One overwrite changes row 41 and drops row 59. The next adds a row back, so the list both
    // shrinks and grows around the kept position.
    OverwriteListRows(list, rows);
    rows.push_back({"新"});
    OverwriteListRows(list, rows);
    EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), top);
    EXPECT_EQ(FirstSelectedRow(list), 40);
    EXPECT_EQ(GetListViewCellText(list, 41, 0), "変");
}

// Every edge of the rectangle counts as inside. (30,40) lies on the right and bottom edges and is
// inside, which PtInRect would not allow. A null rectangle or point gives false.
TEST(PointsAndRectangles, EdgesAreInsideAndNullPointersFail) {
    POINT point = {};
    EXPECT_FALSE(SetPoint(nullptr, 1, 2));
    ASSERT_TRUE(SetPoint(&point, -3, 7));
    EXPECT_EQ(point.x, -3);
    EXPECT_EQ(point.y, 7);

    const RECT rect = {10, 20, 30, 40};
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {10, 20, true}, {30, 40, true}, {30, 20, true}, {10, 40, true}, {20, 30, true},
        {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false}, {31, 41, false},
    };
    for (const Case& c : cases) {
        SetPoint(&point, c.x, c.y);
        EXPECT_EQ(IsPointInRect(&rect, &point), c.inside) << c.x << "," << c.y;
    }
    EXPECT_FALSE(IsPointInRect(nullptr, &point));
    EXPECT_FALSE(IsPointInRect(&rect, nullptr));
}

TEST_F(ControlHelpers, ScreenRectangleToClientCoordinates) {
    POINT origin = {0, 0};
    ClientToScreen(dialog, &origin);
    // Built from the client origin in screen coordinates, so both corners convert back to their
    // offsets 5,6 and 50,60.
    RECT rect = {origin.x + 5, origin.y + 6, origin.x + 50, origin.y + 60};
    ASSERT_TRUE(ScreenToClientRect(dialog, &rect));
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 6);
    EXPECT_EQ(rect.right, 50);
    EXPECT_EQ(rect.bottom, 60);
    EXPECT_FALSE(ScreenToClientRect(dialog, nullptr));
}

// Delete the memory DCs and bitmaps when the test ends, through the unique_ptr aliases below.
struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// DrawAlphaBlend's result is expected to be true with a real source DC, and false when the source
// is null.
TEST(AlphaBlend, ReportsWhetherTheCopyWasMade) {
    MemoryDc destination(CreateCompatibleDC(nullptr));
    MemoryDc source(CreateCompatibleDC(nullptr));
    BITMAPINFO info = {};
    // 8 by 8 pixels at 32 bits, uncompressed; the source's 4 by 4 corner is stretched over the
    // whole target.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    Bitmap target(CreateDIBSection(destination.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    Bitmap picture(CreateDIBSection(source.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The old objects are kept and selected back before the end, so neither bitmap is still
    // selected when the unique_ptrs delete it. Bitmaps are declared after the DCs, so they are
    // destroyed first.
    HGDIOBJ oldTarget = SelectObject(destination.get(), target.get());
    HGDIOBJ oldPicture = SelectObject(source.get(), picture.get());
    EXPECT_TRUE(DrawAlphaBlend(destination.get(), 0, 0, 8, 8, source.get(), 0, 0, 4, 4, 128));
    EXPECT_FALSE(DrawAlphaBlend(destination.get(), 0, 0, 8, 8, nullptr, 0, 0, 4, 4, 128));
    SelectObject(destination.get(), oldTarget);
    SelectObject(source.get(), oldPicture);
}

// Subclasses the check list and gives it three columns of 30, 24 and 24 pixels before each test.
class CheckboxList : public ControlHelpers {
protected:
    void SetUp() override {
        ControlHelpers::SetUp();
        list = Item(IDC_CONTROLS_CHECKLIST);
        SubclassCheckboxList(list);
        InsertListViewColumn(list, 0, 30, "Lv");
        InsertListViewColumn(list, 1, 24, "土");
        InsertListViewColumn(list, 2, 24, "水");
    }
    // LVM_GETSUBITEMRECT takes the column in top and the kind of rectangle in left, and fills the
    // rectangle in the list's client coordinates.
    RECT Label(int row, int column) const {
        RECT rect = {};
        rect.top = column;
        rect.left = LVIR_LABEL;
        SendMessageA(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // The box's screen rectangle is mapped into the list's client coordinates, so it can be
    // compared with a cell's label rectangle.
    RECT BoxPlace(HWND box) const {
        RECT rect = {};
        GetWindowRect(box, &rect);
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Presses just inside the right edge of the column's header item, moves by the given number of
    // pixels and releases. The messages are sent straight to the header.
    void DragDivider(int column, int by) const {
        HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        RECT rect = {};
        SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rect));
        const int y = (rect.top + rect.bottom) / 2;
        SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right - 1, y));
        SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.right - 1 + by, y));
        SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(rect.right - 1 + by, y));
    }
    // A double-click on the divider, which a header takes as a request to fit the column to its
    // content.
    void DoubleClickDivider(int column) const {
        HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        RECT rect = {};
        SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rect));
        const LPARAM at = MAKELPARAM(rect.right - 1, (rect.top + rect.bottom) / 2);
        SendMessageA(header, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageA(header, WM_LBUTTONUP, 0, at);
    }

    HWND list = nullptr;
};

TEST_F(CheckboxList, SubclassingAddsListStylesAndKeepsTheOthers) {
    HWND plain = Item(IDC_CONTROLS_LIST);
    SendMessageA(plain, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    SubclassCheckboxList(plain);
    // The second call must not make the list pass messages to its own procedure. The cell write
    // and read after it are there to show the list still works.
    SubclassCheckboxList(plain);  // twice must not make it forward to itself
    const auto style = static_cast<DWORD>(SendMessageA(plain, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    for (DWORD bit : {DWORD(LVS_EX_GRIDLINES), DWORD(LVS_EX_FULLROWSELECT), DWORD(LVS_EX_INFOTIP),
                      DWORD(LVS_EX_HEADERDRAGDROP)})
        EXPECT_EQ(style & bit, bit) << std::hex << bit;
    InsertListViewColumn(plain, 0, 50, "名前");
    SetListViewCellText(plain, 0, 0, "剣");
    EXPECT_EQ(GetListViewCellText(plain, 0, 0), "剣");
}

TEST_F(CheckboxList, CellsInsertRowsAndCarryPlainBoxes) {
    // A cell is given as row, column, indent, text and box flag. Row 2 of an empty list makes rows
    // 0 and 1 as well, which is why the count is 3.
    SetCheckboxListCell(list, 2, 1, 6, "", true);
    SetCheckboxListCell(list, 2, 0, 0, "3", false);
    EXPECT_EQ(RowCount(list), 3);
    EXPECT_EQ(GetListViewCellText(list, 2, 0), "3");
    EXPECT_EQ(GetCheckboxListCellBox(list, 2, 0), nullptr);
    HWND box = GetCheckboxListCellBox(list, 2, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetParent(box), list);
    // The box is a plain BS_CHECKBOX with id 0 and the list as parent, so it does not flip by
    // itself.
    EXPECT_EQ(GetDlgCtrlID(box), 0);
    EXPECT_EQ(GetWindowLongA(box, GWL_STYLE) & BS_TYPEMASK, BS_CHECKBOX);
    EXPECT_TRUE(GetWindowLongA(box, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(GetText(box), "");

    // Set again, the box is a new one and the old one is gone.
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    SetCheckboxListCell(list, 2, 1, 6, "", true);
    HWND again = GetCheckboxListCellBox(list, 2, 1);
    ASSERT_NE(again, nullptr);
    // Either the old box is gone or its handle was reused for the new one. The new box starts
    // unchecked, whatever the old one showed.
    EXPECT_FALSE(IsWindow(box) && box != again);
    EXPECT_EQ(SendMessageA(again, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Without the box flag the box goes, whatever the indent.
    SetCheckboxListCell(list, 2, 1, 4, "7", false);
    EXPECT_FALSE(IsWindow(again));
    EXPECT_EQ(GetCheckboxListCellBox(list, 2, 1), nullptr);
    EXPECT_EQ(GetListViewCellText(list, 2, 1), "7");
}

TEST_F(CheckboxList, ClickFlipsTheBoxBeforeTheParentIsTold) {
    SetCheckboxListCell(list, 0, 1, 6, "", true);
    SetCheckboxListCell(list, 0, 2, 6, "", true);
    seen.watchedBox = GetCheckboxListCellBox(list, 0, 1);
    HWND other = GetCheckboxListCellBox(list, 0, 2);

    // Three clicks give checked, unchecked, checked, read while each notice is being handled. So
    // the box flips before the list tells the dialog.
    const LRESULT expected[] = {BST_CHECKED, BST_UNCHECKED, BST_CHECKED};
    for (std::size_t i = 0; i < 3; ++i) SendMessageA(seen.watchedBox, BM_CLICK, 0, 0);
    ASSERT_EQ(seen.cellNotices.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const CellNotice& notice = seen.cellNotices[i];
        EXPECT_EQ(notice.sender, list);
        EXPECT_EQ(notice.id, 0u);
        EXPECT_EQ(notice.wParam, 0u);
        EXPECT_EQ(notice.watchedState, expected[i]) << i;
    }
    EXPECT_EQ(SendMessageA(seen.watchedBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Only the clicked box flips; its neighbour in the same row stays unchecked.
    EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(CheckboxList, DrawingPlacesBoxesAfterTheIndent) {
    SetCheckboxListCell(list, 0, 0, 0, "1", false);
    SetCheckboxListCell(list, 0, 1, 6, "", true);
    // Column 2 has a box with no indent, and row 1 has no box at all, so drawing row 1 places
    // nothing.
    SetCheckboxListCell(list, 0, 2, 0, "", true);
    SetCheckboxListCell(list, 1, 1, 4, "3", false);

    MemoryDc dc(CreateCompatibleDC(nullptr));
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = IDC_CONTROLS_CHECKLIST;
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_SELECTED | ODS_FOCUS;
    item.hwndItem = list;
    item.hDC = dc.get();
    // Drawing row 0 is what places its boxes, at their label's left plus the indent, 2 pixels
    // below its top, 12 pixels square.
    DrawListViewItem(&item);

    struct Case {
        int column;
        int indent;
    };
    for (const Case c : {Case{1, 6}, Case{2, 0}}) {
        const RECT label = Label(0, c.column);
        const RECT box = BoxPlace(GetCheckboxListCellBox(list, 0, c.column));
        EXPECT_EQ(box.left, label.left + c.indent) << c.column;
        EXPECT_EQ(box.top, label.top + 2) << c.column;
        EXPECT_EQ(box.right - box.left, 12);
        EXPECT_EQ(box.bottom - box.top, 12);
    }
    // The drawing context comes back as it was given.
    EXPECT_EQ(GetBkMode(dc.get()), OPAQUE);
    SetBkMode(dc.get(), TRANSPARENT);
    item.itemID = 1;
    item.itemState = 0;
    DrawListViewItem(&item);
    EXPECT_EQ(GetBkMode(dc.get()), TRANSPARENT);
}

TEST_F(CheckboxList, LockedColumnsCannotBeResized) {
    SetCheckboxListCell(list, 0, 0, 0, "1", false);
    struct Case {
        int lock;
        bool resizes;
    };
    // With a lock of 1, column 0 keeps its width under both drag and double-click; with 0, both
    // change it.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        LockListViewColumns(list, c.lock);
        // Width 30 before the 40-pixel drag, and 200 before the fit. The short texts "1" and "Lv"
        // would make a fit shrink the column, so any change shows.
        SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, 30);
        DragDivider(0, 40);
        EXPECT_EQ(ColumnWidth(list, 0) != 30, c.resizes) << "drag, lock " << c.lock;

        SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, 200);
        DoubleClickDivider(0);
        EXPECT_EQ(ColumnWidth(list, 0) != 200, c.resizes) << "fit, lock " << c.lock;
    }
}

TEST_F(ControlHelpers, ADestroyedListLeavesNoCellsBehind) {
    HWND list = Item(IDC_CONTROLS_CHECKLIST);
    SubclassCheckboxList(list);
    SetCheckboxListCell(list, 0, 0, 6, "", true);
    ASSERT_NE(GetCheckboxListCellBox(list, 0, 0), nullptr);
    // Destroying the dialog destroys the list too. Asked afterwards with the old handle, the
    // helper is expected to hold no box for it.
    DestroyWindow(dialog);
    dialog = nullptr;
    EXPECT_EQ(GetCheckboxListCellBox(list, 0, 0), nullptr);
}

// The file-name field is the combo box cmb13 where the dialog has one, and otherwise the edit
// edt1.
HWND FileNameField(HWND fileDialog) {
    HWND field = GetDlgItem(fileDialog, cmb13);
    return field ? field : GetDlgItem(fileDialog, edt1);
}

TEST(OpenFileDialog, ReturnsTheChosenPathAndStartsFromItNextTime) {
    TempFolder folder;
    // Two bytes are enough, since only the file's existence matters to the dialog.
    folder.Write("表紙.bmp", "BM");
    const std::string path = folder.Path() + "\\表紙.bmp";
    const std::vector<FileFilter> filters = {{"ビットマップ(*.bmp)", "*.bmp"}, {"All files(*.*)", "*.*"}};

    std::string caption;
    {
        ModalDriver driver([&](HWND fileDialog) {
            caption = GetText(fileDialog);
            SetWindowTextA(FileNameField(fileDialog), path.c_str());
            Click(fileDialog, IDOK);
        });
        // The chosen path comes back as typed, with "\" before the name; "bmp" is the default
        // extension passed along.
        EXPECT_EQ(ChooseOpenFileName(nullptr, "ファイルを開く", filters, "bmp"), path);
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_EQ(caption, "ファイルを開く");
    {
        ModalDriver driver([](HWND fileDialog) { Click(fileDialog, IDCANCEL); });
        // A cancelled dialog gives the empty string.
        EXPECT_EQ(ChooseOpenFileName(nullptr, "ファイルを開く", filters, "bmp"), "");
        EXPECT_TRUE(driver.Ran());
    }
    {
        // Accepting at once takes the file chosen last.
        ModalDriver driver([](HWND fileDialog) { Click(fileDialog, IDOK); });
        // Accepting without typing is expected to give the path chosen two calls before, so the
        // cancel in between does not lose it.
        EXPECT_EQ(ChooseOpenFileName(nullptr, "ファイルを開く", filters, "bmp"), path);
        EXPECT_TRUE(driver.Ran());
    }
}

}  // namespace
