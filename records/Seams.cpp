/*
 * Keeps the random source and the clock in two file-local functions, empty until set; NextRandom
 * and LocalNow call the set function when there is one, and otherwise std::rand or localtime of
 * the current time.
 */
#include "records/Seams.h"

#include <cstdlib>
#include <utility>

namespace {
std::function<int()> randomSource;
std::function<std::tm()> clockSource;
}  // namespace

void SetRandomSource(std::function<int()> source) { randomSource = std::move(source); }

int NextRandom() { return randomSource ? randomSource() : std::rand(); }

void SetClock(std::function<std::tm()> clock) { clockSource = std::move(clock); }

std::tm LocalNow() {
    if (clockSource) return clockSource();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When localtime fails, every field of the result stays zero.
    if (const std::tm* converted = std::localtime(&now)) local = *converted;
    return local;
}
