#include "editor/PageFields.h"

#include "records/TextUtil.h"

std::string NumberText(int value, int low, int high) {
    return value < low || value > high ? kNoValue : ToString(value, 10);
}

int NumberValue(const std::string& text, std::optional<int> whenEmpty) {
    return text.empty() && whenEmpty ? *whenEmpty : ToTypedInt(text);
}

// Neither byte can be the second byte of a double-byte character, so they
// are dropped one by one.
std::string FieldText(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') kept += c;
    return kept;
}
