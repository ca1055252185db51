#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "character/CharacterData.h"
#include "manager/EditorDialogIds.h"
#include "manager/EquipmentEditors.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

namespace {

// ë, 〜 and 𠮷 have no code in code page 932; 新 has.
const std::wstring kTyped = L"Zo\u00EB\u65B0\u301C\U00020BB7";

std::wstring WideText(HWND control) {
    std::wstring text(256, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), 256)));
    return text;
}

// Types the text into the focused field one character at a time, as the
// Unicode loop hands typed characters to it.
void TypeWide(HWND field, const std::wstring& text) {
    SetFocus(field);
    HWND focus = GetFocus();
    SendMessageW(focus, EM_SETSEL, 0, -1);
    SendMessageW(focus, WM_CLEAR, 0, 0);
    for (const wchar_t c : text) SendMessageW(focus, WM_CHAR, c, 0);
}

class FieldTextTest : public SheetFixture {};

// Every text field of the sheet, once left, shows what the character holds:
// a character code page 932 lacks shows as what it was read as, and the
// tab shows the nickname the same way.
TEST_F(FieldTextTest, ASheetFieldLeftShowsWhatTheCharacterHolds) {
    struct Case {
        int id;
        std::function<std::string(const CharacterData&)> held;
    };
    const Case cases[] = {
        {IDC_NICKNAME, [](const CharacterData& c) { return c.GetNickname(); }},
        {IDC_NAME, [](const CharacterData& c) { return c.GetName(); }},
        {IDC_TITLE, [](const CharacterData& c) { return c.GetTitle(); }},
        {IDC_AGE, [](const CharacterData& c) { return c.GetAge(); }},
        {IDC_IMPURITY, [](const CharacterData& c) { return c.GetImpurity(); }},
        {IDC_MEMO, [](const CharacterData& c) { return c.GetMemo(); }},
        {IDC_URL_PAGE, [](const CharacterData& c) { return c.GetUrlLink().page; }},
    };
    LoadSample();
    WriteCharacters({KnownCharacter()});
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND field = SheetControl(c.id);
        // The nickname takes ten characters at most.
        TypeWide(field, c.id == IDC_NICKNAME ? kTyped.substr(0, 6) : kTyped);
        SetFocus(SheetControl(c.id == IDC_NAME ? IDC_TITLE : IDC_NAME));
        DispatchPending();
        const std::string held = c.held(GetCurrentCharacter());
        EXPECT_EQ(Sheet(c.id), held);
        EXPECT_EQ(WideText(field), Wide(held));
        EXPECT_NE(WideText(field).substr(0, 3), kTyped.substr(0, 3));
        if (c.id == IDC_NICKNAME) {
            EXPECT_EQ(TabText(0), held);
        }
    }
}

// The same in a modal editor: the weapon's remarks left show what OK
// stores.
TEST_F(FieldTextTest, AnEditorFieldLeftShowsWhatItStores) {
    LoadSample();
    WriteCharacters({KnownCharacter()});
    Start();
    SelectRow(IDC_WEAPON_LIST, 0);
    std::wstring shown;
    std::string read;
    Open("WEAPONDLG", WeaponDlgProc, [&](HWND dialog) {
        HWND remarks = GetDlgItem(dialog, IDC_WEAPON_REMARKS);
        TypeWide(remarks, kTyped);
        SetFocus(GetDlgItem(dialog, IDC_WEAPON_NAME));
        shown = WideText(remarks);
        read = GetText(remarks);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(shown, Wide(read));
    EXPECT_NE(shown, kTyped);
    EXPECT_EQ(GetCurrentCharacter().GetWeapon(0).remarks, read);
}

}  // namespace
