#include "character/PictureDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "character/JpegSource.h"
#include "records/TextFile.h"

namespace {

// A portrait is drawn into a box of a few hundred pixels. 64 megapixels
// (64,000,000; 192 MB of 24-bit pixels) is far beyond any photograph a
// player would pick, and refusing larger sizes before anything is allocated
// keeps a header of a few bytes from claiming gigabytes. GDI's own limit,
// a bitmap's bytes in a signed 32-bit number, lies above it.
constexpr long long kMaxImagePixels = 64LL * 1000 * 1000;
constexpr long long kMaxImageBytes = std::numeric_limits<std::int32_t>::max();

bool FitsImageLimit(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxImagePixels / height &&
           RowStride(width) <= kMaxImageBytes / height;
}

// Run-length data paints at most 255 pixels with every two bytes, so a
// file can describe no more than 128 pixels per byte of its data; a header
// claiming more is not believed.
constexpr long long kMaxRunLengthPixelsPerByte = 128;

// Hands out the zeroed pixel memory; an allocator that throws counts as one
// that gives up (the JPEG decoder calls this where no exception may pass).
unsigned char* AllocateImage(const PixelAllocator& allocate, long long width, long long height) {
    if (!FitsImageLimit(width, height)) return nullptr;
    unsigned char* pixels = nullptr;
    try {
        pixels = allocate(static_cast<int>(width), static_cast<int>(height));
    } catch (...) {
        return nullptr;
    }
    if (pixels) std::memset(pixels, 0, static_cast<std::size_t>(RowStride(width) * height));
    return pixels;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;


std::uint32_t U16(const unsigned char* p) { return p[0] | static_cast<std::uint32_t>(p[1]) << 8; }

std::uint32_t U32(const unsigned char* p) {
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// One colour of a bit-field pixel, scaled to 8 bits.
class Channel {
public:
    explicit Channel(std::uint32_t mask) : mask_(mask) {
        if (mask == 0) return;
        while (!(mask >> shift_ & 1)) ++shift_;
        int top = 31;
        while (!(mask >> top & 1)) --top;
        bits_ = top - shift_ + 1;
    }

    unsigned char Value(std::uint32_t pixel) const {
        if (bits_ == 0) return 0;
        const std::uint32_t value = (pixel & mask_) >> shift_;
        if (bits_ >= 8) return static_cast<unsigned char>(value >> (bits_ - 8));
        return static_cast<unsigned char>(value * 255 / ((1u << bits_) - 1));
    }

private:
    std::uint32_t mask_;
    int shift_ = 0;
    int bits_ = 0;
};

struct BmpLayout {
    long long width = 0;
    long long height = 0;
    bool topDown = false;
    unsigned bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue
    std::vector<unsigned char> palette;  // blue, green, red per entry
};

// Reads the headers and the palette; false when they do not describe an
// image that this decoder can read from the bytes at hand.
bool ReadBmpLayout(const unsigned char* data, std::size_t size, BmpLayout& layout) {
    if (!data || size < 18 || data[0] != 'B' || data[1] != 'M') return false;
    const std::size_t headerSize = U32(data + 14);
    if ((headerSize != 12 && headerSize < 40) || headerSize > size - 14) return false;
    const unsigned char* header = data + 14;
    std::size_t paletteEntry = 4;
    std::size_t usedColours = 0;
    if (headerSize == 12) {  // OS/2 core header: unsigned 16-bit sizes, always bottom-up
        layout.width = U16(header + 4);
        layout.height = U16(header + 6);
        layout.bitCount = U16(header + 10);
        paletteEntry = 3;
    } else {
        layout.width = static_cast<std::int32_t>(U32(header + 4));
        layout.height = static_cast<std::int32_t>(U32(header + 8));
        layout.bitCount = U16(header + 14);
        layout.compression = U32(header + 16);
        usedColours = U32(header + 32);
        if (layout.height < 0) {
            layout.topDown = true;
            layout.height = -layout.height;
        }
    }
    if (!FitsImageLimit(layout.width, layout.height)) return false;

    const unsigned bits = layout.bitCount;
    switch (layout.compression) {
        case kRgb:
            if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
            break;
        case kRle8:
        case kRle4:
            if (bits != (layout.compression == kRle8 ? 8u : 4u) || layout.topDown) return false;
            break;
        case kBitFields:
            if (bits != 16 && bits != 32) return false;
            break;
        default:
            return false;
    }

    if (layout.compression == kBitFields) {
        // The masks follow a plain info header; later headers hold them at
        // the same place.
        if (14 + 40 + 12 > size) return false;
        for (int i = 0; i < 3; ++i) layout.masks[i] = U32(data + 14 + 40 + 4 * i);
    } else if (bits == 16) {
        layout.masks[0] = 0x7C00;
        layout.masks[1] = 0x03E0;
        layout.masks[2] = 0x001F;
    } else if (bits == 32) {
        layout.masks[0] = 0x00FF0000;
        layout.masks[1] = 0x0000FF00;
        layout.masks[2] = 0x000000FF;
    }

    if (bits <= 8) {
        const std::size_t paletteStart = 14 + headerSize;
        const std::size_t maxColours = std::size_t{1} << bits;
        const std::size_t colours = usedColours == 0 ? maxColours : std::min(usedColours, maxColours);
        if (paletteStart > size || colours > (size - paletteStart) / paletteEntry) return false;
        layout.palette.resize(colours * 3);
        for (std::size_t i = 0; i < colours; ++i)
            std::memcpy(&layout.palette[i * 3], data + paletteStart + i * paletteEntry, 3);
    }
    return true;
}

// Writes palette colour `index` to a pixel; an index past the palette is black.
void PutIndexed(unsigned char* pixel, const std::vector<unsigned char>& palette, std::size_t index) {
    if (index * 3 < palette.size()) std::memcpy(pixel, &palette[index * 3], 3);
}

long long SourceStride(const BmpLayout& layout) { return (layout.width * layout.bitCount + 31) / 32 * 4; }

// The caller has checked that every row is in the file.
void DecodeUncompressed(const unsigned char* bits, const BmpLayout& layout, unsigned char* pixels) {
    const long long sourceStride = SourceStride(layout);
    const long long stride = RowStride(layout.width);
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    for (long long row = 0; row < layout.height; ++row) {
        const unsigned char* in = bits + row * sourceStride;
        unsigned char* out = pixels + (layout.topDown ? layout.height - 1 - row : row) * stride;
        for (long long x = 0; x < layout.width; ++x, out += 3) {
            switch (layout.bitCount) {
                case 1:
                    PutIndexed(out, layout.palette, in[x / 8] >> (7 - x % 8) & 1);
                    break;
                case 4:
                    PutIndexed(out, layout.palette, in[x / 2] >> (x % 2 ? 0 : 4) & 0x0F);
                    break;
                case 8:
                    PutIndexed(out, layout.palette, in[x]);
                    break;
                case 24:
                    std::memcpy(out, in + 3 * x, 3);
                    break;
                default: {
                    const std::uint32_t value = layout.bitCount == 16 ? U16(in + 2 * x) : U32(in + 4 * x);
                    out[0] = blue.Value(value);
                    out[1] = green.Value(value);
                    out[2] = red.Value(value);
                }
            }
        }
    }
}

// Run-length coded rows, bottom row first. Runs and moves that leave the
// image are clipped; data that ends without the end-of-bitmap code keeps
// what was decoded, as a cut-off JPEG does.
void DecodeRunLength(const unsigned char* in, std::size_t available, const BmpLayout& layout,
                     unsigned char* pixels) {
    const bool four = layout.compression == kRle4;
    const long long stride = RowStride(layout.width);
    long long x = 0, y = 0;
    auto put = [&](std::size_t index) {
        if (x < layout.width && y < layout.height) PutIndexed(pixels + y * stride + 3 * x, layout.palette, index);
        ++x;
    };
    std::size_t at = 0;
    while (at + 2 <= available && y < layout.height) {
        const unsigned count = in[at], code = in[at + 1];
        at += 2;
        if (count > 0) {  // a run of one colour (RLE4: two alternating colours)
            if (x >= layout.width) continue;
            for (unsigned i = 0; i < count; ++i) put(four ? (i % 2 ? code & 0x0F : code >> 4) : code);
            continue;
        }
        if (code == 0) {  // end of line
            x = 0;
            ++y;
        } else if (code == 1) {  // end of bitmap
            break;
        } else if (code == 2) {  // move right and up
            if (at + 2 > available) break;
            x += in[at];
            y += in[at + 1];
            at += 2;
        } else {  // `code` literal pixels, padded to a 16-bit boundary
            const std::size_t bytes = four ? (code + 1) / 2 : code;
            const std::size_t take = std::min(bytes, available - at);
            for (unsigned i = 0; i < code && (four ? i / 2 : i) < take; ++i)
                put(four ? (i % 2 ? in[at + i / 2] & 0x0F : in[at + i / 2] >> 4) : in[at + i]);
            at += std::min(bytes + bytes % 2, available - at);
        }
    }
}


struct JpegErrorManager {
    jpeg_error_mgr standard;  // first: libjpeg sees only this part
    std::jmp_buf exit;
};

// libjpeg's own error exit ends the process; here a fatal error ends only
// the image being decoded.
void JpegErrorExit(j_common_ptr decompressor) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(decompressor->err)->exit, 1);
}

// Warnings about damaged data that libjpeg works around go nowhere:
// loading a portrait reports nothing.
void JpegOutputMessage(j_common_ptr) {}

// Every libjpeg call that may end in the error exit runs in this function,
// after its setjmp. Nothing between the setjmp and libjpeg has a destructor,
// so the jump skips no clean-up; the caller owns the file.
bool Decompress(std::FILE* file, const unsigned char* data, std::size_t size, const PixelAllocator& allocate) {
    jpeg_decompress_struct info{};
    JpegErrorManager error{};
    info.err = jpeg_std_error(&error.standard);
    error.standard.error_exit = JpegErrorExit;
    error.standard.output_message = JpegOutputMessage;
    if (setjmp(error.exit)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    if (file)
        jpeg_stdio_src(&info, file);
    else
        SetJpegMemorySource(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Rows hold three bytes per pixel: grey-scale comes out as grey RGB;
    // four-component images, which libjpeg cannot turn into RGB, are refused.
    if (info.jpeg_color_space == JCS_GRAYSCALE) info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    if (info.out_color_components != 3 || !FitsImageLimit(info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    unsigned char* pixels = info.output_components == 3
                                ? AllocateImage(allocate, info.output_width, info.output_height)
                                : nullptr;
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The first decoded line is the top of the picture: it goes into the
    // last memory row of the bottom-up bitmap. libjpeg gives red, green,
    // blue; the bitmap wants blue, green, red.
    const long long stride = RowStride(info.output_width);
    unsigned char* row = pixels + stride * info.output_height;
    while (info.output_scanline < info.output_height) {
        row -= stride;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            jpeg_destroy_decompress(&info);
            return false;
        }
        for (unsigned char* pixel = row; pixel < row + 3 * info.output_width; pixel += 3) std::swap(pixel[0], pixel[2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

struct JpegMemorySourceRecord {
    jpeg_source_mgr source;  // first: libjpeg sees only this part
    JOCTET* endMarker;       // room for the substitute end-of-image marker
};

void JpegMemoryInit(j_decompress_ptr) {}
void JpegMemoryTerm(j_decompress_ptr) {}

}  // namespace

long long RowStride(long long width) { return (3 * width + 3) / 4 * 4; }

bool DecodeBmp(const unsigned char* data, std::size_t size, const PixelAllocator& allocate) {
    BmpLayout layout;
    if (!ReadBmpLayout(data, size, layout)) return false;
    const std::size_t offset = U32(data + 10);
    if (offset >= size) return false;
    const unsigned char* bits = data + offset;
    const std::size_t available = size - offset;
    const bool runLength = layout.compression == kRle8 || layout.compression == kRle4;
    // Every row must be in the file, checked before anything is allocated.
    if (!runLength && SourceStride(layout) > static_cast<long long>(available) / layout.height) return false;
    if (runLength &&
        layout.width > kMaxRunLengthPixelsPerByte * static_cast<long long>(available) / layout.height)
        return false;
    unsigned char* pixels = AllocateImage(allocate, layout.width, layout.height);
    if (!pixels) return false;
    if (runLength)
        DecodeRunLength(bits, available, layout, pixels);
    else
        DecodeUncompressed(bits, layout, pixels);
    return true;
}

bool DecodeBmpFile(const std::string& path, const PixelAllocator& allocate) {
    FileHandle file(OpenFile(path, "rb"));
    if (!file) return false;
    // Only a file that starts like a bitmap is read whole.
    std::vector<unsigned char> bytes(2);
    if (std::fread(bytes.data(), 1, 2, file.get()) != 2 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    unsigned char buffer[8192];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    file.reset();
    return DecodeBmp(bytes.data(), bytes.size(), allocate);
}

bool DecodeJpeg(const unsigned char* data, std::size_t size, const PixelAllocator& allocate) {
    return Decompress(nullptr, data, size, allocate);
}

bool DecodeJpegFile(const std::string& path, const PixelAllocator& allocate) {
    FileHandle file(OpenFile(path, "rb"));
    if (!file) return false;
    return Decompress(file.get(), nullptr, 0, allocate);
}

void SetJpegMemorySource(j_decompress_ptr decompressor, const unsigned char* data, std::size_t length) {
    auto* record = reinterpret_cast<JpegMemorySourceRecord*>(decompressor->src);
    // The first call for a decompressor makes the record in its permanent
    // pool; a record that another source left has another layout.
    if (!record || record->source.init_source != JpegMemoryInit) {
        j_common_ptr common = reinterpret_cast<j_common_ptr>(decompressor);
        record = static_cast<JpegMemorySourceRecord*>(
            (*decompressor->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(JpegMemorySourceRecord)));
        record->endMarker = static_cast<JOCTET*>((*decompressor->mem->alloc_small)(common, JPOOL_PERMANENT, 2));
        decompressor->src = &record->source;
    }
    record->source.init_source = JpegMemoryInit;
    record->source.fill_input_buffer = JpegMemoryFillInput;
    record->source.skip_input_data = JpegMemorySkipInput;
    record->source.resync_to_restart = jpeg_resync_to_restart;
    record->source.term_source = JpegMemoryTerm;
    record->source.next_input_byte = data;
    record->source.bytes_in_buffer = length;
}

boolean JpegMemoryFillInput(j_decompress_ptr decompressor) {
    auto* record = reinterpret_cast<JpegMemorySourceRecord*>(decompressor->src);
    record->endMarker[0] = 0xFF;
    record->endMarker[1] = JPEG_EOI;
    record->source.next_input_byte = record->endMarker;
    record->source.bytes_in_buffer = 2;
    return TRUE;
}

void JpegMemorySkipInput(j_decompress_ptr decompressor, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = decompressor->src;
    const std::size_t skip = std::min(static_cast<std::size_t>(count), source->bytes_in_buffer);
    source->next_input_byte += skip;
    source->bytes_in_buffer -= skip;
}
