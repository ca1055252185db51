#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "manager/DialogIds.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

namespace {

// How text reaches a field from outside the program: as the keyboard of an
// input tool gives it, or as messages with whole UTF-16 characters posted
// to the field (what an input method's result turns into).
struct InputWay {
    const char* name;
    std::function<void(HWND field, const std::string& text)> give;
};

void PostWide(HWND field, UINT message, const std::string& text) {
    for (const wchar_t c : Wide(text)) PostMessageW(field, message, c, 1);
}

const std::vector<InputWay>& InputWays() {
    static const std::vector<InputWay> ways = {
        {"Unicode key input", [](HWND, const std::string& text) { SendUnicodeKeys(text); }},
        {"WM_CHAR", [](HWND field, const std::string& text) { PostWide(field, WM_CHAR, text); }},
        {"WM_IME_CHAR", [](HWND field, const std::string& text) { PostWide(field, WM_IME_CHAR, text); }},
    };
    return ways;
}

// The field gets the keyboard, its text selected, in the foreground window;
// the text is given, and the program's own loop runs until it is taken.
void GiveThroughTheLoop(const InputWay& way, HWND field, const std::string& text) {
    SetForegroundWindow(GetAncestor(field, GA_ROOT));
    SetFocus(field);
    ASSERT_EQ(GetFocus(), field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    way.give(field, text);
    AfterInput quit([] { PostQuitMessage(0); });
    RunMainMessageLoop();
}

class KeyInputTest : public SheetFixture {};

// Japanese text and full-width digits reach the sheet's fields whole,
// whichever way they come: the nickname, its tab and the character take
// "アリス", a number field reads "４５" as 45.
TEST_F(KeyInputTest, JapaneseReachesTheSheetWhole) {
    Start();
    for (const InputWay& way : InputWays()) {
        SCOPED_TRACE(way.name);
        GiveThroughTheLoop(way, SheetControl(IDC_NICKNAME), "アリス");
        EXPECT_EQ(Sheet(IDC_NICKNAME), "アリス");
        EXPECT_EQ(TabText(0), "アリス");
        EXPECT_EQ(GetCurrentCharacter().GetNickname(), "アリス");

        GiveThroughTheLoop(way, SheetControl(IDC_MONEY), "４５");
        EXPECT_EQ(Sheet(IDC_MONEY), "４５");
        EXPECT_EQ(GetCurrentCharacter().GetMoney(), 45);
    }
}

// A modal dialog's field takes the same whole, in the dialog's own loop.
TEST_F(KeyInputTest, JapaneseReachesAModalDialogWhole) {
    Start();
    for (const InputWay& way : InputWays()) {
        SCOPED_TRACE(way.name);
        playerInfo.SetPlayerName("");
        std::optional<AfterInput> after;
        ModalDriver driver([&](HWND dialog) {
            HWND field = GetDlgItem(dialog, IDC_PLAYER_NAME);
            SetFocus(field);
            SendMessageA(field, EM_SETSEL, 0, -1);
            way.give(field, "山田");
            // Read back once the dialog's loop has taken the input.
            after.emplace([dialog, field] {
                EXPECT_EQ(GetText(field), "山田");
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            });
        });
        Command(ID_PLAYER_SETTINGS);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(playerInfo.GetPlayerName(), "山田");
    }
}

// The whole text of the field, selected: start 0, end its length.
bool WholeTextSelected(HWND field) {
    DWORD start = 1, end = 0;
    SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthW(field)) && end > 0;
}

// Ctrl+A selects a field's whole text in the modal dialogs too, one-line
// and multi-line fields alike, in the dialogs' own loops.
TEST_F(KeyInputTest, ControlASelectsAFieldsTextInModalDialogs) {
    Start();
    struct Field {
        int command;
        int id;
        int close;
    };
    const Field fields[] = {{ID_PLAYER_SETTINGS, IDC_PLAYER_NAME, IDCANCEL},
                            {ID_TOOL_ENTRY, IDC_ENTRY_TEXT, IDCANCEL}};
    for (const Field& field : fields) {
        SCOPED_TRACE(field.id);
        std::optional<HeldModifiers> control;
        std::optional<AfterInput> after;
        bool selected = false;
        ModalDriver driver([&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, field.id);
            SetWindowTextA(edit, "一行目\r\n二行目");
            SetFocus(edit);
            SendMessageA(edit, EM_SETSEL, 1, 1);
            control.emplace(FCONTROL);
            PostMessageA(edit, WM_KEYDOWN, 'A', 1);
            after.emplace([&selected, dialog, edit, &field] {
                selected = WholeTextSelected(edit);
                PostMessageA(dialog, WM_COMMAND, field.close, 0);
            });
        });
        Command(field.command);
        EXPECT_TRUE(driver.Ran());
        EXPECT_TRUE(selected);
    }
}

// What a character holds in each number field of the sheet that takes
// typing.
struct HeldNumbers {
    BaseValues base;
    AbilityValues dice;
    AbilityValues growth;
    int experience;
    int money;
    int honorUsed;
    int honorTotal;
};

CharacterData WithNumbers(const char* nickname, const HeldNumbers& numbers) {
    CharacterData character;
    character.SetNickname(nickname);
    character.SetBaseValues(numbers.base);
    character.SetAbilityDice(numbers.dice);
    character.SetGrowth(numbers.growth);
    character.SetExperience(numbers.experience);
    character.SetMoney(numbers.money);
    character.SetHonorUsed(numbers.honorUsed);
    character.SetHonorTotal(numbers.honorTotal);
    return character;
}

// Each field by id with the number it holds.
std::vector<std::pair<int, int>> NumberFields(const HeldNumbers& numbers) {
    std::vector<std::pair<int, int>> fields;
    for (std::size_t i = 0; i < numbers.base.size(); ++i)
        fields.emplace_back(IDC_BASE_FIRST + i, numbers.base[i]);
    for (std::size_t i = 0; i < numbers.dice.size(); ++i)
        fields.emplace_back(IDC_DICE_FIRST + i, numbers.dice[i]);
    for (std::size_t i = 0; i < numbers.growth.size(); ++i)
        fields.emplace_back(IDC_GROWTH_FIRST + i, numbers.growth[i]);
    fields.emplace_back(IDC_EXPERIENCE, numbers.experience);
    fields.emplace_back(IDC_MONEY, numbers.money);
    fields.emplace_back(IDC_HONOR_USED, numbers.honorUsed);
    fields.emplace_back(IDC_HONOR_TOTAL, numbers.honorTotal);
    return fields;
}

// A number as its field shows it: a base value on the second line.
std::string Shown(int id, int number) {
    const bool tall = id >= IDC_BASE_FIRST && id < IDC_BASE_FIRST + 3;
    return (tall ? "\r\n" : "") + std::to_string(number);
}

// A number field typed in shows what is typed while it reads as the value;
// a switch of character by key ends that: the field shows the next
// character's value, and no character takes what was typed. The first two
// characters differ in every field, so a field left showing the character
// before fails; the third holds what the first does, so a switch between
// those two must still replace the typed text.
TEST_F(KeyInputTest, ASwitchOfCharacterShowsItsValueInTheFieldTypedIn) {
    const HeldNumbers kFirst = {{8, 10, 6}, {7, 8, 6, 9, 5, 7}, {1, 0, 2, 0, 0, 1}, 12000, 777, 10, 30};
    const HeldNumbers kSecond = {{11, 7, 9}, {3, 12, 10, 4, 11, 2}, {2, 3, 1, 4, 5, 6}, 3000, 1200, 25, 50};
    const HeldNumbers* held[] = {&kFirst, &kSecond, &kFirst};
    WriteCharacters({WithNumbers("一", kFirst), WithNumbers("二", kSecond), WithNumbers("三", kFirst)});
    // A character as its file reads.
    const auto written = [this](int index) {
        EXPECT_EQ(GetCharacters()[index].Save(program.File("written.txt")), 1);
        return program.Read("written.txt");
    };
    struct Switch {
        const char* name;
        int from;
        int to;
        UINT key;
        bool shift;
    };
    const Switch switches[] = {{"Ctrl+Tab", 0, 1, VK_TAB, false},
                               {"Ctrl+9", 1, 2, '9', false},
                               {"Ctrl+Shift+Tab", 1, 0, VK_TAB, true},
                               {"Ctrl+1", 1, 0, '1', false},
                               {"Ctrl+1, the same numbers", 2, 0, '1', false}};
    for (const Switch& key : switches) {
        Stop();
        Start();
        std::vector<std::string> before;
        for (int index = 0; index < 3; ++index) before.push_back(written(index));
        const std::vector<std::pair<int, int>> from = NumberFields(*held[key.from]);
        const std::vector<std::pair<int, int>> to = NumberFields(*held[key.to]);
        for (std::size_t field = 0; field < from.size(); ++field) {
            const int id = from[field].first;
            SCOPED_TRACE(std::string(key.name) + " " + std::to_string(id));
            ChooseTab(key.from);
            // Read as the number the character holds.
            const std::string typed = std::to_string(from[field].second) + ",5";
            ClearAndType(SheetControl(id), typed);
            ASSERT_EQ(Sheet(id), typed);
            PressKeysThroughTheLoop(SheetControl(id), key.key, true, key.shift, false);
            ASSERT_EQ(SelectedTab(), key.to);
            ASSERT_EQ(GetFocus(), SheetControl(id));
            EXPECT_EQ(Sheet(id), Shown(id, to[field].second));
        }
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(written(index), before[index]) << key.name << " " << index;
    }
}

// A field emptied reads as 0 and stays empty while it is typed in; the
// next character's 0 is shown there all the same, as the field shows it
// once left.
TEST_F(KeyInputTest, ASwitchShowsTheNextCharactersZeroInAFieldEmptied) {
    CharacterData first;
    first.SetNickname("一");
    first.SetGrowth({1, 2, 3, 4, 5, 6});
    first.SetBaseValues({7, 8, 9});
    CharacterData second;
    second.SetNickname("二");
    second.SetGrowth({0, 0, 0, 0, 0, 0});
    second.SetBaseValues({0, 0, 0});
    WriteCharacters({first, second});
    for (const int id : {IDC_GROWTH_FIRST, IDC_BASE_FIRST}) {
        SCOPED_TRACE(id);
        Stop();
        Start();
        ChooseTab(0);
        ClearAndType(SheetControl(id), "");
        ASSERT_EQ(Sheet(id), "");
        PressKeysThroughTheLoop(SheetControl(id), VK_TAB, true, false, false);
        ASSERT_EQ(SelectedTab(), 1);
        const std::string shown = Sheet(id);
        SetFocus(SheetControl(IDC_NAME));
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, Sheet(id));
    }
}

}  // namespace
