#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// One filter of the file-open dialog: description and pattern.
using FileFilter = std::pair<std::string, std::string>;
// The chosen file's full path, or an empty text when cancelled. The dialog
// is modal to the owner's window (null: to none); it starts from the path
// chosen last.
std::string ChooseOpenFileName(HWND owner, const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& defaultExtension);
