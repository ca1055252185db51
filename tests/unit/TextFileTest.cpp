#include <gtest/gtest.h>

#include <algorithm>

#include "records/TextFile.h"
#include "tests/support/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#endif

namespace {

using Lines = std::vector<std::string>;

#ifndef _WIN32
// u8 literals stay UTF-8 whatever the execution character set is.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
#endif

TEST(ReadTextLines, LineEnds) {
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"last line without end", "a\r\nb", {"a", "b"}},
        {"empty and blank lines kept", "a\r\n\r\n  \r\nb", {"a", "", "  ", "b"}},
        {"lone cr is data", "a\rb\n", {"a\rb"}},
        {"empty file", "", {}},
        {"only a line end", "\r\n", {""}},
        {"double-byte text", "武器:ソ表\r\n", {"武器:ソ表"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("f.txt", c.bytes);
        Lines lines = {"stale"};
        ASSERT_TRUE(ReadTextLines(folder.File("f.txt"), lines));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ReadTextLines, MissingFile) {
    TempFolder folder;
    Lines lines = {"stale"};
    EXPECT_FALSE(ReadTextLines(folder.File("missing.txt"), lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(ReadTextLines("", lines));
}

// A read that fails (here a folder where the file should be: it opens on
// Linux, and every read fails) is no file, never an empty one.
TEST(ReadTextLines, ReadThatFailsIsNoFile) {
    TempFolder folder;
    ASSERT_TRUE(CreateFolder(folder.File("folder.txt")));
    Lines lines = {"stale"};
    EXPECT_FALSE(ReadTextLines(folder.File("folder.txt"), lines));
    EXPECT_TRUE(lines.empty());
    std::string bytes = "stale";
    EXPECT_FALSE(ReadFileBytes(folder.File("folder.txt"), bytes));
}

// Files and folders alike, by their names in program text, "." and ".."
// never; as many as asked at most; none for a folder that does not open.
TEST(FolderEntries, NamesWhatTheFolderHolds) {
    TempFolder folder;
    folder.Write("1.txt", "a");
    folder.Write("ソ表.txt", "b");
    ASSERT_TRUE(CreateFolder(folder.File("2.txt")));
    Lines names = FolderEntries(folder.Path(), 10);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Lines{"1.txt", "2.txt", "ソ表.txt"}));
    EXPECT_EQ(FolderEntries(folder.Path(), 2).size(), 2u);
    EXPECT_TRUE(FolderEntries(folder.File("none"), 10).empty());
    EXPECT_TRUE(FolderEntries(folder.File("1.txt"), 10).empty());
}

TEST(WriteTextFile, WritesCrLfAndReplacesTheTarget) {
    TempFolder folder;
    const std::string path = folder.File("out.txt");
    ASSERT_TRUE(WriteTextFile(path, "first\nsecond\n"));
    EXPECT_EQ(folder.Read("out.txt"), "first\r\nsecond\r\n");
    ASSERT_TRUE(WriteTextFile(path, "short"));
    EXPECT_EQ(folder.Read("out.txt"), "short");
    EXPECT_FALSE(FileExists(path + ".tmp"));
    Lines lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    EXPECT_EQ(lines, Lines{"short"});
}

TEST(WriteTextFile, FailureLeavesTheTargetAlone) {
    TempFolder folder;
    EXPECT_FALSE(WriteTextFile(folder.File("no-such-folder/out.txt"), "x\n"));
    EXPECT_FALSE(FileExists(folder.File("no-such-folder")));
}

#ifdef _WIN32
// Another program holds the target open, sharing reading and writing but
// not deletion (as editors and viewers do): Windows refuses the one-step
// replace, and the complete new text is written into the file instead.
TEST(WriteTextFile, TargetHeldOpenByAnotherProgramIsWrittenInPlace) {
    TempFolder folder;
    const std::string path = folder.File("held.txt");
    folder.Write("held.txt", "old contents, longer than the new\r\n");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(WriteTextFile(path, "new\nlines\n"));
    CloseHandle(held);
    EXPECT_EQ(folder.Read("held.txt"), "new\r\nlines\r\n");
    EXPECT_FALSE(FileExists(path + ".tmp"));
}

// Held so that nobody may write: the save fails and the file stays whole.
TEST(WriteTextFile, TargetLockedAgainstWritingFailsAndStaysWhole) {
    TempFolder folder;
    const std::string path = folder.File("locked.txt");
    folder.Write("locked.txt", "old\r\n");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteTextFile(path, "new\n"));
    CloseHandle(held);
    EXPECT_EQ(folder.Read("locked.txt"), "old\r\n");
    EXPECT_FALSE(FileExists(path + ".tmp"));
}
#endif

// A folder named like the temporary file: nothing is written, and the
// folder, which is not the program's, stays.
TEST(WriteTextFile, SomethingInThePlaceOfTheTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.File("out.txt");
    folder.Write("out.txt", "old\r\n");
    ASSERT_TRUE(CreateFolder(path + ".tmp"));
    EXPECT_FALSE(WriteTextFile(path, "new\n"));
    EXPECT_EQ(folder.Read("out.txt"), "old\r\n");
    EXPECT_TRUE(FileExists(path + ".tmp"));
}

// A new file is written whole under a free name; a name already taken
// keeps what it holds, a file or a folder alike, and no temporary file is
// left beside it.
TEST(WriteNewFileBytes, WritesOnlyUnderAFreeName) {
    TempFolder folder;
    EXPECT_TRUE(WriteNewFileBytes(folder.File("copy.orig"), "a\r\nb"));
    EXPECT_EQ(folder.Read("copy.orig"), "a\r\nb");
    EXPECT_FALSE(WriteNewFileBytes(folder.File("copy.orig"), "other"));
    EXPECT_EQ(folder.Read("copy.orig"), "a\r\nb");
    ASSERT_TRUE(CreateFolder(folder.File("taken")));
    EXPECT_FALSE(WriteNewFileBytes(folder.File("taken"), "other"));
    EXPECT_FALSE(FileExists(folder.File("copy.orig.tmp")));
    EXPECT_FALSE(FileExists(folder.File("taken.tmp")));
    EXPECT_FALSE(WriteNewFileBytes(folder.File("no-such-folder/copy.orig"), "x"));
}

TEST(Paths, NetworkAndDevicePaths) {
    const struct {
        const char* path;
        bool outside;
    } cases[] = {
        {"\\\\host\\share\\face.jpg", true},
        {"//host/share/face.jpg", true},
        {"\\/host/share", true},
        {"\\\\.\\PhysicalDrive0", true},
        {"\\\\?\\C:\\face.jpg", true},
        {"\\??\\UNC\\host\\share", true},
        {"CON", true},
        {"C:\\pictures\\nul.jpg", true},
        {"pictures/COM1", true},
        {"lpt9.bmp", true},
        {"C:aux", true},
        {"C:\\pictures\\face.jpg", false},
        {"pictures\\ソ表.jpg", false},
        {"\\pictures\\face.jpg", false},  // the root of the current drive
        {"face.jpg", false},
        {"console.jpg", false},
        {"COM10", false},
        {"LPT0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsNetworkOrDevicePath(c.path), c.outside);
    }
    const struct {
        const char* name;
        bool device;
    } names[] = {
        {"CON", true},      {"con.txt", true},   {"Nul", true},     {"PRN.a.b", true}, {"AUX  .txt", true},
        {"COM1", true},     {"lpt9.txt", true},  {"COM0", false},   {"CONS", false},   {"CON-冒険記録.txt", false},
        {"_CON.txt", false}, {"", false},        {"ＣＯＮ", false},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsDeviceName(c.name), c.device);
    }
}

TEST(Paths, BackslashInsideDoubleByteCharacterIsNotASeparator) {
    // ソ and 表 end in the byte 0x5C, which is "\".
    const std::string name = "ソ表-冒険記録.txt";
    ASSERT_EQ(name[1], '\\');
    ASSERT_EQ(name[3], '\\');
    TempFolder folder;
    ASSERT_TRUE(CreateFolder(folder.Path() + "\\データ"));
    ASSERT_TRUE(CreateFolder(folder.Path() + "\\データ"));  // already there is fine
    const std::string path = folder.Path() + "\\データ\\" + name;
    ASSERT_TRUE(WriteTextFile(path, "ok\n"));
    EXPECT_TRUE(FileExists(path));
    Lines lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    EXPECT_EQ(lines, Lines{"ok"});
#ifndef _WIN32
    EXPECT_EQ(NativePath("Database\\ソ表.txt"), Utf8(u8"Database/ソ表.txt"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / u8"データ" / u8"ソ表-冒険記録.txt"));
    EXPECT_EQ(NativePath("\x83"), "");  // a lone lead byte is no path
#else
    EXPECT_EQ(NativePath("Database\\ソ表.txt"), "Database\\ソ表.txt");
#endif
}

}  // namespace
