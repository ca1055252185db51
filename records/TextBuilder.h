#pragma once

#include <string>
#include <vector>

#include "records/TextUtil.h"

// Lines of the files are put together from many small pieces; these append
// each piece straight to the one string that becomes the line (or file),
// reserved once for all of them, so no piece is made as a string of its own.

// A number in plain decimal, as ToString writes it.
struct Number {
    int value;
};
// A number, or nothing where it is absent.
struct NumberIf {
    bool written;
    int value;
};
// The items with the separator between two of them.
struct Joined {
    const std::vector<std::string>& items;
    const char* separator;
};
struct JoinedNumbers {
    const std::vector<int>& values;
    const char* separator;
};

namespace text_builder {

constexpr std::size_t kLongestNumber = 11;  // "-2147483648"

inline std::size_t Length(const std::string& text) { return text.size(); }
inline std::size_t Length(const char* text) { return std::char_traits<char>::length(text); }
inline std::size_t Length(char) { return 1; }
inline std::size_t Length(Number) { return kLongestNumber; }
inline std::size_t Length(NumberIf) { return kLongestNumber; }
inline std::size_t Length(const Joined& joined) {
    std::size_t length = 0;
    for (const std::string& item : joined.items) length += item.size() + Length(joined.separator);
    return length;
}
inline std::size_t Length(const JoinedNumbers& joined) {
    return joined.values.size() * (kLongestNumber + Length(joined.separator));
}

inline void Put(std::string& line, const std::string& text) { line += text; }
inline void Put(std::string& line, const char* text) { line += text; }
inline void Put(std::string& line, char c) { line += c; }
inline void Put(std::string& line, Number number) { AppendNumber(line, number.value); }
inline void Put(std::string& line, NumberIf number) {
    if (number.written) AppendNumber(line, number.value);
}
inline void Put(std::string& line, const Joined& joined) {
    for (std::size_t i = 0; i < joined.items.size(); ++i) {
        if (i > 0) line += joined.separator;
        line += joined.items[i];
    }
}
inline void Put(std::string& line, const JoinedNumbers& joined) {
    for (std::size_t i = 0; i < joined.values.size(); ++i) {
        if (i > 0) line += joined.separator;
        AppendNumber(line, joined.values[i]);
    }
}

}  // namespace text_builder

// Appends every piece in order, the room for all of them made first.
template <class... Pieces>
void AppendPieces(std::string& line, const Pieces&... pieces) {
    line.reserve(line.size() + (text_builder::Length(pieces) + ... + 0));
    (text_builder::Put(line, pieces), ...);
}

// The pieces as one new string.
template <class... Pieces>
std::string JoinPieces(const Pieces&... pieces) {
    std::string line;
    AppendPieces(line, pieces...);
    return line;
}
