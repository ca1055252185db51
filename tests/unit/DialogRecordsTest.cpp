/*
 * Checks the plain record types: that new BattleSkillChoice, FairyContract and RulebookChoice
 * records start empty or zero, that FairyContract is one block of int32 values with the level
 * first, that copies carry every field and stay independent, and that RowsInForce holds any level
 * within the 0..15 rows of the grid.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "character/DialogRecords.h"

namespace {

using Texts = std::vector<std::string>;

// A pattern that differs in every cell, so a shifted or partial copy shows.
FairyContract Patterned() {
    // Cell (i, e) is 1 when (7i + e) is a multiple of 3: row 0 sets elements 0 and 3, row 1 sets 2
    // and 5. Row 14 gives 98 to 103, setting only 1 and 4, so cell 5 is set by hand to make the
    // grid's last value 1 and a copy one value short would show.
    FairyContract contract;
    contract.level = 11;
    for (int i = 0; i < kFairyContractLevels; ++i)
        for (int e = 0; e < kFairyElements; ++e) contract.rows[i][e] = (i * 7 + e) % 3 == 0 ? 1 : 0;
    contract.rows[14][5] = 1;
    return contract;
}

TEST(DialogRecords, NewRecordsAreEmpty) {
    const BattleSkillChoice choice;
    EXPECT_EQ(choice.revised, 0);
    EXPECT_TRUE(choice.chosenFeats.empty());
    EXPECT_TRUE(choice.standardCandidates.empty());
    EXPECT_TRUE(choice.revisedCandidates.empty());
    EXPECT_TRUE(choice.chosenSecretFeats.empty());
    EXPECT_TRUE(choice.secretCandidates.empty());

    const FairyContract contract;
    EXPECT_EQ(contract.level, 0);
    for (const auto& row : contract.rows)
        for (std::int32_t cell : row) EXPECT_EQ(cell, 0);

    const RulebookChoice book;
    EXPECT_EQ(book.owned, 0);
    EXPECT_EQ(book.name + book.shortLabel + book.code, "");
}

// Callers outside the program see the contract as 91 int32 values: the
// level, then row by row the six element cells.
TEST(DialogRecords, FairyContractIsOneBlockOfLevelThenRows) {
    const FairyContract contract = Patterned();
    std::int32_t block[91];
    // 91 values are the level plus 15 rows of 6 cells; the assert fails the build if the struct
    // gains padding or fields.
    static_assert(sizeof(block) == sizeof(FairyContract));
    std::memcpy(block, &contract, sizeof(block));
    EXPECT_EQ(block[0], 11);
    for (int i = 0; i < kFairyContractLevels; ++i)
        for (int e = 0; e < kFairyElements; ++e)
            EXPECT_EQ(block[1 + i * kFairyElements + e], contract.rows[i][e]) << i << "," << e;
}

TEST(DialogRecords, CopiesCarryEveryFieldAndStayApart) {
    const FairyContract original = Patterned();
    FairyContract copy = original;
    EXPECT_EQ(copy.level, original.level);
    EXPECT_EQ(copy.rows, original.rows);
    FairyContract assigned;
    assigned = original;
    EXPECT_EQ(assigned.level, 11);
    EXPECT_EQ(assigned.rows, original.rows);
    // Changing the copy leaves the original's cell at 1, so the rows are held by value.
    copy.rows[14][5] = 0;
    EXPECT_EQ(original.rows[14][5], 1);

    BattleSkillChoice choice;
    choice.revised = 1;
    choice.chosenFeats = {"強打", "", "見切り"};
    choice.standardCandidates = {"強打", "受け流し"};
    choice.revisedCandidates = {"見切り"};
    choice.chosenSecretFeats = {"霞斬り"};
    choice.secretCandidates = {"---一刀流---", "霞斬り"};
    BattleSkillChoice choiceCopy = choice;
    EXPECT_EQ(choiceCopy.revised, 1);
    EXPECT_EQ(choiceCopy.chosenFeats, choice.chosenFeats);
    EXPECT_EQ(choiceCopy.standardCandidates, choice.standardCandidates);
    EXPECT_EQ(choiceCopy.revisedCandidates, choice.revisedCandidates);
    EXPECT_EQ(choiceCopy.chosenSecretFeats, choice.chosenSecretFeats);
    EXPECT_EQ(choiceCopy.secretCandidates, choice.secretCandidates);
    choiceCopy.chosenFeats.clear();
    EXPECT_EQ(choice.chosenFeats.size(), 3u);

    const RulebookChoice book{1, "基本ルールブックI", "I", "0000000001"};
    RulebookChoice bookCopy;
    bookCopy = book;
    EXPECT_EQ(bookCopy.owned, 1);
    EXPECT_EQ(bookCopy.name, "基本ルールブックI");
    EXPECT_EQ(bookCopy.shortLabel, "I");
    EXPECT_EQ(bookCopy.code, "0000000001");
}

// The level reaches the record from class levels and from outside callers;
// whatever it holds, the rows it puts in force stay inside the grid.
TEST(DialogRecords, RowsInForceStayWithinTheGrid) {
    const struct {
        std::int32_t level;
        int rows;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {14, 14}, {15, 15}, {16, 15}, {-1, 0}, {INT_MAX, 15}, {INT_MIN, 0}};
    for (const auto& c : cases) {
        FairyContract contract;
        contract.level = c.level;
        // Levels above 15, up to INT_MAX, put 15 rows in force and any negative level, down to
        // INT_MIN, puts none.
        EXPECT_EQ(contract.RowsInForce(), c.rows) << c.level;
    }
}

}  // namespace
