// One data file read as every record kind of the database. Compiled twice:
// fuzz_records reads it as sheetwright does (its tables, the duplicate
// groups and the built-in rulebook list); fuzz_records_editor, with
// DATAWRIGHT, as datawright does (its lists), writing every record back.
//
// Input: the bytes of one data file.

#include <string>

#include "records/Iterator.h"
#include "tests/fuzz/FuzzSupport.h"

#ifdef DATAWRIGHT
#include "tests/support/EditorLists.h"
#else
#include "tests/fuzz/GameTables.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::Bytes(data, size);
    const std::string path = fuzz::WriteScratchFile("data.txt", input);
#ifdef DATAWRIGHT
    ResetDatabaseListsForTests();
    ForEachList([&](const char*, auto member) {
        auto& list = editorDatabase.*member;
        list.Load(path);
        for (const auto& record : list.GetAllRecords()) (void)record.Serialize();
    });
    ResetDatabaseListsForTests();
#else
    ResetDatabaseForTests();
    ForEachTable([&](auto member) {
        auto& table = database.*member;
        table.LoadFile(path);
        // Look-ups by the first and last names read, composite keys included.
        if (!table.records.empty()) {
            (void)table.FindByName(table.records.front().name);
            (void)table.FindByName(table.records.back().name + ":" + table.records.front().name);
        }
        (void)Drain(table.CreateIterator());
    });
    for (const TraitData& trait : database.traits.records) {
        for (int level : {0, 6, 11}) (void)trait.GetTextForLevel(level);
    }
    duplicateTable.LoadFile(path);
    for (const char* key : {"武器", "防具", "装飾品"}) (void)duplicateTable.GetDuplicates(key);
    LoadBuiltinRulebooks(input);
    ResetDatabaseForTests();
#endif
    return 0;
}
