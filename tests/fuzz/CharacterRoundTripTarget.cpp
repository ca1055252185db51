// The character file's promise: a character that loads saves to a file that
// loads to the same character. The character is compared through what the
// writer keeps of it: the file saved after the second load must be the
// file saved after the first, byte for byte. A file the writer wrote also
// reads cleanly: nothing in it is lost to the next save. With no database
// at all it reads cleanly too and writes the same file: every name it
// holds is kept without its record.
//
// Input: the bytes of one character file (any version).

#include <string>

#include "character/CharacterData.h"
#include "character/CharacterFileReader.h"
#include "records/Database.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) fuzz::Fail("the saved file " + path + " does not open");
    char buffer[8192];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// The first line where two files differ, for the report.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t line = 1, start = 0, i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        if (a[i] == '\n') {
            ++line;
            start = i + 1;
        }
        ++i;
    }
    const auto lineOf = [start](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
    return "line " + std::to_string(line) + ": \"" + lineOf(a) + "\" then \"" + lineOf(b) + "\"";
}

// The file the writer wrote, read again (cleanly, or the input fails) and
// saved to `to`: the bytes saved. `with` names the database for the report.
std::string ReadCleanlyAndSave(const std::string& from, const std::string& to, const std::string& with) {
    CharacterData again;
    CharacterFileRead read;
    if (again.Load(from, read) == 0) fuzz::Fail("the saved character does not load" + with);
    if (!read.clean) fuzz::Fail("a file the writer wrote does not read cleanly" + with);
    if (again.Save(to) == 0) fuzz::Fail("the character loaded again could not be saved" + with);
    return ReadBytes(to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RestoreSampleDatabase();
    fuzz::FixSeams();
    const std::string input = fuzz::WriteScratchFile("0.txt", fuzz::Bytes(data, size));
    CharacterData loaded;
    if (loaded.Load(input) == 0) fuzz::Fail("a character file that opened was not read");
    if (loaded.Save("1.txt") == 0) fuzz::Fail("the character could not be saved");
    const std::string first = ReadBytes("1.txt");
    const std::string second = ReadCleanlyAndSave("1.txt", "2.txt", "");
    if (first != second) fuzz::Fail("the saved character loads to another one: " + FirstDifference(first, second));

    ResetDatabaseForTests();
    const std::string third = ReadCleanlyAndSave("1.txt", "3.txt", " without a database");
    if (first != third)
        fuzz::Fail("without a database the saved character loads to another one: " + FirstDifference(first, third));
    return 0;
}
