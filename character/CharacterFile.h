#pragma once

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "records/EquipmentRecords.h"

// The character files and the player file live in the folder "Data" beside
// the program: character i (0-based, in tab order) in i ".txt", the player
// settings in "p.txt". Both are written in the current format.
constexpr int kCharacterFileVersion = 1616;
// The older line formats (from 1500), by what each version brought.
constexpr int kCreationRecordVersion = 1601;   // creation line and memo after the items
constexpr int kFairyContractVersion = 1607;    // fifteen contract rows before the pages
constexpr int kRevisedFlagVersion = 1608;      // rules flag before the combat feats
constexpr int kPagesVersion = 1610;            // several pages, each with its classes and equipment
constexpr int kPageHeaderVersion = 1611;       // "title:rulebooks" and the page's link
constexpr int kPageLanguagesVersion = 1612;    // languages and accessories inside each page
constexpr int kSecretTechniqueVersion = 1613;  // secret techniques inside each page
constexpr int kInheritFlagsVersion = 1615;     // the line of inherit flags
constexpr int kTraitsFlagVersion = 1616;       // the traits marker on that line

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
    // What Save writes, line ends as LF (CR LF on disk).
    std::string FileText() const;
    // 1 when the file opened, 0 when it did not (nothing changes then).
    int Load(const std::string& path);
    // The same, telling whether the file read cleanly: of no newer version
    // than this writer's, with every line taken where it stands, so that
    // writing the player loses nothing of the file. A line past those the
    // version holds (the rulebooks of a file before 1604) is not taken,
    // unless it is empty.
    int Load(const std::string& path, bool& clean);
};

extern PlayerInfo playerInfo;

struct CharacterFileRead;

// Creates the data folder, writes every character to its numbered file and
// the player file, and, once every character is on disk, removes the
// numbered files beyond them that this run read or wrote (those of deleted
// characters). A file whose bytes this run does not hold (one that did not
// read cleanly, or that this run neither read nor wrote: beyond where the
// load stopped, one that did not open, or one a save failed to write) has
// its bytes kept in a copy (KeepOriginalFile) before anything replaces or
// removes it; when no copy can be made, the file is left as it is. A
// character still as read from a file that held a name the reader could
// not keep (CharacterFileRead) is known by that file wherever it has moved:
// it is not written, which would lose the name, but the file's bytes stand
// where it stands (the file is left as it is when it is there already),
// and it is named as not written. 1 when all of it was done, 0 when
// anything was not; the files not written are named in notWritten (paths,
// in writing order), those of deleted characters that could not be removed
// in notRemoved, when given.
int SaveAllCharacters(const PlayerInfo& player, const std::vector<CharacterData>& characters,
                      const std::string& dataFolder, std::vector<std::string>* notWritten = nullptr,
                      std::vector<std::string>* notRemoved = nullptr);
// Called by the load cycle: what each numbered file from firstIndex on gave
// when read, the player as read, and whether the player file was read, and
// read cleanly.
void NoteCharacterFilesRead(const std::string& dataFolder, int firstIndex,
                            const std::vector<CharacterFileRead>& reads, const PlayerInfo& player,
                            bool playerRead, bool playerClean);
// What is held now counts as unchanged: the main window's own character,
// added when no file was read, is no change of the user's.
void NoteUnchanged(const PlayerInfo& player, const std::vector<CharacterData>& characters,
                   const std::string& dataFolder);
// Whether a save would write anything other than what the files held when
// this run last read or wrote them (as NoteUnchanged left it): a character
// or the player that the writer now writes otherwise, or characters added
// or deleted since. Typing a value and typing it back changes nothing.
bool HasUnsavedChanges(const PlayerInfo& player, const std::vector<CharacterData>& characters,
                       const std::string& dataFolder);
// The numbered files of the data folder that did not read cleanly at the
// last load and have not been saved over since (paths, in number order),
// then the player file when the same holds for it.
std::vector<std::string> CharacterFilesNotReadCleanly(const std::string& dataFolder);
// The files of the data folder that were there at the last load but were
// not read, and that no save has written or copied since: the numbered
// files the load did not reach or could not open (in number order), then
// the player file when it did not open (paths).
std::vector<std::string> DataFilesNotRead(const std::string& dataFolder);
// The number of a character file's name as CharacterFilePath makes it
// ("12.txt", the extension in any letter case as Windows opens it); -1 for
// any other name.
int CharacterFileNumber(const std::string& name);
// Keeps a file's bytes in a new file beside it that the load cycle never
// reads: path + ".orig", or, when an earlier copy has that name, the first
// free one of ".orig2", ".orig3", ... An earlier copy is never replaced.
// True when the bytes are safe: copied, or there was no file to copy.
bool KeepOriginalFile(const std::string& path);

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
