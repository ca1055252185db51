/*
 * Reads and writes whole files as byte strings, and builds a scaled copy of the sample database
 * from them. The index file is copied unchanged. Every other file is split into its non-empty
 * lines, which are written factor times over with CRLF endings. Each copy after the first marks
 * every line's first field with its copy number.
 */
#include "tests/bench/BenchData.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Files are opened in binary mode, and on Windows through the wide-character call so that
// non-ASCII file names survive.
std::FILE* OpenFile(const fs::path& file, bool write) {
#ifdef _WIN32
    return _wfopen(file.c_str(), write ? L"wb" : L"rb");
#else
    return std::fopen(file.c_str(), write ? "wb" : "rb");
#endif
}

}  // namespace

std::string ReadBytes(const fs::path& file) {
    std::string bytes;
    std::FILE* in = OpenFile(file, false);
    if (!in) return bytes;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
    std::fclose(in);
    return bytes;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::FILE* out = OpenFile(file, true);
    if (!out) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

namespace {

// The first field of a record line ends at its first ":" or ",".
std::string CopyOfLine(const std::string& line, int copy) {
    if (copy == 0) return line;
    // With neither separator in the line, find_first_of gives npos and the mark goes at the end:
    // copy 3 of "Sword:12" becomes "Sword~3:12", and copy 3 of "Sword" becomes "Sword~3".
    const std::size_t end = std::min(line.find_first_of(":,"), line.size());
    std::string result(line, 0, end);
    result += '~';
    result += std::to_string(copy);
    result.append(line, end, std::string::npos);
    return result;
}

}  // namespace

void WriteScaledDatabase(const fs::path& sample, const fs::path& folder, int factor) {
    const fs::path from = sample / "Database";
    const fs::path to = folder / "Database";
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string bytes = ReadBytes(entry.path());
        const fs::path target = to / entry.path().filename();
        if (entry.path().filename().u8string() == u8"データベース.txt") {
            WriteBytes(target, bytes);
            continue;
        }
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < bytes.size();) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::size_t length = end - start;
            // A CR before the LF is dropped and empty lines are skipped, so the copies hold only
            // records, each ending in CRLF.
            if (length > 0 && bytes[start + length - 1] == '\r') --length;
            if (length > 0) lines.push_back(bytes.substr(start, length));
            start = end + 1;
        }
        std::string scaled;
        for (int copy = 0; copy < factor; ++copy) {
            for (const std::string& line : lines) scaled += CopyOfLine(line, copy) + "\r\n";
        }
        WriteBytes(target, scaled);
    }
}
