#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFileReader.h"
#include "records/Database.h"
#include "records/Iterator.h"
#include "tests/support/TempFolder.h"

// Shared by the character tests: records made from their database lines,
// and a clean game database around every test.

template <class T>
T ParseLine(const std::string& line) {
    T record;
    record.Parse(line);
    return record;
}

template <class T>
void AddRecords(DataTable<T>& table, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) table.AddOrReplace(ParseLine<T>(line));
}

// A class of the database with the character's level in it.
inline SkillEntry ClassEntry(const std::string& name, int level) {
    return SkillEntry(database.skills.FindByName(name), level);
}

template <class T>
std::vector<std::string> NamesOf(const std::vector<T>& records) {
    std::vector<std::string> names;
    for (const T& record : records) names.push_back(record.name);
    return names;
}

// A file's bytes loaded as the load cycle loads them: the file read cleanly
// or not, and the load tells the writer's text for the character read.
inline void ExpectReadCleanly(const TempFolder& folder, const std::string& bytes, bool clean) {
    folder.Write("read.txt", bytes);
    CharacterData character;
    CharacterFileRead read;
    ASSERT_EQ(character.Load(folder.File("read.txt"), read), 1);
    EXPECT_EQ(read.clean, clean);
    EXPECT_EQ(read.text, character.FileText());
}

class CharacterFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetDatabaseForTests(); }
    void TearDown() override { ResetDatabaseForTests(); }
};
