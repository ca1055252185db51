/*
 * Tests LoadDatabase, which reads an index whose lines name a section and, after ':',
 * comma-separated files, and fills the shared database tables and duplicateTable from them. The
 * fixture resets that shared state before and after each test. LoadIndex writes an index into a
 * temporary folder and loads it. Further tests cover the built-in rulebook list and
 * DatabaseFolderPath, and, when SW_SAMPLE is set, a full sample database.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "records/Database.h"
#include "records/DatabaseIndex.h"
#include "records/TextFile.h"
#include "tests/support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;

template <class T>
Strings NamesOf(const DataTable<T>& table) {
    Strings names;
    for (const T& record : table.records) names.push_back(record.name);
    return names;
}

class Database : public ::testing::Test {
protected:
    // The tables are shared, so each test starts empty and leaves nothing behind for the next.
    void SetUp() override { ResetDatabaseForTests(); }
    void TearDown() override { ResetDatabaseForTests(); }

    // Writes the index with every "*" replaced by the folder's path. ("*" is
    // below 0x40, so it is never the second byte of a double-byte character.)
    void LoadIndex(const std::string& index) {
        std::string expanded;
        for (char c : index) expanded += c == '*' ? folder.Path() + "/" : std::string(1, c);
        folder.Write("index.txt", expanded);
        LoadDatabase(folder.File("index.txt"));
    }

    TempFolder folder;
};

TEST_F(Database, SectionOnSeveralLinesAndFiles) {
    folder.Write("w1.txt", "剣:1:2\r\n槍:1:2\r\n");
    folder.Write("w2.txt", "斧:1:2\r\n");
    folder.Write("w3.txt", "弓:1:2\r\n剣:9:9\r\n");
    // w1 and w2 load in that order, the blank index line is skipped, and w3's 剣 replaces w1's and
    // moves last.
    LoadIndex("武器:*w1.txt,*w2.txt\r\n\r\n武器:*w3.txt\r\n");
    EXPECT_EQ(NamesOf(database.weapons), (Strings{"槍", "斧", "弓", "剣"}));
    EXPECT_TRUE(database.weaponCategories.records.empty());
}

TEST_F(Database, SectionNamesMatchWhole) {
    folder.Write("a.txt", "片手剣\r\n");
    folder.Write("b.txt", "火\r\n");
    folder.Write("c.txt", "竜\r\n");
    folder.Write("d.txt", "噛みつき\r\n");
    // Only the exact name 武器カテゴリ fills a table from a.txt: a trailing blank, a shorter prefix or
    // an unknown name loads nothing.
    LoadIndex(
        "武器カテゴリ:*a.txt\n武器 :*a.txt\n武:*a.txt\n属性:*b.txt\n敵種族:*c.txt\n攻撃方法:*d.txt\n"
        "未知:*a.txt\n");
    EXPECT_EQ(NamesOf(database.weaponCategories), Strings{"片手剣"});
    EXPECT_TRUE(database.weapons.records.empty());
    EXPECT_TRUE(database.protectorCategories.records.empty());
    // One kind, three tables kept apart.
    EXPECT_EQ(NamesOf(database.attributes), Strings{"火"});
    EXPECT_EQ(NamesOf(database.enemyTribes), Strings{"竜"});
    EXPECT_EQ(NamesOf(database.attackMethods), Strings{"噛みつき"});
}

TEST_F(Database, LinesWithoutFilesLoadNothingButCountForTheRulebooks) {
    folder.Write("w.txt", "剣:1\r\n");
    LoadIndex("武器:\r\n武器\r\n武器: *w.txt\r\n");  // a leading blank is part of the path
    // A line without a path and a line without ':' load no weapons. Yet the index holds non-empty
    // lines, and the six built-in rulebooks are expected to be loaded.
    EXPECT_TRUE(database.weapons.records.empty());
    EXPECT_EQ(database.builtinRulebooks.records.size(), 6u);
}

TEST_F(Database, IndexOfEmptyLinesOrNoIndex) {
    LoadIndex("\r\n\r\n\n");
    // An index of only empty lines gives no built-in rulebooks.
    EXPECT_TRUE(database.builtinRulebooks.records.empty());
    EXPECT_TRUE(LoadDatabase(folder.File("index.txt")));  // read, though it names nothing
    // Failed loads return false and, as the next check shows, do not load the rulebooks.
    EXPECT_FALSE(LoadDatabase(folder.File("missing.txt")));
    EXPECT_FALSE(LoadDatabase(folder.Path()));  // a folder is no index
    EXPECT_TRUE(database.builtinRulebooks.records.empty());
    LoadIndex("どれでもない:\r\n");
    // A non-empty line naming no known section still brings the six books in.
    EXPECT_EQ(database.builtinRulebooks.records.size(), 6u);
}

// The folder a start looked in for the index is named in full: it is the
// working directory's, which a shortcut may have set elsewhere.
TEST(DatabaseIndex, TheFolderLookedInIsNamedInFull) {
    TempFolder start;
    ASSERT_TRUE(CreateFolder(start.File("Database")));
    start.Write("Database/目印.txt", "x");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory is restored before any check, so a failing check leaves the process
    // where it was.
    std::filesystem::current_path(NativePath(start.Path()));
    const std::string folder = DatabaseFolderPath();
    std::filesystem::current_path(previous);
    // This is checked after leaving the folder, so it passes only if the returned path is
    // absolute.
    EXPECT_TRUE(FileExists(folder + "\\目印.txt")) << folder;
    // The message ends with that same full path.
    EXPECT_EQ(DatabaseNotReadText(folder), "データベースが読めません: " + folder);
}

TEST_F(Database, DuplicateGroups) {
    folder.Write("dup.txt", "武器:A,B\r\n武器:B,A\r\n武器:A,B\r\n武器:A\r\n装飾品:X,,Y\r\n防具\r\n");
    LoadIndex("重複テーブル:*dup.txt\r\n");
    using Groups = std::set<DuplicateTable::Group>;
    // Groups are kept as a set: the repeated A,B collapses, while B,A stays apart because member
    // order counts.
    EXPECT_EQ(duplicateTable.GetDuplicates("武器"), (Groups{{"A"}, {"A", "B"}, {"B", "A"}}));
    const Groups weapons = duplicateTable.GetDuplicates("武器");
    EXPECT_EQ(*weapons.begin(), (DuplicateTable::Group{"A"}));  // a prefix comes first
    // An empty member between commas is kept. A line with no ':' gives one group holding one empty
    // member, and an unknown section gives none.
    EXPECT_EQ(duplicateTable.GetDuplicates("装飾品"), (Groups{{"X", "", "Y"}}));
    EXPECT_EQ(duplicateTable.GetDuplicates("防具"), (Groups{{""}}));
    EXPECT_TRUE(duplicateTable.GetDuplicates("武").empty());
}

TEST_F(Database, BuiltinRulebookResource) {
    const std::string text = BuiltinRulebookText();
    ASSERT_EQ(text.size(), 188u);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_NE(text.back(), '\n');

    LoadBuiltinRulebooks(text);
    LoadBuiltinRulebooks(text);  // loading again keeps six books in list order
    const auto& books = database.builtinRulebooks.records;
    ASSERT_EQ(books.size(), 6u);
    const struct {
        const char* name;
        const char* label;
    } expected[] = {
        {"ルールブックⅠ", "旧版"},         {"ルールブックⅠ改訂版", "Ⅰ改"}, {"ルールブックⅡ", "２"},
        {"ルールブックⅡ改訂版", "Ⅱ改"}, {"ルールブックⅢ", "３"},         {"ルールブックⅢ改訂版", "Ⅲ改"},
    };
    for (std::size_t i = 0; i < books.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(books[i].name, expected[i].name);
        EXPECT_EQ(books[i].shortLabel, expected[i].label);
        EXPECT_EQ(books[i].code.size(), i < 5 ? 10u : 0u);
    }
}

TEST_F(Database, BuiltinListStopsAtAZeroByte) {
    const char bytes[] = "本A:a:1\n本B:b:2\0本C:c:3\n\n";
    // Subtracting one from sizeof drops only the literal's own terminator. The embedded zero byte
    // stays in the text, and loading stops there, leaving 本C out.
    LoadBuiltinRulebooks(std::string(bytes, sizeof bytes - 1));
    EXPECT_EQ(NamesOf(database.builtinRulebooks), (Strings{"本A", "本B"}));
}

// The invented sample database, converted into the build folder.
TEST_F(Database, SampleDatabaseFillsEveryTable) {
    const char* sample = std::getenv("SW_SAMPLE");
    // Runs only where SW_SAMPLE names a folder. LoadDatabase() with no argument is called while
    // the working directory is set there, and the directory is restored at once.
    if (!sample) GTEST_SKIP() << "SW_SAMPLE is not set";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(sample);
    LoadDatabase();
    std::filesystem::current_path(previous);

    const struct {
        const char* section;
        std::size_t count;
    } tables[] = {
        {"性別", database.sexes.records.size()},
        {"種族", database.tribes.records.size()},
        {"種族特徴", database.traits.records.size()},
        {"生まれ", database.births.records.size()},
        {"URL", database.urls.records.size()},
        {"信仰", database.faiths.records.size()},
        {"経験点テーブル", database.skillTables.records.size()},
        {"技能", database.skills.records.size()},
        {"戦闘特技", database.battleSkills.records.size()},
        {"改訂戦闘特技", database.revisedBattleSkills.records.size()},
        {"自動習得戦闘特技", database.autoBattleSkills.records.size()},
        {"改訂自動習得戦闘特技", database.revisedAutoBattleSkills.records.size()},
        {"秘伝", database.secretBattleSkills.records.size()},
        {"術種別", database.techniqueKinds.records.size()},
        {"術", database.techniques.records.size()},
        {"言語", database.languages.records.size()},
        {"ランク", database.ranks.records.size()},
        {"武器カテゴリ", database.weaponCategories.records.size()},
        {"武器", database.weapons.records.size()},
        {"防具カテゴリ", database.protectorCategories.records.size()},
        {"防具", database.protectors.records.size()},
        {"部位", database.parts.records.size()},
        {"装飾品分類", database.ornamentKinds.records.size()},
        {"装飾品", database.ornaments.records.size()},
        {"道具分類", database.itemKinds.records.size()},
        {"道具", database.items.records.size()},
        {"魔法種別", database.magicKinds.records.size()},
        {"魔法", database.magics.records.size()},
        {"弾丸", database.bullets.records.size()},
        {"基準値", database.bases.records.size()},
        {"判定", database.judges.records.size()},
        {"判定道具", database.judgeItems.records.size()},
        {"効果分類", database.effectKinds.records.size()},
        {"効果", database.effects.records.size()},
        {"コード", database.codes.records.size()},
        {"宣言特技", database.declarations.records.size()},
        {"使役分類", database.beastKinds.records.size()},
        {"使役", database.beasts.records.size()},
        {"使役部位", database.beastParts.records.size()},
        {"使役装備", database.beastEquips.records.size()},
        {"ダイス", database.dice.records.size()},
        {"属性", database.attributes.records.size()},
        {"敵種族", database.enemyTribes.records.size()},
        {"攻撃方法", database.attackMethods.records.size()},
        {"サプリメント", database.supplements.records.size()},
        {"称号", database.titles.records.size()},
        {"組み込み", database.builtinRulebooks.records.size()},
        {"重複テーブル", duplicateTable.GetDuplicates("武器").size() + duplicateTable.GetDuplicates("防具").size() +
                             duplicateTable.GetDuplicates("装飾品").size()},
    };
    // Every section must give at least one record; the duplicate table counts the groups of its
    // three sections together.
    for (const auto& table : tables) {
        SCOPED_TRACE(table.section);
        EXPECT_GT(table.count, 0u);
    }
    EXPECT_EQ(database.builtinRulebooks.records.size(), 6u);
}

}  // namespace
