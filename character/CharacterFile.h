#pragma once

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "records/EquipmentRecords.h"

// The character files and the player file live in the folder "Data" beside
// the program: character i (0-based, in tab order) in i ".txt", the player
// settings in "p.txt". Both are written in the current format.
constexpr int kCharacterFileVersion = 1616;

// The program folder without a "\" at its end, as ProgramFolder gives it.
std::string DataFolder(const std::string& programFolder);
std::string CharacterFilePath(const std::string& dataFolder, int index);
std::string PlayerFilePath(const std::string& dataFolder);

// The player's settings, one for the whole program: the player's name and
// the owned rulebooks, the name of each followed by ",".
class PlayerInfo {
public:
    std::string playerName;
    std::string ownedRulebooks;

    std::string GetPlayerName() const { return playerName; }
    void SetPlayerName(const std::string& text) { playerName = text; }
    std::string GetOwnedRulebooks() const { return ownedRulebooks; }
    void SetOwnedRulebooks(const std::string& text) { ownedRulebooks = text; }

    // 1 when the file was written whole, 0 when it was not (an earlier file
    // at the path is then left as it was).
    int Save(const std::string& path) const;
    // 1 when the file opened, 0 when it did not (nothing changes then).
    int Load(const std::string& path);
};

extern PlayerInfo playerInfo;

// Creates the data folder, writes every character to its numbered file and
// the player file, and, once every character file is written, removes the
// numbered files beyond them that this run read or wrote (those of deleted
// characters). 1 when every file was written, 0 when any was not.
int SaveAllCharacters(const PlayerInfo& player, const std::vector<CharacterData>& characters,
                      const std::string& dataFolder);
// Called by the load cycle with the number of character files it read.
void NoteCharacterFilesRead(const std::string& dataFolder, int count);

// The file format has no quoting: a value holding a separator of its line
// or a line break would change the structure of the file. Such characters
// are written in a form the reader takes as plain text: a line break as a
// space, ":" and "," as their full-width forms. Normal values pass as they
// are. FileLine is for a value that fills a line or ends it, FileField for
// one followed by ":", FileListItem for one followed by ",".
std::string FileLine(const std::string& text);
std::string FileField(const std::string& text);
std::string FileListItem(const std::string& text);
// A memo runs to a line "EOH": a memo line that reads so is written
// full-width.
std::string FileMemo(const std::string& memo);
// The same, appended to the text being written.
void AppendFileLine(std::string& line, const std::string& text);
void AppendFileField(std::string& line, const std::string& text);
void AppendFileListItem(std::string& line, const std::string& text);
void AppendFileMemo(std::string& text, const std::string& memo);
// An equipment record's line with its texts kept to the line: each text
// before the remarks as AppendFileField puts it, the remarks as
// AppendFileLine does. For weapons, armour, accessories and items.
template <class Record>
void AppendFileRecord(std::string& line, const Record& record);
