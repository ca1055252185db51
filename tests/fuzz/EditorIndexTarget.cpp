// datawright's index reader and its record lists: the index and the data
// files it names are loaded, then the list operations of the record-list
// pane run with positions taken from the input (any position, in range or
// not), and every list whose files are all scratch files is saved.
//
// Input: the index, up to six data files ("1" to "6", as for
// fuzz_database_index) and the operations, separated by zero bytes. Each
// operation is four bytes: what (insert, erase, swap, duplicate, set
// records, count), which list, the file and first position (file in the low
// two bits), and the second position; all bits set where the pane passes -1.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/EditorLists.h"

namespace {

constexpr std::size_t kDataFiles = 6;
constexpr int kListCount = 36;

std::uint32_t Position(unsigned char byte) { return byte == 0xFF ? 0xFFFFFFFFu : byte; }

// Only files that this target wrote may be overwritten.
bool AllScratchFiles(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (file.size() != 1 || file[0] < '1' || file[0] > '0' + static_cast<int>(kDataFiles)) return false;
    }
    return true;
}

template <class List>
void CheckList(const List& list) {
    if (list.files.size() != list.groups.size()) fuzz::Fail("a list's files and groups differ in number");
    for (std::uint32_t i = 0; i < list.groups.size(); ++i) {
        if (static_cast<std::size_t>(list.Count(i)) != list.groups[i].size()) fuzz::Fail("Count is not the group's size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Bytes(data, size), 2 + kDataFiles);
    const std::string index = fuzz::WriteScratchFile("index.txt", parts[0]);
    for (std::size_t i = 1; i <= kDataFiles; ++i) fuzz::WriteScratchFile(std::to_string(i), parts[i]);
    const std::string& operations = parts[1 + kDataFiles];

    ResetDatabaseListsForTests();
    LoadDatabaseLists(index);
    for (std::size_t at = 0; at + 4 <= operations.size(); at += 4) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(operations[at + k]); };
        int which = 0;
        ForEachList([&](const char*, auto member) {
            if (which++ != byte(1) % kListCount) return;
            auto& list = editorDatabase.*member;
            DatabaseListInterface& pane = list;  // as the pane sees it
            // File in the low two bits (3: all bits set), position in the rest.
            const std::uint32_t file = (byte(2) & 3) == 3 ? 0xFFFFFFFFu : byte(2) & 3u;
            const std::uint32_t a = (byte(2) >> 2) == 0x3F ? 0xFFFFFFFFu : byte(2) >> 2u;
            const std::uint32_t b = Position(byte(3));
            switch (byte(0) % 6) {
                case 0: pane.Insert(file, a); break;
                case 1: pane.Erase(file, a); break;
                case 2: pane.Swap(file, a, b); break;
                case 3: pane.Duplicate(file, a, b); break;
                case 4: {
                    auto records = list.GetRecords(file);
                    if (!records.empty()) records.pop_back();
                    list.SetRecords(file, records);
                    break;
                }
                default: (void)pane.Count(file); (void)pane.GetFileNames(); break;
            }
            CheckList(list);
        });
    }
    ForEachList([&](const char*, auto member) {
        auto& list = editorDatabase.*member;
        CheckList(list);
        (void)list.GetAllRecords();
        if (AllScratchFiles(list.files)) (void)list.Save();
    });
    ResetDatabaseListsForTests();
    return 0;
}
