#include "character/CharacterFile.h"

#include "character/CharacterFileReader.h"

#include <algorithm>
#include <map>
#include <set>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "records/TextBuilder.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"

PlayerInfo playerInfo;

std::string DataFolder(const std::string& programFolder) { return programFolder + "\\Data"; }

std::string CharacterFilePath(const std::string& dataFolder, int index) {
    return dataFolder + "\\" + ToString(index) + ".txt";
}

std::string PlayerFilePath(const std::string& dataFolder) { return dataFolder + "\\p.txt"; }

// ":", "," and LF are single bytes below 0x40, which are never the second
// byte of a double-byte character, so they can be replaced byte by byte, and
// all of them in one pass: a CR LF or an LF becomes a space, and where the
// value is a field or a list item its separators become full-width.
namespace {

// The bytes to look at are found with the C library's span search; a NUL
// inside the text stops that search and is an ordinary byte here.
void AppendSafe(std::string& line, const std::string& text, bool colon, bool comma) {
    const char* const stops = comma ? "\r\n:," : colon ? "\r\n:" : "\r\n";
    const char* start = text.c_str();
    const char* const end = start + text.size();
    line.reserve(line.size() + text.size());
    for (const char* at = start + std::strcspn(start, stops); at < end; at += std::strcspn(at, stops)) {
        const char c = *at;
        if (c == '\0' || (c == '\r' && (at + 1 == end || at[1] != '\n'))) {
            ++at;  // a NUL, or a CR alone, stays
            continue;
        }
        line.append(start, at);
        if (c == '\r') {
            line += ' ';
            ++at;  // the LF of the CR LF
        } else if (c == '\n') {
            line += ' ';
        } else {
            line += c == ':' ? "：" : "，";
        }
        start = ++at;
    }
    line.append(start, end);
}

}  // namespace

void AppendFileLine(std::string& line, const std::string& text) { AppendSafe(line, text, false, false); }
void AppendFileField(std::string& line, const std::string& text) { AppendSafe(line, text, true, false); }
void AppendFileListItem(std::string& line, const std::string& text) { AppendSafe(line, text, true, true); }

std::string FileLine(const std::string& text) {
    std::string line;
    AppendFileLine(line, text);
    return line;
}

std::string FileField(const std::string& text) {
    std::string line;
    AppendFileField(line, text);
    return line;
}

std::string FileListItem(const std::string& text) {
    std::string line;
    AppendFileListItem(line, text);
    return line;
}

// The reader sees the memo cut at every LF; a piece before a CR LF ends in
// the CR, so only a piece without one can read as the end marker.
void AppendFileMemo(std::string& text, const std::string& memo) {
    text.reserve(text.size() + memo.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = memo.find('\n', start);
        const std::size_t length = (end == std::string::npos ? memo.size() : end) - start;
        if (memo.compare(start, length, "EOH") == 0)
            text += "ＥＯＨ";
        else
            text.append(memo, start, length);
        if (end == std::string::npos) break;
        text += '\n';
        start = end + 1;
    }
}

std::string FileMemo(const std::string& memo) {
    std::string text;
    AppendFileMemo(text, memo);
    return text;
}

// The remarks come last on each line, where a ":" stays part of the field.
template <class Record>
void AppendFileRecord(std::string& line, const Record& record) {
    record.AppendLine(line, AppendFileField, AppendFileLine);
}
template void AppendFileRecord(std::string&, const WeaponData&);
template void AppendFileRecord(std::string&, const ProtectorData&);
template void AppendFileRecord(std::string&, const OrnamentData&);
template void AppendFileRecord(std::string&, const ItemData&);

namespace {

template <class Values>
void AppendNumbers(std::string& text, const Values& values) {
    bool first = true;
    for (const auto value : values) {
        if (!first) text += ',';
        AppendNumber(text, value);
        first = false;
    }
}

}  // namespace

// The whole file is built first and then replaces the old one in one step,
// so a failed save leaves the previous file whole.
int CharacterData::Save(const std::string& path) const { return WriteTextFile(path, FileText()) ? 1 : 0; }

std::string CharacterData::FileText() const { return FileText(kCharacterFileVersion); }

namespace {

// The parts of a page's block that a line format holds inside the page.
unsigned PagePartsOf(int version) {
    if (version >= kCharacterFileVersion) return kPageWholeBlock;
    unsigned parts =
        (version >= kRevisedFlagVersion ? kPageBattleSkills : kPageBattleSkillNames) | kPageTechniques;
    if (version >= kPagesVersion)
        parts |= (version >= kPageHeaderVersion ? kPageHeader | kPageLink : kPageTitle) | kPageClasses |
                 kPageWeapons | kPageProtectors;
    if (version >= kPageLanguagesVersion) parts |= kPageLanguages | kPageOrnaments;
    if (version >= kSecretTechniqueVersion) parts |= kPageSecretBattleSkills;
    if (version >= kInheritFlagsVersion) parts |= kPageInheritFlags;
    return parts;
}

}  // namespace

// Older formats held some of the first page's lists once for the whole
// character, and before 1601 the creation as a first adventure; a reader
// gives every page those lists, so the first page's stand for them.
std::string CharacterData::FileText(int version) const {
    std::string text;
    text.reserve(32 * 1024);
    const auto line = [&text](const std::string& value) {
        AppendFileLine(text, value);
        text += '\n';
    };
    const auto adventureLines = [&text](const AdventureRecord& adventure) {
        adventure.SerializeInto(text);
        text += '\n';
        AppendFileMemo(text, adventure.memo);
        text += "\nEOH\n";
    };
    const PageData& first = pages_.front();
    AppendPieces(text, Number{version}, '\n');
    line(GetPictureFile());
    line(nickname_);
    line(name_);
    line(title_);
    line(sex_.name);
    line(age_);
    line(impurity_);
    // 1610 read the character's link and gave it to no page.
    if (version <= kPagesVersion)
        (version < kPagesVersion ? first : PageData()).SerializeInto(text, kPageLink);
    line(race_.name);
    line(birth_.name);
    AppendNumbers(text, baseValues_);
    text += '\n';
    AppendNumbers(text, abilityDice_);
    text += '\n';
    AppendNumbers(text, growth_);
    AppendPieces(text, '\n', Number{experience_}, '\n', Number{money_}, '\n', Number{honorUsed_}, ',',
                 Number{honorTotal_}, '\n');
    line(faith_.name);
    if (version < kPagesVersion) first.SerializeInto(text, kPageClasses);
    // Every row, whatever the tamer level; the level itself is not kept.
    if (version >= kFairyContractVersion) {
        for (const auto& row : fairyContract_.rows) {
            AppendNumbers(text, row);
            text += '\n';
        }
    }

    if (version < kPagesVersion) {
        first.SerializeInto(text, PagePartsOf(version));
    } else {
        for (const PageData& page : pages_) page.SerializeInto(text, PagePartsOf(version));
        text += "EOP\n";
    }
    if (version < kPageLanguagesVersion)
        first.SerializeInto(text, kPageLanguages | kPageOrnaments |
                                      (version < kPagesVersion ? kPageWeapons | kPageProtectors : 0u));

    for (const ItemData& item : items_) {
        AppendPieces(text, Number{item.quantity}, ':');
        AppendFileRecord(text, item);
        text += '\n';
    }
    text += '\n';

    if (version >= kCreationRecordVersion) {
        creation_.SerializeInto(text);
        text += '\n';
        AppendFileMemo(text, creation_.memo);
        text += "\nEOH\n";
    } else if (creation_.Serialize() != CreationRecord().Serialize() || !creation_.memo.empty()) {
        adventureLines(AdventureFromCreation(creation_));
    }
    for (const AdventureRecord& adventure : adventures_) adventureLines(adventure);
    text += "EOH\n";
    // The free memo runs to the end of the file.
    text += memo_;
    return text;
}

int PlayerInfo::Save(const std::string& path) const { return WriteTextFile(path, FileText()) ? 1 : 0; }

std::string PlayerInfo::FileText() const {
    std::string text;
    AppendPieces(text, Number{kCharacterFileVersion}, '\n');
    AppendFileLine(text, playerName);
    text += '\n';
    AppendFileLine(text, ownedRulebooks);
    return text;
}

namespace {

// A character as read from a file holding a name the reader could not keep.
struct UnkeptRead {
    std::string text;  // as the writer gives the character read
    std::string bytes;
    int file = -1;  // the numbered file that holds the bytes now; -1: none
};

// What this run knows of one data folder's files.
struct FolderState {
    // The numbered files this run has read or written, and not removed
    // since. Only those can be files of characters the user has since
    // deleted: a file this run never read or wrote (one a save failed to
    // write, among them) is never removed.
    std::set<int> own;
    // Per numbered file, its text as the writer gives it: what the writer
    // would write for the character read from it, or what it last wrote
    // there; empty for a file whose text is not known.
    std::vector<std::string> texts;
    std::string playerText;
    // Numbered files that did not read cleanly and still hold those bytes.
    std::set<int> unclean;
    // Characters read from files holding a name the reader could not keep,
    // by identity: while such a character is as read, writing it would only
    // lose that name, so the save puts its file's bytes where it stands.
    std::map<std::uint64_t, UnkeptRead> unkept;
    // Per numbered file, the character of `unkept` whose bytes it holds.
    std::map<int, std::uint64_t> holders;
    // Numbered files whose bytes a save may replace or remove: read
    // cleanly, or written by this run. Any other file there may be the only
    // copy of a character.
    std::set<int> safe;
    // Numbered files that were there at the last load but were not read,
    // and that no save has written or copied since.
    std::set<int> unread;
    // The same for the player file.
    bool playerSafe = false;
    bool playerUnclean = false;
    bool playerUnread = false;
};

std::map<std::string, FolderState> folders;

// Copies beyond this many of one file are not made: the file is then not
// replaced either.
constexpr int kMostKeptCopies = 99;

// A data folder holds the characters, the player file and their copies;
// a listing longer than this is cut there. Only the naming of files not
// read depends on it: a save keeps any file it has not read.
constexpr std::size_t kMostListedFiles = 10000;

// The numbered files of the folder, in number order.
std::set<int> NumberedFiles(const std::string& dataFolder) {
    std::set<int> numbers;
    for (const std::string& name : FolderEntries(dataFolder, kMostListedFiles)) {
        const int number = CharacterFileNumber(name);
        if (number >= 0) numbers.insert(number);
    }
    return numbers;
}

}  // namespace

int CharacterFileNumber(const std::string& name) {
    // Nine digits at most: every such number is an int.
    constexpr std::size_t kMostDigits = 9;
    constexpr std::size_t kExtension = 4;
    if (name.size() <= kExtension || name.size() > kMostDigits + kExtension) return -1;
    const std::size_t digits = name.size() - kExtension;
    const char* const extension = ".txt";
    for (std::size_t i = 0; i < kExtension; ++i) {
        const char c = name[digits + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != extension[i]) return -1;
    }
    if (digits > 1 && name[0] == '0') return -1;  // CharacterFilePath writes no leading zero
    int number = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

// The files the load did not read are looked for in the folder's listing:
// the load stops at the first number that does not open, so later numbers
// (after a gap, a locked file or a folder of that name) are found only
// there.
void NoteCharacterFilesRead(const std::string& dataFolder, int firstIndex,
                            const std::vector<CharacterFileRead>& reads, const PlayerInfo& player,
                            bool playerRead, bool playerClean) {
    FolderState& state = folders[dataFolder];
    const int count = firstIndex + static_cast<int>(reads.size());
    for (int index = firstIndex; index < count; ++index) state.own.insert(index);
    state.texts.assign(static_cast<std::size_t>(std::max(firstIndex, 0)), std::string());
    state.unclean.clear();
    state.safe.clear();
    state.unkept.clear();
    state.holders.clear();
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const CharacterFileRead& read = reads[i];
        const int index = firstIndex + static_cast<int>(i);
        state.texts.push_back(read.text);
        (read.clean ? state.safe : state.unclean).insert(index);
        if (!read.namesKept && !read.bytes.empty()) {
            state.unkept[read.identity] = UnkeptRead{read.text, read.bytes, index};
            state.holders[index] = read.identity;
        }
    }
    state.unread.clear();
    for (const int number : NumberedFiles(dataFolder)) {
        if (number < firstIndex || number >= count) state.unread.insert(number);
    }
    state.playerText = player.FileText();
    state.playerSafe = playerRead && playerClean;
    state.playerUnclean = playerRead && !playerClean;
    state.playerUnread = !playerRead && FileExists(PlayerFilePath(dataFolder));
}

void NoteUnchanged(const PlayerInfo& player, const std::vector<CharacterData>& characters,
                   const std::string& dataFolder) {
    FolderState& state = folders[dataFolder];
    state.texts.clear();
    for (const CharacterData& character : characters) state.texts.push_back(character.FileText());
    state.playerText = player.FileText();
}

bool HasUnsavedChanges(const PlayerInfo& player, const std::vector<CharacterData>& characters,
                       const std::string& dataFolder) {
    const FolderState& state = folders[dataFolder];
    if (state.texts.size() != characters.size() || player.FileText() != state.playerText) return true;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i].FileText() != state.texts[i]) return true;
    }
    return false;
}

std::vector<std::string> CharacterFilesNotReadCleanly(const std::string& dataFolder) {
    const FolderState& state = folders[dataFolder];
    std::vector<std::string> paths;
    for (const int index : state.unclean) paths.push_back(CharacterFilePath(dataFolder, index));
    if (state.playerUnclean) paths.push_back(PlayerFilePath(dataFolder));
    return paths;
}

std::vector<std::string> DataFilesNotRead(const std::string& dataFolder) {
    const FolderState& state = folders[dataFolder];
    std::vector<std::string> paths;
    for (const int index : state.unread) paths.push_back(CharacterFilePath(dataFolder, index));
    if (state.playerUnread) paths.push_back(PlayerFilePath(dataFolder));
    return paths;
}

bool KeepOriginalFile(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return !FileExists(path);
    for (int n = 1; n <= kMostKeptCopies; ++n) {
        const std::string copy = path + ".orig" + (n > 1 ? ToString(n) : std::string());
        if (WriteNewFileBytes(copy, bytes)) return true;
        if (!FileExists(copy)) return false;  // a free name, yet not written
    }
    return false;
}

// One file that fails does not stop the others. The numbered files beyond
// the characters are those the next start would read as further characters
// (up to the first missing number), so they go: a deleted character must
// not come back, nor a copy of the last one. A file whose bytes this run
// does not hold is copied first: the copy holds what the reader could not
// take, or a character this run never read.
int SaveAllCharacters(const PlayerInfo& player, const std::vector<CharacterData>& characters,
                      const std::string& dataFolder, std::vector<std::string>* notWritten,
                      std::vector<std::string>* notRemoved) {
    CreateFolder(dataFolder);  // usually there already
    FolderState& state = folders[dataFolder];
    const auto named = [](std::vector<std::string>* list, const std::string& path) {
        if (list) list->push_back(path);
    };
    // A file whose bytes this run does not hold is copied before anything
    // replaces or removes it. It becomes this run's only once written.
    const auto kept = [&state](int index, const std::string& path) {
        if (state.safe.count(index) != 0) return true;
        if (!KeepOriginalFile(path)) return false;
        state.unclean.erase(index);
        state.unread.erase(index);
        return true;
    };
    // Written over or removed, a file no longer holds a character as read.
    const auto replaced = [&state](int index) {
        const auto holder = state.holders.find(index);
        if (holder == state.holders.end()) return;
        const auto read = state.unkept.find(holder->second);
        if (read != state.unkept.end()) read->second.file = -1;
        state.holders.erase(holder);
    };
    // A character as read from a file holding a name the reader could not
    // keep: its file's bytes stand where it stands, left as they are when
    // they are there already. The file they leave is then safe to replace.
    const auto placed = [&](std::uint64_t identity, UnkeptRead& read, int index, const std::string& path) {
        if (read.file == index) return true;
        if (!kept(index, path) || !WriteFileBytes(path, read.bytes)) return false;
        replaced(index);
        if (read.file >= 0) {
            state.holders.erase(read.file);
            state.unclean.erase(read.file);
            state.safe.insert(read.file);
        }
        read.file = index;
        state.holders[index] = identity;
        state.safe.erase(index);
        state.unclean.insert(index);
        return true;
    };
    bool done = true;    // everything asked was done
    bool onDisk = true;  // every character is in its file
    int index = 0;
    for (const CharacterData& character : characters) {
        const std::string path = CharacterFilePath(dataFolder, index);
        std::string text = character.FileText();
        const auto unkept = state.unkept.find(character.GetIdentity());
        // Once the user has changed it, it is saved as any other.
        const bool asRead = unkept != state.unkept.end() && unkept->second.text == text;
        bool held = false;
        if (asRead) {
            held = placed(unkept->first, unkept->second, index, path);
        } else if (kept(index, path) && WriteTextFile(path, text)) {
            replaced(index);
            state.safe.insert(index);
            held = true;
        }
        if (held) {
            state.own.insert(index);
            if (state.texts.size() <= static_cast<std::size_t>(index)) state.texts.resize(index + 1);
            state.texts[index] = std::move(text);
        } else {
            onDisk = false;
        }
        // A character as read is in its file, yet not written: named so.
        if (!held || asRead) {
            done = false;
            named(notWritten, path);
        }
        ++index;
    }
    // The next start reads up to the first missing number: the files of
    // deleted characters would come back. They go only once every character
    // is on disk: while one is not, a stale file may be the only copy of
    // another character's data.
    bool removed = onDisk;
    for (auto stale = state.own.lower_bound(index); onDisk && stale != state.own.end();) {
        const std::string path = CharacterFilePath(dataFolder, *stale);
        if (FileExists(path) && !(kept(*stale, path) && std::remove(NativePath(path).c_str()) == 0)) {
            // Held by another program: the next start reads it again.
            removed = false;
            done = false;
            named(notRemoved, path);
            ++stale;
            continue;
        }
        // Gone: a file written there later is no longer one this run knows.
        replaced(*stale);
        state.safe.erase(*stale);
        stale = state.own.erase(stale);
    }
    if (removed && state.texts.size() > static_cast<std::size_t>(index)) state.texts.resize(index);
    const std::string playerPath = PlayerFilePath(dataFolder);
    std::string playerText = player.FileText();
    const bool playerKept = state.playerSafe || KeepOriginalFile(playerPath);
    if (playerKept) {
        state.playerUnclean = false;
        state.playerUnread = false;
    }
    if (playerKept && WriteTextFile(playerPath, playerText)) {
        state.playerSafe = true;
        state.playerText = std::move(playerText);
    } else {
        done = false;
        named(notWritten, playerPath);
    }
    return done ? 1 : 0;
}
