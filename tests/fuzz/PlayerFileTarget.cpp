// The player file "p.txt": the reader, and its round trip (what loads saves
// to a file that loads to the same player name and owned rulebooks, and
// reads cleanly, so that no save keeps a copy of what a save wrote).
//
// Input: the bytes of one player file.

#include <string>

#include "character/CharacterFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("p.txt", fuzz::Bytes(data, size));
    PlayerInfo loaded;
    if (loaded.Load(path) == 0) fuzz::Fail("a player file that opened was not read");
    if (loaded.Save("p2.txt") == 0) fuzz::Fail("the player file could not be saved");
    PlayerInfo again;
    bool clean = false;
    if (again.Load("p2.txt", clean) == 0) fuzz::Fail("the saved player file does not load");
    if (!clean) fuzz::Fail("a player file the writer wrote does not read cleanly");
    if (again.GetPlayerName() != loaded.GetPlayerName())
        fuzz::Fail("player name \"" + loaded.GetPlayerName() + "\" reads back as \"" + again.GetPlayerName() + "\"");
    if (again.GetOwnedRulebooks() != loaded.GetOwnedRulebooks())
        fuzz::Fail("owned rulebooks \"" + loaded.GetOwnedRulebooks() + "\" read back as \"" +
                   again.GetOwnedRulebooks() + "\"");
    return 0;
}
