/*
 * Holds the one program-wide database and maps the index file's section names to its lists.
 * FindDatabaseList scans a fixed table of name and accessor pairs. LoadDatabaseLists reads the
 * index line by line, splits each line into a section name and a comma list of paths, and loads
 * each path into the matching list.
 */
#include "editor/EditorDatabase.h"

#include <vector>

#include "records/TextUtil.h"

EditorDatabase editorDatabase;

namespace {

// Each instantiation returns the address of one member of the global database, so the table can
// hold one function-pointer type although every member has its own DatabaseList type.
template <auto List>
DatabaseListInterface* ListOf() {
    return &(editorDatabase.*List);
}

struct Section {
    const char* name;
    DatabaseListInterface* (*list)();
};

}  // namespace

DatabaseListInterface* FindDatabaseList(const std::string& section) {
    // Built on the first call; the lookup is a linear scan with exact string comparison, so a name
    // that differs in one byte yields null.
    static const Section kSections[] = {
        {"性別", ListOf<&EditorDatabase::sexes>},
        {"種族", ListOf<&EditorDatabase::tribes>},
        {"種族特徴", ListOf<&EditorDatabase::traits>},
        {"生まれ", ListOf<&EditorDatabase::births>},
        {"URL", ListOf<&EditorDatabase::urls>},
        {"信仰", ListOf<&EditorDatabase::faiths>},
        {"経験点テーブル", ListOf<&EditorDatabase::skillTables>},
        {"技能", ListOf<&EditorDatabase::skills>},
        {"戦闘特技", ListOf<&EditorDatabase::battleSkills>},
        {"自動習得戦闘特技", ListOf<&EditorDatabase::autoBattleSkills>},
        {"術種別", ListOf<&EditorDatabase::techniqueKinds>},
        {"術", ListOf<&EditorDatabase::techniques>},
        {"言語", ListOf<&EditorDatabase::languages>},
        {"ランク", ListOf<&EditorDatabase::ranks>},
        {"武器カテゴリ", ListOf<&EditorDatabase::weaponCategories>},
        {"武器", ListOf<&EditorDatabase::weapons>},
        {"防具カテゴリ", ListOf<&EditorDatabase::protectorCategories>},
        {"防具", ListOf<&EditorDatabase::protectors>},
        {"部位", ListOf<&EditorDatabase::parts>},
        {"装飾品分類", ListOf<&EditorDatabase::ornamentKinds>},
        {"装飾品", ListOf<&EditorDatabase::ornaments>},
        {"道具分類", ListOf<&EditorDatabase::itemKinds>},
        {"道具", ListOf<&EditorDatabase::items>},
        {"魔法種別", ListOf<&EditorDatabase::magicKinds>},
        {"魔法", ListOf<&EditorDatabase::magics>},
        {"弾丸", ListOf<&EditorDatabase::bullets>},
        {"基準値", ListOf<&EditorDatabase::bases>},
        {"判定", ListOf<&EditorDatabase::judges>},
        {"効果分類", ListOf<&EditorDatabase::effectKinds>},
        {"効果", ListOf<&EditorDatabase::effects>},
        {"コード", ListOf<&EditorDatabase::codes>},
        {"宣言特技", ListOf<&EditorDatabase::declarations>},
        {"使役", ListOf<&EditorDatabase::beasts>},
        {"使役分類", ListOf<&EditorDatabase::beastKinds>},
        {"使役部位", ListOf<&EditorDatabase::beastParts>},
        {"使役装備", ListOf<&EditorDatabase::beastEquips>},
    };
    for (const Section& entry : kSections) {
        if (section == entry.name) return entry.list();
    }
    return nullptr;
}

bool LoadDatabaseLists() { return LoadDatabaseLists(kDatabaseIndexPath); }

bool LoadDatabaseLists(const std::string& indexPath) {
    std::vector<std::string> lines;
    if (!ReadTextLines(indexPath, lines)) return false;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        // The line is cut at the first ":" into the section name and its comma-separated paths.
        const std::vector<std::string> entry = Split(line, ":", 2);
        DatabaseListInterface* list = FindDatabaseList(entry[0]);
        // A line naming a section missing from the table is skipped, not treated as an error.
        if (!list) continue;
        // An empty path (a "," at the end or two in a row) names no file:
        // there is nothing to load and nothing to write back.
        for (const std::string& path : Split(entry[1], ",", 0)) {
            if (!path.empty()) list->Load(path);
        }
    }
    // True whenever the index opened, even if no line named a known section or a data file could
    // not be read.
    return true;
}

// Assigning a fresh value replaces every list, with its files and records.
void ResetDatabaseListsForTests() { editorDatabase = EditorDatabase(); }
