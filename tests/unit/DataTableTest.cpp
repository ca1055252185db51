/*
 * Tests DataTable<T>, which loads records from text files line by line into its records list.
 * Adding a record equal to one already held removes the old one and appends the new one at the
 * end. Two local kinds parse colon-separated lines: Plain is keyed by name alone, Keyed by name
 * and group. LinearRule walks a plain vector as the reference model, and CheckAgainstLinearRule
 * feeds the same records to both and compares order and every look-up. The iterator tests check
 * that CreateIterator and MapIterator walk a copy taken when they are made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "records/CharacterRecords.h"
#include "records/Data.h"
#include "records/DataTable.h"
#include "records/MagicRecords.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"

namespace {

// A record kind of the simplest layout: name ":" value.
struct Plain : Data {
    std::string value;
    // Reads fields[1] unguarded; LoadFileReadsEveryNonEmptyLine expects a line with no ':' to give
    // its whole text as the name and an empty value.
    void Parse(const std::string& line) override {
        const auto fields = Split(line, ":", 2);
        name = fields[0];
        value = fields[1];
    }
#ifdef DATAWRIGHT
    // Built only when DATAWRIGHT is defined; it writes back the form Parse reads.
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
    // The key is the name, then the group after the first ':'. FindByName("x") in
    // CompositeKeysReplaceOnlyOnFullMatch expects a key with no ':' to match only a record whose
    // group is empty.
    bool Matches(const std::string& key) const {
        const auto parts = Split(key, ":", 2);
        return parts[0] == name && parts[1] == group;
    }
    // Two records are equal when one's name and group, rejoined as a key, match the other, so
    // equality needs both parts.
    bool operator==(const Keyed& other) const { return Matches(other.name + ":" + other.group); }
};

// A name and a number joined ("n" + 12 gives n12).
std::string Numbered(const std::string& prefix, int number) { return prefix + std::to_string(number); }

// Takes the record by value, so a fresh default record can be parsed and returned in one
// expression.
template <class T>
T ParseLine(const std::string& line, T record) {
    record.Parse(line);
    return record;
}

template <class T>
std::vector<std::string> Names(const DataTable<T>& table) {
    std::vector<std::string> names;
    for (const T& r : table.records) names.push_back(r.name + "=" + r.value);
    return names;
}

using Strings = std::vector<std::string>;

TEST(DataTable, LoadFileReadsEveryNonEmptyLine) {
    TempFolder folder;
    // The empty line between CR LF pairs adds nothing, while "   " becomes a record named by its
    // blanks with an empty value. CR is not kept, and the last line is read without a trailing
    // newline.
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
    // A missing file and an empty path neither add nor clear records; a:9 later replaces a:1 and
    // lands after c.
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
    // The file name is not ASCII and the path is joined with a backslash; LoadFile must open it by
    // exactly this text.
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
    // A miss returns a default record by value, so both name and value are empty.
    const Plain missing = table.FindByName("A");
    EXPECT_EQ(missing.name, "");
    EXPECT_EQ(missing.value, "");
    // The empty key finds nothing until a record with an empty name exists.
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
    // x:g1:4 shares name and group with x:g1:1, so it replaces it and moves last; x:g2 and y keep
    // their places.
    EXPECT_EQ(Names(table), (Strings{"x=2", "y=3", "x=4"}));
    EXPECT_EQ(table.FindByName("x:g2").value, "2");
    EXPECT_EQ(table.FindByName("x:g1").value, "4");
    EXPECT_EQ(table.FindByName("x").name, "");  // no group given: only an empty group matches
    EXPECT_EQ(table.FindByName("y").value, "3");
}

// The table's rule walked record by record, with the composite keys read as
// texts: the index must give exactly what this gives.
struct LinearRule {
    static bool Equal(const Plain& a, const Plain& b) { return a.name == b.name; }
    static bool Matches(const Plain& r, const std::string& key) { return r.name == key; }
    // Each Equal rejoins the other record's key fields as text and reuses Matches, so a name
    // holding ':' is read the way a key text would be.
    static bool Equal(const BirthData& a, const BirthData& b) { return Matches(a, b.name + ":" + b.race); }
    static bool Matches(const BirthData& r, const std::string& key) {
        const auto parts = Split(key, ":", 2);
        return parts[0] == r.name && parts[1] == r.race;
    }
    static bool Equal(const BeastPartData& a, const BeastPartData& b) {
        return Matches(a, b.name + ":" + b.familiar + ":" + ToString(b.level));
    }
    static bool Matches(const BeastPartData& r, const std::string& key) {
        const auto parts = Split(key, ":", 3);
        // The level is compared as a number after ToInt, while the name and familiar are compared
        // as text.
        return parts[0] == r.name && parts[1] == r.familiar && ToInt(parts[2]) == r.level;
    }

    template <class T>
    static void Add(std::vector<T>& records, const T& record) {
        // Removes only the first equal record, then appends: the replace-and-move-to-end rule the
        // table must keep.
        for (auto it = records.begin(); it != records.end(); ++it) {
            if (Equal(*it, record)) {
                records.erase(it);
                break;
            }
        }
        records.push_back(record);
    }
    template <class T>
    static std::string Find(const std::vector<T>& records, const std::string& key) {
        for (const T& record : records) {
            if (Matches(record, key)) return record.name;
        }
        // A miss gives "(none)", the same text CheckAgainstLinearRule builds for a null Find.
        return "(none)";
    }
};

std::string Line(const Plain& r) { return r.name + "=" + r.value; }
std::string Line(const BirthData& r) { return r.name + "/" + r.race + "=" + r.baseValueDice[0]; }
std::string Line(const BeastPartData& r) {
    return r.name + "/" + r.familiar + "/" + std::to_string(r.level) + "=" + std::to_string(r.hitPoints);
}

// Adds the records one by one and by files, then checks order, contents and
// every look-up against the linear rule.
template <class T>
void CheckAgainstLinearRule(const std::vector<T>& added, const std::vector<std::string>& keys) {
    std::vector<T> expected;
    DataTable<T> table;
    for (const T& record : added) {
        LinearRule::Add(expected, record);
        table.AddOrReplace(record);
    }
    std::vector<std::string> want, got;
    for (const T& r : expected) want.push_back(Line(r));
    for (const T& r : table.records) got.push_back(Line(r));
    EXPECT_EQ(got, want);
    for (const std::string& key : keys) {
        const T* found = table.Find(key);
        // Find returns a pointer or null, and FindByName must name the same record, or give an
        // empty name on a miss.
        EXPECT_EQ(found ? found->name : "(none)", LinearRule::Find(expected, key)) << key;
        EXPECT_EQ(table.FindByName(key).name, found ? found->name : "");
    }
}

TEST(DataTable, IndexKeepsTheReplaceRuleOverManyRecords) {
    // 2000 records over 300 names: most names are replaced several times,
    // each replacement moving its record to the end.
    std::vector<Plain> plain;
    std::vector<std::string> keys = {"", "n", "n1x"};
    for (int i = 0; i < 2000; ++i) {
        Plain p;
        // Names cycle through n0 to n299: i = 1 gives n119:1 (7919 % 300 = 119), and i = 2 gives
        // n238:2.
        p.Parse(Numbered("n", i * 7919 % 300) + Numbered(":", i));
        plain.push_back(p);
    }
    // n300 to n309, like "", "n" and "n1x", are never added and must miss.
    for (int i = 0; i < 310; ++i) keys.push_back(Numbered("n", i));
    CheckAgainstLinearRule(plain, keys);
}

TEST(DataTable, CompositeKeysOfBirthsAndFamiliarParts) {
    std::vector<BirthData> births;
    for (const char* line : {"剣士:人間:1", "剣士:エルフ:2", "剣士:人間:3", "弓士::4", "弓士:ドワーフ:5", "剣士:エルフ:6"})
        births.push_back(ParseLine(line, BirthData()));
    // Made in code: a name holding ":" reads back as another key.
    BirthData odd;
    // Its name holds ':', so its key text reads back as a different name and race. When it is
    // pushed twice, the linear rule decides whether the copy replaces the first, and the table
    // must agree.
    odd.name = "弓士:ドワーフ";
    odd.race = "";
    odd.baseValueDice = {"7"};
    births.push_back(odd);
    births.push_back(odd);
    CheckAgainstLinearRule(births, {"剣士:人間", "剣士:エルフ", "剣士", "弓士", "弓士:", "弓士:ドワーフ",
                                    "弓士:ドワーフ:", "剣士:人間:", "x"});

    std::vector<BeastPartData> parts;
    // The fourth line writes its level as 01, and the sixth repeats the second's name, familiar
    // and level with other numbers.
    for (const char* line : {"頭:馬,1:0,0:0,0,0,0:10,0", "頭:馬,2:0,0:0,0,0,0:20,0", "頭:狼,1:0,0:0,0,0,0:30,0",
                             "頭:馬,01:0,0:0,0,0,0:40,0", "胴:馬,1:0,0:0,0,0,0:50,0", "頭:馬,2:0,0:0,0,0,0:60,0"})
        parts.push_back(ParseLine(line, BeastPartData()));
    CheckAgainstLinearRule(parts, {"頭:馬:1", "頭:馬:01", "頭:馬:2", "頭:狼:1", "頭:馬", "胴:馬:1:", "頭", ""});
}

TEST(DataTable, LoadFileReplacesAcrossFilesAndWithinOne) {
    TempFolder folder;
    std::string one, two;
    // one.txt holds 500 lines over names k0 to k119; two.txt holds 300 lines over k0 to k169 with
    // values b0 to b299.
    for (int i = 0; i < 500; ++i) one += Numbered("k", i % 120) + Numbered(":", i) + "\n";
    for (int i = 0; i < 300; ++i) two += Numbered("k", i % 170) + Numbered(":b", i) + "\n";
    folder.Write("one.txt", one);
    folder.Write("two.txt", two);
    DataTable<Plain> table;
    table.LoadFile(folder.File("one.txt"));
    table.LoadFile(folder.File("two.txt"));
    std::vector<Plain> expected;
    for (const std::string* text : {&one, &two}) {
        for (const std::string& line : Split(*text, "\n", 0)) {
            // The empty piece after the final newline is skipped, as LoadFile skips empty lines.
            if (!line.empty()) LinearRule::Add(expected, ParseLine(line, Plain()));
        }
    }
    std::vector<std::string> want, got;
    for (const Plain& r : expected) want.push_back(Line(r));
    for (const Plain& r : table.records) got.push_back(Line(r));
    EXPECT_EQ(got, want);
    for (int i = 0; i < 180; ++i) {
        const std::string key = Numbered("k", i);
        // Every name in one.txt also appears in two.txt, so exactly k0 to k169 exist.
        EXPECT_EQ(table.Find(key) != nullptr, i < 170) << key;
    }
    // k5 is last written in two.txt at i = 175 (175 % 170 = 5); k150 only at i = 150, since 320 is
    // past 300.
    EXPECT_EQ(table.FindByName("k5").value, "b175");
    EXPECT_EQ(table.FindByName("k150").value, "b150");
}

TEST(DataTable, IndexFollowsRecordsChangedDirectly) {
    DataTable<Plain> table;
    table.AddOrReplace(ParseLine("a:1", Plain()));
    table.AddOrReplace(ParseLine("b:2", Plain()));
    // Clearing the records directly must leave Find with no stale entry, and later adds must build
    // their order from the empty list.
    table.records.clear();
    EXPECT_EQ(table.Find("a"), nullptr);
    table.AddOrReplace(ParseLine("b:3", Plain()));
    table.AddOrReplace(ParseLine("a:4", Plain()));
    // b:5 replaces b:3 and moves after a.
    table.AddOrReplace(ParseLine("b:5", Plain()));
    ASSERT_EQ(table.records.size(), 2u);
    EXPECT_EQ(Line(table.records[0]), "a=4");
    EXPECT_EQ(Line(table.records[1]), "b=5");
    EXPECT_EQ(table.FindByName("a").value, "4");
}

TEST(Iterators, KeepTheirCopy) {
    DataTable<Plain> table;
    // The caller owns the iterator; one made on an empty table stays empty after records are
    // added.
    std::unique_ptr<Iterator<Plain>> empty(table.CreateIterator());
    EXPECT_FALSE(empty->HasNext());

    Plain p;
    p.Parse("a:1");
    table.AddOrReplace(p);
    p.Parse("b:2");
    table.AddOrReplace(p);
    // Created after a:1 and b:2, so the later replace and clear must not reach it.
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
