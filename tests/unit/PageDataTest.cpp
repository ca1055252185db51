/*
 * Unit tests for PageData and for the CreationRecord and AdventureRecord types, which parse
 * colon-separated lines. The tests run on CharacterFixture so that skill records can be added to
 * its database before a page resolves class entries into codes. They check a default page, each
 * inherit flag through its own getter and setter, and that a copied page keeps its lists after the
 * original's are cleared. They also check how the two records read full, short, empty and
 * overflowing lines, always leaving the memo as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "character/PageData.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using PageDataTest = CharacterFixture;

TEST_F(PageDataTest, NewPageHasNoFlagsStrengthenedTraitsAndEmptyLists) {
    const PageData page;
    // The streamed k names the slot when one fails; every slot of a new page reads 0.
    for (int k = 0; k < kPageListKindCount; ++k) EXPECT_EQ(page.inherited[k], 0) << k;
    // Traits strengthened is the one flag a new page starts with set.
    EXPECT_TRUE(page.IsTraitsStrengthened());
    EXPECT_EQ(page.GetTitle(), "");
    EXPECT_TRUE(page.GetRulebooks().empty());
    EXPECT_EQ(page.GetReference().url.name, "");
    EXPECT_EQ(page.GetReference().page, "");
    EXPECT_TRUE(page.GetSkillList().GetSkills().empty());
    EXPECT_TRUE(page.GetBattleSkillList().GetCodes().empty());
    EXPECT_EQ(page.GetBattleSkillList().IsRevised(), 0);
    EXPECT_TRUE(page.GetSecretBattleSkillList().GetCodes().empty());
    EXPECT_TRUE(page.GetTechniqueMap().GetTechniques().empty());
    EXPECT_TRUE(page.GetLanguageList().GetLanguages().empty());
    EXPECT_EQ(page.GetWeaponList().Count(), 0);
    EXPECT_EQ(page.GetProtectorList().Count(), 0);
    EXPECT_EQ(page.GetOrnamentList().Count(), 0);
    // worn is a public member checked on its own, apart from the Count of items.
    EXPECT_TRUE(page.GetOrnamentList().worn.empty());
}

TEST_F(PageDataTest, EachInheritFlagHasItsOwnAccessors) {
    using Getter = int (PageData::*)() const;
    using Setter = void (PageData::*)(int);
    // Pairing each getter with its setter lets one loop cover every flag; entry k must stay in the
    // same position as slot k of inherited, which the inner loop checks.
    const struct {
        Getter get;
        Setter set;
    } flags[] = {
        {&PageData::IsInherited0, &PageData::SetInherited0},
        {&PageData::IsInherited1, &PageData::SetInherited1},
        {&PageData::IsInherited2, &PageData::SetInherited2},
        {&PageData::IsInherited3, &PageData::SetInherited3},
        {&PageData::IsInherited4, &PageData::SetInherited4},
        {&PageData::IsInherited5, &PageData::SetInherited5},
        {&PageData::IsInherited6, &PageData::SetInherited6},
    };
    for (int k = 0; k < kPageListKindCount; ++k) {
        SCOPED_TRACE(k);
        PageData page;
        (page.*flags[k].set)(7);  // stored as given, not as a bool
        EXPECT_EQ((page.*flags[k].get)(), 7);
        for (int other = 0; other < kPageListKindCount; ++other) {
            // Only slot k may change, so no two setters share storage.
            EXPECT_EQ(page.inherited[other], other == k ? 7 : 0);
        }
    }
}

TEST_F(PageDataTest, CopyingAPageCopiesItsLists) {
    // The skill record lets the class entry for ファイター at level 3 resolve to the code HP+1, which
    // the copy must still report.
    AddRecords(database.skills, {"ファイター,Fig:A表:HP+1"});
    PageData page;
    page.SetTitle("ページ1");
    page.SetRulebooks({"RB", "AB"});
    page.SetReference(UrlReference(ParseLine<URLData>("公式,http://x/[番号]"), "12"));
    page.GetSkillList().SetSkills({ClassEntry("ファイター", 3)});
    page.GetWeaponList().Set(0, ParseLine<WeaponData>("剣:ソード:B:1H:1,0,10,10,0,0,0::100,0,0:"));

    // The copy is taken before the original's lists are emptied; if the two pages shared list
    // storage, the skill and weapon checks on the copy would fail.
    PageData copy = page;
    page.GetSkillList().SetSkills({});
    page.GetWeaponList().Clear();
    EXPECT_EQ(copy.GetTitle(), "ページ1");
    // Rulebooks are held in a std::set, so they come back sorted, AB before RB, whatever order
    // they were set in.
    EXPECT_EQ(copy.GetRulebooks(), (std::set<std::string>{"AB", "RB"}));
    EXPECT_EQ(copy.GetReference().url.address, "http://x/[番号]");
    EXPECT_EQ(copy.GetReference().page, "12");
    ASSERT_EQ(copy.GetSkillList().GetSkills().size(), 1u);
    EXPECT_EQ(copy.GetSkillList().GetCodes(), std::vector<std::string>{"HP+1"});
    EXPECT_EQ(copy.GetWeaponList().Get(0).name, "剣");
}

TEST_F(PageDataTest, CreationRecordParse) {
    // These defaults belong to a fresh record only; the date-only case shows that Parse writes 0
    // over them when the fields are absent.
    EXPECT_EQ(CreationRecord().GetExperience(), 3000);
    EXPECT_EQ(CreationRecord().GetMoney(), 1200);
    // A line reads date:six growth values:experience:money,money used:honour,honour used; missing
    // fields read 0, values out of int range are clamped, and fields beyond the fifth are ignored.
    // For example ":1,2::-5" gives growth {1,2,0,0,0,0}, an empty experience field read as 0, and
    // money -5.
    const struct {
        const char* line;
        const char* date;
        AbilityValues growth;
        int experience, money, moneyUsed, honour, honourUsed;
    } cases[] = {
        {"2024/01/02:1,2,3,4,5,6:3500:1300,100:20,5",
         "2024/01/02",
         {1, 2, 3, 4, 5, 6},
         3500,
         1300,
         100,
         20,
         5},
        // Only a date: every number reads 0, not the defaults.
        {"2024/01/02", "2024/01/02", {}, 0, 0, 0, 0, 0},
        {"", "", {}, 0, 0, 0, 0, 0},
        {":1,2::-5", "", {1, 2, 0, 0, 0, 0}, 0, -5, 0, 0, 0},
        {"d:::99999999999,-99999999999:", "d", {}, 0, INT_MAX, INT_MIN, 0, 0},
        {"d:::1,2:3,4:extra", "d", {}, 0, 1, 2, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh record for each case, with a memo set first, so any field Parse fails to reset
        // would show up here.
        CreationRecord record;
        record.SetMemo("kept");
        record.Parse(c.line);
        EXPECT_EQ(record.GetDate(), c.date);
        EXPECT_EQ(record.GetGrowth(), c.growth);
        EXPECT_EQ(record.GetExperience(), c.experience);
        EXPECT_EQ(record.GetMoney(), c.money);
        EXPECT_EQ(record.GetMoneyUsed(), c.moneyUsed);
        EXPECT_EQ(record.GetHonour(), c.honour);
        EXPECT_EQ(record.GetHonourUsed(), c.honourUsed);
        EXPECT_EQ(record.GetMemo(), "kept");  // not part of the line
    }
}

// The line reads date:title:game master:participants:growth:reward,expense:base experience,pinzoro
// count:honour gained,count,used,lost:ammo bought,consumed.
TEST_F(PageDataTest, AdventureRecordParseReadsTheFileOrderOfItsPairs) {
    AdventureRecord record;
    record.SetMemo("kept");
    record.Parse("2024/02/03:遺跡の謎:GM太郎:A,B:筋力:1500,300:1000,2:20,3,5,1:12,7");
    EXPECT_EQ(record.GetDate(), "2024/02/03");
    EXPECT_EQ(record.GetTitle(), "遺跡の謎");
    EXPECT_EQ(record.GetGameMaster(), "GM太郎");
    EXPECT_EQ(record.GetParticipants(), "A,B");
    EXPECT_EQ(record.GetGrowth(), "筋力");
    EXPECT_EQ(record.GetReward(), 1500);
    EXPECT_EQ(record.GetExpense(), 300);
    EXPECT_EQ(record.GetBaseExperience(), 1000);
    EXPECT_EQ(record.GetPinzoroCount(), 2);
    EXPECT_EQ(record.GetHonourGained(), 20);
    EXPECT_EQ(record.GetHonourCount(), 3);  // the count comes before used and lost
    EXPECT_EQ(record.GetHonourUsed(), 5);
    EXPECT_EQ(record.GetHonourLost(), 1);
    EXPECT_EQ(record.GetAmmoBought(), 12);  // bought before consumed
    EXPECT_EQ(record.GetAmmoConsumed(), 7);
    EXPECT_EQ(record.GetMemo(), "kept");

    // Fields missing from a short line read as empty strings or 0.
    AdventureRecord shortLine;
    shortLine.Parse("2024/02/03:題");
    EXPECT_EQ(shortLine.GetTitle(), "題");
    EXPECT_EQ(shortLine.GetGameMaster(), "");
    EXPECT_EQ(shortLine.GetReward(), 0);
    EXPECT_EQ(shortLine.GetHonourLost(), 0);
    EXPECT_EQ(shortLine.GetAmmoConsumed(), 0);
}

}  // namespace
