#pragma once

#include <filesystem>
#include <string>

// The files every benchmark works on, natively and under Wine: scaled
// copies of the sample database.

// A file's bytes (none when it cannot be read), and a file written whole.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// The sample database (a folder holding "Database") written `factor` times
// over into folder/Database: the index as it stands, and every data file
// with each line repeated, copy k > 0 carrying "~k" at the end of the line's
// first field, so that every copy is a record of its own.
void WriteScaledDatabase(const std::filesystem::path& sample, const std::filesystem::path& folder, int factor);
