#include "character/CharacterFileReader.h"

#include "character/CharacterFile.h"

#include <cstdio>
#include <utility>

#include "records/Database.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"

bool ReadTextModeFile(const std::string& path, std::string& text) {
    text.clear();
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    std::string bytes;
    char buffer[8192];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    return true;
}

bool LineReader::Next() {
    if (position_ >= text_.size()) {
        current_.clear();
        atEnd_ = true;
        return false;
    }
    const std::size_t end = text_.find('\n', position_);
    if (end == std::string::npos) {
        current_ = text_.substr(position_);
        position_ = text_.size();
        atEnd_ = true;
    } else {
        current_ = text_.substr(position_, end - position_);
        position_ = end + 1;
        atEnd_ = false;
    }
    return true;
}

namespace {

// Version thresholds of the line formats.
constexpr int kCreationRecordVersion = 1601;   // creation line and memo after the items
constexpr int kFairyContractVersion = 1607;    // fifteen contract rows before the pages
constexpr int kRevisedFlagVersion = 1608;      // rules flag before the combat feats
constexpr int kPagesVersion = 1610;            // several pages, each with its classes and equipment
constexpr int kPageHeaderVersion = 1611;       // "title:rulebooks" and the page's link
constexpr int kPageLanguagesVersion = 1612;    // languages and accessories inside each page
constexpr int kSecretTechniqueVersion = 1613;  // secret techniques inside each page
constexpr int kInheritFlagsVersion = 1615;     // the line of inherit flags
constexpr int kTraitsFlagVersion = 1616;       // the traits marker on that line

std::string Piece(const std::vector<std::string>& pieces, std::size_t index) {
    return index < pieces.size() ? pieces[index] : std::string();
}

// A block runs from the current line to the empty line that ends it, which
// stays the current line. The end of the file reads as that empty line.
std::vector<std::string> ReadBlock(LineReader& in) {
    std::vector<std::string> lines;
    while (!in.Current().empty()) {
        lines.push_back(in.Current());
        in.Next();
    }
    return lines;
}

// The lines after the current one up to "EOH", joined by "\n"; the "EOH"
// line is consumed. A file that ends first ends the memo.
std::string ReadMemo(LineReader& in) {
    std::string memo;
    bool more = in.Next();
    while (more && in.Current() != "EOH") {
        memo += in.Current();
        more = in.Next();
        if (more && in.Current() != "EOH") memo += "\n";
    }
    return memo;
}

// The page text is the rest of the line, so a "," in it does not cut it.
UrlReference ReadUrlLink(const std::string& line) {
    const std::vector<std::string> pieces = Split(line, ",", 2);
    return UrlReference(database.urls.FindByName(pieces[0]), pieces[1]);
}

std::vector<SkillEntry> ReadClasses(const std::vector<std::string>& lines) {
    std::vector<SkillEntry> classes;
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = Split(line, ",", 0);
        classes.emplace_back(database.skills.FindByName(Piece(pieces, 0)), ToInt(Piece(pieces, 1)));
    }
    return classes;
}

// The two flags are taken from the end of the line, so a language whose
// name holds a "," keeps it; a line with fewer fields reads from the left.
std::vector<LanguageEntry> ReadLanguages(const std::vector<std::string>& lines) {
    std::vector<LanguageEntry> languages;
    for (const std::string& line : lines) {
        std::string name;
        std::string speak;
        std::string read;
        const std::size_t last = line.rfind(',');
        const std::size_t before =
            last == std::string::npos || last == 0 ? std::string::npos : line.rfind(',', last - 1);
        if (before != std::string::npos) {
            name = line.substr(0, before);
            speak = line.substr(before + 1, last - before - 1);
            read = line.substr(last + 1);
        } else {
            const std::vector<std::string> pieces = Split(line, ",", 0);
            name = Piece(pieces, 0);
            speak = Piece(pieces, 1);
            read = Piece(pieces, 2);
        }
        LanguageBits bits;
        bits.set(kLanguageSpeakBit, ToInt(speak) != 0);
        bits.set(kLanguageReadBit, ToInt(read) != 0);
        // A language the database does not hold (one the user typed, or a
        // legacy file's own) keeps its name on a default record, so that it
        // is written again as it was read.
        LanguageData language = database.languages.FindByName(name);
        if (language.name != name) {
            language = LanguageData();
            language.name = name;
        }
        languages.emplace_back(std::move(language), bits);
    }
    return languages;
}

// Every kind of the database is present, if only with no technique; a kind
// it does not hold becomes a group of its own.
TechniqueGroups ReadTechniques(const std::vector<std::string>& lines) {
    TechniqueGroups groups;
    for (const TechniqueKindData& kind : database.techniqueKinds.records) groups[kind.name];
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = Split(line, ",", 2);
        groups[pieces[0]].push_back(database.techniques.FindByName(pieces[1]));
    }
    return groups;
}

// Entries are appended in file order and equipped or not by their flag, so
// the effective set is rebuilt by the equip rule as the user built it.
template <class Record, class List>
void ReadEquipment(const std::vector<std::string>& lines, List& list) {
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = Split(line, ":", 2);
        Record record;
        record.Parse(pieces[1]);
        const unsigned index = static_cast<unsigned>(list.Count());
        list.Set(index, record);
        if (ToInt(pieces[0]) != 0)
            list.Equip(index);
        else
            list.Unequip(index);
    }
}

// Each accessory is put at the end of the carried ones and worn from there:
// a part named twice sends its first accessory back to the carried ones,
// where the next line must not overwrite it.
void ReadWornOrnaments(const std::vector<std::string>& lines, OrnamentList& list) {
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = Split(line, ":", 2);
        OrnamentData ornament;
        ornament.Parse(pieces[1]);
        const unsigned index = static_cast<unsigned>(list.Count());
        list.Set(index, ornament);
        list.Equip(pieces[0], index);
    }
}

void ReadCarriedOrnaments(const std::vector<std::string>& lines, OrnamentList& list) {
    for (const std::string& line : lines) {
        OrnamentData ornament;
        ornament.Parse(line);
        list.Set(static_cast<unsigned>(list.Count()), ornament);
    }
}

// One page, from its first line (the current one) to the empty line that
// ends its last block. Files before 1610 hold a single page without header,
// flags, link or classes, which then come from the character's class block.
PageData ReadPage(LineReader& in, int version, bool firstPage,
                  const std::vector<SkillEntry>& characterClasses) {
    PageData page;
    if (version < kPagesVersion) {
        page.title = "基本";
    } else if (version < kPageHeaderVersion) {
        page.title = in.Current();
        in.Next();
    } else {
        // The rulebook labels never hold ":", so the title runs to the last.
        const std::string& header = in.Current();
        const std::size_t colon = header.rfind(':');
        page.title = header.substr(0, colon);
        if (colon != std::string::npos) {
            for (const std::string& label : Split(header.substr(colon + 1), ",", 0)) {
                if (!label.empty()) page.rulebooks.insert(label);
            }
        }
        in.Next();
    }

    if (version >= kInheritFlagsVersion) {
        const std::vector<std::string> flags = Split(in.Current(), ",", 8);
        for (int kind = 0; kind < kPageListKindCount; ++kind) page.inherited[kind] = ToInt(flags[kind]);
        // The marker is inverted; 1615 had none and strengthened every page
        // but the first.
        page.traitsStrengthened = version >= kTraitsFlagVersion ? ToInt(flags[7]) == 0 : !firstPage;
        in.Next();
    }

    if (version >= kPageHeaderVersion) {
        page.reference = ReadUrlLink(in.Current());
        in.Next();
    }

    if (version >= kPagesVersion) {
        page.skills.SetSkills(ReadClasses(ReadBlock(in)));
        in.Next();
    } else {
        page.skills.SetSkills(characterClasses);
    }

    int revised = 0;
    if (version >= kRevisedFlagVersion) {
        revised = ToInt(in.Current());
        in.Next();
    }
    page.battleSkills.SetSkills(revised, ReadBlock(in));

    if (version >= kSecretTechniqueVersion) {
        in.Next();
        page.secretBattleSkills.SetSkills(ReadBlock(in));
    }

    in.Next();
    page.techniques.SetTechniques(ReadTechniques(ReadBlock(in)));
    if (version < kPagesVersion) return page;

    if (version >= kPageLanguagesVersion) {
        in.Next();
        page.languages.SetLanguages(ReadLanguages(ReadBlock(in)));
    }
    in.Next();
    ReadEquipment<WeaponData>(ReadBlock(in), page.weapons);
    in.Next();
    ReadEquipment<ProtectorData>(ReadBlock(in), page.protectors);
    if (version >= kPageLanguagesVersion) {
        in.Next();
        ReadWornOrnaments(ReadBlock(in), page.ornaments);
        in.Next();
        ReadCarriedOrnaments(ReadBlock(in), page.ornaments);
    }
    return page;
}

}  // namespace

// Whatever the file holds past its version line is taken: missing lines
// read empty, unknown names give default records, and every loop that
// waits for a marker also ends with the file.
int CharacterData::Load(const std::string& path) {
    std::string text;
    if (!ReadTextModeFile(path, text)) return 0;
    LineReader in(std::move(text));
    in.Next();
    const int version = ToInt(in.Current());
    if (version < kFirstLineFormatVersion) return LoadLegacy(path);

    in.Next();
    RestorePicture(in.Current());
    in.Next();
    nickname_ = in.Current();
    in.Next();
    name_ = in.Current();
    in.Next();
    title_ = in.Current();
    in.Next();
    SetSex(database.sexes.FindByName(in.Current()));
    in.Next();
    age_ = in.Current();
    in.Next();
    impurity_ = in.Current();
    UrlReference characterLink;
    if (version <= kPagesVersion) {
        in.Next();
        characterLink = ReadUrlLink(in.Current());
    }
    in.Next();
    race_ = database.tribes.FindByName(in.Current());
    in.Next();
    SetBirth(database.births.FindByName(in.Current() + ":" + race_.name));

    in.Next();
    const std::vector<std::string> base = Split(in.Current(), ",", 3);
    for (std::size_t i = 0; i < baseValues_.size(); ++i) baseValues_[i] = ToInt(base[i]);
    in.Next();
    const std::vector<std::string> dice = Split(in.Current(), ",", kAbilityCount);
    for (int i = 0; i < kAbilityCount; ++i) abilityDice_[i] = ToInt(dice[i]);
    in.Next();
    const std::vector<std::string> growth = Split(in.Current(), ",", kAbilityCount);
    for (int i = 0; i < kAbilityCount; ++i) growth_[i] = ToInt(growth[i]);
    in.Next();
    experience_ = ToInt(in.Current());
    in.Next();
    money_ = ToInt(in.Current());
    in.Next();
    const std::vector<std::string> honour = Split(in.Current(), ",", 2);
    honorUsed_ = ToInt(honour[0]);
    honorTotal_ = ToInt(honour[1]);
    in.Next();
    SetFaith(database.faiths.FindByName(in.Current()));

    std::vector<SkillEntry> characterClasses;
    if (version < kPagesVersion) {
        in.Next();
        characterClasses = ReadClasses(ReadBlock(in));
    }

    // The rows are taken as they stand; the tamer level is not stored.
    if (version >= kFairyContractVersion) {
        for (auto& row : fairyContract_.rows) {
            in.Next();
            // Cut at every ",": a surplus cell must not hide in the sixth.
            const std::vector<std::string> cells = Split(in.Current(), ",", 0);
            for (int j = 0; j < kFairyElements; ++j) row[j] = Piece(cells, j) == "1" ? 1 : 0;
        }
    }

    std::vector<PageData> pages;
    bool more = in.Next();
    if (version < kPagesVersion) {
        pages.push_back(ReadPage(in, version, true, characterClasses));
    } else {
        while (more && in.Current() != "EOP") {
            pages.push_back(ReadPage(in, version, pages.empty(), characterClasses));
            more = in.Next();
        }
    }

    // Older files keep the languages and accessories, and before 1610 the
    // equipment and the link, once for the whole character.
    if (version < kPageLanguagesVersion) {
        in.Next();
        const std::vector<LanguageEntry> languages = ReadLanguages(ReadBlock(in));
        for (PageData& page : pages) page.languages.SetLanguages(languages);
        if (version < kPagesVersion) {
            PageData& single = pages.front();
            in.Next();
            ReadEquipment<WeaponData>(ReadBlock(in), single.weapons);
            in.Next();
            ReadEquipment<ProtectorData>(ReadBlock(in), single.protectors);
            single.reference = characterLink;
        }
        in.Next();
        const std::vector<std::string> worn = ReadBlock(in);
        in.Next();
        const std::vector<std::string> carried = ReadBlock(in);
        for (PageData& page : pages) {
            ReadWornOrnaments(worn, page.ornaments);
            ReadCarriedOrnaments(carried, page.ornaments);
        }
    }

    // A file without pages keeps the default page.
    SetPages(pages);
    UpdateAutoBattleSkills();

    items_.clear();
    in.Next();
    for (const std::string& line : ReadBlock(in)) {
        const std::vector<std::string> pieces = Split(line, ":", 2);
        ItemData item;
        item.Parse(pieces[1]);
        item.quantity = ToInt(pieces[0]);
        items_.push_back(item);
    }

    if (version >= kCreationRecordVersion) {
        in.Next();
        CreationRecord creation;
        creation.Parse(in.Current());
        creation.memo = ReadMemo(in);
        creation_ = creation;
    }

    adventures_.clear();
    more = in.Next();
    while (more && in.Current() != "EOH") {
        AdventureRecord adventure;
        adventure.Parse(in.Current());
        adventure.memo = ReplaceAll(ReadMemo(in), "\n\n", "\r\n");
        adventures_.push_back(adventure);
        more = in.Next();
    }

    // Before 1601 the creation was kept as the first adventure.
    if (version < kCreationRecordVersion && !adventures_.empty() && adventures_.front().title == "初期作成") {
        const AdventureRecord& first = adventures_.front();
        creation_.date = first.date;
        creation_.experience = first.baseExperience;
        creation_.money = first.reward;
        creation_.moneyUsed = first.expense;
        creation_.honour = first.honourGained;
        creation_.honourUsed = first.honourUsed;
        creation_.memo = first.memo;
        adventures_.erase(adventures_.begin());
    }

    // The free memo runs to the end of the file, a last line end included.
    std::string memo;
    in.Next();
    while (!in.AtEnd()) {
        memo += in.Current() + "\n";
        in.Next();
    }
    memo += in.Current();
    memo_ += ReplaceAll(memo, "\n\n", "\r\n");

    Recalculate();
    return 1;
}

int PlayerInfo::Load(const std::string& path) {
    std::string text;
    if (!ReadTextModeFile(path, text)) return 0;
    LineReader in(std::move(text));
    in.Next();
    const int version = ToInt(in.Current());
    in.Next();
    playerName = in.Current();
    // The owned rulebooks came with 1604.
    if (version > 1603) {
        in.Next();
        ownedRulebooks = in.Current();
    }
    return 1;
}

int LoadAllCharacters(PlayerInfo& player, std::vector<CharacterData>& characters,
                      const std::string& dataFolder) {
    for (;;) {
        CharacterData character;
        if (character.Load(CharacterFilePath(dataFolder, static_cast<int>(characters.size()))) == 0) break;
        characters.push_back(character);
    }
    NoteCharacterFilesRead(dataFolder, static_cast<int>(characters.size()));
    return player.Load(PlayerFilePath(dataFolder));
}
