/*
 * Checks the rules CharacterData keeps for its state: defaults of a new character, pages whose
 * lists may be held by an earlier page, clamping of the current page, index handling of items and
 * equipment, price totals that saturate, languages granted by modifier codes, copying,
 * battle-skill choice lists, and modifier totals with %…ボーナス and %魔力 references. The fixture
 * helpers build pages from seven-character flag strings and characters whose single class carries
 * a modifier code. Records go into the shared database before the character reads them. Many cases
 * feed out-of-range, negative or extreme input and check that it is absorbed rather than failing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

class CharacterDataTest : public CharacterFixture {
protected:
    // Titles P0, P1 and so on let a holder index be checked against the title the character
    // reports for it.
    static std::string PageTitle(std::size_t index) {
        std::string title = "P";
        title += std::to_string(index);
        return title;
    }

    // Pages described by their seven inherit flags ("0100000": flag 1 set),
    // titled P0, P1, ...
    static std::vector<PageData> Pages(const Strings& flags) {
        std::vector<PageData> pages;
        for (const std::string& text : flags) {
            PageData page;
            page.title = PageTitle(pages.size());
            // Character k of the string sets inherited[k], in the order of the holders list below;
            // each string needs at least kPageListKindCount characters.
            for (int k = 0; k < kPageListKindCount; ++k) page.inherited[k] = text[k] == '1' ? 1 : 0;
            pages.push_back(page);
        }
        return pages;
    }

    // A character whose only class carries the code, so that the code is in
    // its modifier table.
    static CharacterData WithCode(const std::string& code) {
        // AddOrReplace keeps a single 符号 record however often this is called, and its table field
        // is left empty.
        database.skills.AddOrReplace(ParseLine<SkillData>("符号,Cod::" + code));
        CharacterData character;
        character.SetSkills({ClassEntry("符号", 1)});
        return character;
    }

    // The code goes into the modifier field and the price becomes the first number after it.
    static WeaponData Weapon(const std::string& name, const std::string& code = "", int price = 0) {
        return ParseLine<WeaponData>(name + ":ソード:B:1H:1,0,10,10,0,0,0:" + code + ":" +
                                     std::to_string(price) + ",0,0:");
    }
};

TEST_F(CharacterDataTest, NewCharacterDefaults) {
    AddRecords(database.parts, {"頭:帽子", "右手:指輪", "左手:指輪"});
    const CharacterData character;
    ASSERT_EQ(character.GetPageCount(), 1);
    EXPECT_EQ(character.GetPageTitle(0), "基本");
    EXPECT_FALSE(character.IsTraitsStrengthened());  // unlike a new page
    EXPECT_EQ(character.GetCurrentPage(), 0);
    EXPECT_EQ(character.GetExperience(), 3000);
    EXPECT_EQ(character.GetMoney(), 1200);
    EXPECT_EQ(character.GetHonorTotal(), 0);
    EXPECT_EQ(character.GetCreationRecord().GetExperience(), 3000);
    EXPECT_EQ(character.GetCreationRecord().GetMoney(), 1200);
    EXPECT_TRUE(character.GetSkills().empty());
    EXPECT_EQ(character.GetWeaponCount(), 0);
    EXPECT_EQ(character.GetItemCount(), 0);
    EXPECT_TRUE(character.GetAdventureRecords().empty());
    // Parts follow the order of the database records.
    EXPECT_EQ(NamesOf(character.GetParts()), (Strings{"頭", "右手", "左手"}));
    const FairyContract contract = character.GetFairyContract();
    EXPECT_EQ(contract.level, 0);
    for (const auto& row : contract.rows) {
        for (int cell : row) EXPECT_EQ(cell, 0);
    }
    EXPECT_EQ(character.GetAbility("器用度"), 0);
}

TEST_F(CharacterDataTest, HolderPageIsTheNearestPageThatDoesNotInherit) {
    // For "walks back over several pages" with page 2 current: skills inherit on pages 2 and 1, so
    // the walk ends at page 0; accessories inherit on page 2 only, so page 1 holds them; every
    // other list is page 2's own. The feats flag also covers the secret feats, as the next test
    // shows.
    const struct {
        const char* label;
        Strings flags;
        int current;
        std::vector<int> holders;  // skills, feats, techniques, languages, weapons, armour, accessories
    } cases[] = {
        {"weapons inherited from page 0", {"0000000", "0000100", "0000000"}, 1, {1, 1, 1, 1, 0, 1, 1}},
        {"every page inherits: the first holds", {"1111111", "1111111", "1111111"}, 2, {0, 0, 0, 0, 0, 0, 0}},
        {"feats and secret techniques together", {"0000000", "0100000"}, 1, {1, 0, 1, 1, 1, 1, 1}},
        {"walks back over several pages", {"0000000", "1000000", "1000001"}, 2, {0, 2, 2, 2, 2, 2, 1}},
        {"the current page's own lists", {"0000000", "0000000", "0000000"}, 2, {2, 2, 2, 2, 2, 2, 2}},
        {"flags of the first page are ignored", {"1111111", "0000000"}, 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CharacterData character;
        character.SetPages(Pages(c.flags));
        character.SetCurrentPage(c.current);
        const std::vector<int> holders = {character.FindSkillPage(),     character.FindBattleSkillPage(),
                                          character.FindTechniquePage(), character.FindLanguagePage(),
                                          character.FindWeaponPage(),    character.FindProtectorPage(),
                                          character.FindOrnamentPage()};
        EXPECT_EQ(holders, c.holders);
        const Strings titles = {character.GetSkillPageTitle(),     character.GetBattleSkillPageTitle(),
                                character.GetTechniquePageTitle(), character.GetLanguagePageTitle(),
                                character.GetWeaponPageTitle(),    character.GetProtectorPageTitle(),
                                character.GetOrnamentPageTitle()};
        for (int k = 0; k < kPageListKindCount; ++k) EXPECT_EQ(titles[k], PageTitle(c.holders[k]));
    }
}

TEST_F(CharacterDataTest, ListOperationsActOnTheHolderPage) {
    AddRecords(database.battleSkills, {"強打,1,0:威力+1"});
    AddRecords(database.secretBattleSkills, {"秘剣,流派:命中力+1"});
    CharacterData character;
    character.SetPages(Pages({"0000000", "0100100", "0000000"}));
    character.SetCurrentPage(1);

    character.SetWeapon(0, Weapon("剣", "命中力+2"));
    character.EquipWeapon(0);
    character.SetBattleSkills(0, {"強打"});
    character.SetSecretBattleSkills({"秘剣"});
    EXPECT_EQ(character.GetWeaponPageTitle(), "P0");
    EXPECT_TRUE(character.IsWeaponEquipped(0));
    // 命中力 3 is the weapon's 2 plus the secret feat's 1; the weapon, the feat and the secret feat
    // were all written to page 0 although page 1 is current.
    EXPECT_EQ(character.GetRevisionTotal("命中力", ""), 3);
    EXPECT_EQ(character.GetRevisionTotal("威力", ""), 1);

    // The page iterator shows the stored pages, so the lists sit on page 0 and pages 1 and 2 stay
    // empty.
    const std::vector<PageData> pages = Drain(character.CreatePageIterator());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].weapons.Count(), 1);
    EXPECT_TRUE(pages[0].weapons.IsEquipped(0));
    EXPECT_EQ(pages[0].battleSkills.GetCodes(), Strings{"威力+1"});
    EXPECT_EQ(pages[0].secretBattleSkills.GetCodes(), Strings{"命中力+1"});
    for (int p = 1; p < 3; ++p) {
        EXPECT_EQ(pages[p].weapons.Count(), 0);
        EXPECT_TRUE(pages[p].battleSkills.GetCodes().empty());
        EXPECT_TRUE(pages[p].secretBattleSkills.GetCodes().empty());
    }

    // Page 2 keeps its own lists: nothing of page 0 is in force there.
    character.SetCurrentPage(2);
    EXPECT_EQ(character.GetWeaponCount(), 0);
    EXPECT_EQ(character.GetRevisionTotal("命中力", ""), 0);
    EXPECT_TRUE(Drain(character.CreateSecretBattleSkillIterator()).empty());
}

TEST_F(CharacterDataTest, CurrentPageAlwaysNamesAPage) {
    CharacterData character;
    character.SetPages(Pages({"0000000", "0000000", "0000000"}));
    // Requests past the last page clamp to it, and any negative request to page 0.
    const struct {
        int requested;
        int current;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {100, 2}, {-1, 0}, {INT_MIN, 0}};
    for (const auto& c : cases) {
        character.SetCurrentPage(c.requested);
        EXPECT_EQ(character.GetCurrentPage(), c.current) << c.requested;
    }

    // Fewer pages than the index: the index is left for the caller to set,
    // and the last page stands in for it meanwhile.
    character.SetCurrentPage(2);
    character.SetPages(Pages({"0000000", "0000000"}));
    // With two pages the stored index 2 reads as 1, and the URL, the weapon and the weapon page
    // title below all go to page 1.
    EXPECT_EQ(character.GetCurrentPage(), 1);
    EXPECT_EQ(character.GetWeaponPageTitle(), "P1");
    character.SetUrlLink(UrlReference(URLData(), "9"));
    EXPECT_EQ(character.GetUrlLink().page, "9");
    character.SetWeapon(0, Weapon("剣"));
    EXPECT_EQ(character.GetWeaponCount(), 1);
    // GetPageTitle returns an empty title for an index outside the pages on either side.
    EXPECT_EQ(character.GetPageTitle(2), "");
    EXPECT_EQ(character.GetPageTitle(-1), "");

    // A character never loses its last page.
    character.SetPages({});
    // The empty list is ignored: both pages stay, rather than a single default page.
    EXPECT_EQ(character.GetPageCount(), 2);
}

TEST_F(CharacterDataTest, UrlLinkBelongsToTheCurrentPage) {
    CharacterData character;
    character.SetPages(Pages({"0000000", "1111111"}));
    character.SetCurrentPage(1);
    character.SetUrlLink(UrlReference(ParseLine<URLData>("本,http://example/b?p=[番号]&q=[番号]"), "42"));
    // Every [番号] is replaced. The link lives on page 1 even though page 1 inherits all seven
    // kinds, so it is not one of the inherited lists.
    EXPECT_EQ(character.GetUrl(), "http://example/b?p=42&q=42");
    EXPECT_EQ(character.GetFirstPage().GetReference().url.name, "");  // not inherited
    character.SetCurrentPage(0);
    EXPECT_EQ(character.GetUrl(), "");
}

TEST_F(CharacterDataTest, SetFairyContractClearsRowsAtAndAboveTheTamerLevel) {
    const struct {
        int level;
        int rowsKept;
    } cases[] = {{3, 3}, {0, 0}, {15, 15}, {-4, 0}, {99, 15}};
    // Rows from index level upward are cleared, so level 3 keeps rows 0 to 2. The level itself is
    // stored as given, even -4 or 99, and 99 keeps the same rows as 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        FairyContract contract;
        contract.level = c.level;
        for (auto& row : contract.rows) row.fill(1);
        CharacterData character;
        character.SetFairyContract(contract);
        const FairyContract stored = character.GetFairyContract();
        EXPECT_EQ(stored.level, c.level);
        for (int row = 0; row < kFairyContractLevels; ++row) {
            for (int cell : stored.rows[row]) EXPECT_EQ(cell, row < c.rowsKept ? 1 : 0) << row;
        }
    }
}

TEST_F(CharacterDataTest, CarriedItemsByIndex) {
    const auto item = [](const std::string& name) { return ParseLine<ItemData>(name + ":道具:10,0,0:"); };
    const auto names = [](const CharacterData& c) {
        Strings result;
        for (int i = 0; i < c.GetItemCount(); ++i) result.push_back(c.GetItem(i).name);
        return result;
    };
    CharacterData character;
    // Indexes outside the list append for both SetItem and InsertItem, so the list becomes C, A,
    // B, D, E.
    character.SetItem(5, item("A"));     // out of range: appends
    character.SetItem(-1, item("B"));    // so does a negative index
    character.InsertItem(0, item("C"));  // before item 0
    character.InsertItem(9, item("D"));  // appends
    character.InsertItem(-2, item("E"));
    EXPECT_EQ(names(character), (Strings{"C", "A", "B", "D", "E"}));
    // F replaces A and the swap of 0 and 4 gives E, F, B, D, C. Removing index 2 drops B; the
    // swaps naming 5 or -1, and the removals of 4 (after shrinking) and -1, change nothing.
    character.SetItem(1, item("F"));
    character.SwapItems(0, 4);
    character.SwapItems(0, 5);
    character.SwapItems(-1, 0);
    character.RemoveItem(2);
    character.RemoveItem(4);
    character.RemoveItem(-1);
    EXPECT_EQ(names(character), (Strings{"E", "F", "D", "C"}));
    // Reads outside the list give an item with an empty name.
    EXPECT_EQ(character.GetItem(4).name, "");
    EXPECT_EQ(character.GetItem(-1).name, "");
}

TEST_F(CharacterDataTest, TotalPriceCountsEverythingOwned) {
    AddRecords(database.parts, {"右手:指輪"});
    const struct {
        int quantity;
        int counted;
    } quantities[] = {{0, 1}, {1, 1}, {5, 5}, {-3, 1}};
    for (const auto& q : quantities) {
        SCOPED_TRACE(q.quantity);
        CharacterData character;
        character.SetWeapon(0, Weapon("剣", "", 100));
        character.SetWeapon(1, Weapon("槍", "", 200));
        character.EquipWeapon(1);
        character.SetProtector(0, ParseLine<ProtectorData>("鎧:金属鎧:B:10,0,5::1000,0,0:"));
        character.SetOrnament(0, ParseLine<OrnamentData>("指輪:指輪::30,0,0:"));
        character.SetOrnament(1, ParseLine<OrnamentData>("腕輪:指輪::7,0,0:"));
        character.EquipOrnament("右手", 0);
        ItemData item = ParseLine<ItemData>("保存食:食料:50,0,0:");
        item.quantity = q.quantity;
        character.SetItem(0, item);
        // Every weapon and accessory counts whether equipped or not: 100 + 200 + 1000 + 30 + 7,
        // plus the food.
        EXPECT_EQ(character.GetTotalPrice(), 100 + 200 + 1000 + 30 + 7 + 50 * q.counted);
    }

    CharacterData rich;
    ItemData gold = ParseLine<ItemData>("金塊:財宝:2147483647,0,0:");
    gold.quantity = INT_MAX;
    for (int i = 0; i < 3; ++i) rich.SetItem(i, gold);
    rich.SetWeapon(0, Weapon("剣", "", INT_MAX));
    // Three stacks of INT_MAX pieces at INT_MAX each, plus an INT_MAX weapon, far exceed int, and
    // the total stops at INT_MAX instead of wrapping.
    EXPECT_EQ(rich.GetTotalPrice(), INT_MAX);
    gold.price = INT_MIN;
    for (int i = 0; i < 3; ++i) rich.SetItem(i, gold);
    rich.ClearWeapons();
    // With price INT_MIN the total stops at INT_MIN in the same way.
    EXPECT_EQ(rich.GetTotalPrice(), INT_MIN);
}

TEST_F(CharacterDataTest, EffectiveLanguagesAddWhatCodesGrant) {
    AddRecords(database.languages,
               {"交易共通語:会話読文", "魔動機文明語:会話読文", "妖精語:会話", "魔法文明語:読文"});
    CharacterData character = WithCode(
        "言語+魔動機文明語(会話),言語+魔動機文明語(読文),言語+妖精語(会話),言語+妖精語(読文),"
        "言語+魔法文明語(会話),言語+魔法文明語,言語+未知語");
    // The page holds 交易共通語 with both bits and 魔法文明語 with neither.
    character.SetLanguages({{database.languages.FindByName("交易共通語"), LanguageBits("11")},
                            {database.languages.FindByName("魔法文明語"), LanguageBits("00")}});
    // The page's two entries come first, then what the codes grant, in code order: (会話) appends
    // 魔動機文明語 and (読文) adds to that same entry. In these cases a bit is only added where the
    // database record allows it, so 妖精語 gets speech only and the plain 言語+魔法文明語 adds the reading
    // it allows; 未知語 yields a nameless entry with no bits.
    const std::vector<LanguageEntry> languages = character.GetEffectiveLanguages();
    const struct {
        const char* name;
        bool speak, read;
    } expected[] = {
        {"交易共通語", true, true},
        {"魔法文明語", false, true},   // cannot be spoken: (会話) adds nothing, the plain item adds reading
        {"魔動機文明語", true, true},  // (会話) appends it, (読文) adds to the same entry
        {"妖精語", true, false},       // cannot be read
        {"", false, false},            // a name the database does not hold
    };
    ASSERT_EQ(languages.size(), std::size(expected));
    for (std::size_t i = 0; i < languages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(languages[i].first.name, expected[i].name);
        EXPECT_EQ(languages[i].second.test(kLanguageSpeakBit), expected[i].speak);
        EXPECT_EQ(languages[i].second.test(kLanguageReadBit), expected[i].read);
    }
    // The page's own list is not changed.
    EXPECT_EQ(character.GetLanguages().size(), 2u);
    EXPECT_EQ(character.GetLanguages()[1].second, LanguageBits("00"));
}

TEST_F(CharacterDataTest, ALanguageFlagWithoutValueAddsANamelessEntry) {
    AddRecords(database.languages, {"交易共通語:会話読文"});
    // A flag with no value still adds one entry, nameless and empty, and the database's language
    // is not added.
    const std::vector<LanguageEntry> languages = WithCode("言語").GetEffectiveLanguages();
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].first.name, "");
    EXPECT_TRUE(languages[0].second.none());
}

TEST_F(CharacterDataTest, AssignmentCopiesEverything) {
    CharacterData target;  // built before the database had body parts
    AddRecords(database.parts, {"右手:指輪", "腕:腕輪"});
    AddRecords(database.skills, {"多腕,Arm::部位+腕,HP+2"});
    CharacterData source;
    source.SetNickname("ソ表");
    source.SetSkills({ClassEntry("多腕", 1)});
    FairyContract contract;
    contract.level = 2;
    contract.rows[1][3] = 1;
    source.SetFairyContract(contract);
    source.SetItem(0, ParseLine<ItemData>("縄:道具:10,0,0:"));
    source.SetPages({source.GetFirstPage(), PageData()});
    source.SetCurrentPage(0);

    target = source;
    EXPECT_EQ(target.GetNickname(), "ソ表");
    // The target ends with the source's parts: those from the database, plus 腕2, the second 腕 that
    // the 多腕 class code adds.
    EXPECT_EQ(NamesOf(target.GetParts()), (Strings{"右手", "腕", "腕2"}));
    EXPECT_EQ(target.GetFairyContract().level, 2);
    EXPECT_EQ(target.GetFairyContract().rows[1][3], 1);
    // The class modifiers come along too: HP 2 from 多腕.
    EXPECT_EQ(target.GetRevisionTotal("HP", ""), 2);
    EXPECT_EQ(target.GetItem(0).name, "縄");
    EXPECT_EQ(target.GetPageCount(), 2);
    const CharacterData copy(target);
    EXPECT_EQ(NamesOf(copy.GetParts()), NamesOf(target.GetParts()));
}

TEST_F(CharacterDataTest, BattleSkillChoiceGroupsSecretTechniques) {
    AddRecords(database.revisedBattleSkills, {"改1,1,0:", "改2,1,0:"});
    AddRecords(database.battleSkills, {"強打,1,0:威力+1", "かばう,1,0:"});
    AddRecords(database.secretBattleSkills, {"秘A,流派X:", "秘B,流派Y:", "秘C,流派X:", "秘D,:"});
    CharacterData character;
    // A name of the other rules is kept by its name alone.
    character.SetBattleSkills(1, {"改2", "", "強打"});
    character.SetSecretBattleSkills({"秘C"});
    const BattleSkillChoice choice = character.GetBattleSkillChoice();
    // Passing 1 to SetBattleSkills sets revised, and the empty name is dropped from the chosen
    // list.
    EXPECT_EQ(choice.revised, 1);
    EXPECT_EQ(choice.chosenFeats, (Strings{"改2", "強打"}));
    EXPECT_EQ(choice.standardCandidates, (Strings{"強打", "かばう"}));
    EXPECT_EQ(choice.revisedCandidates, (Strings{"改1", "改2"}));
    EXPECT_EQ(choice.chosenSecretFeats, Strings{"秘C"});
    // Standard and revised candidates follow database order. Secret candidates are grouped by
    // school under "---school---" headers: 秘C joins 秘A under 流派X though 秘B lies between them, and
    // 秘D, with an empty school, gets a bare "------".
    EXPECT_EQ(choice.secretCandidates,
              (Strings{"---流派X---", "秘A", "秘C", "---流派Y---", "秘B", "------", "秘D"}));
}

TEST_F(CharacterDataTest, RevisionTotalsAndFlags) {
    const CharacterData character =
        WithCode("HP+3,HP-1,MP=0,(対魔法){回避力+1,生命抵抗力+2},(対物理)回避力+4,回避力+8,命中力+1+2,A-1+2");
    // HP+3 and HP-1 add to 2, and the braced group gives each inner item the 対魔法 qualifier.
    // 命中力+1+2 and A-1+2 count only their first value, 1 and -1.
    const struct {
        const char* key;
        const char* qualifiers;
        int total;
    } cases[] = {
        {"HP", "", 2},
        {"MP=0", "", 0},
        {"回避力", "", 8},  // conditional items are not part of the plain total
        {"回避力", "対魔法", 1},
        {"回避力", "対魔法,対物理", 5},  // the plain key's own values are not added
        {"回避力", ",対魔法,,", 1},
        {"生命抵抗力", "対魔法", 2},
        {"命中力", "", 1},
        {"A", "", -1},
        {"未知", "", 0},
    };
    // A qualifier list sums the items under each named qualifier and skips empty names: ",対魔法,,"
    // gives 1, and 対魔法,対物理 gives 1 + 4 = 5.
    for (const auto& c : cases) {
        EXPECT_EQ(character.GetRevisionTotal(c.key, c.qualifiers), c.total) << c.key << " / " << c.qualifiers;
    }
    // HasRevision matches whole items: MP=0 is one and MP alone is not, while the braced group
    // counts as (対魔法)回避力.
    EXPECT_TRUE(character.HasRevision("MP=0"));
    EXPECT_TRUE(character.HasRevision("(対魔法)回避力"));
    EXPECT_FALSE(character.HasRevision("MP"));
}

TEST_F(CharacterDataTest, ReferencesUseTheCurrentBonusesAndMagicPower) {
    AddRecords(database.bases, {"魔力[真語魔法]:ソーサラー/知力", "魔力[神聖魔法]:プリースト/精神力"});
    AddRecords(database.magicKinds, {"真語魔法:ソーサラー", "神聖魔法:プリースト"});
    AddRecords(database.skillTables, {"B表:500,1000,1000"});
    AddRecords(database.skills, {"ソーサラー,Sor:B表:", "プリースト,Pri:B表:魔力[神聖魔法]+3"});
    CharacterData character;
    // Each bonus used in this file is the ability divided by 6 with the remainder dropped, for
    // example 筋力 13 gives 2 and 器用度 7 gives 1.
    character.SetBaseValues({6, 6, 9});
    character.SetAbilityDice({1, 6, 7, 0, 9, 3});  // 器用度 7, 筋力 13, 知力 18, 精神力 12
    character.SetSkills({ClassEntry("ソーサラー", 2), ClassEntry("プリースト", 3)});
    // 真語魔法 2 + 3 = 5; 神聖魔法 3 + 2 + 3 = 8: the highest counts.
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"+%筋力ボーナス", "+2"},
        {"-%器用度ボーナス", "-1"},
        {"+%魔力", "+8"},
        {"a%知力ボーナスb%知力ボーナス", "a3b3"},
        {"+%体力ボーナス", "+%体力ボーナス"},  // not an ability
        {"HP+1", "HP+1"},
    };
    // Each %…ボーナス is replaced by its number and %魔力 by the highest magic power; a name that is not
    // an ability stays as written.
    for (const auto& c : cases) EXPECT_EQ(character.ExpandReferences(c.text), c.expanded) << c.text;
    // Each text is summed after expansion, and "+x" has no number, so it adds 0: 2 + 1 - 8 = -5.
    EXPECT_EQ(character.SumRevisionValues({"+%筋力ボーナス", "+1", "-%魔力", "+x"}), 2 + 1 - 8);
    // Only items with the key count: [威力] gives 2 + 1 = 3.
    EXPECT_EQ(character.EvaluateRevision("[威力]+%筋力ボーナス,[威力]+1", "", "[威力]"), 3);
    // With qualifier 射撃 only the qualified item counts, the 知力 bonus of 3, and the plain +1 is
    // left out.
    EXPECT_EQ(character.EvaluateRevision("(射撃)命中力+%知力ボーナス,命中力+1", "射撃", "命中力"), 3);
}

// A negative bonus pasted after a sign folds into it: "+" and -1 read as
// -1, not as "+-1", which counts 0.
TEST_F(CharacterDataTest, NegativeReferenceFoldsIntoItsSign) {
    CharacterData character = WithCode("HP+%器用度ボーナス,MP-%器用度ボーナス");
    // With zero base values, the abilities in the comment below come straight from the dice.
    character.SetBaseValues({0, 0, 0});
    character.SetAbilityDice({-6, 0, 12, 0, 0, 0});  // 器用度 -6: bonus -1; 筋力 12: bonus 2
    ASSERT_EQ(character.GetAbilityBonus("器用度", 0), -1);
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"+%器用度ボーナス", "-1"},
        {"-%器用度ボーナス", "+1"},
        {"HP+%器用度ボーナス,MP-%器用度ボーナス", "HP-1,MP+1"},
        {"%器用度ボーナス", "-1"},
        {"x%器用度ボーナス", "x-1"},
        {"+%筋力ボーナス", "+2"},
        {"+%器用度ボーナス+%器用度ボーナス", "-1-1"},
    };
    // A sign in front of the reference absorbs the bonus's own sign, so - and -1 give +1. With no
    // sign, or after a letter, the bonus is pasted as -1.
    for (const auto& c : cases) EXPECT_EQ(character.ExpandReferences(c.text), c.expanded) << c.text;
    // -1 + 1 - 1 = -1.
    EXPECT_EQ(character.SumRevisionValues({"+%器用度ボーナス", "-%器用度ボーナス", "+%器用度ボーナス"}), -1);
    EXPECT_EQ(character.EvaluateRevision("HP+%器用度ボーナス", "", "HP"), -1);
    EXPECT_EQ(character.GetRevisionTotal("HP", ""), -1);
    EXPECT_EQ(character.GetRevisionTotal("MP", ""), 1);
}

TEST_F(CharacterDataTest, MagicReferenceIsNeverNegative) {
    CharacterData character;
    EXPECT_EQ(character.ExpandReferences("+%魔力"), "+0");  // no magic kind at all

    AddRecords(database.bases, {"魔力[真語魔法]:ソーサラー/知力"});
    AddRecords(database.magicKinds, {"真語魔法:ソーサラー"});
    AddRecords(database.skills, {"ソーサラー,Sor::魔力-20"});
    character.SetSkills({ClassEntry("ソーサラー", 1)});
    ASSERT_LT(character.GetMagicPower("真語魔法"), 0);
    // A magic power of less than zero still expands as +0.
    EXPECT_EQ(character.ExpandReferences("+%魔力"), "+0");
}

// A bonus whose modifier refers to another bonus: the inner reference is
// not expanded while the outer one is computed, so it counts 0.
TEST_F(CharacterDataTest, ReferenceInsideABonusStopsAtTheGuard) {
    CharacterData character =
        WithCode("器用度ボーナス+%筋力ボーナス,筋力ボーナス+%器用度ボーナス,知力ボーナス+%知力ボーナス");
    character.SetBaseValues({6, 6, 6});
    character.SetAbilityDice({6, 0, 12, 0, 6, 0});  // 器用度 12, 筋力 18, 知力 12
    const struct {
        const char* ability;
        int bonus;
    } cases[] = {
        {"器用度", 2 + 3},  // own 2, plus 筋力's 3 (whose own reference counts 0)
        {"筋力", 3 + 2},
        {"知力", 2 + 2},  // refers to itself once
    };
    for (int round = 0; round < 2; ++round) {  // the guard is clear again afterwards
        for (const auto& c : cases) EXPECT_EQ(character.GetAbilityBonus(c.ability, 0), c.bonus) << c.ability;
    }
    // Expanded on its own, the reference is computed under the guard itself.
    EXPECT_EQ(character.ExpandReferences("+%器用度ボーナス"), "+2");
}

TEST_F(CharacterDataTest, IndexesOutsideTheListsChangeNothing) {
    CharacterData character;
    character.SetWeapon(0, Weapon("剣", "威力+1"));
    character.EquipWeapon(0);
    character.SetWeapon(-1, Weapon("槍"));  // appends
    // For -1, 2 and INT_MAX every getter returns an empty entry and every change is ignored,
    // including the swap with 0 and equipping an ornament at 右手.
    for (int index : {-1, 2, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(character.GetWeapon(index).name, "");
        EXPECT_FALSE(character.IsWeaponEquipped(index));
        character.EquipWeapon(index);
        character.UnequipWeapon(index);
        character.RemoveWeapon(index);
        character.SwapWeapons(index, 0);
        EXPECT_EQ(character.GetProtector(index).name, "");
        character.RemoveProtector(index);
        EXPECT_EQ(character.GetOrnament(index).name, "");
        character.RemoveOrnament(index);
        character.EquipOrnament("右手", index);
    }
    // Both weapons remain in order and 剣 is still equipped, so its 威力+1 still counts.
    EXPECT_EQ(character.GetWeaponCount(), 2);
    EXPECT_EQ(character.GetWeapon(1).name, "槍");
    EXPECT_EQ(character.GetRevisionTotal("威力", ""), 1);
}

TEST_F(CharacterDataTest, SettersThatRecalculate) {
    AddRecords(database.traits, {"暗視:暗視"});
    AddRecords(database.techniques, {"ガゼルフット:練技:回避力+1"});
    CharacterData character;
    character.SetRace(ParseLine<TribeData>("エルフ,エ:暗視:2d,2d,1d,2d,2d,2d"));
    // SetRace updates the modifiers at once, so the race's 暗視 is found without any other call.
    EXPECT_TRUE(character.HasRevision("暗視"));
    EXPECT_EQ(character.GetRace().shortLabel, "エ");
    character.SetTechniques({{"練技", {database.techniques.FindByName("ガゼルフット")}}});
    // SetTechniques does the same: ガゼルフット's 回避力+1 counts straight away.
    EXPECT_EQ(character.GetRevisionTotal("回避力", ""), 1);
    EXPECT_EQ(Drain(character.CreateTechniqueIterator()).size(), 1u);
    character.SetFaith(ParseLine<FaithData>("始祖神"));
    EXPECT_EQ(character.GetFaith().name, "始祖神");
}

}  // namespace
