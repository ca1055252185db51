#include "records/DatabaseIndex.h"

#include "records/TextFile.h"

// A shortcut may start a program in another folder than its own: the
// message names the folder in full.
std::string DatabaseFolderPath() { return CurrentFolder() + "\\Database"; }

std::string DatabaseNotReadText(const std::string& folder) { return "データベースが読めません: " + folder; }
