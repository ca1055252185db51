#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Modifier codes: "," separated items, each cut at its first sign into a key
// and a signed value ("HP+3"), or a flag key without value ("MP=0"). A key
// may carry a condition, "(cond)key", and a group "(cond){a,b}" gives its
// condition to every item inside. The macros of section "コード" are
// replaced before anything else.

// One item cut at its first "+", or its first "-" when that comes first.
struct CodeItem {
    std::string key;
    std::string value;  // sign included; empty for a flag
};
CodeItem SplitCodeItem(const std::string& item);

// Macro substitution, then the expansion of condition groups.
std::string ExpandEffectText(std::string text);

// A character's modifier table: key to the value texts gathered from every
// code in force, in the order they were added. Rebuilt, never saved.
class RevisionTable {
public:
    // Empties the table, keeping the room it had.
    void Clear() { values_.clear(); }
    void AddCode(const std::string& code);
    void AddCodes(const std::vector<std::string>& codes);
    // The key's values; empty when the key is absent. Valid until the table
    // next changes.
    const std::vector<std::string>& Get(const std::string& key) const;
    bool Contains(const std::string& key) const;

private:
    // Keys are looked up by their bytes wherever they lie, without making a
    // string of them first.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    // Looked up for every derived value; the order of the keys is never used.
    std::unordered_map<std::string, std::vector<std::string>, KeyHash, std::equal_to<>> values_;
};

// The sum of one code's values for the key. With an empty conditions text
// only unconditional items count; otherwise only items whose condition
// occurs in the conditions text.
int SumEffectModifier(const std::string& text, const std::string& conditions, const std::string& key);

// Whether an item of the expanded code begins with the keyword.
bool HasEffect(const std::string& text, const std::string& keyword);
