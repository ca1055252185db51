/*
 * Checks how each character record kind of the game database reads one database line: every test
 * passes a line to a fresh record's Parse and compares the fields it splits out, and some also
 * cover defaults, equality and how a DataTable replaces and finds records by key. The file is
 * built two ways. With DATAWRIGHT defined, some kinds keep their codes as one text, a static check
 * requires three record kinds to stay undefined, and kEditorReading picks the editor's expected
 * conditions. Each case table names its input line with SCOPED_TRACE, so a failure shows which
 * line went wrong.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "records/CharacterRecords.h"
#include "records/DataTable.h"
#include "records/Reading.h"

#ifdef DATAWRIGHT
// The editor has no secret techniques, rulebooks or titles: these names
// must stay undefined in its reading.
class SecretBattleSkillData;
// Declaring the names as incomplete types lets the static check below compile; it fails only if
// the included headers also define them.
class RulebookData;
class TitleData;
#endif

namespace {

#ifdef DATAWRIGHT
// The partial specialization is chosen only when sizeof(T) is well formed, which needs a complete
// type; for a merely declared class, substitution fails and the primary false_type is used.
template <class T, class = void>
struct IsDefined : std::false_type {};
template <class T>
struct IsDefined<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

// Stops the editor build if the records header gives a full definition for any of the three kinds.
static_assert(!IsDefined<SecretBattleSkillData>::value && !IsDefined<RulebookData>::value &&
                  !IsDefined<TitleData>::value,
              "sheetwright-only record kinds leak into the editor's reading");
#endif

using Texts = std::vector<std::string>;
using Conditions = std::vector<std::pair<std::string, int>>;

// Parses into a default-constructed record, so no earlier Parse can leave anything behind; the
// test of AutoBattleSkillData shows that reusing a record adds to its conditions.
template <class T>
T ParseLine(const std::string& line) {
    T record;
    record.Parse(line);
    return record;
}

// Every default is empty except LanguageData, whose speakable and readable both start at 1; a
// failed table lookup returns that default (see UnknownLanguageCanBeSpokenAndRead).
TEST(CharacterRecordsTest, DefaultRecordsAreEmptyButLanguagesCanBeSpokenAndRead) {
    TribeData tribe;
    EXPECT_EQ(tribe.name, "");
    EXPECT_EQ(tribe.shortLabel, "");
    EXPECT_TRUE(tribe.raceTraits.empty());
    EXPECT_TRUE(tribe.abilityDice.empty());
    EXPECT_TRUE(BirthData().baseValueDice.empty());
    EXPECT_TRUE(SkillTableData().values.empty());
    EXPECT_TRUE(AutoBattleSkillData().conditions.empty());
    EXPECT_EQ(BattleSkillData().flag, 0);

    LanguageData language;
    EXPECT_EQ(language.name, "");
    EXPECT_EQ(language.speakable, 1);
    EXPECT_EQ(language.readable, 1);
}

// Only the first comma splits: everything after it, further commas included, is the short label,
// so "男,M,X" gives "男" and "M,X". A colon is not a separator, and the spaces around the parts are
// kept.
TEST(CharacterRecordsTest, SexDataSplitsAtCommaIntoNameAndShortLabel) {
    struct Case {
        std::string line, name, shortLabel;
    } cases[] = {
        {"男,M", "男", "M"},
        {"男", "男", ""},
        {"男,M,X", "男", "M,X"},
        {",M", "", "M"},
        {"", "", ""},
        {"男:M", "男:M", ""},
        {" 女 , F ", " 女 ", " F "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SexData sex = ParseLine<SexData>(c.line);
        EXPECT_EQ(sex.name, c.name);
        EXPECT_EQ(sex.GetValue(), c.shortLabel);
    }
}

// The line's colon fields are name and label, traits, and dice. The dice are always padded to six,
// and the sixth takes the rest of the line, so "1,2,3,4,5,6,7:z" ends in "6,7:z". An empty traits
// field still gives one empty trait, not an empty list.
TEST(CharacterRecordsTest, TribeDataReadsLabelTraitsAndSixAbilityDice) {
    struct Case {
        std::string line, name, shortLabel;
        Texts traits, dice;
    } cases[] = {
        {"人間,Hu:剣の加護,器用:2d,2d,1d+6,2d,2d,2d", "人間", "Hu", {"剣の加護", "器用"},
         {"2d", "2d", "1d+6", "2d", "2d", "2d"}},
        {"人間,Hu:剣の加護:1d,2d,3d", "人間", "Hu", {"剣の加護"}, {"1d", "2d", "3d", "", "", ""}},
        {"人間", "人間", "", {""}, {"", "", "", "", "", ""}},
        {"人間,Hu::", "人間", "Hu", {""}, {"", "", "", "", "", ""}},
        {"人間,Hu:a,,b:", "人間", "Hu", {"a", "", "b"}, {"", "", "", "", "", ""}},
        {"人間,Hu,X:a:1,2,3,4,5,6,7:z", "人間", "Hu,X", {"a"}, {"1", "2", "3", "4", "5", "6,7:z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TribeData tribe = ParseLine<TribeData>(c.line);
        EXPECT_EQ(tribe.name, c.name);
        EXPECT_EQ(tribe.GetValue(), c.shortLabel);
        EXPECT_EQ(tribe.GetFeatures(), c.traits);
        EXPECT_EQ(tribe.GetAbilityDice(), c.dice);
    }
}

// "人間,Hu::2d" has an empty traits field, which reads as one trait named ""; looking up that empty
// name finds no trait and returns a default record with no text.
TEST(CharacterRecordsTest, EmptyRaceTraitFindsTheDefaultTrait) {
    DataTable<TraitData> traits;
    traits.AddOrReplace(ParseLine<TraitData>("暗視:視覚+1"));
    TribeData tribe = ParseLine<TribeData>("人間,Hu::2d");

    TraitData found = traits.FindByName(tribe.GetFeatures()[0]);
    EXPECT_EQ(found.name, "");
#ifdef DATAWRIGHT
    EXPECT_EQ(found.text, "");
#else
    EXPECT_EQ(found.GetTextForLevel(11), "");
#endif
}

// The sheet build splits three codes and leaves the rest, further colons included, in the level-11
// code. The editor keeps everything after the name's colon as one text.
TEST(CharacterRecordsTest, TraitDataReadsThreeCodesOrOneEditorText) {
    struct Case {
        std::string line, name, basic, level6, level11;
        std::string editorText;
    } cases[] = {
        {"暗視:視覚+1:視覚+2:視覚+3", "暗視", "視覚+1", "視覚+2", "視覚+3", "視覚+1:視覚+2:視覚+3"},
        {"暗視:視覚+1", "暗視", "視覚+1", "", "", "視覚+1"},
        {"暗視", "暗視", "", "", "", ""},
        {"暗視:::c", "暗視", "", "", "c", "::c"},
        {"暗視:a:b:c:d", "暗視", "a", "b", "c:d", "a:b:c:d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TraitData trait = ParseLine<TraitData>(c.line);
        EXPECT_EQ(trait.name, c.name);
#ifdef DATAWRIGHT
        EXPECT_EQ(trait.text, c.editorText);
#else
        EXPECT_EQ(trait.basicCode, c.basic);
        EXPECT_EQ(trait.codeFromLevel6, c.level6);
        EXPECT_EQ(trait.codeFromLevel11, c.level11);
#endif
    }
}

// The code is chosen by level: 11 and up takes the level-11 code, 6 and up the level-6 code,
// anything lower (negative levels included) the basic code. An empty chosen code falls back to the
// next weaker one: "t:B::E" at level 6 finds no level-6 code and gives "B".
TEST(CharacterRecordsTest, TraitCodeForLevelFallsBackToTheNextWeakerCode) {
#ifdef DATAWRIGHT
    GTEST_SKIP() << "the editor keeps a trait's codes as one text";
#else
    struct Case {
        std::string line;
        int level;
        std::string expected;
    } cases[] = {
        {"t:B:S:E", 0, "B"},  {"t:B:S:E", 5, "B"},   {"t:B:S:E", 6, "S"},  {"t:B:S:E", 10, "S"},
        {"t:B:S:E", 11, "E"}, {"t:B:S:E", 15, "E"},  {"t:B:S:E", -1, "B"}, {"t:B::E", 6, "B"},
        {"t:B::E", 11, "E"},  {"t:B:S:", 11, "S"},   {"t:B", 11, "B"},     {"t:B", 6, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " level " + std::to_string(c.level));
        EXPECT_EQ(ParseLine<TraitData>(c.line).GetTextForLevel(c.level), c.expected);
    }
#endif
}

// The third colon field holds the rest of the line and is split at commas into exactly three dice,
// the last taking what remains. "1,2:x" therefore gives "1", "2:x", "", and "1,2,3,4" gives "3,4"
// as its third die.
TEST(CharacterRecordsTest, BirthDataReadsRaceAndThreeBaseValueDice) {
    struct Case {
        std::string line, name, race;
        Texts dice;
    } cases[] = {
        {"剣士:人間:2d,1d,2d+3", "剣士", "人間", {"2d", "1d", "2d+3"}},
        {"剣士:人間", "剣士", "人間", {"", "", ""}},
        {"剣士", "剣士", "", {"", "", ""}},
        {"剣士:人間:1,2,3,4", "剣士", "人間", {"1", "2", "3,4"}},
        {"剣士:人間:1,2:x", "剣士", "人間", {"1", "2:x", ""}},
        {"::", "", "", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BirthData birth = ParseLine<BirthData>(c.line);
        EXPECT_EQ(birth.name, c.name);
        EXPECT_EQ(birth.GetValue(), c.race);
        EXPECT_EQ(birth.GetFeatures(), c.dice);
    }
}

// The key must be the name, then ":", then exactly the race, with no trimming. With an empty race,
// both the bare name and the name with a trailing ":" match.
TEST(CharacterRecordsTest, BirthDataMatchesNameColonRace) {
    struct Case {
        std::string name, race, key;
        bool matches;
    } cases[] = {
        {"剣士", "人間", "剣士:人間", true},
        {"剣士", "人間", "剣士:エルフ", false},
        {"剣士", "人間", "狩人:人間", false},
        {"剣士", "人間", "剣士", false},
        {"剣士", "人間", "剣士:人間 ", false},
        {"剣士", "人間", "剣士人間", false},
        {"剣士", "人間", ":人間", false},
        {"剣士", "", "剣士", true},
        {"剣士", "", "剣士:", true},
        {"剣士", "", "剣士:人間", false},
        {"", "", "", true},
        // The race is the whole rest of the key, further ":" included.
        {"剣士", "人:間", "剣士:人:間", true},
        {"剣士", "人:間", "剣士:人", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.race + " / " + c.key);
        BirthData birth;
        birth.name = c.name;
        birth.race = c.race;
        EXPECT_EQ(birth.Matches(c.key), c.matches);
    }
}

// Equality compares only the name and the race; the dice are ignored.
TEST(CharacterRecordsTest, BirthDataEqualsOnlyWithTheSameNameAndRace) {
    BirthData a = ParseLine<BirthData>("剣士:人間:1,1,1");
    EXPECT_TRUE(a == ParseLine<BirthData>("剣士:人間:2,2,2"));
    EXPECT_FALSE(a == ParseLine<BirthData>("剣士:エルフ:1,1,1"));
    EXPECT_FALSE(a == ParseLine<BirthData>("狩人:人間:1,1,1"));
    EXPECT_FALSE(a == ParseLine<BirthData>("剣士:"));
}

// The table must use the birth's composite key for both replacing and finding.
TEST(CharacterRecordsTest, BirthTableReplacesAndFindsByNameAndRace) {
    // Adding the same name and race again removes the earlier record and appends the new one.
    // After these four lines the order is エルフ, 狩人, then 剣士:人間 with the dice 9,9,9.
    DataTable<BirthData> births;
    for (const char* line : {"剣士:人間:1,1,1", "剣士:エルフ:2,2,2", "狩人:人間:3,3,3", "剣士:人間:9,9,9"}) {
        births.AddOrReplace(ParseLine<BirthData>(line));
    }

    ASSERT_EQ(births.records.size(), 3u);
    EXPECT_EQ(births.records[0].race, "エルフ");
    EXPECT_EQ(births.records[1].name, "狩人");
    EXPECT_EQ(births.records[2].name, "剣士");
    EXPECT_EQ(births.records[2].race, "人間");
    EXPECT_EQ(births.records[2].baseValueDice, (Texts{"9", "9", "9"}));

    // A key that matches no record returns a default record: empty name and race, and no dice at
    // all.
    struct Case {
        std::string key, name, race;
        Texts dice;
    } cases[] = {
        {"剣士:人間", "剣士", "人間", {"9", "9", "9"}},
        {"剣士:エルフ", "剣士", "エルフ", {"2", "2", "2"}},
        {"狩人:人間", "狩人", "人間", {"3", "3", "3"}},
        {"狩人:エルフ", "", "", {}},
        {"剣士", "", "", {}},
        {"", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        BirthData found = births.FindByName(c.key);
        EXPECT_EQ(found.name, c.name);
        EXPECT_EQ(found.race, c.race);
        EXPECT_EQ(found.baseValueDice, c.dice);
    }

    // A birth without race is the only one that its bare name finds.
    births.AddOrReplace(ParseLine<BirthData>("剣士"));
    // The bare birth's key differs from every name-and-race key, so it is added as a fourth record
    // and does not replace one.
    EXPECT_EQ(births.records.size(), 4u);
    BirthData bare = births.FindByName("剣士");
    EXPECT_EQ(bare.name, "剣士");
    EXPECT_EQ(bare.race, "");
}

// Only the first comma separates name and address: colons stay in both, and later commas stay in
// the address.
TEST(CharacterRecordsTest, UrlDataKeepsColonsOfTheAddress) {
    struct Case {
        std::string line, name, address;
    } cases[] = {
        {"公式,http://example.jp/p[番号].html", "公式", "http://example.jp/p[番号].html"},
        {"公式", "公式", ""},
        {"公式,http://example.jp/?a=1,b=2", "公式", "http://example.jp/?a=1,b=2"},
        {",x", "", "x"},
        {"公式:索引,x", "公式:索引", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        URLData url = ParseLine<URLData>(c.line);
        EXPECT_EQ(url.name, c.name);
        EXPECT_EQ(url.GetValue(), c.address);
    }
}

// These kinds take the whole line as their name, with colons, commas and outer spaces kept, and an
// empty line gives an empty name.
TEST(CharacterRecordsTest, NameOnlyKindsTakeTheWholeLine) {
    for (const std::string line : {"風の神", "風の神:炎,水", " 空白 ", ""}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseLine<FaithData>(line).name, line);
        EXPECT_EQ(ParseLine<TechniqueKindData>(line).name, line);
        EXPECT_EQ(ParseLine<RankData>(line).name, line);
    }
}

// Each comma field is read as an int. A sign and a leading space are accepted, a leading number is
// kept ("12abc" reads 12), text with no number reads 0, and values beyond int are clamped to its
// range. An empty or missing list gives a single 0, and anything after a second colon is dropped.
TEST(CharacterRecordsTest, SkillTableDataReadsEveryValueAsNumber) {
    struct Case {
        std::string line, name;
        std::vector<int> values;
    } cases[] = {
        // First value 0: classes of this table are not adventurer classes.
        {"A:0,1000,1500", "A", {0, 1000, 1500}},
        {"B:500,1000", "B", {500, 1000}},
        {"A:", "A", {0}},
        {"A", "A", {0}},
        {"A:1,,2", "A", {1, 0, 2}},
        {"A:+5,-3, 7,x,12abc", "A", {5, -3, 7, 0, 12}},
        {"A:1,2:3", "A", {1, 2}},
        {"A:99999999999,-99999999999", "A", {2147483647, -2147483647 - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SkillTableData table = ParseLine<SkillTableData>(c.line);
        EXPECT_EQ(table.name, c.name);
        EXPECT_EQ(table.values, c.values);
    }
}

// The first colon field splits at its first comma into name and abbreviation. The second field is
// the experience table, and the code keeps the rest of the line, colons included.
TEST(CharacterRecordsTest, SkillDataReadsAbbreviationTableAndCode) {
    struct Case {
        std::string line, name, abbreviation, table, code;
    } cases[] = {
        {"ファイター,Fi:A:HP+1,命中力+1", "ファイター", "Fi", "A", "HP+1,命中力+1"},
        {"ファイター", "ファイター", "", "", ""},
        {"ファイター,Fi,X:A:c:d", "ファイター", "Fi,X", "A", "c:d"},
        {"---,|", "---", "|", "", ""},
        {":A:", "", "", "A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SkillData skill = ParseLine<SkillData>(c.line);
        EXPECT_EQ(skill.name, c.name);
        EXPECT_EQ(skill.abbreviation, c.abbreviation);
        EXPECT_EQ(skill.experienceTable, c.table);
        EXPECT_EQ(skill.code, c.code);
    }
}

// The first colon field is split at commas, and the flag is 1 only when there are exactly three
// pieces and the third is exactly "1". Padding, a sign, a leading zero or a fourth piece all leave
// it at 0.
TEST(CharacterRecordsTest, BattleSkillFlagIsSetOnlyByExactlyOne) {
    struct Case {
        std::string line, name, rowText;
        int flag;
        std::string code;
    } cases[] = {
        {"全力攻撃,全,1:打撃点+4", "全力攻撃", "全", 1, "打撃点+4"},
        {"全力攻撃", "全力攻撃", "", 0, ""},
        {"全力攻撃,全", "全力攻撃", "全", 0, ""},
        // With two pieces the 1 is the row text, not the flag.
        {"全力攻撃,1:x", "全力攻撃", "1", 0, "x"},
        {"a,b,0:x", "a", "b", 0, "x"},
        {"a,b,01:x", "a", "b", 0, "x"},
        {"a,b,1 :x", "a", "b", 0, "x"},
        {"a,b,+1:x", "a", "b", 0, "x"},
        {"a,b,2:x", "a", "b", 0, "x"},
        {"a,b,:x", "a", "b", 0, "x"},
        {"a,b,1,c:x", "a", "b", 0, "x"},
        {"a,,1:x:y", "a", "", 1, "x:y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BattleSkillData feat = ParseLine<BattleSkillData>(c.line);
        EXPECT_EQ(feat.name, c.name);
        EXPECT_EQ(feat.rowText, c.rowText);
        EXPECT_EQ(feat.flag, c.flag);
        EXPECT_EQ(feat.code, c.code);
    }
}

// Each comma item splits at its first ">=": the left side is the class, and the right side is read
// as a signed int, with text after a further ">=" ignored. An item with no ">=" gets level 0, and
// an empty field still gives one empty condition.
TEST(CharacterRecordsTest, AutoBattleSkillDataReadsClassLevelConditions) {
    struct Case {
        std::string line, name;
        Conditions conditions;
        std::string code;
    } cases[] = {
        {"追加攻撃:ファイター>=3,スカウト>=2:命中力+1", "追加攻撃", {{"ファイター", 3}, {"スカウト", 2}}, "命中力+1"},
        {"追加攻撃", "追加攻撃", {{"", 0}}, ""},
        {"追加攻撃::x", "追加攻撃", {{"", 0}}, "x"},
        {"a:ファイター:x", "a", {{"ファイター", 0}}, "x"},
        {"a:ファイター>=x:c", "a", {{"ファイター", 0}}, "c"},
        {"a:ファイター>=3>=5:c", "a", {{"ファイター", 3}}, "c"},
        {"a:ファイター>=+3,スカウト>=-1:c", "a", {{"ファイター", 3}, {"スカウト", -1}}, "c"},
        {"a:冒険者レベル>=5,:c:d", "a", {{"冒険者レベル", 5}, {"", 0}}, "c:d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AutoBattleSkillData feat = ParseLine<AutoBattleSkillData>(c.line);
        EXPECT_EQ(feat.name, c.name);
        EXPECT_EQ(feat.conditions, c.conditions);
        EXPECT_EQ(feat.code, c.code);
    }
}

// datawright's splitter cuts at a lone ">" or "=" as well.
TEST(CharacterRecordsTest, AutoBattleSkillConditionsWithStrayComparisonBytes) {
    // The sheet splits only at ">=", so "f>>=3" gives class "f>" at level 3. The editor's reading
    // keeps only the text before the first '>' or '=' and, in these cases, level 3 only for a
    // clean ">=".
    struct Case {
        std::string line;
        Conditions sheet, editor;
    } cases[] = {
        {"a:f=3:c", {{"f=3", 0}}, {{"f", 0}}},
        {"a:f>3:c", {{"f>3", 0}}, {{"f", 0}}},
        {"a:f>>=3:c", {{"f>", 3}}, {{"f", 0}}},
        {"a:f>=3,g=2:c", {{"f", 3}, {"g=2", 0}}, {{"f", 3}, {"g", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AutoBattleSkillData feat = ParseLine<AutoBattleSkillData>(c.line);
        EXPECT_EQ(feat.conditions, kEditorReading ? c.editor : c.sheet);
        EXPECT_EQ(feat.code, "c");
    }
}

// A second Parse on the same record adds its conditions after the earlier ones, but the table's
// values are cleared and read again.
TEST(CharacterRecordsTest, ParseAppendsConditionsButReplacesTableValues) {
    AutoBattleSkillData feat = ParseLine<AutoBattleSkillData>("a:f>=1:c");
    feat.Parse("b:g>=2:d");
    EXPECT_EQ(feat.conditions, (Conditions{{"f", 1}, {"g", 2}}));

    SkillTableData table = ParseLine<SkillTableData>("A:1,2,3");
    table.Parse("B:4");
    EXPECT_EQ(table.values, (std::vector<int>{4}));
}

#ifndef DATAWRIGHT
// Everything after the first comma of the first field is the group, commas included, and the code
// keeps later colons.
TEST(CharacterRecordsTest, SecretBattleSkillDataReadsGroupAndCode) {
    struct Case {
        std::string line, name, group, code;
    } cases[] = {
        {"奥義,流派A:命中力+2", "奥義", "流派A", "命中力+2"},
        {"奥義", "奥義", "", ""},
        {"奥義,流派A,B:x:y", "奥義", "流派A,B", "x:y"},
        {",流派:", "", "流派", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SecretBattleSkillData secret = ParseLine<SecretBattleSkillData>(c.line);
        EXPECT_EQ(secret.name, c.name);
        EXPECT_EQ(secret.group, c.group);
        EXPECT_EQ(secret.code, c.code);
    }
}
#endif

// The sheet build reads the kind from the second field and keeps the rest as code. The editor
// keeps everything after the name, so "a::c" gives the text ":c".
TEST(CharacterRecordsTest, TechniqueDataReadsKindAndCodeOrOneEditorText) {
    struct Case {
        std::string line, name, kind, code;
        std::string editorText;
    } cases[] = {
        {"練技a:練技:筋力+2", "練技a", "練技", "筋力+2", "練技:筋力+2"},
        {"a:b:c:d", "a", "b", "c:d", "b:c:d"},
        {"a", "a", "", "", ""},
        {"a::c", "a", "", "c", ":c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TechniqueData technique = ParseLine<TechniqueData>(c.line);
        EXPECT_EQ(technique.name, c.name);
#ifdef DATAWRIGHT
        EXPECT_EQ(technique.text, c.editorText);
#else
        EXPECT_EQ(technique.kind, c.kind);
        EXPECT_EQ(technique.code, c.code);
#endif
    }
}

// Both words are searched as substrings of everything after the first colon, in any order and with
// any other text around them. "x:a:会話" is therefore speakable, while "x:会:話" splits the word and
// sets neither flag.
TEST(CharacterRecordsTest, LanguageFlagsComeFromWordsAnywhereInTheField) {
    struct Case {
        std::string line, name;
        int speakable, readable;
    } cases[] = {
        {"交易共通語:会話読文", "交易共通語", 1, 1},
        {"x:読文会話", "x", 1, 1},
        {"x:○会話/○読文(注)", "x", 1, 1},
        {"x:読文", "x", 0, 1},
        {"x:会話", "x", 1, 0},
        {"x:", "x", 0, 0},
        {"x", "x", 0, 0},
        {"x:会:話", "x", 0, 0},
        {"x:a:会話", "x", 1, 0},
        // ％ﾇ文 (81 93 C7 95 B6) holds the bytes of 読文 (93 C7 95 B6), not the word.
        {"x:％ﾇ文", "x", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LanguageData language = ParseLine<LanguageData>(c.line);
        EXPECT_EQ(language.name, c.name);
        EXPECT_EQ(language.speakable, c.speakable);
        EXPECT_EQ(language.readable, c.readable);
    }
}

// A name not in the table returns a default LanguageData, which can be both spoken and read.
TEST(CharacterRecordsTest, UnknownLanguageCanBeSpokenAndRead) {
    DataTable<LanguageData> languages;
    languages.AddOrReplace(ParseLine<LanguageData>("魔法文明語:読文"));

    LanguageData unknown = languages.FindByName("妖精語");
    EXPECT_EQ(unknown.name, "");
    EXPECT_EQ(unknown.speakable, 1);
    EXPECT_EQ(unknown.readable, 1);

    LanguageData known = languages.FindByName("魔法文明語");
    EXPECT_EQ(known.speakable, 0);
    EXPECT_EQ(known.readable, 1);
}

#ifndef DATAWRIGHT
// Only colons separate here, so a comma stays in the name, and the code keeps any colons after the
// label.
TEST(CharacterRecordsTest, RulebookDataReadsShortLabelAndCode) {
    struct Case {
        std::string line, name, shortLabel, code;
    } cases[] = {
        {"基本ルールブックI:I:4000000001", "基本ルールブックI", "I", "4000000001"},
        {"基本", "基本", "", ""},
        {"基本:S", "基本", "S", ""},
        {"基本:S:123:456", "基本", "S", "123:456"},
        {"基本,x:S:1", "基本,x", "S", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RulebookData book = ParseLine<RulebookData>(c.line);
        EXPECT_EQ(book.name, c.name);
        EXPECT_EQ(book.shortLabel, c.shortLabel);
        EXPECT_EQ(book.code, c.code);
    }
}

// The name is the whole first colon field, so comma-separated word forms stay in it, and the
// reference keeps any further colons.
TEST(CharacterRecordsTest, TitleDataKeepsTheWordFormsInTheName) {
    struct Case {
        std::string line, name, honour, reference;
    } cases[] = {
        {"勇者,ゆうしゃ:50:p.12", "勇者,ゆうしゃ", "50", "p.12"},
        {"勇者", "勇者", "", ""},
        {"勇者:50:p.12:追記", "勇者", "50", "p.12:追記"},
        {"::", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TitleData title = ParseLine<TitleData>(c.line);
        EXPECT_EQ(title.name, c.name);
        EXPECT_EQ(title.honour, c.honour);
        EXPECT_EQ(title.reference, c.reference);
    }
}
#else
// Keeps the test listed in the editor build but reports it as skipped.
TEST(CharacterRecordsTest, SecretTechniquesRulebooksAndTitlesAreSheetwrightOnly) {
    GTEST_SKIP() << "datawright reads no secret techniques, rulebooks or titles";
}
#endif

}  // namespace
