#pragma once

#include <cstddef>
#include <vector>

#include "character/PictureDecoder.h"
#include "tests/fuzz/FuzzSupport.h"

// Pixels go into a buffer of exactly the size the decoder asks for, so the
// address sanitizer sees any write past it; the size asked for must be the
// one the decoder then reports.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    PixelAllocator Allocator() {
        return [this](int w, int h) {
            if (w <= 0 || h <= 0) fuzz::Fail("an image without pixels was allocated");
            width = w;
            height = h;
            pixels.assign(static_cast<std::size_t>(RowStride(w) * h), 0);
            return pixels.data();
        };
    }
};
