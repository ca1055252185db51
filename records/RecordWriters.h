#pragma once

#include <string>
#include <vector>

// datawright's writers put every record kind back as one database line: the
// inverse of the kind's reader in datawright's reading. The writers
// themselves are the kinds' Serialize overrides; these join their lists.

// The items in order with the separator between two of them; no items give
// the empty text.
std::string Join(const std::vector<std::string>& items, const std::string& separator);
// The same for numbers, each in plain decimal.
std::string JoinInts(const std::vector<int>& values, const std::string& separator);
