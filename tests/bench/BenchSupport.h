#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/bench/BenchData.h"

// What both benchmark programs share: the scaled copies of the sample
// database, the raw baselines they are measured against, and the report of
// every figure's ratio against its goal.

// The native paths of every data file the index of folder/Database names, in
// index order, a path listed twice once.
std::vector<std::filesystem::path> IndexedFiles(const std::filesystem::path& folder);

// The raw baselines: a file's bytes, its lines cut at LF (a CR before it
// dropped) and every line cut into its fields at ":" and ",", each a string
// of its own. The field count keeps the optimiser from dropping the work.
std::size_t SplitIntoStrings(const std::string& bytes);
// The baseline of a database load: every file read and split.
std::size_t ReadAndSplitAll(const std::vector<std::filesystem::path>& files);

// A folder of the benchmark run, removed at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs from the folder given, back to where it was when it ends.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// One line of the report: a benchmark against its baseline (a ratio), or
// alone against a time (baseline empty, goal in milliseconds).
struct Figure {
    std::string label;
    std::string benchmark;
    std::string baseline;
    double goal;
};

// Takes the flag out of the command line; true when it was there.
bool TakeFlag(int& argc, char** argv, const std::string& flag);

// Runs the benchmarks the command line selects, then prints every figure
// whose benchmarks ran, with its ratio (or time) against its goal. Timing
// never fails the run. A smoke run (the test run's: each benchmark once, on
// less data) prints no figures.
int RunBenchmarks(int argc, char** argv, const std::vector<Figure>& figures, bool smoke);

// The sample database of the build.
std::filesystem::path SampleFolder();
