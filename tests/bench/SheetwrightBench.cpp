/*
 * Times several pieces of work, each against a raw baseline or a time goal. These are the game
 * database load at sizes 1, 10 and 100, loading and saving a folder of copies of one large
 * character, and recalculating that character with every derived value. They also include building
 * everything the main sheet shows of it, and appending weapons under the duplicate rule. One
 * Fixture holds the scaled databases, the character folder and the database size currently loaded.
 * Benchmarks that need a size therefore call UseDatabase, and one that empties the tables must
 * call Forget. The Arg values become the "/1" and "/100" name suffixes by which main pairs each
 * benchmark with its baseline.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "character/CharacterFileReader.h"
#include "character/DialogRecords.h"
#include "manager/SheetModel.h"
#include "manager/SheetProcedureModel.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/LargeCharacter.h"

// sheetwright's figures: loading the database, loading and saving a
// player's characters, recalculating a large character, and everything the
// main sheet shows of it, each beside the raw work it is measured against.

namespace fs = std::filesystem;

namespace {

// A player's characters; the smoke run of the tests takes three.
std::size_t characterCount = 100;

// The scaled databases and the character folders, made once per run.
class Fixture {
public:
    // The fixture is built on first use and shared by every benchmark; its constructor already
    // loads the database x1.
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }

    const fs::path& DatabaseFolder(int factor) {
        auto found = databases_.find(factor);
        // Each size is written once and kept for the rest of the run; its scratch folder is
        // removed when the fixture is destroyed at exit.
        if (found == databases_.end()) {
            auto folder = std::make_unique<ScratchFolder>("sw-bench-x" + std::to_string(factor));
            WriteScaledDatabase(SampleFolder(), folder->Path(), factor);
            found = databases_.emplace(factor, std::move(folder)).first;
        }
        return found->second->Path();
    }

    // The game database of the given size, loaded once while it is wanted.
    void UseDatabase(int factor) {
        // A value of 0 means no size is known to be loaded, since sizes start at 1; asking again
        // for the size already loaded costs nothing.
        if (loaded_ == factor) return;
        ResetDatabaseForTests();
        // The load runs relative to the working folder, which the scoped WorkingFolder sets to the
        // database copy and restores when the function leaves, on return or by an exception.
        WorkingFolder in(DatabaseFolder(factor));
        LoadDatabase();
        loaded_ = factor;
    }

    // The loaded tables were emptied behind the fixture's back.
    void Forget() { loaded_ = 0; }

    // A folder of characterCount copies of the large character, written on
    // the database x1, with the player file.
    const fs::path& CharacterFolder() {
        // The folder is made on first use only; making it switches to the database x1, so a caller
        // has to ask for its own size after this.
        if (!characters_) {
            characters_ = std::make_unique<ScratchFolder>("sw-bench-characters");
            UseDatabase(1);
            const CharacterData large = MakeLargeCharacter();
            // characterCount equal copies of one character are saved, so only their number differs
            // between a full and a smoke run.
            std::vector<CharacterData> all(characterCount, large);
            PlayerInfo player;
            player.playerName = "bench";
            SaveAllCharacters(player, all, characters_->Path().string());
        }
        return characters_->Path();
    }

    // The magic kinds and checks of the database x1: the same work on
    // every size.
    const std::vector<std::string>& MagicKinds() { return magicKinds_; }
    const std::vector<std::string>& Checks() { return checks_; }

private:
    // The names are taken from the database x1 once, so the same names are queried whichever size
    // is loaded later.
    Fixture() {
        UseDatabase(1);
        for (const MagicKindData& kind : database.magicKinds.records) magicKinds_.push_back(kind.name);
        for (const BaseData& base : database.bases.records) checks_.push_back(base.name);
    }

    std::map<int, std::unique_ptr<ScratchFolder>> databases_;
    std::unique_ptr<ScratchFolder> characters_;
    int loaded_ = 0;
    std::vector<std::string> magicKinds_;
    std::vector<std::string> checks_;
};

// Every value the sheet shows of a character, summed so that none is
// optimised away.
[[gnu::noinline]] long long EveryDerivedValue(const CharacterData& c) {
    Fixture& fixture = Fixture::Get();
    long long sum = 0;
    // Every getter's result is added in, so a caller passing the sum to DoNotOptimize keeps every
    // call, and noinline keeps the function a real call.
    for (const char* ability : kAbilityNames) sum += c.GetAbility(ability) + c.GetAbilityBonus(ability, 0);
    sum += c.GetLimitedMove() + c.GetMove() + c.GetFullMove() + c.GetHP() + c.GetMP() + c.GetMagicLevelTotal();
    sum += c.GetReduction("炎") + c.GetEvasionLevel() + c.GetEvasionBonus();
    sum += c.GetEvasion() + c.GetDefense() + c.GetArmorEvasion() + c.GetArmorDefense();
    sum += c.GetUsedExperience() + c.GetRemainingExperience() + c.GetTotalPrice();
    sum += static_cast<long long>(c.GetEffectiveLanguages().size());
    for (const std::string& check : fixture.Checks()) sum += c.GetCheckValue(check);
    for (const std::string& kind : fixture.MagicKinds()) {
        sum += c.GetMagicPower(kind) + c.GetCastingValue(kind) + c.GetMagicDamage(kind) + c.GetHealing(kind);
    }
    for (int i = 0; i < c.GetWeaponCount(); ++i) {
        sum += c.GetWeaponRequiredStrength(i) + c.GetWeaponPower(i) + c.GetWeaponCritical(i) +
               c.GetWeaponRange(i) + c.GetWeaponMagazine(i) + c.GetWeaponAccuracy(i) + c.GetWeaponExtraDamage(i);
        sum += c.GetWeaponAccuracySkillPart(i) + c.GetWeaponAccuracyAbilityPart(i) +
               c.GetWeaponExtraDamageSkillPart(i) + c.GetWeaponExtraDamageAbilityPart(i);
    }
    for (int i = 0; i < c.GetProtectorCount(); ++i) {
        sum += c.GetProtectorDefense(i) + c.GetProtectorRequiredStrength(i) + c.GetProtectorEvasion(i);
    }
    return sum;
}

// Every field and list row the main sheet shows of a character: what the
// sheet's one refresh after each change computes before it writes the
// controls whose text differs.
[[gnu::noinline]] std::size_t WholeSheet(const CharacterData& c) {
    std::size_t size = 0;
    // Every field group and every list is built in full, but only their sizes are added, with list
    // rows counted by their cells.
    const SheetFields groups[] = {
        AbilityFields(c),
        ExperienceFields(c),
        HonorFields(c),
        MoveFields(c),
        CheckRowFields(c, "生命抵抗力", IDC_LIFE_RESIST_FIRST),
        CheckRowFields(c, "精神抵抗力", IDC_SPIRIT_RESIST_FIRST),
        CheckRowFields(c, "魔物知識", IDC_MONSTER_FIRST),
        CheckRowFields(c, "先制力", IDC_INITIATIVE_FIRST),
        HpFields(c),
        MpFields(c),
        EvasionFields(c),
        DefenseFields(c),
    };
    for (const SheetFields& fields : groups) size += fields.size();
    const SheetList lists[] = {SkillRows(c),  BattleSkillRows(c), TechniqueRows(c),
                               LanguageRows(c), WeaponRows(c),    ProtectorRows(c),
                               OrnamentRows(c), MagicRows(c),     ItemRows(c)};
    for (const SheetList& list : lists)
        for (const std::vector<std::string>& row : list.rows) size += row.size();
    size += FairySummary(ShownFairyContract(c)).size();
    size += BirthNames(c.GetRace().name).size() + c.GetRace().GetFeatures().size();
    size += TraitsLabel(c).size() + static_cast<std::size_t>(c.GetGrowthTotal() != 0);
    return size;
}

std::vector<fs::path> DatabaseFiles(int factor) {
    const fs::path& folder = Fixture::Get().DatabaseFolder(factor);
    // A load reads the index itself as well, so it joins the data files it lists.
    std::vector<fs::path> files = IndexedFiles(folder);
    files.push_back(folder / "Database" / fs::path(u8"データベース.txt"));
    return files;
}

void ReadAndSplit(benchmark::State& state) {
    const std::vector<fs::path> files = DatabaseFiles(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadAndSplitAll(files));
}
// The files come from the fixture's copy of each size, so each argument reads exactly what
// LoadDatabase reads at the same argument.
BENCHMARK(ReadAndSplit)->Name("Baseline/ReadAndSplit")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void LoadDatabaseBench(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    const int factor = static_cast<int>(state.range(0));
    WorkingFolder in(fixture.DatabaseFolder(factor));
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the tables is kept out of the timing, so every timed pass loads into empty
        // tables.
        ResetDatabaseForTests();
        state.ResumeTiming();
        LoadDatabase();
    }
    // The weapon count after the last load is reported as a counter beside the time.
    state.counters["records"] = static_cast<double>(database.weapons.records.size());
    ResetDatabaseForTests();
    // The tables are left empty, so the fixture must forget its size; otherwise the next
    // UseDatabase would skip a load it needs.
    fixture.Forget();
}
BENCHMARK(LoadDatabaseBench)->Name("LoadDatabase")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

std::vector<fs::path> CharacterFiles() {
    std::vector<fs::path> files;
    // Every entry of the character folder is taken, in whatever order the directory iterator
    // yields.
    for (const fs::directory_entry& entry : fs::directory_iterator(Fixture::Get().CharacterFolder()))
        files.push_back(entry.path());
    return files;
}

void ReadCharacters(benchmark::State& state) {
    const std::vector<fs::path> files = CharacterFiles();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const fs::path& file : files) bytes += ReadBytes(file).size();
        // Summing the sizes keeps the reads from being optimised away.
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ReadCharacters)->Name("Baseline/ReadCharacters")->Unit(benchmark::kMillisecond);

void LoadCharacters(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    // The character folder comes first because making it loads the database x1; the size wanted is
    // loaded after that.
    const std::string folder = fixture.CharacterFolder().string();
    fixture.UseDatabase(static_cast<int>(state.range(0)));
    std::vector<CharacterData> characters;
    for (auto _ : state) {
        state.PauseTiming();
        characters.clear();
        // shrink_to_fit also asks the vector to give back its memory, so every timed load starts
        // from an empty vector, and that release is not timed.
        characters.shrink_to_fit();
        state.ResumeTiming();
        PlayerInfo player;
        LoadAllCharacters(player, characters, folder);
    }
    // Only the last pass is checked: any other count than characterCount marks the run as failed,
    // and the reporter leaves it out of the figures.
    if (characters.size() != characterCount) state.SkipWithError("the characters did not load");
}
BENCHMARK(LoadCharacters)->Name("LoadCharacters")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The bytes a save of the characters writes, written plainly.
void WriteCharacters(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> files;
    // The bytes are read once outside the loop, and every pass writes them under the same file
    // names.
    for (const fs::path& file : CharacterFiles()) files.emplace_back(file.filename().string(), ReadBytes(file));
    ScratchFolder out("sw-bench-write");
    for (auto _ : state) {
        for (const auto& [name, bytes] : files) WriteBytes(out.Path() / name, bytes);
    }
}
BENCHMARK(WriteCharacters)->Name("Baseline/WriteCharacters")->Unit(benchmark::kMillisecond);

void SaveCharacters(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    const std::string from = fixture.CharacterFolder().string();
    // The characters are loaded once with the database x1, then saved anew into the same scratch
    // folder on every pass.
    fixture.UseDatabase(1);
    std::vector<CharacterData> characters;
    PlayerInfo player;
    LoadAllCharacters(player, characters, from);
    ScratchFolder out("sw-bench-save");
    for (auto _ : state) SaveAllCharacters(player, characters, out.Path().string());
}
BENCHMARK(SaveCharacters)->Name("SaveCharacters")->Unit(benchmark::kMillisecond);

void Recalculate(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    const std::string file = (fixture.CharacterFolder() / "0.txt").string();
    fixture.UseDatabase(static_cast<int>(state.range(0)));
    CharacterData character;
    // A result of 0 from Load is taken as failure; the run is marked with that message and drops
    // out of the figures.
    if (character.Load(file) == 0) state.SkipWithError("the character did not load");
    for (auto _ : state) {
        // The automatic battle skills are redone before the values are read, so every pass
        // includes that part of the recalculation.
        character.UpdateAutoBattleSkills();
        benchmark::DoNotOptimize(EveryDerivedValue(character));
    }
}
BENCHMARK(Recalculate)->Name("Recalculate")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The sheet's whole content: what showing every group after any change to
// the character costs apart from the controls.
void SheetContent(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    const std::string file = (fixture.CharacterFolder() / "0.txt").string();
    // The character file and size are handled exactly as in Recalculate, so the two figures at x1
    // can be set side by side.
    fixture.UseDatabase(static_cast<int>(state.range(0)));
    CharacterData character;
    if (character.Load(file) == 0) state.SkipWithError("the character did not load");
    for (auto _ : state) benchmark::DoNotOptimize(WholeSheet(character));
}
BENCHMARK(SheetContent)->Name("SheetContent")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
// A weapon block as the reader appends it: first a wanted weapon that its
// duplicate group refuses, then the database's weapons under names of their
// own, every other one wanted, up to the count.
std::vector<WeaponList::Entry> WeaponBlock(std::size_t count) {
    std::vector<WeaponList::Entry> entries;
    // The first group with at least two names gives two wanted entries from one group, group[1]
    // then group[0]; with no such group, the block holds only database weapons.
    for (const DuplicateTable::Group& group : duplicateTable.Groups("武器")) {
        if (group.size() < 2) continue;
        entries.push_back({WeaponList::kWanted, database.weapons.FindByName(group[1])});
        entries.push_back({WeaponList::kWanted, database.weapons.FindByName(group[0])});
        break;
    }
    const std::vector<WeaponData>& weapons = database.weapons.records;
    // The count includes that pair: for 152 with a pair found, 150 database weapons follow, with i
    // from 0 to 149, named with ~0 to ~149, and wanted on even i. Empty tables stop the loop
    // early.
    for (std::size_t i = 0; entries.size() < count && !weapons.empty(); ++i) {
        WeaponData weapon = weapons[i % weapons.size()];
        weapon.name += "~" + std::to_string(i);
        entries.push_back({i % 2 == 0 ? WeaponList::kWanted : 0, std::move(weapon)});
    }
    return entries;
}

void AppendWeapons(benchmark::State& state) {
    Fixture::Get().UseDatabase(1);
    const std::vector<WeaponList::Entry> entries = WeaponBlock(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        WeaponList list;
        list.AppendEntries(entries);
        // A new list is made on each pass, so every append starts empty.
        benchmark::DoNotOptimize(list.GetCodes().size());
    }
}
BENCHMARK(AppendWeapons)->Name("AppendWeapons")->Arg(152)->Arg(1216)->Unit(benchmark::kMicrosecond);

// The entries copied into a list of their own, no rule run.
void CopyWeapons(benchmark::State& state) {
    Fixture::Get().UseDatabase(1);
    const std::vector<WeaponList::Entry> entries = WeaponBlock(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        WeaponList list;
        // Plain assignment of the same entries is the work the append is compared with.
        list.entries = entries;
        benchmark::DoNotOptimize(list.entries.size());
    }
}
BENCHMARK(CopyWeapons)->Name("Baseline/CopyWeapons")->Arg(1216)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = TakeFlag(argc, argv, "--smoke");
    // Set before RunBenchmarks, since the fixture writes the character folder on first use and
    // never writes it again.
    if (smoke) characterCount = 3;
    // A goal is a ratio where a baseline is named and milliseconds where it is empty. Since 1216
    // weapons are 8 times 152, a goal of 10 for that growth allows a little more than linear.
    return RunBenchmarks(argc, argv,
                         {
                             {"sheetwright LoadDatabase x1 vs reading and splitting", "LoadDatabase/1",
                              "Baseline/ReadAndSplit/1", 2.0},
                             {"sheetwright LoadDatabase x10 vs reading and splitting", "LoadDatabase/10",
                              "Baseline/ReadAndSplit/10", 2.0},
                             {"sheetwright LoadDatabase x100 vs reading and splitting", "LoadDatabase/100",
                              "Baseline/ReadAndSplit/100", 2.0},
                             {"  growth of LoadDatabase x1 to x100 (the baseline's: next line)", "LoadDatabase/100",
                              "LoadDatabase/1", 100.0},
                             {"  growth of the baseline x1 to x100", "Baseline/ReadAndSplit/100",
                              "Baseline/ReadAndSplit/1", 100.0},
                             {"load 100 characters, database x1, vs reading their bytes", "LoadCharacters/1",
                              "Baseline/ReadCharacters", 5.0},
                             {"load 100 characters, database x100, vs reading their bytes", "LoadCharacters/100",
                              "Baseline/ReadCharacters", 10.0},
                             {"save 100 characters vs writing the same bytes", "SaveCharacters",
                              "Baseline/WriteCharacters", 1.5},
                             {"recalculation and every value of a large character, x1", "Recalculate/1", "", 0.1},
                             {"recalculation and every value of a large character, x100", "Recalculate/100", "", 1.0},
                             {"every field and row the sheet shows of a large character, x1", "SheetContent/1", "",
                              1.0},
                             {"every field and row the sheet shows of a large character, x100", "SheetContent/100",
                              "", 2.0},
                             {"  the sheet's content vs recalculation and every value, x1", "SheetContent/1",
                              "Recalculate/1", 2.0},
                             {"append 1216 weapons, one refused, vs copying them", "AppendWeapons/1216",
                              "Baseline/CopyWeapons/1216", 5.0},
                             {"  growth of the append from 152 to 1216 weapons (8 times as many)",
                              "AppendWeapons/1216", "AppendWeapons/152", 10.0},
                         },
                         smoke);
}
