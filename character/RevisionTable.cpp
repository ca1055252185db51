#include "character/RevisionTable.h"

#include <algorithm>
#include <bitset>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// Which macros a text names, found in one walk over the text instead of one
// search per macro: the names by their bytes, with the lengths they come in
// and the bytes they start with. Built once per state of the code table.
class MacroIndex {
public:
    static const MacroIndex& Current() {
        static MacroIndex index;
        const DataTable<CodeData>& table = database.codes;
        if (index.stamp_ != table.Stamp()) index.Build(table);
        return index;
    }

    // The table positions after `after` (all of them for npos) of the
    // macros whose names start a character of the text, ascending, each
    // once. A name is found where FindText would find it.
    void Find(const std::string& text, std::size_t after, std::vector<std::size_t>& found) const {
        found.clear();
        if (lengths_.empty()) return;
        // Most codes hold no byte that a name starts with: one plain pass
        // over the bytes settles that before characters are walked.
        if (std::none_of(text.begin(), text.end(),
                         [this](char c) { return firstBytes_[static_cast<unsigned char>(c)]; }))
            return;
        for (std::size_t at = 0; at < text.size(); at = NextCharacter(text, at)) {
            if (!firstBytes_[static_cast<unsigned char>(text[at])]) continue;
            for (const std::size_t length : lengths_) {
                if (length > text.size() - at) break;
                const auto named = positions_.find(std::string_view(text.data() + at, length));
                if (named == positions_.end()) continue;
                for (const std::size_t position : named->second) {
                    if (after == std::string::npos || position > after) found.push_back(position);
                }
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }

private:
    void Build(const DataTable<CodeData>& table) {
        positions_.clear();
        lengths_.clear();
        firstBytes_.reset();
        for (std::size_t i = 0; i < table.records.size(); ++i) {
            const std::string& name = table.records[i].name;
            if (name.empty()) continue;
            positions_[std::string_view(name)].push_back(i);
            lengths_.push_back(name.size());
            firstBytes_.set(static_cast<unsigned char>(name[0]));
        }
        std::sort(lengths_.begin(), lengths_.end());
        lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());
        stamp_ = table.Stamp();
    }

    // The views point into the table's records, valid while it is unchanged.
    std::unordered_map<std::string_view, std::vector<std::size_t>> positions_;
    std::vector<std::size_t> lengths_;
    std::bitset<256> firstBytes_;
    TableStamp stamp_;
};

// Whether the expansion would give the text back as it is: it names no
// macro and holds no group.
bool ExpandsToItself(const std::string& text) {
    std::vector<std::size_t> named;
    MacroIndex::Current().Find(text, std::string::npos, named);
    return named.empty() && text.find("){") == std::string::npos;
}

// The expansion, made only where it changes the text: `storage` holds it
// then, and the result points to it; otherwise the result is the text.
const std::string& Expanded(const std::string& text, std::string& storage) {
    if (ExpandsToItself(text)) return text;
    storage = ExpandEffectText(text);
    return storage;
}

}  // namespace

// The macros are replaced in table order, each over the whole text, so a
// later macro's name is also found in what an earlier one inserted. Only
// the macros the text names are visited: after each replacement the text is
// looked at again for the macros after it, and a macro is replaced only if
// its name is still there when its turn comes.
std::string ExpandEffectText(std::string text) {
    const MacroIndex& index = MacroIndex::Current();
    const std::vector<CodeData>& macros = database.codes.records;
    std::vector<std::size_t> named;
    index.Find(text, std::string::npos, named);
    std::string written;  // the code as it came, kept once a macro changes it
    bool changed = false;
    std::string expanded;
    for (std::size_t next = 0; next < named.size();) {
        const std::size_t position = named[next];
        const CodeData& macro = macros[position];
        if (FindText(text, macro.name) == std::string::npos) {
            ++next;
            continue;
        }
        if (!changed) {
            written = text;
            changed = true;
        }
        if (!ReplaceAllWithin(text, macro.name, macro.value, kMaxExpandedCode, expanded)) return written;
        expanded.swap(text);
        index.Find(text, position, named);
        next = 0;
    }
    if (text.find("){") == std::string::npos) return text;
    if (ExpandGroups(text, expanded)) return expanded;
    return changed ? written : text;
}

namespace {

// Calls f with every item of an expanded code and its cut at the sign, where
// they lie in the text, as Split at "," and SplitCodeItem cut them.
template <class F>
void ForEachCodeItem(std::string_view text, F f) {
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma == text.npos ? text.npos : comma - start);
        const std::size_t plus = item.find('+');
        const std::size_t minus = item.find('-');
        const std::size_t cut = plus != item.npos && (minus == item.npos || plus < minus) ? plus : minus;
        f(item, item.substr(0, cut), cut == item.npos ? std::string_view() : item.substr(cut));
        if (comma == text.npos) break;
        start = comma + 1;
    }
}

}  // namespace

// Only the value and a key new to the table are made as strings.
void RevisionTable::AddCode(const std::string& code) {
    if (code.empty()) return;
    std::string storage;
    ForEachCodeItem(Expanded(code, storage), [this](std::string_view, std::string_view key, std::string_view value) {
        auto found = values_.find(key);
        if (found == values_.end()) found = values_.emplace(std::string(key), std::vector<std::string>()).first;
        found->second.emplace_back(value);
    });
}

void RevisionTable::AddCodes(const std::vector<std::string>& codes) {
    for (const std::string& code : codes) AddCode(code);
}

const std::vector<std::string>& RevisionTable::Get(const std::string& key) const {
    static const std::vector<std::string> none;
    const auto found = values_.find(std::string_view(key));
    return found == values_.end() ? none : found->second;
}

bool RevisionTable::Contains(const std::string& key) const { return values_.count(std::string_view(key)) != 0; }

int SumEffectModifier(const std::string& text, const std::string& conditions, const std::string& key) {
    if (text.empty()) return 0;
    std::string storage;
    const std::string& expanded = Expanded(text, storage);
    if (expanded.empty()) return 0;
    long long sum = 0;  // many large values must not overflow
    ForEachCodeItem(expanded, [&](std::string_view, std::string_view name, std::string_view value) {
        if (name.empty()) return;
        if (name[0] == '(') {
            // A name "(cond" without ")" has the rest as its condition and
            // nothing behind it.
            const std::size_t close = name.find(')');
            const std::string condition(name.substr(1, close == name.npos ? name.npos : close - 1));
            if (FindText(conditions, condition) == std::string::npos) return;
            name = close == name.npos ? std::string_view() : name.substr(close + 1);
        } else if (!conditions.empty()) {
            return;
        }
        if (name == key) sum += ToInt(value);
    });
    return ClampToInt(sum);
}

bool HasEffect(const std::string& text, const std::string& keyword) {
    if (text.empty()) return false;
    bool found = false;
    std::string storage;
    ForEachCodeItem(Expanded(text, storage), [&](std::string_view item, std::string_view, std::string_view) {
        if (item.compare(0, keyword.size(), keyword) == 0 && item.size() >= keyword.size()) found = true;
    });
    return found;
}
