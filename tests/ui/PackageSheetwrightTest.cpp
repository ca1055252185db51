#include <string>
#include <vector>

#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "tests/ui/PackageTest.h"

namespace {

// sheetwright finds the database beside it: the race box lists the
// sample's races.
TEST_F(PackageTest, SheetwrightStartedFromTheUnpackedFolderShowsTheSampleDatabase) {
    // What it should show, read from the build's sample.
    std::filesystem::current_path(sample);
    ResetDatabaseForTests();
    LoadDatabase();
    std::vector<std::string> races;
    for (const TribeData& race : database.tribes.records) races.push_back(race.name);
    ASSERT_FALSE(races.empty());

    HWND window = Start("sheetwright.exe", "marlowetool2");
    ASSERT_TRUE(window) << GetLastError();
    HWND raceBox = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (raceBox = FindDescendant(window, "ComboBox", IDC_RACE)); }));
    // The window may show before its sheet is filled.
    WaitFor([&] { return ComboEntries(raceBox) == races; });
    EXPECT_EQ(ComboEntries(raceBox), races);
    CloseAndCheckNothingWritten(window);
}

}  // namespace
