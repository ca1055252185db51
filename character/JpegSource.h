#pragma once

// libjpeg's header uses FILE and size_t without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

// A libjpeg source over bytes in memory (a JPEG resource of the program).
// The bytes must outlive the decompression.
void SetJpegMemorySource(j_decompress_ptr decompressor, const unsigned char* data, std::size_t length);

// Called when the bytes are used up: hands out an end-of-image marker, so
// cut-off data ends the image instead of stalling the decoder.
boolean JpegMemoryFillInput(j_decompress_ptr decompressor);

// Skips count bytes, never past the end of the data.
void JpegMemorySkipInput(j_decompress_ptr decompressor, long count);
