#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

// A text read through `copy(buffer, size)`, which returns how much it copied
// (negative: nothing to read). The control reports no length, so the buffer
// grows until the text fits: a cut may end on the first byte of a
// double-byte character, so only a copy two bytes short of the buffer is
// surely whole.
template <class Copy>
std::string ReadWholeText(Copy copy) {
    std::string text;
    for (std::size_t size = 256;; size *= 2) {
        text.assign(size, '\0');
        const int copied = copy(text.data(), static_cast<int>(size));
        if (copied < 0) return {};
        const std::size_t length = std::min(static_cast<std::size_t>(copied), std::strlen(text.c_str()));
        if (length + 2 < size || size >= (1u << 20)) {
            text.resize(length);
            return text;
        }
    }
}
