/*
 * Builds one character that carries records from every table of the loaded database. It takes the
 * first tribe and a matching birth, every skill, feat, secret feat, technique and language, and
 * every weapon, protector, ornament and item. It adds thirty history entries and five pages. It
 * reads the global database, so the tables must be loaded before the call, and empty tables give a
 * character with little in it.
 */
#include "tests/bench/LargeCharacter.h"

#include <memory>
#include <string>
#include <vector>

#include "character/DialogRecords.h"
#include "records/Database.h"

CharacterData MakeLargeCharacter() {
    CharacterData c;
    c.SetNickname("bench");
    c.SetName("benchmark character");
    if (!database.tribes.records.empty()) c.SetRace(database.tribes.records.front());
    for (const BirthData& birth : database.births.records) {
        // The first birth whose race equals the chosen race's name is taken; when none matches, no
        // birth is set.
        if (birth.race == c.GetRace().name) {
            c.SetBirth(birth);
            break;
        }
    }
    c.SetBaseValues({8, 7, 6});
    c.SetAbilityDice({7, 8, 9, 6, 5, 10});
    c.SetGrowth({1, 2, 0, 1, 0, 3});
    std::vector<SkillEntry> skills;
    int level = 0;
    // Skill levels cycle from 1 to 10, so the eleventh skill gets 1 again.
    for (const SkillData& skill : database.skills.records) skills.emplace_back(skill, level++ % 10 + 1);
    c.SetSkills(skills);
    std::vector<std::string> feats;
    for (const BattleSkillData& feat : database.battleSkills.records) feats.push_back(feat.name);
    c.SetBattleSkills(0, feats);
    std::vector<std::string> secrets;
    for (const SecretBattleSkillData& secret : database.secretBattleSkills.records) secrets.push_back(secret.name);
    c.SetSecretBattleSkills(secrets);
    TechniqueGroups techniques;
    for (const TechniqueData& technique : database.techniques.records)
        techniques[technique.kind].push_back(technique);
    c.SetTechniques(techniques);
    std::vector<LanguageEntry> languages;
    for (const LanguageData& language : database.languages.records)
        languages.emplace_back(language, LanguageBits("11"));
    c.SetLanguages(languages);
    int i = 0;
    for (const WeaponData& weapon : database.weapons.records) {
        c.SetWeapon(i, weapon);
        // Every weapon gets a slot of its own and only the even slots are equipped: 0, 2, 4 and so
        // on.
        if (i % 2 == 0) c.EquipWeapon(i);
        ++i;
    }
    i = 0;
    for (const ProtectorData& protector : database.protectors.records) {
        c.SetProtector(i, protector);
        c.EquipProtector(i);
        ++i;
    }
    i = 0;
    for (const OrnamentData& ornament : database.ornaments.records) c.SetOrnament(i++, ornament);
    for (const PartData& part : database.parts.records) {
        // Ornament 0 is equipped on every part name, but only when at least one ornament was set.
        if (c.GetOrnamentCount() > 0) c.EquipOrnament(part.name, 0);
    }
    i = 0;
    for (const ItemData& item : database.items.records) {
        ItemData carried = item;
        carried.quantity = 2;
        c.InsertItem(i++, carried);
    }
    std::vector<AdventureRecord> adventures(30);
    for (std::size_t a = 0; a < adventures.size(); ++a) {
        adventures[a].date = "2015/03/07";
        adventures[a].title = "adventure " + std::to_string(a);
        // Growth walks through the ability names in order and wraps after the last.
        adventures[a].growth = kAbilityNames[a % kAbilityCount];
        adventures[a].reward = 1500;
        adventures[a].baseExperience = 1000;
        adventures[a].memo = "a memo of the adventure\nover two lines";
    }
    c.SetAdventureRecords(adventures);
    // The history is set first, so the recalculation runs over all thirty entries.
    c.RecalcFromHistory();
    c.SetMemo("the character's memo");

    std::vector<PageData> pages;
    std::unique_ptr<Iterator<PageData>> it(c.CreatePageIterator());
    pages.push_back(it->Next());
    // The four further pages copy the first page with their own title and inherited flags; page 1
    // gets {1,1,1,1,0,1,0} and page 2 gets {0,1,0,1,0,0,0}.
    for (int p = 1; p < 5; ++p) {
        PageData page = pages.front();
        page.title = "page " + std::to_string(p);
        page.inherited = {p % 2, 1, p % 2, 1, 0, p % 2, 0};
        pages.push_back(page);
    }
    c.SetPages(pages);
    // Index 4 is the last of the five pages.
    c.SetCurrentPage(4);
    return c;
}
