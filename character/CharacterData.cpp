#include "character/CharacterData.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/Database.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"

namespace {

// One flag for the whole program: while a "%" reference is being computed,
// no further reference is expanded, so a bonus or magic power that itself
// reads a "%" value sees 0 there instead of recursing.
bool expandingReferences = false;

class ExpansionGuard {
public:
    ExpansionGuard() { expandingReferences = true; }
    ~ExpansionGuard() { expandingReferences = false; }
    ExpansionGuard(const ExpansionGuard&) = delete;
    ExpansionGuard& operator=(const ExpansionGuard&) = delete;
};

bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// A reference pasted after a sign takes the sign of its value with it:
// "+" and a bonus of -1 give "-1", "-" and -1 give "+1", as the value
// means; "+-1" would read as 0.
std::string ReplaceReference(const std::string& text, const std::string& reference, int value) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t found = FindText(text, reference, 0); found != std::string::npos;
         found = FindText(text, reference, from)) {
        result.append(text, from, found - from);
        if (value < 0 && !result.empty() && (result.back() == '+' || result.back() == '-')) {
            result.back() = result.back() == '+' ? '-' : '+';
            result += std::to_string(-static_cast<long long>(value));
        } else {
            result += ToString(value);
        }
        from = found + reference.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

// The list operations take unsigned indexes and treat anything beyond the
// end as out of range; a negative index must land there too.
unsigned ListIndex(int index) { return index < 0 ? static_cast<unsigned>(-1) : static_cast<unsigned>(index); }

}  // namespace

// Identities start at 1: 0 stands for "no character".
std::uint64_t CharacterData::NewIdentity() {
    static std::uint64_t last = 0;
    return ++last;
}

// The first page differs from a new page: its traits are not strengthened.
CharacterData::CharacterData() {
    PageData first;
    first.title = "基本";
    first.traitsStrengthened = false;
    pages_.push_back(std::move(first));
    RebuildParts();
}

// Opening such a path would make Windows connect to the host it names,
// only because a file was loaded.
void CharacterData::RestorePicture(const std::string& path) {
    if (IsNetworkOrDevicePath(path))
        portrait_.Keep(path);
    else
        portrait_.Load(path);
}

void CharacterData::SetRace(const TribeData& race) {
    race_ = race;
    Recalculate();
}

void CharacterData::SetFaith(const FaithData& faith) {
    faith_ = FaithData();
    faith_.name = faith.name;
}

int CharacterData::GetGrowthTotal() const {
    long long total = 0;
    for (int value : growth_) total += value;
    return ClampToInt(total);
}

int CharacterData::GetHonorBalance() const {
    return ClampToInt(static_cast<long long>(honorTotal_) - honorUsed_);
}

// SetPages may leave the stored index beyond the pages (the page editor
// selects a page afterwards); until then the last page stands in for it.
int CharacterData::GetCurrentPage() const { return std::clamp(currentPage_, 0, GetPageCount() - 1); }

// An index outside the pages selects the nearest page. Another page only
// changes what is in view: accessories on parts that the page does not have
// stay worn (RebuildParts). The same page chosen again, as after the pages
// were edited, rebuilds as any change does.
void CharacterData::SetCurrentPage(int index) {
    const int page = std::clamp(index, 0, GetPageCount() - 1);
    const bool anotherPage = page != GetCurrentPage();
    currentPage_ = page;
    struct ViewOnly {
        bool& flag;
        ViewOnly(bool& f, bool set) : flag(f) { flag = set; }
        ~ViewOnly() { flag = false; }
    } viewOnly(switchingPage_, anotherPage);
    UpdateAutoBattleSkills();
}

bool CharacterData::IsTraitsStrengthened() const { return pages_[GetCurrentPage()].traitsStrengthened; }

std::string CharacterData::GetPageTitle(int index) const {
    return InRange(index, pages_.size()) ? pages_[index].title : std::string();
}

// A character keeps at least one page, so an empty array changes nothing.
void CharacterData::SetPages(const std::vector<PageData>& pages) {
    if (pages.empty()) return;
    pages_ = pages;
}

void CharacterData::SetPages(std::vector<PageData>&& pages) {
    if (pages.empty()) return;
    pages_ = std::move(pages);
}

Iterator<PageData>* CharacterData::CreatePageIterator() const { return new VectorIterator<PageData>(pages_); }

UrlReference CharacterData::GetUrlLink() const { return pages_[GetCurrentPage()].reference; }

void CharacterData::SetUrlLink(const UrlReference& link) { pages_[GetCurrentPage()].reference = link; }

std::string CharacterData::GetUrl() const {
    const UrlReference& link = pages_[GetCurrentPage()].reference;
    return ReplaceAll(link.url.address, "[番号]", link.page);
}

int CharacterData::FindHolderPage(int kind) const {
    int page = GetCurrentPage();
    while (page > 0 && pages_[page].inherited[kind] != 0) --page;
    return page;
}

Iterator<SkillEntry>* CharacterData::CreateSkillIterator() const {
    return new VectorIterator<SkillEntry>(GetSkills());
}

void CharacterData::SetSkills(const std::vector<SkillEntry>& skills) {
    pages_[FindSkillPage()].skills.SetSkills(skills);
    UpdateAutoBattleSkills();
}

Iterator<BattleSkillData>* CharacterData::CreateBattleSkillIterator() const {
    BattleSkillList list = pages_[FindBattleSkillPage()].battleSkills;
    return list.CreateIterator();
}

void CharacterData::SetBattleSkills(int revised, const std::vector<std::string>& names) {
    pages_[FindBattleSkillPage()].battleSkills.SetSkills(revised, names);
    UpdateAutoBattleSkills();
}

Iterator<SecretBattleSkillData>* CharacterData::CreateSecretBattleSkillIterator() const {
    SecretBattleSkillList list = pages_[FindBattleSkillPage()].secretBattleSkills;
    return list.CreateIterator();
}

void CharacterData::SetSecretBattleSkills(const std::vector<std::string>& names) {
    pages_[FindBattleSkillPage()].secretBattleSkills.SetSkills(names);
    Recalculate();
}

Iterator<AutoBattleSkillData>* CharacterData::CreateAutoBattleSkillIterator() const {
    return new VectorIterator<AutoBattleSkillData>(autoBattleSkills_);
}

Iterator<TechniqueGroup>* CharacterData::CreateTechniqueIterator() const {
    return new MapIterator<std::string, std::vector<TechniqueData>>(GetTechniques());
}

void CharacterData::SetTechniques(const TechniqueGroups& techniques) {
    pages_[FindTechniquePage()].techniques.SetTechniques(techniques);
    Recalculate();
}

// Languages carry no codes: nothing to recalculate.
void CharacterData::SetLanguages(const std::vector<LanguageEntry>& languages) {
    pages_[FindLanguagePage()].languages.SetLanguages(languages);
}

// The page's languages plus those that codes grant with 言語+name, or with
// 言語+name(会話) or 言語+name(読文) for one skill only. A skill is granted
// only where the language's record allows it; bits are only ever added.
std::vector<LanguageEntry> CharacterData::GetEffectiveLanguages() const {
    std::vector<LanguageEntry> result = GetLanguages();
    if (!revisionTable_.Contains("言語")) return result;
    for (const std::string& value : revisionTable_.Get("言語")) {
        // A flag item 言語 has no value, hence no sign to drop.
        std::string language = value.empty() ? std::string() : value.substr(1);
        bool speak = true;
        bool read = true;
        if (const std::size_t cut = language.find("(会話)"); cut != std::string::npos) {
            language.erase(cut);
            read = false;
        } else if (const std::size_t cut2 = language.find("(読文)"); cut2 != std::string::npos) {
            language.erase(cut2);
            speak = false;
        }
        const auto held = std::find_if(result.begin(), result.end(), [&](const LanguageEntry& entry) {
            return entry.first.name == language;
        });
        if (held != result.end()) {
            if (speak && held->first.speakable) held->second.set(kLanguageSpeakBit);
            if (read && held->first.readable) held->second.set(kLanguageReadBit);
            continue;
        }
        const LanguageData* known = database.languages.Find(language);
        LanguageEntry entry(known ? *known : LanguageData(), LanguageBits());
        // An unknown language's default record allows both skills, yet it
        // is granted none.
        if (known) {
            entry.second.set(kLanguageSpeakBit, speak && entry.first.speakable);
            entry.second.set(kLanguageReadBit, read && entry.first.readable);
        }
        result.push_back(std::move(entry));
    }
    return result;
}

WeaponData CharacterData::GetWeapon(int index) const {
    return pages_[FindWeaponPage()].weapons.Get(ListIndex(index));
}

const WeaponData& CharacterData::WeaponAt(int index) const {
    static const WeaponData none;
    const auto& entries = pages_[FindWeaponPage()].weapons.entries;
    return InRange(index, entries.size()) ? entries[index].record : none;
}

bool CharacterData::IsWeaponEquipped(int index) const {
    return pages_[FindWeaponPage()].weapons.IsEquipped(ListIndex(index));
}

void CharacterData::SetWeapon(int index, const WeaponData& weapon) {
    pages_[FindWeaponPage()].weapons.Set(ListIndex(index), weapon);
    Recalculate();
}

void CharacterData::RemoveWeapon(int index) {
    pages_[FindWeaponPage()].weapons.Remove(ListIndex(index));
    Recalculate();
}

void CharacterData::EquipWeapon(int index) {
    pages_[FindWeaponPage()].weapons.Equip(ListIndex(index));
    Recalculate();
}

void CharacterData::UnequipWeapon(int index) {
    pages_[FindWeaponPage()].weapons.Unequip(ListIndex(index));
    Recalculate();
}

void CharacterData::ClearWeapons() {
    pages_[FindWeaponPage()].weapons.Clear();
    Recalculate();
}

// A swap changes no code, so there is nothing to recalculate.
void CharacterData::SwapWeapons(int first, int second) {
    pages_[FindWeaponPage()].weapons.Swap(ListIndex(first), ListIndex(second));
}

ProtectorData CharacterData::GetProtector(int index) const {
    return pages_[FindProtectorPage()].protectors.Get(ListIndex(index));
}

const ProtectorData& CharacterData::ProtectorAt(int index) const {
    static const ProtectorData none;
    const auto& entries = pages_[FindProtectorPage()].protectors.entries;
    return InRange(index, entries.size()) ? entries[index].record : none;
}

bool CharacterData::IsProtectorEquipped(int index) const {
    return pages_[FindProtectorPage()].protectors.IsEquipped(ListIndex(index));
}

void CharacterData::SetProtector(int index, const ProtectorData& protector) {
    pages_[FindProtectorPage()].protectors.Set(ListIndex(index), protector);
    Recalculate();
}

void CharacterData::RemoveProtector(int index) {
    pages_[FindProtectorPage()].protectors.Remove(ListIndex(index));
    Recalculate();
}

void CharacterData::EquipProtector(int index) {
    pages_[FindProtectorPage()].protectors.Equip(ListIndex(index));
    Recalculate();
}

void CharacterData::UnequipProtector(int index) {
    pages_[FindProtectorPage()].protectors.Unequip(ListIndex(index));
    Recalculate();
}

void CharacterData::ClearProtectors() {
    pages_[FindProtectorPage()].protectors.Clear();
    Recalculate();
}

void CharacterData::SwapProtectors(int first, int second) {
    pages_[FindProtectorPage()].protectors.Swap(ListIndex(first), ListIndex(second));
}

OrnamentData CharacterData::GetOrnament(int index) const {
    return pages_[FindOrnamentPage()].ornaments.Get(ListIndex(index));
}

OrnamentData CharacterData::GetEquippedOrnament(const std::string& part) const {
    return pages_[FindOrnamentPage()].ornaments.GetEquipped(part);
}

// The carried accessories carry no codes: no recalculation for them.
void CharacterData::SetOrnament(int index, const OrnamentData& ornament) {
    pages_[FindOrnamentPage()].ornaments.Set(ListIndex(index), ornament);
}

void CharacterData::RemoveOrnament(int index) {
    pages_[FindOrnamentPage()].ornaments.Remove(ListIndex(index));
}

void CharacterData::SwapOrnaments(int first, int second) {
    pages_[FindOrnamentPage()].ornaments.Swap(ListIndex(first), ListIndex(second));
}

void CharacterData::EquipOrnament(const std::string& part, int index) {
    pages_[FindOrnamentPage()].ornaments.Equip(part, ListIndex(index));
    Recalculate();
}

void CharacterData::UnequipOrnament(const std::string& part) {
    pages_[FindOrnamentPage()].ornaments.Unequip(part);
    Recalculate();
}

// A piece that adds a body part (a belt giving a second hand) takes off
// what that part wore too, after itself: the piece lies where the carried
// list ended, not necessarily at its end.
int CharacterData::TakeOffOrnament(const std::string& part) {
    if (pages_[FindOrnamentPage()].ornaments.worn.count(part) == 0) return -1;
    const int index = GetOrnamentCount();
    UnequipOrnament(part);
    return index;
}

void CharacterData::SetEquippedOrnament(const std::string& part, const OrnamentData& ornament) {
    OrnamentList& ornaments = pages_[FindOrnamentPage()].ornaments;
    if (ornaments.worn.count(part) == 0) return;
    ornaments.SetEquipped(part, ornament);
    Recalculate();
}

void CharacterData::ClearOrnaments() {
    pages_[FindOrnamentPage()].ornaments.Clear();
    Recalculate();
}

ItemData CharacterData::GetItem(int index) const {
    return InRange(index, items_.size()) ? items_[index] : ItemData();
}

void CharacterData::SetItem(int index, const ItemData& item) {
    if (InRange(index, items_.size()))
        items_[index] = item;
    else
        items_.push_back(item);
}

void CharacterData::InsertItem(int index, const ItemData& item) {
    if (InRange(index, items_.size()))
        items_.insert(items_.begin() + index, item);
    else
        items_.push_back(item);
}

void CharacterData::RemoveItem(int index) {
    if (InRange(index, items_.size())) items_.erase(items_.begin() + index);
}

void CharacterData::SwapItems(int first, int second) {
    if (InRange(first, items_.size()) && InRange(second, items_.size()))
        std::swap(items_[first], items_[second]);
}

// Every piece of equipment once, worn or not; a carried item once per piece,
// a quantity below 2 counting as one. Prices and quantities come from files:
// each product is taken wide and the running sum kept within the int range,
// so no number of items can overflow it.
int CharacterData::GetTotalPrice() const {
    long long total = static_cast<long long>(pages_[FindWeaponPage()].weapons.TotalPrice()) +
                      pages_[FindProtectorPage()].protectors.TotalPrice() +
                      pages_[FindOrnamentPage()].ornaments.TotalPrice();
    for (const ItemData& item : items_) {
        total = ClampToInt(total);
        total += static_cast<long long>(item.price) * (item.quantity < 2 ? 1 : item.quantity);
    }
    return ClampToInt(total);
}

// Contract rows above the tamer level cannot be held: they are cleared.
void CharacterData::SetFairyContract(const FairyContract& contract) {
    fairyContract_ = contract;
    for (int row = fairyContract_.RowsInForce(); row < kFairyContractLevels; ++row) {
        fairyContract_.rows[row].fill(0);
    }
}

BattleSkillChoice CharacterData::GetBattleSkillChoice() const {
    BattleSkillChoice choice;
    const PageData& holder = pages_[FindBattleSkillPage()];
    choice.revised = holder.battleSkills.IsRevised();
    BattleSkillList feats = holder.battleSkills;
    std::unique_ptr<Iterator<BattleSkillData>> chosen(feats.CreateIterator());
    while (chosen->HasNext()) choice.chosenFeats.push_back(chosen->Next().name);
    for (const BattleSkillData& feat : database.battleSkills.records)
        choice.standardCandidates.push_back(feat.name);
    for (const BattleSkillData& feat : database.revisedBattleSkills.records) {
        choice.revisedCandidates.push_back(feat.name);
    }
    SecretBattleSkillList secrets = holder.secretBattleSkills;
    std::unique_ptr<Iterator<SecretBattleSkillData>> secret(secrets.CreateIterator());
    while (secret->HasNext()) choice.chosenSecretFeats.push_back(secret->Next().name);

    // Groups in the order of their first record, each under its header.
    std::vector<std::pair<const std::string*, std::vector<const std::string*>>> groups;
    std::unordered_map<std::string_view, std::size_t> groupAt;
    for (const SecretBattleSkillData& record : database.secretBattleSkills.records) {
        const auto [at, added] = groupAt.try_emplace(record.group, groups.size());
        if (added) groups.emplace_back(&record.group, std::vector<const std::string*>());
        groups[at->second].second.push_back(&record.name);
    }
    for (const auto& [group, names] : groups) {
        choice.secretCandidates.push_back("---" + *group + "---");
        for (const std::string* name : names) choice.secretCandidates.push_back(*name);
    }
    return choice;
}

// References are replaced only while no other is being computed (see the
// guard above); an unexpanded reference then counts 0.
std::string CharacterData::ExpandReferences(std::string text) const {
    for (const char* ability : kAbilityNames) {
        const std::string reference = std::string("%") + ability + "ボーナス";
        if (text.find(reference) == std::string::npos || expandingReferences) continue;
        int bonus = 0;
        {
            ExpansionGuard guard;
            bonus = GetAbilityBonus(ability, 0);
        }
        text = ReplaceReference(text, reference, bonus);
    }
    if (text.find("%魔力") != std::string::npos && !expandingReferences) {
        int power = 0;
        {
            ExpansionGuard guard;
            for (const MagicKindData& kind : database.magicKinds.records)
                power = std::max(power, GetMagicPower(kind.name));
        }
        text = ReplaceReference(text, "%魔力", power);
    }
    return text;
}

int CharacterData::SumRevisionValues(const std::vector<std::string>& values) const {
    long long total = 0;
    for (const std::string& value : values) {
        total += value.find('%') != std::string::npos ? ToInt(ExpandReferences(value)) : ToInt(value);
    }
    return ClampToInt(total);
}

// With qualifiers only the conditional values "(q)key" count, not the plain
// key's own.
int CharacterData::GetRevisionTotal(const std::string& key, const std::string& qualifiers) const {
    if (qualifiers.empty()) return SumRevisionValues(revisionTable_.Get(key));
    long long total = 0;
    for (const std::string& qualifier : Split(qualifiers, ",", 0)) {
        if (!qualifier.empty()) total += SumRevisionValues(revisionTable_.Get("(" + qualifier + ")" + key));
    }
    return ClampToInt(total);
}

int CharacterData::EvaluateRevision(const std::string& code, const std::string& conditions,
                                    const std::string& key) const {
    if (code.find('%') == std::string::npos) return SumEffectModifier(code, conditions, key);
    return SumEffectModifier(ExpandReferences(code), conditions, key);
}
