/*
 * Builds a TempFolder by drawing random names under the system temporary folder until one can be
 * created. The destructor removes that folder with everything in it. Write and Read move raw bytes
 * through files named inside it.
 */
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "records/TextFile.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device seed;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        fs::path candidate = base / ("sw-test-" + std::to_string(seed()));
        // create_directory gives false when the name is already taken, so another number is drawn.
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
            break;
        }
    }
}

TempFolder::~TempFolder() {
    // The error is taken and dropped, so the destructor never throws.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::FILE* file = OpenFile(File(name), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string TempFolder::Read(const std::string& name) const {
    std::string bytes;
    std::FILE* file = OpenFile(File(name), "rb");
    if (!file) return bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}
