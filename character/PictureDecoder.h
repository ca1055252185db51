#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Decoding of portrait files into the pixel layout of a 24-bit bottom-up
// device-independent bitmap: blue, green, red bytes per pixel, each row
// padded to a multiple of 4 bytes, the image's bottom line first in memory.
// The bytes come from files the user picked: every size and offset is
// checked, and a corrupt file ends the decoding with false.

// Where a decoder puts its pixels: called once with the image's size, it
// returns RowStride(width) × height bytes to fill, or null to give up. When
// the decoder then fails, what it wrote there is of no use.
using PixelAllocator = std::function<unsigned char*(int width, int height)>;

// Bytes of one 24-bit row: 3 × width rounded up to a multiple of 4.
long long RowStride(long long width);

// Windows bitmap files: core, info and V4/V5 headers; 1, 4, 8, 16, 24 and 32
// bits per pixel; uncompressed, bit fields, and run-length coded 4 and 8 bit.
bool DecodeBmp(const unsigned char* data, std::size_t size, const PixelAllocator& allocate);
bool DecodeBmpFile(const std::string& path, const PixelAllocator& allocate);

// JPEG through libjpeg: from memory (a resource's bytes) or from a file.
// Grey-scale images come out as grey RGB; four-component images are refused.
bool DecodeJpeg(const unsigned char* data, std::size_t size, const PixelAllocator& allocate);
bool DecodeJpegFile(const std::string& path, const PixelAllocator& allocate);
