#pragma once

#include <string>
#include <vector>

class CharacterData;

// The whole character sheet as text with line feeds, ending with the
// application text.
std::string MakeSheetText(const CharacterData& character);

// The nickname as the stem of the export file names. A nickname may not
// lead out of the output folder nor cut the path short: every single-byte
// "\", "/", ":" and zero byte becomes "_", and so does each dot of a run of
// two or more. Double-byte characters whose second byte is "\" (ソ, 表)
// stay as they are.
std::string ExportFileStem(const std::string& nickname);

// The output command: per character, its sheet to folder\stem.txt and its
// adventure record to folder\stem-冒険記録.txt. Failures are not reported.
void OutputCharacterTexts(const std::vector<CharacterData>& characters, const std::string& folder);
