#include "records/TextUtil.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

#include "records/Seams.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Where strtol looks for the first digit: past the C locale's white space
// (" \t\n\v\f\r": the blank and the bytes 0x09 to 0x0D) and one sign.
std::size_t SkipSpaceAndSign(std::string_view text, std::size_t at, std::size_t end, bool& negative) {
    std::size_t i = at;
    while (i < end && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

// strtol's reading of the bytes from `at` to `end`, clamped to 32 bits on
// its own so that a 64-bit long (Linux) gives the same result as a 32-bit
// one (Windows). The C locale's white space, whatever locale the program
// has set.
int ReadInt(std::string_view text, std::size_t at, std::size_t end) {
    bool negative = false;
    std::size_t i = SkipSpaceAndSign(text, at, end, negative);
    std::int64_t value = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;  // stays saturated for the digits left
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int ToInt(std::string_view text) { return ReadInt(text, 0, text.size()); }

namespace {

// Code page 932: ０ to ９ are 82 4F to 82 58, and － is 81 7C (U+FF0D;
// the minus sign U+2212 has no code there and arrives as "?"). With signs,
// the full-width space (81 40), ＋ (81 7B) and ー (81 5B, which the minus
// key gives in hiragana mode) become " ", "+" and "-" too. Walked by
// characters, so a trail byte is never taken for a lead byte.
std::string HalfWidthNumber(const std::string& text, bool signs) {
    std::string half;
    half.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = NextCharacter(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto trail = next == at + 2 ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (lead == 0x82 && trail >= 0x4F && trail <= 0x58)
            half += static_cast<char>('0' + (trail - 0x4F));
        else if (lead == 0x81 && (trail == 0x7C || (signs && trail == 0x5B)))
            half += '-';
        else if (signs && lead == 0x81 && trail == 0x7B)
            half += '+';
        else if (signs && lead == 0x81 && trail == 0x40)
            half += ' ';
        else
            half.append(text, at, next - at);
        at = next;
    }
    return half;
}

}  // namespace

// ToInt reads only white space, a sign and digits from the start, so what
// the signs become further on changes nothing.
int ToTypedInt(const std::string& text) { return ToInt(HalfWidthNumber(text, true)); }

bool HoldsTypedNumber(const std::string& text) {
    const std::string half = HalfWidthNumber(text, true);
    bool negative = false;
    const std::size_t i = SkipSpaceAndSign(half, 0, half.size(), negative);
    return i < half.size() && half[i] >= '0' && half[i] <= '9';
}

std::string HalfWidthDigits(const std::string& text) { return HalfWidthNumber(text, false); }

int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void AppendNumber(std::string& text, int value) {
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, written.ptr);
}

std::string ToString(int value, int radix) {
    if (radix < 2 || radix > 36) radix = 10;
    if (radix == 10) {
        std::string text;
        AppendNumber(text, value);
        return text;
    }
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

void CutFields(std::string_view text, char separator, std::string_view* pieces, int count) {
    std::size_t start = 0;
    int i = 0;
    for (; i < count - 1; ++i) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        pieces[i] = text.substr(start, at - start);
        start = at + 1;
    }
    pieces[i++] = text.substr(start);
    for (; i < count; ++i) pieces[i] = std::string_view();
}

void CutNumbers(std::string_view text, char separator, int* numbers, int count) {
    std::size_t start = 0;
    int i = 0;
    for (; i < count - 1; ++i) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        numbers[i] = ReadInt(text, start, at);
        start = at + 1;
    }
    numbers[i++] = ReadInt(text, start, text.size());
    for (; i < count; ++i) numbers[i] = 0;
}

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// A lead byte without a valid second byte after it stands alone, so a byte
// below 0x40 always starts a character.
std::size_t NextCharacter(const std::string& text, std::size_t position) {
    if (position + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[position])) &&
        IsTrailByte(static_cast<unsigned char>(text[position + 1])))
        return position + 2;
    return position + 1;
}

// The byte search finds the candidates; the walk from the last known
// character start decides whether one starts a character. Both only move
// forward, so the whole search is one pass over the text.
std::size_t FindText(const std::string& text, const std::string& search, std::size_t from) {
    if (from > text.size()) return std::string::npos;
    std::size_t character = from;
    for (;;) {
        const std::size_t found = text.find(search, character);
        if (found == std::string::npos) return found;
        while (character < found) character = NextCharacter(text, character);
        if (character == found) return found;
        // The candidate lies inside the character that ends at `character`.
    }
}

std::size_t FindLastText(const std::string& text, const std::string& search, std::size_t end) {
    std::size_t last = std::string::npos;
    for (std::size_t found = FindText(text, search, 0); found != std::string::npos && found < end;
         found = FindText(text, search, NextCharacter(text, found))) {
        last = found;
        if (found >= text.size()) break;  // an empty search at the end
    }
    return last;
}

bool ReplaceAllWithin(const std::string& text, const std::string& search, const std::string& replacement,
                      std::size_t limit, std::string& result) {
    result.clear();
    if (search.empty()) {
        result = text;
        return text.size() <= limit;
    }
    std::size_t from = 0;
    for (std::size_t found = FindText(text, search, 0); found != std::string::npos;
         found = FindText(text, search, from)) {
        if (result.size() + (found - from) + replacement.size() > limit) return false;
        result.append(text, from, found - from);
        result += replacement;
        from = found + search.size();
    }
    if (result.size() + (text.size() - from) > limit) return false;
    result.append(text, from, std::string::npos);
    return true;
}

std::string ReplaceAll(std::string text, const std::string& search, const std::string& replacement) {
    if (search.empty() || FindText(text, search, 0) == std::string::npos) return text;
    std::string result;
    ReplaceAllWithin(text, search, replacement, result.max_size(), result);
    return result;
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

std::string NameList(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 3;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) {
        if (i > 0) text += "、";
        text += names[i];
    }
    if (names.size() > kShown) text += " ほか " + ToString(static_cast<int>(names.size() - kShown)) + " 件";
    return text;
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
            // A double-byte character passes whole.
            const std::size_t next = NextCharacter(text, i);
            result.append(text, i, next - i);
            i = next - 1;
        }
    }
    return result;
}

#endif
