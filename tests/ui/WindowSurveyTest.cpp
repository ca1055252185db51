#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "manager/EquipmentEditors.h"
#include "manager/HistoryDialogs.h"
#include "manager/ListEditors.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/PageEditor.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "session/SessionCharacter.h"
#include "session/SessionIds.h"
#include "session/SessionWindow.h"
#include "tests/ui/DialogSurvey.h"
#include "tests/ui/SheetCharacters.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// sheetwright's real windows as a user fills them, every text measured
// against its control: labels and buttons, list column titles and cells,
// tab labels, the texts the program writes while it runs. With SW_SHOTS
// set (tools/screenshots.sh) each window is saved as a picture too.

namespace {

SkillEntry Class(const std::string& name, int level) {
    return SkillEntry(database.skills.FindByName(name), level);
}

// Ten double-byte characters, the longest nickname a tab label takes; two
// pages, the lists on the second under its default title; a caster of
// every magic kind with a riding beast; an accessory on every body part
// (a class and a belt add hands); swords and guns with remarks.
CharacterData SurveyCharacter() {
    CharacterData c;
    c.SetNickname("ソ表ソ表ソ表ソ表ソ表");
    c.SetName("アリア・ソレイユ・ド・ラ・ヴァリエール");
    c.SetRace(database.tribes.FindByName("人間"));
    c.SetBirth(database.births.FindByName("傭兵:人間"));
    c.SetBaseValues({8, 10, 6});
    c.SetAbilityDice({7, 8, 6, 9, 5, 7});
    c.SetExperience(120000);
    std::vector<PageData> pages(2);
    pages[0].title = "基本";
    pages[1].title = "ページ2";
    c.SetPages(pages);
    c.SetCurrentPage(0);
    c.SetSkills({Class("剣士", 1)});
    c.SetCurrentPage(1);
    c.SetSkills({Class("秘術師", 5), Class("霊術師", 5), Class("プリースト", 5), Class("フェアリーテイマー", 5),
                 Class("機工士", 5), Class("騎手", 7), Class("多腕術師", 1), Class("剣士", 5), Class("学者", 3),
                 Class("吟遊詩人", 3), Class("練体士", 3)});
    c.SetFaith(database.faiths.records.empty() ? FaithData() : database.faiths.records.front());
    c.SetBattleSkills(0, {"全力攻撃", "魔法拡大", "狙い撃ち", "防御の心得"});
    c.SetSecretBattleSkills({"蒼天流・燕返し"});
    TechniqueGroups techniques;
    for (const TechniqueData& technique : database.techniques.records)
        techniques[technique.kind].push_back(technique);
    c.SetTechniques(techniques);
    std::vector<LanguageEntry> languages;
    LanguageBits both;
    both.set(kLanguageSpeakBit);
    both.set(kLanguageReadBit);
    for (const LanguageData& language : database.languages.records) languages.emplace_back(language, both);
    c.SetLanguages(languages);
    int weapon = 0;
    for (const char* name : {"銀の細剣", "魔導銃", "長銃", "長弓"}) c.SetWeapon(weapon++, SampleWeapon(name));
    c.EquipWeapon(0);
    c.SetProtector(0, SampleProtector("革鎧"));
    c.SetProtector(1, SampleProtector("鏡の盾"));
    c.EquipProtector(0);
    c.EquipProtector(1);
    // Worn in this order, each the first carried one: 腰's belt adds the
    // hand 手3 after 多腕術師's 手2.
    const std::pair<const char*, const char*> worn[] = {
        {"頭", "賢者の額冠"},   {"耳", "言葉の耳環"},     {"顔", "沈黙の仮面"}, {"首", "静心の首飾り"},
        {"背中", "疾風の外套"}, {"腰", "第三の腕帯"},     {"手", "器用の指輪"}, {"手2", "魔晶の指輪"},
        {"手3", "受け流しの腕輪"}, {"足", "俊足の靴"}, {"その他", "聖印"},
    };
    int carried = 0;
    for (const auto& [part, name] : worn) c.SetOrnament(carried++, SampleOrnament(name));
    for (const auto& [part, name] : worn) c.EquipOrnament(part, 0);
    c.SetOrnament(0, SampleOrnament("力の腕輪"));  // one carried as well
    int item = 0;
    for (const ItemData& record : database.items.records) c.SetItem(item++, SampleItem(record.name, 2));
    return c;
}

class WindowSurvey : public SheetFixture {
protected:
    void TearDown() override {
        Stop();
        ResetSessionCharacterForTests();
        SheetFixture::TearDown();
    }

    // Measures the window's texts; each cut one fails the test by name.
    void Look(const std::string& name, HWND window, HWND frame) {
        ASSERT_NE(window, nullptr) << name;
        ++looked;
        for (const std::string& cut : SurveyShownWindow("sheetwright", name, window, frame)) ADD_FAILURE() << cut;
    }

    // A modal dialog opened from the sheet as the user opens it, looked at
    // with the dialogs inside it, then cancelled.
    void LookAtDialog(const char* name, DLGPROC procedure, const std::function<void(HWND)>& fill = {}) {
        Open(name, procedure, [&](HWND dialog) {
            if (fill) fill(dialog);
            Look(name, dialog, dialog);
            int inner = 0;
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                char kind[16] = {};
                GetClassNameA(child, kind, sizeof kind);
                if (std::string(kind) == "#32770")
                    Look(std::string(name) + "-" + std::to_string(++inner), child, dialog);
            }
            Click(dialog, IDCANCEL);
        });
    }

    int looked = 0;
};

void ChooseSessionTab(int index) {
    HWND tab = GetDlgItem(GetSessionWindow(), IDC_SS_TAB);
    SendMessageA(tab, TCM_SETCURSEL, index, 0);
    NMHDR notice = {tab, IDC_SS_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetSessionWindow(), WM_NOTIFY, IDC_SS_TAB, reinterpret_cast<LPARAM>(&notice));
}

void ChooseListRow(HWND list, int row) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

const char* const kSessionTemplates[] = {"SESSIONWEAPONDLG", "SESSIONMAGICDLG", "SESSIONEQUIPDLG",
                                         "SESSIONEFFECTDLG", "SESSIONJUDGEDLG", "SESSIONPARAMDLG",
                                         "SESSIONBEASTDLG"};

TEST_F(WindowSurvey, EveryTextOfSheetwrightsWindowsFits) {
    LoadSample();
    WriteCharacters({SurveyCharacter(), TwoPageTamer()});
    Start();
    ASSERT_EQ(GetCurrentCharacter().GetPageCount(), 2);
    Look("main window", GetMainWindow(), GetMainWindow());
    Look("MAINDLG first page", GetMainSheet(), GetMainWindow());
    ShowCharacterPage(1);
    ASSERT_GE(RowCount(IDC_ORNAMENT_LIST), 12);
    ASSERT_EQ(RowCount(IDC_MAGIC_LIST), 6);  // every magic kind
    Look("MAINDLG", GetMainSheet(), GetMainWindow());

    OpenSessionWindow(GetMainSheet(), GetCurrentCharacter(), GetCharacters());
    HWND session = GetSessionWindow();
    Look("SESSIONMAINDLG", session, session);
    for (int page = 0; page < kSessionPageCount; ++page) {
        ChooseSessionTab(page);
        HWND shown = GetSessionPage(page);
        if (page == kWeaponPage) ChooseListRow(GetDlgItem(shown, IDC_SW_LIST), 1);  // a gun, its bullets
        if (page == kBeastPage) PickEntry(shown, IDC_SB_FAMILIAR, "翼竜");
        Look(kSessionTemplates[page], shown, session);
    }
    ShowWindow(session, SW_HIDE);

    // Each editor on a row of its list, as a double click opens it.
    const struct {
        const char* name;
        DLGPROC procedure;
        int list;
        int row;
    } editors[] = {
        {"WEAPONDLG", WeaponDlgProc, IDC_WEAPON_LIST, 1},       {"PROTECTORDLG", ProtectorDlgProc, IDC_PROTECTOR_LIST, 1},
        {"ORNAMENTDLG", OrnamentDlgProc, IDC_ORNAMENT_LIST, 0}, {"ITEMDLG", ItemDlgProc, IDC_ITEM_LIST, 0},
        {"SKILLDLG", SkillDlgProc, 0, 0},                       {"LANGUAGEDLG", LanguageDlgProc, 0, 0},
        {"TECHNIQUEDLG", TechniqueDlgProc, 0, 0},               {"PAGEDLG", PageDlgProc, 0, 0},
        {"REPORTDLG", ReportDlgProc, 0, 0},                     {"HISTORYDLG", HistoryDlgProc, 0, 0},
    };
    for (const auto& editor : editors) {
        if (editor.list) SelectRow(editor.list, editor.row);
        LookAtDialog(editor.name, editor.procedure);
    }
    EXPECT_GE(looked, 22);
}

}  // namespace
