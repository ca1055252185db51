#pragma once

#include <string>
#include <vector>

class CharacterData;

// The whole character sheet as text with line feeds, ending with the
// application text.
std::string MakeSheetText(const CharacterData& character);

// The nickname as the stem of the export file names, as it stands except
// for what no Windows file name may hold: each of < > : " / \ | ? * and
// each control character becomes "_", and a device name (CON, NUL, COM1,
// ...) gets a "_" in front. Double-byte characters whose second byte is "\"
// (ソ, 表) stay as they are.
std::string ExportFileStem(const std::string& nickname);

// The output command: per character, its sheet to folder\stem.txt and its
// adventure record to folder\stem-冒険記録.txt. Failures are not reported.
void OutputCharacterTexts(const std::vector<CharacterData>& characters, const std::string& folder);
