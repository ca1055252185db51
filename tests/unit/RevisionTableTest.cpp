#include <gtest/gtest.h>

#include <climits>

#include "character/RevisionTable.h"
#include "records/Database.h"
#include "records/TextUtil.h"

namespace {

using Values = std::vector<std::string>;

class RevisionTableTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDatabaseForTests(); }
    void TearDown() override { ResetDatabaseForTests(); }

    static void AddMacro(const std::string& line) {
        CodeData macro;
        macro.Parse(line);
        database.codes.AddOrReplace(macro);
    }
};

TEST_F(RevisionTableTest, SignRule) {
    const struct {
        const char* item;
        const char* key;
        const char* value;
    } cases[] = {
        {"HP+3", "HP", "+3"},           {"回避力-1", "回避力", "-1"},   {"MP=0", "MP=0", ""},
        {"命中力+1+2", "命中力", "+1+2"}, {"A-1+2", "A", "-1+2"},       {"A+1-2", "A", "+1-2"},
        {"+5", "", "+5"},               {"", "", ""},                   {"(対魔法)回避力+1", "(対魔法)回避力", "+1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const CodeItem item = SplitCodeItem(c.item);
        EXPECT_EQ(item.key, c.key);
        EXPECT_EQ(item.value, c.value);
    }
}

TEST_F(RevisionTableTest, AddCodeGathersValuesInOrder) {
    RevisionTable table;
    table.AddCode("HP+3,HP-1,MP=0");
    table.AddCode("");
    table.AddCodes({"HP+3", "命中力+1+2,,回避力+1"});
    EXPECT_EQ(table.Get("HP"), (Values{"+3", "-1", "+3"}));
    EXPECT_EQ(table.Get("MP=0"), Values{""});
    EXPECT_TRUE(table.Contains("MP=0"));
    EXPECT_EQ(table.Get("命中力"), Values{"+1+2"});
    EXPECT_TRUE(table.Contains(""));  // the empty item is kept as a flag
    EXPECT_FALSE(table.Contains("MP"));
    EXPECT_TRUE(table.Get("MP").empty());
}

TEST_F(RevisionTableTest, MacrosComeFirstInTableOrder) {
    AddMacro("X:器用度+1,敏捷度+1");
    AddMacro("Y:X,筋力+2");  // an earlier macro's name in a later value stays
    AddMacro("Z:生命力+3");
    EXPECT_EQ(ExpandEffectText("X,HP+1"), "器用度+1,敏捷度+1,HP+1");
    EXPECT_EQ(ExpandEffectText("Y"), "X,筋力+2");
    EXPECT_EQ(ExpandEffectText("XZ"), "器用度+1,敏捷度+1生命力+3");
    RevisionTable table;
    table.AddCode("X");
    EXPECT_EQ(table.Get("器用度"), Values{"+1"});
    EXPECT_EQ(table.Get("敏捷度"), Values{"+1"});
}

TEST_F(RevisionTableTest, LaterMacroFoundInEarlierInsertion) {
    AddMacro("A:B+1");
    AddMacro("B:C");
    EXPECT_EQ(ExpandEffectText("A"), "C+1");
}

// Only the macros a text names are visited; the result must be that of
// trying every macro of the table in turn over the whole text.
TEST_F(RevisionTableTest, VisitingOnlyNamedMacrosMatchesTryingEveryMacro) {
    const auto everyMacro = [](std::string text) {
        for (const CodeData& macro : database.codes.records) {
            if (!macro.name.empty() && FindText(text, macro.name) != std::string::npos)
                text = ReplaceAll(text, macro.name, macro.value);
        }
        return text;
    };
    struct Case {
        const char* label;
        std::vector<std::string> macros;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a name made across the edge of an insertion", {"A:X", "XB:命中力+1", "B:回避力+1"}, {"AB", "BA", "ABB"}},
        {"an earlier replacement takes a later name away", {"AB:C", "B:D"}, {"AB", "ABB", "B"}},
        {"one name the start of another", {"【暗】:暗視", "【暗視】:HP+1", "【暗視】~1:MP+1"},
         {"【暗視】", "【暗視】~1", "【暗】,【暗視】~1"}},
        {"an earlier name in a later insertion stays", {"X:Y", "Z:X"}, {"Z", "XZ"}},
        {"a name inside a double-byte character is no name", {"}:+1", "マ:回避力"}, {"マ", "}マ", "マ}"}},
        {"names sharing their first bytes", {"【全抵抗】:A+1", "【全抵抗】~1:B+1", "【全抵抗】~10:C+1"},
         {"【全抵抗】~10,【全抵抗】~1", "なし"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ResetDatabaseForTests();
        for (const std::string& macro : c.macros) AddMacro(macro);
        for (const std::string& text : c.texts) EXPECT_EQ(ExpandEffectText(text), everyMacro(text)) << text;
    }
}

// The index follows the table: a macro replaced moves to the end, and the
// order of the replacements with it.
TEST_F(RevisionTableTest, MacrosFollowTheTableAfterItChanges) {
    AddMacro("A:B");
    AddMacro("B:C");
    EXPECT_EQ(ExpandEffectText("A"), "C");
    AddMacro("A:B");  // now after B
    EXPECT_EQ(ExpandEffectText("A"), "B");
    AddMacro("D:E");
    EXPECT_EQ(ExpandEffectText("D"), "E");
    ResetDatabaseForTests();
    EXPECT_EQ(ExpandEffectText("D"), "D");
}

TEST_F(RevisionTableTest, ConditionGroups) {
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"(対魔法){回避力+1,生命抵抗力+2}", "(対魔法)回避力+1,(対魔法)生命抵抗力+2"},
        {"HP+1,(a){b+1},(a){b+1}", "HP+1,(a)b+1,(a)b+1"},
        {"(a){b+1},(c){d+1,e}", "(a)b+1,(c)d+1,(c)e"},
        {"回避力+1){", "回避力+1){"},  // no "(" before the "){"
        {"(a){b,c", "(a){b,c"},        // no closing brace
        // The "(" of an expanded group is not read again: the second group has
        // none of its own and stays as it stands.
        {"(a){b},x){y}", "(a)b,x){y}"},
        {"(a){}", "(a)"},
        {"(a){(b){c,d}", "(a)(b){c,(a)d"},  // a group inside another is not expanded as a unit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandEffectText(c.text), c.expanded);
    }
    RevisionTable table;
    table.AddCode("(対魔法){回避力+1,生命抵抗力+2}");
    EXPECT_EQ(table.Get("(対魔法)回避力"), Values{"+1"});
    EXPECT_EQ(table.Get("(対魔法)生命抵抗力"), Values{"+2"});
    EXPECT_TRUE(table.Get("回避力").empty());
}

// Each group is expanded once, left to right; what the expansion wrote is
// never searched again, so a group that would make a new group of itself
// ends (it used to grow without end).
TEST_F(RevisionTableTest, ExpansionNeverReadsWhatItWrote) {
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"(,{,}){{,}", "(,{,}){,(,{,})"},
        {"(x,{y,}){{a+1,}", "(x,{y,}){a+1,(x,{y,})"},
        {"(a){b){c}", "(a)b){c"},
        {"(a){(a){b,c}}", "(a)(a){b,(a)c}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandEffectText(c.text), c.expanded);
        RevisionTable table;
        table.AddCode(c.text);
        EXPECT_EQ(SumEffectModifier(c.text, "", "a"), 0);
        EXPECT_FALSE(HasEffect(c.text, "HP"));
    }
}

// Macros that multiply the text, and a group with a long condition and many
// items, stop at the size bound: the code stays as it was written.
TEST_F(RevisionTableTest, ExpansionBeyondTheBoundLeavesTheCodeAsWritten) {
    const std::string letters = "ABCDEFGHIJ";
    for (std::size_t i = 0; i + 1 < letters.size(); ++i)
        AddMacro(std::string(1, letters[i]) + ":" + std::string(10, letters[i + 1]));
    EXPECT_EQ(ExpandEffectText("A"), "A");
    EXPECT_EQ(ExpandEffectText("HP+1,A"), "HP+1,A");
    EXPECT_EQ(ExpandEffectText("G"), std::string(1000, 'J'));  // three links stay within it
    RevisionTable table;
    table.AddCode("HP+1,A");
    EXPECT_EQ(table.Get("HP"), Values{"+1"});
    EXPECT_TRUE(table.Contains("A"));

    // A group of the given condition length and number of commas.
    const auto group = [](std::size_t condition, std::size_t commas) {
        std::string text = "(";
        text.append(condition, 'c');
        text += "){";
        text.append(commas, ',');
        text += '}';
        return text;
    };
    EXPECT_EQ(ExpandEffectText(group(1000, 1000)), group(1000, 1000));
    EXPECT_NE(ExpandEffectText(group(10, 10)), group(10, 10));
}

// The "}" that ends a group is a character of its own: the second byte of
// マ, ±, 急, 図, 迎 and 抑 is "}" too.
TEST_F(RevisionTableTest, GroupsEndAtACharacterNotInsideOne) {
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"(対魔法){マギテック+1,HP+2}", "(対魔法)マギテック+1,(対魔法)HP+2"},
        {"(急所){図+1,迎撃+2,抑止±0}", "(急所)図+1,(急所)迎撃+2,(急所)抑止±0"},
        {"(マ){マ,マ}", "(マ)マ,(マ)マ"},
        {"(a){マ", "(a){マ"},  // no "}" of its own: malformed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandEffectText(c.text), c.expanded);
    }
    RevisionTable table;
    table.AddCode("(対魔法){マギテック+1,HP+2}");
    EXPECT_EQ(table.Get("(対魔法)マギテック"), Values{"+1"});
    EXPECT_EQ(table.Get("(対魔法)HP"), Values{"+2"});
    EXPECT_EQ(SumEffectModifier("(対魔法){マギテック+1,HP+2}", "対魔法", "HP"), 2);
}

TEST_F(RevisionTableTest, SumEffectModifier) {
    AddMacro("【守り】:(射撃)回避力+2");
    const struct {
        const char* text;
        const char* conditions;
        const char* key;
        int sum;
    } cases[] = {
        {"(射撃)命中力+1,命中力+2", "", "命中力", 2},
        {"(射撃)命中力+1,命中力+2", "射撃", "命中力", 1},
        {"(射撃)命中力+1,命中力+2", "射撃武器", "命中力", 1},  // a plain substring search
        {"(射撃)命中力+1,命中力+2", "魔法", "命中力", 0},
        {"(射撃){命中力+1,回避力+3},命中力-4", "射撃", "回避力", 3},
        {"命中力+1,命中力+x,命中力", "", "命中力", 1},
        {"【守り】,回避力+1", "射撃", "回避力", 2},
        {"", "", "HP", 0},
        {"+5,-3", "", "", 0},  // items without a name are skipped
        {"(射撃命中力+1", "射撃命中力+1", "命中力", 0},
        // A condition is found by character: Ｂ (82 61) holds no "a".
        {"(a)命中力+1", "Ｂ", "命中力", 0},
        {"(a)命中力+1", "Ｂa", "命中力", 1},
        {"HP+2147483647,HP+2147483647", "", "HP", INT_MAX},
        {"HP-2147483648,HP-5", "", "HP", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + c.conditions);
        EXPECT_EQ(SumEffectModifier(c.text, c.conditions, c.key), c.sum);
    }
}

TEST_F(RevisionTableTest, HasEffect) {
    AddMacro("【暗視】:暗視,HP+0");
    const struct {
        const char* text;
        const char* keyword;
        bool has;
    } cases[] = {
        {"飛行,HP+1", "飛行", true}, {"HP+1", "HP+", true},     {"", "飛行", false}, {"", "", false},
        {"HP+1", "HP+1+", false},    {"【暗視】", "暗視", true}, {"飛", "飛行", false}, {"a,b", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.keyword);
        EXPECT_EQ(HasEffect(c.text, c.keyword), c.has);
    }
}

}  // namespace
