/*
 * Tests the picture decoders and the Picture holder. EncodeJpeg drives libjpeg's compressor into
 * memory, and MakeBmp, Rows and the pixel packers build bitmap files byte by byte. A decoder gets
 * a PixelAllocator, which it calls with the image size before writing pixels. Decoded records that
 * call and reads back the filled rows, which are bottom-up, blue-green-red and padded to four
 * bytes. The tests cover bitmap layouts, refusal of corrupt or oversized headers before anything
 * is allocated, overrunning run-length data, failing allocators, JPEG padding, colour and
 * truncation, the libjpeg memory source, and how Picture loads, reloads and shares its image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "character/JpegSource.h"
#include "character/Picture.h"
#include "character/PictureDecoder.h"
#include "tests/support/TempFolder.h"

using namespace std::string_literals;

namespace {

// Colours as 0xRRGGBB; CMYK input uses the top byte as a fourth component.
constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000, Y = 0xFFFF00;

// Making real files

// Encodes width × height pixels with libjpeg's compressor; colour(x, y)
// counts y from the top. Grey-scale takes the red byte; CMYK writes four
// bytes per pixel.
std::string EncodeJpeg(int width, int height, const std::function<std::uint32_t(int, int)>& colour,
                       J_COLOR_SPACE space = JCS_RGB) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer itself, so it is copied into a string before the
    // compressor is destroyed, then released with std::free.
    jpeg_mem_dest(&info, &out, &size);
    const int components = space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    // Quality 100 keeps the decoded colours within the tolerance that Near allows.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(width * components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, static_cast<int>(info.next_scanline));
            // Red, green, blue, then the top byte; grey-scale takes only the first, and CMYK takes
            // all four, so 0x00FFFF00 is written as bytes 00 FF FF 00.
            const unsigned char bytes[4] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                            static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 24)};
            for (int i = 0; i < components; ++i) row[x * components + i] = bytes[i];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

std::string Solid(int width, int height, std::uint32_t colour) {
    return EncodeJpeg(width, height, [colour](int, int) { return colour; });
}

// Top half red, bottom half blue.
std::string RedOverBlue(int width, int height) {
    // For 16 rows, rows 0 to 7 are red and 8 to 15 blue.
    return EncodeJpeg(width, height, [height](int, int y) { return y < height / 2 ? R : B; });
}

// Little-endian, as bitmap headers are stored.
void Put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
}

void Set32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// A bitmap file: the file header, a header of headerSize bytes (12: the
// core header), then `extra` (masks or palette) and the pixel bytes.
std::string MakeBmp(std::uint32_t headerSize, std::int32_t width, std::int32_t height, unsigned bits,
                    std::uint32_t compression, const std::string& extra, const std::string& pixels,
                    std::uint32_t usedColours = 0) {
    std::string header;
    Put32(header, headerSize);
    // The core header uses 16-bit width, height, planes and bit count; the larger headers use
    // 32-bit width and height, then compression and the other fields.
    if (headerSize == 12) {
        Put16(header, width);
        Put16(header, height);
        Put16(header, 1);
        Put16(header, bits);
    } else {
        Put32(header, width);
        Put32(header, height);
        Put16(header, 1);
        Put16(header, bits);
        Put32(header, compression);
        // The image size field is the byte count of the pixel data as given.
        Put32(header, pixels.size());
        Put32(header, 2835);
        Put32(header, 2835);
        // The used-colours count; cases that pass 6 tell the decoder that only six palette entries
        // follow.
        Put32(header, usedColours);
        Put32(header, 0);
        // Larger headers, such as the 124-byte one, are zero-filled past the fields written here,
        // so masks read 0 unless a test writes them.
        header.resize(headerSize, '\0');
    }
    std::string file = "BM";
    // The file size counts the 14-byte file header, the info header, the extra bytes and the
    // pixels; the next field but one is the offset of the pixels.
    Put32(file, 14 + header.size() + extra.size() + pixels.size());
    Put32(file, 0);
    Put32(file, 14 + header.size() + extra.size());
    return file + header + extra + pixels;
}

// Bitmaps store each pixel as blue, green, red.
std::string Bgr(std::uint32_t c) {
    return {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8 & 0xFF), static_cast<char>(c >> 16 & 0xFF)};
}

// Rows in the order given, each padded to 4 bytes.
std::string Rows(const std::vector<std::vector<std::uint32_t>>& rows,
                 const std::function<std::string(std::uint32_t)>& pixel) {
    std::string bytes;
    for (const auto& row : rows) {
        std::string line;
        for (std::uint32_t c : row) line += pixel(c);
        // Rounds up to a multiple of 4: three 24-bit pixels take 9 bytes, padded to 12.
        line.resize((line.size() + 3) / 4 * 4, '\0');
        bytes += line;
    }
    return bytes;
}

// The test image: 3 × 2 (so 24-bit rows carry padding), top row red, green,
// blue; bottom row white, black, yellow.
const std::vector<std::uint32_t> kImage = {R, G, B, W, K, Y};
// A bottom-up bitmap stores its last row first.
const std::vector<std::vector<std::uint32_t>> kBottomUp = {{W, K, Y}, {R, G, B}};
const std::vector<std::vector<std::uint32_t>> kTopDown = {{R, G, B}, {W, K, Y}};

// Palette: black, red, green, blue, white, yellow.
std::string Palette(int entryBytes) {
    // Palette indices run 0 black, 1 red, 2 green, 3 blue, 4 white, 5 yellow; entryBytes is 4 for
    // the info header and 3 for the core header.
    std::string palette;
    for (std::uint32_t c : {K, R, G, B, W, Y}) palette += Bgr(c) + std::string(entryBytes - 3, '\0');
    return palette;
}

std::string Le16(std::uint32_t v) {
    std::string s;
    Put16(s, v);
    return s;
}

std::string Le32(std::uint32_t v) {
    std::string s;
    Put32(s, v);
    return s;
}

std::string Rgb555(std::uint32_t c) {
    // Keeps the top five bits of each channel, red in bits 10 to 14: red 0xFF0000 becomes 0x7C00.
    return Le16((c >> 19 & 0x1F) << 10 | (c >> 11 & 0x1F) << 5 | (c >> 3 & 0x1F));
}

std::string Rgb565(std::uint32_t c) {
    // Green keeps six bits here, so 0x00FF00 becomes 0x07E0.
    return Le16((c >> 19 & 0x1F) << 11 | (c >> 10 & 0x3F) << 5 | (c >> 3 & 0x1F));
}

// 32-bit pixels with red in the low byte: only the masks tell.
std::string Xbgr(std::uint32_t c) { return Le32((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)); }

// A 40-byte header, 24 bits, no compression, rows bottom-up.
std::string PlainBmp24() { return MakeBmp(40, 3, 2, 24, 0, "", Rows(kBottomUp, Bgr)); }

// Decoding into a buffer of exactly the size asked for (so that the
// sanitizers see any write past it)

struct Decoded {
    bool ok = false;
    bool allocated = false;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    // 0xRRGGBB at (x, y), y counted from the top.
    std::uint32_t At(int x, int y) const {
        // Rows are stored bottom-up, so for width 3 (stride 12) and height 2, At(0, 0) starts at
        // byte 12; p[0] is blue and p[2] red.
        const unsigned char* p = &pixels[(height - 1 - y) * RowStride(width) + 3 * x];
        return static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    }
};

using MemoryDecoder = bool (*)(const unsigned char*, std::size_t, const PixelAllocator&);
using FileDecoder = bool (*)(const std::string&, const PixelAllocator&);

PixelAllocator Into(Decoded& d) {
    // Records the size asked for; the 0xEE fill makes any padding the decoder fails to clear show
    // up as non-zero.
    return [&d](int width, int height) {
        d.allocated = true;
        d.width = width;
        d.height = height;
        d.pixels.assign(RowStride(width) * height, 0xEE);
        return d.pixels.data();
    };
}

Decoded Decode(MemoryDecoder decode, const std::string& bytes) {
    // A copy of exactly the file's size: reading past it is caught.
    const std::vector<unsigned char> data(bytes.begin(), bytes.end());
    Decoded d;
    d.ok = decode(data.data(), data.size(), Into(d));
    return d;
}

Decoded DecodeFile(FileDecoder decode, const std::string& path) {
    Decoded d;
    d.ok = decode(path, Into(d));
    return d;
}

// Checks each of the three channel bytes, since JPEG decoding is lossy; the subtraction is done in
// int so it cannot wrap.
bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 8) {
    for (int shift : {0, 8, 16}) {
        const int a = actual >> shift & 0xFF, e = expected >> shift & 0xFF;
        if (a - e > tolerance || e - a > tolerance) return false;
    }
    return true;
}

// BMP

struct BmpCase {
    const char* name;
    std::string bytes;
    std::vector<std::uint32_t> expected;  // 3 × 2, top row first
};

TEST(PictureDecoder, BitmapLayoutsGiveTheSamePixels) {
    const std::string pal4 = Palette(4);
    // A 124-byte header whose red, green and blue masks sit right after the first 40 bytes; red in
    // the low byte matches Xbgr.
    const std::string v5Masks = [] {
        std::string file = MakeBmp(124, 3, 2, 32, 3, "", Rows(kBottomUp, Xbgr));
        Set32(file, 14 + 40, 0x000000FF);
        Set32(file, 14 + 44, 0x0000FF00);
        Set32(file, 14 + 48, 0x00FF0000);
        return file;
    }();
    // Every case is 3 × 2 and must decode to kImage unless it gives its own expected pixels; a
    // full palette is six colours plus 250 zero entries, 256 in all.
    const std::vector<BmpCase> cases = {
        {"24-bit bottom-up", PlainBmp24(), kImage},
        {"24-bit top-down", MakeBmp(40, 3, -2, 24, 0, "", Rows(kTopDown, Bgr)), kImage},
        {"24-bit core header", MakeBmp(12, 3, 2, 24, 0, "", Rows(kBottomUp, Bgr)), kImage},
        {"24-bit V5 header", MakeBmp(124, 3, 2, 24, 0, "", Rows(kBottomUp, Bgr)), kImage},
        {"32-bit", MakeBmp(40, 3, 2, 32, 0, "", Rows(kBottomUp, [](std::uint32_t c) { return Bgr(c) + '\x7F'; })),
         kImage},
        {"32-bit bit fields after the header",
         MakeBmp(40, 3, 2, 32, 3, Le32(0xFF) + Le32(0xFF00) + Le32(0xFF0000), Rows(kBottomUp, Xbgr)), kImage},
        {"32-bit bit fields in a V5 header", v5Masks, kImage},
        {"16-bit 5-5-5", MakeBmp(40, 3, 2, 16, 0, "", Rows(kBottomUp, Rgb555)), kImage},
        {"16-bit 5-6-5 bit fields",
         MakeBmp(40, 3, 2, 16, 3, Le32(0xF800) + Le32(0x07E0) + Le32(0x001F), Rows(kBottomUp, Rgb565)), kImage},
        {"8-bit palette", MakeBmp(40, 3, 2, 8, 0, pal4, "\x04\x00\x05\x00\x01\x02\x03\x00"s, 6), kImage},
        {"8-bit full palette", MakeBmp(40, 3, 2, 8, 0, pal4 + std::string(250 * 4, '\0'),
                                       "\x04\x00\x05\x00\x01\x02\x03\x00"s), kImage},
        {"8-bit core header", MakeBmp(12, 3, 2, 8, 0, Palette(3) + std::string(250 * 3, '\0'),
                                      "\x04\x00\x05\x00\x01\x02\x03\x00"s), kImage},
        {"8-bit index past the palette is black", MakeBmp(40, 3, 2, 8, 0, pal4, "\x04\x00\x09\x00\x01\x02\x03\x00"s, 6),
         {R, G, B, W, K, K}},
        {"4-bit palette", MakeBmp(40, 3, 2, 4, 0, pal4, "\x40\x50\x00\x00\x12\x30\x00\x00"s, 6), kImage},
        {"1-bit palette", MakeBmp(40, 3, 2, 1, 0, Bgr(K) + '\0' + Bgr(W) + '\0', "\x60\0\0\0\xA0\0\0\0"s),
         {W, K, W, K, W, W}},
        {"RLE8", MakeBmp(40, 3, 2, 8, 1, pal4, "\x01\x04\x01\x00\x01\x05\x00\x00\x00\x03\x01\x02\x03\x00\x00\x01"s, 6),
         kImage},
        {"RLE4", MakeBmp(40, 3, 2, 4, 2, pal4, "\x02\x40\x01\x50\x00\x00\x00\x03\x12\x30\x00\x01"s, 6), kImage},
        {"RLE8 move leaves skipped pixels black",
         MakeBmp(40, 3, 2, 8, 1, pal4, "\x01\x04\x00\x02\x01\x01\x01\x03\x00\x01"s, 6), {K, K, B, W, K, K}},
    };
    for (const BmpCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = Decode(DecodeBmp, c.bytes);
        ASSERT_TRUE(d.ok);
        ASSERT_EQ(d.width, 3);
        ASSERT_EQ(d.height, 2);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(d.At(i % 3, i / 3), c.expected[i]) << "pixel " << i;
        // Row padding is cleared, not left as the allocator gave it.
        EXPECT_EQ(d.pixels[9], 0);
        EXPECT_EQ(d.pixels[23], 0);
    }
}

TEST(PictureDecoder, CorruptBitmapsAreRefusedBeforeAnythingIsAllocated) {
    const std::string good = PlainBmp24();
    // Patches a copy of the good file at a byte offset: 10 holds the pixel offset, 14 the header
    // size, 18 the width, 22 the height, 28 the bit count and 30 the compression.
    auto with32 = [&good](std::size_t at, std::uint32_t v) {
        std::string bytes = good;
        Set32(bytes, at, v);
        return bytes;
    };
    auto with16 = [&good](std::size_t at, std::uint32_t v) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(v & 0xFF);
        bytes[at + 1] = static_cast<char>(v >> 8);
        return bytes;
    };
    // Each file must be refused before the allocator is ever called, so no size taken from a bad
    // header reaches it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"signature only", "BM"},
        {"not a bitmap", "PK" + good.substr(2)},
        {"cut in the header", good.substr(0, 30)},
        {"pixel data one byte short", good.substr(0, good.size() - 1)},
        {"header size between core and info", with32(14, 20)},
        {"header size past the file", with32(14, 0xFFFFFFFF)},
        {"pixel offset past the file", with32(10, 0x7FFFFFFF)},
        {"width 0", with32(18, 0)},
        {"width negative", with32(18, 0xFFFFFFFD)},
        {"height 0", with32(22, 0)},
        {"height most negative", with32(22, 0x80000000)},
        {"width beyond any bitmap", with32(18, 0x7FFFFFFF)},
        {"large image, few bytes", with32(22, 10000) /* 3 × 10000 pixels need 120000 bytes */},
        {"10000 × 10000, few bytes", with32(22, 10000).replace(18, 4, Le32(10000))},
        {"bit count 0", with16(28, 0)},
        {"bit count 7", with16(28, 7)},
        {"bit count 64", with16(28, 64)},
        {"JPEG inside", with32(30, 4)},
        {"PNG inside", with32(30, 5)},
        {"unknown compression", with32(30, 99)},
        {"run-length coding of 24 bits", with32(30, 1)},
        {"top-down run-length", MakeBmp(40, 3, -2, 8, 1, Palette(4), "\x00\x01"s, 6)},
        {"bit fields of 24 bits", with32(30, 3)},
        {"bit-field masks past the file", MakeBmp(40, 1, 1, 32, 3, "", "")},
        {"palette past the file", MakeBmp(40, 3, 2, 8, 0, Palette(4), "", 6).substr(0, 60)},
        {"colour count past the file", MakeBmp(40, 3, 2, 8, 0, Palette(4), "\x04\x00\x05\x00\x01\x02\x03\x00"s,
                                               0xFFFFFFFF)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const Decoded d = Decode(DecodeBmp, bytes);
        EXPECT_FALSE(d.ok);
        EXPECT_FALSE(d.allocated);
    }
}

// Each payload is tried as 8-bit run-length data and as 4-bit run-length data; the decoder must
// succeed and keep every write inside the 3 × 2 buffer, which the exact-size buffer lets
// sanitizers check.
TEST(PictureDecoder, HostileRunLengthDataStaysInsideTheImage) {
    const std::string pal4 = Palette(4);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"runs past the row end", "\xFF\x01\xFF\x01\xFF\x01\x00\x00\xFF\x01\x00\x01"s},
        {"runs past the top", "\xFF\x01\x00\x00\xFF\x01\x00\x00\xFF\x01\x00\x00\xFF\x01"s},
        {"move past the image", "\x00\x02\xFF\xFF\x01\x01\x00\x00\x01\x01"s},
        {"literal longer than the data", "\x01\x01\x00\xFF\x01\x01"s},
        {"cut inside a move", "\x00\x02\x01"s},
        {"no end of bitmap", "\x03\x01\x00\x00\x03\x01"s},
    };
    for (const auto& [name, pixels] : cases) {
        SCOPED_TRACE(name);
        for (std::uint32_t compression : {1u, 2u}) {
            const Decoded d = Decode(DecodeBmp, MakeBmp(40, 3, 2, compression == 1 ? 8 : 4, compression, pal4, pixels, 6));
            EXPECT_TRUE(d.ok);
            EXPECT_EQ(d.width, 3);
        }
    }
    // What was decoded before the data ran out is kept.
    const Decoded cut = Decode(DecodeBmp, MakeBmp(40, 3, 2, 8, 1, pal4, "\x03\x01\x00\x00\x03\x03"s, 6));
    EXPECT_EQ(cut.At(0, 1), R);
    EXPECT_EQ(cut.At(2, 0), B);
}

// A null result and a thrown bad_alloc must both make the decoders return false instead of writing
// or letting the exception out.
TEST(PictureDecoder, AllocatorThatGivesUpEndsTheDecoding) {
    const std::string bmp = PlainBmp24();
    const std::string jpeg = Solid(8, 8, R);
    const PixelAllocator none = [](int, int) -> unsigned char* { return nullptr; };
    const PixelAllocator throws = [](int, int) -> unsigned char* { throw std::bad_alloc(); };
    for (const PixelAllocator* allocate : {&none, &throws}) {
        EXPECT_FALSE(DecodeBmp(reinterpret_cast<const unsigned char*>(bmp.data()), bmp.size(), *allocate));
        // The decompressor is released too (the leak checker would say).
        EXPECT_FALSE(DecodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), *allocate));
    }
}

// JPEG

TEST(PictureDecoder, JpegRowsArePaddedToFourBytesAndHoldBlueGreenRed) {
    struct Case {
        int width;
        long long stride;
    };
    // RowStride rounds three bytes per pixel up to a multiple of 4: width 5 needs 15 bytes and
    // gets 16, width 17 needs 51 and gets 52.
    for (const Case& c : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{4, 12}, Case{5, 16}, Case{8, 24}, Case{17, 52}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(RowStride(c.width), c.stride);
        const Decoded d = Decode(DecodeJpeg, Solid(c.width, 3, R));
        ASSERT_TRUE(d.ok);
        ASSERT_EQ(d.width, c.width);
        ASSERT_EQ(d.height, 3);
        // The allocator sized the buffer as stride × height, so every row, padding included, fits
        // exactly.
        ASSERT_EQ(d.pixels.size(), static_cast<std::size_t>(c.stride * 3));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < c.width; ++x) EXPECT_TRUE(Near(d.At(x, y), R)) << std::hex << d.At(x, y);
            // Padding bytes stay clear.
            for (long long i = 3 * c.width; i < c.stride; ++i) EXPECT_EQ(d.pixels[y * c.stride + i], 0);
        }
    }
}

TEST(PictureDecoder, JpegColoursAndOrientation) {
    for (std::uint32_t colour : {R, G, B, W, K}) {
        // An 8 × 8 image is a single JPEG block; its centre is sampled.
        const Decoded d = Decode(DecodeJpeg, Solid(8, 8, colour));
        ASSERT_TRUE(d.ok);
        EXPECT_TRUE(Near(d.At(4, 4), colour)) << std::hex << d.At(4, 4) << " for " << colour;
    }
    // The first decoded line is the top line of the bottom-up bitmap.
    const Decoded d = Decode(DecodeJpeg, RedOverBlue(16, 16));
    ASSERT_TRUE(d.ok);
    // Row 2 lies in the red top half and row 13 in the blue bottom half.
    EXPECT_TRUE(Near(d.At(8, 2), R));
    EXPECT_TRUE(Near(d.At(8, 13), B));
}

TEST(PictureDecoder, GreyJpegComesOutGreyAndFourComponentsAreRefused) {
    const Decoded grey = Decode(DecodeJpeg, EncodeJpeg(5, 4, [](int, int) { return 0x808080u; }, JCS_GRAYSCALE));
    ASSERT_TRUE(grey.ok);
    // Grey input decodes to equal channels, close enough for a tolerance of 2.
    EXPECT_TRUE(Near(grey.At(2, 2), 0x808080, 2));

    const Decoded cmyk = Decode(DecodeJpeg, EncodeJpeg(5, 4, [](int, int) { return 0x00FFFF00u; }, JCS_CMYK));
    // Four-component input makes the decoder return false.
    EXPECT_FALSE(cmyk.ok);
}

// Offset of the first SOF0 marker's segment.
std::size_t FrameAt(const std::string& jpeg) {
    // Offsets from here follow the frame header layout: +4 the sample precision, +5 the height, +7
    // the width, +9 the component count.
    const std::size_t at = jpeg.find("\xFF\xC0"s);
    EXPECT_NE(at, std::string::npos);
    return at;
}

TEST(PictureDecoder, CorruptJpegEndsOnlyThisLoad) {
    const std::string good = Solid(16, 16, G);
    const std::size_t frame = FrameAt(good);
    auto patched = [&good](std::size_t at, const std::string& bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not a JPEG", "just some text, not a picture"},
        {"start marker only", "\xFF\xD8"s},
        {"cut in the headers", good.substr(0, frame + 6)},
        {"12-bit samples", patched(frame + 4, "\x0C"s)},
        {"width 0", patched(frame + 7, "\x00\x00"s)},
        {"no components", patched(frame + 9, "\x00"s)},
        {"too large to hold", patched(frame + 5, "\xFF\xDC\xFF\xDC"s)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const Decoded d = Decode(DecodeJpeg, bytes);
        EXPECT_FALSE(d.ok);
        EXPECT_FALSE(d.allocated);
    }
    // And the next image decodes as usual.
    EXPECT_TRUE(Decode(DecodeJpeg, good).ok);
}

// A header of a few bytes must not claim gigabytes: sizes beyond 64
// megapixels are refused, and run-length data is believed only for as many
// pixels as its bytes can paint (255 per two bytes). The allocator only
// notes what it was asked for.
TEST(PictureDecoder, HugeSizesAreRefusedBeforeAnythingIsAllocated) {
    struct Asked {
        int width = 0, height = 0;
    };
    // Returns the size the decoder asked for; the allocator returns null, so decoding stops right
    // after the request.
    const auto decode = [](MemoryDecoder decoder, const std::string& bytes) {
        Asked asked;
        const PixelAllocator note = [&asked](int width, int height) -> unsigned char* {
            asked = {width, height};
            return nullptr;
        };
        decoder(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), note);
        return asked;
    };
    // 60 bytes: one palette colour and an end of bitmap.
    const std::string rle = MakeBmp(40, 26000, 27000, 8, 1, Le32(0xFF0000), "\x00\x01"s, 1);
    ASSERT_EQ(rle.size(), 60u);
    const std::string jpeg = Solid(16, 16, G);
    const std::size_t frame = FrameAt(jpeg);
    // Writes the height, then the width, each big-endian, into the frame header.
    auto sized = [&](int width, int height) {
        std::string copy = jpeg;
        copy.replace(frame + 5, 4, {static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                                    static_cast<char>(width >> 8), static_cast<char>(width & 0xFF)});
        return copy;
    };
    const struct {
        const char* name;
        MemoryDecoder decoder;
        std::string bytes;
        int width, height;  // what the allocator is asked for; 0 when refused
    } cases[] = {
        {"run-length 26000 × 27000 in 60 bytes", DecodeBmp, rle, 0, 0},
        {"run-length 3 × 2", DecodeBmp, MakeBmp(40, 3, 2, 8, 1, Palette(4), "\x03\x01\x00\x01"s, 6), 3, 2},
        // 128 pixels per byte of data: 4 bytes hold 512.
        {"run-length 512 × 1 in 4 bytes", DecodeBmp, MakeBmp(40, 512, 1, 8, 1, Palette(4), "\xFF\x01\x00\x01"s, 6),
         512, 1},
        {"run-length 513 × 1 in 4 bytes", DecodeBmp, MakeBmp(40, 513, 1, 8, 1, Palette(4), "\xFF\x01\x00\x01"s, 6),
         0, 0},
        {"JPEG 20000 × 20000", DecodeJpeg, sized(20000, 20000), 0, 0},
        {"JPEG 8001 × 8000", DecodeJpeg, sized(8001, 8000), 0, 0},
        {"JPEG 8000 × 8000: 64 megapixels", DecodeJpeg, sized(8000, 8000), 8000, 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Asked asked = decode(c.decoder, c.bytes);
        EXPECT_EQ(asked.width, c.width);
        EXPECT_EQ(asked.height, c.height);
    }
}

TEST(PictureDecoder, CutOffJpegGivesTheDecodedPart) {
    // Red on top, then a busy pattern that fills the scan data; cut halfway
    // through the scan data, the top rows are there.
    const std::string full = EncodeJpeg(16, 64, [](int x, int y) { return y < 16 ? R : (x * 7 + y * 13) % 3 ? W : K; });
    // The cut is measured from the start-of-scan marker, so every header stays whole and only scan
    // data is lost.
    const std::size_t scan = full.find("\xFF\xDA"s);
    ASSERT_NE(scan, std::string::npos);
    const std::string cut = full.substr(0, scan + (full.size() - scan) / 2);
    const Decoded fromMemory = Decode(DecodeJpeg, cut);
    ASSERT_TRUE(fromMemory.ok);
    // The full height is allocated even though the lower rows are missing.
    EXPECT_EQ(fromMemory.height, 64);
    EXPECT_TRUE(Near(fromMemory.At(8, 2), R));

    TempFolder folder;
    folder.Write("cut.jpg", cut);
    // The same cut data read from a file through DecodeJpegFile must give the same top rows.
    const Decoded fromFile = DecodeFile(DecodeJpegFile, folder.File("cut.jpg"));
    ASSERT_TRUE(fromFile.ok);
    EXPECT_EQ(fromFile.height, 64);
    EXPECT_TRUE(Near(fromFile.At(8, 2), R));
}

// The memory source

class JpegMemorySource : public ::testing::Test {
protected:
    void SetUp() override {
        // The error manager must be in place before jpeg_create_decompress; each test gets a fresh
        // decompressor, released in TearDown.
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
    }
    void TearDown() override { jpeg_destroy_decompress(&info); }

    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    // Ten bytes that are not a JPEG: only positions within the data matter here.
    const unsigned char data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
};

TEST_F(JpegMemorySource, SkipsNeverPastTheEnd) {
    struct Case {
        long count;
        std::size_t left;
    };
    // A count of zero or less moves nothing; counts past the end stop at the end, leaving 0.
    for (const Case& c : {Case{0, 10}, Case{-5, 10}, Case{4, 6}, Case{10, 0}, Case{11, 0}, Case{1000000, 0}}) {
        SCOPED_TRACE(c.count);
        SetJpegMemorySource(&info, data, sizeof data);
        info.src->skip_input_data(&info, c.count);
        EXPECT_EQ(info.src->bytes_in_buffer, c.left);
        EXPECT_EQ(info.src->next_input_byte, data + (10 - c.left));
    }
}

TEST_F(JpegMemorySource, UsedUpDataReadsAsEndOfImage) {
    SetJpegMemorySource(&info, data, sizeof data);
    jpeg_source_mgr* first = info.src;
    EXPECT_EQ(info.src->fill_input_buffer, JpegMemoryFillInput);
    info.src->skip_input_data(&info, 50);
    // Once the data is used up, the fill supplies a two-byte end-of-image marker and returns true,
    // so libjpeg reads an image end rather than an error.
    ASSERT_TRUE(info.src->fill_input_buffer(&info));
    ASSERT_EQ(info.src->bytes_in_buffer, 2u);
    EXPECT_EQ(info.src->next_input_byte[0], 0xFF);
    EXPECT_EQ(info.src->next_input_byte[1], JPEG_EOI);
    // Set again for the same decompressor: the record is reused.
    SetJpegMemorySource(&info, data + 2, 3);
    EXPECT_EQ(info.src, first);
    EXPECT_EQ(info.src->bytes_in_buffer, 3u);
    EXPECT_EQ(info.src->next_input_byte, data + 2);
}

// Picture

struct LoadCase {
    const char* name;
    std::string file;   // written under this name unless empty
    std::string bytes;
    // Whether the load should produce an image; width and height are 0 when it should not.
    bool loads;
    int width;
    int height;
};

// Load tries the bitmap decoder and then the JPEG decoder whatever the file's extension, and keeps
// the path it was given even when loading fails.
TEST(Picture, LoadKeepsThePathAndTriesBitmapThenJpeg) {
    TempFolder folder;
    const std::vector<LoadCase> cases = {
        {"bitmap", "portrait.bmp", PlainBmp24(), true, 3, 2},
        {"JPEG", "portrait.jpg", RedOverBlue(16, 8), true, 16, 8},
        {"bitmap named .jpg", "bitmap.jpg", PlainBmp24(), true, 3, 2},
        {"JPEG named .bmp", "jpeg.bmp", Solid(5, 7, B), true, 5, 7},
        {"code page 932 name", "ソ表の肖像.jpg", Solid(9, 4, R), true, 9, 4},
        {"corrupt", "corrupt.bmp", PlainBmp24().substr(0, 40), false, 0, 0},
        {"empty file", "empty.jpg", "", false, 0, 0},
        {"missing file", "", "", false, 0, 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing case uses a path that is never written.
        const std::string path = folder.File(c.file.empty() ? "missing.bmp" : c.file);
        if (!c.file.empty()) folder.Write(c.file, c.bytes);
        Picture picture;
        picture.Load(path);
        EXPECT_EQ(picture.fileName, path);
        EXPECT_EQ(picture.HasImage(), c.loads);
        // A picture without an image reports 0 × 0.
        EXPECT_EQ(picture.ImageWidth(), c.width);
        EXPECT_EQ(picture.ImageHeight(), c.height);
    }
}

TEST(Picture, StartsEmptyAndAnEmptyPathClearsTheImage) {
    Picture picture;
    EXPECT_EQ(picture.fileName, "");
    EXPECT_FALSE(picture.HasImage());

    TempFolder folder;
    folder.Write("a.bmp", PlainBmp24());
    picture.Load(folder.File("a.bmp"));
    ASSERT_TRUE(picture.HasImage());
    picture.Load("");
    EXPECT_EQ(picture.fileName, "");
    EXPECT_FALSE(picture.HasImage());
}

TEST(Picture, LoadingReleasesTheOldImageAndDecodesTheSamePathAgain) {
    TempFolder folder;
    folder.Write("p.bmp", PlainBmp24());
    Picture picture;
    picture.Load(folder.File("p.bmp"));
    // picture.image is a shared pointer to a const image; the weak pointer shows when it is
    // released.
    std::weak_ptr<const PictureImage> old = picture.image;
    ASSERT_FALSE(old.expired());

    // The same path with new contents: Load decodes the file again rather than keeping the old
    // image.
    folder.Write("p.bmp", Solid(6, 6, W));
    picture.Load(folder.File("p.bmp"));
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(picture.ImageWidth(), 6);

    // A path that no longer loads leaves no image, and keeps the path.
    old = picture.image;
    picture.Load(folder.File("gone.bmp"));
    EXPECT_TRUE(old.expired());
    EXPECT_FALSE(picture.HasImage());
    EXPECT_EQ(picture.fileName, folder.File("gone.bmp"));
}

TEST(Picture, CopiesShareOneImageUntilTheLastLetsGo) {
    TempFolder folder;
    folder.Write("p.jpg", Solid(4, 4, R));
    Picture original;
    original.Load(folder.File("p.jpg"));
    std::weak_ptr<const PictureImage> image = original.image;

    // Copy construction and assignment share the one image rather than decoding it again.
    Picture copy(original);
    Picture assigned;
    assigned = original;
    EXPECT_EQ(copy.image, original.image);
    EXPECT_EQ(assigned.image, original.image);
    EXPECT_EQ(copy.fileName, original.fileName);

    original.Load("");
    copy = Picture();
    // assigned still holds the image after the other two let go.
    ASSERT_FALSE(image.expired());
    EXPECT_EQ(assigned.ImageWidth(), 4);
    // Loading in the last holder replaces its image with a fresh decode, so the shared one is
    // released.
    assigned.Load(folder.File("p.jpg"));
    EXPECT_TRUE(image.expired());
    EXPECT_TRUE(assigned.HasImage());
}

}  // namespace
