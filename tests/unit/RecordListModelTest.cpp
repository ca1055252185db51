#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/EditorIds.h"
#include "editor/PageRecords.h"
#include "editor/RecordListModel.h"
#include "tests/unit/EditorRecordFields.h"

namespace {

using Strings = std::vector<std::string>;

class FakePage;

// The pane's controls as a list view behaves: choosing or dropping the
// selected row, and changing a row's first-column text, raise the
// item-changed notification while the call runs.
class FakeControls final : public RecordListView {
public:
    RecordListModel<FakePage>* model = nullptr;
    Strings files;
    int file = -1;
    Strings columns;
    RecordRows rows;
    int selected = -1;

    void Clear() override {
        files.clear();
        file = -1;
        columns.clear();
        DeleteRowsFrom(0);
    }
    void ShowFiles(const Strings& names) override {
        files = names;
        file = files.empty() ? -1 : 0;
    }
    int SelectedFile() const override { return file; }
    int FirstSelectedRow() const override { return selected; }
    void SelectRow(int row) override {
        if (row == selected) return;
        DeselectRow(selected);
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
        selected = row;
        Notify();
    }
    void DeselectRow(int row) override {
        if (row < 0 || row != selected) return;
        selected = -1;
        Notify();
    }

    void SetCell(int row, int column, const std::string& text) {
        while (rows.size() <= static_cast<std::size_t>(row)) rows.push_back({""});
        std::string& cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        if (cell == text) return;
        cell = text;
        if (column == 0) Notify();
    }
    void DeleteRowsFrom(std::size_t count) {
        while (rows.size() > count) {
            DeselectRow(static_cast<int>(rows.size()) - 1);
            rows.pop_back();
        }
    }
    Strings Column0() const {
        Strings names;
        for (const auto& row : rows) names.push_back(row[0]);
        return names;
    }

    // What the user does.
    void Click(int row) { SelectRow(row); }
    void ChooseFile(int index) {
        file = index;
        model->FileChanged();
    }

private:
    void Notify() {
        if (model) model->RowChanged();
    }
};

// A page whose controls hold one effect record.
class FakePage {
public:
    FakePage(std::string name, DatabaseList<EffectData>& list, FakeControls& controls)
        : name(std::move(name)), list(list), controls(controls) {}

    std::string name;
    DatabaseList<EffectData>& list;
    FakeControls& controls;
    EffectData shown;
    Strings calls;

    DatabaseListInterface* GetList() const { return &list; }
    void SetupColumns() {
        calls.push_back("SetupColumns");
        controls.columns = {name};
    }
    void FillList() {
        calls.push_back("FillList");
        const RecordRows rows = NameRows(list.GetRecords(ListIndex(controls.SelectedFile())));
        for (std::size_t i = 0; i < rows.size(); ++i) controls.SetCell(static_cast<int>(i), 0, rows[i][0]);
        controls.DeleteRowsFrom(rows.size());
    }
    void StoreRecord(int file, int index) {
        calls.push_back("StoreRecord " + std::to_string(file) + "," + std::to_string(index));
        StoreRecordAt(list, file, index, shown);
    }
    void ShowRecord(int file, int index) {
        calls.push_back("ShowRecord " + std::to_string(file) + "," + std::to_string(index));
        shown = RecordToShow(list, file, index);
    }

    // Typing a name renames the selected row at once.
    void TypeName(const std::string& text) {
        shown.name = text;
        if (controls.selected >= 0) controls.SetCell(controls.selected, 0, text);
    }
};

// The calls that do something: a store of row -1 does nothing.
Strings Effective(const Strings& calls) {
    Strings kept;
    for (const std::string& call : calls) {
        if (call.rfind("StoreRecord ", 0) == 0 && call.size() > 3 && call.substr(call.size() - 3) == ",-1")
            continue;
        kept.push_back(call);
    }
    return kept;
}

Strings Names(const std::vector<EffectData>& records) {
    Strings names;
    for (const EffectData& record : records) names.push_back(record.name);
    return names;
}

EffectData Effect(const std::string& name, const std::string& category = "") {
    EffectData record;
    record.name = name;
    record.category = category;
    return record;
}

class RecordListModelTest : public ::testing::Test {
protected:
    RecordListModelTest() {
        controls.model = &model;
        effects.files = {"a.txt", "b.txt", "c.txt"};
        effects.groups = {
            {Effect("r0", "x"), Effect("r1", "x"), Effect("r2", "x"), Effect("r3", "x"), Effect("r4", "x"),
             Effect("r5", "x"), Effect("r6", "x")},
            {Effect("s0"), Effect("s1"), Effect("s2"), Effect("s3")},
            {},
        };
        others.files = {"o.txt"};
        others.groups = {{Effect("o0"), Effect("o1")}};
    }

    void Show(FakePage& page) { model.SwitchPage(&page); }
    std::vector<EffectData> File(int file) const { return effects.GetRecords(ListIndex(file)); }
    void Run(int id) { model.Run(*PaneCommandFromId(id)); }

    FakeControls controls;
    RecordListModel<FakePage> model{controls};
    DatabaseList<EffectData> effects;
    DatabaseList<EffectData> others;
    FakePage page{"効果", effects, controls};
    FakePage otherPage{"他", others, controls};
};

TEST_F(RecordListModelTest, SwitchingPagesShowsTheFirstFileWithNoRowChosen) {
    Show(page);
    EXPECT_EQ(controls.files, (Strings{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(controls.file, 0);
    EXPECT_EQ(controls.columns, (Strings{"効果"}));
    EXPECT_EQ(controls.Column0(), Names(File(0)));
    EXPECT_EQ(Effective(page.calls), (Strings{"SetupColumns", "FillList", "ShowRecord 0,-1"}));
    EXPECT_EQ(model.EditedRow(), -1);
    EXPECT_EQ(model.CopiedRow(), -1);
    EXPECT_EQ(Fields(page.shown), Fields(EffectData()));

    // What was typed since the last store is stored before the page goes;
    // the copied row goes with the page.
    controls.Click(1);
    Run(ID_RECORD_COPY);
    page.shown.category = "未保存";
    page.calls.clear();
    Show(otherPage);
    EXPECT_EQ(File(0)[1].category, "未保存");
    EXPECT_EQ(Effective(page.calls), (Strings{"StoreRecord 0,1"}));
    EXPECT_EQ(controls.Column0(), (Strings{"o0", "o1"}));
    EXPECT_EQ(controls.columns, (Strings{"他"}));
    Show(page);
    EXPECT_EQ(model.CopiedRow(), -1);
    EXPECT_EQ(model.CurrentFile(), 0);
}

// Leaving a row stores what it showed before the next one is shown, and a
// typed name stores the whole record through the renamed row.
TEST_F(RecordListModelTest, RowChangesStoreTheRecordShown) {
    Show(page);
    controls.Click(0);
    EXPECT_EQ(page.shown.name, "r0");
    page.shown.category = "新分類";
    page.calls.clear();
    controls.Click(2);
    // The list drops the old row before it chooses the new one.
    EXPECT_EQ(Effective(page.calls), (Strings{"StoreRecord 0,0", "ShowRecord 0,-1", "ShowRecord 0,2"}));
    EXPECT_EQ(File(0)[0].category, "新分類");
    EXPECT_EQ(page.shown.name, "r2");

    page.shown.category = "改";
    page.TypeName("新名");
    EXPECT_EQ(File(0)[2].name, "新名");
    EXPECT_EQ(File(0)[2].category, "改");
    EXPECT_EQ(controls.Column0()[2], "新名");

    // The save command's notification stores the record being edited.
    page.shown.category = "保存前";
    model.RowChanged();
    EXPECT_EQ(File(0)[2].category, "保存前");
    EXPECT_EQ(model.EditedRow(), 2);

    // Choosing no row stores, then shows an empty record.
    page.shown.category = "最後";
    controls.DeselectRow(2);
    EXPECT_EQ(File(0)[2].category, "最後");
    EXPECT_EQ(model.EditedRow(), -1);
    EXPECT_EQ(Fields(page.shown), Fields(EffectData()));
}

// The record shown is stored into the file it came from before another
// file is shown.
TEST_F(RecordListModelTest, ChangingTheFileStoresTheRecordShownFirst) {
    Show(page);
    controls.Click(1);
    Run(ID_RECORD_COPY);
    page.shown.category = "残る";
    const std::vector<EffectData> second = File(1);
    page.calls.clear();
    controls.ChooseFile(1);
    EXPECT_EQ(File(0)[1].category, "残る");
    EXPECT_EQ(Effective(page.calls), (Strings{"StoreRecord 0,1", "ShowRecord 1,-1", "FillList"}));
    // Not in the other file's row of that number.
    ASSERT_EQ(File(1).size(), second.size());
    for (std::size_t i = 0; i < second.size(); ++i) EXPECT_EQ(Fields(File(1)[i]), Fields(second[i]));
    EXPECT_EQ(model.CurrentFile(), 1);
    EXPECT_EQ(model.EditedRow(), -1);
    EXPECT_EQ(controls.selected, -1);
    EXPECT_EQ(model.CopiedRow(), 1);
    EXPECT_EQ(controls.Column0(), Names(File(1)));
    EXPECT_EQ(Fields(page.shown), Fields(EffectData()));

    // A name typed first has stored the whole record.
    controls.ChooseFile(0);
    controls.Click(1);
    page.shown.category = "残る";
    page.TypeName("改名");
    controls.ChooseFile(2);
    EXPECT_EQ(File(0)[1].name, "改名");
    EXPECT_EQ(File(0)[1].category, "残る");
    EXPECT_TRUE(controls.rows.empty());
}

TEST_F(RecordListModelTest, MenuFollowsTheEditedRow) {
    Show(page);
    EXPECT_FALSE(model.Menu().shown);
    struct Case {
        int row;
        bool copied;
        bool paste, up, down;
    };
    const Case cases[] = {
        {0, false, false, false, true},
        {3, false, false, true, true},
        {6, false, false, true, false},
        {6, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        controls.Click(c.row);
        if (c.copied) Run(ID_RECORD_COPY);
        const PaneMenu menu = model.Menu();
        EXPECT_TRUE(menu.shown);
        EXPECT_EQ(menu.pasteEnabled, c.paste);
        EXPECT_EQ(menu.upEnabled, c.up);
        EXPECT_EQ(menu.downEnabled, c.down);
    }
    // One record is both the first and the last.
    effects.groups[1].resize(1);
    controls.ChooseFile(1);
    controls.Click(0);
    EXPECT_FALSE(model.Menu().upEnabled);
    EXPECT_FALSE(model.Menu().downEnabled);

    // A file without records has no rows, so no menu, and commands do
    // nothing.
    controls.ChooseFile(2);
    EXPECT_FALSE(model.Menu().shown);
    for (int id :
         {ID_RECORD_ADD, ID_RECORD_COPY, ID_RECORD_PASTE, ID_RECORD_DELETE, ID_RECORD_UP, ID_RECORD_DOWN}) {
        Run(id);
    }
    EXPECT_TRUE(File(2).empty());
    EXPECT_EQ(File(0).size(), 7u);
}

TEST_F(RecordListModelTest, AddPutsAnEmptyRecordBelowTheEditedOne) {
    Show(page);
    controls.Click(2);
    page.shown.category = "残す";
    Run(ID_RECORD_ADD);
    EXPECT_EQ(Names(File(0)), (Strings{"r0", "r1", "r2", "", "r3", "r4", "r5", "r6"}));
    EXPECT_EQ(Fields(File(0)[3]), Fields(EffectData()));
    EXPECT_EQ(controls.Column0(), Names(File(0)));
    EXPECT_EQ(model.EditedRow(), 2);
    EXPECT_EQ(controls.selected, 2);
    EXPECT_EQ(page.shown.name, "r2");
    // The rows that changed text made the shown record be stored.
    EXPECT_EQ(File(0)[2].category, "残す");

    controls.Click(7);
    Run(ID_RECORD_ADD);
    EXPECT_EQ(File(0).size(), 9u);
    EXPECT_EQ(File(0)[8].name, "");
    EXPECT_EQ(controls.rows.size(), 9u);
}

// The copied row is a row number: a paste duplicates whatever stands there
// in the file shown when pasting.
TEST_F(RecordListModelTest, PasteCopiesTheRecordAtTheCopiedRow) {
    Show(page);
    controls.Click(2);
    page.shown.category = "コピー時";
    Run(ID_RECORD_COPY);
    EXPECT_EQ(File(0)[2].category, "コピー時");
    controls.Click(5);
    Run(ID_RECORD_PASTE);
    EXPECT_EQ(Names(File(0)), (Strings{"r0", "r1", "r2", "r3", "r4", "r5", "r2", "r6"}));
    EXPECT_EQ(File(0)[6].category, "コピー時");
    EXPECT_EQ(controls.selected, 5);
    EXPECT_EQ(model.EditedRow(), 5);
    EXPECT_EQ(controls.Column0(), Names(File(0)));

    controls.ChooseFile(1);
    controls.Click(0);
    Run(ID_RECORD_PASTE);
    EXPECT_EQ(Names(File(1)), (Strings{"s0", "s2", "s1", "s2", "s3"}));

    // A copied row the file does not have pastes nothing.
    controls.ChooseFile(0);
    controls.Click(6);
    Run(ID_RECORD_COPY);
    controls.ChooseFile(1);
    controls.Click(0);
    Run(ID_RECORD_PASTE);
    EXPECT_EQ(Names(File(1)), (Strings{"s0", "s2", "s1", "s2", "s3"}));
}

TEST_F(RecordListModelTest, DeleteLeavesNoRowChosenAndNeverAnEmptyFile) {
    Show(page);
    controls.Click(3);
    Run(ID_RECORD_DELETE);
    EXPECT_EQ(Names(File(0)), (Strings{"r0", "r1", "r2", "r4", "r5", "r6"}));
    EXPECT_EQ(controls.Column0(), Names(File(0)));
    EXPECT_EQ(controls.selected, -1);
    EXPECT_EQ(model.EditedRow(), -1);
    EXPECT_EQ(Fields(page.shown), Fields(EffectData()));
    // Nothing was stored into the record that moved up into the row.
    EXPECT_EQ(Fields(File(0)[3]), Fields(Effect("r4", "x")));

    effects.groups[1] = {Effect("only", "k")};
    controls.ChooseFile(1);
    controls.Click(0);
    Run(ID_RECORD_DELETE);
    ASSERT_EQ(File(1).size(), 1u);
    EXPECT_EQ(Fields(File(1)[0]), Fields(EffectData()));
    EXPECT_EQ(controls.Column0(), (Strings{""}));
}

// A moved record moves as it is shown, edits included, and is shown at its
// new row.
TEST_F(RecordListModelTest, MovingUpAndDownSwapsWithTheNeighbour) {
    struct Case {
        int id;
        int from;
        int to;
        Strings names;
    };
    const Case cases[] = {
        {ID_RECORD_UP, 3, 2, {"r0", "r1", "r3", "r2", "r4", "r5", "r6"}},
        {ID_RECORD_DOWN, 3, 4, {"r0", "r1", "r2", "r4", "r3", "r5", "r6"}},
        {ID_RECORD_UP, 0, 0, {"r0", "r1", "r2", "r3", "r4", "r5", "r6"}},
        {ID_RECORD_DOWN, 6, 6, {"r0", "r1", "r2", "r3", "r4", "r5", "r6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const DatabaseList<EffectData> before = effects;
        Show(page);
        controls.Click(c.from);
        page.shown.category = "未保存";
        Run(c.id);
        EXPECT_EQ(Names(File(0)), c.names);
        EXPECT_EQ(controls.Column0(), c.names);
        EXPECT_EQ(controls.selected, c.to);
        EXPECT_EQ(model.EditedRow(), c.to);
        if (c.from != c.to) {
            EXPECT_EQ(page.shown.name, "r" + std::to_string(c.from));
            EXPECT_EQ(page.shown.category, "未保存");
            EXPECT_EQ(File(0)[static_cast<std::size_t>(c.to)].category, "未保存");
            EXPECT_EQ(File(0)[static_cast<std::size_t>(c.from)].category, "x");
        }
        // Leave the page before the list is put back.
        Show(otherPage);
        effects = before;
    }
}

// A list without any data file: nothing to show, nothing to do, no failure.
TEST_F(RecordListModelTest, PageWithoutDataFileShowsNothing) {
    DatabaseList<EffectData> empty;
    FakePage bare{"空", empty, controls};
    model.SwitchPage(&bare);
    EXPECT_TRUE(controls.files.empty());
    EXPECT_EQ(controls.file, -1);
    EXPECT_TRUE(controls.rows.empty());
    EXPECT_FALSE(model.Menu().shown);
    controls.ChooseFile(-1);
    model.RowChanged();
    EXPECT_EQ(Fields(bare.shown), Fields(EffectData()));
    EXPECT_TRUE(empty.groups.empty());
}

TEST(PaneCommandFromId, MenuIdsAndOthers) {
    EXPECT_EQ(PaneCommandFromId(ID_RECORD_ADD), PaneCommand::Add);
    EXPECT_EQ(PaneCommandFromId(ID_RECORD_COPY), PaneCommand::Copy);
    EXPECT_EQ(PaneCommandFromId(ID_RECORD_PASTE), PaneCommand::Paste);
    EXPECT_EQ(PaneCommandFromId(ID_RECORD_DELETE), PaneCommand::Delete);
    EXPECT_EQ(PaneCommandFromId(ID_RECORD_UP), PaneCommand::MoveUp);
    EXPECT_EQ(PaneCommandFromId(ID_RECORD_DOWN), PaneCommand::MoveDown);
    EXPECT_FALSE(PaneCommandFromId(ID_FILE_SAVE));
    EXPECT_FALSE(PaneCommandFromId(0));
}

}  // namespace
