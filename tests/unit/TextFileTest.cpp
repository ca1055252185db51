#include <gtest/gtest.h>

#include "records/TextFile.h"
#include "tests/support/TempFolder.h"

#ifndef _WIN32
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
