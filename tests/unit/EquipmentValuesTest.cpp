#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFixture.h"

namespace {

class EquipmentValuesTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        AddRecords(database.skillTables, {"A表:1000,1000,1500", "一般表:0"});
        AddRecords(database.bases,
                   {"命中力[ソード]:ファイター/器用度", "追加ダメージ[ソード]:ファイター/筋力",
                    "命中力[ガン]:シューター/器用度", "回避力:ファイター/敏捷度"});
        AddRecords(database.weaponCategories, {"ソード,剣:", "ガン,銃:", "ガン2,銃2:"});
        AddRecords(database.protectorCategories, {"金属鎧,金:", "盾,盾:"});
    }

    // A character whose modifier table holds the code (through a class
    // that neither counts for the adventurer level nor trains a check),
    // with the given fighter level and 器用度 12, 敏捷度 12, 筋力 18.
    static CharacterData Make(const std::string& code, int fighterLevel = 0) {
        AddRecords(database.skills, {"ファイター,Fi:A表:", "符号:一般表:" + code});
        CharacterData character;
        character.SetBaseValues({0, 0, 0});
        character.SetAbilityDice({12, 12, 18, 0, 0, 0});
        std::vector<SkillEntry> skills = {ClassEntry("符号", 1)};
        if (fighterLevel > 0) skills.push_back(ClassEntry("ファイター", fighterLevel));
        character.SetSkills(skills);
        return character;
    }

    // Numbers: required strength 13, accuracy 1, power 20, critical value
    // 10, extra damage 2, range 30, magazine 6.
    static WeaponData Weapon(const std::string& category, const std::string& code) {
        return ParseLine<WeaponData>("武器:" + category + ":B:1H:13,1,20,10,2,30,6:" + code + ":100,0,0:");
    }

    // Numbers: required strength 7, evasion -1, defence 4 (金属鎧) or
    // 1, 1, 1 (盾).
    static ProtectorData Protector(const std::string& name, const std::string& category,
                                   const std::string& code = "") {
        const std::string numbers = category == "盾" ? "1,1,1" : "7,-1,4";
        return ParseLine<ProtectorData>(name + ":" + category + ":B:" + numbers + ":" + code + ":50,0,0:");
    }
};

// Each value: the record's number + plain total + the category's total +
// the own code's bracketed key. Values of the other category, the own
// code's plain keys and its keys of other values never count.
TEST_F(EquipmentValuesTest, WeaponValuesAddPlainCategoryAndOwnModifiers) {
    const struct {
        const char* key;
        int (CharacterData::*value)(int) const;
        int (CharacterData::*revision)(int) const;
        int recordValue;
    } cases[] = {
        {"必要筋力", &CharacterData::GetWeaponRequiredStrength,
         &CharacterData::GetWeaponRequiredStrengthRevision, 13},
        {"威力", &CharacterData::GetWeaponPower, &CharacterData::GetWeaponPowerRevision, 20},
        {"クリティカル値", &CharacterData::GetWeaponCritical, &CharacterData::GetWeaponCriticalRevision, 10},
        {"射程", &CharacterData::GetWeaponRange, &CharacterData::GetWeaponRangeRevision, 30},
        {"装弾数", &CharacterData::GetWeaponMagazine, &CharacterData::GetWeaponMagazineRevision, 6},
        {"命中力", &CharacterData::GetWeaponAccuracy, &CharacterData::GetWeaponAccuracyRevision, 1},
        {"追加ダメージ", &CharacterData::GetWeaponExtraDamage, &CharacterData::GetWeaponExtraDamageRevision,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string key = c.key;
        CharacterData character = Make(key + "+1," + key + "[ソード]+10," + key + "[ガン]+1000");
        character.SetWeapon(0, Weapon("ソード", "[" + key + "]+100," + key + "+7,[威力の]+9"));
        character.SetWeapon(1, Weapon("ガン2", ""));
        EXPECT_EQ((character.*c.revision)(0), 111);
        EXPECT_EQ((character.*c.value)(0), c.recordValue + 111);
        // An unknown category: only the plain total.
        EXPECT_EQ((character.*c.revision)(1), 1);
        EXPECT_EQ((character.*c.value)(1), c.recordValue + 1);
    }
}

TEST_F(EquipmentValuesTest, OwnCodeCountsWhetherOrNotEquippedAndOnlyOnce) {
    CharacterData character = Make("");
    character.SetWeapon(0, Weapon("ソード", "[威力]+5"));
    EXPECT_EQ(character.GetWeaponPower(0), 25);
    character.EquipWeapon(0);
    ASSERT_TRUE(character.HasRevision("[威力]"));  // in the table, yet no total reads it
    EXPECT_EQ(character.GetWeaponPower(0), 25);
}

// Accuracy and extra damage add a class level and, only with it, the
// ability bonus of the check "key[category]"; the ability extra joins the
// plain, the category's and the own "(能力値)" modifiers.
TEST_F(EquipmentValuesTest, AccuracyAndExtraDamageFromTheCheck) {
    const struct {
        const char* note;
        const char* code;
        const char* own;
        int fighter;
        int skillPart, abilityPart, accuracy;
    } cases[] = {
        // 器用度 12: bonus 2; fighter 3; record accuracy 1.
        {"trained", "", "", 3, 3, 2, 6},
        {"untrained: no bonus", "", "", 0, 0, 2, 1},
        {"untrained with modifiers", "命中力+2", "[命中力]+1", 0, 0, 2, 4},
        // The extra 6 lifts 器用度 12 to 18: bonus 3. Each of the three
        // parts is needed.
        {"extra from all three", "命中力(能力値)+2,命中力[ソード](能力値)+2", "[命中力(能力値)]+2", 3, 3, 3,
         7},
        {"extra without the own part", "命中力(能力値)+2,命中力[ソード](能力値)+2", "", 3, 3, 2, 6},
        {"extra of another category", "命中力(能力値)+2,命中力[ガン](能力値)+4", "[命中力(能力値)]+2", 3, 3,
         2, 6},
        // A code can name another candidate for the check.
        {"candidate from a code",
         "命中力[ソード][基準]-ファイター/器用度,命中力[ソード][基準]+ファイター/筋力", "", 3, 3, 3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CharacterData character = Make(c.code, c.fighter);
        character.SetWeapon(0, Weapon("ソード", c.own));
        EXPECT_EQ(character.GetWeaponAccuracySkillPart(0), c.skillPart);
        EXPECT_EQ(character.GetWeaponAccuracyAbilityPart(0), c.abilityPart);
        EXPECT_EQ(character.GetWeaponAccuracy(0), c.accuracy);
    }

    // 筋力 18: bonus 3; fighter 3; record extra damage 2.
    CharacterData fighter = Make("追加ダメージ(能力値)+3,追加ダメージ+1", 3);
    fighter.SetWeapon(0, Weapon("ソード", "[追加ダメージ(能力値)]+3"));  // 筋力 24: bonus 4
    EXPECT_EQ(fighter.GetWeaponExtraDamageSkillPart(0), 3);
    EXPECT_EQ(fighter.GetWeaponExtraDamageAbilityPart(0), 4);
    EXPECT_EQ(fighter.GetWeaponExtraDamage(0), 3 + 4 + 2 + 1);
    CharacterData untrained = Make("追加ダメージ+1");
    untrained.SetWeapon(0, Weapon("ソード", ""));
    EXPECT_EQ(untrained.GetWeaponExtraDamage(0), 2 + 1);
}

TEST_F(EquipmentValuesTest, GunsAddTheMagicPowerModifiersToExtraDamage) {
    const struct {
        const char* category;
        int revision;
    } cases[] = {
        {"ガン", 1 + 10 + 100},
        {"ガン2", 1},
        {"ソード", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        CharacterData character = Make("追加ダメージ+1,魔力+10,魔力[魔動機術]+100,魔力[真語魔法]+1000");
        character.SetWeapon(0, Weapon(c.category, ""));
        EXPECT_EQ(character.GetWeaponExtraDamageRevision(0), c.revision);
        EXPECT_EQ(character.GetWeaponExtraDamage(0), 2 + c.revision);
    }
}

TEST_F(EquipmentValuesTest, ProtectorValues) {
    CharacterData character =
        Make("必要筋力+1000,必要筋力[金属鎧]+1,回避力+1000,回避力[金属鎧]+2,防護点+1000,防護点[金属鎧]+3");
    character.SetProtector(0, Protector("鎧", "金属鎧", "[必要筋力]+10,[回避力]+20,[防護点]+30,防護点+7"));
    // No plain total per piece; the defence reads the own code only.
    EXPECT_EQ(character.GetProtectorRequiredStrengthRevision(0), 11);
    EXPECT_EQ(character.GetProtectorRequiredStrength(0), 7 + 11);
    EXPECT_EQ(character.GetProtectorEvasionRevision(0), 22);
    EXPECT_EQ(character.GetProtectorEvasion(0), -1 + 22);
    EXPECT_EQ(character.GetProtectorDefenseRevision(0), 30);
    EXPECT_EQ(character.GetProtectorDefense(0), 4 + 30);
}

TEST_F(EquipmentValuesTest, ArmourTotalsCountACategoryOncePerCategory) {
    const struct {
        const char* code;
        int armorDefense, defense, armorEvasion, evasion;
    } cases[] = {
        // Pieces: 金属鎧 (evasion -1, defence 4) twice and 盾 (1, 1).
        {"", 9, 9, -1, -1},
        {"防護点[金属鎧]+1", 10, 10, -1, -1},
        // -1 inside each 金属鎧 piece and -1 once for the category.
        {"回避力[金属鎧]-1", 9, 9, -4, -4},
        {"防護点+2,回避力+3", 9, 11, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CharacterData character = Make(c.code);
        character.SetProtector(0, Protector("鎧", "金属鎧"));
        character.SetProtector(1, Protector("盾", "盾"));
        character.SetProtector(2, Protector("鎧2", "金属鎧"));
        character.SetProtector(3, Protector("置いた鎧", "金属鎧"));  // not wanted: counts nowhere
        for (int i = 0; i < 3; ++i) character.EquipProtector(i);
        EXPECT_EQ(character.GetArmorDefense(), c.armorDefense);
        EXPECT_EQ(character.GetDefense(), c.defense);
        EXPECT_EQ(character.GetArmorEvasion(), c.armorEvasion);
        EXPECT_EQ(character.GetEvasion(), c.evasion);
    }
}

TEST_F(EquipmentValuesTest, EvasionAddsLevelAndBonusOnlyWhenTrained) {
    const struct {
        int fighter;
        int evasion;
    } cases[] = {
        {0, -1 + 1},         // the 盾's +1 and the 鎧's -1
        {3, 3 + 2 - 1 + 1},  // 敏捷度 12: bonus 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fighter);
        CharacterData character = Make("", c.fighter);
        character.SetProtector(0, Protector("鎧", "金属鎧"));
        character.SetProtector(1, Protector("盾", "盾"));
        character.EquipProtector(0);
        character.EquipProtector(1);
        EXPECT_EQ(character.GetEvasion(), c.evasion);
    }
}

TEST_F(EquipmentValuesTest, ArmourRefusedByTheDuplicateRuleStillCounts) {
    TempFolder folder;
    folder.Write("dup.txt", "防具:重鎧,鎧\r\n");  // the later name wins
    duplicateTable.LoadFile(folder.File("dup.txt"));
    CharacterData character = Make("");
    character.SetProtector(0, Protector("鎧", "金属鎧"));
    character.SetProtector(1, Protector("重鎧", "金属鎧", "防護点+5,回避力+5"));
    character.EquipProtector(0);
    character.EquipProtector(1);
    ASSERT_TRUE(character.IsProtectorEquipped(1));
    ASSERT_FALSE(character.HasRevision("防護点"));  // its codes are missing
    EXPECT_EQ(character.GetDefense(), 8);
    EXPECT_EQ(character.GetEvasion(), -2);
}

TEST_F(EquipmentValuesTest, IndexesOutOfRangeReadADefaultRecord) {
    CharacterData character = Make("威力+1,威力[]+2,回避力[]+4");
    character.SetWeapon(0, Weapon("ソード", "[威力]+100"));
    for (int index : {-1, 1, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(character.GetWeaponPower(index), 3);
        EXPECT_EQ(character.GetWeaponAccuracy(index), 0);
        EXPECT_EQ(character.GetProtectorEvasion(index), 4);
        EXPECT_EQ(character.GetProtectorDefense(index), 0);
    }
}

// Numbers from files may be as large as an int holds: sums saturate.
TEST_F(EquipmentValuesTest, LargeNumbersSaturate) {
    CharacterData character = Make("威力+2147483647,防護点+2147483647,回避力-2147483648,回避力-2147483648");
    character.SetWeapon(0, Weapon("ソード", "[威力]+2147483647"));
    EXPECT_EQ(character.GetWeaponPowerRevision(0), INT_MAX);
    EXPECT_EQ(character.GetWeaponPower(0), INT_MAX);
    for (int i = 0; i < 3; ++i) {
        character.SetProtector(
            i, ParseLine<ProtectorData>("鎧" + std::to_string(i) + ":金属鎧:B:0,-2147483648,2147483647:::"));
        character.EquipProtector(i);
    }
    EXPECT_EQ(character.GetArmorDefense(), INT_MAX);
    EXPECT_EQ(character.GetDefense(), INT_MAX);
    EXPECT_EQ(character.GetArmorEvasion(), INT_MIN);
    EXPECT_EQ(character.GetEvasion(), INT_MIN);
}

}  // namespace
