#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"

// What the list editors ("SKILLDLG", "LANGUAGEDLG", "TECHNIQUEDLG") show and
// commit, apart from their windows. They work on their controls and touch
// the character once, on OK. Each dialog has a fixed number of rows: a list
// longer than that shows its first entries, and OK keeps only what the rows
// show.

// Classes and their levels.
constexpr int kClassRows = 15;

struct ClassRow {
    std::string name;
    int level = 0;  // within 0 .. limit, as the up-down shows it
    int limit = 0;
};

std::vector<std::string> ClassNames();
// The number of levels of the class's experience table; 0 when the class or
// its table is missing.
int ClassLevelLimit(const std::string& className);
// A row's limit for a class of the character: the table's limit, or for a
// class the table no longer holds (kept by name from a file), the level the
// character has in it, so that it shows and stays as it is.
int ClassLevelLimit(const std::string& className, const std::vector<SkillEntry>& held);
// The first rows of the character's classes.
std::vector<ClassRow> ClassEditorRows(const CharacterData& character);
// A level typed into an edit with an up-down (a class row, the fairy
// level), read as every number field reads it (ToTypedInt: full-width
// digits, signs and spaces too), within 0 .. limit. Text that holds no
// number reads as `unread` (within the range too).
int ReadClassLevel(const std::string& typed, int unread, int limit);
// A class row's level as OK stores it: text that holds no number keeps the
// row's level, the up-down's position, or gives a row that had none yet
// level 1, so that a named class is not dropped for it. A row without a
// class has the limit 0.
int ReadClassRowLevel(const std::string& typed, int position, int limit);

// One row as OK reads it: the combo's text and the level.
struct ClassPick {
    std::string name;
    int level = 0;
    bool operator==(const ClassPick&) const = default;
};

// Rows that read as they were shown on opening give the held classes as
// they are. Otherwise, in the order of the 技能 table: each class that can
// be stored (it has an experience table) and that a row names, with the
// level of its upper row; level 0 drops it, and so does a name the table
// does not hold, unless it is one of the held classes the table no longer
// holds: those keep their place, after the class of the row above them,
// as the character had them but for the level.
std::vector<SkillEntry> CollectClasses(const std::vector<ClassPick>& rows, const std::vector<SkillEntry>& held = {});

// Languages and what the character can do in them.
constexpr int kLanguageRows = 40;

struct LanguageAbilities {
    bool speak = true;
    bool read = true;
};

std::vector<std::string> LanguageNames();
// What the table's record of the name allows; a name it does not hold
// allows both.
LanguageAbilities LanguageAbilitiesOf(const std::string& name);

struct LanguageRow {
    std::string name;
    LanguageAbilities abilities;  // of the stored record: which boxes are enabled
    bool speak = false;           // the boxes' checks
    bool read = false;
};

// The first rows of the character's languages.
std::vector<LanguageRow> LanguageEditorRows(const CharacterData& character);

// One row as OK reads it.
struct LanguagePick {
    std::string name;
    bool speak = false;
    bool read = false;
    bool operator==(const LanguagePick&) const = default;
};

// Rows that read as they were shown on opening give the held languages as
// they are. Otherwise the rows in order, those with neither box checked
// dropped; each with the table's record of its name (a default record under
// the typed name when none).
std::vector<LanguageEntry> CollectLanguages(const std::vector<LanguagePick>& rows,
                                            const std::vector<LanguageEntry>& held = {});

// Techniques, one tab per kind of the 術種別 table.
constexpr int kTechniqueRows = 15;

class TechniqueEditorModel {
public:
    // The working map starts as the character's, with an empty list for
    // every kind of the table that it lacks.
    explicit TechniqueEditorModel(const CharacterData& character);

    const std::vector<std::string>& Kinds() const { return kinds_; }
    // The kind names joined with "/".
    std::string Caption() const;
    // The techniques of the kind, in table order.
    std::vector<std::string> Choices(const std::string& kind) const;
    // The names the combos show for the kind: its first techniques. The
    // combos are filled anew from them, so what they carried to other kinds
    // stays there.
    std::vector<std::string> Shown(const std::string& kind);
    // Combo texts that read as the kind's names on opening give back the
    // character's list of the kind. Otherwise the kind's list becomes every
    // technique of the kind in the table, in table order, that one of the
    // combo texts names, and each technique of the kind that the character
    // had and the table no longer holds, while a combo text still names it,
    // in its place after the technique of the combo above it. A named
    // technique of another kind goes to its own kind's list, as if chosen
    // there. A technique without a name is never kept.
    void Rebuild(const std::string& kind, const std::vector<std::string>& comboTexts);

    const TechniqueGroups& Working() const { return working_; }

private:
    std::vector<std::string> kinds_;
    TechniqueGroups working_;
    // The character's lists, and the names each kind's combos showed.
    TechniqueGroups held_;
    std::map<std::string, std::vector<std::string>> opened_;
    // Per kind, the character's techniques that the table lacks.
    TechniqueGroups kept_;
    // Techniques the current combos named for other kinds, appended there
    // by the last rebuild: (kind, name).
    std::vector<std::pair<std::string, std::string>> carried_;
};
