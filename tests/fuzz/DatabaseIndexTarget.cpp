// sheetwright's database loading: the index and the data files it names.
//
// Input: the index, then up to six data files, separated by zero bytes. The
// data files are "1" to "6" in the working folder, so an index line such as
// 武器:1,2 reads the first two.

#include <string>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GameTables.h"

namespace {
constexpr std::size_t kDataFiles = 6;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Bytes(data, size), 1 + kDataFiles);
    const std::string index = fuzz::WriteScratchFile("index.txt", parts[0]);
    for (std::size_t i = 1; i <= kDataFiles; ++i) fuzz::WriteScratchFile(std::to_string(i), parts[i]);

    ResetDatabaseForTests();
    LoadDatabase(index);
    ForEachTable([](auto member) {
        const auto& table = database.*member;
        if (!table.records.empty()) (void)table.FindByName(table.records.back().name);
    });
    for (const char* key : {"武器", "防具", "装飾品"}) (void)duplicateTable.GetDuplicates(key);
    ResetDatabaseForTests();
    return 0;
}
