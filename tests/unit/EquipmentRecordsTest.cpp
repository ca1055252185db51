/*
 * Checks how each equipment record type reads one colon-separated line into its fields and, for
 * weapon, protector, ornament and item records, how Serialize writes them back. ParseLine builds a
 * record the way a reader does, and the Fields overloads flatten each record into a tuple in
 * declaration order, so one EXPECT_EQ compares every member and a failure prints the differing
 * one. Each table-driven test runs its cases under SCOPED_TRACE with the case's label. The
 * price-group test feeds the same group to all four kinds, and the writer tests check exact round
 * trips and the normalised text that kEditorReading selects.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "records/EquipmentRecords.h"
#include "records/Reading.h"

namespace {

// A default-constructed T followed by a single Parse call, so any field the line leaves out keeps
// its default; every expected 0 and empty string in the cases below rests on that.
template <class T>
T ParseLine(const std::string& line) {
    T record;
    record.Parse(line);
    return record;
}

// Every member, in declaration order, so that one comparison shows what differs.
auto Fields(const WeaponData& w) {
    // The brace initialisers in the weapon cases are positional against this tuple, so reordering
    // it without reordering every expected tuple makes each case fail.
    return std::make_tuple(w.name, w.category, w.rank, w.usage, w.requiredStrength, w.accuracy, w.power,
                           w.criticalValue, w.extraDamage, w.range, w.magazine, w.code, w.price, w.honour,
                           w.declared, w.remarks);
}
auto Fields(const ProtectorData& p) {
    return std::make_tuple(p.name, p.category, p.rank, p.requiredStrength, p.evasion, p.defence, p.code, p.price,
                           p.honour, p.declared, p.remarks);
}
auto Fields(const OrnamentData& o) {
    return std::make_tuple(o.name, o.category, o.code, o.price, o.honour, o.declared, o.remarks);
}
// The tuple includes quantity although no item line carries one; the item cases expect 0 there
// every time.
auto Fields(const ItemData& i) {
    return std::make_tuple(i.name, i.category, i.quantity, i.price, i.honour, i.declared, i.remarks);
}

using WeaponFields = decltype(Fields(std::declval<WeaponData>()));
using ProtectorFields = decltype(Fields(std::declval<ProtectorData>()));
using OrnamentFields = decltype(Fields(std::declval<OrnamentData>()));
using ItemFields = decltype(Fields(std::declval<ItemData>()));

TEST(CategoryDataTest, ReadsNameLabelAndCode) {
    struct Case {
        const char* label;
        std::string line;
        std::string name, shortLabel, code;
    };
    // Only the first colon splits the name part from the code, and only the first comma in the
    // name part splits the name from the short label, so surplus separators stay in the code or
    // the label unchanged.
    const Case cases[] = {
        {"full", "ソード,剣:命中+1", "ソード", "剣", "命中+1"},
        {"no short label", "ソード:命中+1", "ソード", "", "命中+1"},
        {"name only", "ソード", "ソード", "", ""},
        {"surplus colons stay in the code", "ソード,剣:a:b", "ソード", "剣", "a:b"},
        {"surplus commas stay in the label", "ソード,剣,刀:x", "ソード", "剣,刀", "x"},
        {"empty fields", ",:", "", "", ""},
        {"empty line", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CategoryData r = ParseLine<CategoryData>(c.line);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.shortLabel, c.shortLabel);
#ifndef DATAWRIGHT
        // Compared only when DATAWRIGHT is not defined; in that build the name and the short label
        // alone are checked.
        EXPECT_EQ(r.code, c.code);
#endif
    }
}

TEST(WeaponDataTest, ReadsEveryField) {
    struct Case {
        const char* label;
        std::string line;
        WeaponFields expected;
    };
    // The fifth colon field holds seven numbers: required strength, accuracy, power, critical
    // value, extra damage, range and magazine. Fewer leave the rest 0; an eighth is read into
    // nothing, so in the gun case the magazine is 6 and the 9 is lost. Then come the code, the
    // price group price,honour,declared, and everything after its colon, colons included, as the
    // remarks.
    const Case cases[] = {
        {"full",
         "ロングソード:ソード:B:1H:12,1,17,10,2,0,0:命中+1:440,3,1:刃こぼれあり",
         {"ロングソード", "ソード", "B", "1H", 12, 1, 17, 10, 2, 0, 0, "命中+1", 440, 3, 1, "刃こぼれあり"}},
        {"five fields: no code, price group or remarks",
         "ロングソード:ソード:B:1H:12,1,17,10,2,0,0",
         {"ロングソード", "ソード", "B", "1H", 12, 1, 17, 10, 2, 0, 0, "", 0, 0, 0, ""}},
        {"name only", "棍棒", {"棍棒", "", "", "", 0, 0, 0, 0, 0, 0, 0, "", 0, 0, 0, ""}},
        {"six numbers leave the magazine 0",
         "ボウ:ボウ:B:2H:5,0,20,10,0,30:::",
         {"ボウ", "ボウ", "B", "2H", 5, 0, 20, 10, 0, 30, 0, "", 0, 0, 0, ""}},
        {"eight numbers: the magazine is the seventh",
         "ガン:ガン:A:2H:1,0,20,10,0,30,6,9::1000,0,0:",
         {"ガン", "ガン", "A", "2H", 1, 0, 20, 10, 0, 30, 6, "", 1000, 0, 0, ""}},
        {"surplus colons stay in the remarks",
         "アックス:アックス:B:1H:10,0,20,10,0,0,0::100,0,0:両手:片手:",
         {"アックス", "アックス", "B", "1H", 10, 0, 20, 10, 0, 0, 0, "", 100, 0, 0, "両手:片手:"}},
        {"empty fields", "::::,,,,,,::,,:", {"", "", "", "", 0, 0, 0, 0, 0, 0, 0, "", 0, 0, 0, ""}},
        {"signed numbers",
         "ダガー:ソード:C:1H:+3,-1,+5,-10,+2,0,-0:x:-50,+2,+1:",
         {"ダガー", "ソード", "C", "1H", 3, -1, 5, -10, 2, 0, 0, "x", -50, 2, 1, ""}},
        {"no digits read as 0",
         "杖:スタッフ:B:2H:a,1b,,x9,,,:命中:値段,名誉,申告:",
         {"杖", "スタッフ", "B", "2H", 0, 1, 0, 0, 0, 0, 0, "命中", 0, 0, 0, ""}},
        {"two-number price group (editor-saved line)",
         "ロングソード:ソード:B:1H:12,1,17,10,2,0,0::440,3:",
         {"ロングソード", "ソード", "B", "1H", 12, 1, 17, 10, 2, 0, 0, "", 440, 3, 0, ""}},
        {"empty line", "", {"", "", "", "", 0, 0, 0, 0, 0, 0, 0, "", 0, 0, 0, ""}},
    };
    // A number is read from its leading sign and digits: "1b" gives 1, "a", "x9" and an empty
    // field give 0, and "-0" gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Fields(ParseLine<WeaponData>(c.line)), c.expected);
    }
}

TEST(ProtectorDataTest, ReadsEveryField) {
    struct Case {
        const char* label;
        std::string line;
        ProtectorFields expected;
    };
    // The fourth field is required strength, evasion, defence; in the four-number case defence is
    // expected as 7 and the 9 appears in no field.
    const Case cases[] = {
        {"full",
         "ハードレザー:非金属鎧:B:13,0,4:防護+1:150,2,1:軽い",
         {"ハードレザー", "非金属鎧", "B", 13, 0, 4, "防護+1", 150, 2, 1, "軽い"}},
        {"short line", "バックラー:盾:B", {"バックラー", "盾", "B", 0, 0, 0, "", 0, 0, 0, ""}},
        {"surplus colons stay in the remarks",
         "バックラー:盾:B:1,1,0::60,0,0:注意:重い",
         {"バックラー", "盾", "B", 1, 1, 0, "", 60, 0, 0, "注意:重い"}},
        {"four numbers: the third keeps the surplus",
         "プレート:金属鎧:A:21,-2,7,9::1200,0,0:",
         {"プレート", "金属鎧", "A", 21, -2, 7, "", 1200, 0, 0, ""}},
        {"signed numbers",
         "タワー:盾:A:+15,-1,+2:回避-1:+600,-1,+1:",
         {"タワー", "盾", "A", 15, -1, 2, "回避-1", 600, -1, 1, ""}},
        {"empty fields", ":::,,::,,:", {"", "", "", 0, 0, 0, "", 0, 0, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Fields(ParseLine<ProtectorData>(c.line)), c.expected);
    }
}

// Everything after the first colon is split on each comma, empty items kept, and a line without a
// colon still yields one empty category rather than none.
TEST(PartDataTest, ReadsAcceptedCategories) {
    struct Case {
        const char* label;
        std::string line;
        std::string name;
        std::vector<std::string> accepted;
    };
    const Case cases[] = {
        {"full", "頭:帽子,冠", "頭", {"帽子", "冠"}},
        // No ornament category is empty, so nothing fits such a part.
        {"no colon", "頭", "頭", {""}},
        {"surplus colons stay in the list", "背中:マント:x,y", "背中", {"マント:x", "y"}},
        {"empty items are kept", "手:,指輪,", "手", {"", "指輪", ""}},
        {"empty line", "", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PartData r = ParseLine<PartData>(c.line);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.acceptedCategories, c.accepted);
    }
}

// Each literal is taken by value as a std::string; colons, commas, blanks and the empty line all
// come back as the name unchanged.
TEST(KindDataTest, WholeLineIsTheName) {
    for (const std::string line : {"指輪", "a:b,c", "", " "}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseLine<KindData>(line).name, line);
    }
}

TEST(OrnamentDataTest, ReadsEveryField) {
    struct Case {
        const char* label;
        std::string line;
        OrnamentFields expected;
    };
    const Case cases[] = {
        {"full", "器用の指輪:指:器用+1:500,5,1:石つき", {"器用の指輪", "指", "器用+1", 500, 5, 1, "石つき"}},
        {"short line", "器用の指輪:指", {"器用の指輪", "指", "", 0, 0, 0, ""}},
        {"surplus colons stay in the remarks",
         "器用の指輪:指:器用+1:500,5,0:割ると:効果",
         {"器用の指輪", "指", "器用+1", 500, 5, 0, "割ると:効果"}},
        {"signed numbers", "呪いの指輪:指:器用-1:-10,+3,-0:", {"呪いの指輪", "指", "器用-1", -10, 3, 0, ""}},
        {"empty fields", "::::", {"", "", "", 0, 0, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Fields(ParseLine<OrnamentData>(c.line)), c.expected);
    }
}

// An item line has no quantity: its third field is price, honour, declared, so the quantity stays
// 0 in every case, including the full one.
TEST(ItemDataTest, ReadsEveryFieldWithQuantityZero) {
    struct Case {
        const char* label;
        std::string line;
        ItemFields expected;
    };
    const Case cases[] = {
        {"full", "ロープ:冒険道具:10,0,1:10m", {"ロープ", "冒険道具", 0, 10, 0, 1, "10m"}},
        {"short line", "ロープ", {"ロープ", "", 0, 0, 0, 0, ""}},
        {"surplus colons stay in the remarks", "ロープ:冒険道具:10,0,0:a:b", {"ロープ", "冒険道具", 0, 10, 0, 0, "a:b"}},
        {"signed numbers", "借金:その他:-100,+1,+1:", {"借金", "その他", 0, -100, 1, 1, ""}},
        {"empty fields", ":::", {"", "", 0, 0, 0, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Fields(ParseLine<ItemData>(c.line)), c.expected);
    }
}

// Puts a price group into each kind's line and reads the three numbers back.
template <class T>
std::tuple<int, int, int, std::string> ReadGroup(const std::string& prefix, const std::string& group) {
    // The group is followed by ":備考" so the expected remarks also show that the group stopped at
    // that colon; a group that swallowed more would change the remarks.
    T r = ParseLine<T>(prefix + group + ":備考");
    return {r.price, r.honour, r.declared, r.remarks};
}

// datawright keeps the declared flag too, so its writer can put it back.
TEST(PriceGroupTest, KeepsAllThreeNumbersInBothReadings) {
    struct Case {
        const char* group;
        int price, honour, declared;
    };
    // A missing declared number reads as 0, a fourth number is dropped, empty numbers give 0 and
    // signs are read, with the same result for all four kinds.
    const Case cases[] = {
        {"1200,7,1", 1200, 7, 1},  {"1200,7", 1200, 7, 0},  {"1200,7,1,9", 1200, 7, 1},
        {",,1", 0, 0, 1},          {"+30,-2,+1", 30, -2, 1}, {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const std::tuple<int, int, int, std::string> expected{c.price, c.honour, c.declared, "備考"};
        EXPECT_EQ(ReadGroup<WeaponData>("w:c:r:u:1,2,3,4,5,6,7:code:", c.group), expected);
        EXPECT_EQ(ReadGroup<ProtectorData>("p:c:r:1,2,3:code:", c.group), expected);
        EXPECT_EQ(ReadGroup<OrnamentData>("o:c:code:", c.group), expected);
        EXPECT_EQ(ReadGroup<ItemData>("i:c:", c.group), expected);
    }
}

// A line as the writers put it out reads back and writes again byte for byte.
TEST(ItemLineWriterTest, CanonicalLinesComeBackUnchanged) {
    // Canonical form: all seven weapon numbers, all three price numbers and the remarks' own
    // colons; the lines with empty names show that empty text fields are written as nothing
    // between the colons.
    const std::string weapons[] = {
        "ロングソード:ソード:B:1H:12,1,17,10,2,0,0:命中+1:440,3,1:刃こぼれ:あり",
        "ダガー:ソード:C:1H:3,-1,5,-10,2,0,0::-50,0,0:",
        "::::0,0,0,0,0,0,0::0,0,0:",
    };
    for (const std::string& line : weapons) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseLine<WeaponData>(line).Serialize(), line);
    }
    const std::string protectors[] = {
        "ハードレザー:非金属鎧:B:13,0,4:防護+1:150,2,1:軽い:安い",
        ":::0,0,0::0,0,0:",
    };
    for (const std::string& line : protectors) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseLine<ProtectorData>(line).Serialize(), line);
    }
    const std::string ornaments[] = {"器用の指輪:指:器用+1,知力+1:500,5,1:石つき", ":::0,0,0:"};
    for (const std::string& line : ornaments) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseLine<OrnamentData>(line).Serialize(), line);
    }
    const std::string items[] = {"ロープ:冒険道具:10,0,1:10m", "::0,0,0:"};
    for (const std::string& line : items) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseLine<ItemData>(line).Serialize(), line);
    }
}

// Lines the reader normalises: the writer puts out what was read, and that
// reads back to the same record.
template <class T>
void ExpectNormalisedRoundTrip(const std::string& line, const std::string& written) {
    SCOPED_TRACE(line);
    const T first = ParseLine<T>(line);
    // The first Serialize gives the normalised text; parsing it again must give the same fields,
    // so reader and writer agree even where the input was irregular.
    EXPECT_EQ(first.Serialize(), written);
    EXPECT_EQ(Fields(ParseLine<T>(first.Serialize())), Fields(first));
}

// sheetwright's item lines (the character file) always carry three numbers
// in the price group; datawright writes back as many as the line held, two
// for a group of fewer.
TEST(ItemLineWriterTest, NormalisedLinesReadBackEqual) {
    // Picks the expected price group by kEditorReading, so one list of cases serves both builds.
    const auto group = [](const char* sheet, const char* editor) { return kEditorReading ? editor : sheet; };
    ExpectNormalisedRoundTrip<WeaponData>("剣", std::string("剣::::0,0,0,0,0,0,0::") + group("0,0,0", "0,0") + ":");
    ExpectNormalisedRoundTrip<WeaponData>("ダガー:ソード:C:1H:+3,-1:x:-50,+2:r:s",
                                          std::string("ダガー:ソード:C:1H:3,-1,0,0,0,0,0:x:") +
                                              group("-50,2,0", "-50,2") + ":r:s");
    // Both the eighth weapon number and the fourth price number are dropped when written.
    ExpectNormalisedRoundTrip<WeaponData>("ガン:ガン:A:2H:1,0,20,10,0,30,6,9::1000,0,0,1:",
                                          "ガン:ガン:A:2H:1,0,20,10,0,30,6::1000,0,0:");
    // An editor-saved database line gains the declared number in a character
    // file; datawright keeps it as it was.
    ExpectNormalisedRoundTrip<WeaponData>("ロングソード:ソード:B:1H:12,1,17,10,2,0,0::440,3:",
                                          std::string("ロングソード:ソード:B:1H:12,1,17,10,2,0,0::") +
                                              group("440,3,0", "440,3") + ":");
    ExpectNormalisedRoundTrip<ProtectorData>("盾:盾:A:+1", std::string("盾:盾:A:1,0,0::") + group("0,0,0", "0,0") + ":");
    // Leading zeros are not kept: "0500" and "05" are written as 500 and 5.
    ExpectNormalisedRoundTrip<OrnamentData>("指輪:指:器用+1:0500,05",
                                            std::string("指輪:指:器用+1:") + group("500,5,0", "500,5") + ":");
    // "x" and the empty field become 0 and the declared 1 survives; the expected text is the same
    // in both builds because the group already had three numbers.
    ExpectNormalisedRoundTrip<ItemData>("ロープ:冒険道具:x,,1", "ロープ:冒険道具:0,0,1:");
}

TEST(ItemLineWriterTest, ItemQuantityIsNotWritten) {
    ItemData item = ParseLine<ItemData>("ロープ:冒険道具:10,0,1:10m");
    // Set after parsing, yet the written line is the one that was read, and reading it back gives
    // 0, so a quantity never survives a write and read.
    item.quantity = 5;
    EXPECT_EQ(item.Serialize(), "ロープ:冒険道具:10,0,1:10m");
    EXPECT_EQ(ParseLine<ItemData>(item.Serialize()).quantity, 0);
}

}  // namespace
