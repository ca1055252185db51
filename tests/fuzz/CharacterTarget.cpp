// sheetwright's character file reader, on the sample database: any version
// (files below 1500 go on to the legacy reader, as at start-up), then the
// derived values of what was read.
//
// Input: the bytes of one character file.

#include <string>

#include "character/CharacterData.h"
#include "tests/fuzz/CharacterValues.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RestoreSampleDatabase();
    fuzz::FixSeams();
    const std::string path = fuzz::WriteScratchFile("0.txt", fuzz::Bytes(data, size));
    CharacterData character;
    if (character.Load(path) == 0) fuzz::Fail("a character file that opened was not read");
    ReadDerivedValues(character);
    return 0;
}
