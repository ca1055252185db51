#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "records/Seams.h"
#include "records/TextFile.h"

namespace fs = std::filesystem;

// The memory bound of sanitizer builds, for the replay and for campaigns
// alike: one allocation beyond it, or a process beyond the resident limit,
// is reported as an error instead of taking the machine's memory. A
// portrait reader that trusts a header asking for gigabytes fails here.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=512:hard_rss_limit_mb=2048:allocator_may_return_null=0:"
           "detect_leaks=1:abort_on_error=1:symbolize=1";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace fuzz {

std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> Parts(const std::string& input, std::size_t count) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < count) {
        const std::size_t zero = input.find('\0', start);
        if (zero == std::string::npos) break;
        parts.push_back(input.substr(start, zero - start));
        start = zero + 1;
    }
    parts.push_back(start <= input.size() ? input.substr(start) : std::string());
    parts.resize(count);
    return parts;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

namespace {

fs::path scratchPath;

void RemoveScratch() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(ignored), ignored);
    fs::remove_all(scratchPath, ignored);
}

// Memory-backed where the system has it: the targets write their input to
// a file for every run.
fs::path ScratchBase() {
    if (const char* chosen = std::getenv("SW_FUZZ_TMP")) return chosen;
    std::error_code error;
    if (fs::is_directory("/dev/shm", error)) return "/dev/shm";
    return fs::temp_directory_path();
}

}  // namespace

const std::string& Scratch() {
    static const std::string path = [] {
        std::random_device seed;
        const fs::path base = ScratchBase();
        for (;;) {
            fs::path candidate = base / ("sw-fuzz-" + std::to_string(seed()));
            if (fs::create_directory(candidate)) {
                scratchPath = candidate;
                break;
            }
        }
        fs::current_path(scratchPath);
        std::atexit(RemoveScratch);
        return scratchPath.string();
    }();
    return path;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
    Scratch();
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) Fail("cannot write the scratch file " + name);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fclose(file);
        Fail("cannot write the scratch file " + name);
    }
    std::fclose(file);
    return name;
}

void FixSeams() {
    // The same rolls for every run of an input: a counter restarted here.
    static int roll = 0;
    roll = 0;
    SetRandomSource([] { return roll++ * 7 % 32768; });
    SetClock([] {
        std::tm fixed{};
        fixed.tm_year = 2024 - 1900;
        fixed.tm_mon = 3;
        fixed.tm_mday = 1;
        fixed.tm_hour = 12;
        return fixed;
    });
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
