#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterFile.h"
#include "character/CharacterFileReader.h"
#include "records/TextUtil.h"
#include "tests/unit/CharacterFileReaderFixture.h"
#include "tests/unit/CharacterFixture.h"

// Whether a character or player file read cleanly, so that a save may write it anew.
namespace {

// A file read cleanly when the writer loses nothing of it: the current
// version's text comes back from the writer as it was read; an older line
// format reaches every end marker. A line the reader drops, a file cut
// before its markers or one of a newer version did not read cleanly. The
// load tells what the writer would write for the character read.
TEST_F(CharacterFileReaderTest, TellsWhetherAFileReadCleanly) {
    const std::string full = SavedBytes(FullCharacter(), "full.txt");
    const auto inserted = [&full](const std::string& before, const std::string& line) {
        std::string bytes = full;
        const std::size_t at = bytes.find(before);
        EXPECT_NE(at, std::string::npos) << before;
        return bytes.insert(at, line);
    };
    const Strings older = Lines({Header("1612"), FairyRows(),
                                 {"頁:", ",", "", "0", "", "", "", "", "", "", "", "EOP", "", ":0,0,0,0,0,0:0:0,0:0,0",
                                  "EOH", "EOH"}});
    const struct {
        const char* what;
        std::string bytes;
        bool clean;
    } cases[] = {
        {"a file the writer wrote", full, true},
        {"text added at the end, which the memo takes", full + "追記", true},
        {"cut before EOP", full.substr(0, full.find("EOP")), false},
        {"cut before the history's end", full.substr(0, full.rfind("EOH")), false},
        {"cut short, then unknown lines", full.substr(0, full.find("EOP")) + "未知の行\r\n未知:の:行\r\n", false},
        {"a combat feat the database lacks, kept", inserted("鷹の目\r\n", "消えた特技\r\n"), true},
        {"a block of a newer version before EOP", inserted("EOP\r\n", "新しい項目\r\n\r\n"), false},
        {"a newer version", "1617" + full.substr(4), false},
        {"an older format read to its end", OnDisk(older), true},
        {"an older format cut before its end", OnDisk(Strings(older.begin(), older.end() - 1)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectReadCleanly(folder, c.bytes, c.clean);
    }
    CharacterFileRead read;
    EXPECT_EQ(CharacterData().Load(folder.File("missing.txt"), read), 0);
}

// A file of a line format with one line of each kind, the line of a kind
// given in lines replaced.
Strings LineFormatFile(int version, const std::map<std::string, std::string>& lines) {
    const auto line = [&lines](const std::string& kind, const std::string& normal) {
        const auto given = lines.find(kind);
        return given == lines.end() ? normal : given->second;
    };
    const std::string classLine = line("class", "ファイター,2");
    const Strings lists = {line("technique", "練技,ガゼルフット"), ""};
    const Strings language = {line("language", "交易共通語,1,0"), ""};
    const Strings weapon = {line("weapon", std::string("1:") + kSword), ""};
    Strings file = Lines({
        {ToString(version), "", "ニック", "名前", "称号", "男", "20", "0"},
        version < 1610 ? Strings{"登録書,34"} : version == 1610 ? Strings{line("link", ",")} : Strings{},
        {"人間", "剣士", line("base", "1,2,3"), "1,1,1,1,1,1", "0,0,0,0,0,0", line("experience", "2000"), "500",
         line("honour", "1,5"), "始祖神"},
        version < 1610 ? Strings{classLine, ""} : Strings{},
        version >= 1607 ? FairyRows(line("fairy", "0,0,0,0,0,0")) : Strings{},
    });
    const auto add = [&file](const Strings& more) { file.insert(file.end(), more.begin(), more.end()); };
    if (version < 1610) {
        add(version >= 1608 ? Strings{"0", "全力攻撃", ""} : Strings{"全力攻撃", ""});
        add(lists);
        add(language);
        add(weapon);
        add({"", "", ""});  // armour, worn and carried accessories
    } else {
        add({version == 1610 ? "頁" : "頁:"});
        if (version >= 1615) add({line("flags", version == 1615 ? "0,0,0,0,0,0,0" : "0,0,0,0,0,0,0,0")});
        if (version >= 1611) add({","});
        add({classLine, "", "0", "全力攻撃", ""});
        if (version >= 1613) add({""});
        add(lists);
        if (version >= 1612) add(language);
        add(weapon);
        add({""});
        if (version >= 1612) add({"", ""});
        add({"EOP"});
        if (version < 1612) add(Lines({language, {"", ""}}));
    }
    add({line("item", "2:薬:薬品:10,0,0:"), ""});
    if (version >= 1601) add({line("creation", "2024/01/01:0,0,0,0,0,0:3000:1200,0:0,0"), "作成", "EOH"});
    add({line("adventure", "2024/02/01:冒険1:GM:::0,0:500,0:0,0,0,0:0,0"), "記録", "EOH", "EOH"});
    return file;
}

// Older line formats are judged line by line, as the current one is whole:
// a file whose every line the writer gives back (or, where it writes the
// line otherwise now, what was taken of it) read cleanly; a field the
// reader does not take, on any kind of line, makes it unclean.
TEST_F(CharacterFileReaderTest, AFieldNotTakenMakesAnyLineFormatUnclean) {
    for (const int version : {1500, 1600, 1601, 1607, 1608, 1609, 1610, 1611, 1612, 1613, 1615, 1616}) {
        SCOPED_TRACE(version);
        const std::map<std::string, std::string> notTaken = {
            {"base", "1,2,3,4"},
            {"experience", "2000,1"},
            {"honour", "1,5,9"},
            {"class", "ファイター,2,余分"},
            {"fairy", "0,0,0,0,0,0,1"},
            {"flags", version == 1615 ? "0,0,0,0,0,0,0,1" : "0,0,0,0,0,0,0,0,1"},
            {"technique", "呪歌,ガゼルフット"},  // filed under its record's kind
            {"weapon", "1:剣:ソード:B:1H:1,0,10,10,0,0,0,9:命中+1:100,0,0:備考"},
            {"item", "2:薬:薬品:10,0,0,5:"},
            {"creation", "2024/01/01:0,0,0,0,0,0:3000:1200,0,4:0,0"},
            {"adventure", "2024/02/01:冒険1:GM:::0,0,7:500,0:0,0,0,0:0,0"},
            {"link", "登録書,34"},  // 1610's own link, which no page takes
        };
        const Strings file = LineFormatFile(version, {});
        ExpectReadCleanly(folder, OnDisk(file), true);
        for (const auto& [kind, line] : notTaken) {
            const Strings changed = LineFormatFile(version, {{kind, line}});
            if (changed == file) continue;  // no such line in this version
            SCOPED_TRACE(kind);
            ExpectReadCleanly(folder, OnDisk(changed), false);
        }
    }
    // Each line is judged where it stands: one with surplus fields is not
    // clean because the writer writes its text elsewhere (here the flags
    // line of a page that files before 1615 lack, a line of zeros).
    for (const int version : {1500, 1600, 1607, 1610, 1611, 1612, 1613}) {
        SCOPED_TRACE(version);
        for (const char* kind : {"base", "fairy", "honour", "experience"}) {
            const Strings changed = LineFormatFile(version, {{kind, "0,0,0,0,0,0,0,0"}});
            if (changed == LineFormatFile(version, {})) continue;
            SCOPED_TRACE(kind);
            ExpectReadCleanly(folder, OnDisk(changed), false);
        }
    }
    // Before 1601 the creation is taken from a first adventure: only what
    // the creation keeps of that line (date, money and money used,
    // experience, honour and honour used, memo) may be filled.
    const struct {
        const char* line;
        bool clean;
    } firstAdventures[] = {
        {"2024/01/01:初期作成::::100,50:1000,0:10,0,2,0:0,0", true},
        {"2024/01/01:初期作成:GM:::100,50:1000,0:10,0,2,0:0,0", false},
        {"2024/01/01:初期作成::甲,乙::100,50:1000,0:10,0,2,0:0,0", false},
        {"2024/01/01:初期作成:::器用度:100,50:1000,0:10,0,2,0:0,0", false},
        {"2024/01/01:初期作成::::100,50:1000,3:10,0,2,0:0,0", false},
        {"2024/01/01:初期作成::::100,50:1000,0:10,5,2,0:0,0", false},
        {"2024/01/01:初期作成::::100,50:1000,0:10,0,2,4:0,0", false},
        {"2024/01/01:初期作成::::100,50:1000,0:10,0,2,0:6,0", false},
        {"2024/01/01:初期作成::::100,50:1000,0:10,0,2,0:0,7", false},
        // Every number as a new creation has it, no date: only the memo
        // ("記録") tells it from none, and it is written back all the same.
        {":初期作成::::1200,0:3000,0:0,0,0,0:0,0", true},
    };
    for (const auto& c : firstAdventures) {
        SCOPED_TRACE(c.line);
        ExpectReadCleanly(folder, OnDisk(LineFormatFile(1600, {{"adventure", c.line}})), c.clean);
    }
}

// A known technique is filed under its record's kind, whatever kind its
// line gives. Such a file is not written back as it stands, so it did not
// read cleanly (its bytes are kept on saving); what the writer then writes
// reads back clean and is written again the same.
TEST_F(CharacterFileReaderTest, ATechniqueUnderAnotherKindGoesUnderItsRecordsKind) {
    for (const int version : {1612, 1616}) {
        SCOPED_TRACE(version);
        const std::string bytes = OnDisk(LineFormatFile(version, {{"technique", "呪歌,ガゼルフット\r\n呪歌,バラード"}}));
        ExpectReadCleanly(folder, bytes, false);
        folder.Write("c.txt", bytes);
        CharacterData loaded;
        ASSERT_EQ(loaded.Load(folder.File("c.txt")), 1);
        EXPECT_EQ(NamesOf(loaded.GetTechniques().at("練技")), Strings{"ガゼルフット"});
        EXPECT_EQ(NamesOf(loaded.GetTechniques().at("呪歌")), Strings{"バラード"});
        const std::string saved = SavedBytes(loaded, "saved.txt");
        ExpectReadCleanly(folder, saved, true);
        CharacterData again;
        ASSERT_EQ(again.Load(folder.File("saved.txt")), 1);
        EXPECT_EQ(SavedBytes(again, "again.txt"), saved);
    }
}

// A technique line without a name is read as the file has it, but neither
// the technique editor nor the writer keeps a technique without a name:
// such a file did not read cleanly, so its bytes are kept before a save
// writes it without the line, and what is written then reads cleanly.
TEST_F(CharacterFileReaderTest, ATechniqueLineWithoutANameIsNotReadCleanly) {
    for (const int version : {1600, 1612, 1616}) {
        SCOPED_TRACE(version);
        const std::pair<const char*, std::size_t> cases[] = {{"練技,", 1}, {",", 1}, {"呪歌,\r\n練技,", 2}};
        for (const auto& [nameless, count] : cases) {
            SCOPED_TRACE(nameless);
            const std::string bytes =
                OnDisk(LineFormatFile(version, {{"technique", std::string(nameless) + "\r\n練技,ガゼルフット"}}));
            ExpectReadCleanly(folder, bytes, false);
            folder.Write("c.txt", bytes);
            CharacterData loaded;
            ASSERT_EQ(loaded.Load(folder.File("c.txt")), 1);
            std::size_t techniques = 0;
            for (const auto& [kind, list] : loaded.GetTechniques()) techniques += list.size();
            EXPECT_EQ(techniques, count + 1);
            ExpectReadCleanly(folder, SavedBytes(loaded, "saved.txt"), true);
        }
    }
}

// The player file read cleanly when writing the player loses nothing of
// it: no line past those its version holds but empty ones, a version line
// that is the plain number, and no newer version.
TEST_F(CharacterFileReaderTest, PlayerFileVersions) {
    struct Case {
        std::string bytes;
        const char* name;
        const char* rulebooks;
        bool clean;
    };
    const Case cases[] = {
        {"1616\r\nたろう\r\nA,B,", "たろう", "A,B,", true},
        {"1604\r\nたろう\r\nA,", "たろう", "A,", true},
        {"1603\r\nたろう\r\nA,", "たろう", "前の本,", false},  // no rulebook line before 1604
        {"1603\r\nたろう\r\n", "たろう", "前の本,", true},
        {"1616\r\n", "", "", true},                           // missing lines read empty
        {"", "", "前の本,", true},
        {"1616\r\nたろう\r\nA,\r\n", "たろう", "A,", true},
        {"1616\r\nたろう\r\nA,\r\n\r\n\r\n", "たろう", "A,", true},
        {"1616\r\nたろう\r\nA,\r\n\r\n余分", "たろう", "A,", false},
        {"1616\r\nたろう\r\nA,\r\nB,", "たろう", "A,", false},
        {"1617\r\nたろう\r\nA,", "たろう", "A,", false},
        {"01616\r\nたろう\r\nA,", "たろう", "A,", false},
        {"1616 版\r\nたろう\r\nA,", "たろう", "A,", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        folder.Write("p.txt", c.bytes);
        PlayerInfo player;
        player.SetPlayerName("前");
        player.SetOwnedRulebooks("前の本,");
        bool clean = !c.clean;
        EXPECT_EQ(player.Load(folder.File("p.txt"), clean), 1);
        EXPECT_EQ(player.GetPlayerName(), c.name);
        EXPECT_EQ(player.GetOwnedRulebooks(), c.rulebooks);
        EXPECT_EQ(clean, c.clean);
    }
}

}  // namespace
