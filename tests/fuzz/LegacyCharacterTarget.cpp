// The reader of the token files written before version 1500, on the sample
// database, whatever the file's first line says, then the derived values.
//
// Input: the bytes of one legacy character file.

#include <string>

#include "character/CharacterData.h"
#include "tests/fuzz/CharacterValues.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RestoreSampleDatabase();
    fuzz::FixSeams();
    const std::string path = fuzz::WriteScratchFile("0.txt", fuzz::Bytes(data, size));
    CharacterData character;
    (void)character.LoadLegacy(path);
    ReadDerivedValues(character);
    return 0;
}
