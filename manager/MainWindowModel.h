#pragma once

#include <string>
#include <vector>

#include "character/DialogRecords.h"
#include "records/CharacterRecords.h"

// What sheetwright's main window shows and decides, apart from its windows.

constexpr double kProgramVersion = 1.616;

// The caption: the program and its version, then the player's name.
std::string MainWindowTitle(const std::string& playerName);

// A file's path as the user knows it: from the program folder on
// ("Data\1.txt"); a path elsewhere stays whole.
std::string FileNameForUser(const std::string& path, const std::string& programFolder);

// The status text after saving at the given time ("hh:mm:ss"). A save that
// did not do all it was asked names the files it did not write, then those
// of deleted characters it could not remove, instead of claiming success.
std::string SaveStatusText(const std::vector<std::string>& notWritten, const std::string& time,
                           const std::vector<std::string>& notRemoved = {});

// The status text after start-up: "Tallyroll", or what the user must know
// of the start: the database folder when its index did not read (empty
// when it did), then the character files that did not read cleanly and the
// files that were not read, whose bytes a save keeps beside them.
std::string StartStatusText(const std::vector<std::string>& notReadCleanly,
                            const std::vector<std::string>& notRead = {},
                            const std::string& databaseNotRead = {});

// A row of the rulebook dialog; owned when the owned-rulebooks text holds
// the name followed by "," anywhere.
RulebookChoice MakeRulebookChoice(const RulebookData& rulebook, const std::string& ownedRulebooks);
// The owned-rulebooks text: each owned name followed by ",".
std::string OwnedRulebooksText(const std::vector<RulebookChoice>& choices);

// The tab a tab command selects, or -1 when it selects nothing new.
int TabForCommand(int command, int selected, int count);
// The tab selected after deleting tab n.
int TabAfterDelete(int deleted);

// The total-price message of a character.
std::string TotalPriceText(const std::string& nickname, int total);
