/*
 * Checks the plain helpers behind the character sheet window. They decide which handler a control
 * notification selects and which display groups a written computed field refreshes. They also read
 * typed numbers with clamping, roll dice through a replaceable random source, and choose which
 * reference addresses may be opened. The rest cover the fairy contract as shown and as edited per
 * page, and the menus and row moves for equipment, items and pages. Character tests add records to
 * the fixture's shared database before the CharacterData that refers to them is built, and they
 * rebuild parts after adding part records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/DialogModels.h"
#include "manager/SheetModel.h"
#include "manager/SheetProcedureModel.h"
#include "manager/SheetwrightIds.h"
#include "records/Seams.h"
#include "tests/unit/CharacterFixture.h"

namespace {

// Notification codes of the window system that the table must tell apart.
constexpr int kSetFocus = 0x0100;  // EN_SETFOCUS
constexpr int kChange = 0x0300;    // EN_CHANGE
constexpr int kDropDown = 7;       // CBN_DROPDOWN
constexpr int kClicked = 0;        // BN_CLICKED

// Each row pairs a control id and notification code with the expected SheetInput, so a control
// answers only the codes listed as its own. Computed fields, the id after the last growth box and
// the skill list give None. The roll button answers any code, since 0 and 5 both give Roll. The
// money field answers focus as well as edits, and the faith box answers its drop-down, so changing
// the table means keeping these per-control code sets.
TEST(SheetProcedureModel, EachControlRunsItsHandlerForItsCodesOnly) {
    struct Case {
        int id;
        int code;
        SheetInput expected;
    } cases[] = {
        {IDC_NICKNAME, kEditUpdateCode, SheetInput::Nickname},
        {IDC_NICKNAME, kChange, SheetInput::None},
        {IDC_NAME, kEditUpdateCode, SheetInput::Name},
        {IDC_TITLE, kEditUpdateCode, SheetInput::Title},
        {IDC_AGE, kEditUpdateCode, SheetInput::Age},
        {IDC_IMPURITY, kEditUpdateCode, SheetInput::Impurity},
        {IDC_MEMO, kEditUpdateCode, SheetInput::Memo},
        {IDC_MEMO, kSetFocus, SheetInput::None},
        {IDC_SEX, kSelectionChangeCode, SheetInput::Sex},
        {IDC_SEX, kDropDown, SheetInput::None},
        {IDC_RACE, kSelectionChangeCode, SheetInput::Race},
        {IDC_RACE, kSetFocus, SheetInput::None},
        {IDC_BIRTH, kSelectionChangeCode, SheetInput::Birth},
        {IDC_ROLL, kClicked, SheetInput::Roll},
        {IDC_ROLL, 5, SheetInput::Roll},
        {IDC_BASE_FIRST, kEditUpdateCode, SheetInput::BaseValues},
        {IDC_BASE_FIRST + 2, kEditUpdateCode, SheetInput::BaseValues},
        {IDC_BASE_FIRST + 2, kChange, SheetInput::None},
        {IDC_DICE_FIRST, kEditUpdateCode, SheetInput::AbilityDice},
        {IDC_DICE_FIRST + 5, kEditUpdateCode, SheetInput::AbilityDice},
        {IDC_GROWTH_FIRST, kEditUpdateCode, SheetInput::Growth},
        {IDC_GROWTH_FIRST + 5, kEditUpdateCode, SheetInput::Growth},
        {IDC_GROWTH_FIRST + 6, kEditUpdateCode, SheetInput::None},  // 1028 is no field
        {IDC_REVISION_FIRST, kEditUpdateCode, SheetInput::None},     // computed fields
        {IDC_ABILITY_FIRST + 1, kEditUpdateCode, SheetInput::None},
        {IDC_BONUS_FIRST, kEditUpdateCode, SheetInput::None},
        {IDC_EXPERIENCE, kEditUpdateCode, SheetInput::Experience},
        {IDC_EXPERIENCE, kSetFocus, SheetInput::None},
        {IDC_EXPERIENCE_LEFT, kEditUpdateCode, SheetInput::None},
        {IDC_MONEY, kSetFocus, SheetInput::Money},
        {IDC_MONEY, kEditUpdateCode, SheetInput::Money},
        {IDC_HONOR_USED, kChange, SheetInput::HonorUsed},
        {IDC_HONOR_TOTAL, kEditUpdateCode, SheetInput::HonorTotal},
        {IDC_HONOR_BALANCE, kEditUpdateCode, SheetInput::None},
        {IDC_URL, kSelectionChangeCode, SheetInput::UrlLink},
        {IDC_URL, kEditUpdateCode, SheetInput::UrlLink},
        {IDC_URL, kDropDown, SheetInput::None},
        {IDC_URL_PAGE, kEditUpdateCode, SheetInput::UrlLink},
        {IDC_URL_PAGE, kSelectionChangeCode, SheetInput::UrlLink},
        {IDC_URL_PAGE, kChange, SheetInput::None},
        {IDC_URL_OPEN, kClicked, SheetInput::OpenUrl},
        {IDC_FAITH, kDropDown, SheetInput::Faith},
        {IDC_FAITH, kSelectionChangeCode, SheetInput::Faith},
        {IDC_REPORT, kClicked, SheetInput::Report},
        {IDC_HISTORY, kClicked, SheetInput::History},
        {IDC_SESSION, kClicked, SheetInput::Session},
        {IDC_PAGE_EDIT, kClicked, SheetInput::PageEdit},
        {IDC_SKILL_LIST, kClicked, SheetInput::None},
    };
    // Streaming the id and code into the failure message names the failing row of the table.
    for (const Case& c : cases)
        EXPECT_EQ(FindSheetInput(c.id, c.code), c.expected) << c.id << " code " << c.code;
}

// DependentRefreshes maps each written field id to the display groups that read it. Input fields,
// and computed values that feed only their own bonus, add nothing.
TEST(SheetProcedureModel, AWrittenComputedFieldRefreshesExactlyItsDependents) {
    using G = SheetGroup;
    struct Case {
        std::vector<int> written;
        std::vector<SheetGroup> expected;
    } cases[] = {
        {{IDC_ABILITY_FIRST + 1}, {G::Move}},
        {{IDC_ABILITY_FIRST + 3}, {G::HP}},
        {{IDC_ABILITY_FIRST + 5}, {G::MP}},
        {{IDC_BONUS_FIRST + 0}, {G::Weapons}},
        {{IDC_BONUS_FIRST + 2}, {G::Weapons}},
        {{IDC_BONUS_FIRST + 1}, {G::Evasion, G::Initiative}},
        {{IDC_BONUS_FIRST + 3}, {G::LifeResistance}},
        {{IDC_BONUS_FIRST + 4}, {G::MonsterKnowledge, G::Magic, G::Defense}},
        {{IDC_BONUS_FIRST + 5}, {G::SpiritResistance}},
        // Values that nothing on the sheet reads besides their bonus.
        {{IDC_ABILITY_FIRST, IDC_ABILITY_FIRST + 2, IDC_ABILITY_FIRST + 4}, {}},
        {{IDC_BASE_FIRST, IDC_DICE_FIRST, IDC_GROWTH_FIRST, IDC_REVISION_FIRST + 1}, {}},
        {{}, {}},
        // Each group once, in the order its first field was written.
        {{IDC_BONUS_FIRST, IDC_ABILITY_FIRST + 1, IDC_BONUS_FIRST + 2, IDC_BONUS_FIRST + 1},
         {G::Weapons, G::Move, G::Evasion, G::Initiative}},
    };
    // Trace of the last case: bonus 0 gives Weapons, ability 1 adds Move, and bonus 2 would give
    // Weapons again, so it is dropped. Bonus 1 then appends Evasion and Initiative.
    for (const Case& c : cases) EXPECT_EQ(DependentRefreshes(c.written), c.expected) << c.written.size();
}

// Zero takes the plus like any positive bonus, and INT_MIN is included as the most negative input.
TEST(SheetProcedureModel, NegativeBonusesTakeNoPlus) {
    EXPECT_TRUE(BonusTakesPlus(3));
    EXPECT_TRUE(BonusTakesPlus(0));
    EXPECT_FALSE(BonusTakesPlus(-1));
    EXPECT_FALSE(BonusTakesPlus(INT_MIN));
}

// Out-of-range text saturates instead of wrapping: 4294967297 is 2^32 + 1, which would wrap to 1
// in 32 bits but reads as INT_MAX. Empty and non-numeric text read as 0.
TEST(SheetProcedureModel, TypedNumbersAreClampedNotWrapped) {
    EXPECT_EQ(ReadAbilityValues({"1", "99999999999", "-99999999999", "4294967297", "", "abc"}),
              (AbilityValues{1, INT_MAX, INT_MIN, INT_MAX, 0, 0}));
    // The tall base-value fields hold their number on the second line.
    EXPECT_EQ(ReadBaseValues({"\r\n7", "\r\n2147483648", "\r\n-5"}), (BaseValues{7, INT_MAX, -5}));
    // Fewer texts than fields leave the remaining fields at 0, and a text without the leading line
    // break is still read.
    EXPECT_EQ(ReadBaseValues({"1"}), (BaseValues{1, 0, 0}));
    // As an input method types them.
    EXPECT_EQ(ReadBaseValues({"\r\n１２", "\r\n－３", "９"}), (BaseValues{12, -3, 9}));
    // Full-width digits and the full-width minus read like their ASCII forms, with or without the
    // leading line break.
    EXPECT_EQ(ReadAbilityValues({"１", "２３", "－４", "５", "６", "７"}), (AbilityValues{1, 23, -4, 5, 6, 7}));
}

// Clears any random source a test installed before the fixture's own teardown, so a counting
// source does not reach later tests.
class RollTest : public CharacterFixture {
protected:
    void TearDown() override {
        SetRandomSource(nullptr);
        CharacterFixture::TearDown();
    }
};

TEST_F(RollTest, RaceAndBirthDiceRollInOrderWithTheGivenRandomSource) {
    // Each call of the source gives the next value; a die shows value % 6 + 1.
    int next = 0;
    // The lambda captures next by reference, so setting next back to 0 later restarts the sequence
    // for the birth rolls.
    SetRandomSource([&next] { return next++; });
    // Worked through: 2d+1 draws 0 and 1 (dice 1 and 2) for 4, and 2d+2 draws 2 and 3 for 9. 1d
    // draws 4 for 5, and the next 1d draws 5 for 6. 2d draws 6 and 7, which wrap to dice 1 and 2,
    // for 3, and 1d+3 draws 8 for 6.
    const TribeData race = ParseLine<TribeData>("猫人,猫:身軽:2d+1,2d+2,1d,1d,2d,1d+3");
    // Dice 1+2 +1, 3+4 +2, 5, 6, 1+2, 3 +3.
    EXPECT_EQ(RollAbilityDice(race), (AbilityValues{4, 9, 5, 6, 3, 6}));

    next = 0;
    const BirthData fixed = ParseLine<BirthData>("傭兵:人間:8,10,6");
    EXPECT_EQ(RollBaseValues(fixed), (BaseValues{8, 10, 6}));
    EXPECT_EQ(next, 0);  // plain numbers roll nothing
    // With next back at 0, 1d+7 draws 0 for 8, 1d+5 draws 1 for 7 and 1d+4 draws 2 for 7.
    const BirthData rolled = ParseLine<BirthData>("旅人:猫人:1d+7,1d+5,1d+4");
    EXPECT_EQ(RollBaseValues(rolled), (BaseValues{8, 7, 7}));
    // A record without dice texts gives zeros.
    EXPECT_EQ(RollAbilityDice(TribeData()), (AbilityValues{}));
    EXPECT_EQ(RollBaseValues(BirthData()), (BaseValues{}));
}

// ReferenceAddressToOpen returns the text to hand to the shell, or an empty string to refuse. Each
// [番号] in the address is replaced by the page text. The address must begin with http or https in
// any letter case followed by a colon and two slashes, so a single slash is refused.
TEST(SheetProcedureModel, OnlyWebAddressesOpenWithThePageAsTyped) {
    struct Case {
        const char* address;
        const char* page;
        const char* expected;
    } cases[] = {
        {"https://example.com/rules?page=[番号]", "12", "https://example.com/rules?page=12"},
        {"http://example.org/sheet/[番号]/[番号]", "3", "http://example.org/sheet/3/3"},
        {"HTTPS://example.net/x", "", "HTTPS://example.net/x"},
        // The page goes in as typed: parameters, fragments, paths, "%" and
        // double-byte characters (the shell takes code page 932 text).
        {"https://example.com/rules?page=[番号]", "1&x=2#y", "https://example.com/rules?page=1&x=2#y"},
        {"https://example.com/[番号]", "../a/b#c", "https://example.com/../a/b#c"},
        {"https://example.com/[番号]", "１２", "https://example.com/１２"},
        {"https://example.com/[番号]", "ソ表\\50%", "https://example.com/ソ表\\50%"},
        {"https://example.com/[番号]", "a-b_c.d~e'", "https://example.com/a-b_c.d~e'"},
        // What cannot stand in an address, and would end it on a command
        // line, is escaped: spaces, control characters, double quotes.
        {"https://example.com/[番号]", "a b", "https://example.com/a%20b"},
        {"https://example.com/[番号]", "1\" --x \"2", "https://example.com/1%22%20--x%20%222"},
        {"https://example.com/[番号]", "\t\r\n\x7f", "https://example.com/%09%0D%0A%7F"},
        {"https://example.com/a b/[番号]", "1", "https://example.com/a%20b/1"},
        // Anything but a web address is not opened.
        {"file:///C:/Windows/system32/calc.exe", "", ""},
        {"C:\\Windows\\notepad.exe", "", ""},
        // The scheme is the reference's own: no page text makes one.
        {"[番号]", "https://evil.example/", ""},
        {"http[番号]", "s://evil.example/", ""},
        {"mailto:a@example.com", "", ""},
        {"", "", ""},
        {"https:/example.com", "", ""},
    };
    for (const Case& c : cases) {
        URLData url;
        // The reference's name plays no part in any expected result; only the address and the
        // typed page do.
        url.name = "規則集";
        url.address = c.address;
        EXPECT_EQ(ReferenceAddressToOpen(UrlReference(url, c.page)), c.expected) << c.address << " + " << c.page;
    }
    // EscapeAddress on its own: empty stays empty. An embedded NUL, built with an explicit length
    // because a literal would end at it, becomes %00.
    EXPECT_EQ(EscapeAddress(""), "");
    EXPECT_EQ(EscapeAddress(std::string("a\0b", 3)), "a%00b");
}

// Adds a skill table, two classes, three body parts with the accessory categories each accepts, a
// trait that adds a hand part, and a race with that trait. RebuildParts must follow the part
// records so the character's part list includes them.
class SheetCharacterTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        AddRecords(database.skillTables, {"主:1000,1000,1500,1500,2000"});
        AddRecords(database.skills, {"フェアリーテイマー,妖:主:", "剣士,剣:主:"});
        AddRecords(database.parts, {"頭:頭飾り,小物", "手:指輪,腕輪,小物", "腰:帯,小物"});
        AddRecords(database.traits, {"多腕:部位+手"});
        AddRecords(database.tribes, {"四腕人,腕:多腕:1d,1d,1d,1d,1d,1d"});
        character.RebuildParts();
    }

    OrnamentData Ornament(const std::string& line) { return ParseLine<OrnamentData>(line); }

    // Appends each parsed accessory at the end of the carried list, keeping the given order.
    void Carry(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) character.SetOrnament(character.GetOrnamentCount(), Ornament(line));
    }

    std::vector<std::string> CarriedNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < character.GetOrnamentCount(); ++i) names.push_back(character.GetOrnament(i).name);
        return names;
    }

    std::vector<std::string> PartNames() const { return NamesOf(character.GetParts()); }

    CharacterData character;
};

// The stored contract has level 5 with rows 0 to 4 marked, but only tamer level 2 is learned. The
// shown copy therefore has level 2 and zeroed rows from index 2 on, while the stored rows are left
// whole.
TEST_F(SheetCharacterTest, ShowingTheContractNeverTrimsTheCharactersRows) {
    character.SetSkills({ClassEntry("フェアリーテイマー", 2)});
    FairyContract contract;
    contract.level = 5;
    // Marks element row in row row, so each contracted row holds exactly one different element.
    for (int row = 0; row < 5; ++row) contract.rows[row][row % kFairyElements] = 1;
    character.SetFairyContract(contract);

    const FairyContract shown = ShownFairyContract(character);
    EXPECT_EQ(shown.level, 2);
    EXPECT_EQ(shown.rows[1][1], 1);
    for (int row = 2; row < kFairyContractLevels; ++row)
        EXPECT_EQ(shown.rows[row], (std::array<std::int32_t, kFairyElements>{})) << row;
    // The character keeps all five rows, and the summary counts two.
    EXPECT_EQ(character.GetFairyContract().rows, contract.rows);
    EXPECT_EQ(FairySummary(shown), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0}));
}

// Page 基本 at tamer level 2, page 成長 at level 5, rows 1-5 contracted.
// An edit on 基本 changes only the rows its dialog offered; 成長 still
// shows all five.
TEST_F(SheetCharacterTest, AContractEditChangesOnlyTheRowsTheDialogOffered) {
    using Row = std::array<std::int32_t, kFairyElements>;
    // Rebuilds a character with two pages. Skills set before the first page is copied leave page 0
    // at tamer level 2, and skills set after switching to page 1 make that page level 5. The
    // five-row contract is then stored and page 0 made current again. The returned contract is the
    // baseline for each case.
    const auto setUp = [this] {
        character = CharacterData();
        character.SetSkills({ClassEntry("フェアリーテイマー", 2)});
        PageData grown = character.GetFirstPage();
        grown.title = "成長";
        character.SetPages({character.GetFirstPage(), grown});
        character.SetCurrentPage(1);
        character.SetSkills({ClassEntry("フェアリーテイマー", 5)});
        FairyContract contract;
        contract.level = 5;
        for (int row = 0; row < 5; ++row) contract.rows[row][row % kFairyElements] = 1;
        character.SetFairyContract(contract);
        character.SetCurrentPage(0);
        return contract;
    };
    const struct {
        const char* note;
        int level;  // the dialog's level at OK
        bool clear;
        int row;  // the box ticked, or -1
        int element;
    } cases[] = {
        {"a box of row 2 at the page's level", 2, false, 1, 3},
        {"the level raised to 4, a box of row 4", 4, false, 3, 5},
        {"clear at the page's level", 2, true, -1, 0},
        {"the level lowered to 0, nothing ticked", 0, false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        const FairyContract before = setUp();
        // The dialog gets the page's level, 2, but every stored row, so rows above that level
        // survive the round trip untouched.
        FairyContract record = FairyContractToEdit(character);
        EXPECT_EQ(record.level, 2);
        EXPECT_EQ(record.rows, before.rows);
        // What the dialog does with the record.
        FairyContract work = record;
        work.level = c.level;
        if (c.clear) ClearFairyRows(work);
        if (c.row >= 0) work.rows[c.row][c.element] = 1;
        // The record passes through CommitFairyContract and then StoreFairyContractEdit, the order
        // the dialog uses after OK.
        CommitFairyContract(record, work);
        StoreFairyContractEdit(character, record);

        FairyContract expected = before;
        // Only rows below the dialog's final level take the edited values. At level 4 rows 0 to 3
        // do, and at level 0 none do, so lowering the level clears nothing.
        for (int row = 0; row < c.level; ++row) expected.rows[row] = work.rows[row];
        EXPECT_EQ(character.GetFairyContract().rows, expected.rows);
        // Rows from the larger of the final level and the page's level 2, up to the last
        // contracted row, keep their stored values.
        for (int row = std::max(c.level, 2); row < 5; ++row) {
            EXPECT_EQ(character.GetFairyContract().rows[row], before.rows[row]) << row;
        }
        // Page 1 at level 5 must show the edited lower rows together with the untouched upper
        // ones. Row 5 stays empty because it was never contracted.
        character.SetCurrentPage(1);
        const FairyContract shown = ShownFairyContract(character);
        EXPECT_EQ(shown.level, 5);
        for (int row = 0; row < 5; ++row) EXPECT_EQ(shown.rows[row], expected.rows[row]) << row;
        EXPECT_EQ(shown.rows[5], Row{});
    }
}

// Two classes at 2^30 each would overflow a 32-bit sum. The first HP field must saturate at
// INT_MAX, and the last must equal the character's own HP.
TEST_F(SheetCharacterTest, HugeLevelsFromFilesAreClampedNotWrapped) {
    character.SetSkills({ClassEntry("剣士", 1073741824), ClassEntry("フェアリーテイマー", 1073741824)});
    const SheetFields hp = HpFields(character);
    EXPECT_EQ(hp[0].number, INT_MAX);
    EXPECT_EQ(hp[3].number, character.GetHP());
    // 2L would wrap: the rank is still at most 2c and 15.
    FairyContract contract = ShownFairyContract(character);
    // Contracting all six elements of row 0 gives each element a count of 1, so each element rank
    // comes out 2 despite the huge level, while the first entry keeps the level.
    contract.rows[0].fill(1);
    EXPECT_EQ(FairySummary(contract), (std::vector<int>{1073741824, 2, 2, 2, 2, 2, 2, 1}));
    // 1 + (2 * INT_MIN - 1) / 2, taken wide.
    contract.level = INT_MIN;
    // Worked: 2 × INT_MIN − 1 is −4294967297, half of it truncates to −2147483648, and adding 1
    // gives −2147483647, which fits in an int.
    EXPECT_EQ(FairySummary(contract)[1], -2147483647);
}

// Up is enabled only when a row exists above the selected one inside the list, and down only when
// one exists below. Rows -1 and 3 of a three-row list lie outside and enable neither.
TEST(SheetProcedureModel, MoveItemsAreGreyAtTheEnds) {
    struct Case {
        int row, count;
        bool up, down;
    } cases[] = {
        {0, 3, false, true}, {1, 3, true, true}, {2, 3, true, false}, {0, 1, false, false},
        {-1, 3, false, false}, {3, 3, false, false},
    };
    for (const Case& c : cases) {
        const MoveItemStates states = MoveItemsFor(c.row, c.count);
        EXPECT_EQ(states.upEnabled, c.up) << c.row << "/" << c.count;
        EXPECT_EQ(states.downEnabled, c.down) << c.row << "/" << c.count;
    }
}

// Accessory list rows are the body parts first, then the carried accessories, so with three parts
// row 3 is carried index 0. equipTargets holds each part whose accepted categories include the
// row's accessory category, with the part's index and name.
TEST_F(SheetCharacterTest, AccessoryMenuOffersThePartsThatTakeTheCategory) {
    Carry({"器用の指輪:指輪::1000,0,0:", "力の腕輪:腕輪::1000,0,0:", "聖印:小物::100,0,0:"});
    ASSERT_EQ(PartNames(), (std::vector<std::string>{"頭", "手", "腰"}));

    // A carried ring (row 3 = carried 0): the parts that take rings, and
    // moves with up grey at the first carried row.
    OrnamentMenu menu = BuildOrnamentMenu(character, 3);
    ASSERT_TRUE(menu.valid);
    EXPECT_TRUE(menu.carriedRow);
    EXPECT_FALSE(menu.move.upEnabled);
    EXPECT_TRUE(menu.move.downEnabled);
    ASSERT_EQ(menu.equipTargets.size(), 1u);
    EXPECT_EQ(menu.equipTargets[0].part, 1);
    EXPECT_EQ(menu.equipTargets[0].name, "手");
    // The last carried row: a trinket fits every part; down is grey.
    menu = BuildOrnamentMenu(character, 5);
    EXPECT_TRUE(menu.move.upEnabled);
    EXPECT_FALSE(menu.move.downEnabled);
    EXPECT_EQ(menu.equipTargets.size(), 3u);

    // Worn on 手: the other parts that take rings, here none, and 外す.
    character.EquipOrnament("手", 0);
    // 手 is the only part that takes rings, and a worn ring is not offered its own part, so nothing
    // remains.
    menu = BuildOrnamentMenu(character, 1);
    EXPECT_TRUE(menu.valid);
    EXPECT_FALSE(menu.carriedRow);
    EXPECT_TRUE(menu.equipTargets.empty());
    // An empty part: its empty category fits no part.
    menu = BuildOrnamentMenu(character, 0);
    EXPECT_FALSE(menu.carriedRow);
    EXPECT_TRUE(menu.equipTargets.empty());
    // Rows the list does not have.
    EXPECT_FALSE(BuildOrnamentMenu(character, -1).valid);
    // After the equip only two accessories are carried, so the rows end at 4 and row 5 is outside
    // the list.
    EXPECT_FALSE(BuildOrnamentMenu(character, 3 + 2).valid);

    // Parts past the equip commands' range are no targets: their ids would
    // run into the page commands.
    std::vector<std::string> more;
    // One thousand more parts that take 小物 make the trinket fit all 1003. Only parts 0 to 99 are
    // offered, and PartForCommand maps the last offered command back to 99.
    for (int i = 0; i < 1000; ++i) more.push_back("袋" + std::to_string(i) + ":小物");
    AddRecords(database.parts, more);
    character.RebuildParts();
    ASSERT_EQ(character.GetParts().size(), 1003u);
    // With 1003 parts and two carried items, because the first ring is worn, row 1004 is carried
    // index 1, the trinket 聖印.
    menu = BuildOrnamentMenu(character, 1003 + 1);  // the carried trinket
    ASSERT_EQ(menu.equipTargets.size(), 100u);
    EXPECT_EQ(menu.equipTargets.back().part, 99);
    EXPECT_EQ(PartForCommand(ID_EQUIP_PART_FIRST + menu.equipTargets.back().part), 99);
}

// The race's 多腕 trait adds 手2 and the arm band worn on 腰 adds 手3, and both added hands follow 手 in
// the part list.
TEST_F(SheetCharacterTest, PartsAddedByCodesAreMenuTargetsAndRowsMoveWithThem) {
    // The race adds one 手, a worn arm band another: five parts.
    character.SetRace(database.tribes.FindByName("四腕人"));
    Carry({"第三の腕帯:帯:部位+手:8000,0,0:", "器用の指輪:指輪::1000,0,0:", "魔晶の指輪:指輪::5000,0,0:"});
    character.EquipOrnament("腰", 0);
    ASSERT_EQ(PartNames(), (std::vector<std::string>{"頭", "手", "手2", "手3", "腰"}));
    ASSERT_EQ(CarriedNames(), (std::vector<std::string>{"器用の指輪", "魔晶の指輪"}));

    // Five parts put the first carried ring at row 5. Its targets are the three hand parts,
    // indices 1 to 3.
    const OrnamentMenu menu = BuildOrnamentMenu(character, 5);
    ASSERT_EQ(menu.equipTargets.size(), 3u);
    EXPECT_EQ(menu.equipTargets[1].part, 2);
    EXPECT_EQ(menu.equipTargets[2].name, "手3");

    // Down on the first carried row swaps carried 0 and 1; the row follows.
    EXPECT_EQ(MoveSheetListEntry(character, ID_ORNAMENT_DOWN, 5), 6);
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"魔晶の指輪", "器用の指輪"}));
    // Body-part rows do not move, nor the first carried one up.
    EXPECT_EQ(MoveSheetListEntry(character, ID_ORNAMENT_UP, 4), -1);
    EXPECT_EQ(MoveSheetListEntry(character, ID_ORNAMENT_UP, 5), -1);
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"魔晶の指輪", "器用の指輪"}));

    // Equip command: the carried ring of row 6 onto 手3 (part 3).
    EquipRowOnPart(character, 6, 3);
    EXPECT_EQ(character.GetEquippedOrnament("手3").name, "器用の指輪");
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"魔晶の指輪"}));
}

// With 手 and 足 both wearing rings, moving the ring of 手 (row 1) onto 足 (part 3) sends 足's ring to
// the end of the carried list and empties 手.
TEST_F(SheetCharacterTest, MovingAWornAccessoryOntoAnOccupiedPartCarriesTheOtherOff) {
    AddRecords(database.parts, {"足:指輪,靴"});
    character.RebuildParts();
    Carry({"器用の指輪:指輪::1000,0,0:", "魔晶の指輪:指輪::5000,0,0:", "聖印:小物::100,0,0:"});
    character.EquipOrnament("手", 0);  // 器用の指輪
    character.EquipOrnament("足", 0);  // 魔晶の指輪
    ASSERT_EQ(PartNames(), (std::vector<std::string>{"頭", "手", "腰", "足"}));

    EquipRowOnPart(character, 1, 3);  // the ring of 手 onto 足
    EXPECT_EQ(character.GetEquippedOrnament("足").name, "器用の指輪");
    EXPECT_EQ(character.GetEquippedOrnament("手").name, "");
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"聖印", "魔晶の指輪"}));

    // Onto an empty part: nothing is displaced.
    EquipRowOnPart(character, 3, 1);
    EXPECT_EQ(character.GetEquippedOrnament("手").name, "器用の指輪");
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"聖印", "魔晶の指輪"}));

    // 外す of a body-part row; a carried row or no row does nothing.
    UnequipRow(character, 1);
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"聖印", "魔晶の指輪", "器用の指輪"}));
    UnequipRow(character, 5);
    UnequipRow(character, -1);
    EXPECT_EQ(character.GetOrnamentCount(), 3);
    // A part index out of range changes nothing.
    EquipRowOnPart(character, 4, 9);
    EXPECT_EQ(character.GetOrnamentCount(), 3);
}

// The ring of 手 adds 手2; moving the ring of 手2 onto 手 takes the first
// ring off and 手2 with it, yet the moved ring is worn on 手.
TEST_F(SheetCharacterTest, MovingAnAccessoryOntoThePartWhosePieceAddedItsOwnWearsIt) {
    // 双子の指輪 on 手 adds 手2, which then takes 器用の指輪. Moving that ring onto 手 takes 双子の指輪 off, and 手2
    // goes with it.
    Carry({"双子の指輪:指輪:部位+手:5000,0,0:", "器用の指輪:指輪::1000,0,0:", "聖印:小物::100,0,0:"});
    character.EquipOrnament("手", 0);
    character.EquipOrnament("手2", 0);
    ASSERT_EQ(PartNames(), (std::vector<std::string>{"頭", "手", "手2", "腰"}));

    // Row 2 is the 手2 row and part 1 is 手.
    EquipRowOnPart(character, 2, 1);
    EXPECT_EQ(character.GetEquippedOrnament("手").name, "器用の指輪");
    EXPECT_EQ(PartNames(), (std::vector<std::string>{"頭", "手", "腰"}));
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"聖印", "双子の指輪"}));
}

// Fills two entries of each list: weapons, protectors and items. Each command id selects its list
// and direction, and the result is the new row of the moved entry.
TEST_F(SheetCharacterTest, MoveCommandsSwapTheSelectedRowWithItsNeighbour) {
    AddRecords(database.weapons, {"甲:剣:B:片手:1,0,1,10,0,0,0::1,0,0:", "乙:剣:B:片手:1,0,1,10,0,0,0::1,0,0:"});
    AddRecords(database.protectors, {"丙:鎧:B:1,0,1::1,0,0:", "丁:鎧:B:1,0,1::1,0,0:"});
    character.SetWeapon(0, database.weapons.FindByName("甲"));
    character.SetWeapon(1, database.weapons.FindByName("乙"));
    character.SetProtector(0, database.protectors.FindByName("丙"));
    character.SetProtector(1, database.protectors.FindByName("丁"));
    ItemData first, second;
    first.name = "一";
    second.name = "二";
    character.SetItem(0, first);
    character.SetItem(1, second);

    // The result is the row the entry moved to.
    EXPECT_EQ(MoveSheetListEntry(character, ID_WEAPON_DOWN, 0), 1);
    EXPECT_EQ(character.GetWeapon(0).name, "乙");
    EXPECT_EQ(MoveSheetListEntry(character, ID_PROTECTOR_UP, 1), 0);
    EXPECT_EQ(character.GetProtector(0).name, "丁");
    EXPECT_EQ(MoveSheetListEntry(character, ID_ITEM_DOWN, 0), 1);
    EXPECT_EQ(character.GetItem(0).name, "二");
    EXPECT_EQ(MoveSheetListEntry(character, ID_ITEM_UP, 1), 0);
    EXPECT_EQ(character.GetItem(0).name, "一");
    // No selection: nothing; past the ends: nothing changes.
    EXPECT_EQ(MoveSheetListEntry(character, ID_WEAPON_UP, -1), -1);
    EXPECT_EQ(MoveSheetListEntry(character, ID_WEAPON_UP, 0), -1);
    EXPECT_EQ(MoveSheetListEntry(character, ID_WEAPON_DOWN, 1), -1);
    EXPECT_EQ(MoveSheetListEntry(character, ID_PROTECTOR_DOWN, 2), -1);
    EXPECT_EQ(character.GetWeapon(0).name, "乙");
    EXPECT_EQ(character.GetWeapon(1).name, "甲");
    // An id that is not a move command returns -1 even with a valid row.
    EXPECT_EQ(MoveSheetListEntry(character, ID_ITEM_ADD, 0), -1);
}

// AddItemAfter inserts an empty item right after the given row, shifting later items down. After
// the last row it appends.
TEST_F(SheetCharacterTest, AddPutsADefaultItemAfterTheRow) {
    ItemData rope;
    rope.name = "ロープ";
    ItemData torch;
    torch.name = "松明";
    character.SetItem(0, rope);
    character.SetItem(1, torch);
    AddItemAfter(character, 0);
    ASSERT_EQ(character.GetItemCount(), 3);
    EXPECT_EQ(character.GetItem(1).name, "");
    EXPECT_EQ(character.GetItem(2).name, "松明");
    AddItemAfter(character, 2);  // the last row: appended
    ASSERT_EQ(character.GetItemCount(), 4);
    EXPECT_EQ(character.GetItem(3).name, "");
    EXPECT_EQ(character.GetItem(2).name, "松明");
}

// A default character yields no page items. Each page gets ID_SHOW_PAGE_FIRST plus its index as
// its command and is checked only when it is the current page.
TEST_F(SheetCharacterTest, PageMenuListsThePagesWithTheCurrentOneChecked) {
    EXPECT_TRUE(PageMenuItems(character).empty());
    std::vector<PageData> pages(3);
    pages[0].title = "基本";
    pages[1].title = "成長1";
    pages[2].title = "成長2";
    character.SetPages(pages);
    character.SetCurrentPage(1);
    const std::vector<PageMenuItem> items = PageMenuItems(character);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].command, ID_SHOW_PAGE_FIRST);
    EXPECT_EQ(items[2].command, ID_SHOW_PAGE_FIRST + 2);
    EXPECT_EQ(items[1].title, "成長1");
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[1].checked);
    EXPECT_FALSE(items[2].checked);

    // Pages past the commands' range get no item: their ids would wrap
    // into other commands.
    character.SetPages(std::vector<PageData>(5000));
    const std::vector<PageMenuItem> many = PageMenuItems(character);
    // Offsets 0 to 100 fit the page command range, so 101 items appear out of 5000 pages.
    ASSERT_EQ(many.size(), 101u);
    EXPECT_EQ(many.back().command, ID_SHOW_PAGE_FIRST + 100);
    EXPECT_EQ(PageForCommand(many.back().command, 5000), 100);

    // PageForCommand returns an index only when the command lies in the page range and the index
    // is below the given page count. PartForCommand accepts offsets 0 to 99 from
    // ID_EQUIP_PART_FIRST and rejects other ids such as ID_ORNAMENT_UNEQUIP.
    EXPECT_EQ(PageForCommand(ID_SHOW_PAGE_FIRST + 2, 3), 2);
    EXPECT_EQ(PageForCommand(ID_SHOW_PAGE_FIRST + 3, 3), -1);
    EXPECT_EQ(PageForCommand(ID_SHOW_PAGE_FIRST + 101, 200), -1);
    EXPECT_EQ(PageForCommand(ID_SHOW_PAGE_FIRST - 1, 3), -1);
    EXPECT_EQ(PartForCommand(ID_EQUIP_PART_FIRST), 0);
    EXPECT_EQ(PartForCommand(ID_EQUIP_PART_FIRST + 99), 99);
    EXPECT_EQ(PartForCommand(ID_EQUIP_PART_FIRST + 100), -1);
    EXPECT_EQ(PartForCommand(ID_ORNAMENT_UNEQUIP), -1);
}

// The arguments read as wanted state, then current state, and only a difference yields a change.
TEST(SheetProcedureModel, TheEquipBoxChangesOnlyADifferentState) {
    EXPECT_EQ(EquipChangeFor(true, false), EquipChange::Equip);
    EXPECT_EQ(EquipChangeFor(false, true), EquipChange::Unequip);
    EXPECT_EQ(EquipChangeFor(true, true), EquipChange::None);
    EXPECT_EQ(EquipChangeFor(false, false), EquipChange::None);
}

// Four filters in dialog order: the first lists the image patterns and the last matches every
// file.
TEST(SheetProcedureModel, PortraitFiltersAsTheFileDialogShowsThem) {
    const std::vector<PortraitFilter>& filters = PortraitFileFilters();
    ASSERT_EQ(filters.size(), 4u);
    EXPECT_STREQ(filters[0].description, "画像ファイル(*.bmp;*.jpeg;*.jpg)");
    EXPECT_STREQ(filters[0].pattern, "*.bmp;*.jpeg;*.jpg");
    EXPECT_STREQ(filters[3].pattern, "*.*");
}

}  // namespace
