/*
 * Tests RollDice and RollDiceText with the random source replaced by a queue of fixed values, so
 * each result and each number of draws can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>

#include "records/Dice.h"
#include "records/Seams.h"

namespace {

// Dice drawn from a fixed sequence of rand() values, counting the draws.
class FixedDice : public ::testing::Test {
protected:
    void SetUp() override {
        // Every call counts as a draw, even once the queue is empty, when it returns 0.
        SetRandomSource([this] {
            ++draws;
            if (values.empty()) return 0;
            int v = values.front();
            values.pop_front();
            return v;
        });
    }
    // Passing nullptr drops the fixed source after each test.
    void TearDown() override { SetRandomSource(nullptr); }

    std::deque<int> values;
    int draws = 0;
};

TEST_F(FixedDice, RollDiceTakesEachValueModuloSixPlusOne) {
    values = {0, 5, 6, 11, 32767};
    // Each value v gives v % 6 + 1: 0 gives 1, 5 gives 6, 6 gives 1, 11 gives 6 and 32767 gives 2,
    // 16 in all.
    EXPECT_EQ(RollDice(5), 1 + 6 + 1 + 6 + 2);
    EXPECT_EQ(draws, 5);
}

TEST_F(FixedDice, CountsOfZeroOrLessRollNothing) {
    for (int count : {0, -1, -100, INT_MIN}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(RollDice(count), 0);
    }
    EXPECT_EQ(draws, 0);
}

TEST_F(FixedDice, HugeCountsAreBounded) {
    values.assign(kMaxDiceCount + 10, 5);
    // INT_MAX dice are cut to kMaxDiceCount draws, each value 5 rolling a 6.
    EXPECT_EQ(RollDice(INT_MAX), 6 * kMaxDiceCount);
    EXPECT_EQ(draws, kMaxDiceCount);
}

TEST_F(FixedDice, RollDiceText) {
    const struct {
        const char* text;
        std::deque<int> values;
        int result;
        int draws;
    } cases[] = {
        {"12", {}, 12, 0},
        {"2d", {2, 3}, 3 + 4, 2},
        {"2d+6", {0, 0}, 8, 2},
        {"2d6", {5, 5}, 18, 2},  // the 6 is an addend, not faces
        {"d6", {}, 6, 0},
        {"1d2d", {}, 0, 0},
        {"", {}, 0, 0},
        {"2D+6", {}, 2, 0},  // only a lower-case d separates
        {"-3d+1", {}, 1, 0},
        {"3d-2", {1, 1, 1}, 4, 3},
        {"99999999999d", {}, 6 * kMaxDiceCount, kMaxDiceCount},
        {"1d2147483647", {5}, INT_MAX, 1},  // saturates instead of overflowing
        // The "d" is a character of its own: Ｅ (82 64) ends in the byte "d".
        {"3Ｅ", {5, 5, 5}, 3, 0},
        {"2dＥ", {5, 5}, 12, 2},
        {"Ｅd1", {}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        values = c.values;
        // The capped case needs more values than the table can list, so the queue is refilled with
        // 5s.
        if (c.draws == kMaxDiceCount) values.assign(kMaxDiceCount, 5);
        draws = 0;
        // Traced for 3d-2: three draws of 1 each roll 2, 6 in all, then the addend -2 gives 4.
        EXPECT_EQ(RollDiceText(c.text), c.result);
        EXPECT_EQ(draws, c.draws);
    }
}

TEST(Dice, DefaultSourceStaysInRange) {
    for (int i = 0; i < 200; ++i) {
        const int v = RollDiceText("2d");
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 12);
    }
}

}  // namespace
