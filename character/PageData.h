#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "character/Abilities.h"
#include "character/ItemLists.h"
#include "character/SkillLists.h"
#include "records/CharacterRecords.h"

// The kinds of list a page may inherit from an earlier page: the index of
// the page's inherit flag. Combat feats and secret techniques go together.
enum PageListKind {
    kSkillPageKind = 0,
    kBattleSkillPageKind,
    kTechniquePageKind,
    kLanguagePageKind,
    kWeaponPageKind,
    kProtectorPageKind,
    kOrnamentPageKind,
    kPageListKindCount
};

// A page's link to a reference page: the site and a page text (a page
// number) that fills the site's "[番号]".
class UrlReference {
public:
    UrlReference() = default;
    UrlReference(URLData url, std::string page) : url(std::move(url)), page(std::move(page)) {}

    URLData url;
    std::string page;
};

// One step of a character's growth. A page whose inherit flag k is set
// keeps its own list of kind k but ignores it, so clearing the flag brings
// that list back as it was.
class PageData {
public:
    std::string title;
    std::set<std::string> rulebooks;  // short labels of the adopted supplements
    std::array<std::int32_t, kPageListKindCount> inherited = {};
    bool traitsStrengthened = true;
    UrlReference reference;
    SkillList skills;
    BattleSkillList battleSkills;
    SecretBattleSkillList secretBattleSkills;
    TechniqueMap techniques;
    WeaponList weapons;
    ProtectorList protectors;
    LanguageList languages;
    OrnamentList ornaments;

    std::string GetTitle() const { return title; }
    void SetTitle(const std::string& text) { title = text; }
    std::set<std::string> GetRulebooks() const { return rulebooks; }
    void SetRulebooks(const std::set<std::string>& labels) { rulebooks = labels; }

    int IsInherited0() const { return inherited[0]; }
    int IsInherited1() const { return inherited[1]; }
    int IsInherited2() const { return inherited[2]; }
    int IsInherited3() const { return inherited[3]; }
    int IsInherited4() const { return inherited[4]; }
    int IsInherited5() const { return inherited[5]; }
    int IsInherited6() const { return inherited[6]; }
    void SetInherited0(int flag) { inherited[0] = flag; }
    void SetInherited1(int flag) { inherited[1] = flag; }
    void SetInherited2(int flag) { inherited[2] = flag; }
    void SetInherited3(int flag) { inherited[3] = flag; }
    void SetInherited4(int flag) { inherited[4] = flag; }
    void SetInherited5(int flag) { inherited[5] = flag; }
    void SetInherited6(int flag) { inherited[6] = flag; }

    bool IsTraitsStrengthened() const { return traitsStrengthened; }
    void SetTraitsStrengthened(bool flag) { traitsStrengthened = flag; }
    UrlReference GetReference() const { return reference; }
    void SetReference(const UrlReference& link) { reference = link; }

    // The page's own lists, whatever the flags say.
    SkillList& GetSkillList() { return skills; }
    const SkillList& GetSkillList() const { return skills; }
    BattleSkillList& GetBattleSkillList() { return battleSkills; }
    const BattleSkillList& GetBattleSkillList() const { return battleSkills; }
    SecretBattleSkillList& GetSecretBattleSkillList() { return secretBattleSkills; }
    const SecretBattleSkillList& GetSecretBattleSkillList() const { return secretBattleSkills; }
    TechniqueMap& GetTechniqueMap() { return techniques; }
    const TechniqueMap& GetTechniqueMap() const { return techniques; }
    LanguageList& GetLanguageList() { return languages; }
    const LanguageList& GetLanguageList() const { return languages; }
    WeaponList& GetWeaponList() { return weapons; }
    const WeaponList& GetWeaponList() const { return weapons; }
    ProtectorList& GetProtectorList() { return protectors; }
    const ProtectorList& GetProtectorList() const { return protectors; }
    OrnamentList& GetOrnamentList() { return ornaments; }
    const OrnamentList& GetOrnamentList() const { return ornaments; }

    // The page's block of the character file, every line ended: the header
    // (title ":" labels), the flags, the link, then the eight list blocks,
    // each closed by an empty line.
    std::string Serialize() const;
    void SerializeInto(std::string& text) const;
    // The chosen parts of the block (PagePart bits), in the block's order:
    // older line formats hold fewer of them, or some elsewhere.
    void SerializeInto(std::string& text, unsigned parts) const;
};

// The parts of a page's block in the character file.
enum PagePart : unsigned {
    kPageHeader = 1u << 0,        // title ":" rulebook labels
    kPageTitle = 1u << 1,         // the title alone
    kPageFlags = 1u << 2,         // the inherit flags, then the traits marker
    kPageInheritFlags = 1u << 3,  // the inherit flags alone
    kPageLink = 1u << 4,
    kPageClasses = 1u << 5,
    kPageBattleSkills = 1u << 6,      // the rules flag line, then the feats
    kPageBattleSkillNames = 1u << 7,  // the feats alone
    kPageSecretBattleSkills = 1u << 8,
    kPageTechniques = 1u << 9,
    kPageLanguages = 1u << 10,
    kPageWeapons = 1u << 11,
    kPageProtectors = 1u << 12,
    kPageOrnaments = 1u << 13,  // the worn block, then the carried one
    // The block as the current format writes it.
    kPageWholeBlock = kPageHeader | kPageFlags | kPageLink | kPageClasses | kPageBattleSkills |
                      kPageSecretBattleSkills | kPageTechniques | kPageLanguages | kPageWeapons |
                      kPageProtectors | kPageOrnaments,
};

// The values of a character's first creation.
class CreationRecord {
public:
    std::string date;
    AbilityValues growth = {};
    int experience = 3000;
    int money = 1200;
    int moneyUsed = 0;
    int honour = 0;
    int honourUsed = 0;
    std::string memo;

    // Fills everything but the memo from the creation line of the character
    // file: date ":" six growth values ":" experience ":" money "," money
    // used ":" honour "," honour used. What the line lacks reads empty or 0.
    void Parse(const std::string& line);
    // The creation line, without line end and without the memo.
    std::string Serialize() const;
    void SerializeInto(std::string& text) const;

    std::string GetDate() const { return date; }
    void SetDate(const std::string& text) { date = text; }
    AbilityValues GetGrowth() const { return growth; }
    void SetGrowth(const AbilityValues& values) { growth = values; }
    int GetExperience() const { return experience; }
    void SetExperience(int value) { experience = value; }
    int GetMoney() const { return money; }
    void SetMoney(int value) { money = value; }
    int GetMoneyUsed() const { return moneyUsed; }
    void SetMoneyUsed(int value) { moneyUsed = value; }
    int GetHonour() const { return honour; }
    void SetHonour(int value) { honour = value; }
    int GetHonourUsed() const { return honourUsed; }
    void SetHonourUsed(int value) { honourUsed = value; }
    std::string GetMemo() const { return memo; }
    void SetMemo(const std::string& text) { memo = text; }
};

// The report of one adventure.
class AdventureRecord {
public:
    std::string date;
    std::string title;
    std::string gameMaster;
    std::string participants;
    std::string growth;  // the ability that grew, or empty
    int reward = 0;
    int expense = 0;
    int baseExperience = 0;
    int pinzoroCount = 0;  // each double one is worth 50 experience points
    int honourGained = 0;
    int honourUsed = 0;
    int honourLost = 0;
    int honourCount = 0;
    int ammoConsumed = 0;
    int ammoBought = 0;
    std::string memo;

    // Fills everything but the memo from the adventure line of the character
    // file: date, title, game master, participants, growth, reward ","
    // expense, base experience "," pinzoro count, honour gained "," count
    // "," used "," lost, ammunition bought "," consumed, the nine separated
    // by ":". What the line lacks reads empty or 0.
    void Parse(const std::string& line);
    // The adventure line, without line end and without the memo.
    std::string Serialize() const;
    void SerializeInto(std::string& text) const;
    // The report of the adventure: eleven lines, then the memo as stored.
    std::string MakeReportText() const;

    std::string GetDate() const { return date; }
    void SetDate(const std::string& text) { date = text; }
    std::string GetTitle() const { return title; }
    void SetTitle(const std::string& text) { title = text; }
    std::string GetGameMaster() const { return gameMaster; }
    void SetGameMaster(const std::string& text) { gameMaster = text; }
    std::string GetParticipants() const { return participants; }
    void SetParticipants(const std::string& text) { participants = text; }
    std::string GetGrowth() const { return growth; }
    void SetGrowth(const std::string& text) { growth = text; }
    int GetReward() const { return reward; }
    void SetReward(int value) { reward = value; }
    int GetExpense() const { return expense; }
    void SetExpense(int value) { expense = value; }
    int GetBaseExperience() const { return baseExperience; }
    void SetBaseExperience(int value) { baseExperience = value; }
    int GetPinzoroCount() const { return pinzoroCount; }
    void SetPinzoroCount(int value) { pinzoroCount = value; }
    int GetHonourGained() const { return honourGained; }
    void SetHonourGained(int value) { honourGained = value; }
    int GetHonourUsed() const { return honourUsed; }
    void SetHonourUsed(int value) { honourUsed = value; }
    int GetHonourLost() const { return honourLost; }
    void SetHonourLost(int value) { honourLost = value; }
    int GetHonourCount() const { return honourCount; }
    void SetHonourCount(int value) { honourCount = value; }
    int GetAmmoConsumed() const { return ammoConsumed; }
    void SetAmmoConsumed(int value) { ammoConsumed = value; }
    int GetAmmoBought() const { return ammoBought; }
    void SetAmmoBought(int value) { ammoBought = value; }
    std::string GetMemo() const { return memo; }
    void SetMemo(const std::string& text) { memo = text; }
};

// Before 1601 the creation was kept as a first adventure titled
// "初期作成": its date, money, experience, honour and memo; the creation's
// growth has no place there, nor the adventure's other fields here.
constexpr char kCreationAdventureTitle[] = "初期作成";
CreationRecord CreationFromAdventure(const AdventureRecord& adventure);
AdventureRecord AdventureFromCreation(const CreationRecord& creation);
