#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text is code page 932 bytes; lengths and positions are byte counts.

// strtol in base 10, clamped to the 32-bit range on every platform.
int ToInt(std::string_view text);
// A number the user typed: ToInt, with the full-width digits, minus, plus
// and spaces an input method gives read as their half-width forms, and ー
// (the minus key in hiragana mode) as a minus. Typed text only: files are
// read with ToInt.
int ToTypedInt(const std::string& text);
// Whether ToTypedInt finds a digit where its number begins: text without
// one reads as 0 though no number was typed.
bool HoldsTypedNumber(const std::string& text);
// The text with each full-width digit and minus made half-width.
std::string HalfWidthDigits(const std::string& text);
std::string ToString(int value, int radix = 10);
// Appends ToString(value) without making it a string of its own.
void AppendNumber(std::string& text, int value);
// A wide sum brought back into the 32-bit range.
int ClampToInt(long long value);

// Cuts at every occurrence of the whole separator, at most count - 1 times
// (0: no limit), then pads with empty pieces up to count.
std::vector<std::string> SplitExact(const std::string& text, const std::string& separator, int count);
// datawright's reading: cuts at the first byte equal to any byte of the
// separator, and drops as many bytes as the separator has from there.
std::vector<std::string> SplitAnyByte(const std::string& text, const std::string& separator, int count);

// The splitter of the program's reading: defined once in each build of the
// records library (not inline, so no program can hold both definitions).
std::vector<std::string> Split(const std::string& text, const std::string& separator, int count);

// ToInt of every piece the splitter gives, without making the pieces: for
// the number groups of record lines. The two readings, then the program's.
std::vector<int> SplitExactNumbers(const std::string& text, const std::string& separator, int count);
std::vector<int> SplitAnyByteNumbers(const std::string& text, const std::string& separator, int count);
std::vector<int> SplitNumbers(const std::string& text, const std::string& separator, int count);

// What both splitters give for a one-byte separator (they cut alike there),
// as views into the text instead of strings: exactly count pieces (count >
// 0), the last taking the rest, missing ones empty. And ToInt of each.
void CutFields(std::string_view text, char separator, std::string_view* pieces, int count);
void CutNumbers(std::string_view text, char separator, int* numbers, int count);

// Code page 932: a lead byte and a valid second byte are one character. A
// second byte may lie between 0x40 and 0x7E ("[", "\", "{", "}", "|",
// letters; the second byte of マ is "}"), so every search for such text walks
// characters and never matches inside one. A byte below 0x40 is always a
// character of its own.
bool IsLeadByte(unsigned char byte);
bool IsTrailByte(unsigned char byte);
// The position after the character that starts at position.
std::size_t NextCharacter(const std::string& text, std::size_t position);
// The first occurrence of search that starts a character, at or after from
// (which must itself start a character); npos when there is none. An empty
// search is found at from.
std::size_t FindText(const std::string& text, const std::string& search, std::size_t from = 0);
// The start of the last such occurrence that begins before position end;
// npos when there is none.
std::size_t FindLastText(const std::string& text, const std::string& search, std::size_t end);

// Every occurrence replaced in one left-to-right pass over the text: the
// search goes on after each occurrence, so inserted text is never searched.
std::string ReplaceAll(std::string text, const std::string& search, const std::string& replacement);
// The same into result, giving up with false as soon as the result would be
// longer than limit bytes (result is then of no use).
bool ReplaceAllWithin(const std::string& text, const std::string& search, const std::string& replacement,
                      std::size_t limit, std::string& result);

// Blank text of exactly n display columns: a half-width space when n is odd,
// then full-width spaces.
std::string MakePadding(int columns);
std::string PadRight(const std::string& text, int width);
std::string PadLeft(const std::string& text, int width);
std::string ZeroPad(const std::string& text, int width);

// Local date as yyyy/mm/dd and time as hh:mm:ss, from the clock seam.
std::string TodayString();
std::string NowString();

// File names for a message: the first three joined by "、", then how many
// more there are ("ほか 2 件"), so that a long list keeps the message short.
std::string NameList(const std::vector<std::string>& names);

// Half-width characters (at least the digits) turned full-width.
std::string ToFullWidth(const std::string& text);
