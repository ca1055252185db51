/*
 * Split and SplitNumbers choose their splitter when the library is compiled: datawright's reading
 * uses the any-byte splitters, sheetwright's the exact ones, each given the same text, separator
 * and count.
 */
#include "records/Reading.h"
#include "records/TextUtil.h"

std::vector<std::string> Split(const std::string& text, const std::string& separator, int count) {
    return kEditorReading ? SplitAnyByte(text, separator, count) : SplitExact(text, separator, count);
}

std::vector<int> SplitNumbers(const std::string& text, const std::string& separator, int count) {
    return kEditorReading ? SplitAnyByteNumbers(text, separator, count) : SplitExactNumbers(text, separator, count);
}
