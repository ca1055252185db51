#pragma once

#include <string>

// Both programs read the database index from the folder "Database" of the
// working directory.
inline constexpr char kDatabaseIndexPath[] = "Database\\データベース.txt";

// That folder as a full path: where the index was looked for.
std::string DatabaseFolderPath();

// What the status bar says after a start whose index did not read.
std::string DatabaseNotReadText(const std::string& folder);
