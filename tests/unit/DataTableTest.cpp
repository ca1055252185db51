#include <gtest/gtest.h>

#include <memory>

#include "records/Data.h"
#include "records/DataTable.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"

namespace {

// A record kind of the simplest layout: name ":" value.
struct Plain : Data {
    std::string value;
    void Parse(const std::string& line) override {
        const auto fields = Split(line, ":", 2);
        name = fields[0];
        value = fields[1];
    }
#ifdef DATAWRIGHT
    std::string Serialize() const override { return name + ":" + value; }
#endif
};

// A kind with a composite key, found and replaced by name and group.
struct Keyed : Data {
    std::string group;
    std::string value;
    void Parse(const std::string& line) override {
        const auto fields = Split(line, ":", 3);
        name = fields[0];
        group = fields[1];
        value = fields[2];
    }
#ifdef DATAWRIGHT
    std::string Serialize() const override { return name + ":" + group + ":" + value; }
#endif
    bool Matches(const std::string& key) const {
        const auto parts = Split(key, ":", 2);
        return parts[0] == name && parts[1] == group;
    }
    bool operator==(const Keyed& other) const { return Matches(other.name + ":" + other.group); }
};

template <class T>
std::vector<std::string> Names(const DataTable<T>& table) {
    std::vector<std::string> names;
    for (const T& r : table.records) names.push_back(r.name + "=" + r.value);
    return names;
}

using Strings = std::vector<std::string>;

TEST(DataTable, LoadFileReadsEveryNonEmptyLine) {
    TempFolder folder;
    folder.Write("w.txt", "a:1\r\n\r\n   \r\nb:2\r\na:3\r\n:empty\r\nc:4");
    DataTable<Plain> table;
    table.LoadFile(folder.File("w.txt"));
    // The blank line is a record; the later a replaces the earlier and moves last.
    EXPECT_EQ(Names(table), (Strings{"   =", "b=2", "a=3", "=empty", "c=4"}));
}

TEST(DataTable, LaterFileWinsAndMissingFileAddsNothing) {
    TempFolder folder;
    folder.Write("one.txt", "a:1\nb:2\n");
    folder.Write("two.txt", "c:3\na:9\n");
    DataTable<Plain> table;
    table.LoadFile(folder.File("one.txt"));
    table.LoadFile(folder.File("missing.txt"));
    table.LoadFile("");
    table.LoadFile(folder.File("two.txt"));
    EXPECT_EQ(Names(table), (Strings{"b=2", "c=3", "a=9"}));
}

TEST(DataTable, LoadsFromCodePage932FileName) {
    TempFolder folder;
    const std::string name = "表ソ.txt";
    folder.Write(name, "剣:1\r\n");
    DataTable<Plain> table;
    table.LoadFile(folder.Path() + "\\" + name);
    EXPECT_EQ(Names(table), Strings{"剣=1"});
}

TEST(DataTable, FindByName) {
    DataTable<Plain> table;
    Plain p;
    for (const char* line : {"a:1", "b:2", "a2:3"}) {
        p.Parse(line);
        table.AddOrReplace(p);
    }
    EXPECT_EQ(table.FindByName("b").value, "2");
    EXPECT_EQ(table.FindByName("a").value, "1");  // whole name, not a prefix
    const Plain missing = table.FindByName("A");
    EXPECT_EQ(missing.name, "");
    EXPECT_EQ(missing.value, "");
    EXPECT_EQ(table.FindByName("").value, "");
    p.Parse(":blank-name");
    table.AddOrReplace(p);
    EXPECT_EQ(table.FindByName("").value, "blank-name");
}

TEST(DataTable, CompositeKeysReplaceOnlyOnFullMatch) {
    DataTable<Keyed> table;
    Keyed k;
    for (const char* line : {"x:g1:1", "x:g2:2", "y::3", "x:g1:4"}) {
        k.Parse(line);
        table.AddOrReplace(k);
    }
    EXPECT_EQ(Names(table), (Strings{"x=2", "y=3", "x=4"}));
    EXPECT_EQ(table.FindByName("x:g2").value, "2");
    EXPECT_EQ(table.FindByName("x:g1").value, "4");
    EXPECT_EQ(table.FindByName("x").name, "");  // no group given: only an empty group matches
    EXPECT_EQ(table.FindByName("y").value, "3");
}

TEST(Iterators, KeepTheirCopy) {
    DataTable<Plain> table;
    std::unique_ptr<Iterator<Plain>> empty(table.CreateIterator());
    EXPECT_FALSE(empty->HasNext());

    Plain p;
    p.Parse("a:1");
    table.AddOrReplace(p);
    p.Parse("b:2");
    table.AddOrReplace(p);
    std::unique_ptr<Iterator<Plain>> it(table.CreateIterator());
    p.Parse("a:changed");
    table.AddOrReplace(p);
    table.records.clear();

    Strings seen;
    while (it->HasNext()) {
        const Plain r = it->Next();
        seen.push_back(r.name + "=" + r.value);
    }
    EXPECT_EQ(seen, (Strings{"a=1", "b=2"}));
    EXPECT_FALSE(empty->HasNext());
}

TEST(Iterators, MapIteratorWalksKeysInOrderOverItsCopy) {
    std::map<std::string, std::vector<int>> source = {{"b", {2}}, {"a", {1, 1}}};
    std::unique_ptr<Iterator<std::pair<std::string, std::vector<int>>>> it(
        new MapIterator<std::string, std::vector<int>>(source));
    source["0"] = {0};
    source.erase("a");
    ASSERT_TRUE(it->HasNext());
    auto first = it->Next();
    EXPECT_EQ(first.first, "a");
    EXPECT_EQ(first.second, (std::vector<int>{1, 1}));
    ASSERT_TRUE(it->HasNext());
    EXPECT_EQ(it->Next().first, "b");
    EXPECT_FALSE(it->HasNext());
}

}  // namespace
