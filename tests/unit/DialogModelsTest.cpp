/*
 * Checks the dialog model functions against hand-built records: committing level and secret combo
 * picks into a BattleSkillChoice, counting, enabling and committing fairy contract cells,
 * committing rulebook check boxes, building the owned-rulebooks line and the characters' entry
 * text, and searching titles. Each test builds a record, calls one commit, count or make function
 * and compares fields, most of them as a table of cases run under SCOPED_TRACE. The entry tests
 * run on CharacterFixture and fill the database through CharactersOfLevels or AddRecords before
 * the characters are built.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/DialogModels.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Picks of level combos 1, 3, 5...: selection and text.
std::vector<ComboPick> Picks(const std::vector<std::pair<int, std::string>>& picks) {
    std::vector<ComboPick> result;
    // Each pair becomes one ComboPick in order, so the Nth pair stands for the Nth combo; in the
    // tests a selection of -1 means nothing selected and 0 the emptied entry.
    for (const auto& [selection, text] : picks) result.push_back({selection, text});
    return result;
}

TEST(BattleSkillModelTest, CommitClosesGapsAndDropsSeparators) {
    BattleSkillChoice choice;
    choice.chosenFeats = {"old"};
    choice.chosenSecretFeats = {"old"};
    choice.standardCandidates = {"A"};
    // Level picks with selection 0 or -1 are dropped, even one with typed text, and so are the
    // separator picks at 2 and 5; the rest close up in order, so four level picks give two feats
    // and five secret picks give two.
    CommitBattleSkillChoice(choice, 1,
                            Picks({{1, "武器習熟A"}, {0, ""}, {-1, "typed"}, {3, "魔法拡大"}}),
                            Picks({{2, "---流派---"}, {4, "秘伝一"}, {0, ""}, {5, "-x"}, {6, "秘伝二"}}));
    EXPECT_EQ(choice.revised, 1);
    EXPECT_EQ(choice.chosenFeats, (Strings{"武器習熟A", "魔法拡大"}));
    EXPECT_EQ(choice.chosenSecretFeats, (Strings{"秘伝一", "秘伝二"}));
    EXPECT_EQ(choice.standardCandidates, Strings{"A"});  // candidates untouched
    // FeatCandidates hands back the tab's list itself, not a copy: tab 0 the standard candidates,
    // tab 1 the revised ones.
    EXPECT_EQ(&FeatCandidates(choice, 0), &choice.standardCandidates);
    EXPECT_EQ(&FeatCandidates(choice, 1), &choice.revisedCandidates);
}

// A combo cannot show a name its candidates lack (one the database does
// not hold): left without a selection, it keeps that name in its place.
// Chosen over, emptied, or under the other rules' tab, it does not.
TEST(BattleSkillModelTest, NamesTheCandidatesLackStayWhereTheComboWasLeftAlone) {
    BattleSkillChoice given;
    given.revised = 0;
    given.chosenFeats = {"A", "消えた一", "消えた二", "消えた三", "B"};
    given.chosenSecretFeats = {"消えた秘伝", "秘伝一"};
    given.standardCandidates = {"A", "B", "C"};
    given.revisedCandidates = {"R", "消えた一"};
    given.secretCandidates = {"---流派---", "秘伝一"};
    // Traced under tab 0: A is picked; combo 1 has no selection and its old name is missing from
    // the standard candidates, so it stays; C is picked; combo 3 is emptied and drops out; B is
    // picked. Under tab 1 combo 1's name is dropped instead.
    const auto picks = Picks({{1, "A"}, {-1, ""}, {3, "C"}, {0, ""}, {2, "B"}});
    // The first secret combo is unselected and its old name is not among secretCandidates, so it
    // stays under either tab.
    const auto secrets = Picks({{-1, ""}, {2, "秘伝一"}});
    const struct {
        const char* what;
        int tab;
        Strings feats;
    } cases[] = {
        {"the same rules", 0, {"A", "消えた一", "C", "B"}},
        {"the other rules' tab: their combos never held those names", 1, {"A", "C", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BattleSkillChoice choice = given;
        CommitBattleSkillChoice(choice, c.tab, picks, secrets);
        EXPECT_EQ(choice.revised, c.tab);
        EXPECT_EQ(choice.chosenFeats, c.feats);
        EXPECT_EQ(choice.chosenSecretFeats, (Strings{"消えた秘伝", "秘伝一"}));
    }
    // A candidate's name left without a selection (its combo refilled by a
    // tab switch and back) is not kept: the combos were reset.
    BattleSkillChoice choice = given;
    // Only as many combos as picks count: A is a standard candidate and goes, the lacking name at
    // combo 1 stays, and the names at combos 2 to 4 go with no pick behind them; an empty secret
    // pick list clears the secret feats.
    CommitBattleSkillChoice(choice, 0, Picks({{-1, ""}, {-1, ""}}), {});
    EXPECT_EQ(choice.chosenFeats, Strings{"消えた一"});
    EXPECT_TRUE(choice.chosenSecretFeats.empty());
}

// Switching the tab refills the level combos with the other rules' feats
// and leaves none selected: OK then keeps none of the first rules' feats,
// those the database holds or lacks alike, whichever way the switch goes.
// The secret feats are the same under both rules and stay.
TEST(BattleSkillModelTest, SwitchedToTheOtherRulesOkKeepsNoneOfTheFirstRulesFeats) {
    // Eight unselected combos, more than the three old feats, so every old name has a combo left
    // alone.
    const auto unselected =
        Picks({{-1, ""}, {-1, ""}, {-1, ""}, {-1, ""}, {-1, ""}, {-1, ""}, {-1, ""}, {-1, ""}});
    const struct { int from, to; } switches[] = {{0, 1}, {1, 0}};
    for (const auto& s : switches) {
        SCOPED_TRACE(testing::Message() << s.from << " to " << s.to);
        BattleSkillChoice choice;
        choice.revised = s.from;
        choice.chosenFeats = {"A", "消えた特技", "R"};
        choice.chosenSecretFeats = {"秘伝一", "消えた秘伝"};
        choice.standardCandidates = {"A", "B"};
        choice.revisedCandidates = {"R", "S"};
        choice.secretCandidates = {"---流派---", "秘伝一"};
        // The second secret combo is unselected and keeps the old secret name the candidates lack,
        // in either direction of the switch.
        CommitBattleSkillChoice(choice, s.to, unselected, Picks({{2, "秘伝一"}, {-1, ""}}));
        EXPECT_EQ(choice.revised, s.to);
        EXPECT_TRUE(choice.chosenFeats.empty()) << choice.chosenFeats.size();
        EXPECT_EQ(choice.chosenSecretFeats, (Strings{"秘伝一", "消えた秘伝"}));

        // A feat chosen under the new rules is all OK keeps.
        BattleSkillChoice chosen = choice;
        // Back to the old tab with the old feats, so this commit is again a switch.
        chosen.revised = s.from;
        chosen.chosenFeats = {"A", "消えた特技", "R"};
        auto picks = unselected;
        // Combo 1 selects a feat from the candidates of the tab switched to: S of the revised
        // list, B of the standard one.
        picks[1] = {2, s.to != 0 ? "S" : "B"};
        CommitBattleSkillChoice(chosen, s.to, picks, {});
        EXPECT_EQ(chosen.chosenFeats, Strings{s.to != 0 ? "S" : "B"});
    }
}

// Builds a contract of the given level with a 1 in each listed (row, element) cell and the
// defaults elsewhere; cells above the level may be set, to show they are ignored.
FairyContract Contract(int level, const std::vector<std::pair<int, int>>& cells) {
    FairyContract contract;
    contract.level = level;
    for (const auto& [row, element] : cells) contract.rows[row][element] = 1;
    return contract;
}

TEST(FairyModelTest, Totals) {
    using Six = std::array<int, kFairyElements>;
    const struct {
        const char* note;
        FairyContract contract;
        Six count, rank, summon;
        int basic, special;
    } cases[] = {
        {"level 0 shows nothing, rows beyond it do not count", Contract(0, {{0, 0}, {1, 1}}),
         {}, {}, {}, 0, 0},
        {"level 15, earth on three rows", Contract(15, {{0, 0}, {1, 0}, {2, 0}}),
         {3, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0}, 15, 0},
        {"level 4, water on all four rows", Contract(4, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {5, 1}}),
         {0, 4, 0, 0, 0, 0}, {0, 6, 0, 0, 0, 0}, {0, 5, 0, 0, 0, 0}, 4, 0},
        {"level 1, one contract: summons capped at 0", Contract(1, {{0, 2}}),
         {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 1, 0},
        {"every element once: special is the smallest count", Contract(3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}),
         {1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3}, 3, 1},
        {"a caller's level beyond the grid counts as 15", Contract(99, {{14, 0}}),
         {1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, 15, 0},
        {"a negative level counts as 0", Contract(-5, {{0, 0}}), {}, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        // In every case basic is the level held within 0..15 (99 gives 15, -5 gives 0), only rows
        // below the level count (the level-4 case also sets row 5 and still counts 4), and special
        // is the smallest of the six counts, so it is nonzero only when every element is
        // contracted.
        const FairyTotals totals = CountFairyContract(c.contract);
        EXPECT_EQ(totals.count, c.count);
        EXPECT_EQ(totals.rank, c.rank);
        EXPECT_EQ(totals.summon, c.summon);
        EXPECT_EQ(totals.basic, c.basic);
        EXPECT_EQ(totals.special, c.special);
    }
}

TEST(FairyModelTest, TwoContractsInARowLockTheOtherBoxes) {
    FairyContract contract = Contract(2, {{0, 0}, {0, 3}, {1, 0}});
    // Row 0 holds two contracts (elements 0 and 3), so only those two stay enabled; row 1 holds
    // one and stays fully open; row 2 is at the level and stays closed.
    for (int e = 0; e < kFairyElements; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(IsFairyBoxEnabled(contract, 0, e), e == 0 || e == 3);
        EXPECT_TRUE(IsFairyBoxEnabled(contract, 1, e));
        EXPECT_FALSE(IsFairyBoxEnabled(contract, 2, e));  // beyond the level
    }
    // Clearing one of the two reopens the whole row, so element 5 is enabled again.
    contract.rows[0][3] = 0;
    EXPECT_TRUE(IsFairyBoxEnabled(contract, 0, 5));
    // Row 15 lies past the grid and element 6 past the six elements; both report disabled.
    EXPECT_FALSE(IsFairyBoxEnabled(contract, 15, 0));
    EXPECT_FALSE(IsFairyBoxEnabled(contract, 0, 6));
}

TEST(FairyModelTest, BoxesBeyondTheLevelShowEmpty) {
    const FairyContract contract = Contract(1, {{0, 0}, {1, 0}});
    EXPECT_TRUE(IsFairyBoxChecked(contract, 0, 0));
    // Row 1 holds a 1 but lies at the level, so it shows unchecked.
    EXPECT_FALSE(IsFairyBoxChecked(contract, 1, 0));
}

TEST(FairyModelTest, LevelSteps) {
    const struct {
        int position, delta, level;
    } cases[] = {{0, -1, 0}, {0, 1, 1}, {15, 1, 15}, {7, -1, 6}, {40, -1, 15}, {-3, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // The step adds delta and holds the result within 0..15: 40 - 1 = 39 gives 15, -3 + 1 = -2
        // gives 0, and 0 - 1 stays 0.
        EXPECT_EQ(StepFairyLevel(c.position, c.delta), c.level);
    }
}

TEST(FairyModelTest, CommitKeepsTheRecordsRowsAtAndAboveTheLevel) {
    FairyContract record = Contract(5, {{0, 0}, {3, 1}, {4, 2}});
    FairyContract work = record;
    work.level = 3;
    work.rows[0][0] = 0;
    work.rows[1][5] = 1;
    work.rows[3][1] = 0;  // above the new level: not taken
    // Traced: the work's level 3 is taken, rows 0 to 2 come from the work (row 0 cleared, row 1
    // element 5 set), and rows 3 and 4 keep the record's cells though the work cleared row 3
    // element 1.
    CommitFairyContract(record, work);
    EXPECT_EQ(record.level, 3);
    EXPECT_EQ(record.rows[0][0], 0);
    EXPECT_EQ(record.rows[1][5], 1);
    EXPECT_EQ(record.rows[3][1], 1);
    EXPECT_EQ(record.rows[4][2], 1);

    FairyContract cleared = Contract(2, {{0, 0}, {9, 5}});
    // Clearing zeroes the cells, even one at row 9 beyond the level, and keeps the level.
    ClearFairyRows(cleared);
    EXPECT_EQ(cleared.level, 2);
    EXPECT_EQ(cleared.rows[9][5], 0);
}

TEST(RulebookModelTest, CommitTakesTheShownRowsOnly) {
    std::vector<RulebookChoice> choices(3);
    choices[0].owned = 1;
    choices[2].owned = 1;
    // Flags apply by position: the first clears choice 0, the second sets choice 1, and choice 2,
    // with no flag, keeps its value; a flag with no choice behind it is ignored.
    CommitRulebookChoices(choices, {false, true});
    EXPECT_EQ(choices[0].owned, 0);
    EXPECT_EQ(choices[1].owned, 1);
    EXPECT_EQ(choices[2].owned, 1);  // no row for it
    std::vector<RulebookChoice> none;
    CommitRulebookChoices(none, {true});
    EXPECT_TRUE(none.empty());
}

class EntryModelTest : public CharacterFixture {};

TEST_F(EntryModelTest, RulebookLine) {
    // The second supplement has an empty label, so owning it adds nothing to the line.
    const std::vector<RulebookData> supplements = {
        ParseLine<RulebookData>("追加A:甲:0001"), ParseLine<RulebookData>("追加B::0002"),
        ParseLine<RulebookData>("追加C:丙:0003")};
    const struct {
        const char* owned;
        std::vector<RulebookData> table;
        const char* line;
    } cases[] = {
        {"", supplements, "ルルブ,サプリ:無/無/無"},
        {"ルールブックⅠ,ルールブックⅠ改訂版,ルールブックⅡ,", supplements, "ルルブ,サプリ:両/旧/無"},
        {"ルールブックⅡ改訂版,ルールブックⅢ,", supplements, "ルルブ,サプリ:無/改/旧"},
        {"ルールブックⅠ,ルールブックⅠ改訂版,ルールブックⅡ,ルールブックⅡ改訂版,ルールブックⅢ,ルールブックⅢ改訂版,追加A,",
         supplements, "ルルブ,サプリ:全,甲"},
        {"追加B,追加C,", supplements, "ルルブ,サプリ:無/無/無,丙"},
        {"ルールブックⅠ,追加A,追加B,追加C,", supplements, "ルルブ,サプリ:旧/無/無,全"},
        {"未知の本,", supplements, "ルルブ,サプリ:無/無/無"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        // The three core books each get a mark, joined by '/': 両 for both editions, 旧 for the
        // plain one only, 改 for the revised one only, 無 for none; all six owned give 全 instead.
        // Each owned supplement's label follows after a comma, all supplements owned give 全, and
        // names in no table are ignored.
        EXPECT_EQ(MakeOwnedRulebooksLine(c.owned, c.table), c.line);
    }
    EXPECT_EQ(RulebookEditionMark(true, true), "両");
    EXPECT_EQ(RulebookEditionMark(false, false), "無");
}

// Characters whose adventurer level is their one class level.
std::vector<CharacterData> CharactersOfLevels(const std::vector<int>& levels) {
    // Adds one skill table and one class to the database on each call; a level of 0 gets no class.
    // Each nickname is L and the level, so RowNicknames can pick the rows out.
    AddRecords(database.skillTables, {"表:500,1000"});
    AddRecords(database.skills, {"ファイター,ファ:表:"});
    std::vector<CharacterData> characters;
    for (int level : levels) {
        CharacterData character;
        character.SetNickname("L" + std::to_string(level));
        if (level > 0) character.SetSkills({ClassEntry("ファイター", level)});
        characters.push_back(character);
    }
    return characters;
}

// The nicknames that start the rows of the text, in order.
Strings RowNicknames(const std::string& text) {
    Strings names;
    std::size_t start = 0;
    // Splits on CR LF; a line starting with L is a row, and its nickname is the text before the
    // first '|' with full-width and ASCII spaces taken out.
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // When no CR LF follows, end is npos and substr takes the rest of the text.
        const std::string line = text.substr(start, end - start);
        if (line.rfind("L", 0) == 0) names.push_back(ReplaceAll(ReplaceAll(line.substr(0, line.find('|')), "　", ""), " ", ""));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return names;
}

TEST_F(EntryModelTest, LevelBand) {
    std::vector<CharacterData> characters = CharactersOfLevels({0, 2, 3, 15});
    const struct {
        const char* lowest;
        const char* highest;
        Strings names;
    } cases[] = {
        {"", "", {"L0", "L2", "L3", "L15"}},
        {"3", "0", {"L3", "L15"}},
        {"2", "3", {"L2", "L3"}},
        {"4", "14", {}},
        // As an input method types them.
        {"２", "３", {"L2", "L3"}},
        {"３", "１５", {"L3", "L15"}},
        {"", "２", {"L0", "L2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lowest) + "~" + c.highest);
        EntryOptions options;
        options.lowest = c.lowest;
        options.highest = c.highest;
        options.secondLineOnly = true;
        // An empty bound sets no limit, a highest of 0 here sets no upper limit (3 to 0 keeps L3
        // and L15), and full-width digits count as their ASCII values; 4 to 14 holds none of the
        // levels.
        EXPECT_EQ(RowNicknames(MakeEntryCharactersText(characters, options)), c.names);
    }
}

TEST_F(EntryModelTest, LineEndsArePlainCrLf) {
    std::vector<CharacterData> characters = CharactersOfLevels({2, 3});
    EntryOptions options;
    const std::string text = MakeEntryCharactersText(characters, options);
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ASSERT_GT(at, 0u);
        EXPECT_EQ(text[at - 1], '\r');
    }
    // Two application texts, each followed by an empty line.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    // The text is exactly the page-0 entry texts with each LF turned into CR LF, so nothing else
    // is added between or around them.
    EXPECT_EQ(text, ReplaceAll(characters[0].MakeEntryText(0) + "\n\n" + characters[1].MakeEntryText(0) + "\n\n",
                               "\n", "\r\n"));
}

TEST_F(EntryModelTest, AllPagesGivesOneBlockPerPageAndKeepsTheCurrentPage) {
    std::vector<CharacterData> characters = CharactersOfLevels({2});
    std::vector<PageData> pages(3);
    pages[1].SetTitle("二頁");
    pages[2].SetTitle("三頁");
    characters[0].SetPages(pages);
    characters[0].SetCurrentPage(1);
    EntryOptions options;
    options.secondLineOnly = true;
    options.allPages = true;
    const std::string text = MakeEntryCharactersText(characters, options);
    const std::string row = characters[0].MakeEntryRow(0);
    EXPECT_EQ(characters[0].GetCurrentPage(), 1);
    // Each titled page's block opens with its title in brackets on its own line.
    EXPECT_NE(text.find("[二頁]\r\n"), std::string::npos);
    EXPECT_NE(text.find("[三頁]\r\n"), std::string::npos);
    // Three pages give three rows for the one character; without allPages only the current page's
    // row is written.
    EXPECT_EQ(RowNicknames(text), (Strings{"L2", "L2", "L2"}));
    options.allPages = false;
    EXPECT_EQ(RowNicknames(MakeEntryCharactersText(characters, options)), Strings{"L2"});
}

// The application text of every page views each page in turn: an
// accessory on a part that only a later page adds stays worn.
TEST_F(EntryModelTest, ShowingEveryPageTakesNoAccessoryOff) {
    AddRecords(database.parts, {"腕:腕輪"});
    AddRecords(database.skills, {"多腕,A::部位+腕"});
    std::vector<CharacterData> characters(1);
    CharacterData& character = characters[0];
    PageData later;
    // The later page inherits every list kind but skills, so the class set below, whose record
    // adds a part, belongs to that page alone.
    for (int kind = 0; kind < kPageListKindCount; ++kind) later.inherited[kind] = kind == kSkillPageKind ? 0 : 1;
    character.SetPages({character.GetFirstPage(), later});
    character.SetCurrentPage(1);
    character.SetSkills({ClassEntry("多腕", 1)});
    character.SetOrnament(0, ParseLine<OrnamentData>("腕輪:腕輪:HP+5:0,0,0:"));
    // Equips the accessory on 腕2, the part the later page's class adds.
    character.EquipOrnament("腕2", 0);
    EntryOptions options;
    options.allPages = true;
    // The text is discarded; only what the walk over every page leaves behind is checked.
    MakeEntryCharactersText(characters, options);
    EXPECT_EQ(character.GetCurrentPage(), 1);
    EXPECT_EQ(character.GetEquippedOrnament("腕2").name, "腕輪");
    EXPECT_EQ(character.GetOrnamentCount(), 0);
}

TEST(TitleModelTest, Search) {
    const std::vector<TitleData> titles = {
        ParseLine<TitleData>("竜,竜殺し:30:第一巻"), ParseLine<TitleData>("勇者:10:第二巻"),
        ParseLine<TitleData>("空,:5:stray comma"), ParseLine<TitleData>("a:1:letter")};
    const struct {
        const char* text;
        Strings names;
    } cases[] = {
        {"竜殺しの勇者", {"竜,竜殺し", "竜,竜殺し", "勇者"}},
        {"勇者", {"勇者"}},
        {"", {}},
        {"なし", {}},
        // A word is found by character: Ｂ (82 61) holds no "a".
        {"Ｂ", {}},
        {"Ｂa", {"a"}},
    };
    // A title whose name holds several comma-separated words appears once per word found, so the
    // first text finds both 竜 and 竜殺し and lists that title twice before 勇者; the empty word after
    // the comma in 空, matches nothing, and empty text finds nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Strings names;
        for (const TitleRow& row : SearchTitles(c.text, titles)) names.push_back(row.name);
        EXPECT_EQ(names, c.names);
    }
    const std::vector<TitleRow> rows = SearchTitles("勇者", titles);
    ASSERT_EQ(rows.size(), 1u);
    // A row carries the honour as text and the reference as the record holds it.
    EXPECT_EQ(rows[0].honour, "10");
    EXPECT_EQ(rows[0].reference, "第二巻");
}

}  // namespace
