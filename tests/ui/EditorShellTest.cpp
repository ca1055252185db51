#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "editor/DataPage.h"
#include "editor/EditorIds.h"
#include "editor/EditorShell.h"
#include "editor/RecordListPane.h"
#include "window/ControlHelpers.h"
#include "records/EquipmentRecords.h"
#include "records/MagicRecords.h"
#include "records/Seams.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiDriver.h"

namespace {

// Tests here press keys: on a desktop of its own the program keeps the
// keyboard.
const bool ownDesktop = (UseOwnDesktop(), true);

using Strings = std::vector<std::string>;

const Strings kTabs = {"武器", "防具", "装飾品", "道具", "魔法", "弾丸", "効果", "騎獣", "騎獣部位"};

const Strings kWeapons = {
    "小剣:剣:B:片手:5,0,10,10,0,0,0::100,0,0:軽い。",
    "長剣:剣:B:片手:10,0,15,10,0,0,0::300,0,0:",
    "戦斧:斧:B:両手:15,0,28,11,0,0,0::400,0,0:",
};
const Strings kMoreWeapons = {"短弓:弓:B:両手:8,0,15,10,0,30,0::200,0,0:",
                              "長弓:弓:B:両手:14,0,25,10,0,50,0:[射程]+10:500,0,0:"};
const Strings kProtectors = {"革鎧:非金属鎧:B:7,0,3::100,0,0:", "円盾:盾:B:1,1,0::60,0,0:"};
const Strings kParts = {"胴体:軍馬,1:3,2:2,4,2,1:12,6"};

std::string Lines(const Strings& lines, const char* end = "\r\n") {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? end : "") + lines[i];
    return text;
}

struct MenuItem {
    UINT id;
    std::string text;
    bool grayed;
    bool operator==(const MenuItem&) const = default;
};

void PrintTo(const MenuItem& item, std::ostream* out) {
    *out << item.id << " \"" << item.text << "\"" << (item.grayed ? " grayed" : "");
}

// A separator counts as a separator, whatever its state.
std::vector<MenuItem> ReadMenu(HMENU menu) {
    std::vector<MenuItem> items;
    for (const MenuItemView& item : ReadMenuItems(menu)) {
        if (item.text == "-")
            items.push_back({0, "", false});
        else
            items.push_back({static_cast<UINT>(item.command), item.text, item.grey});
    }
    return items;
}

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateFolder(folder.File("Database")));
        folder.Write("Database/データベース.txt",
                     "武器:Database\\武器.txt,Database\\武器追加.txt\r\n"
                     "防具:Database\\防具.txt\r\n"
                     "使役部位:Database\\使役部位.txt\r\n"
                     "効果分類:Database\\効果分類.txt\r\n");
        folder.Write("Database/武器.txt", Lines(kWeapons) + "\r\n");
        folder.Write("Database/武器追加.txt", Lines(kMoreWeapons) + "\r\n");
        folder.Write("Database/防具.txt", Lines(kProtectors) + "\r\n");
        folder.Write("Database/使役部位.txt", Lines(kParts) + "\r\n");
        folder.Write("Database/効果分類.txt", "支援\r\n");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        std::tm clock = {};
        clock.tm_hour = 14;
        clock.tm_min = 5;
        clock.tm_sec = 9;
        SetClock([clock] { return clock; });
        Start();
    }

    void TearDown() override {
        Stop();
        SetClock(nullptr);
        std::filesystem::current_path(previous);
    }

    // Hidden unless a test looks at the screen: under Xvfb without a window
    // manager, Wine waits two seconds for every shown top-level window that
    // goes away.
    void Start(int show = SW_HIDE) {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        ASSERT_NE(RegisterEditorWindowClass(instance), 0);
        ASSERT_EQ(CreateEditorWindow(instance, show), 1);
        window = GetEditorWindow();
        pane = GetListDialog();
        list = GetRecordList();
        combo = GetDlgItem(pane, IDC_FILE_COMBO);
        tab = GetEditorTab();
    }

    void Stop() {
        ResetEditorForTests();
        // The destroyed window's quit message would end the next modal loop.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    void ChooseTab(int index) {
        SendMessageA(tab, TCM_SETCURSEL, index, 0);
        NMHDR notice = {tab, IDC_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(window, WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&notice));
    }
    void ChooseFile(int index) {
        SendMessageA(combo, CB_SETCURSEL, index, 0);
        SendMessageA(pane, WM_COMMAND, MAKEWPARAM(IDC_FILE_COMBO, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }
    // As a click on the row does: the list tells the pane itself.
    void ChooseRow(int row) {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    void Command(int id) { SendMessageA(pane, WM_COMMAND, id, 0); }
    // Typing into a page's edit: its text, then the notifications that
    // typing raises (setting the text may not raise them).
    void Type(HWND page, int id, const std::string& text) {
        SetItemText(page, id, text);
        for (WORD code : {EN_UPDATE, EN_CHANGE})
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, code),
                         reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }
    void Save() { SendMessageA(window, WM_COMMAND, ID_FILE_SAVE, 0); }
    void RightClick() {
        NMITEMACTIVATE notice = {};
        notice.hdr = {list, IDC_RECORD_LIST, static_cast<UINT>(NM_RCLICK)};
        notice.iItem = -1;
        SendMessageA(pane, WM_NOTIFY, IDC_RECORD_LIST, reinterpret_cast<LPARAM>(&notice));
    }

    Strings Rows() const {
        Strings rows;
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) rows.push_back(GetListViewCellText(list, i, 0));
        return rows;
    }
    int SelectedRow() const {
        return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    HWND Page(int index) const { return GetPages()[static_cast<std::size_t>(index)]->GetWindow(); }
    std::string Read(const std::string& name) const { return folder.Read("Database/" + name); }

    TempFolder folder;
    std::filesystem::path previous;
    HWND window = nullptr;
    HWND pane = nullptr;
    HWND list = nullptr;
    HWND combo = nullptr;
    HWND tab = nullptr;
};

std::string WeaponName(const std::string& line) { return line.substr(0, line.find(':')); }

// Shown by its own style, whether or not the main window is.
bool Shown(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

TEST_F(EditorWindow, StartsOnTheFirstPageWithNoRecordChosen) {
    Stop();
    Start(SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(window));
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "toolbase");
    EXPECT_EQ(GetText(window), "MarloweTallyroll2用データベース編集ツール ver 1.003");
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);

    ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(TabText(tab, i), kTabs[static_cast<std::size_t>(i)]);
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(GetDlgCtrlID(tab), IDC_TAB);
    EXPECT_EQ(StatusText(GetDlgItem(window, IDC_STATUS)), "ステータスバー");

    EXPECT_TRUE(IsWindowVisible(pane));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(IsWindowVisible(Page(i)) != FALSE, i == 0) << i;
    EXPECT_EQ(ComboItems(combo), (Strings{"Database\\武器.txt", "Database\\武器追加.txt"}));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    Strings names;
    for (const std::string& line : kWeapons) names.push_back(WeaponName(line));
    EXPECT_EQ(Rows(), names);
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "");

    char title[32] = {};
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title;
    column.cchTextMax = sizeof title;
    ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(title, "武器");
    EXPECT_EQ(column.cx, 159);
    EXPECT_FALSE(SendMessageA(list, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)));
    const auto extended = static_cast<DWORD>(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    const DWORD wanted = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
    EXPECT_EQ(extended & wanted, wanted);

    // The pages fill the area right of the pane, below the tabs.
    const PageArea& area = GetPageArea();
    RECT client = {};
    GetClientRect(pane, &client);
    EXPECT_EQ(area.left, client.right);
    RECT page = {};
    GetWindowRect(Page(0), &page);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&page), 2);
    EXPECT_EQ(page.left, area.left);
    EXPECT_EQ(page.top, area.top);
    EXPECT_EQ(page.right, area.right);
    EXPECT_EQ(page.bottom, area.bottom);
    RECT display = {};
    GetClientRect(tab, &display);
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    EXPECT_GT(area.top, 0);
    EXPECT_EQ(area.top, display.top);
}

// The file list of the record pane, dropped down with a long list, shows
// whole entries once the pane has cut it as it drops.
TEST_F(EditorWindow, TheFileListDropsWholeEntries) {
    EXPECT_EQ(CombosDroppingPartEntries(pane), Strings{});
}

TEST_F(EditorWindow, MenuAndAcceleratorsSaveAndExit) {
    const std::vector<MenuItem> file = {
        {ID_FILE_SAVE, "保存(&S)", false}, {0, "", false}, {ID_FILE_EXIT, "終了(&X)", false}};
    HMENU bar = GetMenu(window);
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    char title[32] = {};
    GetMenuStringA(bar, 0, title, sizeof title, MF_BYPOSITION);
    EXPECT_STREQ(title, "ファイル");
    EXPECT_EQ(ReadMenu(GetSubMenu(bar, 0)), file);

    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), "ACCEL");
    ASSERT_NE(table, nullptr);
    ACCEL keys[4] = {};
    ASSERT_EQ(CopyAcceleratorTableA(table, keys, 4), 2);
    EXPECT_EQ(keys[0].cmd, ID_FILE_SAVE);
    EXPECT_EQ(keys[0].key, 'S');
    EXPECT_EQ(keys[0].fVirt & ~FNOINVERT, FVIRTKEY | FCONTROL);
    EXPECT_EQ(keys[1].cmd, ID_FILE_EXIT);
    EXPECT_EQ(keys[1].key, 'X');
    EXPECT_EQ(keys[1].fVirt & ~FNOINVERT, FVIRTKEY | FALT | FSHIFT);
}

// Every command of the menu "MENU", chosen from the menu and pressed as its
// key of the table "ACCEL" in the program's own message loop, does what
// its item says.
TEST_F(EditorWindow, MenuCommandsAndTheirKeysDoWhatTheySay) {
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), "ACCEL");
    ASSERT_NE(table, nullptr);
    std::vector<ACCEL> keys(static_cast<std::size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
    CopyAcceleratorTableA(table, keys.data(), static_cast<int>(keys.size()));
    HMENU file = GetSubMenu(GetMenu(window), 0);
    ASSERT_NE(file, nullptr);
    const auto IdOf = [file](const std::string& text) {
        for (const MenuItem& item : ReadMenu(file))
            if (item.text == text) return item.id;
        return 0u;
    };

    // Saving writes what was typed, stored first; exit asks.
    int saves = 0;
    const auto typeThenExpectSaved = [&](const std::function<void()>& run) {
        const std::string price = std::to_string(111 * ++saves);
        ChooseRow(0);
        Type(Page(0), IDC_WEAPON_PRICE, price);
        SendMessageA(GetStatusBar(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(""));
        run();
        Strings weapons = kWeapons;
        weapons[0] = "小剣:剣:B:片手:5,0,10,10,0,0,0::" + price + ",0,0:軽い。";
        EXPECT_EQ(Read("武器.txt"), Lines(weapons));
        EXPECT_EQ(StatusText(GetStatusBar()), "14:05:09 データを保存しました");
    };
    const auto expectAskedToExit = [&](const std::function<void()>& run) {
        std::string caption;
        ModalDriver driver([&](HWND box) {
            caption = GetText(box);
            Click(box, IDNO);
        });
        run();
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(caption, "終了確認");
        EXPECT_TRUE(IsWindow(window));
    };
    struct Command {
        const char* item;
        WORD key;
        BYTE modifiers;
        std::function<void(const std::function<void()>&)> check;
    };
    const Command commands[] = {
        {"保存(&S)", 'S', FCONTROL, typeThenExpectSaved},
        {"終了(&X)", 'X', FALT | FSHIFT, expectAskedToExit},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.item);
        const UINT id = IdOf(c.item);
        ASSERT_NE(id, 0u);
        c.check([&] { SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); });

        const auto key = std::find_if(keys.begin(), keys.end(), [id](const ACCEL& k) { return k.cmd == id; });
        ASSERT_NE(key, keys.end());
        EXPECT_EQ(key->key, c.key);
        EXPECT_EQ(key->fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT), FVIRTKEY | c.modifiers);
        // Pressed where the user types: in the page's field.
        c.check([&] {
            HeldModifiers held(key->fVirt);
            const bool alt = key->fVirt & FALT;
            PostMessageA(GetDlgItem(Page(0), IDC_WEAPON_PRICE), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key->key,
                         alt ? (1 << 29) | 1 : 1);
            PostQuitMessage(0);
            EXPECT_EQ(RunEditorMessageLoop(), 0);
        });
    }
}

TEST_F(EditorWindow, TabsSwitchThePaneAndThePage) {
    ChooseRow(1);
    ChooseTab(1);
    EXPECT_TRUE(Shown(Page(1)));
    EXPECT_FALSE(Shown(Page(0)));
    EXPECT_TRUE(Shown(pane));
    EXPECT_EQ(ComboItems(combo), (Strings{"Database\\防具.txt"}));
    EXPECT_EQ(Rows(), (Strings{"革鎧", "円盾"}));
    EXPECT_EQ(SelectedRow(), -1);

    ChooseTab(8);
    EXPECT_TRUE(Shown(Page(8)));
    // The mount-part list shows the familiar first and the part last.
    EXPECT_EQ(Rows(), (Strings{"軍馬"}));
    EXPECT_EQ(GetListViewCellText(list, 0, 2), "胴体");

    // A page whose section names no data file shows nothing and offers no
    // menu; saving still works.
    ChooseTab(4);
    EXPECT_TRUE(Shown(Page(4)));
    EXPECT_TRUE(ComboItems(combo).empty());
    EXPECT_TRUE(Rows().empty());
    {
        MenuDriver driver(nullptr, [](HMENU) { return 0; });
        RightClick();
        EXPECT_FALSE(driver.Ran());
    }
    Command(ID_RECORD_ADD);
    EXPECT_TRUE(Rows().empty());
    ChooseFile(0);
    Save();
    EXPECT_EQ(StatusText(GetStatusBar()), "14:05:09 データを保存しました");

    ChooseTab(0);
    EXPECT_EQ(Rows().size(), kWeapons.size());
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "");
}

TEST_F(EditorWindow, RowsShowTheirRecordAndANameTypedStoresIt) {
    ChooseRow(1);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "長剣");
    ChooseRow(2);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "戦斧");

    // The row follows the name as it is typed.
    SetItemText(Page(0), IDC_WEAPON_NAME, "大戦斧");
    if (Rows()[2] != "大戦斧") {
        // Where setting the text raises no update notification, send the
        // one that typing raises.
        SendMessageA(Page(0), WM_COMMAND, MAKEWPARAM(IDC_WEAPON_NAME, EN_UPDATE),
                     reinterpret_cast<LPARAM>(GetDlgItem(Page(0), IDC_WEAPON_NAME)));
    }
    EXPECT_EQ(Rows()[2], "大戦斧");
    ChooseTab(1);
    ChooseTab(0);
    EXPECT_EQ(Rows()[2], "大戦斧");

    // Another data file: its records, nothing chosen, an empty page.
    ChooseRow(0);
    ChooseFile(1);
    EXPECT_EQ(Rows(), (Strings{"短弓", "長弓"}));
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "");
    ChooseRow(1);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "長弓");
}

// Typing into a field repaints that field, and the row of the list that a
// typed name renames, and nothing else; choosing a row and switching pages
// leave the status bar alone. None of it looks a control up: under Wine
// each lookup is a round trip to the server.
TEST_F(EditorWindow, EditsRepaintOnlyWhatTheyChangeAndLookUpNoControl) {
    Stop();
    Start(SW_SHOW);
    ChooseRow(1);
    HWND price = GetDlgItem(Page(0), IDC_WEAPON_PRICE);
    HWND name = GetDlgItem(Page(0), IDC_WEAPON_NAME);
    RECT row = {};
    row.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    struct Case {
        HWND field;
        const char* typed;
        std::vector<HWND> repainted;
    };
    const Case cases[] = {{price, "999", {price}}, {name, "大長剣", {name, list}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetFocus(c.field);
        DispatchPending();
        ASSERT_EQ(WindowsToRepaint(window), std::vector<HWND>{}) << DescribeWindows(WindowsToRepaint(window));
        {
            ControlLookupCount lookups;
            ClearAndType(c.field, c.typed);
            EXPECT_EQ(lookups.Calls(), 0) << lookups.Describe();
        }
        std::vector<HWND> repainted = WindowsToRepaint(window);
        std::vector<HWND> expected = c.repainted;
        std::sort(repainted.begin(), repainted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(repainted, expected) << DescribeWindows(repainted);
        RECT waiting = {};
        if (GetUpdateRect(list, &waiting, FALSE)) {
            EXPECT_GE(waiting.top, row.top);
            EXPECT_LE(waiting.bottom, row.bottom);
        }
        DispatchPending();
    }
    EXPECT_EQ(Rows()[1], "大長剣");

    {
        ControlLookupCount lookups;
        ChooseRow(2);
        ChooseTab(1);
        EXPECT_EQ(lookups.Calls(), 0) << lookups.Describe();
    }
    const std::vector<HWND> repainted = WindowsToRepaint(window);
    EXPECT_EQ(std::count(repainted.begin(), repainted.end(), GetStatusBar()), 0) << DescribeWindows(repainted);
    EXPECT_EQ(Rows(), (Strings{"革鎧", "円盾"}));
}

// What was typed into a record is stored before another page, another data
// file or another place of the record is shown: nothing typed is lost.
TEST_F(EditorWindow, TypedEditsSurviveAChangeOfPageFileOrPlace) {
    struct Case {
        const char* name;
        int row;
        std::string price;
        std::function<void()> away;
        int rowAfter;
    };
    const Case cases[] = {
        {"page", 1, "999", [this] { ChooseTab(1), ChooseTab(0); }, 1},
        {"file", 0, "888", [this] { ChooseFile(1), ChooseFile(0); }, 0},
        {"down", 1, "777", [this] { Command(ID_RECORD_DOWN); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseRow(c.row);
        Type(Page(0), IDC_WEAPON_PRICE, c.price);
        c.away();
        ChooseRow(c.rowAfter);
        EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_PRICE), c.price);
    }
    Save();
    EXPECT_EQ(Read("武器.txt"), Lines({"小剣:剣:B:片手:5,0,10,10,0,0,0::888,0,0:軽い。", kWeapons[2],
                                       "長剣:剣:B:片手:10,0,15,10,0,0,0::777,0,0:"}));
}

// Saving stores the record being edited first, even when no other row was
// chosen since its fields changed.
TEST_F(EditorWindow, SaveStoresTheRecordBeingEditedAndWritesThePageLists) {
    ChooseRow(0);
    // A change that raises nothing, as a page's other fields do.
    HWND page = Page(0);
    const LONG_PTR procedure = GetWindowLongPtrA(page, DWLP_DLGPROC);
    SetWindowLongPtrA(page, DWLP_DLGPROC, 0);
    SetItemText(page, IDC_WEAPON_NAME, "名剣");
    SetWindowLongPtrA(page, DWLP_DLGPROC, procedure);
    EXPECT_EQ(Rows()[0], "小剣");

    Save();
    EXPECT_EQ(StatusText(GetStatusBar()), "14:05:09 データを保存しました");
    Strings weapons = kWeapons;
    weapons[0].replace(0, WeaponName(weapons[0]).size(), "名剣");
    EXPECT_EQ(Read("武器.txt"), Lines(weapons));
    EXPECT_EQ(Read("武器追加.txt"), Lines(kMoreWeapons));
    EXPECT_EQ(Read("防具.txt"), Lines(kProtectors));
    EXPECT_EQ(Read("使役部位.txt"), Lines(kParts));
    // A list that no page shows is never written.
    EXPECT_EQ(Read("効果分類.txt"), "支援\r\n");

    // A second save rewrites the same files again.
    folder.Write("Database/防具.txt", "");
    Save();
    EXPECT_EQ(Read("防具.txt"), Lines(kProtectors));
}

// A file that cannot be written is not reported as saved; the others are
// written all the same.
TEST_F(EditorWindow, FailedSaveIsShownAsSuch) {
    Stop();
    folder.Write("Database/データベース.txt", "武器:Database\\武器.txt\r\n防具:Database\\無い\\防具.txt\r\n");
    Start();
    folder.Write("Database/武器.txt", "");
    Save();
    const std::string status = StatusText(GetStatusBar());
    EXPECT_EQ(status, "14:05:09 保存できなかったファイルがあります: Database\\無い\\防具.txt");
    // One line cut at the window's edge; the whole text is its tooltip.
    EXPECT_EQ(StatusTipText(GetStatusBar()), status);
    EXPECT_EQ(Read("武器.txt"), Lines(kWeapons));
    EXPECT_FALSE(FileExists(folder.File("Database/無い")));
}

// Started in a folder without the index, the editor says so in its status
// bar; a save then writes nothing and does not claim it did.
// The folder it looked in is named in full: a shortcut may start the
// program in another folder than its own.
TEST_F(EditorWindow, WithoutTheIndexTheStatusBarSaysSoAndNothingIsSaved) {
    Stop();
    TempFolder bare;
    ASSERT_TRUE(CreateFolder(bare.File("Database")));
    bare.Write("Database/目印.txt", "");
    std::filesystem::current_path(bare.Path());
    Start();
    const std::string status = StatusText(GetStatusBar());
    const std::string said = "データベースが読めません: ";
    ASSERT_EQ(status.rfind(said, 0), 0u) << status;
    EXPECT_EQ(StatusTipText(GetStatusBar()), status);
    EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 9);
    EXPECT_TRUE(ComboItems(combo).empty());
    EXPECT_TRUE(Rows().empty());
    Save();
    EXPECT_EQ(StatusText(GetStatusBar()), "14:05:09 保存するデータファイルがありません");
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(bare.Path()), {}), 2);
    std::filesystem::current_path(folder.Path());
    EXPECT_TRUE(FileExists(status.substr(said.size()) + "\\目印.txt")) << status;
}

TEST_F(EditorWindow, PaneCommandsEditTheFileShown) {
    ChooseRow(0);
    Command(ID_RECORD_COPY);
    ChooseRow(2);
    Command(ID_RECORD_PASTE);  // 小剣 長剣 戦斧 小剣
    EXPECT_EQ(Rows(), (Strings{"小剣", "長剣", "戦斧", "小剣"}));
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "戦斧");

    ChooseRow(1);
    Command(ID_RECORD_DOWN);  // 小剣 戦斧 長剣 小剣
    EXPECT_EQ(Rows(), (Strings{"小剣", "戦斧", "長剣", "小剣"}));
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "長剣");

    ChooseRow(3);
    Command(ID_RECORD_UP);  // 小剣 戦斧 小剣 長剣
    EXPECT_EQ(Rows(), (Strings{"小剣", "戦斧", "小剣", "長剣"}));
    EXPECT_EQ(SelectedRow(), 2);

    ChooseRow(0);
    Command(ID_RECORD_DELETE);  // 戦斧 小剣 長剣
    EXPECT_EQ(Rows(), (Strings{"戦斧", "小剣", "長剣"}));
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "");

    ChooseRow(2);
    Command(ID_RECORD_ADD);  // 戦斧 小剣 長剣 (empty)
    EXPECT_EQ(Rows(), (Strings{"戦斧", "小剣", "長剣", ""}));
    EXPECT_EQ(SelectedRow(), 2);

    Save();
    EXPECT_EQ(Read("武器.txt"), Lines({kWeapons[2], kWeapons[0], kWeapons[1], WeaponData().Serialize()}));
    EXPECT_EQ(Read("武器追加.txt"), Lines(kMoreWeapons));

    // Deleting the only record of a file leaves one empty record.
    ChooseTab(8);
    ChooseRow(0);
    Command(ID_RECORD_DELETE);
    EXPECT_EQ(Rows(), (Strings{""}));
    Save();
    EXPECT_EQ(Read("使役部位.txt"), BeastPartData().Serialize());
}

TEST_F(EditorWindow, RightClickMenuGraysWhatCannotBeDone) {
    {
        MenuDriver driver(nullptr, [](HMENU) { return 0; });
        RightClick();
        EXPECT_FALSE(driver.Ran()) << "no row chosen, no menu";
    }
    const auto Item = [](UINT id, const char* text, bool grayed) { return MenuItem{id, text, grayed}; };
    struct Case {
        int row;
        bool copyFirst;
        std::vector<MenuItem> items;
    };
    const Case cases[] = {
        {0,
         false,
         {Item(ID_RECORD_ADD, "追加(&A)", false), Item(ID_RECORD_COPY, "コピー(&C)", false),
          Item(ID_RECORD_PASTE, "貼り付け(&P)", true), Item(ID_RECORD_DELETE, "削除(&R)", false),
          Item(ID_RECORD_UP, "上へ(&U)", true), Item(ID_RECORD_DOWN, "下へ(&D)", false)}},
        {2,
         true,
         {Item(ID_RECORD_ADD, "追加(&A)", false), Item(ID_RECORD_COPY, "コピー(&C)", false),
          Item(ID_RECORD_PASTE, "貼り付け(&P)", false), Item(ID_RECORD_DELETE, "削除(&R)", false),
          Item(ID_RECORD_UP, "上へ(&U)", false), Item(ID_RECORD_DOWN, "下へ(&D)", true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ChooseRow(c.row);
        if (c.copyFirst) Command(ID_RECORD_COPY);
        // Read as it opens, then sent away unchosen.
        std::vector<MenuItem> shown;
        MenuDriver driver(nullptr, [&shown](HMENU menu) {
            shown = ReadMenu(menu);
            return 0;
        });
        RightClick();
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(shown, c.items);
    }
    // Sent away unchosen: nothing changed.
    EXPECT_EQ(Rows().size(), kWeapons.size());
}

// The page-switch message carries a page as a number: one that is no page
// is ignored.
TEST_F(EditorWindow, SwitchMessageWithoutAPageIsIgnored) {
    ChooseRow(1);
    int notAPage = 0;
    for (WPARAM junk : {WPARAM{0}, WPARAM{0x12345678}, reinterpret_cast<WPARAM>(&notAPage)}) {
        SendMessageA(pane, WM_SWITCHPAGE, junk, 0);
        SendMessageA(Page(0), WM_SWITCHPAGE, junk, 0);
    }
    EXPECT_EQ(Rows().size(), kWeapons.size());
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(GetItemText(Page(0), IDC_WEAPON_NAME), "長剣");
}

const char kExitQuestion[] = "終了してもよろしいですか？";
const char kExitQuestionWithChanges[] = "終了してもよろしいですか？\n保存していない変更は失われます。";

// The question says that changes would be lost only when a save would
// write something the files do not hold: a name typed and typed back is
// no change; a value typed and not yet stored by a change of row is (the
// question stores the record being edited first).
TEST_F(EditorWindow, TheExitQuestionSaysWhenChangesWouldBeLost) {
    const auto question = [this] {
        std::string text;
        ModalDriver driver([&](HWND box) {
            EXPECT_EQ(GetText(box), "終了確認");
            text = GetText(GetDlgItem(box, 0xFFFF));
            Click(box, IDNO);
        });
        SendMessageA(window, WM_COMMAND, ID_FILE_EXIT, 0);
        EXPECT_TRUE(driver.Ran());
        EXPECT_TRUE(IsWindow(window));
        return text;
    };
    EXPECT_EQ(question(), kExitQuestion);
    ChooseRow(0);
    Type(Page(0), IDC_WEAPON_NAME, "名剣");
    Type(Page(0), IDC_WEAPON_NAME, "小剣");
    ChooseRow(1);
    EXPECT_EQ(question(), kExitQuestion);
    Type(Page(0), IDC_WEAPON_POWER, "20");
    EXPECT_EQ(question(), kExitQuestionWithChanges);
    Save();
    EXPECT_EQ(question(), kExitQuestion);
    ChooseTab(1);
    ChooseRow(0);
    Command(ID_RECORD_ADD);
    EXPECT_EQ(question(), kExitQuestionWithChanges);
    Save();
    EXPECT_EQ(question(), kExitQuestion);
    EXPECT_EQ(Read("武器.txt"), Lines({kWeapons[0], ReplaceAll(kWeapons[1], ",15,", ",20,"), kWeapons[2]}));
}

// Closing asks first; No keeps everything, Yes ends the program without
// saving.
TEST_F(EditorWindow, ExitAsksAndNeverSaves) {
    ChooseRow(0);
    Type(Page(0), IDC_WEAPON_POWER, "99");
    struct Way {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    for (const Way& way : {Way{"close box", WM_CLOSE, 0}, Way{"menu", WM_COMMAND, ID_FILE_EXIT}}) {
        SCOPED_TRACE(way.name);
        std::string caption;
        bool asked = false;
        ModalDriver driver([&](HWND box) {
            caption = GetText(box);
            EnumChildWindows(
                box,
                [](HWND child, LPARAM found) {
                    // A value was typed: the question says it would be lost.
                    if (GetText(child) == kExitQuestionWithChanges)
                        *reinterpret_cast<bool*>(found) = true;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&asked));
            Click(box, IDNO);
        });
        SendMessageA(window, way.message, way.wParam, 0);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(caption, "終了確認");
        EXPECT_TRUE(asked);
        EXPECT_TRUE(IsWindow(window));
    }

    {
        ModalDriver driver([](HWND box) { Click(box, IDYES); });
        SendMessageA(window, WM_COMMAND, ID_FILE_EXIT, 0);
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_FALSE(IsWindow(window));
    MSG quit = {};
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
    EXPECT_EQ(Read("武器.txt"), Lines(kWeapons) + "\r\n");
}

// A logoff or shutdown asks as exit does, and only when changes would be
// lost: with none, the program agrees at once; No keeps it running and
// tells Windows so. When the session ends the program ends without saving;
// when another program kept the session going, it runs on.
TEST_F(EditorWindow, LogoffAsksAsExitDoesWhenChangesWouldBeLost) {
    LogoffAnswer answer = QueryLogoff(window, IDNO);
    EXPECT_EQ(answer.agreed, TRUE);
    EXPECT_EQ(answer.question, "");

    ChooseRow(0);
    Type(Page(0), IDC_WEAPON_NAME, "捨てる名");
    for (const auto& [button, agreed] : {std::pair{IDNO, FALSE}, std::pair{IDYES, TRUE}}) {
        answer = QueryLogoff(window, button);
        EXPECT_EQ(answer.agreed, agreed);
        EXPECT_EQ(answer.caption, "終了確認");
        EXPECT_EQ(answer.question, kExitQuestionWithChanges);
        EXPECT_TRUE(IsWindow(window));
    }

    SendMessageA(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(IsWindow(window));
    SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_FALSE(IsWindow(window));
    MSG quit = {};
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(Read("武器.txt"), Lines(kWeapons) + "\r\n");
}

// A logoff while the exit question is open: the logoff's question is the
// exit question's, and closing it leaves the main window disabled under
// the box still open.
TEST_F(EditorWindow, ALogoffUnderTheExitQuestionLeavesTheWindowDisabled) {
    ChooseRow(0);
    Type(Page(0), IDC_WEAPON_NAME, "捨てる名");
    ModalDriver driver([this](HWND box) {
        const LogoffAnswer answer = QueryLogoff(window, IDNO);
        EXPECT_EQ(answer.owner, box);
        EXPECT_EQ(answer.agreed, FALSE);
        EXPECT_FALSE(IsWindowEnabled(window));
        Click(box, IDNO);
    });
    SendMessageA(window, WM_COMMAND, ID_FILE_EXIT, 0);
    EXPECT_TRUE(driver.Ran());
    EXPECT_TRUE(IsWindowEnabled(window));
}

// Japanese reaches the page's fields whole through the program's own loop,
// as Unicode key input and as messages of whole UTF-16 characters; Ctrl+A
// there selects the field's whole text.
TEST_F(EditorWindow, JapaneseAndControlAReachTheFieldsThroughTheLoop) {
    Stop();
    Start(SW_SHOW);
    ChooseRow(1);
    HWND name = GetDlgItem(Page(0), IDC_WEAPON_NAME);
    const auto giveThroughTheLoop = [&](const std::function<void()>& give) {
        SetForegroundWindow(window);
        SetFocus(name);
        ASSERT_EQ(GetFocus(), name);
        SendMessageA(name, EM_SETSEL, 0, -1);
        give();
        AfterInput quit([] { PostQuitMessage(0); });
        RunEditorMessageLoop();
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Unicode key input", [] { SendUnicodeKeys("大戦斧"); }},
        {"WM_CHAR", [&] {
             for (const wchar_t c : Wide("大戦斧")) PostMessageW(name, WM_CHAR, c, 1);
         }},
    };
    for (const auto& [way, give] : ways) {
        SCOPED_TRACE(way);
        giveThroughTheLoop(give);
        EXPECT_EQ(GetText(name), "大戦斧");
        EXPECT_EQ(Rows()[1], "大戦斧");
    }

    SetFocus(name);
    SendMessageA(name, EM_SETSEL, 1, 1);
    {
        const HeldModifiers control(FCONTROL);
        PostMessageA(name, WM_KEYDOWN, 'A', 1);
        AfterInput quit([] { PostQuitMessage(0); });
        RunEditorMessageLoop();
    }
    DWORD start = 1, end = 0;
    SendMessageA(name, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
}

}  // namespace
