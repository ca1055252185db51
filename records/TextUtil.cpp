#include "records/TextUtil.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "records/Seams.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// strtol's reading of the bytes from `at` to `end`, clamped to 32 bits on
// its own so that a 64-bit long (Linux) gives the same result as a 32-bit
// one (Windows). The C locale's white space, whatever locale the program
// has set.
int ReadInt(const std::string& text, std::size_t at, std::size_t end) {
    std::size_t i = at;
    while (i < end && std::strchr(" \t\n\v\f\r", text[i]) && text[i] != '\0') ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;  // stays saturated for the digits left
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int ToInt(const std::string& text) { return ReadInt(text, 0, text.size()); }

int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string ToString(int value, int radix) {
    if (radix < 2 || radix > 36) radix = 10;
    const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Like _itoa: a sign only in radix 10, other radixes show the bits.
    bool negative = radix == 10 && value < 0;
    std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::string reversed;
    do {
        reversed += digits[magnitude % radix];
        magnitude /= radix;
    } while (magnitude != 0);
    if (negative) reversed += '-';
    return std::string(reversed.rbegin(), reversed.rend());
}

namespace {

// Both splitters share the cutting and padding; they differ in where the
// next cut lies. Each piece is handed on as its first and end positions in
// the text, so nothing is copied that the caller does not keep.
template <class Find, class Piece>
void CutPieces(const std::string& text, const std::string& separator, int count, Find find, Piece piece) {
    std::size_t start = 0;
    int cuts = 1;
    if (!separator.empty()) {
        for (std::size_t at = find(start); at != std::string::npos && cuts != count; at = find(start)) {
            piece(start, at);
            // Never past the end, even when fewer bytes than the separator's
            // length follow the cut.
            start = std::min(at + separator.size(), text.size());
            ++cuts;
        }
    }
    piece(start, text.size());
    for (; cuts < count; ++cuts) piece(text.size(), text.size());
}

// The cut of sheetwright's reading, or of datawright's (any one byte of the
// separator); for a one-byte separator both cut alike.
template <class Piece>
void Cut(const std::string& text, const std::string& separator, int count, bool anyByte, Piece piece) {
    if (separator.size() == 1) {
        const char byte = separator[0];
        CutPieces(text, separator, count, [&](std::size_t from) { return text.find(byte, from); }, piece);
    } else if (anyByte) {
        CutPieces(text, separator, count, [&](std::size_t from) { return text.find_first_of(separator, from); },
                  piece);
    } else {
        CutPieces(text, separator, count, [&](std::size_t from) { return text.find(separator, from); }, piece);
    }
}

std::vector<std::string> SplitWith(const std::string& text, const std::string& separator, int count, bool anyByte) {
    std::vector<std::string> pieces;
    if (count > 0) pieces.reserve(static_cast<std::size_t>(count));
    Cut(text, separator, count, anyByte,
        [&](std::size_t from, std::size_t end) { pieces.emplace_back(text, from, end - from); });
    return pieces;
}

}  // namespace

std::vector<std::string> SplitExact(const std::string& text, const std::string& separator, int count) {
    return SplitWith(text, separator, count, false);
}

std::vector<std::string> SplitAnyByte(const std::string& text, const std::string& separator, int count) {
    return SplitWith(text, separator, count, true);
}

namespace {

std::vector<int> NumbersWith(const std::string& text, const std::string& separator, int count, bool anyByte) {
    std::vector<int> numbers;
    if (count > 0) numbers.reserve(static_cast<std::size_t>(count));
    Cut(text, separator, count, anyByte,
        [&](std::size_t from, std::size_t end) { numbers.push_back(ReadInt(text, from, end)); });
    return numbers;
}

}  // namespace

std::vector<int> SplitExactNumbers(const std::string& text, const std::string& separator, int count) {
    return NumbersWith(text, separator, count, false);
}

std::vector<int> SplitAnyByteNumbers(const std::string& text, const std::string& separator, int count) {
    return NumbersWith(text, separator, count, true);
}

std::string ReplaceAll(std::string text, const std::string& search, const std::string& replacement) {
    if (search.empty()) return text;
    for (std::size_t at = text.find(search); at != std::string::npos;
         at = text.find(search, at + replacement.size())) {
        text.replace(at, search.size(), replacement);
    }
    return text;
}

std::string MakePadding(int columns) {
    std::string padding;
    if (columns <= 0) return padding;
    if (columns % 2 == 1) {
        padding += ' ';
        --columns;
    }
    for (int i = 0; i < columns / 2; ++i) padding += "\x81\x40";  // full-width space
    return padding;
}

std::string PadRight(const std::string& text, int width) {
    const int length = static_cast<int>(text.size());
    return length >= width ? text : text + MakePadding(width - length);
}

std::string PadLeft(const std::string& text, int width) {
    const int length = static_cast<int>(text.size());
    return length >= width ? text : MakePadding(width - length) + text;
}

std::string ZeroPad(const std::string& text, int width) {
    const int length = static_cast<int>(text.size());
    return width > length ? std::string(width - length, '0') + text : text;
}

std::string TodayString() {
    const std::tm now = LocalNow();
    return ToString(now.tm_year + 1900) + "/" + ZeroPad(ToString(now.tm_mon + 1), 2) + "/" +
           ZeroPad(ToString(now.tm_mday), 2);
}

std::string NowString() {
    const std::tm now = LocalNow();
    return ZeroPad(ToString(now.tm_hour), 2) + ":" + ZeroPad(ToString(now.tm_min), 2) + ":" +
           ZeroPad(ToString(now.tm_sec), 2);
}

#ifdef _WIN32

std::string ToFullWidth(const std::string& text) {
    if (text.empty()) return text;
    std::string buffer(2 * text.size() + 1, '\0');
    const int written = LCMapStringA(GetUserDefaultLCID(), LCMAP_FULLWIDTH, text.data(), static_cast<int>(text.size()),
                                     buffer.data(), static_cast<int>(buffer.size()));
    if (written <= 0) return std::string();
    buffer.resize(static_cast<std::size_t>(written));
    return buffer.substr(0, buffer.find('\0'));
}

#else

// The printable ASCII range maps onto its full-width forms in code page 932,
// as the Windows mapping does; everything else passes through.
std::string ToFullWidth(const std::string& text) {
    static const char* const kFull[95] = {
        "　", "！", "＂", "＃", "＄", "％", "＆", "＇", "（", "）", "＊", "＋", "，", "－", "．", "／",
        "０", "１", "２", "３", "４", "５", "６", "７", "８", "９", "：", "；", "＜", "＝", "＞", "？",
        "＠", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ", "Ｊ", "Ｋ", "Ｌ", "Ｍ", "Ｎ", "Ｏ",
        "Ｐ", "Ｑ", "Ｒ", "Ｓ", "Ｔ", "Ｕ", "Ｖ", "Ｗ", "Ｘ", "Ｙ", "Ｚ", "［", "＼", "］", "＾", "＿",
        "｀", "ａ", "ｂ", "ｃ", "ｄ", "ｅ", "ｆ", "ｇ", "ｈ", "ｉ", "ｊ", "ｋ", "ｌ", "ｍ", "ｎ", "ｏ",
        "ｐ", "ｑ", "ｒ", "ｓ", "ｔ", "ｕ", "ｖ", "ｗ", "ｘ", "ｙ", "ｚ", "｛", "｜", "｝", "～"};
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c <= 0x7e) {
            result += kFull[c - 0x20];
        } else {
            result += text[i];
            // A lead byte carries its trail byte along unchanged.
            if (((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) && i + 1 < text.size()) result += text[++i];
        }
    }
    return result;
}

#endif
