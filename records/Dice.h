#pragma once

#include <string>

// Sum of count six-sided dice; 0 for a count of 0 or less. Counts above
// kMaxDiceCount roll kMaxDiceCount dice, so a runaway database text ends
// at once and the sum stays inside 32 bits.
inline constexpr int kMaxDiceCount = 1000;
int RollDice(int count);

// A dice text: count "d" addend (all dice six-sided), or a plain number.
int RollDiceText(const std::string& text);
