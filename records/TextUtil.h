#pragma once

#include <string>
#include <vector>

// Text is code page 932 bytes; lengths and positions are byte counts.

// strtol in base 10, clamped to the 32-bit range on every platform.
int ToInt(const std::string& text);
std::string ToString(int value, int radix = 10);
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

// Code page 932 walked by character: a byte of 0x40-0x7E ("[", "{", "m",
// "\\" ...) can be the trail byte of a double-byte character, so searches for
// such bytes in text that may hold Japanese go through these.
// The position of the character after the one at position.
std::size_t NextCharacter(const std::string& text, std::size_t position);
// The first occurrence of search at or after from that starts on a
// character; npos when none (and for an empty search).
std::size_t FindText(const std::string& text, const std::string& search, std::size_t from = 0);
// The last such occurrence that starts before end; npos when none.
std::size_t FindLastTextBefore(const std::string& text, const std::string& search, std::size_t end);

std::string ReplaceAll(std::string text, const std::string& search, const std::string& replacement);

// Blank text of exactly n display columns: a half-width space when n is odd,
// then full-width spaces.
std::string MakePadding(int columns);
std::string PadRight(const std::string& text, int width);
std::string PadLeft(const std::string& text, int width);
std::string ZeroPad(const std::string& text, int width);

// Local date as yyyy/mm/dd and time as hh:mm:ss, from the clock seam.
std::string TodayString();
std::string NowString();

// Half-width characters (at least the digits) turned full-width.
std::string ToFullWidth(const std::string& text);
