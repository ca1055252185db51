#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

class RecalculationTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        // Level costs; the general table starts with 0 and does not count
        // for the adventurer level.
        AddRecords(database.skillTables, {"A表:1000,1000,1500", "一般表:0,0"});
        AddRecords(database.skills, {"ファイター,Fig:A表:", "グラップラー,Gra:A表:", "一般技能,Gen:一般表:"});
    }

    // The first page, with the traits flag chosen.
    static CharacterData WithTraitsStrengthened(bool strengthened) {
        CharacterData character;
        PageData page = character.GetFirstPage();
        page.SetTraitsStrengthened(strengthened);
        character.SetPages({page});
        return character;
    }
};

TEST_F(RecalculationTest, ModifierTableGathersCodesInTheirOrder) {
    AddRecords(database.traits, {"特徴:K+1"});
    AddRecords(database.skills, {"魔剣士,Mag::K+2"});
    AddRecords(database.battleSkills, {"強打,1,0:K+3"});
    AddRecords(database.secretBattleSkills, {"秘剣,流派:K+4"});
    AddRecords(database.techniques, {"練技A:練技:K+5"});
    AddRecords(database.weaponCategories, {"ソード,剣:K+6"});
    AddRecords(database.protectorCategories, {"盾,盾:K+8"});
    AddRecords(database.autoBattleSkills, {"自動:魔剣士>=1:K+11"});
    AddRecords(database.parts, {"右手:指輪"});
    AddRecords(database.languages, {"魔法文明語:読文"});

    // Set in another order than they are gathered.
    CharacterData character;
    character.SetOrnament(0, ParseLine<OrnamentData>("指輪:指輪:K+10:0,0,0:"));
    character.EquipOrnament("右手", 0);
    character.SetProtector(0, ParseLine<ProtectorData>("盾:盾:B:1,1,0:K+9:0,0,0:"));
    character.EquipProtector(0);
    character.SetWeapon(0, ParseLine<WeaponData>("剣:ソード:B:1H:1,0,10,10,0,0,0:K+7:0,0,0:"));
    character.EquipWeapon(0);
    character.SetLanguages({{database.languages.FindByName("魔法文明語"), LanguageBits("10")}});
    character.SetTechniques({{"練技", {database.techniques.FindByName("練技A")}}});
    character.SetSecretBattleSkills({"秘剣"});
    character.SetBattleSkills(0, {"強打"});
    character.SetSkills({ClassEntry("魔剣士", 1)});
    character.SetRace(ParseLine<TribeData>("人間,人:特徴,未知の特徴:2d,2d,2d,2d,2d,2d"));

    // The candidate list of a check keeps the values of its key in order.
    EXPECT_EQ(character.GetBaseCandidates({}, "K"),
              (Strings{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(character.GetRevisionTotal("K", ""), 66);
    EXPECT_EQ(NamesOf(Drain(character.CreateAutoBattleSkillIterator())), Strings{"自動"});
}

TEST_F(RecalculationTest, RaceTraitCodeFollowsTheAdventurerLevelOnlyWhenStrengthened) {
    AddRecords(database.traits, {"一段:A+1", "三段:B+1:B+2:B+3", "中抜き:C+1::C+3"});
    const TribeData race = ParseLine<TribeData>("種族,種:一段,三段,中抜き:1d,1d,1d,1d,1d,1d");
    const struct {
        int level;
        bool strengthened;
        int a, b, c;
    } cases[] = {
        {12, true, 1, 3, 3}, {12, false, 1, 1, 1}, {11, true, 1, 3, 3}, {10, true, 1, 2, 1},
        {6, true, 1, 2, 1},  {5, true, 1, 1, 1},   {0, true, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << (c.strengthened ? " strengthened" : " clear"));
        CharacterData character = WithTraitsStrengthened(c.strengthened);
        // A general class of a higher level does not raise the adventurer level.
        character.SetSkills({ClassEntry("ファイター", c.level), ClassEntry("一般技能", 15)});
        character.SetRace(race);
        EXPECT_EQ(character.IsTraitsStrengthened(), c.strengthened);
        EXPECT_EQ(character.GetRevisionTotal("A", ""), c.a);
        EXPECT_EQ(character.GetRevisionTotal("B", ""), c.b);
        EXPECT_EQ(character.GetRevisionTotal("C", ""), c.c);
    }
}

TEST_F(RecalculationTest, AutomaticFeatsNeedOneConditionToHold) {
    AddRecords(database.autoBattleSkills, {"両方:ファイター>=5,グラップラー>=5:X+1",
                                           "冒険者:冒険者レベル>=3:Y+1", "一般:一般技能>=1:Z+1"});
    AddRecords(database.revisedAutoBattleSkills, {"改訂版:ファイター>=1:W+1"});
    AddRecords(database.revisedBattleSkills, {"改訂強打,1,0:"});
    const struct {
        std::vector<SkillEntry> classes;
        int revised;
        Strings feats;
    } cases[] = {
        {{ClassEntry("ファイター", 5)}, 0, {"両方", "冒険者"}},
        {{ClassEntry("ファイター", 4), ClassEntry("グラップラー", 5)}, 0, {"両方", "冒険者"}},
        {{ClassEntry("ファイター", 4)}, 0, {"冒険者"}},
        {{ClassEntry("ファイター", 2), ClassEntry("一般技能", 3)}, 0, {"一般"}},
        {{}, 0, {}},
        {{ClassEntry("ファイター", 5)}, 1, {"改訂版"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.feats));
        CharacterData character;
        character.SetBattleSkills(c.revised, {"改訂強打"});
        character.SetSkills(c.classes);
        EXPECT_EQ(NamesOf(Drain(character.CreateAutoBattleSkillIterator())), c.feats);
        // Their codes are in the table.
        const int expectedX = static_cast<int>(std::count(c.feats.begin(), c.feats.end(), "両方"));
        EXPECT_EQ(character.GetRevisionTotal("X", ""), expectedX);
    }
}

TEST_F(RecalculationTest, ChangingThePageRebuildsTheAutomaticFeats) {
    AddRecords(database.autoBattleSkills, {"剛腕:ファイター>=3:HP+5"});
    CharacterData character;
    character.SetSkills({ClassEntry("ファイター", 3)});
    character.SetPages({character.GetFirstPage(), PageData()});  // page 1 keeps its own, empty classes
    character.SetCurrentPage(1);
    EXPECT_TRUE(Drain(character.CreateAutoBattleSkillIterator()).empty());
    EXPECT_EQ(character.GetRevisionTotal("HP", ""), 0);
    character.SetCurrentPage(0);
    EXPECT_EQ(NamesOf(Drain(character.CreateAutoBattleSkillIterator())), Strings{"剛腕"});
    EXPECT_EQ(character.GetRevisionTotal("HP", ""), 5);
}

TEST_F(RecalculationTest, BodyPartsFollowTheCodes) {
    AddRecords(database.parts, {"頭:帽子", "腕:腕輪", "足:靴"});
    AddRecords(database.skills, {"多腕A,A::部位+腕", "多腕B,B::部位+腕,部位+頭2"});
    CharacterData character;
    character.SetSkills({ClassEntry("多腕A", 1), ClassEntry("多腕B", 1)});
    // Numbered copies stand right after their record; 部位+頭2 names no record.
    EXPECT_EQ(NamesOf(character.GetParts()), (Strings{"頭", "腕", "腕2", "腕3", "足"}));

    character.SetOrnament(0, ParseLine<OrnamentData>("腕輪:腕輪:HP+5:10,0,0:"));
    character.EquipOrnament("腕3", 0);
    ASSERT_EQ(character.GetRevisionTotal("HP", ""), 5);

    // One code less: 腕3 vanishes and its bracelet is carried again.
    character.SetSkills({ClassEntry("多腕A", 1)});
    EXPECT_EQ(NamesOf(character.GetParts()), (Strings{"頭", "腕", "腕2", "足"}));
    EXPECT_EQ(character.GetEquippedOrnament("腕3").name, "");
    ASSERT_EQ(character.GetOrnamentCount(), 1);
    EXPECT_EQ(character.GetOrnament(0).name, "腕輪");
    EXPECT_EQ(character.GetRevisionTotal("HP", ""), 0);
}

// Characters without numbered copies share one list of the database's
// parts; it must follow the database when that changes.
TEST_F(RecalculationTest, BodyPartsFollowTheDatabaseWhenItChanges) {
    AddRecords(database.parts, {"頭:帽子", "腕:腕輪"});
    CharacterData first;
    CharacterData second;
    ASSERT_EQ(NamesOf(first.GetParts()), (Strings{"頭", "腕"}));
    first.SetOrnament(0, ParseLine<OrnamentData>("腕輪:腕輪:HP+5:10,0,0:"));
    first.EquipOrnament("腕", 0);

    AddRecords(database.parts, {"足:靴"});
    EXPECT_EQ(NamesOf(CharacterData().GetParts()), (Strings{"頭", "腕", "足"}));
    EXPECT_EQ(NamesOf(second.GetParts()), (Strings{"頭", "腕"}));  // until it next recalculates
    second.Recalculate();
    EXPECT_EQ(NamesOf(second.GetParts()), (Strings{"頭", "腕", "足"}));

    // 腕 replaced moves to the end; with 頭 gone nothing worn vanishes.
    ResetDatabaseForTests();
    AddRecords(database.parts, {"足:靴", "腕:腕輪"});
    first.Recalculate();
    EXPECT_EQ(NamesOf(first.GetParts()), (Strings{"足", "腕"}));
    EXPECT_EQ(first.GetEquippedOrnament("腕").name, "腕輪");
    ResetDatabaseForTests();
    AddRecords(database.parts, {"足:靴"});
    first.Recalculate();
    EXPECT_EQ(first.GetEquippedOrnament("腕").name, "");
    EXPECT_EQ(first.GetOrnamentCount(), 1);
}

// An accessory taken off because its part vanished may itself have added a
// part: that one vanishes too, and so on.
TEST_F(RecalculationTest, VanishedPartsCascade) {
    AddRecords(database.parts, {"腕:腕輪", "足:靴"});
    AddRecords(database.skills, {"多腕,A::部位+腕"});
    CharacterData character;
    character.SetSkills({ClassEntry("多腕", 1)});
    character.SetOrnament(0, ParseLine<OrnamentData>("多脚の腕輪:腕輪:部位+足:0,0,0:"));
    character.EquipOrnament("腕2", 0);
    character.SetOrnament(0, ParseLine<OrnamentData>("靴:靴:HP+3:0,0,0:"));
    character.EquipOrnament("足2", 0);
    ASSERT_EQ(NamesOf(character.GetParts()), (Strings{"腕", "腕2", "足", "足2"}));
    ASSERT_EQ(character.GetRevisionTotal("HP", ""), 3);

    character.SetSkills({});
    EXPECT_EQ(NamesOf(character.GetParts()), (Strings{"腕", "足"}));
    EXPECT_EQ(character.GetEquippedOrnament("腕2").name, "");
    EXPECT_EQ(character.GetEquippedOrnament("足2").name, "");
    ASSERT_EQ(character.GetOrnamentCount(), 2);
    EXPECT_EQ(character.GetOrnament(0).name, "多脚の腕輪");
    EXPECT_EQ(character.GetOrnament(1).name, "靴");
    EXPECT_EQ(character.GetRevisionTotal("HP", ""), 0);
}

// Two parts vanish at once (腕2, 足2). Taking the ring off 腕2 lets the
// bracelet it refused take effect, and that one adds 足 again: 足2 stands,
// so its boots stay on.
TEST_F(RecalculationTest, APartThatTheCascadeAddsAgainKeepsWhatItWears) {
    AddRecords(database.parts, {"腕:腕輪", "足:靴"});
    AddRecords(database.skills, {"多肢,A::部位+腕,部位+足"});
    TempFolder folder;
    folder.Write("dup.txt", "装飾品:脚の腕輪,主の腕輪\n");
    duplicateTable.LoadFile(folder.File("dup.txt"));
    CharacterData character;
    character.SetSkills({ClassEntry("多肢", 1)});
    const auto wear = [&](const std::string& line, const std::string& part) {
        character.SetOrnament(0, ParseLine<OrnamentData>(line));
        character.EquipOrnament(part, 0);
    };
    wear("脚の腕輪:腕輪:部位+足:0,0,0:", "腕");
    wear("主の腕輪:腕輪:MP+2:0,0,0:", "腕2");
    wear("靴:靴:HP+3:0,0,0:", "足2");
    ASSERT_EQ(character.GetOrnamentList().effectiveParts, (std::set<std::string>{"腕2", "足2"}));
    ASSERT_EQ(NamesOf(character.GetParts()), (Strings{"腕", "腕2", "足", "足2"}));

    character.SetSkills({});
    EXPECT_EQ(NamesOf(character.GetParts()), (Strings{"腕", "足", "足2"}));
    EXPECT_EQ(character.GetEquippedOrnament("足2").name, "靴");
    EXPECT_EQ(character.GetRevisionTotal("HP", ""), 3);
    ASSERT_EQ(character.GetOrnamentCount(), 1);
    EXPECT_EQ(character.GetOrnament(0).name, "主の腕輪");
}

// A part that only a later page's class adds is out of view on an earlier
// page: what is worn there stays worn, is there again on the later page and
// is saved as worn. Taking the class away still takes the accessory off.
TEST_F(RecalculationTest, ViewingAnEarlierPageTakesNothingOff) {
    AddRecords(database.parts, {"腕:腕輪"});
    AddRecords(database.skills, {"多腕,A::部位+腕"});
    CharacterData character;
    PageData later;
    later.title = "後";
    for (int kind = 0; kind < kPageListKindCount; ++kind) later.inherited[kind] = kind == kSkillPageKind ? 0 : 1;
    character.SetPages({character.GetFirstPage(), later});
    character.SetCurrentPage(1);
    character.SetSkills({ClassEntry("多腕", 1)});  // the later page's own classes
    character.SetOrnament(0, ParseLine<OrnamentData>("腕輪:腕輪:HP+5:0,0,0:"));
    character.EquipOrnament("腕2", 0);  // worn in the first page's list
    ASSERT_EQ(character.GetRevisionTotal("HP", ""), 5);

    for (int round = 0; round < 2; ++round) {
        character.SetCurrentPage(0);
        EXPECT_EQ(NamesOf(character.GetParts()), Strings{"腕"});
        EXPECT_EQ(character.GetEquippedOrnament("腕2").name, "腕輪");
        character.SetCurrentPage(1);
        EXPECT_EQ(NamesOf(character.GetParts()), (Strings{"腕", "腕2"}));
        EXPECT_EQ(character.GetEquippedOrnament("腕2").name, "腕輪");
        EXPECT_EQ(character.GetOrnamentCount(), 0);
        EXPECT_EQ(character.GetRevisionTotal("HP", ""), 5);
    }

    // Saved while the earlier page is in view, it reads back worn.
    character.SetCurrentPage(0);
    TempFolder folder;
    ASSERT_EQ(character.Save(folder.File("0.txt")), 1);
    CharacterData loaded;
    ASSERT_EQ(loaded.Load(folder.File("0.txt")), 1);
    loaded.SetCurrentPage(1);
    EXPECT_EQ(loaded.GetEquippedOrnament("腕2").name, "腕輪");

    // A change of classes on the page in view does take it off, and so does
    // the loss of the later page (the page editor chooses the page again).
    for (int change = 0; change < 2; ++change) {
        CharacterData changed = character;
        changed.SetCurrentPage(1);
        if (change == 0) {
            changed.SetSkills({});
        } else {
            changed.SetPages({changed.GetFirstPage()});
            changed.SetCurrentPage(changed.GetCurrentPage());
        }
        EXPECT_EQ(changed.GetEquippedOrnament("腕2").name, "") << change;
        ASSERT_EQ(changed.GetOrnamentCount(), 1) << change;
        EXPECT_EQ(changed.GetOrnament(0).name, "腕輪");
        EXPECT_EQ(changed.GetRevisionTotal("HP", ""), 0);
    }
}

TEST_F(RecalculationTest, HistoryRecomputesGrowthMoneyExperienceAndHonour) {
    CreationRecord creation;
    creation.Parse("2024/01/01:1,0,0,0,0,0:3000:1200,200:10,0");
    AdventureRecord first;
    first.Parse("d1:t1:gm:p:筋力:1000,300:1000,2:20,1,5,3:0,0");
    AdventureRecord second;  // not an ability: no growth, the rest counts
    second.Parse("d2:t2:gm:p:HP:500,0:500,0:0,0,0,0:0,0");
    CharacterData character;
    character.SetCreationRecord(creation);
    character.SetAdventureRecords({first, second});
    character.SetMoney(1);
    character.RecalcFromHistory();
    EXPECT_EQ(character.GetGrowth(), (AbilityValues{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(character.GetMoney(), 1200 - 200 + 700 + 500);
    EXPECT_EQ(character.GetExperience(), 3000 + 1000 + 100 + 500);
    EXPECT_EQ(character.GetHonorTotal(), 27);
    EXPECT_EQ(character.GetHonorUsed(), 2);
    EXPECT_EQ(character.GetHonorBalance(), 25);  // honour lost leaves the balance alone
    EXPECT_EQ(character.GetGrowthTotal(), 2);

    // Values from files at the ends of the range do not overflow.
    AdventureRecord huge;
    huge.Parse("d:t:g:p:器用度:2147483647,-2147483648:2147483647,2147483647:2147483647,0,-2147483648,0:");
    creation.Parse("d:2147483647:2147483647:2147483647,-2147483648:2147483647,-2147483648");
    character.SetCreationRecord(creation);
    character.SetAdventureRecords({huge, huge});
    character.RecalcFromHistory();
    EXPECT_EQ(character.GetGrowth()[0], INT_MAX);
    EXPECT_EQ(character.GetMoney(), INT_MAX);
    EXPECT_EQ(character.GetExperience(), INT_MAX);
    EXPECT_EQ(character.GetHonorTotal(), INT_MAX);
    EXPECT_EQ(character.GetHonorUsed(), INT_MIN);
    EXPECT_EQ(character.GetHonorBalance(), INT_MAX);
}

TEST_F(RecalculationTest, UsedExperienceSumsTheTableValuesOfEachLevel) {
    AddRecords(database.skills, {"未知表技能,U:無い表:"});
    const struct {
        std::vector<SkillEntry> classes;
        int used;
    } cases[] = {
        {{ClassEntry("ファイター", 1)}, 1000},
        {{ClassEntry("ファイター", 3)}, 3500},
        {{ClassEntry("ファイター", 5)}, 3500},  // the table has only three values
        {{ClassEntry("ファイター", 0)}, 0},
        {{ClassEntry("ファイター", -2)}, 0},
        {{ClassEntry("未知表技能", 4)}, 0},
        {{ClassEntry("ファイター", 2), ClassEntry("グラップラー", 1), ClassEntry("一般技能", 9)}, 3000},
    };
    for (const auto& c : cases) {
        CharacterData character;
        character.SetSkills(c.classes);
        character.SetExperience(3000);
        EXPECT_EQ(character.GetUsedExperience(), c.used) << c.used;
        EXPECT_EQ(character.GetRemainingExperience(), 3000 - c.used);
    }
}

}  // namespace
