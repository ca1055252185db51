// Portraits in JPEG files: libjpeg behind the decoder's memory source (a
// JPEG resource's bytes) and its file source.
//
// Input: the bytes of one JPEG file.

#include <string>

#include "tests/fuzz/PictureTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodedPicture memory;
    (void)DecodeJpeg(data, size, memory.Allocator());
    DecodedPicture file;
    (void)DecodeJpegFile(fuzz::WriteScratchFile("picture.jpg", fuzz::Bytes(data, size)), file.Allocator());
    return 0;
}
