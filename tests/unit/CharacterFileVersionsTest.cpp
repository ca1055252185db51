#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterFileReader.h"
#include "records/TextUtil.h"
#include "tests/unit/CharacterFileReaderFixture.h"
#include "tests/unit/CharacterFixture.h"

// Files of the older versions: what each holds and where the reader puts it.
namespace {

// A page of the current format with every list empty.
Strings EmptyPage(const std::string& header, const std::string& flags) {
    return {header, flags, ",", "", "0", "", "", "", "", "", "", "", ""};
}

// Files below 1500 are the legacy token format: their lines are not read
// as the line format.
TEST_F(CharacterFileReaderTest, VersionDecidesTheReader) {
    struct Case {
        const char* version;
        bool lineFormat;
    };
    for (const Case& c :
         {Case{"1500", true}, Case{"1616", true}, Case{"1499", false}, Case{"ver", false}, Case{"", false}}) {
        SCOPED_TRACE(c.version);
        const CharacterData character = LoadLines(Header(c.version));
        EXPECT_EQ(character.GetName() == "名前", c.lineFormat);
    }
}

// Before 1610 a file holds one page without header, flags, link or classes;
// the classes, languages, weapons, armour, accessories and the link are
// kept for the whole character.
TEST_F(CharacterFileReaderTest, SinglePageFormats) {
    struct Case {
        const char* version;
        Strings feats;  // the flag line from 1608 on
        int revised;
        const char* feat;
    };
    const Case cases[] = {{"1609", {"1", "頑強"}, 1, "頑強"}, {"1607", {"全力攻撃"}, 0, "全力攻撃"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const Strings lines = Lines({
            Header(c.version),
            {"ファイター,2", "スカウト,1", ""},  // the character's classes
            FairyRows("1,2,1,0, 1,1"),
            c.feats,
            {""},
            {"練技,ガゼルフット", ""},
            // The rest of the page's lists, kept for the character.
            {"交易共通語,1,0", ""},
            {std::string("1:") + kSword, ""},
            {"0:鎧甲:金属鎧:B:7,0,4::300,0,0:", ""},
            {"頭:帽子A:帽子::10,0,0:", ""},
            {"指輪B:指輪::20,0,0:", ""},
            {"2:薬:薬品:10,0,0:", ""},
            {"2024/01/01:0,0,0,0,0,0:3000:1200,0:0,0", "作成", "EOH"},
            {"EOH"},
        });
        const CharacterData character = LoadLines(lines, "M");
        ASSERT_EQ(character.GetPageCount(), 1);
        const PageData page = character.GetFirstPage();
        EXPECT_EQ(page.title, "基本");
        EXPECT_TRUE(page.traitsStrengthened);
        EXPECT_EQ(character.GetSkillLevel("ファイター"), 2);
        EXPECT_EQ(character.GetSkillLevel("スカウト"), 1);
        EXPECT_EQ(page.battleSkills.IsRevised(), c.revised);
        EXPECT_EQ(NamesOf(Drain(character.CreateBattleSkillIterator())), Strings{c.feat});
        EXPECT_EQ(NamesOf(character.GetTechniques().at("練技")), Strings{"ガゼルフット"});
        ASSERT_EQ(character.GetLanguages().size(), 1u);
        EXPECT_EQ(character.GetLanguages()[0].second, LanguageBits("01"));
        EXPECT_TRUE(character.IsWeaponEquipped(0));
        EXPECT_EQ(character.GetWeapon(0).remarks, "備考");
        EXPECT_FALSE(character.IsProtectorEquipped(0));
        EXPECT_EQ(character.GetEquippedOrnament("頭").name, "帽子A");
        EXPECT_EQ(character.GetOrnament(0).name, "指輪B");
        EXPECT_EQ(character.GetUrl(), "http://example.invalid/34");
        // Only a cell that reads exactly "1" is contracted.
        EXPECT_EQ(character.GetFairyContract().rows[0],
                  (std::array<std::int32_t, kFairyElements>{1, 0, 1, 0, 0, 1}));
        EXPECT_EQ(character.GetItem(0).quantity, 2);
        EXPECT_EQ(character.GetCreationRecord().memo, "作成");
        EXPECT_EQ(character.GetMemo(), "M");
    }
}

// Before 1601 the creation was kept as a first adventure titled "初期作成".
TEST_F(CharacterFileReaderTest, CreationRecordBefore1601) {
    const Strings adventures = Lines({
        {"2024/01/01:初期作成:GM:::100,50:1000,0:10,0,2,0:0,0", "作成メモ", "EOH"},
        {"2024/02/01:冒険1:GM:::0,0:500,0:0,0,0,0:0,0", "", "EOH"},
        {"EOH"},
    });
    // No classes; the page's feats and techniques; the character's
    // languages, weapons, armour, worn and carried accessories; no items.
    const Strings lists = {"", "全力攻撃", "", "", "", "", "", "", "", ""};
    const CharacterData old = LoadLines(Lines({Header("1600"), lists, adventures}));
    const CreationRecord creation = old.GetCreationRecord();
    EXPECT_EQ(creation.date, "2024/01/01");
    EXPECT_EQ(creation.experience, 1000);
    EXPECT_EQ(creation.money, 100);
    EXPECT_EQ(creation.moneyUsed, 50);
    EXPECT_EQ(creation.honour, 10);
    EXPECT_EQ(creation.honourUsed, 2);
    EXPECT_EQ(creation.memo, "作成メモ");
    ASSERT_EQ(old.GetAdventureRecords().size(), 1u);
    EXPECT_EQ(old.GetAdventureRecords()[0].title, "冒険1");

    const CharacterData newer = LoadLines(
        Lines({Header("1601"), lists, {"2023/12/24:0,0,0,0,0,0:3000:1200,0:0,0", "", "EOH"}, adventures}));
    EXPECT_EQ(newer.GetCreationRecord().date, "2023/12/24");
    EXPECT_EQ(newer.GetAdventureRecords().size(), 2u);
}

// 1610 and 1611 hold several pages, but the languages and accessories once
// for the character, given to every page; 1610 reads a character-level link
// that no page takes.
TEST_F(CharacterFileReaderTest, PagesWithCharacterLevelLanguagesAndAccessories) {
    struct Case {
        const char* version;
        Strings firstHeader, secondHeader;
        std::set<std::string> rulebooks;
        const char* address;  // of the first page's link
        const char* url;
    };
    const Case cases[] = {
        {"1610", {"一頁"}, {"二頁"}, {}, "", ""},
        {"1611",
         {"一頁:AB,CD", "登録書,7"},
         {"二頁:", ","},
         {"AB", "CD"},
         "http://example.invalid/[番号]",
         "http://example.invalid/7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const CharacterData character = LoadLines(Lines({
            Header(c.version),
            FairyRows(),
            c.firstHeader,
            {"ファイター,1", ""},
            {"0", ""},
            {"練技,ガゼルフット", ""},
            {std::string("1:") + kSword, ""},
            {""},
            c.secondHeader,
            {"ファイター,2", ""},
            {"0", "全力攻撃", ""},
            {""},
            {""},
            {""},
            {"EOP"},
            // Kept for the character.
            {"交易共通語,1,1", ""},
            {"頭:帽子A:帽子::10,0,0:", ""},
            {"指輪B:指輪::20,0,0:", ""},
            {"", "", "EOH", "EOH"},
        }));
        const std::vector<PageData> pages = PagesOf(character);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].title, "一頁");
        EXPECT_EQ(pages[1].title, "二頁");
        EXPECT_EQ(pages[0].rulebooks, c.rulebooks);
        EXPECT_EQ(pages[0].reference.url.address, c.address);
        EXPECT_EQ(character.GetUrl(), c.url);
        EXPECT_EQ(pages[1].skills.GetSkills()[0].second, 2);
        EXPECT_EQ(pages[0].weapons.Count(), 1);
        EXPECT_EQ(pages[1].weapons.Count(), 0);
        for (const PageData& page : pages) {
            ASSERT_EQ(page.languages.GetLanguages().size(), 1u);
            EXPECT_EQ(page.ornaments.GetEquipped("頭").name, "帽子A");
            EXPECT_EQ(NamesOf(page.ornaments.carried), Strings{"指輪B"});
        }
    }
}

// From 1612 languages and accessories are in each page; secret techniques
// come with 1613.
TEST_F(CharacterFileReaderTest, PageWithLanguagesAndAccessoriesBefore1613) {
    const CharacterData character = LoadLines(Lines({
        Header("1612"),
        FairyRows(),
        {"一頁:", "登録書,7"},
        {"ファイター,1", ""},
        {"0", ""},
        {""},  // techniques
        {"交易共通語,0,1", ""},
        {""},
        {""},
        {"頭:帽子A:帽子::10,0,0:", ""},
        {""},
        {"EOP", "", "", "EOH", "EOH"},
    }));
    ASSERT_EQ(character.GetPageCount(), 1);
    EXPECT_TRUE(Drain(character.CreateSecretBattleSkillIterator()).empty());
    ASSERT_EQ(character.GetLanguages().size(), 1u);
    EXPECT_EQ(character.GetLanguages()[0].second, LanguageBits("10"));
    EXPECT_EQ(character.GetEquippedOrnament("頭").name, "帽子A");
    EXPECT_EQ(character.GetUrl(), "http://example.invalid/7");
}

TEST_F(CharacterFileReaderTest, TraitsFlagByVersion) {
    struct Case {
        const char* version;
        Strings flags;  // one line per page
        std::vector<bool> strengthened;
    };
    const Case cases[] = {
        // 1615 has no marker: clear on the first page, set on the others.
        {"1615", {"0,0,0,0,0,0,0", "0,0,0,0,0,0,0", "0,0,0,0,0,0,0"}, {false, true, true}},
        // From 1616 the marker is inverted: 0 is set.
        {"1616", {"0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,1", "1,0,0,0,0,0,1,1"}, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::vector<Strings> blocks = {Header(c.version), FairyRows()};
        for (const std::string& flags : c.flags) blocks.push_back(EmptyPage("頁:", flags));
        blocks.push_back({"EOP", "", "", "EOH", "EOH"});
        const std::vector<PageData> pages = PagesOf(LoadLines(Lines(blocks)));
        ASSERT_EQ(pages.size(), c.strengthened.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i].traitsStrengthened, c.strengthened[i]) << i;
    }
    const std::vector<PageData> pages = PagesOf(
        LoadLines(Lines({Header("1616"), FairyRows(), EmptyPage("頁:", "1,0,0,0,0,0,1,1"), {"EOP"}})));
    EXPECT_EQ(pages[0].inherited, (std::array<std::int32_t, kPageListKindCount>{1, 0, 0, 0, 0, 0, 1}));
}

}  // namespace
