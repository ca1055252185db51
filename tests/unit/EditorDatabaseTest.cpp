#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editor/EditorDatabase.h"
#include "records/TextFile.h"
#include "tests/support/EditorLists.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/EditorRecordFields.h"

namespace {

using Strings = std::vector<std::string>;

template <class T>
Strings NamesOf(const std::vector<T>& records) {
    Strings names;
    for (const T& record : records) names.push_back(record.name);
    return names;
}

template <class T>
void ExpectSameList(const DatabaseList<T>& actual, const DatabaseList<T>& expected) {
    EXPECT_EQ(actual.files, expected.files);
    ASSERT_EQ(actual.groups.size(), expected.groups.size());
    for (std::size_t i = 0; i < actual.groups.size(); ++i) {
        ASSERT_EQ(actual.groups[i].size(), expected.groups[i].size()) << actual.files[i];
        for (std::size_t r = 0; r < actual.groups[i].size(); ++r) {
            EXPECT_EQ(Fields(actual.groups[i][r]), Fields(expected.groups[i][r])) << actual.files[i] << " #" << r;
        }
    }
}

// All bits set: how the pane passes -1.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

class EditorDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDatabaseListsForTests(); }
    void TearDown() override { ResetDatabaseListsForTests(); }

    // "*" in the index stands for the folder. ("*" is below 0x40, so it is
    // never the second byte of a double-byte character.)
    std::string Expand(const std::string& text) const {
        std::string expanded;
        for (char c : text) expanded += c == '*' ? folder.Path() + "/" : std::string(1, c);
        return expanded;
    }

    void LoadIndex(const std::string& index) {
        folder.Write("index.txt", Expand(index));
        EXPECT_TRUE(LoadDatabaseLists(folder.File("index.txt")));
    }

    TempFolder folder;
};

// Each section feeds its own list; lists of one kind stay apart, and a
// section that datawright does not know feeds none.
TEST_F(EditorDatabaseTest, EverySectionFeedsItsOwnList) {
    std::string index;
    int n = 0;
    ForEachList([&](const char* section, auto) {
        const std::string file = "f" + std::to_string(n) + ".txt";
        folder.Write(file, "n" + std::to_string(n) + "\r\n");
        index = std::string(section) + ":*" + file + "\r\n" + index;  // backwards: line order does not matter
        ++n;
    });
    folder.Write("other.txt", "x\r\n");
    for (const char* unknown : {"改訂戦闘特技", "改訂自動習得戦闘特技", "秘伝", "判定道具", "ダイス", "属性", "敵種族",
                                "攻撃方法", "サプリメント", "称号", "重複テーブル", "武器 ", " 武器", "武", "使役部", ""}) {
        index += std::string(unknown) + ":*other.txt\r\n";
    }
    LoadIndex(index);

    n = 0;
    std::set<const DatabaseListInterface*> seen;
    ForEachList([&](const char* section, auto member) {
        SCOPED_TRACE(section);
        const auto& list = editorDatabase.*member;
        EXPECT_EQ(FindDatabaseList(section), &list);
        seen.insert(&list);
        EXPECT_EQ(list.GetFileNames(), Strings{folder.Path() + "/f" + std::to_string(n) + ".txt"});
        EXPECT_EQ(NamesOf(list.GetAllRecords()), Strings{"n" + std::to_string(n)});
        ++n;
    });
    EXPECT_EQ(seen.size(), 36u);
    EXPECT_EQ(FindDatabaseList("武器 "), nullptr);
    EXPECT_EQ(FindDatabaseList("秘伝"), nullptr);
}

TEST_F(EditorDatabaseTest, SectionOnSeveralLinesKeepsFilesInLineOrder) {
    folder.Write("w1.txt", "剣:a\r\n槍:a\r\n");
    folder.Write("w2.txt", "斧:a\r\n");
    folder.Write("w3.txt", "弓:a\r\n剣:b\r\n");
    folder.Write("faith.txt", "太陽神\r\n月神:夜\r\n");
    folder.Write("beast.txt", "軍馬:騎獣:1,10:24\r\n");
    LoadIndex("武器:*w1.txt,*w2.txt\r\n\r\n信仰:*faith.txt\r\n使役:*beast.txt\r\n武器:*w3.txt\r\n");

    const DatabaseList<WeaponData>& weapons = editorDatabase.weapons;
    EXPECT_EQ(weapons.GetFileNames(), (Strings{Expand("*w1.txt"), Expand("*w2.txt"), Expand("*w3.txt")}));
    EXPECT_EQ(NamesOf(weapons.GetRecords(0)), (Strings{"剣", "槍"}));
    EXPECT_EQ(NamesOf(weapons.GetRecords(2)), (Strings{"弓", "剣"}));
    // Records are not merged: the two 剣 stay two, file after file.
    EXPECT_EQ(NamesOf(weapons.GetAllRecords()), (Strings{"剣", "槍", "斧", "弓", "剣"}));
    EXPECT_EQ(weapons.GetAllRecords()[4].category, "b");

    EXPECT_EQ(NamesOf(editorDatabase.faiths.GetAllRecords()), (Strings{"太陽神", "月神:夜"}));
    EXPECT_EQ(editorDatabase.beasts.Count(0), 1);
    EXPECT_TRUE(editorDatabase.beastKinds.GetFileNames().empty());
    EXPECT_TRUE(editorDatabase.beastParts.GetFileNames().empty());
    EXPECT_TRUE(editorDatabase.weaponCategories.GetFileNames().empty());
}

// Empty pieces of the path list (nothing after ":", a "," at the end, two
// in a row) name no file and are skipped, so a save has nothing to fail on;
// a file that does not open keeps its entry with an empty group.
TEST_F(EditorDatabaseTest, EmptyPathsAreSkippedAndMissingFilesKeepTheirEntries) {
    folder.Write("w.txt", "剣:a\r\n");
    LoadIndex("武器:\r\n武器\r\n武器:*w.txt,,*missing.txt,\r\n武器: *w.txt\r\n");
    EXPECT_EQ(editorDatabase.weapons.GetFileNames(),
              (Strings{Expand("*w.txt"), Expand("*missing.txt"), " " + Expand("*w.txt")}));
    const struct {
        std::uint32_t file;
        int count;
    } counts[] = {{0, 1}, {1, 0}, {2, 0}};
    for (const auto& c : counts) EXPECT_EQ(editorDatabase.weapons.Count(c.file), c.count) << c.file;
}

// A trailing "," in the index once made every save report a failure.
TEST_F(EditorDatabaseTest, TrailingCommaInTheIndexDoesNotFailTheSave) {
    folder.Write("k.txt", "指輪\r\n");
    LoadIndex("装飾品分類:*k.txt,\r\n");
    DatabaseList<KindData>& kinds = editorDatabase.ornamentKinds;
    EXPECT_EQ(kinds.GetFileNames(), Strings{Expand("*k.txt")});
    EXPECT_TRUE(kinds.Save());
    EXPECT_EQ(folder.Read("k.txt"), "指輪");
}

TEST_F(EditorDatabaseTest, NoIndexLoadsNothing) {
    EXPECT_FALSE(LoadDatabaseLists(folder.File("missing.txt")));
    ForEachList([&](const char* section, auto member) {
        EXPECT_TRUE((editorDatabase.*member).GetFileNames().empty()) << section;
    });
}

TEST_F(EditorDatabaseTest, DataFileLinesBecomeRecordsInFileOrder) {
    folder.Write("k.txt", "指輪\r\n\r\n腕輪\n\n   \r\n指輪\r\n首飾り");
    DatabaseList<KindData> list;
    list.Load(folder.File("k.txt"));
    // Empty lines are skipped; a line of blanks is a record; the last line
    // needs no line end.
    EXPECT_EQ(NamesOf(list.GetRecords(0)), (Strings{"指輪", "腕輪", "   ", "指輪", "首飾り"}));
}

class DatabaseListTest : public ::testing::Test {
protected:
    // One file of five records a to e, reached through the interface.
    DatabaseListTest() {
        list.files = {"k.txt"};
        list.groups = {Records({"a", "b", "c", "d", "e"})};
    }

    static std::vector<KindData> Records(const Strings& names) {
        std::vector<KindData> records;
        for (const std::string& name : names) records.push_back(ParseLine<KindData>(name));
        return records;
    }

    Strings Names() const { return NamesOf(list.GetRecords(0)); }

    DatabaseList<KindData> list;
    DatabaseListInterface& face = list;
};

TEST_F(DatabaseListTest, DuplicatePutsTheCopyRightBehindAfter) {
    const struct {
        std::uint32_t src, after;
        Strings expected;
    } cases[] = {
        {4, 1, {"a", "b", "e", "c", "d", "e"}},  // the record copied now stands at 5
        {0, 3, {"a", "b", "c", "d", "a", "e"}},
        {1, kNone, {"b", "a", "b", "c", "d", "e"}},
        {3, 4, {"a", "b", "c", "d", "e", "d"}},
        {2, 2, {"a", "b", "c", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.src << " after " << static_cast<std::int32_t>(c.after));
        list.groups = {Records({"a", "b", "c", "d", "e"})};
        face.Duplicate(0, c.src, c.after);
        EXPECT_EQ(Names(), c.expected);
        EXPECT_EQ(face.Count(0), 6);
    }
}

TEST_F(DatabaseListTest, InsertEraseAndSwap) {
    face.Insert(0, 5);  // at the count: appends a default record
    EXPECT_EQ(Names(), (Strings{"a", "b", "c", "d", "e", ""}));
    face.Insert(0, 0);
    EXPECT_EQ(Names(), (Strings{"", "a", "b", "c", "d", "e", ""}));
    face.Erase(0, 6);
    face.Erase(0, 0);
    face.Erase(0, 2);
    EXPECT_EQ(Names(), (Strings{"a", "b", "d", "e"}));
    face.Swap(0, 1, 1);
    EXPECT_EQ(Names(), (Strings{"a", "b", "d", "e"}));
    face.Swap(0, 3, 0);
    EXPECT_EQ(Names(), (Strings{"e", "b", "d", "a"}));
    for (int i = 0; i < 4; ++i) face.Erase(0, 0);
    EXPECT_EQ(face.Count(0), 0);
}

TEST_F(DatabaseListTest, DefaultRecordsAreTheKindsDefaults) {
    DatabaseList<MagicData> spells;
    spells.files = {"m.txt"};
    spells.groups = {{}};
    spells.Insert(0, 0);
    EXPECT_EQ(spells.GetRecords(0).at(0).power, kMagicNoPower);
    DatabaseList<LanguageData> languages;
    languages.files = {"l.txt"};
    languages.groups = {{}};
    languages.Insert(0, 0);
    EXPECT_EQ(languages.GetRecords(0).at(0).speakable, 1);
}

TEST_F(DatabaseListTest, RecordsAreHandedOutAndTakenBackAsCopies) {
    list.files.push_back("k2.txt");
    list.groups.push_back(Records({"x"}));
    std::vector<KindData> records = list.GetRecords(0);
    records[0].name = "changed";
    EXPECT_EQ(Names()[0], "a");
    list.SetRecords(0, Records({"p", "q"}));
    EXPECT_EQ(face.Count(0), 2);
    EXPECT_EQ(NamesOf(list.GetAllRecords()), (Strings{"p", "q", "x"}));
    EXPECT_EQ(face.GetFileNames(), (Strings{"k.txt", "k2.txt"}));
}

// Calls outside the list change nothing and do not fail.
TEST_F(DatabaseListTest, CallsOutsideTheListDoNothing) {
    face.Insert(1, 0);
    face.Insert(0, 6);
    face.Insert(kNone, 0);
    face.Erase(0, 5);
    face.Erase(0, kNone);
    face.Erase(1, 0);
    face.Swap(0, 0, 5);
    face.Swap(0, kNone, 1);
    face.Swap(1, 0, 0);
    face.Duplicate(0, 5, 0);
    face.Duplicate(0, kNone, 0);
    face.Duplicate(0, 0, 5);  // after + 1 beyond the count
    face.Duplicate(1, 0, kNone);
    list.SetRecords(1, Records({"z"}));
    EXPECT_EQ(Names(), (Strings{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(face.Count(1), 0);
    EXPECT_EQ(face.Count(kNone), 0);
    EXPECT_TRUE(list.GetRecords(1).empty());
    EXPECT_EQ(face.GetFileNames(), Strings{"k.txt"});

    // A section that the index gave no file.
    DatabaseList<KindData> none;
    DatabaseListInterface& empty = none;
    empty.Insert(0, 0);
    empty.Duplicate(0, 0, kNone);
    empty.Erase(0, 0);
    empty.Swap(0, 0, 0);
    EXPECT_EQ(empty.Count(0), 0);
    EXPECT_TRUE(none.GetAllRecords().empty());
    EXPECT_TRUE(none.groups.empty());
    EXPECT_TRUE(empty.Save());
}

TEST_F(EditorDatabaseTest, SaveRewritesEachFileLineForLine) {
    folder.Write("e1.txt", "剛力:練体術:18:筋力+6:筋力が上がる。\r\n\r\n疲労:状態:0:行動判定-1:\r\n衰弱:状態:+3:HP-5:");
    folder.Write("e2.txt", "集中:状態:1:行為判定+1:\r\n");
    folder.Write("e3.txt", "暗闇:状態:0:命中力-2:\r\n");
    LoadIndex("効果:*e1.txt,*e2.txt\r\n効果:*e3.txt\r\n");
    DatabaseList<EffectData>& effects = editorDatabase.effects;
    ASSERT_EQ(effects.Count(0), 3);

    // An unchanged file comes back with its lines, CR LF between them and
    // none after the last; the reader's normalising shows in the numbers.
    std::vector<EffectData> second = effects.GetRecords(1);
    second[0].duration = 2;
    effects.SetRecords(1, second);
    effects.Erase(2, 0);  // the only record: the file becomes empty
    const DatabaseList<EffectData> before = effects;
    EXPECT_TRUE(effects.Save());

    EXPECT_EQ(folder.Read("e1.txt"), "剛力:練体術:18:筋力+6:筋力が上がる。\r\n疲労:状態:0:行動判定-1:\r\n衰弱:状態:3:HP-5:");
    EXPECT_EQ(folder.Read("e2.txt"), "集中:状態:2:行為判定+1:");
    EXPECT_EQ(folder.Read("e3.txt"), "");
    ExpectSameList(effects, before);  // saving changes nothing in memory

    EXPECT_TRUE(effects.Save());
    EXPECT_EQ(folder.Read("e2.txt"), "集中:状態:2:行為判定+1:");
}

// Both entries write the same file; the second one's lines remain.
TEST_F(EditorDatabaseTest, SamePathTwiceKeepsTwoGroups) {
    folder.Write("i.txt", "背負い袋:冒険道具:50,0,0:\r\n");
    LoadIndex("道具:*i.txt,*i.txt\r\n");
    DatabaseList<ItemData>& items = editorDatabase.items;
    ASSERT_EQ(items.GetFileNames().size(), 2u);
    EXPECT_EQ(items.Count(0), 1);
    EXPECT_EQ(items.Count(1), 1);
    items.Insert(0, 1);
    EXPECT_TRUE(items.Save());
    EXPECT_EQ(folder.Read("i.txt"), "背負い袋:冒険道具:50,0,0:");
}

// A file that cannot be written is reported and left as it was; the files
// behind it are written all the same.
TEST_F(EditorDatabaseTest, AFileThatCannotBeWrittenDoesNotStopTheOthers) {
    folder.Write("a.txt", "a:1:2\r\n");
    folder.Write("c.txt", "c:1:2\r\n");
    LoadIndex("魔法種別:*a.txt,,*no-such-folder/b.txt,*c.txt,\r\n");
    DatabaseList<MagicKindData>& kinds = editorDatabase.magicKinds;
    ASSERT_EQ(kinds.GetFileNames().size(), 3u);
    kinds.Insert(0, 1);
    kinds.Insert(2, 0);
    EXPECT_FALSE(kinds.Save());
    EXPECT_EQ(folder.Read("a.txt"), "a:1:2\r\n:");
    EXPECT_EQ(folder.Read("c.txt"), ":\r\nc:1:2");
    EXPECT_FALSE(FileExists(folder.File("no-such-folder")));
    // No temporary file is left behind.
    Strings left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Strings{"a.txt", "c.txt", "index.txt"}));
}

// What awaits a save is what a save would write otherwise than the file
// held when it was read or last written: a record edited and edited back,
// or added and taken out again, leaves nothing unsaved.
TEST_F(EditorDatabaseTest, UnsavedChangesAreWhatASaveWouldWriteAnew) {
    using Kinds = DatabaseList<MagicKindData>;
    const auto edit = [](Kinds& kinds, const std::string& classes) {
        std::vector<MagicKindData> records = kinds.GetRecords(0);
        records[0].classes = classes;
        kinds.SetRecords(0, records);
    };
    const struct {
        const char* what;
        std::function<void(Kinds&)> change;
        bool unsaved;
    } cases[] = {
        {"nothing", [](Kinds&) {}, false},
        {"records stored as they were", [](Kinds& k) { k.SetRecords(0, k.GetRecords(0)); }, false},
        {"a record edited", [&](Kinds& k) { edit(k, "マギテック"); }, true},
        {"a record edited and edited back",
         [&](Kinds& k) {
             edit(k, "マギテック");
             edit(k, "ソーサラー");
         },
         false},
        {"a record added", [](Kinds& k) { k.Insert(1, 1); }, true},
        {"a record added and deleted",
         [](Kinds& k) {
             k.Insert(1, 0);
             k.Erase(1, 0);
         },
         false},
        {"a record copied", [](Kinds& k) { k.Duplicate(0, 1, kNone); }, true},
        {"two records swapped", [](Kinds& k) { k.Swap(0, 0, 1); }, true},
        {"two records swapped and swapped back",
         [](Kinds& k) {
             k.Swap(0, 0, 1);
             k.Swap(0, 1, 0);
         },
         false},
        {"a file's only record deleted", [](Kinds& k) { k.Erase(1, 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDatabaseListsForTests();
        folder.Write("k1.txt", "真語魔法:ソーサラー\r\n神聖魔法:プリースト\r\n");
        folder.Write("k2.txt", "魔動機術:マギテック\r\n");
        LoadIndex("魔法種別:*k1.txt,*k2.txt\r\n");
        Kinds& kinds = editorDatabase.magicKinds;
        c.change(kinds);
        EXPECT_EQ(kinds.HasUnsavedChanges(), c.unsaved);
        // Once saved, nothing is left unsaved.
        ASSERT_TRUE(kinds.Save());
        EXPECT_TRUE(kinds.GetFilesNotWritten().empty());
        EXPECT_FALSE(kinds.HasUnsavedChanges());
        // and what follows is measured against what the save wrote.
        kinds.Insert(0, 0);
        EXPECT_TRUE(kinds.HasUnsavedChanges());
        kinds.Erase(0, 0);
        EXPECT_FALSE(kinds.HasUnsavedChanges());
    }

    // A file that could not be written keeps its change unsaved and is
    // named, as the index names it.
    ResetDatabaseListsForTests();
    LoadIndex("魔法種別:*k1.txt,*none/k3.txt\r\n");
    Kinds& kinds = editorDatabase.magicKinds;
    kinds.Insert(1, 0);
    EXPECT_FALSE(kinds.Save());
    EXPECT_EQ(kinds.GetFilesNotWritten(), Strings{Expand("*none/k3.txt")});
    EXPECT_TRUE(kinds.HasUnsavedChanges());
}

#ifdef _WIN32
// Another program held a data file locked while the lists were loaded: its
// records were never read, so a save must not replace them with nothing.
// The other files are written all the same.
TEST_F(EditorDatabaseTest, AFileThatCouldNotBeReadIsNotOverwritten) {
    folder.Write("a.txt", "a:1:2\r\n");
    folder.Write("b.txt", "b:1:2\r\n");
    HANDLE held = CreateFileA(folder.File("b.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    LoadIndex("魔法種別:*a.txt,*b.txt\r\n");
    CloseHandle(held);
    DatabaseList<MagicKindData>& kinds = editorDatabase.magicKinds;
    ASSERT_EQ(kinds.Count(1), 0);
    kinds.Insert(0, 1);
    EXPECT_FALSE(kinds.Save());
    EXPECT_EQ(folder.Read("a.txt"), "a:1:2\r\n:");
    EXPECT_EQ(folder.Read("b.txt"), "b:1:2\r\n");
}
#endif

// The same through the reader's failure path, on every system: what stood
// at the file's name while the lists loaded could not be read (here a
// folder), and by the time of the save a file with records is there. The
// save leaves that file as it is and names it; the other files are
// written all the same.
TEST_F(EditorDatabaseTest, AFileTheLoadCouldNotReadIsNeverWrittenOver) {
    folder.Write("a.txt", "a:1:2\r\n");
    ASSERT_TRUE(CreateFolder(folder.File("b.txt")));
    LoadIndex("魔法種別:*a.txt,*b.txt\r\n");
    ASSERT_TRUE(std::filesystem::remove(folder.File("b.txt")));
    folder.Write("b.txt", "b:1:2\r\n");
    DatabaseList<MagicKindData>& kinds = editorDatabase.magicKinds;
    ASSERT_EQ(kinds.Count(1), 0);
    kinds.Insert(0, 1);
    EXPECT_FALSE(kinds.Save());
    EXPECT_EQ(kinds.GetFilesNotWritten(), Strings{Expand("*b.txt")});
    EXPECT_EQ(folder.Read("a.txt"), "a:1:2\r\n:");
    EXPECT_EQ(folder.Read("b.txt"), "b:1:2\r\n");
}

// The price group comes back as it was read: the declared number survives a
// save, and a group of two numbers stays two.
TEST_F(EditorDatabaseTest, SavedEquipmentKeepsItsPriceGroup) {
    folder.Write("w.txt", "風切り:短剣:A:片手:5,1,10,9,0,10,0::4000,10,1:\r\n長剣:剣:B:片手:10,0,15,10,0,0,0::300,5:\r\n");
    folder.Write("o.txt", "力の腕輪:腕輪:筋力+1:1000,0,1:\r\n");
    LoadIndex("武器:*w.txt\r\n装飾品:*o.txt\r\n");
    EXPECT_TRUE(editorDatabase.weapons.Save());
    EXPECT_TRUE(editorDatabase.ornaments.Save());
    EXPECT_EQ(folder.Read("w.txt"),
              "風切り:短剣:A:片手:5,1,10,9,0,10,0::4000,10,1:\r\n長剣:剣:B:片手:10,0,15,10,0,0,0::300,5:");
    EXPECT_EQ(folder.Read("o.txt"), "力の腕輪:腕輪:筋力+1:1000,0,1:");
}

// Keeps the working directory of the test and restores it.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// The invented sample database, copied so that the build's own stays as it
// is: every list loads, and saving every list and loading again gives the
// same records.
TEST_F(EditorDatabaseTest, SampleDatabaseSurvivesSavingEveryList) {
    const char* sample = std::getenv("SW_SAMPLE");
    if (!sample) GTEST_SKIP() << "SW_SAMPLE is not set";
    // The files the pages edit that hold no line the reader normalises
    // should come back line for line.
    const Strings canonical = {"武器.txt", "武器追加.txt", "防具.txt", "盾.txt", "装飾品.txt",
                               "道具.txt", "弾丸.txt",     "効果.txt", "使役部位.txt"};
    std::vector<Strings> originals;
    for (const std::string& file : canonical) {
        originals.emplace_back();
        ASSERT_TRUE(ReadTextLines(std::string(sample) + "/Database/" + file, originals.back())) << file;
    }
    std::filesystem::copy(sample, folder.Path(), std::filesystem::copy_options::recursive);
    WorkingDirectory inCopy(folder.Path());

    LoadDatabaseLists();
    ForEachList([&](const char* section, auto member) {
        EXPECT_GT((editorDatabase.*member).GetAllRecords().size(), 0u) << section;
    });
    EXPECT_EQ(editorDatabase.protectors.GetFileNames(), (Strings{"Database\\防具.txt", "Database\\盾.txt"}));

    const EditorDatabase loaded = editorDatabase;
    ForEachList([&](const char* section, auto member) { EXPECT_TRUE((editorDatabase.*member).Save()) << section; });
    ResetDatabaseListsForTests();
    LoadDatabaseLists();
    ForEachList([&](const char* section, auto member) {
        SCOPED_TRACE(section);
        ExpectSameList(editorDatabase.*member, loaded.*member);
    });

    for (std::size_t i = 0; i < canonical.size(); ++i) {
        SCOPED_TRACE(canonical[i]);
        Strings saved;
        ASSERT_TRUE(ReadTextLines("Database\\" + canonical[i], saved));
        EXPECT_EQ(saved, originals[i]);
    }
    // The spells were rewritten, a spell without power still without one.
    Strings spells;
    ASSERT_TRUE(ReadTextLines("Database\\魔法.txt", spells));
    EXPECT_NE(std::find(spells.begin(), spells.end(), "施錠:秘術,2,補助:2:,:扉1つ:接触:なし:永続::"), spells.end());
    EXPECT_NE(std::find(spells.begin(), spells.end(), "癒し:神聖術,1,回復:3:10,10:1体:10m/起点指定:任意:一瞬::傷を癒す。"),
              spells.end());
}

}  // namespace
