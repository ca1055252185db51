#include "character/CharacterFile.h"

#include <algorithm>
#include <map>

#include <cstdio>

#include "records/TextFile.h"
#include "records/TextUtil.h"

PlayerInfo playerInfo;

std::string DataFolder(const std::string& programFolder) { return programFolder + "\\Data"; }

std::string CharacterFilePath(const std::string& dataFolder, int index) {
    return dataFolder + "\\" + ToString(index) + ".txt";
}

std::string PlayerFilePath(const std::string& dataFolder) { return dataFolder + "\\p.txt"; }

// ":", "," and LF are single bytes below 0x40, which are never the second
// byte of a double-byte character, so they can be replaced byte by byte.
std::string FileLine(const std::string& text) {
    if (text.find('\n') == std::string::npos) return text;
    return ReplaceAll(ReplaceAll(text, "\r\n", " "), "\n", " ");
}

std::string FileField(const std::string& text) { return ReplaceAll(FileLine(text), ":", "："); }

std::string FileListItem(const std::string& text) { return ReplaceAll(FileField(text), ",", "，"); }

// The reader sees the memo cut at every LF; a piece before a CR LF ends in
// the CR, so only a piece without one can read as the end marker.
std::string FileMemo(const std::string& memo) {
    std::string text;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = memo.find('\n', start);
        const std::string piece =
            memo.substr(start, end == std::string::npos ? std::string::npos : end - start);
        text += piece == "EOH" ? "ＥＯＨ" : piece;
        if (end == std::string::npos) break;
        text += '\n';
        start = end + 1;
    }
    return text;
}

// The remarks come last on each line, where a ":" stays part of the field.
WeaponData FileRecord(WeaponData record) {
    record.name = FileField(record.name);
    record.category = FileField(record.category);
    record.rank = FileField(record.rank);
    record.usage = FileField(record.usage);
    record.code = FileField(record.code);
    record.remarks = FileLine(record.remarks);
    return record;
}

ProtectorData FileRecord(ProtectorData record) {
    record.name = FileField(record.name);
    record.category = FileField(record.category);
    record.rank = FileField(record.rank);
    record.code = FileField(record.code);
    record.remarks = FileLine(record.remarks);
    return record;
}

OrnamentData FileRecord(OrnamentData record) {
    record.name = FileField(record.name);
    record.category = FileField(record.category);
    record.code = FileField(record.code);
    record.remarks = FileLine(record.remarks);
    return record;
}

ItemData FileRecord(ItemData record) {
    record.name = FileField(record.name);
    record.category = FileField(record.category);
    record.remarks = FileLine(record.remarks);
    return record;
}

namespace {

template <class Values>
std::string JoinNumbers(const Values& values) {
    std::string text;
    for (const auto value : values) {
        if (!text.empty()) text += ",";
        text += ToString(value);
    }
    return text;
}

}  // namespace

// The whole file is built first and then replaces the old one in one step,
// so a failed save leaves the previous file whole.
int CharacterData::Save(const std::string& path) const {
    std::string text;
    const auto line = [&text](const std::string& value) {
        text += value;
        text += '\n';
    };
    line(ToString(kCharacterFileVersion));
    line(FileLine(GetPictureFile()));
    line(FileLine(nickname_));
    line(FileLine(name_));
    line(FileLine(title_));
    line(FileLine(sex_.name));
    line(FileLine(age_));
    line(FileLine(impurity_));
    line(FileLine(race_.name));
    line(FileLine(birth_.name));
    line(JoinNumbers(baseValues_));
    line(JoinNumbers(abilityDice_));
    line(JoinNumbers(growth_));
    line(ToString(experience_));
    line(ToString(money_));
    line(ToString(honorUsed_) + "," + ToString(honorTotal_));
    line(FileLine(faith_.name));
    // Every row, whatever the tamer level; the level itself is not kept.
    for (const auto& row : fairyContract_.rows) line(JoinNumbers(row));

    for (const PageData& page : pages_) text += page.Serialize();
    line("EOP");

    for (const ItemData& item : items_) line(ToString(item.quantity) + ":" + FileRecord(item).Serialize());
    line("");

    line(creation_.Serialize());
    line(FileMemo(creation_.GetMemo()));
    line("EOH");
    for (const AdventureRecord& adventure : adventures_) {
        line(adventure.Serialize());
        line(FileMemo(adventure.GetMemo()));
        line("EOH");
    }
    line("EOH");
    // The free memo runs to the end of the file.
    text += memo_;
    return WriteTextFile(path, text) ? 1 : 0;
}

int PlayerInfo::Save(const std::string& path) const {
    const std::string text =
        ToString(kCharacterFileVersion) + "\n" + FileLine(playerName) + "\n" + FileLine(ownedRulebooks);
    return WriteTextFile(path, text) ? 1 : 0;
}

// One file that fails does not stop the others. The numbered files beyond
// the characters are those the next start would read as further characters
// (up to the first missing number), so they go: a deleted character must
// not come back, nor a copy of the last one.
namespace {
// Per data folder, how many numbered files this run has read or written.
// Only those can be files of characters the user has since deleted; a file
// this run never saw is never removed.
std::map<std::string, int> knownCharacterFiles;
}  // namespace

void NoteCharacterFilesRead(const std::string& dataFolder, int count) {
    int& known = knownCharacterFiles[dataFolder];
    known = std::max(known, count);
}

int SaveAllCharacters(const PlayerInfo& player, const std::vector<CharacterData>& characters,
                      const std::string& dataFolder) {
    CreateFolder(dataFolder);  // usually there already
    bool written = true;
    int index = 0;
    for (const CharacterData& character : characters) {
        if (character.Save(CharacterFilePath(dataFolder, index)) == 0) written = false;
        ++index;
    }
    // The next start reads up to the first missing number: the files of
    // deleted characters would come back. They go only once every character
    // is on disk: while one is not, a stale file may be the only copy of
    // another character's data.
    int& known = knownCharacterFiles[dataFolder];
    bool removed = written;
    for (int stale = index; written && stale < known; ++stale) {
        const std::string path = CharacterFilePath(dataFolder, stale);
        if (FileExists(path) && std::remove(NativePath(path).c_str()) != 0) removed = false;
    }
    known = removed ? index : std::max(known, index);
    if (player.Save(PlayerFilePath(dataFolder)) == 0) written = false;
    return written ? 1 : 0;
}
