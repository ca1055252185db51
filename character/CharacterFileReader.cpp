#include "character/CharacterFileReader.h"

#include "character/CharacterFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "records/Database.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"

// The bytes are read in one step and the CR of each CR LF is dropped in
// place, the runs between them moved down whole.
bool ReadTextModeFile(const std::string& path, std::string& text) {
    if (!ReadFileBytes(path, text)) return false;
    char* const begin = text.data();
    const char* const end = begin + text.size();
    char* out = begin;
    for (const char* start = begin; start < end;) {
        const char* cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<std::size_t>(end - start)));
        const char* stop = cr ? cr : end;
        if (out != start) std::memmove(out, start, static_cast<std::size_t>(stop - start));
        out += stop - start;
        if (!cr) break;
        if (cr + 1 < end && cr[1] == '\n') {
            start = cr + 1;  // the LF is copied with the next run
        } else {
            *out++ = '\r';
            start = cr + 1;
        }
    }
    text.resize(static_cast<std::size_t>(out - begin));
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
        current_.assign(text_, position_, std::string::npos);
        position_ = text_.size();
        atEnd_ = true;
    } else {
        current_.assign(text_, position_, end - position_);
        position_ = end + 1;
        atEnd_ = false;
    }
    return true;
}

namespace {

std::string Piece(const std::vector<std::string>& pieces, std::size_t index) {
    return index < pieces.size() ? pieces[index] : std::string();
}

// A block runs from the current line to the empty line that ends it, which
// stays the current line. The end of the file reads as that empty line.
std::vector<std::string> ReadBlock(LineReader& in) {
    std::vector<std::string> lines;
    while (!in.Current().empty()) {
        lines.push_back(in.TakeCurrent());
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

// Two line ends in a row are one line break of a memo (CR LF). An odd run
// leaves one LF right behind the CR LF of its last pair; kept bare, the next
// save writes it as a line end of its own and the memo changes at every
// save and load. It becomes a line break of its own instead.
std::string MemoLineBreaks(const std::string& joined) {
    return ReplaceAll(ReplaceAll(joined, "\n\n", "\r\n"), "\r\n\n", "\r\n\r\n");
}

// The page text is the rest of the line, so a "," in it does not cut it.
UrlReference ReadUrlLink(const std::string& line) {
    const std::vector<std::string> pieces = Split(line, ",", 2);
    return UrlReference(FindOrKeepName(database.urls, pieces[0]), pieces[1]);
}

std::vector<SkillEntry> ReadClasses(const std::vector<std::string>& lines) {
    std::vector<SkillEntry> classes;
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = Split(line, ",", 0);
        classes.emplace_back(FindOrKeepName(database.skills, Piece(pieces, 0)), ToInt(Piece(pieces, 1)));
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
        // legacy file's own) keeps its name, so that it is written again as
        // it was read.
        languages.emplace_back(FindOrKeepName(database.languages, name), bits);
    }
    return languages;
}

// Every kind of the database is present, if only with no technique; a kind
// it does not hold becomes a group of its own. A known technique is filed
// under its record's kind, which the writer writes, whatever kind the line
// gives.
TechniqueGroups ReadTechniques(const std::vector<std::string>& lines) {
    // The kinds' names in the map's order, worked out once per state of the
    // table, so that each goes in at the end without a search.
    static TableStamp stamp;
    static std::vector<std::string> kinds;
    if (stamp != database.techniqueKinds.Stamp()) {
        kinds.clear();
        for (const TechniqueKindData& kind : database.techniqueKinds.records) kinds.push_back(kind.name);
        std::sort(kinds.begin(), kinds.end());
        kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
        stamp = database.techniqueKinds.Stamp();
    }
    // The longest kind a technique of the database has: no cut past it
    // can stand after a known technique's kind.
    static TableStamp techniquesStamp;
    static std::size_t longestKind = 0;
    if (techniquesStamp != database.techniques.Stamp()) {
        longestKind = 0;
        for (const TechniqueData& technique : database.techniques.records)
            longestKind = std::max(longestKind, technique.kind.size());
        techniquesStamp = database.techniques.Stamp();
    }
    TechniqueGroups groups;
    for (const std::string& kind : kinds) groups.emplace_hint(groups.end(), kind, std::vector<TechniqueData>());
    for (const std::string& line : lines) {
        // Kind and name may both hold a ",": the line is cut where a known
        // technique follows its own kind, else at the first ",".
        std::size_t cut = line.find(',');
        for (std::size_t at = cut; at != std::string::npos && at <= longestKind; at = line.find(',', at + 1)) {
            const TechniqueData* known = database.techniques.Find(line.substr(at + 1));
            if (known && known->kind.size() == at && line.compare(0, at, known->kind) == 0) {
                cut = at;
                break;
            }
        }
        TechniqueData technique = cut == std::string::npos
                                      ? FindTechniqueOrKeepName(std::string(), line)
                                      : FindTechniqueOrKeepName(line.substr(cut + 1), line.substr(0, cut));
        groups[technique.kind].push_back(std::move(technique));
    }
    return groups;
}

// Entries are appended in file order and equipped or not by their flag, so
// the effective set is rebuilt by the equip rule as the user built it.
template <class Record, class List>
void ReadEquipment(const std::vector<std::string>& lines, List& list) {
    std::vector<typename List::Entry> entries(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> pieces = Split(lines[i], ":", 2);
        entries[i].record.Parse(pieces[1]);
        entries[i].flags = ToInt(pieces[0]) != 0 ? List::kWanted : 0;
    }
    list.AppendEntries(std::move(entries));
}

// Each accessory is put at the end of the carried ones and worn from there:
// a part named twice sends its first accessory back to the carried ones,
// where the next line must not overwrite it.
void ReadWornOrnaments(const std::vector<std::string>& lines, OrnamentList& list) {
    std::vector<std::pair<std::string, OrnamentData>> worn(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> pieces = Split(lines[i], ":", 2);
        worn[i].first = std::move(pieces[0]);
        worn[i].second.Parse(pieces[1]);
    }
    list.WearAll(std::move(worn));
}

void ReadCarriedOrnaments(const std::vector<std::string>& lines, OrnamentList& list) {
    for (const std::string& line : lines) {
        OrnamentData ornament;
        ornament.Parse(line);
        list.Set(static_cast<unsigned>(list.Count()), std::move(ornament));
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

// Whether two texts hold the same lines in the same order, the empty ones
// left out: they hold nothing, and the current writer writes an empty memo
// as an empty line where older files have none.
bool SameFilledLines(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    const auto next = [](std::string_view text, std::size_t& at) {
        while (at < text.size() && text[at] == '\n') ++at;
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end;
        return line;
    };
    for (;;) {
        const std::string_view left = next(a, i);
        const std::string_view right = next(b, j);
        if (left != right) return false;
        if (left.empty()) return true;  // both at their ends
    }
}

}  // namespace

int CharacterData::Load(const std::string& path) { return LoadFile(path, nullptr); }

int CharacterData::Load(const std::string& path, CharacterFileRead& read) { return LoadFile(path, &read); }

// Whatever the file holds past its version line is taken: missing lines
// read empty, unknown names give default records, and every loop that
// waits for a marker also ends with the file. Whether the markers came is
// noted for the caller that asks.
int CharacterData::LoadFile(const std::string& path, CharacterFileRead* read) {
    std::string text;
    if (!ReadTextModeFile(path, text)) return 0;
    const std::string original = read ? text : std::string();
    LineReader in(std::move(text));
    in.Next();
    const int version = ToInt(in.Current());
    if (version < kFirstLineFormatVersion) {
        bool clean = false;
        bool namesKept = true;
        const int result = LoadLegacyFile(path, read ? &clean : nullptr, read ? &namesKept : nullptr);
        if (read && result != 0) {
            read->text = FileText();
            read->clean = clean && namesKept;
            read->namesKept = namesKept;
            if (!namesKept && !ReadFileBytes(path, read->bytes)) read->bytes.clear();
        }
        return result;
    }
    bool complete = true;  // every end marker found before the file ended

    in.Next();
    RestorePicture(in.Current());
    in.Next();
    nickname_ = in.Current();
    in.Next();
    name_ = in.Current();
    in.Next();
    title_ = in.Current();
    in.Next();
    // Every name the database does not hold stays by its name, so that it
    // is written back as it was read; it counts in no rule.
    SetSex(FindOrKeepName(database.sexes, in.Current()));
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
    race_ = FindOrKeepName(database.tribes, in.Current());
    in.Next();
    SetBirth(FindBirthOrKeepName(in.Current(), race_.name));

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
    SetFaith(FindOrKeepName(database.faiths, in.Current()));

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
        complete = more;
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
    SetPages(std::move(pages));
    RebuildAutoBattleSkills();

    items_.clear();
    in.Next();
    for (const std::string& line : ReadBlock(in)) {
        const std::vector<std::string> pieces = Split(line, ":", 2);
        ItemData item;
        item.Parse(pieces[1]);
        item.quantity = ToInt(pieces[0]);
        items_.push_back(std::move(item));
    }

    if (version >= kCreationRecordVersion) {
        in.Next();
        CreationRecord creation;
        creation.Parse(in.Current());
        creation.memo = ReadMemo(in);
        complete = complete && in.Current() == "EOH";
        creation_ = creation;
    }

    adventures_.clear();
    more = in.Next();
    while (more && in.Current() != "EOH") {
        AdventureRecord adventure;
        adventure.Parse(in.Current());
        adventure.memo = MemoLineBreaks(ReadMemo(in));
        complete = complete && in.Current() == "EOH";
        adventures_.push_back(std::move(adventure));
        more = in.Next();
    }
    complete = complete && more;

    // Before 1601 the creation was kept as the first adventure.
    if (version < kCreationRecordVersion && !adventures_.empty() &&
        adventures_.front().title == kCreationAdventureTitle) {
        creation_ = CreationFromAdventure(adventures_.front());
        adventures_.erase(adventures_.begin());
    }

    // The free memo runs to the end of the file, a last line end included.
    std::string memo;
    in.Next();
    while (!in.AtEnd()) {
        memo += in.Current();
        memo += '\n';
        in.Next();
    }
    memo += in.Current();
    memo_ += MemoLineBreaks(memo);

    Recalculate();
    if (read) {
        read->text = FileText();
        // The current version must come back whole; an older one line by
        // line from the writer of its own format, each line where it stands:
        // a field the reader did not take, or a line it put elsewhere or
        // not at all, shows there.
        read->clean = complete && version <= kCharacterFileVersion &&
                      (version < kCharacterFileVersion ? SameFilledLines(original, FileText(version))
                                                       : read->text == original);
    }
    return 1;
}

int PlayerInfo::Load(const std::string& path) {
    bool clean = false;
    return Load(path, clean);
}

// The writer writes the name and the rulebooks back as they were read, the
// version line only as the plain number, and no line after them: an empty
// line loses nothing.
int PlayerInfo::Load(const std::string& path, bool& clean) {
    std::string text;
    if (!ReadTextModeFile(path, text)) return 0;
    LineReader in(std::move(text));
    in.Next();
    const int version = ToInt(in.Current());
    clean = version <= kCharacterFileVersion && (in.Current().empty() || in.Current() == ToString(version));
    in.Next();
    playerName = in.Current();
    // The owned rulebooks came with 1604.
    if (version > 1603) {
        in.Next();
        ownedRulebooks = in.Current();
    }
    // Bounded by the file: each line read moves on.
    while (clean && in.Next()) clean = in.Current().empty();
    return 1;
}

// What each file gave is noted for the save cycle: its text as the writer
// gives it back, and whether it read cleanly.
int LoadAllCharacters(PlayerInfo& player, std::vector<CharacterData>& characters,
                      const std::string& dataFolder) {
    const int first = static_cast<int>(characters.size());
    std::vector<CharacterFileRead> reads;
    for (;;) {
        CharacterData character;
        CharacterFileRead read;
        if (character.Load(CharacterFilePath(dataFolder, static_cast<int>(characters.size())), read) == 0) break;
        read.identity = character.GetIdentity();
        characters.push_back(std::move(character));
        reads.push_back(std::move(read));
    }
    bool playerClean = false;
    const int result = player.Load(PlayerFilePath(dataFolder), playerClean);
    NoteCharacterFilesRead(dataFolder, first, reads, player, result != 0, playerClean);
    return result;
}
