#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/EditorShellModel.h"
#include "editor/PageRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/EditorRecordFields.h"

namespace {

TEST(EditorShellModel, CaptionCarriesTheVersion) {
    EXPECT_EQ(EditorCaption(), "MarloweTallyroll2用データベース編集ツール ver 1.003");
}

TEST(EditorShellModel, StatusTextTellsWhetherTheSaveWorked) {
    EXPECT_EQ(SaveStatusText(SaveOutcome::Saved, "14:05:09"), "14:05:09 データを保存しました");
    EXPECT_EQ(SaveStatusText(SaveOutcome::Failed, "14:05:09"), "14:05:09 保存できなかったファイルがあります");
    EXPECT_EQ(SaveStatusText(SaveOutcome::Failed, "14:05:09", {"Database\\武器.txt", "Database\\防具.txt"}),
              "14:05:09 保存できなかったファイルがあります: Database\\武器.txt、Database\\防具.txt");
    EXPECT_EQ(SaveStatusText(SaveOutcome::NothingToSave, "14:05:09"),
              "14:05:09 保存するデータファイルがありません");
}

// Where the index did not read, the status names the folder looked in.
TEST(EditorShellModel, StartStatusTellsWhenTheIndexIsMissing) {
    EXPECT_EQ(StartStatusText(""), "ステータスバー");
    EXPECT_EQ(StartStatusText("C:\\ソフト\\Database"), "データベースが読めません: C:\\ソフト\\Database");
}

// One list that cannot be written fails the save as a whole; the lists
// behind it are written all the same.
TEST(EditorShellModel, SavingThePageListsReportsAFailedFile) {
    TempFolder folder;
    folder.Write("w.txt", "剣:武器:0::\r\n");
    folder.Write("e.txt", "加護:支援:3::\r\n");
    DatabaseList<EffectData> good;
    good.Load(folder.File("w.txt"));
    DatabaseList<EffectData> bad;
    bad.Load(folder.File("no-such-folder/x.txt"));
    DatabaseList<EffectData> later;
    later.Load(folder.File("e.txt"));
    later.Insert(0, 1);

    EXPECT_EQ(SavePageLists({&good, nullptr}), SaveOutcome::Saved);
    std::vector<std::string> notWritten;
    EXPECT_EQ(SavePageLists({&good, &bad, &later}, &notWritten), SaveOutcome::Failed);
    EXPECT_EQ(notWritten, std::vector<std::string>{folder.File("no-such-folder/x.txt")});
    EXPECT_EQ(folder.Read("e.txt"), "加護:支援:3::\r\n::0::");
}

// Unsaved changes in any list of the pages count.
TEST(EditorShellModel, AnyPageListWithUnsavedChangesCounts) {
    TempFolder folder;
    folder.Write("e.txt", "加護:支援:3::\r\n");
    DatabaseList<EffectData> untouched;
    untouched.Load(folder.File("e.txt"));
    DatabaseList<EffectData> changed;
    changed.Load(folder.File("e.txt"));
    EXPECT_FALSE(HasUnsavedChanges({&untouched, nullptr, &changed}));
    changed.Insert(0, 0);
    EXPECT_TRUE(HasUnsavedChanges({&untouched, nullptr, &changed}));
    EXPECT_FALSE(HasUnsavedChanges({&untouched}));
    EXPECT_FALSE(HasUnsavedChanges({}));
}

// Lists that name no data file (no index, or no section of the pages in
// it) write nothing, and that is not a save; an empty path names no file.
TEST(EditorShellModel, SavingListsWithoutFilesIsNoSave) {
    DatabaseList<EffectData> none;
    DatabaseList<EffectData> emptyPath;
    emptyPath.Load("");
    EXPECT_EQ(SavePageLists({}), SaveOutcome::NothingToSave);
    EXPECT_EQ(SavePageLists({&none, nullptr, &emptyPath}), SaveOutcome::NothingToSave);
}

TEST(EditorShellModel, PageAreaLiesRightOfThePane) {
    const PageArea area = ComputePageArea(189, {4, 42, 700, 340});
    EXPECT_EQ(area.left, 189);
    EXPECT_EQ(area.top, 42);
    EXPECT_EQ(area.right, 700);
    EXPECT_EQ(area.bottom, 380);
}

class PageRecordsTest : public ::testing::Test {
protected:
    PageRecordsTest() {
        effects.files = {"a.txt", "b.txt"};
        effects.groups = {
            {ParseLine<EffectData>("加護:支援:3:防護点+1:"), ParseLine<EffectData>("鼓舞:支援:1::")}, {}};
    }
    DatabaseList<EffectData> effects;
};

// -1, an index past the file and a file the list does not have all give
// the empty record and store nothing.
TEST_F(PageRecordsTest, OutsideIndexesShowAnEmptyRecordAndStoreNothing) {
    EXPECT_EQ(Fields(RecordToShow(effects, 0, 1)), Fields(effects.groups[0][1]));
    const DatabaseList<EffectData> before = effects;
    const EffectData edited = ParseLine<EffectData>("新:分類:2::");
    for (const auto& [file, index] : {std::pair{0, -1}, {0, 2}, {1, 0}, {2, 0}, {-1, 0}}) {
        SCOPED_TRACE(std::to_string(file) + "," + std::to_string(index));
        EXPECT_EQ(Fields(RecordToShow(effects, file, index)), Fields(EffectData()));
        StoreRecordAt(effects, file, index, edited);
        ASSERT_EQ(effects.groups.size(), before.groups.size());
        for (std::size_t g = 0; g < before.groups.size(); ++g)
            EXPECT_EQ(effects.groups[g].size(), before.groups[g].size());
        EXPECT_EQ(Fields(effects.groups[0][0]), Fields(before.groups[0][0]));
        EXPECT_EQ(Fields(effects.groups[0][1]), Fields(before.groups[0][1]));
    }
    StoreRecordAt(effects, 0, 1, edited);
    EXPECT_EQ(Fields(effects.groups[0][1]), Fields(edited));
    EXPECT_EQ(Fields(effects.groups[0][0]), Fields(before.groups[0][0]));
}

TEST_F(PageRecordsTest, NameRowsHoldOneNamePerRecord) {
    EXPECT_EQ(NameRows(effects.GetRecords(0)), (RecordRows{{"加護"}, {"鼓舞"}}));
    EXPECT_TRUE(NameRows(effects.GetRecords(1)).empty());
}

}  // namespace
