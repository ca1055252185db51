#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "character/CharacterFileReader.h"
#include "manager/DialogIds.h"
#include "manager/EditorDialogIds.h"
#include "manager/ListEditors.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "tests/ui/EditorsFixture.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// The class, language, technique and fairy contract editors: the names they offer and what OK stores.
namespace sheet_editors {
namespace {

TEST_F(EditorsTest, SkillEditorSetsClassesAndLevels) {
    // A class that begins like the stored one follows it in the table: a
    // prefix search from the second entry on would pick it instead.
    ASSERT_EQ(database.skills.records.front().name, "剣士");
    SkillData trainee = database.skills.FindByName("剣士");
    trainee.name = "剣士見習い";
    database.skills.records.insert(database.skills.records.begin() + 1, trainee);
    Character().SetSkills({{database.skills.FindByName("剣士"), 3}, {database.skills.FindByName("斥候"), 2}});
    RefreshMainDialog();

    const auto range = [](HWND dialog, int row) {
        int low = -1;
        int high = -1;
        SendDlgItemMessageA(dialog, IDC_CLASS_SPIN_FIRST + row, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                            reinterpret_cast<LPARAM>(&high));
        return std::make_pair(low, high);
    };
    EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "技能");
                       EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST), "剣士");
                       EXPECT_EQ(GetItemText(dialog, IDC_CLASS_LEVEL_FIRST), "3");
                       EXPECT_EQ(range(dialog, 0), std::make_pair(0, 15));
                       EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST + 1), "斥候");
                       EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST + 2), "");
                       // A row without a class shows level 0, and the up-down goes no higher.
                       EXPECT_EQ(GetItemText(dialog, IDC_CLASS_LEVEL_FIRST + 2), "0");
                       EXPECT_EQ(range(dialog, 2), std::make_pair(0, 0));
                       // A chosen class gives its row the class's range.
                       Choose(dialog, IDC_CLASS_NAME_FIRST + 2, "料理人");
                       EXPECT_EQ(range(dialog, 2), std::make_pair(0, 10));
                       SetItemText(dialog, IDC_CLASS_LEVEL_FIRST + 2, "4");
                       SetItemText(dialog, IDC_CLASS_LEVEL_FIRST + 1, "0");
                       // Naming a class twice keeps the upper row's level.
                       Choose(dialog, IDC_CLASS_NAME_FIRST + 3, "剣士");
                       SetItemText(dialog, IDC_CLASS_LEVEL_FIRST + 3, "9");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    const std::vector<SkillEntry> skills = Character().GetSkills();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].first.name, "剣士");
    EXPECT_EQ(skills[0].second, 3);
    EXPECT_EQ(skills[1].first.name, "料理人");
    EXPECT_EQ(skills[1].second, 4);
    ShowSkills();
    ShowBattleSkills();
    ShowExperience();
    RefreshSheet();
    EXPECT_EQ(RowCount(IDC_SKILL_LIST), 2);
    EXPECT_EQ(Cell(IDC_SKILL_LIST, 1, 0), "料理人");
    EXPECT_EQ(Cell(IDC_SKILL_LIST, 1, 1), "4");

    EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                   [&](HWND dialog) {
                       Choose(dialog, IDC_CLASS_NAME_FIRST, "学者");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_EQ(Character().GetSkills().size(), 2u);
    EXPECT_EQ(Character().GetSkills()[0].first.name, "剣士");
}

// A level typed as the input method gives it, full-width digits whole,
// through the dialog's own loop: the field shows it and OK stores it, as
// every number field reads it. A level emptied and typed anew so keeps
// the class.
TEST_F(EditorsTest, ClassLevelsTakeFullWidthDigits) {
    Character().SetSkills({{database.skills.FindByName("剣士"), 3}, {database.skills.FindByName("斥候"), 2}});
    RefreshMainDialog();
    struct Way {
        const char* name;
        std::function<void(HWND)> give;
    };
    const Way ways[] = {
        {"Unicode key input", [](HWND) { SendUnicodeKeys("２"); }},
        {"WM_CHAR", [](HWND field) { PostMessageW(field, WM_CHAR, Wide("２")[0], 1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::optional<AfterInput> after;
        std::string shown;
        EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                       [&](HWND dialog) {
                           HWND field = GetDlgItem(dialog, IDC_CLASS_LEVEL_FIRST);
                           SetForegroundWindow(dialog);
                           SetFocus(field);
                           SendMessageA(field, EM_SETSEL, 0, -1);
                           SendMessageA(field, WM_CLEAR, 0, 0);
                           way.give(field);
                           after.emplace([&shown, dialog, field] {
                               shown = GetText(field);
                               PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                           });
                       }),
                  IDOK);
        EXPECT_EQ(shown, "２");
        const std::vector<SkillEntry> skills = Character().GetSkills();
        ASSERT_EQ(skills.size(), 2u);
        EXPECT_EQ(skills[0].first.name, "剣士");
        EXPECT_EQ(skills[0].second, 2);
        Character().SetSkills({{database.skills.FindByName("剣士"), 3}, {database.skills.FindByName("斥候"), 2}});
    }
}

// A class level typed key by key is read as every number field reads it:
// the input method's plus, minus (ー) and spaces too, within the class's
// range. A field left shows the level OK stores, and OK stores it; text
// with no number keeps the row's level.
TEST_F(EditorsTest, ClassLevelsReadSignsAndSpacesAsEveryNumberField) {
    const struct {
        const char* typed;
        const char* shown;
        int level;  // 0: the class is dropped
    } cases[] = {
        {"＋３", "3", 3}, {"ー３", "0", 0}, {"　３", "3", 3}, {" 3", "3", 3},
        {"+3", "3", 3},   {"abc", "2", 2},  {"99", "15", 15}, {"３ｘ", "3", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Character().SetSkills(
            {{database.skills.FindByName("剣士"), 2}, {database.skills.FindByName("斥候"), 2}});
        RefreshMainDialog();
        std::string left;
        EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                       [&](HWND dialog) {
                           SetForegroundWindow(dialog);
                           HWND field = Item(dialog, IDC_CLASS_LEVEL_FIRST);
                           TypeAndLeave(field, c.typed, Item(dialog, IDC_CLASS_LEVEL_FIRST + 1));
                           left = GetText(field);
                           // Typed again, and OK taken with the field still being typed in.
                           ClearAndType(field, c.typed);
                           SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                       }),
                  IDOK);
        EXPECT_EQ(left, c.shown);
        const std::vector<SkillEntry> skills = Character().GetSkills();
        ASSERT_FALSE(skills.empty());
        if (c.level == 0) {
            EXPECT_EQ(skills.size(), 1u);
            EXPECT_EQ(skills[0].first.name, "斥候");
        } else {
            EXPECT_EQ(skills[0].first.name, "剣士");
            EXPECT_EQ(skills[0].second, c.level);
        }
    }

    // New rows: a class whose level is typed with the full-width plus is
    // stored at it; one whose level holds no number is not dropped.
    Character().SetSkills({{database.skills.FindByName("剣士"), 2}});
    RefreshMainDialog();
    EXPECT_EQ(Open("SKILLDLG", SkillDlgProc,
                   [&](HWND dialog) {
                       SetForegroundWindow(dialog);
                       Choose(dialog, IDC_CLASS_NAME_FIRST + 1, "料理人");
                       ClearAndType(Item(dialog, IDC_CLASS_LEVEL_FIRST + 1), "＋２");
                       Choose(dialog, IDC_CLASS_NAME_FIRST + 2, "斥候");
                       ClearAndType(Item(dialog, IDC_CLASS_LEVEL_FIRST + 2), "ー");
                       SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                   }),
              IDOK);
    std::vector<std::pair<std::string, int>> stored;
    for (const SkillEntry& entry : Character().GetSkills())
        stored.emplace_back(entry.first.name, entry.second);
    EXPECT_EQ(stored, (std::vector<std::pair<std::string, int>>{{"剣士", 2}, {"斥候", 1}, {"料理人", 2}}));
}

TEST_F(EditorsTest, LanguageEditorFollowsWhatEachLanguageAllows) {
    Character().SetLanguages({{database.languages.FindByName("共通語"), LanguageBits("11")},
                              {database.languages.FindByName("獣語"), LanguageBits("01")}});
    RefreshMainDialog();
    const auto speak = [](int row) { return IDC_LANGUAGE_SPEAK_FIRST + 2 * row; };
    const auto read = [](int row) { return IDC_LANGUAGE_READ_FIRST + 2 * row; };
    EXPECT_EQ(Open("LANGUAGEDLG", LanguageDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "言語");
                       EXPECT_EQ(ComboText(dialog, IDC_LANGUAGE_NAME_FIRST), "共通語");
                       EXPECT_TRUE(Checked(dialog, speak(0)));
                       EXPECT_TRUE(Checked(dialog, read(0)));
                       EXPECT_EQ(ComboText(dialog, IDC_LANGUAGE_NAME_FIRST + 1), "獣語");
                       EXPECT_TRUE(Checked(dialog, speak(1)));
                       EXPECT_FALSE(Enabled(dialog, read(1)));
                       EXPECT_TRUE(Enabled(dialog, read(2)));
                       // 古語 cannot be spoken: its 会話 box goes grey and empty.
                       Choose(dialog, IDC_LANGUAGE_NAME_FIRST + 1, "古語");
                       EXPECT_FALSE(Enabled(dialog, speak(1)));
                       EXPECT_FALSE(Checked(dialog, speak(1)));
                       EXPECT_TRUE(Enabled(dialog, read(1)));
                       Click(dialog, read(1));
                       // A chosen language without a box checked is dropped.
                       Choose(dialog, IDC_LANGUAGE_NAME_FIRST + 2, "森語");
                       Click(dialog, IDOK);
                   }),
              IDOK);
    const std::vector<LanguageEntry> languages = Character().GetLanguages();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[1].first.name, "古語");
    EXPECT_EQ(languages[1].second, LanguageBits("10"));
    ShowLanguages();
    EXPECT_EQ(Cell(IDC_LANGUAGE_LIST, 1, 0), "古語");
    EXPECT_EQ(Cell(IDC_LANGUAGE_LIST, 1, 1), "");
    EXPECT_EQ(Cell(IDC_LANGUAGE_LIST, 1, 2), "○");
}

TEST_F(EditorsTest, TechniqueEditorKeepsEachKindsChoicesInTableOrder) {
    Character().SetTechniques({{"歌曲", {database.techniques.FindByName("勇気の歌")}}});
    RefreshMainDialog();
    EXPECT_EQ(Open("TECHNIQUEDLG", TechniqueDlgProc,
                   [&](HWND dialog) {
                       EXPECT_EQ(GetText(dialog), "練体術/歌曲/錬成術/騎乗技");
                       HWND tab = Item(dialog, IDC_TECHNIQUE_TAB);
                       EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 4);
                       EXPECT_EQ(ComboItems(Item(dialog, IDC_TECHNIQUE_FIRST)),
                                 (Strings{"", "剛力の気", "疾風の気", "鉄身の気", "鷹目の気", "読心の気"}));
                       Choose(dialog, IDC_TECHNIQUE_FIRST, "読心の気");
                       Choose(dialog, IDC_TECHNIQUE_FIRST + 1, "剛力の気");
                       // The next tab shows the character's song.
                       SendMessageA(tab, TCM_SETCURSEL, 1, 0);
                       NMHDR notice = {tab, IDC_TECHNIQUE_TAB, static_cast<UINT>(TCN_SELCHANGE)};
                       SendMessageA(dialog, WM_NOTIFY, IDC_TECHNIQUE_TAB, reinterpret_cast<LPARAM>(&notice));
                       EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST), "勇気の歌");
                       EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST + 1), "");
                       EXPECT_EQ(Selection(dialog, IDC_TECHNIQUE_FIRST + 1), CB_ERR);
                       Click(dialog, IDOK);
                   }),
              IDOK);
    const TechniqueGroups techniques = Character().GetTechniques();
    ASSERT_EQ(techniques.count("練体術"), 1u);
    ASSERT_EQ(techniques.at("練体術").size(), 2u);
    EXPECT_EQ(techniques.at("練体術")[0].name, "剛力の気");
    EXPECT_EQ(techniques.at("練体術")[1].name, "読心の気");
    ASSERT_EQ(techniques.at("歌曲").size(), 1u);
    ShowTechniques();
    RefreshSheet();
    EXPECT_EQ(RowCount(IDC_TECHNIQUE_LIST), 3);
    EXPECT_EQ(Cell(IDC_TECHNIQUE_LIST, 0, 0), "剛力の気");

    EXPECT_EQ(Open("TECHNIQUEDLG", TechniqueDlgProc,
                   [&](HWND dialog) {
                       Choose(dialog, IDC_TECHNIQUE_FIRST + 2, "疾風の気");
                       Click(dialog, IDCANCEL);
                   }),
              IDCANCEL);
    EXPECT_EQ(Character().GetTechniques().at("練体術").size(), 2u);
}

// The same in a combo box's edit field: the combo box follows it itself.
void TypeInCombo(HWND dialog, int id, const std::string& text) {
    HWND edit = FindWindowExA(GetDlgItem(dialog, id), nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// A click on a tab: the tab control tells its parent before and after.
void ClickTab(HWND tab, int index) {
    RECT item = {};
    SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tab, WM_LBUTTONUP, 0, at);
}

// Text typed into the technique combos counts as a choice would: an
// emptied combo drops its technique, a typed name is kept, on the tab left
// before OK too.
TEST_F(PartAddingSheetTest, TechniqueEditorTakesTypedText) {
    CharacterData character;
    character.SetTechniques(
        {{"練体術", {database.techniques.FindByName("剛力の気"), database.techniques.FindByName("疾風の気")}}});
    StartWith(character);
    ASSERT_EQ(RowCount(IDC_TECHNIQUE_LIST), 2);
    OpenRow(IDC_TECHNIQUE_LIST, 0, [&](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST), "剛力の気");
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST, "");
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST + 1, "鷹目の気");
        ClickTab(GetDlgItem(dialog, IDC_TECHNIQUE_TAB), 1);
        EXPECT_EQ(ComboItems(GetDlgItem(dialog, IDC_TECHNIQUE_FIRST)),
                  (Strings{"", "守りの歌", "勇気の歌", "眠りの歌", "癒しの調べ"}));
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST + 2, "勇気の歌");
        Click(dialog, IDOK);
    });
    ASSERT_EQ(RowCount(IDC_TECHNIQUE_LIST), 2);
    EXPECT_EQ(Cell(IDC_TECHNIQUE_LIST, 0, 0), "鷹目の気");
    EXPECT_EQ(Cell(IDC_TECHNIQUE_LIST, 1, 0), "勇気の歌");
    Saved();
    CharacterData saved;
    ASSERT_EQ(saved.Load(program.File("Data/0.txt")), 1);
    const TechniqueGroups techniques = saved.GetTechniques();
    ASSERT_EQ(techniques.at("練体術").size(), 1u);
    EXPECT_EQ(techniques.at("練体術")[0].name, "鷹目の気");
    ASSERT_EQ(techniques.at("歌曲").size(), 1u);
    EXPECT_EQ(techniques.at("歌曲")[0].name, "勇気の歌");
}

// A class, a language and a technique that the database no longer holds
// (kept by name from the file) show in their editors, and OK without an
// edit leaves the character as the file gave it: nothing unsaved, and the
// save writes the file as it was. Each such entry stands first in its
// list, the classes and a kind's techniques out of table order, a language
// with neither skill: each keeps its place.
TEST_F(PartAddingSheetTest, ListEditorsKeepWhatTheDatabaseLacks) {
    SkillData lostClass;
    lostClass.name = "消えた技能";
    LanguageData lostLanguage;
    lostLanguage.name = "消えた語";
    TechniqueData lostTechnique;
    lostTechnique.name = "失われた気";
    lostTechnique.kind = "練体術";
    CharacterData character;
    character.SetSkills({{lostClass, 3},
                         SkillEntry(database.skills.FindByName("弓手"), 1),
                         SkillEntry(database.skills.FindByName("剣士"), 2)});
    character.SetLanguages({{lostLanguage, LanguageBits("01")},
                            {database.languages.FindByName("古語"), LanguageBits("00")},
                            {database.languages.FindByName("共通語"), LanguageBits("11")}});
    character.SetTechniques(
        {{"練体術", {lostTechnique, database.techniques.FindByName("剛力の気")}},
         {"歌曲", {database.techniques.FindByName("眠りの歌"), database.techniques.FindByName("守りの歌")}}});
    StartWith(character);
    const std::string before = program.Read("Data/0.txt");
    for (const char* name : {"消えた技能", "消えた語", "失われた気"}) ASSERT_NE(before.find(name), std::string::npos);
    ASSERT_FALSE(HasUnsavedChanges(playerInfo, GetCharacters(), GetDataFolder()));
    OpenRow(IDC_SKILL_LIST, 0, [](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST), "消えた技能");
        EXPECT_EQ(GetItemText(dialog, IDC_CLASS_LEVEL_FIRST), "3");
        EXPECT_EQ(ComboText(dialog, IDC_CLASS_NAME_FIRST + 1), "弓手");
        Click(dialog, IDOK);
    });
    OpenRow(IDC_LANGUAGE_LIST, 0, [](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_LANGUAGE_NAME_FIRST), "消えた語");
        EXPECT_EQ(ComboText(dialog, IDC_LANGUAGE_NAME_FIRST + 1), "古語");
        Click(dialog, IDOK);
    });
    OpenRow(IDC_TECHNIQUE_LIST, 0, [](HWND dialog) {
        EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST), "失われた気");
        ClickTab(GetDlgItem(dialog, IDC_TECHNIQUE_TAB), 1);
        EXPECT_EQ(ComboText(dialog, IDC_TECHNIQUE_FIRST), "眠りの歌");
        Click(dialog, IDOK);
    });
    EXPECT_FALSE(HasUnsavedChanges(playerInfo, GetCharacters(), GetDataFolder()));
    EXPECT_EQ(Saved(), before);
}

// A key as the keyboard gives it to the dialog: the dialog's own handling
// first (Tab moves on), else the focused control.
void PressKey(HWND dialog, UINT key) {
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG pressed = {GetFocus(), message, key, message == WM_KEYUP ? 0xC0000001 : 1, 0, {}};
        if (IsDialogMessageW(dialog, &pressed)) continue;
        TranslateMessage(&pressed);
        DispatchMessageW(&pressed);
    }
}

// Characters typed into the focused control, whole, as the Unicode
// message loop gives them.
void TypeKeys(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
    for (const wchar_t typed : wide) SendMessageW(GetFocus(), WM_CHAR, typed, 1);
}

// The combo box whose field has the keyboard focus, if any.
HWND FocusedCombo() {
    HWND focus = GetFocus();
    char kind[16] = {};
    GetClassNameA(GetParent(focus), kind, sizeof kind);
    return lstrcmpiA(kind, "ComboBox") == 0 ? GetParent(focus) : focus;
}

// The last row of each list editor, reached with Tab from the control
// before it: its list offers every name of the table, in table order, and
// its drop-down list is set for all of them (its scroll range ends at the
// last); Down picks the first name, and a name typed in its place, with
// what the row needs besides, is what OK stores.
TEST_F(PartAddingSheetTest, TheLastRowReachedByKeyboardOffersEveryNameAndStoresWhatIsTyped) {
    StartWith(CharacterData());
    const auto names = [](const auto& table, bool emptyFirst) {
        Strings all;
        if (emptyFirst) all.push_back("");
        for (const auto& record : table.records) all.push_back(record.name);
        return all;
    };
    Strings kinds;
    for (const auto& kind : database.techniqueKinds.records) kinds.push_back(kind.name);
    ASSERT_FALSE(kinds.empty());
    Strings firstKind = {""};
    for (const auto& technique : database.techniques.records)
        if (technique.kind == kinds.front()) firstKind.push_back(technique.name);
    struct Case {
        int list;
        int before;  // the control Tab leaves
        int combo;
        Strings offered;
        const char* typed;
        // After the name: the keys the row needs for OK to keep it.
        std::vector<UINT> then;
    };
    const Case cases[] = {
        {IDC_SKILL_LIST, IDC_CLASS_LEVEL_FIRST + 13, IDC_CLASS_NAME_FIRST + 14, names(database.skills, false),
         "料理人", {VK_TAB, VK_UP}},
        {IDC_LANGUAGE_LIST, IDC_LANGUAGE_READ_FIRST + 76, IDC_LANGUAGE_NAME_FIRST + 39,
         names(database.languages, false), "森語", {VK_TAB, VK_SPACE}},
        {IDC_TECHNIQUE_LIST, IDC_TECHNIQUE_FIRST + 13, IDC_TECHNIQUE_FIRST + 14, firstKind, "鉄身の気", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenRow(c.list, 0, [&](HWND dialog) {
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, c.before)), TRUE);
            PressKey(dialog, VK_TAB);
            HWND combo = GetDlgItem(dialog, c.combo);
            ASSERT_EQ(FocusedCombo(), combo);
            EXPECT_EQ(ComboItems(combo), c.offered);
            COMBOBOXINFO parts = {};
            parts.cbSize = sizeof parts;
            ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
            SCROLLINFO range = {};
            range.cbSize = sizeof range;
            range.fMask = SIF_RANGE;
            EXPECT_TRUE(GetScrollInfo(parts.hwndList, SB_VERT, &range));
            EXPECT_EQ(range.nMax, static_cast<int>(c.offered.size()) - 1);
            PressKey(dialog, VK_DOWN);
            EXPECT_EQ(Selection(dialog, c.combo), 0);
            EXPECT_EQ(GetComboText(combo), c.offered.front());
            SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
            TypeKeys(c.typed);
            EXPECT_EQ(GetComboText(combo), c.typed);
            for (const UINT key : c.then) PressKey(dialog, key);
            Click(dialog, IDOK);
        });
    }
    const CharacterData& stored = GetCurrentCharacter();
    ASSERT_EQ(stored.GetSkills().size(), 1u);
    EXPECT_EQ(stored.GetSkills()[0].first.name, "料理人");
    EXPECT_EQ(stored.GetSkills()[0].second, 1);
    ASSERT_EQ(stored.GetLanguages().size(), 1u);
    EXPECT_EQ(stored.GetLanguages()[0].first.name, "森語");
    EXPECT_EQ(stored.GetLanguages()[0].second, LanguageBits("01"));
    ASSERT_EQ(stored.GetTechniques().count(kinds.front()), 1u);
    ASSERT_EQ(stored.GetTechniques().at(kinds.front()).size(), 1u);
    EXPECT_EQ(stored.GetTechniques().at(kinds.front())[0].name, "鉄身の気");
}

// A technique typed into the combo of another kind goes under its own
// kind, where the next start reads it: the file the program writes reads
// back the same.
TEST_F(PartAddingSheetTest, ATechniqueTypedUnderAnotherKindIsFiledUnderItsOwn) {
    StartWith(CharacterData());
    OpenRow(IDC_TECHNIQUE_LIST, 0, [&](HWND dialog) {
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST, "剛力の気");
        ClickTab(GetDlgItem(dialog, IDC_TECHNIQUE_TAB), 1);
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST, "眠りの歌");
        TypeInCombo(dialog, IDC_TECHNIQUE_FIRST + 1, "疾風の気");
        Click(dialog, IDOK);
    });
    const auto names = [](const std::string& kind) {
        Strings result;
        for (const TechniqueData& technique : GetCurrentCharacter().GetTechniques().at(kind))
            result.push_back(technique.name);
        return result;
    };
    EXPECT_EQ(names("練体術"), (Strings{"剛力の気", "疾風の気"}));
    EXPECT_EQ(names("歌曲"), Strings{"眠りの歌"});
    const std::string saved = Saved();
    CharacterData loaded;
    CharacterFileRead read;
    ASSERT_EQ(loaded.Load(program.File("Data/0.txt"), read), 1);
    EXPECT_TRUE(read.clean);
    EXPECT_EQ(read.text, GetCurrentCharacter().FileText());
}

// Page 基本 at tamer level 2, page 成長 at level 5, rows 1-5 contracted: a
// box ticked in row 2 on 基本 keeps rows 3-5, which 成長 shows.
TEST_F(PartAddingSheetTest, AContractEditKeepsTheRowsOfAHigherPage) {
    StartWith(TwoPageTamer());
    OpenRow(IDC_FAIRY_LIST, 0, [](HWND dialog) {
        EXPECT_EQ(GetItemText(dialog, IDC_FAIRY_LEVEL), "2");
        SendMessageA(GetCheckboxListCellBox(GetDlgItem(dialog, IDC_FAIRY_GRID), 1, 6), BM_CLICK, 0, 0);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Cell(IDC_FAIRY_LIST, 0, 6), "2");
    SendMessageA(GetMainSheet(), WM_COMMAND, ID_SHOW_PAGE_FIRST + 1, 0);
    EXPECT_EQ(ListCells(IDC_FAIRY_LIST), (std::vector<std::vector<std::string>>{{"5", "2", "2", "2", "2", "2", "2", "1"}}));
    Saved();
    CharacterData saved;
    ASSERT_EQ(saved.Load(program.File("Data/0.txt")), 1);
    FairyContract expected;
    for (int row = 0; row < 5; ++row) expected.rows[row][row % kFairyElements] = 1;
    expected.rows[1][5] = 1;
    EXPECT_EQ(saved.GetFairyContract().rows, expected.rows);
}

}  // namespace
}  // namespace sheet_editors
