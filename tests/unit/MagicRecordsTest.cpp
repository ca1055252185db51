/*
 * Checks how each record kind reads one data line: pieces split at ':' and then at ',', a last
 * text field keeps surplus separators, surplus numbers are dropped, missing pieces read empty,
 * zero or a no-value marker, and numbers keep a leading sign. Where the DATAWRIGHT build
 * (kEditorReading) reads a line differently, a case carries both expected values and the check
 * picks one by macro or flag. ParseLine is the shared entry point, and Fields and the local tuples
 * let one EXPECT_EQ compare a whole record. BeastPartData is also checked as a key for DataTable
 * lookup and replacement.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "records/DataTable.h"
#include "records/MagicRecords.h"
#include "records/Reading.h"

namespace {

using List = std::vector<std::string>;

// Default-constructs a record and lets Parse fill it, so each case sees exactly what one line
// yields.
template <class T>
T ParseLine(const std::string& line) {
    T record;
    record.Parse(line);
    return record;
}

// Kinds made of a name and one text: the text keeps every further ":".
template <class T>
void ExpectNameAndText(std::string T::*text) {
    // The member pointer selects the text field, letting one case table cover four kinds whose
    // text member has a different name.
    struct Case {
        const char* label;
        std::string line;
        std::string name, text;
    };
    // Only the first colon splits, so a:b:c: yields name a and text b:c:, and a line without a
    // colon is all name.
    const Case cases[] = {
        {"full", "真語魔法:ソーサラー&コンジャラー", "真語魔法", "ソーサラー&コンジャラー"},
        {"no colon", "真語魔法", "真語魔法", ""},
        {"surplus colons stay in the text", "a:b:c:", "a", "b:c:"},
        {"empty name", ":b", "", "b"},
        {"empty line", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        T r = ParseLine<T>(c.line);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.*text, c.text);
    }
}

TEST(NameAndTextKindsTest, ReadNameAndText) {
    {
        SCOPED_TRACE("MagicKindData");
        ExpectNameAndText<MagicKindData>(&MagicKindData::classes);
    }
    {
        SCOPED_TRACE("CodeData");
        ExpectNameAndText<CodeData>(&CodeData::value);
    }
    {
        SCOPED_TRACE("DeclarationData");
        ExpectNameAndText<DeclarationData>(&DeclarationData::text);
    }
#ifndef DATAWRIGHT
    {
        // DiceData is read this way only when DATAWRIGHT is not defined.
        SCOPED_TRACE("DiceData");
        ExpectNameAndText<DiceData>(&DiceData::templateText);
    }
#endif
}

// Gathers all thirteen spell fields into a tuple in line order, so a mismatch shows the whole
// record at once.
auto Fields(const MagicData& m) {
    return std::make_tuple(m.name, m.kind, m.level, m.type, m.cost, m.power, m.criticalValue, m.target,
                           m.rangeAndShape, m.resistance, m.duration, m.attribute, m.remarks);
}
using MagicFields = decltype(Fields(std::declval<MagicData>()));

// What an empty power or critical value reads as: sheetwright's -1 and 0,
// datawright's "none", held apart from every value a line spells out.
constexpr int kNoPower = kEditorReading ? kMagicNoPower : -1;
constexpr int kNoCritical = kEditorReading ? kMagicNoCritical : 0;

// The layout is
// name:kind,level,type:cost:power,critical:target:range:resistance:duration:attribute:remarks. The
// type piece keeps later commas, as in 支援,補助, the remarks keep later colons, and +1 or +5 read as
// 1 and 5.
TEST(MagicDataTest, ReadsEveryField) {
    struct Case {
        const char* label;
        std::string line;
        MagicFields expected;
    };
    const Case cases[] = {
        {"full",
         "ファイアボール:真語魔法,3,攻撃:5:20,10:1体:30m/射撃:半減:一瞬:炎:備考",
         {"ファイアボール", "真語魔法", 3, "攻撃", 5, 20, 10, "1体", "30m/射撃", "半減", "一瞬", "炎", "備考"}},
        {"short line: no power", "ライト", {"ライト", "", 0, "", 0, kNoPower, kNoCritical, "", "", "", "", "", ""}},
        {"surplus separators stay in the last piece",
         "ライト:真語魔法,1,支援,補助:1::1体:接触:なし:3時間:光:a:b",
         {"ライト", "真語魔法", 1, "支援,補助", 1, kNoPower, kNoCritical, "1体", "接触", "なし", "3時間", "光", "a:b"}},
        {"empty fields", ":::::::::", {"", "", 0, "", 0, kNoPower, kNoCritical, "", "", "", "", "", ""}},
        {"signed numbers",
         "エネルギーボルト:真語魔法,+1,攻撃:+5:+10,-1::::::",
         {"エネルギーボルト", "真語魔法", 1, "攻撃", 5, 10, -1, "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Fields(ParseLine<MagicData>(c.line)), c.expected);
    }
}

// A new spell of datawright has neither power nor critical value.
TEST(MagicDataTest, DefaultPowerDependsOnReading) {
    // Outside the editor reading, a default record has power 0 while a line with an empty power
    // reads -1, so a parsed spell without power stays distinct from a new one.
    EXPECT_EQ(MagicData().power, kEditorReading ? kMagicNoPower : 0);
    EXPECT_EQ(MagicData().criticalValue, kEditorReading ? kMagicNoCritical : 0);
}

// With an empty type the power decides it: a negative power gives 回復, any other reading gives 攻撃,
// and a missing power leaves the type empty. The sheet reading always stores the magnitude, so -20
// becomes 20; the editor reading does so only when it inferred 回復, keeping -20 under 支援. Text that
// is no number, like なし, reads 0, and ',10' gives critical 10 with no power. Out-of-range text
// clamps first: -99999999999 becomes INT_MIN in the editor reading and INT_MAX as a sheet
// magnitude.
TEST(MagicDataTest, PowerRule) {
    struct Case {
        std::string type, strength;
        int sheetPower, editorPower;
        std::string expectedType;
        int criticalValue;
    };
    const Case cases[] = {
        {"", "", -1, kNoPower, "", kNoCritical},
        {"支援", "", -1, kNoPower, "支援", kNoCritical},
        {"", ",10", -1, kNoPower, "", 10},
        {"", "-20,11", 20, 20, "回復", 11},
        {"支援", "-20", 20, -20, "支援", kNoCritical},
        {"支援", "-1,0", 1, -1, "支援", 0},
        {"", "10", 10, 10, "攻撃", kNoCritical},
        {"", "0", 0, 0, "攻撃", kNoCritical},
        {"回復", "30", 30, 30, "回復", kNoCritical},
        {"", "なし", 0, 0, "攻撃", kNoCritical},
        // The most negative number has no positive twin.
        {"", "-2147483648", 2147483647, 2147483647, "回復", kNoCritical},
        {"支援", "-99999999999", 2147483647, -2147483647 - 1, "支援", kNoCritical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type \"" + c.type + "\", field \"" + c.strength + "\"");
        // Every other field is fixed, and checking the remarks shows that the strength piece never
        // shifts the fields after it.
        MagicData r = ParseLine<MagicData>("呪文:系統,1," + c.type + ":3:" + c.strength + ":対象:射程:抵抗:時間:属性:備考");
        EXPECT_EQ(r.power, kEditorReading ? c.editorPower : c.sheetPower);
        EXPECT_EQ(r.type, c.expectedType);
        EXPECT_EQ(r.criticalValue, c.criticalValue);
        EXPECT_EQ(r.remarks, "備考");
    }
}

// The layout is name:magicKind,level:mentalPointCost,bulletsPerUse:power:effect:remarks. Each
// comma group reads only as many numbers as it has fields, so 3,9 keeps 3 and 1,2,3 keeps 1 and 2.
TEST(BulletDataTest, ReadsEveryField) {
    auto fields = [](const BulletData& b) {
        return std::make_tuple(b.name, b.magicKind, b.level, b.mentalPointCost, b.bulletsPerUse, b.power, b.effect,
                               b.remarks);
    };
    using BulletFields = decltype(fields(std::declval<BulletData>()));
    struct Case {
        const char* label;
        std::string line;
        BulletFields expected;
    };
    const Case cases[] = {
        {"full", "貫通弾:魔動機術,3:1,1:20:命中+2:備考", {"貫通弾", "魔動機術", 3, 1, 1, 20, "命中+2", "備考"}},
        {"short line", "貫通弾:魔動機術", {"貫通弾", "魔動機術", 0, 0, 0, 0, "", ""}},
        {"surplus separators",
         "貫通弾:魔動機術,3,9:1,2,3:20:命中+2:a:b",
         {"貫通弾", "魔動機術", 3, 1, 2, 20, "命中+2", "a:b"}},
        {"signed numbers", "回復弾:魔動機術,+2:-1,+1:-10::", {"回復弾", "魔動機術", 2, -1, 1, -10, "", ""}},
        {"empty fields", ":,:,:::", {"", "", 0, 0, 0, 0, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fields(ParseLine<BulletData>(c.line)), c.expected);
    }
}

// An absent or empty list still yields one empty candidate rather than an empty vector, and commas
// keep empty items in place.
TEST(BaseDataTest, ReadsCandidates) {
    struct Case {
        const char* label;
        std::string line;
        std::string name;
        List sheetCandidates;
        List editorCandidates, editorSecond;
    };
    const Case cases[] = {
        {"full", "先制:スカウト/敏捷度,ウォーリーダー/敏捷度", "先制",
         {"スカウト/敏捷度", "ウォーリーダー/敏捷度"}, {"スカウト/敏捷度", "ウォーリーダー/敏捷度"}, {""}},
        {"no colon", "先制", "先制", {""}, {""}, {""}},
        // sheetwright keeps a ":" inside the last candidate; the editor cuts a
        // second list there.
        {"colon inside the list", "魔物知識:セージ/知力,x/y:z/w", "魔物知識",
         {"セージ/知力", "x/y:z/w"}, {"セージ/知力", "x/y"}, {"z/w"}},
        {"empty items", "a:,b,", "a", {"", "b", ""}, {"", "b", ""}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BaseData r = ParseLine<BaseData>(c.line);
        EXPECT_EQ(r.name, c.name);
#ifdef DATAWRIGHT
        EXPECT_EQ(r.candidates, c.editorCandidates);
        EXPECT_EQ(r.secondList, c.editorSecond);
#else
        EXPECT_EQ(r.candidates, c.sheetCandidates);
#endif
    }
}

TEST(JudgeDataTest, ReadsCandidatesAndTime) {
    struct Case {
        const char* label;
        std::string line;
        std::string name;
        List sheetCandidates;
        std::string sheetTime;
        List editorCandidates, editorSecond;
        std::string editorTime;
    };
    const Case cases[] = {
        {"full", "聞き耳:スカウト/知力,レンジャー/知力:1分", "聞き耳",
         {"スカウト/知力", "レンジャー/知力"}, "1分", {"スカウト/知力", "レンジャー/知力"}, {"1分"}, ""},
        {"editor layout", "聞き耳:スカウト/知力:x,y:1分:余り", "聞き耳",
         {"スカウト/知力"}, "x,y:1分:余り", {"スカウト/知力"}, {"x", "y"}, "1分:余り"},
        {"short line", "聞き耳", "聞き耳", {""}, "", {""}, {""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        JudgeData r = ParseLine<JudgeData>(c.line);
        EXPECT_EQ(r.name, c.name);
#ifdef DATAWRIGHT
        EXPECT_EQ(r.candidates, c.editorCandidates);
        EXPECT_EQ(r.secondList, c.editorSecond);
        EXPECT_EQ(r.time, c.editorTime);
#else
        EXPECT_EQ(r.candidates, c.sheetCandidates);
        EXPECT_EQ(r.time, c.sheetTime);
#endif
    }
}

#ifndef DATAWRIGHT
// The layout is name:candidates:time:power. The power reads only its own piece and keeps its sign,
// so -5 stays -5 and an empty power reads 0.
TEST(JudgeItemDataTest, ReadsEveryField) {
    struct Case {
        const char* label;
        std::string line;
        std::string name;
        List candidates;
        std::string time;
        int power;
    };
    const Case cases[] = {
        {"full", "解錠:スカウト/器用度,シーフ/器用度:1分:10", "解錠", {"スカウト/器用度", "シーフ/器用度"}, "1分", 10},
        {"short line", "解錠:スカウト/器用度", "解錠", {"スカウト/器用度"}, "", 0},
        {"surplus colons end the power", "罠:a/b:10秒:+20:x", "罠", {"a/b"}, "10秒", 20},
        {"signed power", "毒:a/b::-5", "毒", {"a/b"}, "", -5},
        {"empty fields", ":::", "", {""}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        JudgeItemData r = ParseLine<JudgeItemData>(c.line);
        EXPECT_EQ(std::tie(r.name, r.candidates, r.time, r.power), std::tie(c.name, c.candidates, c.time, c.power));
    }
}
#else
TEST(JudgeItemDataTest, SheetwrightOnly) { GTEST_SKIP() << "datawright has no tool checks"; }
#endif

// The layout is name:category:duration:effect:remarks, with the duration read as a signed number
// and the remarks keeping later colons.
TEST(EffectDataTest, ReadsEveryField) {
    struct Case {
        const char* label;
        std::string line;
        std::string name, category;
        int duration;
        std::string effect, remarks;
    };
    const Case cases[] = {
        {"full", "熱狂:支援:18:命中+2,回避-2:備考", "熱狂", "支援", 18, "命中+2,回避-2", "備考"},
        {"short line", "熱狂:支援", "熱狂", "支援", 0, "", ""},
        {"surplus colons stay in the remarks", "熱狂:支援:18::a:b", "熱狂", "支援", 18, "", "a:b"},
        {"signed duration", "呪い:妨害:-3::", "呪い", "妨害", -3, "", ""},
        {"empty fields", "::::", "", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EffectData r = ParseLine<EffectData>(c.line);
        EXPECT_EQ(std::tie(r.name, r.category, r.duration, r.effect, r.remarks),
                  std::tie(c.name, c.category, c.duration, c.effect, c.remarks));
    }
}

// The sheet reading keeps only the second piece as the class; the editor reading keeps everything
// after the first colon.
TEST(BeastKindDataTest, ReadsClass) {
    struct Case {
        const char* label;
        std::string line;
        std::string name, sheetClass, editorClass;
    };
    const Case cases[] = {
        {"two fields", "騎獣:ライダー", "騎獣", "ライダー", "ライダー"},
        {"further fields", "騎獣:ライダー:a:b:c:d:e", "騎獣", "ライダー", "ライダー:a:b:c:d:e"},
        {"name only", "騎獣", "騎獣", "", ""},
        {"empty line", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BeastKindData r = ParseLine<BeastKindData>(c.line);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.className, kEditorReading ? c.editorClass : c.sheetClass);
    }
}

// The layout is name:kind:lowest,highest:movement. The editor reading also splits a fifth piece at
// commas into extraList and drops a sixth, and an absent fifth piece gives one empty item.
TEST(BeastDataTest, ReadsEveryField) {
    struct Case {
        const char* label;
        std::string line;
        std::string name, kind;
        int lowest, highest, movement;
        List editorExtra;
    };
    const Case cases[] = {
        {"full", "ホース:騎獣:1,5:20", "ホース", "騎獣", 1, 5, 20, {""}},
        // A line the editor wrote with its list: sheetwright still reads the movement.
        {"editor line with its list", "ペガサス:騎獣:3,7:25:翼,蹄:", "ペガサス", "騎獣", 3, 7, 25, {"翼", "蹄"}},
        {"editor line with a sixth field", "ペガサス:騎獣:3,7:25:翼:無視:も", "ペガサス", "騎獣", 3, 7, 25, {"翼"}},
        {"short line", "ホース:騎獣", "ホース", "騎獣", 0, 0, 0, {""}},
        {"signed numbers and surplus commas", "ゴーレム:魔動:+2,-3,9:+10", "ゴーレム", "魔動", 2, -3, 10, {""}},
        {"empty fields", ":::", "", "", 0, 0, 0, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BeastData r = ParseLine<BeastData>(c.line);
        EXPECT_EQ(std::tie(r.name, r.kind, r.lowestLevel, r.highestLevel, r.movement),
                  std::tie(c.name, c.kind, c.lowest, c.highest, c.movement));
#ifdef DATAWRIGHT
        EXPECT_EQ(r.extraList, c.editorExtra);
#endif
    }
}

// Eleven fields in line order: name:familiar,level, then the two resistances, then
// accuracy,strike,evasion,defence, then hitPoints,mentalPoints.
auto Fields(const BeastPartData& p) {
    return std::make_tuple(p.name, p.familiar, p.level, p.lifeResistance, p.spiritResistance, p.accuracy, p.strike,
                           p.evasion, p.defence, p.hitPoints, p.mentalPoints);
}
using BeastPartFields = decltype(Fields(std::declval<BeastPartData>()));

// Surplus numbers in a group and any piece past the fifth are dropped, and -0 reads as 0.
TEST(BeastPartDataTest, ReadsEveryField) {
    struct Case {
        const char* label;
        std::string line;
        BeastPartFields expected;
    };
    const Case cases[] = {
        {"full", "頭:ワイバーン,5:12,11:14,15,13,7:60,20", {"頭", "ワイバーン", 5, 12, 11, 14, 15, 13, 7, 60, 20}},
        {"short line", "頭:ワイバーン", {"頭", "ワイバーン", 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"field 6 and surplus numbers ignored",
         "胴:ワイバーン,5,9:1,2,3:1,2,3,4,5:5,6,7:無視:も",
         {"胴", "ワイバーン", 5, 1, 2, 1, 2, 3, 4, 5, 6}},
        {"signed numbers", "尾:ワーム,+3:-1,+2:+4,-5,0,-0:+30,-0", {"尾", "ワーム", 3, -1, 2, 4, -5, 0, 0, 30, 0}},
        {"empty fields", ":,:,:,,,:,", {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Fields(ParseLine<BeastPartData>(c.line)), c.expected);
    }
}

// A key is part:familiar:level. The level is compared as a number, so 05 and +5 match 5, while the
// names must match exactly, spaces included, and a key missing its level never matches.
TEST(BeastPartDataTest, MatchesPartFamiliarAndLevel) {
    const BeastPartData part = ParseLine<BeastPartData>("頭:ワイバーン,5:12,11:14,15,13,7:60,20");
    struct Case {
        std::string key;
        bool matches;
    };
    const Case cases[] = {
        {"頭:ワイバーン:5", true},  {"頭:ワイバーン:05", true}, {"頭:ワイバーン:+5", true},
        {"頭:ワイバーン:4", false}, {"胴:ワイバーン:5", false}, {"頭:ワーム:5", false},
        {"頭:ワイバーン", false},   {"頭", false},              {"頭 :ワイバーン:5", false},
        {"頭:ワイバーン :5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(part.Matches(c.key), c.matches);
    }
}

// AddOrReplace treats name, familiar and level together as the key. The second 頭:ワイバーン level 5
// line removes the first and is appended at the end, while level 1, the 胴 part and the ワーム
// familiar stay separate records.
TEST(BeastPartDataTest, TableReplacesOnlyTheSameKey) {
    DataTable<BeastPartData> table;
    for (const std::string line : {"頭:ワイバーン,1:1,1:1,1,1,1:10,1", "頭:ワイバーン,5:5,5:5,5,5,5:50,5",
                                   "胴:ワイバーン,5:6,6:6,6,6,6:60,6", "頭:ワーム,5:7,7:7,7,7,7:70,7",
                                   "頭:ワイバーン,5:9,9:9,9,9,9:90,9"}) {
        table.AddOrReplace(ParseLine<BeastPartData>(line));
    }
    std::vector<std::tuple<std::string, std::string, int, int>> keys;
    for (const BeastPartData& r : table.records) keys.emplace_back(r.name, r.familiar, r.level, r.hitPoints);
    const std::vector<std::tuple<std::string, std::string, int, int>> expected = {
        {"頭", "ワイバーン", 1, 10},
        {"胴", "ワイバーン", 5, 60},
        {"頭", "ワーム", 5, 70},
        {"頭", "ワイバーン", 5, 90},  // the later level-5 line, moved to the end
    };
    EXPECT_EQ(keys, expected);
    // Lookup accepts the same key forms as Matches, so 05 finds the level 5 record with 90 hit
    // points. A key that matches nothing gives a record with an empty familiar.
    EXPECT_EQ(table.FindByName("頭:ワイバーン:05").hitPoints, 90);
    EXPECT_EQ(table.FindByName("頭:ワイバーン:1").hitPoints, 10);
    EXPECT_EQ(table.FindByName("頭").familiar, "");
}

// The sheet reading splits the kind from the code at the second colon, with the code keeping later
// colons; the editor reading keeps kind and code together in code.
TEST(BeastEquipDataTest, ReadsKindThenCode) {
    struct Case {
        const char* label;
        std::string line;
        std::string name, sheetKind, sheetCode, editorCode;
    };
    const Case cases[] = {
        {"full", "鞍:騎獣:命中+1", "鞍", "騎獣", "命中+1", "騎獣:命中+1"},
        {"two fields", "鞍:騎獣", "鞍", "騎獣", "", "騎獣"},
        {"surplus colons stay in the code", "鞍:騎獣:a:b", "鞍", "騎獣", "a:b", "騎獣:a:b"},
        {"name only", "鞍", "鞍", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BeastEquipData r = ParseLine<BeastEquipData>(c.line);
        EXPECT_EQ(r.name, c.name);
#ifdef DATAWRIGHT
        EXPECT_EQ(r.code, c.editorCode);
#else
        EXPECT_EQ(r.kind, c.sheetKind);
        EXPECT_EQ(r.code, c.sheetCode);
#endif
    }
}

#ifndef DATAWRIGHT
// The whole line, colons and commas included, is the name, and an empty line gives an empty name.
TEST(NameDataTest, WholeLineIsTheName) {
    for (const std::string line : {"炎", "a:b,c", ""}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseLine<NameData>(line).name, line);
    }
}
#else
TEST(NameDataTest, SheetwrightOnly) { GTEST_SKIP() << "datawright reads no name lists"; }
#endif

}  // namespace
