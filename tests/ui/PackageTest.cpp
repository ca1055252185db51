/*
 * Checks the packaged zip and the datawright it unpacks to, using three environment paths: the
 * zip, the unpacked folder and the build's sample. SetUp skips the test when any path is missing
 * and records the working folder. TearDown restores that folder because the tests move into the
 * sample. The zip check reads the archive's central directory by hand to see every stored name and
 * its UTF-8 flag, then compares the unpacked Database with the sample byte for byte. Start
 * launches a program inside the unpacked folder and waits for its window;
 * CloseAndCheckNothingWritten must follow it, since it ends that process and checks that both
 * folders are still as unpacked.
 */
#include "tests/ui/PackageTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/EditorIds.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"

// What the zip holds, and datawright started from the unpacked folder;
// sheetwright's start is in PackageSheetwrightTest.cpp (the two programs'
// id headers cannot meet in one file).

namespace fs = std::filesystem;

namespace {

// An unset variable gives an empty string, which SetUp takes as the signal to skip rather than
// fail.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? WindowsPath(value) : std::string();
}

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, which
// ZipEntries reports as no entries.
std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every file of a folder with its bytes, by name.
std::map<std::wstring, std::string> FolderBytes(const fs::path& folder) {
    // Only the folder's direct entries are read, keyed by bare file name, so two folders compare
    // equal only when they hold the same names with the same bytes.
    std::map<std::wstring, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().wstring()] = Bytes(entry.path());
    return files;
}

std::wstring FromUtf8(const std::string& text) {
    // The first call, which rejects invalid sequences, only measures the wide length; on failure a
    // marker is returned that matches no expected name, so the zip test's set comparison fails
    // visibly.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return L"(not UTF-8)";
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// One central directory record: the name bytes exactly as stored and the general purpose flags, of
// which the zip test reads only the UTF-8 name bit.
struct ZipEntry {
    std::string name;  // as stored
    unsigned flags;
};

// Assembles size bytes starting at at, least significant first, so the bytes 50 4b 05 06 give
// 0x06054b50; the caller keeps at + size within the string.
unsigned Little(const std::string& bytes, std::size_t at, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The entries of the zip's central directory, or none when it is not one.
std::vector<ZipEntry> ZipEntries(const std::string& zip) {
    std::vector<ZipEntry> entries;
    // 22 bytes is the smallest end of central directory record, so anything shorter cannot be a
    // zip.
    if (zip.size() < 22) return entries;
    std::size_t end = zip.size() - 22;
    // The end record may be followed by a comment of at most 0xFFFF bytes, so the backward search
    // stops that far back; for a 100-byte file it may run down to offset 0.
    const std::size_t lowest = zip.size() > 22 + 0xFFFF ? zip.size() - 22 - 0xFFFF : 0;
    // Scans backwards for the end record's signature, so the last one in the file is the one used.
    while (Little(zip, end, 4) != 0x06054b50) {
        if (end == lowest) return entries;
        --end;
    }
    // The total entry count and the offset where the central directory starts, both read from the
    // end record.
    const unsigned count = Little(zip, end + 10, 2);
    std::size_t at = Little(zip, end + 16, 4);
    for (unsigned i = 0; i < count; ++i) {
        // A header that would run past the end, or that lacks the central header signature, makes
        // the whole result empty rather than partial.
        if (at + 46 > zip.size() || Little(zip, at, 4) != 0x02014b50) return {};
        const std::size_t nameLength = Little(zip, at + 28, 2);
        // Each header is 46 fixed bytes followed by the name, the extra field and the comment,
        // whose lengths sit at offsets 28, 30 and 32; the flags sit at offset 8.
        const std::size_t skip = nameLength + Little(zip, at + 30, 2) + Little(zip, at + 32, 2);
        if (at + 46 + nameLength > zip.size()) return {};
        entries.push_back({zip.substr(at + 46, nameLength), Little(zip, at + 8, 2)});
        at += 46 + skip;
    }
    return entries;
}

}  // namespace

void PackageTest::SetUp() {
    zip = Environment("SW_PACKAGE_ZIP");
    folder = Environment("SW_PACKAGE_DIR");
    sample = Environment("SW_SAMPLE");
    if (zip.empty() || folder.empty() || sample.empty())
        GTEST_SKIP() << "SW_PACKAGE_ZIP, SW_PACKAGE_DIR and SW_SAMPLE are set by tests/tools/PackageTest.sh";
    // Saved only after the skip check, so a skipped test leaves previous empty and TearDown does
    // not touch the working folder.
    previous = fs::current_path();
}

void PackageTest::TearDown() {
    if (!previous.empty()) fs::current_path(previous);
}

HWND PackageTest::Start(const char* program, const char* windowClass) {
    // The unpacked folder is also the working folder, so the program finds its Database and Data
    // beside itself.
    if (!running.Start((fs::path(folder) / program).string(), folder)) return nullptr;
    HWND window = nullptr;
    // WaitFor's result is not checked here: if no window of that class appears for the process,
    // window stays null and the caller's assertion reports it.
    WaitFor([&] { return (window = FindProcessWindow(running.Process().dwProcessId, windowClass, nullptr)); });
    return window;
}

void PackageTest::CloseAndCheckNothingWritten(HWND window) {
    // Posting WM_CLOSE, as the close box does, raises the exit question, which is then answered
    // Yes from outside the process.
    ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    ASSERT_TRUE(AnswerExitQuestion(running.Process().dwProcessId, IDYES));
    ASSERT_EQ(WaitForSingleObject(running.Process().hProcess, 20000), WAIT_OBJECT_0);
    // Starts at 1 so a failed GetExitCodeProcess cannot pass as a clean exit.
    DWORD code = 1;
    GetExitCodeProcess(running.Process().hProcess, &code);
    EXPECT_EQ(code, 0u);
    // Having only shown the data, the program must leave Data empty and every Database file
    // identical to the sample's.
    EXPECT_TRUE(fs::is_empty(fs::path(folder) / "Data"));
    EXPECT_EQ(FolderBytes(fs::path(folder) / "Database"), FolderBytes(fs::path(sample) / "Database"));
}

namespace {

// Both programs, the sample database as the build converts it, and an
// empty Data folder, at the top level; Japanese names marked as UTF-8,
// which Windows' own unpacking honours.
TEST_F(PackageTest, HoldsBothProgramsTheSampleDatabaseAndAnEmptyDataFolder) {
    // Any read or layout failure gives no entries, so this one assertion covers both a missing and
    // a malformed zip.
    const std::vector<ZipEntry> entries = ZipEntries(Bytes(zip));
    ASSERT_FALSE(entries.empty()) << zip << " is not a zip";

    std::set<std::wstring> names;
    for (const ZipEntry& entry : entries) {
        const bool ascii = std::all_of(entry.name.begin(), entry.name.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // A name of ASCII bytes alone needs no flag; any byte of 0x80 or more requires the UTF-8
        // name bit 0x800, so unpacking does not read the name in the local code page.
        EXPECT_TRUE(ascii || (entry.flags & 0x800) != 0) << "not marked UTF-8: " << entry.name;
        names.insert(FromUtf8(entry.name));
    }
    // Directory entries are stored with a trailing slash; every sample database file must appear
    // under Database/, and nothing extra may be present.
    std::set<std::wstring> expected = {L"sheetwright.exe", L"datawright.exe", L"Database/", L"Data/"};
    const std::map<std::wstring, std::string> sampleFiles = FolderBytes(fs::path(sample) / "Database");
    ASSERT_FALSE(sampleFiles.empty());
    for (const auto& [name, bytes] : sampleFiles) expected.insert(L"Database/" + name);
    EXPECT_EQ(names, expected);

    EXPECT_EQ(FolderBytes(fs::path(folder) / "Database"), sampleFiles);
    EXPECT_TRUE(fs::is_directory(fs::path(folder) / "Data"));
    EXPECT_TRUE(fs::is_empty(fs::path(folder) / "Data"));
}

// datawright finds the database beside it: the record list shows the
// first weapon file of the sample, and its box names the weapon files.
TEST_F(PackageTest, DatawrightStartedFromTheUnpackedFolderShowsTheSampleDatabase) {
    // What it should show, read from the build's sample.
    fs::current_path(sample);
    std::vector<std::string> index;
    // The index names each kind of record; the part after the colon on its 武器 line lists the
    // weapon files, separated by commas, and a later such line would replace an earlier one.
    ASSERT_TRUE(ReadTextLines("Database\\データベース.txt", index));
    std::vector<std::string> files;
    for (const std::string& line : index) {
        const std::vector<std::string> fields = Split(line, ":", 2);
        if (fields[0] == "武器") files = Split(fields[1], ",", 0);
    }
    ASSERT_FALSE(files.empty());
    std::vector<std::string> lines;
    // The first weapon file is read relative to the sample, since the working folder was moved
    // there above.
    ASSERT_TRUE(ReadTextLines(files[0], lines));
    std::vector<std::string> weapons;
    for (const std::string& line : lines)
        if (!line.empty()) weapons.push_back(Split(line, ":", 2)[0]);
    ASSERT_FALSE(weapons.empty());

    HWND window = Start("datawright.exe", "toolbase");
    ASSERT_TRUE(window) << GetLastError();
    HWND fileBox = nullptr;
    HWND records = nullptr;
    // Both controls are looked up in one wait, since the window may create them after it appears.
    ASSERT_TRUE(WaitFor([&] {
        fileBox = FindDescendant(window, "ComboBox", IDC_FILE_COMBO);
        records = FindDescendant(window, "SysListView32", IDC_RECORD_LIST);
        return fileBox && records;
    }));
    // The window may show before the first page is filled.
    WaitFor([&] { return ListViewColumn(records, 0) == weapons; });
    EXPECT_EQ(ComboEntries(fileBox), files);
    EXPECT_EQ(ListViewColumn(records, 0), weapons);
    CloseAndCheckNothingWritten(window);
}

}  // namespace
