/*
 * Gives every fuzz run the same sample database. The first call loads it from the folder named by
 * SW_SAMPLE, or else SW_FUZZ_SAMPLE, and keeps a copy of it and the duplicate table. Each call
 * copies that copy back over the globals.
 */
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "records/Database.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace fuzz {

std::string SampleFolder() {
    if (const char* chosen = std::getenv("SW_SAMPLE")) return chosen;
    return SW_FUZZ_SAMPLE;
}

void RestoreSampleDatabase() {
    // Built only on the first call, and stops through Fail if the folder or its tribes are
    // missing.
    static const auto sample = [] {
        Scratch();
        const fs::path back = fs::current_path();
        std::error_code error;
        fs::current_path(SampleFolder(), error);
        if (error) Fail("the sample database is missing: " + SampleFolder());
        ResetDatabaseForTests();
        LoadDatabase();
        fs::current_path(back);
        if (database.tribes.records.empty()) Fail("the sample database did not load from " + SampleFolder());
        return std::make_pair(database, duplicateTable);
    }();
    database = sample.first;
    duplicateTable = sample.second;
}

}  // namespace fuzz
