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

std::string ExpandEffectText(std::string text) {
    for (const CodeData& macro : database.codes.records) text = ReplaceAll(text, macro.name, macro.value);

    // Each pass rewrites every occurrence of the first group; a malformed
    // group (no "(" before its "){", no "}" after it) ends the expansion.
    for (;;) {
        const std::size_t close = text.find("){");
        if (close == std::string::npos) break;
        const std::size_t open = text.rfind('(', close);
        const std::size_t end = text.find('}', close);
        if (open == std::string::npos || end == std::string::npos) break;
        const std::string condition = text.substr(open + 1, close - open - 1);
        const std::string inner = text.substr(close + 2, end - close - 2);
        const std::string prefix = "(" + condition + ")";
        const std::string expanded =
            ReplaceAll(text, prefix + "{" + inner + "}", prefix + ReplaceAll(inner, ",", "," + prefix));
        if (expanded == text) break;
        text = expanded;
    }
    return text;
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
            if (conditions.find(condition) == std::string::npos) continue;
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
