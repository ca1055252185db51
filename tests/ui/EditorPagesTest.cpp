#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/DataPage.h"
#include "editor/EditorIds.h"
#include "editor/EditorShell.h"
#include "editor/RecordListPane.h"
#include "window/ControlHelpers.h"
#include "records/Seams.h"
#include "records/TextFile.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiDriver.h"

namespace {

using Strings = std::vector<std::string>;

enum Tab { kWeapons, kProtectors, kOrnaments, kItems, kMagic, kBullets, kEffects, kMounts, kMountParts };

// The data files of the test database, by section; each section has one
// file named after it. The records hold what a page cannot show as it
// stands: numbers shown as "―", texts that a box shows by another entry or
// not at all, the declared value, the familiar's extra list.
const std::map<std::string, Strings> kFiles = {
    {"ランク", {"B", "A", "S"}},
    {"武器カテゴリ", {"剣術,剣", "斧,斧"}},
    {"武器",
     {"小剣:剣:B:片手:5,0,10,10,0,0,0::100,0,0:軽い。", "魔剣:未知:b:片手:1,0,120,13,0,0,0:命中力+1:1000,5,1:呪い:強い",
      "戦斧:斧:A:両手:15,0,28,11,0,0,0::400,0,0:"}},
    {"防具カテゴリ", {"盾,盾"}},
    {"防具", {"円盾:盾:B:1,2,3:回避力+1:60,0,0:", "革鎧:鎧:B:7,0,3::100,0,0:"}},
    {"装飾品分類", {"指", "首"}},
    {"装飾品", {"指輪:指:知力+1:500,2,0:光る"}},
    {"道具分類", {"冒険道具", "薬品"}},
    {"道具", {"背負い袋:冒険:50,0,0:", "傷薬:薬品:100,0,0:"}},
    {"魔法種別", {"秘術:秘術師", "魔動機術:機工士"}},
    {"魔法",
     {"光弾:秘術,1,攻撃:1:10,10:1体:30m/射撃:半減:一瞬:衝撃:弾", "灯火:秘術,1,補助:1:,:1つ:接触:なし:1時間::",
      "治癒:秘術,2,支援:3:-20,12:1体:接触:なし:一瞬::"}},
    {"弾丸", {"通常弾:魔動機術,1:1,1:20::標準", "古弾:古代術,2:1,1:-3::"}},
    {"効果分類", {"練体術", "歌曲"}},
    {"効果", {"剛力:練体術:18:筋力+6:強い", "守りの歌:歌曲:0:回避力+1:"}},
    {"使役分類", {"騎獣:騎手", "召喚獣:霊術師"}},
    {"使役", {"軍馬:騎獣:1,10:24:", "翼竜:騎獣:7,15:30:飛行,騎乗"}},
    {"使役部位", {"胴体:軍馬,1:3,2:2,4,2,1:12,6", "頭:翼竜,7:5,4:4,6,3,2:20,10"}},
};

// The section of each tab's list.
const char* const kSections[] = {"武器", "防具", "装飾品", "道具", "魔法", "弾丸", "効果", "使役", "使役部位"};

std::string Lines(const Strings& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

class EditorPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateFolder(folder.File("Database")));
        std::string index;
        for (const auto& [section, lines] : kFiles) {
            index += section + ":Database\\" + section + ".txt\r\n";
            folder.Write("Database/" + section + ".txt", Lines(lines) + "\r\n");
        }
        folder.Write("Database/データベース.txt", index);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        HINSTANCE instance = GetModuleHandleA(nullptr);
        ASSERT_NE(RegisterEditorWindowClass(instance), 0);
        ASSERT_EQ(CreateEditorWindow(instance, SW_HIDE), 1);
        window = GetEditorWindow();
        pane = GetListDialog();
        list = GetRecordList();
    }

    void TearDown() override {
        ResetEditorForTests();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        std::filesystem::current_path(previous);
    }

    void ChooseTab(int index) {
        HWND tab = GetEditorTab();
        SendMessageA(tab, TCM_SETCURSEL, index, 0);
        NMHDR notice = {tab, IDC_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(window, WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&notice));
        page = GetPages()[static_cast<std::size_t>(index)]->GetWindow();
    }
    // As a click on the row does: the list tells the pane itself.
    void ChooseRow(int row) {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    int SelectedRow() const {
        return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    void Command(int id) { SendMessageA(pane, WM_COMMAND, id, 0); }
    void Save() { SendMessageA(window, WM_COMMAND, ID_FILE_SAVE, 0); }

    // What a control tells its dialog.
    void Notify(int id, WORD code) {
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }
    // Typing into an edit: its text, then the notifications that typing
    // raises (setting the text may not raise them).
    void Type(int id, const std::string& text) {
        SetItemText(page, id, text);
        Notify(id, EN_UPDATE);
        Notify(id, EN_CHANGE);
    }
    // Typing into a choice box's edit field.
    void TypeInBox(int id, const std::string& text) {
        SendDlgItemMessageA(page, id, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SetItemText(page, id, text);
        Notify(id, CBN_EDITUPDATE);
        Notify(id, CBN_EDITCHANGE);
    }
    void Choose(int id, int entry) {
        SendDlgItemMessageA(page, id, CB_SETCURSEL, entry, 0);
        Notify(id, CBN_SELCHANGE);
    }
    int Selection(int id) const { return static_cast<int>(SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0)); }
    std::string Shown(int id) const { return GetItemText(page, id); }
    std::string Cell(int row, int column) const { return GetListViewCellText(list, row, column); }
    Strings Column(int column) const {
        Strings cells;
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) cells.push_back(Cell(i, column));
        return cells;
    }
    std::string Saved(const std::string& section) const { return folder.Read("Database/" + section + ".txt"); }
    // Leaves the row for another, saves, and expects the tab's file as it
    // was but for that row's line.
    void ExpectSavedWithLine(int tab, int row, const std::string& line) {
        ChooseRow(row == 0 ? 1 : 0);
        Save();
        Strings lines = kFiles.at(kSections[tab]);
        lines[static_cast<std::size_t>(row)] = line;
        EXPECT_EQ(Saved(kSections[tab]), Lines(lines));
    }

    TempFolder folder;
    std::filesystem::path previous;
    HWND window = nullptr;
    HWND pane = nullptr;
    HWND list = nullptr;
    HWND page = nullptr;
};

// The pane stores the page on every change of row: looking at every record
// of every page and saving writes each file back as it was read.
TEST_F(EditorPages, RecordsOnlyLookedAtAreSavedAsTheyWere) {
    for (int tab = kWeapons; tab <= kMountParts; ++tab) {
        ChooseTab(tab);
        const std::size_t rows = kFiles.at(kSections[tab]).size();
        for (std::size_t row = 0; row < rows; ++row) ChooseRow(static_cast<int>(row));
        ChooseRow(0);
    }
    Save();
    for (const char* section : kSections) EXPECT_EQ(Saved(section), Lines(kFiles.at(section))) << section;
}

TEST_F(EditorPages, EachPageShowsItsRecordInItsControls) {
    struct Case {
        int tab;
        int row;
        std::vector<std::pair<int, std::string>> texts;
        // Choice boxes and the entry they select (-1: none).
        std::vector<std::pair<int, int>> choices;
    };
    const Case cases[] = {
        // A category found by its beginning, a rank by its letter case.
        {kWeapons,
         0,
         {{IDC_WEAPON_NAME, "小剣"}, {IDC_WEAPON_CATEGORY, "剣術"}, {IDC_WEAPON_RANK, "B"}, {IDC_WEAPON_POWER, "10"},
          {IDC_WEAPON_REMARKS, "軽い。"}},
         {{IDC_WEAPON_CATEGORY, 0}, {IDC_WEAPON_RANK, 0}}},
        {kWeapons,
         1,
         {{IDC_WEAPON_NAME, "魔剣"}, {IDC_WEAPON_CATEGORY, "未知"}, {IDC_WEAPON_RANK, "B"}, {IDC_WEAPON_USAGE, "片手"},
          {IDC_WEAPON_STRENGTH, "1"}, {IDC_WEAPON_ACCURACY, "0"}, {IDC_WEAPON_POWER, "―"},
          {IDC_WEAPON_CRITICAL, "―"}, {IDC_WEAPON_DAMAGE, "0"}, {IDC_WEAPON_RANGE, "0"}, {IDC_WEAPON_MAGAZINE, "0"},
          {IDC_WEAPON_CODE, "命中力+1"}, {IDC_WEAPON_PRICE, "1000"}, {IDC_WEAPON_HONOUR, "5"},
          {IDC_WEAPON_REMARKS, "呪い:強い"}},
         {{IDC_WEAPON_CATEGORY, -1}, {IDC_WEAPON_RANK, 0}}},
        {kProtectors,
         0,
         {{IDC_PROTECTOR_NAME, "円盾"}, {IDC_PROTECTOR_CATEGORY, "盾"}, {IDC_PROTECTOR_RANK, "B"},
          {IDC_PROTECTOR_STRENGTH, "1"}, {IDC_PROTECTOR_DEFENCE, "3"}, {IDC_PROTECTOR_EVASION, "2"},
          {IDC_PROTECTOR_CODE, "回避力+1"}, {IDC_PROTECTOR_PRICE, "60"}, {IDC_PROTECTOR_HONOUR, "0"},
          {IDC_PROTECTOR_REMARKS, ""}},
         {{IDC_PROTECTOR_CATEGORY, 0}}},
        {kOrnaments,
         0,
         {{IDC_ORNAMENT_NAME, "指輪"}, {IDC_ORNAMENT_CATEGORY, "指"}, {IDC_ORNAMENT_CODE, "知力+1"},
          {IDC_ORNAMENT_PRICE, "500"}, {IDC_ORNAMENT_HONOUR, "2"}, {IDC_ORNAMENT_REMARKS, "光る"}},
         {{IDC_ORNAMENT_CATEGORY, 0}}},
        // The item's category is shown as it stands, without a search.
        {kItems,
         0,
         {{IDC_ITEM_NAME, "背負い袋"}, {IDC_ITEM_CATEGORY, "冒険"}, {IDC_ITEM_PRICE, "50"}, {IDC_ITEM_HONOUR, "0"},
          {IDC_ITEM_REMARKS, ""}},
         {{IDC_ITEM_CATEGORY, -1}}},
        {kItems, 1, {{IDC_ITEM_CATEGORY, "薬品"}}, {{IDC_ITEM_CATEGORY, -1}}},
        {kMagic,
         0,
         {{IDC_MAGIC_NAME, "光弾"}, {IDC_MAGIC_KIND, "秘術"}, {IDC_MAGIC_LEVEL, "1"}, {IDC_MAGIC_TYPE, "攻撃"},
          {IDC_MAGIC_COST, "1"}, {IDC_MAGIC_POWER, "10"}, {IDC_MAGIC_CRITICAL, "10"}, {IDC_MAGIC_TARGET, "1体"},
          {IDC_MAGIC_RANGE, "30m/射撃"}, {IDC_MAGIC_RESISTANCE, "半減"}, {IDC_MAGIC_DURATION, "一瞬"},
          {IDC_MAGIC_ATTRIBUTE, "衝撃"}, {IDC_MAGIC_REMARKS, "弾"}},
         {{IDC_MAGIC_KIND, 0}, {IDC_MAGIC_TYPE, 0}}},
        {kMagic,
         1,
         {{IDC_MAGIC_TYPE, "補助"}, {IDC_MAGIC_POWER, "―"}, {IDC_MAGIC_CRITICAL, "―"}},
         {{IDC_MAGIC_TYPE, -1}}},
        {kMagic, 2, {{IDC_MAGIC_TYPE, "支援"}, {IDC_MAGIC_POWER, "―"}}, {{IDC_MAGIC_TYPE, 2}}},
        {kBullets,
         0,
         {{IDC_BULLET_NAME, "通常弾"}, {IDC_BULLET_KIND, "魔動機術"}, {IDC_BULLET_LEVEL, "1"}, {IDC_BULLET_COST, "1"},
          {IDC_BULLET_COUNT, "1"}, {IDC_BULLET_POWER, "20"}, {IDC_BULLET_EFFECT, ""}, {IDC_BULLET_REMARKS, "標準"}},
         {{IDC_BULLET_KIND, 1}}},
        // A kind the box does not offer is shown with the bullets' magic.
        {kBullets, 1, {{IDC_BULLET_KIND, "魔動機術"}, {IDC_BULLET_POWER, "―"}}, {{IDC_BULLET_KIND, 1}}},
        {kEffects,
         0,
         {{IDC_EFFECT_NAME, "剛力"}, {IDC_EFFECT_CATEGORY, "練体術"}, {IDC_EFFECT_DURATION, "18"},
          {IDC_EFFECT_EFFECT, "筋力+6"}, {IDC_EFFECT_REMARKS, "強い"}},
         {{IDC_EFFECT_CATEGORY, 0}}},
        {kMounts,
         1,
         {{IDC_BEAST_NAME, "翼竜"}, {IDC_BEAST_KIND, "騎獣"}, {IDC_BEAST_LOWEST, "7"}, {IDC_BEAST_HIGHEST, "15"},
          {IDC_BEAST_MOVEMENT, "30"}},
         {{IDC_BEAST_KIND, 0}}},
        {kMountParts,
         1,
         {{IDC_BEASTPART_NAME, "頭"}, {IDC_BEASTPART_FAMILIAR, "翼竜"}, {IDC_BEASTPART_LEVEL, "7"},
          {IDC_BEASTPART_LIFE, "5"}, {IDC_BEASTPART_SPIRIT, "4"}, {IDC_BEASTPART_ACCURACY, "4"},
          {IDC_BEASTPART_STRIKE, "6"}, {IDC_BEASTPART_EVASION, "3"}, {IDC_BEASTPART_DEFENCE, "2"},
          {IDC_BEASTPART_HP, "20"}, {IDC_BEASTPART_MP, "10"}},
         {{IDC_BEASTPART_FAMILIAR, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " row " << c.row);
        ChooseTab(c.tab);
        ChooseRow(c.row);
        for (const auto& [id, text] : c.texts) EXPECT_EQ(Shown(id), text) << id;
        for (const auto& [id, entry] : c.choices) EXPECT_EQ(Selection(id), entry) << id;
    }

    // The boxes hold their lists' names, file after file; the type box its
    // four fixed entries.
    ChooseTab(kWeapons);
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_WEAPON_CATEGORY)), (Strings{"剣術", "斧"}));
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_WEAPON_RANK)), (Strings{"B", "A", "S"}));
    ChooseTab(kMagic);
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_MAGIC_TYPE)), (Strings{"攻撃", "回復", "支援", "その他"}));
    ChooseTab(kMountParts);
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_BEASTPART_FAMILIAR)), (Strings{"軍馬", "翼竜"}));
}

// Showing no record (after a deletion) empties the texts, writes 0 or "―"
// into the numbers and leaves the boxes empty with nothing selected.
TEST_F(EditorPages, AnEmptyPageShowsNothingChosen) {
    ChooseTab(kWeapons);
    ChooseRow(1);
    Command(ID_RECORD_DELETE);
    EXPECT_EQ(SelectedRow(), -1);
    for (int id : {IDC_WEAPON_NAME, IDC_WEAPON_CATEGORY, IDC_WEAPON_RANK, IDC_WEAPON_USAGE, IDC_WEAPON_CODE,
                   IDC_WEAPON_REMARKS})
        EXPECT_EQ(Shown(id), "") << id;
    for (int id : {IDC_WEAPON_STRENGTH, IDC_WEAPON_POWER, IDC_WEAPON_PRICE, IDC_WEAPON_HONOUR})
        EXPECT_EQ(Shown(id), "0") << id;
    EXPECT_EQ(Shown(IDC_WEAPON_CRITICAL), "―");
    EXPECT_EQ(Selection(IDC_WEAPON_CATEGORY), -1);
    EXPECT_EQ(Selection(IDC_WEAPON_RANK), -1);

    ChooseTab(kMagic);
    ChooseRow(0);
    Command(ID_RECORD_DELETE);
    EXPECT_EQ(Shown(IDC_MAGIC_POWER), "―");
    EXPECT_EQ(Shown(IDC_MAGIC_CRITICAL), "―");
    EXPECT_EQ(Shown(IDC_MAGIC_LEVEL), "0");
    EXPECT_EQ(Selection(IDC_MAGIC_TYPE), -1);
    EXPECT_EQ(Shown(IDC_MAGIC_TYPE), "");
}

// While no record is chosen the page takes no input, so that nothing typed
// there is dropped without a word: on a page just switched to and after
// 削除 its fields are disabled; a chosen record enables them again. The
// labels and frames stay enabled throughout, so that they stay readable.
TEST_F(EditorPages, FieldsTakeInputOnlyWhileARecordIsChosen) {
    // Every control, as enabled or not: labels and frames (true), or the
    // others (false).
    const auto controls = [this](bool labels) {
        std::vector<bool> enabled;
        for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[16] = {};
            GetClassNameA(child, name, sizeof name);
            const LONG style = GetWindowLongA(child, GWL_STYLE);
            const bool label = std::string(name) == "Static" ||
                               (std::string(name) == "Button" && (style & BS_TYPEMASK) == BS_GROUPBOX);
            if (label == labels) enabled.push_back(IsWindowEnabled(child) != FALSE);
        }
        return enabled;
    };
    const auto fields = [&controls] { return controls(false); };
    for (int tab = kWeapons; tab <= kMountParts; ++tab) {
        SCOPED_TRACE(kSections[tab]);
        ChooseTab(tab);
        const std::size_t count = fields().size();
        ASSERT_GE(count, 2u);
        const std::vector<bool> none(count, false), all(count, true);
        const std::vector<bool> labels(controls(true).size(), true);
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(fields(), none);
        EXPECT_EQ(controls(true), labels);
        ChooseRow(0);
        EXPECT_EQ(fields(), all);
        Command(ID_RECORD_DELETE);
        EXPECT_EQ(SelectedRow(), -1);
        EXPECT_EQ(fields(), none);
        EXPECT_EQ(controls(true), labels);
        ChooseRow(0);
        EXPECT_EQ(fields(), all);
    }
}

// A field changed through its control is stored when another row is chosen
// and saved into its place on the record's line.
TEST_F(EditorPages, ChangedFieldsAreStoredAndSaved) {
    enum How { kType, kTypeInBox, kChoose };
    struct Case {
        int tab;
        int row;
        int id;
        How how;
        std::string text;  // the entry's index for kChoose
        std::string line;
    };
    const Case cases[] = {
        {kWeapons, 2, IDC_WEAPON_POWER, kType, "30", "戦斧:斧:A:両手:15,0,30,11,0,0,0::400,0,0:"},
        {kWeapons, 1, IDC_WEAPON_CATEGORY, kChoose, "1",
         "魔剣:斧:b:片手:1,0,120,13,0,0,0:命中力+1:1000,5,1:呪い:強い"},
        {kWeapons, 1, IDC_WEAPON_CRITICAL, kType, "9", "魔剣:未知:b:片手:1,0,120,9,0,0,0:命中力+1:1000,5,1:呪い:強い"},
        {kProtectors, 0, IDC_PROTECTOR_DEFENCE, kType, "5", "円盾:盾:B:1,2,5:回避力+1:60,0,0:"},
        {kProtectors, 0, IDC_PROTECTOR_EVASION, kType, "-1", "円盾:盾:B:1,-1,3:回避力+1:60,0,0:"},
        {kOrnaments, 0, IDC_ORNAMENT_REMARKS, kType, "よく光る", "指輪:指:知力+1:500,2,0:よく光る"},
        {kItems, 0, IDC_ITEM_CATEGORY, kTypeInBox, "食料", "背負い袋:食料:50,0,0:"},
        {kItems, 1, IDC_ITEM_HONOUR, kType, "3", "傷薬:薬品:100,3,0:"},
        {kMagic, 0, IDC_MAGIC_POWER, kType, "", "光弾:秘術,1,攻撃:1:,10:1体:30m/射撃:半減:一瞬:衝撃:弾"},
        {kMagic, 1, IDC_MAGIC_TYPE, kChoose, "3", "灯火:秘術,1,その他:1:,:1つ:接触:なし:1時間::"},
        {kMagic, 2, IDC_MAGIC_POWER, kType, "20", "治癒:秘術,2,支援:3:20,12:1体:接触:なし:一瞬::"},
        {kBullets, 1, IDC_BULLET_KIND, kChoose, "0", "古弾:秘術,2:1,1:-3::"},
        {kEffects, 1, IDC_EFFECT_DURATION, kType, "6", "守りの歌:歌曲:6:回避力+1:"},
        {kMounts, 1, IDC_BEAST_MOVEMENT, kType, "26", "翼竜:騎獣:7,15:26:飛行,騎乗"},
        {kMountParts, 0, IDC_BEASTPART_HP, kType, "13", "胴体:軍馬,1:3,2:2,4,2,1:13,6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " control " << c.id << " " << c.text);
        ChooseTab(c.tab);
        ChooseRow(c.row);
        if (c.how == kType) Type(c.id, c.text);
        if (c.how == kTypeInBox) TypeInBox(c.id, c.text);
        if (c.how == kChoose) Choose(c.id, std::stoi(c.text));
        ExpectSavedWithLine(c.tab, c.row, c.line);
        // The next case starts again from the files as they were.
        TearDown();
        SetUp();
    }
}

// A number field typed key by key and left shows the decimal text of what
// storing takes from it, and the file gets the last number typed. An
// emptied power stores "no power" and stays empty.
TEST_F(EditorPages, ANumberFieldLeftShowsWhatIsStored) {
    ShowWindow(window, SW_SHOW);
    struct Case {
        int tab, row, id, other;
        std::string line;
    };
    const Case cases[] = {
        {kWeapons, 2, IDC_WEAPON_POWER, IDC_WEAPON_NAME, "戦斧:斧:A:両手:15,0,12,11,0,0,0::400,0,0:"},
        {kItems, 1, IDC_ITEM_HONOUR, IDC_ITEM_NAME, "傷薬:薬品:100,12,0:"},
        {kMagic, 2, IDC_MAGIC_POWER, IDC_MAGIC_NAME, "治癒:秘術,2,支援:3:12,12:1体:接触:なし:一瞬::"},
        {kEffects, 1, IDC_EFFECT_DURATION, IDC_EFFECT_NAME, "守りの歌:歌曲:12:回避力+1:"},
        {kMountParts, 0, IDC_BEASTPART_HP, IDC_BEASTPART_NAME, "胴体:軍馬,1:3,2:2,4,2,1:12,6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " control " << c.id);
        ChooseTab(c.tab);
        ChooseRow(c.row);
        HWND field = GetDlgItem(page, c.id);
        for (const TypedNumber& typed : TypedNumbersShownOtherwise()) {
            TypeAndLeave(field, typed.typed, GetDlgItem(page, c.other));
            const bool staysEmpty = c.id == IDC_MAGIC_POWER && typed.typed[0] == '\0';
            EXPECT_EQ(Shown(c.id), staysEmpty ? "" : typed.shown) << typed.typed;
        }
        TypeAndLeave(field, "１２", GetDlgItem(page, c.other));
        EXPECT_EQ(Shown(c.id), "12");
        ExpectSavedWithLine(c.tab, c.row, c.line);
        TearDown();
        SetUp();
        ShowWindow(window, SW_SHOW);
    }
}

// A cleared power is a spell without power: shown again as "―", written
// as an empty place.
TEST_F(EditorPages, ClearedMagicPowerStaysWithoutPower) {
    ChooseTab(kMagic);
    ChooseRow(0);
    Type(IDC_MAGIC_POWER, "");
    ChooseRow(1);
    ChooseRow(0);
    EXPECT_EQ(Shown(IDC_MAGIC_POWER), "―");
    EXPECT_EQ(Shown(IDC_MAGIC_CRITICAL), "10");
    ChooseRow(1);
    Save();
    Strings lines = kFiles.at("魔法");
    lines[0] = "光弾:秘術,1,攻撃:1:,10:1体:30m/射撃:半減:一瞬:衝撃:弾";
    EXPECT_EQ(Saved("魔法"), Lines(lines));
}

// Typing a name renames the selected row at once, which stores the whole
// record; with no row selected the rows stay.
TEST_F(EditorPages, TypingANameRenamesTheRowAndStoresTheRecord) {
    const std::pair<int, int> names[] = {{kWeapons, IDC_WEAPON_NAME}, {kProtectors, IDC_PROTECTOR_NAME},
                                         {kOrnaments, IDC_ORNAMENT_NAME}, {kItems, IDC_ITEM_NAME},
                                         {kMagic, IDC_MAGIC_NAME}, {kBullets, IDC_BULLET_NAME},
                                         {kEffects, IDC_EFFECT_NAME}, {kMounts, IDC_BEAST_NAME}};
    for (const auto& [tab, id] : names) {
        SCOPED_TRACE(tab);
        ChooseTab(tab);
        const Strings before = Column(0);
        Type(id, "新名");
        EXPECT_EQ(Column(0), before) << "no row selected";

        ChooseRow(0);
        Type(id, "新名");
        EXPECT_EQ(Cell(0, 0), "新名");
        // Saved with nothing else changed.
        Save();
        const std::string file = Lines(kFiles.at(kSections[tab]));
        EXPECT_EQ(Saved(kSections[tab]), "新名" + file.substr(file.find(':')));
    }
}

// A field left holding characters code page 932 has no code for shows what
// the page read and stores: the name in the row, the file, the field alike.
TEST_F(EditorPages, ANameLeftShowsWhatIsStored) {
    const std::pair<int, int> names[] = {{kWeapons, IDC_WEAPON_NAME}, {kProtectors, IDC_PROTECTOR_NAME},
                                         {kOrnaments, IDC_ORNAMENT_NAME}, {kItems, IDC_ITEM_NAME},
                                         {kMagic, IDC_MAGIC_NAME}, {kBullets, IDC_BULLET_NAME},
                                         {kEffects, IDC_EFFECT_NAME}, {kMounts, IDC_BEAST_NAME}};
    const std::wstring typed = L"Zo\u00EB\u65B0\u301C";  // Zoë新〜
    for (const auto& [tab, id] : names) {
        SCOPED_TRACE(tab);
        ChooseTab(tab);
        ChooseRow(0);
        HWND field = GetDlgItem(page, id);
        SetWindowTextW(field, typed.c_str());
        Notify(id, EN_UPDATE);
        Notify(id, EN_CHANGE);
        const std::string held = Shown(id);
        Notify(id, EN_KILLFOCUS);
        EXPECT_EQ(Shown(id), held);
        std::wstring shown(64, L'\0');
        shown.resize(static_cast<std::size_t>(GetWindowTextW(field, shown.data(), 64)));
        EXPECT_EQ(shown, Wide(held));
        EXPECT_NE(shown, typed);
        EXPECT_EQ(Cell(0, 0), held);
        Save();
        const std::string file = Lines(kFiles.at(kSections[tab]));
        EXPECT_EQ(Saved(kSections[tab]), held + file.substr(file.find(':')));
    }
}

TEST_F(EditorPages, MountPartColumnsFollowItsControls) {
    ChooseTab(kMountParts);
    const std::pair<const char*, int> columns[] = {{"騎獣", 80}, {"LV", 30}, {"部位", 49}};
    for (int i = 0; i < 3; ++i) {
        char title[32] = {};
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title;
        column.cchTextMax = sizeof title;
        ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(title, columns[i].first);
        EXPECT_EQ(column.cx, columns[i].second);
    }
    EXPECT_EQ(Column(0), (Strings{"軍馬", "翼竜"}));
    EXPECT_EQ(Column(1), (Strings{"1", "7"}));
    EXPECT_EQ(Column(2), (Strings{"胴体", "頭"}));

    ChooseRow(0);
    Type(IDC_BEASTPART_NAME, "背");
    Type(IDC_BEASTPART_LEVEL, "03");
    EXPECT_EQ(Cell(0, 2), "背");
    EXPECT_EQ(Cell(0, 1), "03");
    EXPECT_EQ(Cell(0, 0), "軍馬");
    // Choosing a familiar changes the first column, which stores the record.
    Choose(IDC_BEASTPART_FAMILIAR, 1);
    EXPECT_EQ(Cell(0, 0), "翼竜");
    Save();
    EXPECT_EQ(Saved("使役部位"), Lines({"背:翼竜,3:3,2:2,4,2,1:12,6", kFiles.at("使役部位")[1]}));
}

// The familiar box is filled again whenever its page is shown: a familiar
// renamed on the mount page is offered under its new name.
TEST_F(EditorPages, MountPartPageOffersTheFamiliarsAsTheyAreNow) {
    ChooseTab(kMounts);
    ChooseRow(0);
    Type(IDC_BEAST_NAME, "戦馬");
    ChooseTab(kMountParts);
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_BEASTPART_FAMILIAR)), (Strings{"戦馬", "翼竜"}));

    // A page-switch message with anything in it keeps what the box shows.
    ChooseRow(1);
    for (WPARAM junk : {WPARAM{0}, WPARAM{0x12345678}}) SendMessageA(page, WM_SWITCHPAGE, junk, 0);
    EXPECT_EQ(Selection(IDC_BEASTPART_FAMILIAR), 1);
    TypeInBox(IDC_BEASTPART_FAMILIAR, "未登録");
    SendMessageA(page, WM_SWITCHPAGE, 0, 0);
    EXPECT_EQ(Shown(IDC_BEASTPART_FAMILIAR), "未登録");
    ChooseRow(0);
    Save();
    EXPECT_EQ(Saved("使役部位"), Lines({kFiles.at("使役部位")[0], "頭:未登録,7:5,4:4,6,3,2:20,10"}));
}

// A bullet added without kind is shown with the bullets' magic and takes
// it when stored.
TEST_F(EditorPages, NewBulletTakesTheBulletsMagic) {
    ChooseTab(kBullets);
    ChooseRow(1);
    Command(ID_RECORD_ADD);
    ChooseRow(2);
    EXPECT_EQ(Shown(IDC_BULLET_NAME), "");
    EXPECT_EQ(Shown(IDC_BULLET_KIND), "魔動機術");
    EXPECT_EQ(Selection(IDC_BULLET_KIND), 1);
    ChooseRow(0);
    Save();
    Strings lines = kFiles.at("弾丸");
    lines.push_back(":魔動機術,0:0,0:0::");
    EXPECT_EQ(Saved("弾丸"), Lines(lines));
}

}  // namespace
