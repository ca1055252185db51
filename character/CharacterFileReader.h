#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"

// Character files from this version on are read line by line; older ones
// are token streams for CharacterData::LoadLegacy.
constexpr int kFirstLineFormatVersion = 1500;

// The bytes of a file as a text-mode stream reads them: each CR LF becomes
// LF, a CR elsewhere stays (so a memo's CR CR LF comes back as CR LF).
// False when the file does not open.
bool ReadTextModeFile(const std::string& path, std::string& text);

// Lines of a text, read as getline reads a stream: a line runs to the next
// LF, the last line may lack one, and past the end a line reads empty.
class LineReader {
public:
    explicit LineReader(std::string text) : text_(std::move(text)) {}

    // Reads the next line into Current(). False when nothing was left to
    // read; Current() is empty then.
    bool Next();
    const std::string& Current() const { return current_; }
    // The current line, moved out: Current() is of no use until Next().
    std::string TakeCurrent() { return std::move(current_); }
    // Whether the last read reached the end of the text without a line
    // feed, as a stream's end-of-file state says.
    bool AtEnd() const { return atEnd_; }

private:
    std::string text_;
    std::size_t position_ = 0;
    std::string current_;
    bool atEnd_ = false;
};

// What a load tells besides the character.
struct CharacterFileRead {
    // The file read cleanly: it is of no newer version than this writer's,
    // the reader found every end marker before the file ended, and it took
    // every line it read, so that writing the character loses nothing of
    // the file. For a file of the current version that means the writer
    // gives back its very text; older line formats must reach their end
    // markers and be, line for line where each stands, what the writer
    // writes in their own format (empty lines aside); token files must
    // reach their closing lines, with nothing after them.
    bool clean = false;
    // Every name the file gives is held: false when it gives one only as a
    // place in a database table that does not reach it (a token file's
    // sex), which no save can write back. Such a file did not read cleanly.
    bool namesKept = true;
    // The character's text as the writer would write it now (FileText).
    std::string text;
    // The file's bytes, for a file whose names were not all kept: the save
    // puts them back where the character stands while it is as read. Empty
    // for any other file, and when they could not be read (the file is then
    // handled as any other that did not read cleanly).
    std::string bytes;
    // The character the file gave (CharacterData::GetIdentity), so that the
    // save knows it by its file wherever it moves.
    std::uint64_t identity = 0;
};

// Reads character files 0.txt, 1.txt, ... of the data folder until the
// first that does not open, appending each to the characters, then the
// player file. The result is that of PlayerInfo::Load.
int LoadAllCharacters(PlayerInfo& player, std::vector<CharacterData>& characters,
                      const std::string& dataFolder);
