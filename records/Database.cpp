/*
 * Fills the global database and duplicate table from an index file. Each index line is a section
 * name, ":" and a comma-separated list of data file paths. LoadDatabase reads the index, finds
 * each line's section in kSections and calls that entry's loader once per path; each loader feeds
 * one table of the global GameDatabase, or the duplicate table. The built-in rulebook text comes
 * from a program resource on Windows and from a compiled-in array elsewhere. ResetDatabaseForTests
 * replaces both globals with empty ones.
 */
#include "records/Database.h"

#include <cstring>

#include "records/DatabaseIndex.h"
#include "records/TextUtil.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "records/BuiltinRulebooksData.h"
#endif

GameDatabase database;
DuplicateTable duplicateTable;

namespace {

// Each instantiation is a plain function bound to one member table, so it fits the load pointer of
// Section and no loader is written by hand per section.
template <auto Table>
void LoadInto(const std::string& path) {
    (database.*Table).LoadFile(path);
}

void LoadDuplicates(const std::string& path) { duplicateTable.LoadFile(path); }

struct Section {
    const char* name;
    void (*load)(const std::string& path);
};

// The index's section names, each feeding its own table.
const Section kSections[] = {
    {"性別", LoadInto<&GameDatabase::sexes>},
    {"種族", LoadInto<&GameDatabase::tribes>},
    {"種族特徴", LoadInto<&GameDatabase::traits>},
    {"生まれ", LoadInto<&GameDatabase::births>},
    {"URL", LoadInto<&GameDatabase::urls>},
    {"信仰", LoadInto<&GameDatabase::faiths>},
    {"経験点テーブル", LoadInto<&GameDatabase::skillTables>},
    {"技能", LoadInto<&GameDatabase::skills>},
    {"戦闘特技", LoadInto<&GameDatabase::battleSkills>},
    {"改訂戦闘特技", LoadInto<&GameDatabase::revisedBattleSkills>},
    {"自動習得戦闘特技", LoadInto<&GameDatabase::autoBattleSkills>},
    {"改訂自動習得戦闘特技", LoadInto<&GameDatabase::revisedAutoBattleSkills>},
    {"秘伝", LoadInto<&GameDatabase::secretBattleSkills>},
    {"術種別", LoadInto<&GameDatabase::techniqueKinds>},
    {"術", LoadInto<&GameDatabase::techniques>},
    {"言語", LoadInto<&GameDatabase::languages>},
    {"ランク", LoadInto<&GameDatabase::ranks>},
    {"武器カテゴリ", LoadInto<&GameDatabase::weaponCategories>},
    {"武器", LoadInto<&GameDatabase::weapons>},
    {"防具カテゴリ", LoadInto<&GameDatabase::protectorCategories>},
    {"防具", LoadInto<&GameDatabase::protectors>},
    {"部位", LoadInto<&GameDatabase::parts>},
    {"装飾品分類", LoadInto<&GameDatabase::ornamentKinds>},
    {"装飾品", LoadInto<&GameDatabase::ornaments>},
    {"道具分類", LoadInto<&GameDatabase::itemKinds>},
    {"道具", LoadInto<&GameDatabase::items>},
    {"魔法種別", LoadInto<&GameDatabase::magicKinds>},
    {"魔法", LoadInto<&GameDatabase::magics>},
    {"弾丸", LoadInto<&GameDatabase::bullets>},
    {"基準値", LoadInto<&GameDatabase::bases>},
    {"判定", LoadInto<&GameDatabase::judges>},
    {"判定道具", LoadInto<&GameDatabase::judgeItems>},
    {"効果分類", LoadInto<&GameDatabase::effectKinds>},
    {"効果", LoadInto<&GameDatabase::effects>},
    {"コード", LoadInto<&GameDatabase::codes>},
    {"宣言特技", LoadInto<&GameDatabase::declarations>},
    {"使役分類", LoadInto<&GameDatabase::beastKinds>},
    {"使役", LoadInto<&GameDatabase::beasts>},
    {"使役部位", LoadInto<&GameDatabase::beastParts>},
    {"使役装備", LoadInto<&GameDatabase::beastEquips>},
    {"ダイス", LoadInto<&GameDatabase::dice>},
    {"属性", LoadInto<&GameDatabase::attributes>},
    {"敵種族", LoadInto<&GameDatabase::enemyTribes>},
    {"攻撃方法", LoadInto<&GameDatabase::attackMethods>},
    {"サプリメント", LoadInto<&GameDatabase::supplements>},
    {"称号", LoadInto<&GameDatabase::titles>},
    {"重複テーブル", LoadDuplicates},
};

// A linear search by exact text: the first entry with an equal name wins, and an unknown name
// gives null.
const Section* FindSection(const std::string& name) {
    for (const Section& section : kSections) {
        if (name == section.name) return &section;
    }
    return nullptr;
}

}  // namespace

bool LoadDatabase() { return LoadDatabase(kDatabaseIndexPath); }

// Returns false only when the index itself cannot be read; how a data file that fails to load is
// handled is left to each table's LoadFile. An index with no non-empty line returns true and
// leaves the built-in list unloaded.
bool LoadDatabase(const std::string& indexPath) {
    std::vector<std::string> lines;
    if (!ReadTextLines(indexPath, lines)) return false;
    bool rulebooksLoaded = false;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        const std::vector<std::string> entry = Split(line, ":", 2);
        // The list is loaded with the first non-empty line: loading it again
        // for every further line would replace each book by an equal one, in
        // the same order, and leave the table as it is.
        if (!rulebooksLoaded) {
            LoadBuiltinRulebooks(BuiltinRulebookText());
            rulebooksLoaded = true;
        }
        const Section* section = FindSection(entry[0]);
        if (!section) continue;
        // Paths load in the order written, so a line naming a.txt,b.txt loads a.txt first.
        for (const std::string& path : Split(entry[1], ",", 0)) section->load(path);
    }
    return true;
}

void LoadBuiltinRulebooks(const std::string& text) {
    // Everything from the first NUL byte on is dropped, so a terminating zero in the embedded
    // bytes does not join the last line. With no NUL, find gives npos and substr keeps the whole
    // text.
    const std::string bytes = text.substr(0, text.find('\0'));
    for (const std::string& line : Split(bytes, "\n", 0)) {
        if (line.empty()) continue;
        RulebookData book;
        book.Parse(line);
        database.builtinRulebooks.AddOrReplace(book);
    }
}

#ifdef _WIN32

// Each failing step returns an empty string, which LoadBuiltinRulebooks turns into no books. The
// locked bytes carry no terminator, so the length comes from SizeofResource.
std::string BuiltinRulebookText() {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(131), "TEXT");
    if (!found) return std::string();
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return std::string();
    return std::string(static_cast<const char*>(bytes), SizeofResource(module, found));
}

#else

std::string BuiltinRulebookText() {
    return std::string(reinterpret_cast<const char*>(kBuiltinRulebooks), sizeof kBuiltinRulebooks);
}

#endif

// An unreadable file adds nothing. Loading several files adds to the groups already held, and a
// group equal to one already under the key is kept once, as a set does.
void DuplicateTable::LoadFile(const std::string& path) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        const std::vector<std::string> entry = Split(line, ":", 2);
        groups_[entry[0]].insert(Split(entry[1], ",", 0));
    }
}

const std::set<DuplicateTable::Group>& DuplicateTable::Groups(const std::string& key) const {
    // A function-local static gives an absent key a reference that stays valid after the call
    // returns.
    static const std::set<Group> none;
    const auto found = groups_.find(key);
    return found == groups_.end() ? none : found->second;
}

// References that Groups handed out for a key point into the replaced table and no longer hold
// after this.
void ResetDatabaseForTests() {
    database = GameDatabase();
    duplicateTable = DuplicateTable();
}
