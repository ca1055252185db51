#pragma once

#include <ctime>
#include <functional>

// What the helpers take from outside the process, replaceable by tests.
// Passing an empty function restores the default.

// Random numbers in the manner of rand(): the process-wide C generator.
void SetRandomSource(std::function<int()> source);
int NextRandom();

// The local calendar time: localtime of the current time.
void SetClock(std::function<std::tm()> clock);
std::tm LocalNow();
