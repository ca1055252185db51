/*
 * Times the editor's load of every database list, and its save of the nine page lists, on a
 * database scaled a hundredfold. Each is measured against a baseline that does the raw file work
 * on the same data. The scaled copy is written once into one scratch folder that all four
 * benchmarks share, and the editor benchmarks run from inside that folder.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/EditorDatabase.h"
#include "records/TextFile.h"
#include "tests/bench/BenchSupport.h"

// datawright's figures: loading every list of the database x100 and saving
// every list a page edits, each beside the raw work.

namespace fs = std::filesystem;

namespace {

constexpr int kFactor = 100;

const fs::path& DatabaseFolder() {
    static ScratchFolder folder("dw-bench-x100");
    // The comma expression writes the database the first time this function runs; both statics
    // live until exit, when the scratch folder is removed.
    static const bool written = (WriteScaledDatabase(SampleFolder(), folder.Path(), kFactor), true);
    (void)written;
    return folder.Path();
}

// The lists of the nine pages: the ones a save writes.
std::vector<DatabaseListInterface*> PageLists() {
    return {&editorDatabase.weapons, &editorDatabase.protectors, &editorDatabase.ornaments,
            &editorDatabase.items,   &editorDatabase.magics,     &editorDatabase.bullets,
            &editorDatabase.effects, &editorDatabase.beasts,     &editorDatabase.beastParts};
}

void ReadAndSplit(benchmark::State& state) {
    std::vector<fs::path> files = IndexedFiles(DatabaseFolder());
    // The index lists only data files, so it is added here to read the same files a load does.
    files.push_back(DatabaseFolder() / "Database" / fs::path(u8"データベース.txt"));
    for (auto _ : state) benchmark::DoNotOptimize(ReadAndSplitAll(files));
}
BENCHMARK(ReadAndSplit)->Name("Baseline/ReadAndSplit")->Arg(kFactor)->Unit(benchmark::kMillisecond);

void LoadLists(benchmark::State& state) {
    WorkingFolder in(DatabaseFolder());
    for (auto _ : state) {
        // Emptying the lists is kept out of the timing, so each timed pass is a load from nothing.
        state.PauseTiming();
        ResetDatabaseListsForTests();
        state.ResumeTiming();
        LoadDatabaseLists();
    }
}
// Arg(kFactor) adds "/100" to the name, which is how the figures in main find EditorLoad/100 and
// its baseline.
BENCHMARK(LoadLists)->Name("EditorLoad")->Arg(kFactor)->Unit(benchmark::kMillisecond);

// The bytes the save writes, written plainly to files of their own.
void WriteLists(benchmark::State& state) {
    WorkingFolder in(DatabaseFolder());
    ResetDatabaseListsForTests();
    LoadDatabaseLists();
    std::vector<std::string> contents;
    for (DatabaseListInterface* list : PageLists()) {
        // One save first gives each list's files the exact bytes a save writes; those bytes are
        // then read back and timed as plain writes.
        list->Save();
        for (const std::string& file : list->GetFileNames()) contents.push_back(ReadBytes(NativePath(file)));
    }
    ScratchFolder out("dw-bench-write");
    for (auto _ : state) {
        for (std::size_t i = 0; i < contents.size(); ++i)
            WriteBytes(out.Path() / (std::to_string(i) + ".txt"), contents[i]);
    }
}
BENCHMARK(WriteLists)->Name("Baseline/WriteLists")->Arg(kFactor)->Unit(benchmark::kMillisecond);

void SaveLists(benchmark::State& state) {
    WorkingFolder in(DatabaseFolder());
    ResetDatabaseListsForTests();
    LoadDatabaseLists();
    for (auto _ : state) {
        for (DatabaseListInterface* list : PageLists()) list->Save();
    }
}
BENCHMARK(SaveLists)->Name("EditorSave")->Arg(kFactor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = TakeFlag(argc, argv, "--smoke");
    return RunBenchmarks(argc, argv,
                         {
                             {"datawright load x100 vs reading and splitting", "EditorLoad/100",
                              "Baseline/ReadAndSplit/100", 1.5},
                             {"datawright save of every page's list x100 vs writing the same bytes", "EditorSave/100",
                              "Baseline/WriteLists/100", 1.5},
                         },
                         smoke);
}
