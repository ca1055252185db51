#include "records/Reading.h"
#include "records/TextUtil.h"

std::vector<std::string> Split(const std::string& text, const std::string& separator, int count) {
    return kEditorReading ? SplitAnyByte(text, separator, count) : SplitExact(text, separator, count);
}
