#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "character/Abilities.h"
#include "character/DialogRecords.h"
#include "character/ItemLists.h"
#include "character/PageData.h"
#include "character/Picture.h"
#include "character/RevisionTable.h"
#include "character/SkillLists.h"
#include "records/CharacterRecords.h"
#include "records/EquipmentRecords.h"
#include "records/Iterator.h"

struct CharacterFileRead;
class MagicKindData;

// One player character. Its lists live in its pages: the list of a kind in
// force is that of the holder page, the nearest page at or before the
// current one that does not inherit that kind (the first page when all of
// them inherit). Every list change ends in a rebuild of the derived state
// (modifier table, automatic combat feats, body parts), from which every
// derived value is computed on request.
class CharacterData {
public:
    CharacterData();
    CharacterData(const CharacterData&) = default;
    CharacterData(CharacterData&&) noexcept = default;
    CharacterData& operator=(const CharacterData&) = default;
    CharacterData& operator=(CharacterData&&) noexcept = default;

    // The session copy overrides these three, in this slot order, and every
    // derived value goes through them.
    virtual int GetAbility(const std::string& name) const;
    virtual int GetAbilityBonus(const std::string& name, int extra) const;
    virtual int GetLimitedMove() const;

    virtual ~CharacterData() = default;

    // Which character this is: kept by copies and by assignment from one,
    // new for every new character, never saved. The session window follows
    // a character by it, whatever vector slot the character moves to.
    std::uint64_t GetIdentity() const { return identity_; }

    // Personal data.
    std::string GetNickname() const { return nickname_; }
    void SetNickname(const std::string& text) { nickname_ = text; }
    std::string GetName() const { return name_; }
    void SetName(const std::string& text) { name_ = text; }
    std::string GetTitle() const { return title_; }
    void SetTitle(const std::string& text) { title_ = text; }
    std::string GetAge() const { return age_; }
    void SetAge(const std::string& text) { age_ = text; }
    std::string GetImpurity() const { return impurity_; }
    void SetImpurity(const std::string& text) { impurity_ = text; }
    std::string GetMemo() const { return memo_; }
    void SetMemo(const std::string& text) { memo_ = text; }
    SexData GetSex() const { return sex_; }
    void SetSex(const SexData& sex) { sex_ = sex; }
    TribeData GetRace() const { return race_; }
    void SetRace(const TribeData& race);  // recalculates: the race traits
    BirthData GetBirth() const { return birth_; }
    void SetBirth(const BirthData& birth) { birth_ = birth; }
    FaithData GetFaith() const { return faith_; }
    void SetFaith(const FaithData& faith);  // the name only
    std::string GetPictureFile() const { return portrait_.fileName; }
    // The user's choice: loaded whatever it names.
    void SetPicture(const std::string& path) { portrait_.Load(path); }
    // A path read from a character file, which may come from another
    // player: always kept and written back, but a network or device path is
    // not opened until the user picks it (SetPicture).
    void RestorePicture(const std::string& path);
    bool HasPicture() const { return portrait_.HasImage(); }
    // The portrait stretched into the rectangle; nothing without an image.
    void DrawPicture(HDC__* target, int x, int y, int width, int height) const {
        portrait_.Draw(target, x, y, width, height);
    }

    // Ability inputs, read live by the derived values.
    BaseValues GetBaseValues() const { return baseValues_; }
    void SetBaseValues(const BaseValues& values) { baseValues_ = values; }
    AbilityValues GetAbilityDice() const { return abilityDice_; }
    void SetAbilityDice(const AbilityValues& values) { abilityDice_ = values; }
    AbilityValues GetGrowth() const { return growth_; }
    void SetGrowth(const AbilityValues& values) { growth_ = values; }
    int GetGrowthTotal() const;

    // Experience, money and honour.
    int GetExperience() const { return experience_; }
    void SetExperience(int value) { experience_ = value; }
    int GetMoney() const { return money_; }
    void SetMoney(int value) { money_ = value; }
    int GetHonorTotal() const { return honorTotal_; }
    void SetHonorTotal(int value) { honorTotal_ = value; }
    int GetHonorUsed() const { return honorUsed_; }
    void SetHonorUsed(int value) { honorUsed_ = value; }
    int GetHonorBalance() const;

    // History; the recomputation from it is RecalcFromHistory.
    CreationRecord GetCreationRecord() const { return creation_; }
    void SetCreationRecord(const CreationRecord& record) { creation_ = record; }
    const std::vector<AdventureRecord>& GetAdventureRecords() const { return adventures_; }
    void SetAdventureRecords(const std::vector<AdventureRecord>& records) { adventures_ = records; }
    void ClearAdventureRecords() { adventures_.clear(); }

    // Pages. The current page index always names a page when read: an
    // index left beyond the pages (by SetPages) counts as the last page.
    int GetCurrentPage() const;
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    void SetCurrentPage(int index);
    bool IsTraitsStrengthened() const;
    std::string GetPageTitle(int index) const;
    PageData GetFirstPage() const { return pages_.front(); }
    void SetPages(const std::vector<PageData>& pages);
    void SetPages(std::vector<PageData>&& pages);
    Iterator<PageData>* CreatePageIterator() const;
    UrlReference GetUrlLink() const;
    void SetUrlLink(const UrlReference& link);
    std::string GetUrl() const;

    // Holder pages and their titles.
    int FindSkillPage() const { return FindHolderPage(kSkillPageKind); }
    int FindBattleSkillPage() const { return FindHolderPage(kBattleSkillPageKind); }
    int FindTechniquePage() const { return FindHolderPage(kTechniquePageKind); }
    int FindLanguagePage() const { return FindHolderPage(kLanguagePageKind); }
    int FindWeaponPage() const { return FindHolderPage(kWeaponPageKind); }
    int FindProtectorPage() const { return FindHolderPage(kProtectorPageKind); }
    int FindOrnamentPage() const { return FindHolderPage(kOrnamentPageKind); }
    std::string GetSkillPageTitle() const { return pages_[FindSkillPage()].title; }
    std::string GetBattleSkillPageTitle() const { return pages_[FindBattleSkillPage()].title; }
    std::string GetTechniquePageTitle() const { return pages_[FindTechniquePage()].title; }
    std::string GetLanguagePageTitle() const { return pages_[FindLanguagePage()].title; }
    std::string GetWeaponPageTitle() const { return pages_[FindWeaponPage()].title; }
    std::string GetProtectorPageTitle() const { return pages_[FindProtectorPage()].title; }
    std::string GetOrnamentPageTitle() const { return pages_[FindOrnamentPage()].title; }

    // Classes, combat feats, secret techniques, techniques, languages.
    SkillList GetSkillList() const { return pages_[FindSkillPage()].skills; }
    const std::vector<SkillEntry>& GetSkills() const { return pages_[FindSkillPage()].skills.GetSkills(); }
    Iterator<SkillEntry>* CreateSkillIterator() const;
    void SetSkills(const std::vector<SkillEntry>& skills);
    BattleSkillList GetBattleSkillList() const { return pages_[FindBattleSkillPage()].battleSkills; }
    Iterator<BattleSkillData>* CreateBattleSkillIterator() const;
    void SetBattleSkills(int revised, const std::vector<std::string>& names);
    SecretBattleSkillList GetSecretBattleSkillList() const {
        return pages_[FindBattleSkillPage()].secretBattleSkills;
    }
    Iterator<SecretBattleSkillData>* CreateSecretBattleSkillIterator() const;
    void SetSecretBattleSkills(const std::vector<std::string>& names);
    Iterator<AutoBattleSkillData>* CreateAutoBattleSkillIterator() const;
    TechniqueMap GetTechniqueMap() const { return pages_[FindTechniquePage()].techniques; }
    const TechniqueGroups& GetTechniques() const { return pages_[FindTechniquePage()].techniques.GetTechniques(); }
    Iterator<TechniqueGroup>* CreateTechniqueIterator() const;
    void SetTechniques(const TechniqueGroups& techniques);
    const std::vector<LanguageEntry>& GetLanguages() const {
        return pages_[FindLanguagePage()].languages.GetLanguages();
    }
    void SetLanguages(const std::vector<LanguageEntry>& languages);
    std::vector<LanguageEntry> GetEffectiveLanguages() const;

    // Weapons and armour; each change but a swap recalculates.
    WeaponList GetWeaponList() const { return pages_[FindWeaponPage()].weapons; }
    int GetWeaponCount() const { return pages_[FindWeaponPage()].weapons.Count(); }
    WeaponData GetWeapon(int index) const;
    bool IsWeaponEquipped(int index) const;
    void SetWeapon(int index, const WeaponData& weapon);
    void RemoveWeapon(int index);
    void EquipWeapon(int index);
    void UnequipWeapon(int index);
    void ClearWeapons();
    void SwapWeapons(int first, int second);
    ProtectorList GetProtectorList() const { return pages_[FindProtectorPage()].protectors; }
    int GetProtectorCount() const { return pages_[FindProtectorPage()].protectors.Count(); }
    ProtectorData GetProtector(int index) const;
    bool IsProtectorEquipped(int index) const;
    void SetProtector(int index, const ProtectorData& protector);
    void RemoveProtector(int index);
    void EquipProtector(int index);
    void UnequipProtector(int index);
    void ClearProtectors();
    void SwapProtectors(int first, int second);

    // Accessories: the carried ones by index, the worn ones by body part.
    OrnamentList GetOrnamentList() const { return pages_[FindOrnamentPage()].ornaments; }
    int GetOrnamentCount() const { return pages_[FindOrnamentPage()].ornaments.Count(); }
    OrnamentData GetOrnament(int index) const;
    OrnamentData GetEquippedOrnament(const std::string& part) const;
    void SetOrnament(int index, const OrnamentData& ornament);
    void RemoveOrnament(int index);
    void SwapOrnaments(int first, int second);
    void EquipOrnament(const std::string& part, int index);
    void UnequipOrnament(const std::string& part);
    // Takes off the accessory worn on the part, named or not: its index
    // among the carried ones, -1 when the part wears none.
    int TakeOffOrnament(const std::string& part);
    // What the part wears becomes the accessory, without taking anything
    // off: a part that the old one added keeps what it wears while the new
    // one adds it too. Nothing happens when the part wears none.
    void SetEquippedOrnament(const std::string& part, const OrnamentData& ornament);
    void ClearOrnaments();
    const std::vector<PartData>& GetParts() const { return *parts_; }

    // Carried items: the character's own, carrying no codes.
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    ItemData GetItem(int index) const;
    void SetItem(int index, const ItemData& item);
    void InsertItem(int index, const ItemData& item);
    void RemoveItem(int index);
    void SwapItems(int first, int second);
    int GetTotalPrice() const;

    // The dialogs' exchange records.
    FairyContract GetFairyContract() const { return fairyContract_; }
    void SetFairyContract(const FairyContract& contract);
    BattleSkillChoice GetBattleSkillChoice() const;

    // The character file. Save writes the current format: 1 when the file
    // was written, 0 when not. Load reads a file into a default character,
    // the token files before version 1500 through LoadLegacy: 0 when the
    // file does not open (the character is unchanged), else 1.
    int Save(const std::string& path) const;
    int Load(const std::string& path);
    int LoadLegacy(const std::string& path);
    // Load, telling besides whether the file read cleanly and what the
    // writer would write for the character read (CharacterFileReader.h).
    int Load(const std::string& path, CharacterFileRead& read);
    // What Save writes, line ends as LF (CR LF on disk).
    std::string FileText() const;

    // Rebuilds of the derived state and the history sums.
    void Recalculate();
    void UpdateAutoBattleSkills();
    void RebuildParts();
    void RecalcFromHistory();
    int GetUsedExperience() const;
    int GetRemainingExperience() const;

    // The modifier table and the evaluation of modifier values.
    bool HasRevision(const std::string& key) const { return revisionTable_.Contains(key); }
    std::string ExpandReferences(std::string text) const;
    int SumRevisionValues(const std::vector<std::string>& values) const;
    int GetRevisionTotal(const std::string& key, const std::string& qualifiers) const;
    int EvaluateRevision(const std::string& code, const std::string& conditions,
                         const std::string& key) const;

    // Derived values.
    int GetMove() const;
    int GetFullMove() const;
    int GetHP() const;
    int GetMagicLevelTotal() const;
    int GetMP() const;
    int GetReduction(const std::string& kind) const;
    int GetSkillLevel(const std::string& name) const;
    std::vector<std::string> GetBaseCandidates(std::vector<std::string> candidates,
                                               const std::string& key) const;
    std::string FindBestBase(const std::string& check, int extra) const;
    std::string FindBestJudgeBase(const std::string& check, int extra) const;
    int GetBaseLevel(const std::string& check, int extra) const;
    int GetBaseBonus(const std::string& check, int extra) const;
    int GetCheckValue(const std::string& check) const;
    int GetEvasionLevel() const;
    int GetEvasionBonus() const;
    bool KnowsMagicKind(const MagicKindData& kind) const;
    int GetMagicPower(const std::string& kind) const;
    int GetCastingValue(const std::string& kind) const;
    int GetMagicDamage(const std::string& kind) const;
    int GetHealing(const std::string& kind) const;

    // Values of the holder pages' weapons and armour by index (a default
    // record out of range), and the evasion and defence totals.
    int GetWeaponRequiredStrengthRevision(int index) const;
    int GetWeaponRequiredStrength(int index) const;
    int GetWeaponPowerRevision(int index) const;
    int GetWeaponPower(int index) const;
    int GetWeaponCriticalRevision(int index) const;
    int GetWeaponCritical(int index) const;
    int GetWeaponRangeRevision(int index) const;
    int GetWeaponRange(int index) const;
    int GetWeaponMagazineRevision(int index) const;
    int GetWeaponMagazine(int index) const;
    int GetWeaponAccuracyRevision(int index) const;
    int GetWeaponAccuracySkillPart(int index) const;
    int GetWeaponAccuracyAbilityPart(int index) const;
    int GetWeaponAccuracy(int index) const;
    int GetWeaponExtraDamageRevision(int index) const;
    int GetWeaponExtraDamageSkillPart(int index) const;
    int GetWeaponExtraDamageAbilityPart(int index) const;
    int GetWeaponExtraDamage(int index) const;
    int GetProtectorDefenseRevision(int index) const;
    int GetProtectorDefense(int index) const;
    int GetProtectorRequiredStrengthRevision(int index) const;
    int GetProtectorRequiredStrength(int index) const;
    int GetProtectorEvasionRevision(int index) const;
    int GetProtectorEvasion(int index) const;
    int GetArmorEvasion() const;
    int GetArmorDefense() const;
    int GetEvasion() const;
    int GetDefense() const;

    // Text exports. The writers give 1 when written, 0 when the file could
    // not be written.
    int WriteSheetText(const std::string& path) const;
    std::string MakeEntryText(int flag) const;
    std::string MakeEntryRow(int flag) const;
    std::string GetSummaryText() const;
    int WriteAdventureRecord(const std::string& path) const;

private:
    // The readers, each telling whether the file read cleanly when asked.
    int LoadFile(const std::string& path, CharacterFileRead* read);
    int LoadLegacyFile(const std::string& path, bool* clean, bool* namesKept = nullptr);
    // The file as the writer of an older line format (1500 on) would write
    // the character just read from one: each line where that version holds
    // it. From kCharacterFileVersion on, FileText.
    std::string FileText(int version) const;
    int FindHolderPage(int kind) const;
    // UpdateAutoBattleSkills without the recalculation, for a caller that
    // recalculates once afterwards.
    void RebuildAutoBattleSkills();
    std::string FindBest(const std::vector<std::string>& candidates, const std::string& check, int extra) const;
    // The level and the ability bonus of a chosen base "class/ability".
    int BaseLevelOf(const std::string& best) const;
    int BaseBonusOf(const std::string& best, int extra) const;

    static std::uint64_t NewIdentity();
    static std::shared_ptr<const std::vector<PartData>> BaseParts();
    // GetWeapon and GetProtector without the copy: a default record out of
    // range.
    const WeaponData& WeaponAt(int index) const;
    const ProtectorData& ProtectorAt(int index) const;
    long long TrainedWeaponCheck(const WeaponData& weapon, const std::string& key) const;

    std::uint64_t identity_ = NewIdentity();
    Picture portrait_;
    std::string nickname_;
    std::string name_;
    std::string title_;
    SexData sex_;
    std::string age_;
    std::string impurity_;
    TribeData race_;
    BirthData birth_;
    BaseValues baseValues_ = {};
    AbilityValues abilityDice_ = {};
    AbilityValues growth_ = {};
    FaithData faith_;
    int experience_ = 3000;
    int money_ = 1200;
    int honorUsed_ = 0;
    int honorTotal_ = 0;
    int currentPage_ = 0;
    std::vector<PageData> pages_;  // never empty
    std::vector<AutoBattleSkillData> autoBattleSkills_;
    // Never null. Lists of the same parts are shared: the list without
    // numbered copies is made once per state of the database's parts.
    std::shared_ptr<const std::vector<PartData>> parts_;
    std::vector<ItemData> items_;
    FairyContract fairyContract_;
    RevisionTable revisionTable_;
    std::string memo_;
    CreationRecord creation_;
    std::vector<AdventureRecord> adventures_;
    // Set only while SetCurrentPage rebuilds for another page: parts out of
    // view keep what they wear.
    bool switchingPage_ = false;
};
