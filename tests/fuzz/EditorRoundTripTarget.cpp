// datawright's promise for every record kind: a data file loaded, saved and
// loaded again gives the same records, field by field.
//
// Input: the bytes of one data file, read as each kind in turn.

#include <string>
#include <type_traits>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/EditorLists.h"
#include "tests/unit/EditorRecordFields.h"

namespace {

template <class T>
void RoundTrip(const char* section, const std::string& input) {
    const std::string path = fuzz::WriteScratchFile("data.txt", input);
    DatabaseList<T> first;
    first.Load(path);
    if (!first.Save()) fuzz::Fail(std::string(section) + ": the data file could not be saved");
    DatabaseList<T> second;
    second.Load(path);
    const std::vector<T> before = first.GetRecords(0);
    const std::vector<T> after = second.GetRecords(0);
    if (before.size() != after.size()) {
        fuzz::Fail(std::string(section) + ": " + std::to_string(before.size()) + " records saved, " +
                   std::to_string(after.size()) + " read back");
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (Fields(before[i]) != Fields(after[i])) {
            fuzz::Fail(std::string(section) + ": record " + std::to_string(i) + " written as \"" +
                       before[i].Serialize() + "\" reads back as \"" + after[i].Serialize() + "\"");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::Bytes(data, size);
    ForEachList([&](const char* section, auto member) {
        using Records = decltype((editorDatabase.*member).GetRecords(0));
        RoundTrip<typename Records::value_type>(section, input);
    });
    return 0;
}
