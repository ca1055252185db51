/*
 * Holds what the benchmark programs share: the raw read-and-split baseline, the data files a
 * database index names, and folders held for a scope. It also runs the Google Benchmark library
 * through a console reporter that keeps each benchmark's time, so the figures can be printed
 * against their goals. RunBenchmarks must get the command line after TakeFlag has taken out the
 * program's own flags, since any argument the library does not know ends the run.
 */
#include "tests/bench/BenchSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "records/TextFile.h"

namespace fs = std::filesystem;

std::size_t SplitIntoStrings(const std::string& bytes) {
    std::size_t pieces = 0;
    std::vector<std::string> fields;
    // A trailing LF ends the loop without an extra empty line, but an empty line inside still
    // counts as one field: "a:b,c\r\n\n" gives 3 + 1 = 4.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::size_t length = end - start;
        if (length > 0 && bytes[start + length - 1] == '\r') --length;
        const std::string line = bytes.substr(start, length);
        fields.clear();
        std::size_t from = 0;
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i == line.size() || line[i] == ':' || line[i] == ',') {
                fields.push_back(line.substr(from, i - from));
                from = i + 1;
            }
        }
        pieces += fields.size();
        start = end + 1;
    }
    return pieces;
}

std::size_t ReadAndSplitAll(const std::vector<fs::path>& files) {
    std::size_t pieces = 0;
    for (const fs::path& file : files) pieces += SplitIntoStrings(ReadBytes(file));
    return pieces;
}

std::vector<fs::path> IndexedFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::set<std::string> seen;
    const std::string index = ReadBytes(folder / "Database" / fs::path(u8"データベース.txt"));
    for (std::size_t start = 0; start < index.size();) {
        std::size_t end = index.find('\n', start);
        if (end == std::string::npos) end = index.size();
        std::string line = index.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        // An index line names its files after its first colon, comma-separated, and lines without
        // a colon are skipped. The appended comma makes the last path end like the others, so
        // "k:a,b" yields a and b.
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string list = line.substr(colon + 1) + ",";
        for (std::size_t from = 0, comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1) {
            const std::string path = list.substr(from, comma - from);
            // Empty entries and paths already seen are passed over, so each path keeps its first
            // position.
            if (path.empty() || !seen.insert(path).second) continue;
            files.push_back(folder / NativePath(path));
        }
    }
    return files;
}

// In memory where the system offers it: the figures are about the
// programs' work, not about the disk under the temporary folder.
static fs::path ScratchRoot() {
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

ScratchFolder::ScratchFolder(const std::string& name) {
    std::string pattern = (ScratchRoot() / (name + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place with a unique suffix and creates the folder; if it
    // fails, the whole run stops with status 1.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// The overload without an error code throws when the folder cannot be entered, while the
// destructor ignores a failed return.
WorkingFolder::WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

fs::path SampleFolder() { return SW_SAMPLE_FOLDER; }

namespace {

// Keeps the time of every benchmark (the median where repetitions give
// one) while the console reporter prints as usual.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            // The adjusted time is in the run's unit, and dividing by that unit's multiplier gives
            // seconds, so 250 in milliseconds becomes 0.25.
            const double time = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Once a median is recorded under a name, no later plain run replaces it; without
            // repetitions, the last plain run's time stays.
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    seconds[name] = time;
                    medians_.insert(name);
                }
            } else if (!medians_.count(name)) {
                seconds[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::set<std::string> medians_;
};

}  // namespace

bool TakeFlag(int& argc, char** argv, const std::string& flag) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != flag) continue;
        // Only the first match is removed and the later arguments move down one place, so "prog
        // --smoke --x" becomes "prog --x" with argc 2.
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

int RunBenchmarks(int argc, char** argv, const std::vector<Figure>& figures, bool smoke) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the library's own flags, so any argument left is unknown and
    // ends the program with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (smoke) return 0;

    std::printf("\n%-72s %12s %10s %8s\n", "figure", "measured", "goal", "");
    for (const Figure& figure : figures) {
        const auto found = reporter.seconds.find(figure.benchmark);
        if (found == reporter.seconds.end()) continue;
        if (figure.baseline.empty()) {
            const double ms = found->second * 1e3;
            std::printf("%-72s %9.3f ms %7.3f ms %8s\n", figure.label.c_str(), ms, figure.goal,
                        ms <= figure.goal ? "met" : "NOT MET");
            continue;
        }
        const auto base = reporter.seconds.find(figure.baseline);
        // A figure is skipped when either benchmark did not run or the baseline is not positive,
        // which keeps the division defined; 30 ms against 20 ms gives 1.50x, which is met for a
        // goal of 1.5.
        if (base == reporter.seconds.end() || base->second <= 0) continue;
        const double ratio = found->second / base->second;
        std::printf("%-72s %11.2fx %9.2fx %8s\n", figure.label.c_str(), ratio, figure.goal,
                    ratio <= figure.goal ? "met" : "NOT MET");
    }
    return 0;
}
