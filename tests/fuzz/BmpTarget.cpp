// Portraits in Windows bitmap files: the decoder from memory (a bitmap
// resource's bytes) and from a file.
//
// Input: the bytes of one bitmap file.

#include <string>

#include "tests/fuzz/PictureTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodedPicture memory;
    const bool fromMemory = DecodeBmp(data, size, memory.Allocator());
    DecodedPicture file;
    const bool fromFile = DecodeBmpFile(fuzz::WriteScratchFile("picture.bmp", fuzz::Bytes(data, size)), file.Allocator());
    if (fromMemory != fromFile || (fromMemory && memory.pixels != file.pixels))
        fuzz::Fail("a bitmap decodes differently from memory and from its file");
    return 0;
}
