#include "tests/ui/SheetCharacters.h"

#include <gtest/gtest.h>

#include "records/Database.h"

namespace {

SkillEntry Class(const std::string& name, int level) {
    const SkillData skill = database.skills.FindByName(name);
    EXPECT_EQ(skill.name, name);
    return SkillEntry(skill, level);
}

template <class T>
T Found(const DataTable<T>& table, const std::string& name) {
    const T record = table.FindByName(name);
    EXPECT_EQ(record.name, name) << "not in the sample database";
    return record;
}

}  // namespace

WeaponData SampleWeapon(const std::string& name) { return Found(database.weapons, name); }
ProtectorData SampleProtector(const std::string& name) { return Found(database.protectors, name); }
OrnamentData SampleOrnament(const std::string& name) { return Found(database.ornaments, name); }

ItemData SampleItem(const std::string& name, int quantity) {
    ItemData item = Found(database.items, name);
    item.quantity = quantity;
    return item;
}

CharacterData KnownCharacter() {
    CharacterData character;
    character.SetNickname("ソ表アリア");
    character.SetName("アリア・ソレイユ");
    character.SetTitle("灰色の剣");
    character.SetSex(Found(database.sexes, "女性"));
    character.SetAge("19");
    character.SetImpurity("1");
    character.SetRace(Found(database.tribes, "人間"));
    character.SetBirth(database.births.FindByName("傭兵:人間"));
    character.SetBaseValues({8, 10, 6});
    character.SetAbilityDice({7, 8, 6, 9, 5, 7});
    character.SetGrowth({1, 0, 2, 0, 0, 1});
    character.SetExperience(12000);
    character.SetMoney(777);
    character.SetHonorTotal(30);
    character.SetHonorUsed(10);
    character.SetMemo("北の村の出身。\r\n剣を学ぶ。");
    character.SetUrlLink(UrlReference(Found(database.urls, "サンプル規則集"), "12"));
    character.SetSkills({Class("剣士", 3), Class("プリースト", 2), Class("フェアリーテイマー", 2), Class("斥候", 2)});
    character.SetFaith(Found(database.faiths, "光翼神アルディス"));
    character.SetBattleSkills(0, {"全力攻撃", "防御の心得"});
    character.SetSecretBattleSkills({"蒼天流・燕返し"});
    TechniqueGroups techniques;
    techniques["練体術"] = {Found(database.techniques, "剛力の気")};
    character.SetTechniques(techniques);
    LanguageBits both;
    both.set(kLanguageSpeakBit);
    both.set(kLanguageReadBit);
    character.SetLanguages({LanguageEntry(Found(database.languages, "共通語"), both)});
    character.SetWeapon(0, SampleWeapon("長剣"));
    character.EquipWeapon(0);
    character.SetProtector(0, SampleProtector("革鎧"));
    character.EquipProtector(0);
    character.SetProtector(1, SampleProtector("小盾"));
    character.EquipProtector(1);
    character.SetOrnament(0, SampleOrnament("守りの護符"));
    character.SetOrnament(1, SampleOrnament("聖印"));
    character.SetOrnament(2, SampleOrnament("器用の指輪"));
    character.EquipOrnament("首", 0);
    character.EquipOrnament("その他", 0);
    character.SetItem(0, SampleItem("背負い袋", 1));
    character.SetItem(1, SampleItem("傷薬", 3));
    character.SetItem(2, SampleItem("松明(6本)", 0));
    // 土 and 水 in the two rows in force; 光 in row 5, beyond the level.
    FairyContract contract;
    contract.level = kFairyContractLevels;
    contract.rows[0][0] = 1;
    contract.rows[1][1] = 1;
    contract.rows[4][4] = 1;
    character.SetFairyContract(contract);
    return character;
}

CharacterData TwoPageTamer() {
    CharacterData character;
    character.SetNickname("妖精使い");
    std::vector<PageData> pages(2);
    pages[0].title = "基本";
    pages[0].traitsStrengthened = false;
    pages[1].title = "成長";
    character.SetPages(pages);
    character.SetCurrentPage(0);
    character.SetSkills({Class("フェアリーテイマー", 2)});
    character.SetCurrentPage(1);
    character.SetSkills({Class("フェアリーテイマー", 5)});
    FairyContract contract;
    contract.level = kFairyContractLevels;
    for (int row = 0; row < 5; ++row) contract.rows[row][row % kFairyElements] = 1;
    character.SetFairyContract(contract);
    character.SetCurrentPage(0);
    return character;
}
