#include "character/RevisionTable.h"

#include "records/Database.h"
#include "records/TextUtil.h"

CodeItem SplitCodeItem(const std::string& item) {
    const std::size_t plus = item.find('+');
    const std::size_t minus = item.find('-');
    const std::size_t cut = plus != std::string::npos && (minus == std::string::npos || plus < minus) ? plus : minus;
    if (cut == std::string::npos) return {item, std::string()};
    return {item.substr(0, cut), item.substr(cut)};
}

namespace {

// A code line of the database is a few hundred bytes at most. Macros whose
// values name further macros, or a group with a long condition and many
// items, multiply the text; an expansion that would pass this many bytes is
// taken as malformed, and the code stays as it was written.
constexpr std::size_t kMaxExpandedCode = 64 * 1024;

// The condition groups "(cond){a,b}" in one left-to-right pass: each group
// is written out as "(cond)a,(cond)b" and the search goes on after its "}",
// so nothing the expansion wrote is read again. The "(" is the last one
// between the end of the previous group and the "){"; a group without one,
// or without a "}" after it, ends the expansion and the rest stays as it
// stands. False when the result would pass the limit.
bool ExpandGroups(const std::string& text, std::string& result) {
    result.clear();
    std::size_t from = 0;
    for (;;) {
        // ")" and "(" are single bytes below 0x40, never inside a character.
        const std::size_t close = text.find("){", from);
        if (close == std::string::npos) break;
        const std::size_t open = text.rfind('(', close);
        const std::size_t end = FindText(text, "}", close + 2);
        if (open == std::string::npos || open < from || end == std::string::npos) break;
        std::string prefix = "(";
        prefix.append(text, open + 1, close - open - 1);
        prefix += ')';
        std::string items;
        if (!ReplaceAllWithin(text.substr(close + 2, end - close - 2), ",", "," + prefix, kMaxExpandedCode,
                              items))
            return false;
        if (result.size() + (open - from) + prefix.size() + items.size() > kMaxExpandedCode) return false;
        result.append(text, from, open - from);
        result += prefix;
        result += items;
        from = end + 1;
    }
    if (result.size() + (text.size() - from) > kMaxExpandedCode) return false;
    result.append(text, from, std::string::npos);
    return true;
}

}  // namespace

// The macros are replaced in table order, each over the whole text, so a
// later macro's name is also found in what an earlier one inserted.
std::string ExpandEffectText(std::string text) {
    const std::string written = text;
    std::string expanded;
    for (const CodeData& macro : database.codes.records) {
        if (macro.name.empty() || FindText(text, macro.name) == std::string::npos) continue;
        if (!ReplaceAllWithin(text, macro.name, macro.value, kMaxExpandedCode, expanded)) return written;
        expanded.swap(text);
    }
    if (text.find("){") == std::string::npos) return text;
    return ExpandGroups(text, expanded) ? expanded : written;
}

void RevisionTable::AddCode(const std::string& code) {
    if (code.empty()) return;
    for (const std::string& item : Split(ExpandEffectText(code), ",", 0)) {
        CodeItem cut = SplitCodeItem(item);
        values_[cut.key].push_back(cut.value);
    }
}

void RevisionTable::AddCodes(const std::vector<std::string>& codes) {
    for (const std::string& code : codes) AddCode(code);
}

const std::vector<std::string>& RevisionTable::Get(const std::string& key) const {
    static const std::vector<std::string> none;
    const auto found = values_.find(key);
    return found == values_.end() ? none : found->second;
}

bool RevisionTable::Contains(const std::string& key) const { return values_.count(key) != 0; }

int SumEffectModifier(const std::string& text, const std::string& conditions, const std::string& key) {
    if (text.empty()) return 0;
    const std::string expanded = ExpandEffectText(text);
    if (expanded.empty()) return 0;
    long long sum = 0;  // many large values must not overflow
    for (const std::string& item : Split(expanded, ",", 0)) {
        const CodeItem cut = SplitCodeItem(item);
        std::string name = cut.key;
        if (name.empty()) continue;
        if (name[0] == '(') {
            // A name "(cond" without ")" has the rest as its condition and
            // nothing behind it.
            const std::size_t close = name.find(')');
            const std::string condition = name.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            if (FindText(conditions, condition) == std::string::npos) continue;
            name = close == std::string::npos ? std::string() : name.substr(close + 1);
        } else if (!conditions.empty()) {
            continue;
        }
        if (name == key) sum += ToInt(cut.value);
    }
    return ClampToInt(sum);
}

bool HasEffect(const std::string& text, const std::string& keyword) {
    if (text.empty()) return false;
    for (const std::string& item : Split(ExpandEffectText(text), ",", 0)) {
        if (item.compare(0, keyword.size(), keyword) == 0 && item.size() >= keyword.size()) return true;
    }
    return false;
}
