/*
 * Tests the weapon page model in two layers: pure arithmetic on critical values, ranges and loaded
 * bullets, then table-backed reads through a fixture. Each fixture test starts from tables filled
 * in SetUp, equips the character through Armed, and builds a session from a situational code and
 * class list before reading row cells, selected values, damage text or bullet values. Usable
 * bullet names are read from the character alone, with no session built.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "session/WeaponPageModel.h"
#include "tests/unit/SessionFixture.h"

namespace {

// Every key of a damage template shown, in the order power, extra damage,
// critical, increase, dice modifier, decay rate, damage modifier.
const char* const kAllKeys =
    "全部:[威力]/[追加ダメージ]/[クリティカル値]/[威力上昇]/[ダイス修正]/[減衰率]/[ダメージ修正]";

// The damage template record is added first and diceIndex 0 picks it; setting diceIndex to -1
// later makes the damage text empty.
class WeaponPageModelTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        AddRecords(database.dice, {kAllKeys});
        view.situation.diceIndex = 0;
        // The second name is the label a row shows, so ソード shows as 剣.
        AddRecords(database.weaponCategories, {"ソード,剣:", "ガン,銃:"});
        // 棍棒's category メイス is left out of the category table, so its row has no label; only 長剣
        // carries its own [威力上昇], 威力上昇[ソード] and [ダイス修正] values.
        AddRecords(database.weapons, {
                                         "長剣:ソード:B:1H:10,1,15,10,2,0,0:[威力上昇]+5,威力上昇[ソード]+1,["
                                         "ダイス修正]+1:100,0,0:重い",
                                         "拳銃:ガン:A:1H:5,0,0,10,0,20,6::200,0,0:",
                                         "棍棒:メイス:C:1H:5,0,5,12,0,0,0::10,0,0:",
                                     });
        // Power and cost as the cases read them: 通常弾 20 and 1, 照準弾 10 and 2, 炸裂弾 30 and 0 with two
        // bullets a use; 聖弾 belongs to 神聖魔法.
        AddRecords(database.bullets, {
                                         "通常弾:魔動機術,1:1,1:20::標準",
                                         "照準弾:魔動機術,1:2,1:10:命中力+2:",
                                         "炸裂弾:魔動機術,3:0,2:30::",
                                         "聖弾:神聖魔法,1:3,1:10::",
                                     });
        // Each magic kind names the class whose level decides which of its bullets can be used.
        AddRecords(database.magicKinds, {"魔動機術:機工士", "神聖魔法:プリースト"});
        AddRecords(database.skills, {"機工士,機::", "プリースト,神::"});
    }

    // Slots 0, 1 and 2 get the sword, gun and club before the session is built, so every test
    // reads the same three rows.
    SessionCharacterData& Armed(const std::string& code, std::vector<SkillEntry> classes = {}) {
        character.SetWeapon(0, database.weapons.FindByName("長剣"));
        character.SetWeapon(1, database.weapons.FindByName("拳銃"));
        character.SetWeapon(2, database.weapons.FindByName("棍棒"));
        return Session(code, std::move(classes));
    }
};

TEST(WeaponPageArithmetic, CriticalRangeAndBullets) {
    const struct {
        bool none;
        int base, situational, user, critical;
    } criticals[] = {
        {false, 10, 0, 0, 10},
        {false, 12, 0, 0, 12},
        {false, 12, 1, 0, 0},  // above 12: no critical roll
        {false, 7, 0, 0, 8},
        {false, 9, -1, -1, 8},  // at least 8
        {true, 10, 0, 0, 0},
        {false, INT_MAX, INT_MAX, 0, 0},
        {false, INT_MIN, INT_MIN, 0, 8},
    };
    // Worked cases: 12 + 1 = 13 gives 0 because no roll can reach it; 9 - 1 - 1 = 7 is raised to
    // 8; INT_MAX + INT_MAX expects 0, so the sum must not wrap negative.
    for (const auto& c : criticals) {
        SCOPED_TRACE(testing::Message() << c.none << " " << c.base << " " << c.situational << " " << c.user);
        EXPECT_EQ(EffectiveCritical(c.none, c.base, c.situational, c.user), c.critical);
    }

    const struct {
        int base, situational, user;
        bool halved;
        int total;
    } ranges[] = {
        {10, 5, 0, true, 8},  {10, 5, 0, false, 15},           {10, 4, 0, true, 7},
        {-3, 0, 0, true, -1}, {INT_MAX, 1, 0, false, INT_MAX}, {INT_MAX, 0, 0, true, 1073741824},
    };
    // Halving rounds up: 15 gives 8, 14 gives 7, -3 gives -1, and INT_MAX gives 1073741824 without
    // overflowing.
    for (const auto& c : ranges) {
        SCOPED_TRACE(testing::Message() << c.base << " " << c.situational << " " << c.halved);
        EXPECT_EQ(WeaponRangeTotal(c.base, c.situational, c.user, c.halved), c.total);
    }

    // Only a count above the magazine is cut; a negative count is left as it is.
    EXPECT_EQ(ClampLoaded(9, 6), 6);
    EXPECT_EQ(ClampLoaded(6, 6), 6);
    EXPECT_EQ(ClampLoaded(4, 6), 4);
    EXPECT_EQ(ClampLoaded(-2, 6), -2);
    EXPECT_EQ(LoadedCell(6, 6), "6/6");
    EXPECT_EQ(LoadedCell(-1, 0), "-1/0");

    // A use needs its bullets loaded: short of them nothing is fired and
    // nothing is paid.
    const struct {
        int loaded, perUse, cost;
        int left, paid;
    } shots[] = {
        {6, 2, 1, 4, 1},
        {2, 2, 3, 0, 3},
        {1, 1, 0, 0, 0},
        {0, 1, 1, 0, 0},
        {0, 0, 2, 0, 0},
        {1, 2, 1, 1, 0},
        {-1, 1, 1, -1, 0},
        {3, 0, 2, 3, 2},
        // The cost is paid, never the bullets a use takes.
        {9, 3, 1, 6, 1},
        {9, 1, 4, 8, 4},
        // Negative typed counts and costs (ー reads as a minus) count as 0: a
        // use never loads bullets nor gives mental points back.
        {6, -3, 1, 6, 1},
        {6, 2, -4, 4, 0},
        {6, -1, -1, 6, 0},
        {0, -2, 1, 0, 0},
        {6, INT_MIN, 2, 6, 2},
        {6, 1, INT_MIN, 5, 0},
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX, 0},
    };
    // An empty magazine fires nothing even when a use takes no bullets: 0 loaded, 0 per use and
    // cost 2 pays nothing, while 3 loaded pays the 2.
    for (const auto& c : shots) {
        SCOPED_TRACE(testing::Message() << c.loaded << " " << c.perUse << " " << c.cost);
        const Shot shot = FireShot(c.loaded, c.perUse, c.cost);
        EXPECT_EQ(shot.loaded, c.left);
        EXPECT_EQ(shot.cost, c.paid);
    }

    const struct {
        const char* cell;
        const char* loaded;
        const char* magazine;
    } cells[] = {{"4/6", "4", "6"}, {"", "", ""}, {"0/0", "0", "0"}, {"3/6/9", "3", "6/9"}};
    // Only the first slash splits, so "3/6/9" keeps "6/9" as the magazine.
    for (const auto& c : cells) {
        const LoadedBullets loaded = SplitLoadedCell(c.cell);
        EXPECT_EQ(loaded.loaded, c.loaded) << c.cell;
        EXPECT_EQ(loaded.magazine, c.magazine) << c.cell;
    }
}

TEST_F(WeaponPageModelTest, RowCellsAndSelectedValues) {
    // 命中力+1 raises the accuracy cells to 2 and 1, and 射程[ガン]+10 reaches only the gun, taking its
    // range from 20 to 30.
    SessionCharacterData& session = Armed("命中力+1,射程[ガン]+10");
    EXPECT_EQ(WeaponRowCells(session, 0, "0/0"),
              (std::vector<std::string>{"長剣", "剣/B", "10", "2", "15", "2", "10", "0", "0/0", "重い"}));
    EXPECT_EQ(WeaponRowCells(session, 1, "6/6"),
              (std::vector<std::string>{"拳銃", "銃/A", "5", "1", "0", "0", "10", "30", "6/6", ""}));
    // A category the table does not hold has no label.
    EXPECT_EQ(WeaponRowCells(session, 2, "")[1], "/C");
    ASSERT_EQ(std::size(kWeaponColumns), WeaponRowCells(session, 0, "").size());

    // The sword is no gun, so the bullet is ignored and its power stays at the record's 15.
    SelectedWeaponValues sword = GetSelectedWeaponValues(session, 0, "炸裂弾");
    EXPECT_EQ(sword.power, 15);
    EXPECT_FALSE(sword.gun);
    EXPECT_EQ(sword.critical, 10);
    EXPECT_EQ(sword.accuracy, 2);
    EXPECT_EQ(sword.extraDamage, 2);
    // A gun's power is its bullet's; an unknown bullet has none.
    const SelectedWeaponValues gun = GetSelectedWeaponValues(session, 1, "炸裂弾");
    EXPECT_TRUE(gun.gun);
    EXPECT_EQ(gun.power, 30);
    EXPECT_EQ(gun.range, 30);
    EXPECT_EQ(GetSelectedWeaponValues(session, 1, "無い弾").power, 0);
    // No selected row reads a default weapon.
    EXPECT_EQ(GetSelectedWeaponValues(session, -1, "").power, 0);
}

// The first text traces as power 15 + 5 = 20, extra damage 2 + 1 = 3 and critical 10 - 1 = 9.
TEST_F(WeaponPageModelTest, DamageTextThroughTheTemplate) {
    AddRecords(database.declarations, {"強打:威力上昇+3,ダイス修正[ソード]+2"});
    character.SetBattleSkills(0, {});
    SessionCharacterData& session = Armed("威力上昇+2,ダイス修正+1");
    WeaponDamageInputs in;
    in.powerBase = 15;
    in.powerUser = 5;
    in.criticalBase = 10;
    in.criticalUser = -1;
    in.extraBase = 2;
    in.extraSituational = 1;
    // increase: the character's 2 and the sword's own [威力上昇] 5 and
    // 威力上昇[ソード] 1; dice: 1 and the sword's [ダイス修正] 1.
    EXPECT_EQ(WeaponDamageText(session, 0, in), "20/3/9/8/2/0/0");
    // 強打 adds 3 to the increase (8 to 11) and, for a sword only, 2 to the dice (2 to 4).
    view.situation.declaration1 = "強打";
    EXPECT_EQ(WeaponDamageText(session, 0, in), "20/3/9/11/4/0/0");
    in.noCritical = true;
    EXPECT_EQ(WeaponDamageText(session, 0, in), "20/3/0/11/4/0/0");
    // Another weapon has none of the sword's own values.
    EXPECT_EQ(WeaponDamageText(session, 2, in), "20/3/0/5/1/0/0");
    // Adding the 5 typed power to INT_MAX stays at INT_MAX instead of wrapping.
    in.powerBase = INT_MAX;
    EXPECT_EQ(WeaponDamageText(session, 2, in), "2147483647/3/0/5/1/0/0");
    view.situation.diceIndex = -1;
    EXPECT_EQ(WeaponDamageText(session, 0, in), "");
}

// A cost falls by a general reduction or one naming the bullet's magic kind, but never below 1
// unless it was 0 to begin with.
TEST_F(WeaponPageModelTest, BulletsAndTheirCost) {
    Armed("", {ClassEntry("機工士", 2)});
    const struct {
        const char* bullet;
        const char* code;
        int power, cost, perUse;
    } cases[] = {
        {"通常弾", "", 20, 1, 1},
        {"照準弾", "", 10, 2, 1},
        {"照準弾", "軽減+1", 10, 1, 1},
        {"照準弾", "軽減+5", 10, 1, 1},            // at least 1
        {"照準弾", "軽減[神聖魔法]+1", 10, 2, 1},  // another kind's reduction
        {"照準弾", "軽減[魔動機術]+1", 10, 1, 1},
        {"炸裂弾", "軽減+5", 30, 0, 2},  // a bullet without cost stays free
        {"無い弾", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bullet << " " << c.code);
        // The session is built again for each case so that only that case's reduction applies.
        Session(c.code, {ClassEntry("機工士", 2)});
        const BulletValues values = GetBulletValues(c.bullet);
        EXPECT_EQ(values.power, c.power);
        EXPECT_EQ(values.cost, c.cost);
        EXPECT_EQ(values.bulletsPerUse, c.perUse);
    }
    EXPECT_EQ(GetBulletValues("通常弾").remarks, "標準");
    // A situational reduction counts too.
    AddEffect("集中:状態:1:軽減+1");
    EXPECT_EQ(GetBulletValues("照準弾").cost, 1);
}

// A bullet is usable once the class its magic kind names reaches the bullet's level: 炸裂弾 needs 機工士
// at 3, and 聖弾 needs a プリースト level.
TEST_F(WeaponPageModelTest, UsableBulletsFollowTheClassLevels) {
    const struct {
        std::vector<SkillEntry> classes;
        std::vector<std::string> names;
    } cases[] = {
        {{}, {}},
        {{ClassEntry("機工士", 1)}, {"通常弾", "照準弾"}},
        {{ClassEntry("機工士", 3)}, {"通常弾", "照準弾", "炸裂弾"}},
        {{ClassEntry("機工士", 1), ClassEntry("プリースト", 1)}, {"通常弾", "照準弾", "聖弾"}},
    };
    for (const auto& c : cases) {
        // The names come from the character's skills directly, so no session is built here.
        character.SetSkills(c.classes);
        EXPECT_EQ(UsableBulletNames(character), c.names) << c.classes.size();
    }
}

}  // namespace
