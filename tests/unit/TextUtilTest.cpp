#include <gtest/gtest.h>

#include <ctime>

#include "records/Seams.h"
#include "records/Reading.h"
#include "records/TextUtil.h"

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    const char* text;
    const char* separator;
    int count;
    Pieces exact;    // sheetwright
    Pieces anyByte;  // datawright
};

TEST(Split, BothVariants) {
    const SplitCase cases[] = {
        {"a:b:c:d", ":", 2, {"a", "b:c:d"}, {"a", "b:c:d"}},
        {"a", ":", 3, {"a", "", ""}, {"a", "", ""}},
        {":a::", ":", 0, {"", "a", "", ""}, {"", "a", "", ""}},
        {"", ",", 0, {""}, {""}},
        {"", ",", 3, {"", "", ""}, {"", "", ""}},
        {"a:b", ":", 1, {"a:b"}, {"a:b"}},
        {"a,b,c", ",", 0, {"a", "b", "c"}, {"a", "b", "c"}},
        {"x>=3", ">=", 2, {"x", "3"}, {"x", "3"}},
        {"x=3", ">=", 2, {"x=3", ""}, {"x", ""}},
        {"a=b", ">=", 2, {"a=b", ""}, {"a", ""}},
        {"a>b>=3", ">=", 2, {"a>b", "3"}, {"a", ">=3"}},
        // The matched byte is the last one: dropping two bytes would pass the end.
        {"abc=", ">=", 0, {"abc="}, {"abc", ""}},
        {"abc>", ">=", 3, {"abc>", "", ""}, {"abc", "", ""}},
        {"2d6", "d", 0, {"2", "6"}, {"2", "6"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + c.separator + " count " + std::to_string(c.count));
        EXPECT_EQ(SplitExact(c.text, c.separator, c.count), c.exact);
        EXPECT_EQ(SplitAnyByte(c.text, c.separator, c.count), c.anyByte);
        EXPECT_EQ(Split(c.text, c.separator, c.count), kEditorReading ? c.anyByte : c.exact);
    }
}

TEST(Split, OneByteSeparatorMatchesInsideDoubleByteCharacter) {
    // "ｄ" is not "d", but the second byte of ソ (0x83 0x5C) and of 表 (0x95 0x5C)
    // equals "\": the split is bytewise.
    const std::string so = "ソ";
    ASSERT_EQ(so.size(), 2u);
    EXPECT_EQ(SplitExact("aソb", "\\", 0), (Pieces{"a\x83", "b"}));
}

TEST(Split, EmptySeparatorEnds) {
    EXPECT_EQ(SplitExact("abc", "", 0), Pieces{"abc"});
    EXPECT_EQ(SplitAnyByte("abc", "", 2), (Pieces{"abc", ""}));
}

TEST(ToInt, StrtolReadingClampedTo32Bits) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"-12", -12},         {"3d", 3},           {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
        {"+6", 6},            {" 12abc", 12},      {"\t\n 7", 7},              {"", 0},
        {"abc", 0},           {"-", 0},            {"+-3", 0},                 {"2147483647", 2147483647},
        {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1}, {"00042", 42}, {"4 2", 4},
        {"１２", 0},  // full-width digits are not digits
        {"123456789012345678901234567890", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToInt(c.text), c.value);
    }
}

// Typed numbers read full-width digits and minus as an input method gives
// them, character by character: a trail byte 0x82 or 0x81 never starts one.
// Leading full-width spaces and a full-width sign read as their half-width
// forms, and ー (the minus key in hiragana mode) as a minus, in front of
// half-width and full-width digits alike; one sign only, as ToInt takes.
TEST(ToTypedInt, FullWidthDigitsSignsAndSpacesReadAsHalfWidth) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"５０００", 5000},         {"－１２", -12},        {"－12", -12},
        {"1２3", 123},             {"９９９９９９９９９９９", 2147483647},
        {"－９９９９９９９９９９９", -2147483647 - 1},   {"1,000", 1},
        {"abc", 0},                {"", 0},                {"１２円", 12},
        {"＋５", 5},               {"+5", 5},              {"＋5", 5},
        {"ー３", -3},              {"ー3", -3},            {"-3", -3},
        {"　７", 7},               {"　　－７", -7},       {"　 \tー７", -7},
        {" 　＋1２", 12},          {"　", 0},              {"ー", 0},
        {"＋", 0},                 {"ーー３", 0},          {"－ー３", 0},
        {"＋－３", 0},             {"ー　３", 0},          {"３ー４", 3},
        {"ア３", 0},               {"ー３ー", -3},         {"ｰ３", 0},  // the half-width ｰ is no sign
        {"\x81\x82\x4F", 0},       // 81 82 is one character, then "O"
        {"\x82", 0},                // a lead byte alone
        {"\x81", 0},                // a lead byte alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToTypedInt(c.text), c.value);
    }
    // The class editor's level takes digits and the minus only.
    EXPECT_EQ(HalfWidthDigits("ア－１ソ"), "ア-1ソ");
    EXPECT_EQ(HalfWidthDigits("　＋ー１"), "　＋ー1");
    // Files keep the plain reading.
    EXPECT_EQ(ToInt("５０００"), 0);
}

// A long list of names stays short: three names, then how many more.
TEST(NameList, ThreeNamesThenACount) {
    EXPECT_EQ(NameList({}), "");
    EXPECT_EQ(NameList({"Data\\1.txt"}), "Data\\1.txt");
    EXPECT_EQ(NameList({"a", "b", "c"}), "a、b、c");
    EXPECT_EQ(NameList({"a", "b", "c", "d"}), "a、b、c ほか 1 件");
    EXPECT_EQ(NameList(Pieces(40, "x")), "x、x、x ほか 37 件");
}

TEST(ToString, Decimal) {
    EXPECT_EQ(ToString(0, 10), "0");
    EXPECT_EQ(ToString(-42, 10), "-42");
    EXPECT_EQ(ToString(2147483647, 10), "2147483647");
    EXPECT_EQ(ToString(-2147483647 - 1, 10), "-2147483648");
    EXPECT_EQ(ToString(255, 16), "ff");
}

TEST(ReplaceAll, OnePassLeftToRight) {
    const struct {
        const char* text;
        const char* search;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaaa", "aa", "b", "bb"},
        {"x[番号]y[番号]", "[番号]", "12", "x12y12"},
        {"abc", "z", "y", "abc"},
        {"abc", "", "y", "abc"},  // an empty search text changes nothing and ends
        {"", "a", "b", ""},
        {"abab", "ab", "", ""},
        // Walked by character: ゼ is 83 5B, マ 83 7D, Ｂ 82 61.
        {"ゼ番号]", "[番号]", "7", "ゼ番号]"},
        {"[番号]ゼ[番号]", "[番号]", "7", "7ゼ7"},
        {"マ}マ", "}", "!", "マ!マ"},
        {"ＢaＢ", "a", "x", "ＢxＢ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.search);
        EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.result);
    }
}

// The second byte of many characters lies between 0x40 and 0x7E: マ is
// 83 7D ("}"), ゼ 83 5B ("["), ソ 83 5C ("\"), Ｂ 82 61 ("a"), ｜ 81 62
// ("b"). A search never matches inside a character.
TEST(CodePage932, SearchesWalkCharacters) {
    ASSERT_EQ(std::string("マ"), "\x83}");
    ASSERT_EQ(std::string("ゼ"), "\x83[");
    ASSERT_EQ(std::string("Ｂ"), "\x82" "a");
    const struct {
        const char* text;
        const char* search;
        std::size_t from;
        std::size_t found;
    } cases[] = {
        {"マ}", "}", 0, 2},
        {"マギ", "}", 0, std::string::npos},
        {"ゼ[", "[", 0, 2},
        {"ソ\\", "\\", 0, 2},
        {"Ｂa", "a", 0, 2},
        {"aＢa", "a", 1, 3},
        {"ＢＢ", "a", 0, std::string::npos},
        {"％ﾇ文", "読文", 0, std::string::npos},  // 81 93 C7 95 B6 holds 93 C7 95 B6
        {"読文", "読文", 0, 0},
        {"\x83", "\x83", 0, 0},                    // a lead byte at the end stands alone
        {"\x83:}", "}", 0, 2},                      // so does one before a byte below 0x40
        {"abc", "", 1, 1},
        {"abc", "c", 4, std::string::npos},
        {"ノ30m", "m", 0, 4},                       // ノ is 83 6D
        {"ノ", "m", 0, std::string::npos},
        {"＋{x}", "{", 0, 2},                       // ＋ is 81 7B
        {"a{b{c", "{", 2, 3},
        {"\x83", "m", 0, std::string::npos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.search);
        EXPECT_EQ(FindText(c.text, c.search, c.from), c.found);
    }
    EXPECT_EQ(FindLastText("{マ{マ", "{", 5), 3u);
    EXPECT_EQ(FindLastText("{マ{マ", "{", 3), 0u);
    EXPECT_EQ(FindLastText("マ", "}", 2), std::string::npos);
    EXPECT_EQ(FindLastText("ソ表\\x", "\\", 5), 4u);
    EXPECT_EQ(FindLastText("{a＋{b", "{", 7), 4u);
    EXPECT_EQ(FindLastText("{a＋b", "{", 4), 0u);
    EXPECT_EQ(FindLastText("a＋b", "{", 4), std::string::npos);
    EXPECT_EQ(NextCharacter("ノa", 0), 2u);
    EXPECT_EQ(NextCharacter("ノa", 2), 3u);
}

// The result is built in one pass and given up at the limit.
TEST(ReplaceAll, WithinALimit) {
    std::string result;
    EXPECT_TRUE(ReplaceAllWithin("abab", "a", "xy", 6, result));
    EXPECT_EQ(result, "xybxyb");
    EXPECT_FALSE(ReplaceAllWithin("abab", "a", "xy", 5, result));
    EXPECT_FALSE(ReplaceAllWithin("abcdef", "z", "y", 5, result));
    // A long text with a hit at every byte: each hit costs once, not once
    // per byte behind it.
    const std::string many(1 << 20, 'a');
    std::string pairs;
    for (std::size_t i = 0; i < many.size(); ++i) pairs += "bc";
    EXPECT_EQ(ReplaceAll(many, "a", "bc"), pairs);
}

TEST(Padding, ColumnsAndBytes) {
    const std::string full = "\x81\x40";  // 　
    EXPECT_EQ(std::string("　"), full);
    const struct {
        int columns;
        std::string padding;
    } cases[] = {
        {0, ""}, {1, " "}, {2, full}, {5, " " + full + full}, {-3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        EXPECT_EQ(MakePadding(c.columns), c.padding);
    }
    EXPECT_EQ(PadRight("abc", 6), "abc " + full);
    EXPECT_EQ(PadLeft("abcd", 6), full + "abcd");
    EXPECT_EQ(PadLeft("abc", 6), " " + full + "abc");
    EXPECT_EQ(PadRight("abcdefg", 6), "abcdefg");
    EXPECT_EQ(PadLeft("abcdefg", 6), "abcdefg");
    EXPECT_EQ(PadRight("武器", 6), "武器" + full);  // a double-byte character is two columns
    EXPECT_EQ(ZeroPad("7", 2), "07");
    EXPECT_EQ(ZeroPad("123", 2), "123");
    EXPECT_EQ(ZeroPad("", 3), "000");
}

class FixedClock : public ::testing::Test {
protected:
    void TearDown() override { SetClock(nullptr); }
    static void Set(int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        SetClock([t] { return t; });
    }
};

TEST_F(FixedClock, DateAndTimeStamps) {
    Set(2015, 3, 7, 9, 5, 0);
    EXPECT_EQ(TodayString(), "2015/03/07");
    EXPECT_EQ(NowString(), "09:05:00");
    Set(2026, 12, 31, 23, 59, 58);
    EXPECT_EQ(TodayString(), "2026/12/31");
    EXPECT_EQ(NowString(), "23:59:58");
}

TEST(Clock, DefaultIsTheLocalTime) {
    const std::tm now = LocalNow();
    EXPECT_GE(now.tm_year + 1900, 2024);
    EXPECT_EQ(TodayString().size(), 10u);
    EXPECT_EQ(NowString().size(), 8u);
}

TEST(ToFullWidth, Digits) {
    EXPECT_EQ(ToFullWidth("0123456789"), "０１２３４５６７８９");
    EXPECT_EQ(ToFullWidth("0"), "\x82\x4f");
    EXPECT_EQ(ToFullWidth("9"), "\x82\x58");
    EXPECT_EQ(ToFullWidth("-12"), "－１２");
    EXPECT_EQ(ToFullWidth(""), "");
    EXPECT_EQ(ToFullWidth("Ab"), "Ａｂ");
    EXPECT_EQ(ToFullWidth("１"), "１");  // already full width
}

}  // namespace

// The number groups of record lines read without making the pieces: every
// number is exactly ToInt of the piece Split gives, in either reading.
TEST(TextUtil, SplitNumbersReadsWhatSplitAndToIntRead) {
    const std::vector<std::string> texts = {"",       "7",        "1,2,3",       " 12, -3,+4x",  "1,,2,",
                                            ",5",     "99999999999,-99999999999", "x>=3",  "a=b>c>=4", "２,3",
                                            "3d,2:5", "\t8\n,9"};
    for (const std::string& text : texts) {
        for (const std::string separator : {",", ">=", ":"}) {
            for (int count = 0; count <= 4; ++count) {
                std::vector<int> expected;
                for (const std::string& piece : Split(text, separator, count)) expected.push_back(ToInt(piece));
                EXPECT_EQ(SplitNumbers(text, separator, count), expected) << text << " " << separator << " " << count;
            }
        }
    }
}

// The views of CutFields must be the pieces Split makes, padding included.
TEST(CutFields, GivesThePiecesOfTheSplitters) {
    const char* texts[] = {"", ":", "a", "a:b", "a::b:", "甲:乙:丙:丁:戊", "1,2", ",,,", " 7, -3,x,9,10"};
    for (const char* text : texts) {
        for (const int count : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::string(text) + " / " + std::to_string(count));
            std::string_view pieces[5];
            CutFields(text, ':', pieces, count);
            const std::vector<std::string> split = SplitExact(text, ":", count);
            ASSERT_EQ(split.size(), static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) EXPECT_EQ(pieces[i], split[i]);
            int numbers[5];
            CutNumbers(text, ',', numbers, count);
            const std::vector<int> expected = SplitExactNumbers(text, ",", count);
            for (int i = 0; i < count; ++i) EXPECT_EQ(numbers[i], expected[i]);
        }
    }
}
