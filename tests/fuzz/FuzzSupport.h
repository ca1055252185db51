#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target shares. A target defines the libFuzzer entry point
//     extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// and links either ReplayDriver.cpp (CI: replays files) or an engine's
// driver (tools/fuzz.sh: AFL++). Every global the target touches is reset at
// the start of each input, so an input's outcome never depends on the one
// before it.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// The input as text (code page 932 bytes, as the readers see a file).
std::string Bytes(const std::uint8_t* data, std::size_t size);

// Inputs of several files are cut at every zero byte: part 0, part 1, ...
// Missing parts read empty.
std::vector<std::string> Parts(const std::string& input, std::size_t count);

// Lines of a part, cut at LF, the CR before it dropped.
std::vector<std::string> Lines(const std::string& text);

// Adds a record of the table's kind for each non-empty line of a part, as
// the table's loader would.
template <class Table>
void AddLines(Table& table, const std::string& part) {
    for (const std::string& line : Lines(part)) {
        if (line.empty()) continue;
        typename decltype(table.records)::value_type record;
        record.Parse(line);
        table.AddOrReplace(record);
    }
}

// A private scratch folder, made on first use and made the working
// directory: relative paths that an input names stay inside it. Removed at
// exit.
const std::string& Scratch();

// Writes bytes as they stand to a file of the scratch folder and returns
// its path (program text, relative to the scratch folder).
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

// The sample database built by the project (build/<preset>/sample), or the
// folder named by SW_SAMPLE.
std::string SampleFolder();

// Loads sheetwright's game database from the sample once and afterwards
// restores that state before each input (tables and duplicate groups).
void RestoreSampleDatabase();

// Fixed dice and clock for the readers that roll or date.
void FixSeams();

// Ends the process with a message: a broken promise of the format (a round
// trip that loses data) counts as a crash for the engine and the replay.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
