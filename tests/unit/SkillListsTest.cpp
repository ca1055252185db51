/*
 * Tests the character skill lists. Battle skills are looked up by name in the standard or the
 * revised table. The lists also cover secret techniques, class skills with levels, technique
 * groups keyed by kind, and languages with their bits. Before each test, SetUp fills the shared
 * database's three battle-skill tables, and TearDown resets the database afterwards, so the lists'
 * look-ups see only these records. Each test fills a list through its setter, then reads it back
 * through GetCodes, IsKnown, Serialize or an iterator emptied by Drain. The last tests check that
 * iterators and copies keep their entries when a list changes, and that UpdateCodes rebuilds the
 * public codes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/SkillLists.h"
#include "records/Database.h"
#include "records/Iterator.h"
#include "records/TextUtil.h"

namespace {

using Texts = std::vector<std::string>;

// Builds a default record and fills it from one text line with the record's own Parse, so every
// record type used here must be default-constructible and parse from a string.
template <class T>
T Parsed(const std::string& line) {
    T record;
    record.Parse(line);
    return record;
}

// Collects the name of each record in order, so comparing the results also checks order and
// duplicates.
template <class T>
Texts NamesOf(const std::vector<T>& records) {
    Texts names;
    for (const T& record : records) names.push_back(record.name);
    return names;
}

// Collects each record's code in order; unknown battle-skill entries contribute an empty string
// here.
template <class T>
Texts CodesOf(const std::vector<T>& records) {
    Texts codes;
    for (const T& record : records) codes.push_back(record.code);
    return codes;
}

// A SkillEntry pairs the parsed class record with its level; the tests read them back as first and
// second.
SkillEntry Skill(const std::string& line, int level) { return {Parsed<SkillData>(line), level}; }

// The bit text sets the language's bits; per the test below, "10" gives reading without speaking
// and "01" speaking without reading.
LanguageEntry Language(const std::string& line, const char* bits) {
    return {Parsed<LanguageData>(line), LanguageBits(bits)};
}

class SkillLists : public ::testing::Test {
protected:
    // The standard table also receives a record whose name is empty, so a look-up of an empty name
    // would find a record; the empty-names case below relies on that record existing.
    void SetUp() override {
        ResetDatabaseForTests();
        // 強打 exists under both rules with different values; 受け流し only
        // under the standard rules, 見切り only under the revised ones.
        for (const char* line : {"強打,強,1:打撃+2", "受け流し,流,0:回避力+1", ",空,1:空の特技"})
            database.battleSkills.AddOrReplace(Parsed<BattleSkillData>(line));
        for (const char* line : {"見切り,見,1:回避力+2", "強打,強改,0:打撃+3"})
            database.revisedBattleSkills.AddOrReplace(Parsed<BattleSkillData>(line));
        // 影縫い and 霞斬り sit in different groups; the secret-technique test expects group 影流 and code
        // "(影縫い)命中力+2" for 影縫い.
        for (const char* line : {"霞斬り,一刀流:命中力+1", "影縫い,影流:(影縫い)命中力+2"})
            database.secretBattleSkills.AddOrReplace(Parsed<SecretBattleSkillData>(line));
    }
    // Resetting here keeps these records from reaching tests outside this fixture.
    void TearDown() override { ResetDatabaseForTests(); }
};

TEST_F(SkillLists, BattleSkillNamesAreLookedUpInTheTableOfTheGivenRules) {
    struct Case {
        const char* what;
        // Passed to SetSkills as given. Any non-zero value selects the revised table, and
        // IsRevised returns the value unchanged, so 2 and -1 come back as 2 and -1.
        int revised;
        Texts names;
        Texts entryNames, rowTexts, codes;
        std::vector<int> flags;
        std::vector<bool> known;
    } cases[] = {
        {"standard rules copy whole records", 0, {"強打", "受け流し"},
         {"強打", "受け流し"}, {"強", "流"}, {"打撃+2", "回避力+1"}, {1, 0}, {true, true}},
        // A name the table lacks is kept by its name alone: no row text,
        // no flag, no code, and it is not known.
        {"a revised-only name under standard rules keeps only its name", 0, {"見切り", "強打"},
         {"見切り", "強打"}, {"", "強"}, {"", "打撃+2"}, {0, 1}, {false, true}},
        {"a standard-only name under revised rules keeps only its name", 1, {"受け流し", "強打"},
         {"受け流し", "強打"}, {"", "強改"}, {"", "打撃+3"}, {0, 0}, {false, true}},
        {"a name no table holds keeps only its name", 0, {"消えた特技"}, {"消えた特技"}, {""}, {""}, {0}, {false}},
        {"any non-zero flag means the revised rules", 2, {"見切り"},
         {"見切り"}, {"見"}, {"回避力+2"}, {1}, {true}},
        {"negative flags too", -1, {"見切り"}, {"見切り"}, {"見"}, {"回避力+2"}, {1}, {true}},
        // An empty name would find the record named "" of the table; it is
        // skipped before the look-up.
        {"empty names are skipped", 0, {"", "強打", ""}, {"強打"}, {"強"}, {"打撃+2"}, {1}, {true}},
        {"duplicates and order are kept", 1, {"強打", "見切り", "強打"},
         {"強打", "見切り", "強打"}, {"強改", "見", "強改"}, {"打撃+3", "回避力+2", "打撃+3"}, {0, 1, 0},
         {true, true, true}},
        {"nothing", 1, {}, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleSkillList list;
        // Fills the list with the opposite flag and four names first. The next call must then
        // replace both the flag and the entries rather than append to them; for revised 0, this
        // call uses 1.
        list.SetSkills(c.revised == 0 ? 1 : 0, {"強打", "見切り", "受け流し", "消えた特技"});  // replaced below
        list.SetSkills(c.revised, c.names);
        EXPECT_EQ(list.IsRevised(), c.revised);
        // Drain empties the freshly made iterator into a vector, so the entries are compared as
        // they are walked.
        const std::vector<BattleSkillData> entries = Drain(list.CreateIterator());
        EXPECT_EQ(NamesOf(entries), c.entryNames);
        EXPECT_EQ(CodesOf(entries), c.codes);
        Texts rowTexts;
        std::vector<int> flags;
        std::vector<bool> known;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            rowTexts.push_back(entries[i].rowText);
            flags.push_back(entries[i].flag);
            // True only for entries whose name was found in the table of the list's rules.
            known.push_back(list.IsKnown(i));
        }
        EXPECT_EQ(rowTexts, c.rowTexts);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(known, c.known);
        // An index one past the last entry answers false rather than failing.
        EXPECT_FALSE(list.IsKnown(entries.size()));
        // One code per entry in entry order, with an empty string for each unknown name.
        EXPECT_EQ(list.GetCodes(), c.codes);
        // Each entry is written back as it was given.
        std::string block = ToString(c.revised) + "\n";
        for (const std::string& name : c.entryNames) block += name + "\n";
        EXPECT_EQ(list.Serialize(), block);
    }
}

// A default battle-skill list has flag 0, and every list type starts with no entries and no codes.
TEST_F(SkillLists, NewListsAreEmptyAndStandard) {
    BattleSkillList feats;
    EXPECT_EQ(feats.IsRevised(), 0);
    EXPECT_TRUE(Drain(feats.CreateIterator()).empty());
    EXPECT_TRUE(feats.GetCodes().empty());
    SecretBattleSkillList secrets;
    EXPECT_TRUE(Drain(secrets.CreateIterator()).empty());
    SkillList skills;
    EXPECT_TRUE(skills.GetSkills().empty());
    EXPECT_TRUE(Drain(skills.CreateIterator()).empty());
    TechniqueMap techniques;
    EXPECT_TRUE(techniques.GetTechniques().empty());
    EXPECT_TRUE(Drain(techniques.CreateIterator()).empty());
    LanguageList languages;
    EXPECT_TRUE(languages.GetLanguages().empty());
    EXPECT_TRUE(Drain(languages.CreateIterator()).empty());
}

TEST_F(SkillLists, SecretTechniquesAreLookedUpInTheirSection) {
    SecretBattleSkillList list;
    // The empty name is skipped. "強打" exists only as a battle skill, so it stays with an empty
    // group and code, and IsKnown(1) is false.
    list.SetSkills({"影縫い", "", "強打", "霞斬り"});
    const std::vector<SecretBattleSkillData> entries = Drain(list.CreateIterator());
    // A feat name is not a secret technique: it is kept by its name alone.
    EXPECT_EQ(NamesOf(entries), (Texts{"影縫い", "強打", "霞斬り"}));
    EXPECT_EQ(entries[0].group, "影流");
    EXPECT_EQ(entries[1].group, "");
    EXPECT_EQ(list.GetCodes(), (Texts{"(影縫い)命中力+2", "", "命中力+1"}));
    EXPECT_TRUE(list.IsKnown(0));
    EXPECT_FALSE(list.IsKnown(1));
    EXPECT_TRUE(list.IsKnown(2));
    // Unlike the battle-skill list, no flag line comes first.
    EXPECT_EQ(list.Serialize(), "影縫い\n強打\n霞斬り\n");

    // An empty name list clears both the entries and the codes.
    list.SetSkills({});
    EXPECT_TRUE(Drain(list.CreateIterator()).empty());
    EXPECT_TRUE(list.GetCodes().empty());
}

// Codes come from every entry whatever its level, including 0 and -2. 学者's empty code gives "",
// and the repeated ファイター adds its code twice.
TEST_F(SkillLists, EveryClassContributesItsCodeWhateverItsLevel) {
    SkillList list;
    const std::vector<SkillEntry> skills = {
        Skill("ファイター,Fi:戦士表:HP+2", 3), Skill("学者,Sa:一般表:", 1),
        Skill("スカウト,Sc:斥候表:先制力+1", 0), Skill("ファイター,Fi:戦士表:HP+2", -2)};
    list.SetSkills(skills);
    EXPECT_EQ(list.GetCodes(), (Texts{"HP+2", "", "先制力+1", "HP+2"}));

    const std::vector<SkillEntry> got = list.GetSkills();
    ASSERT_EQ(got.size(), 4u);
    const std::vector<SkillEntry> walked = Drain(list.CreateIterator());
    ASSERT_EQ(walked.size(), 4u);
    for (std::size_t i = 0; i < skills.size(); ++i) {
        EXPECT_EQ(got[i].first.name, skills[i].first.name);
        EXPECT_EQ(got[i].first.experienceTable, skills[i].first.experienceTable);
        EXPECT_EQ(got[i].second, skills[i].second);
        EXPECT_EQ(walked[i].first.name, skills[i].first.name);
        EXPECT_EQ(walked[i].second, skills[i].second);
    }

    // A second call replaces the entries, so only one code remains.
    list.SetSkills({Skill("スカウト,Sc:斥候表:先制力+1", 2)});
    EXPECT_EQ(list.GetCodes(), Texts{"先制力+1"});
    list.SetSkills({});
    EXPECT_TRUE(list.GetCodes().empty());
}

// GetCodes concatenates the codes group by group in the key order, keeping stored order within
// each group. The empty 練技 group adds no code but is still walked.
TEST_F(SkillLists, TechniqueCodesFollowTheByteOrderOfTheKinds) {
    TechniqueMap map;
    TechniqueGroups groups;
    groups["B"] = {Parsed<TechniqueData>("b1:B:HP+1"), Parsed<TechniqueData>("b2:B:MP+1")};
    groups["A"] = {Parsed<TechniqueData>("a1:A:筋力+1")};
    groups["練技"] = {};
    groups["呪歌"] = {Parsed<TechniqueData>("s1:呪歌:(呪歌)命中力+1")};
    map.SetTechniques(groups);
    // Byte order of the code page 932 names: A, B, then 呪 (0x8E) before 練 (0x97).
    EXPECT_EQ(map.GetCodes(), (Texts{"筋力+1", "HP+1", "MP+1", "(呪歌)命中力+1"}));

    // The iterator yields (kind, records) pairs in the same key order as the codes.
    const std::vector<TechniqueGroup> walked = Drain(map.CreateIterator());
    Texts kinds;
    for (const TechniqueGroup& group : walked) kinds.push_back(group.first);
    EXPECT_EQ(kinds, (Texts{"A", "B", "呪歌", "練技"}));
    EXPECT_EQ(NamesOf(walked[1].second), (Texts{"b1", "b2"}));
    EXPECT_TRUE(walked[3].second.empty());
    EXPECT_EQ(map.GetTechniques().size(), 4u);

    map.SetTechniques({});
    EXPECT_TRUE(map.GetCodes().empty());
}

// The bits are kept apart from the record's own fields. 妖精語's record says speakable 1, readable 0,
// yet its bits are "00" and stay none.
TEST_F(SkillLists, LanguagesKeepTheirBitsEvenWhenNoneIsSet) {
    LanguageList list;
    list.SetLanguages({Language("交易共通語:会話,読文", "11"), Language("魔法文明語:読文", "10"),
                       Language("妖精語:会話", "00"), Language("交易共通語:会話,読文", "01")});
    const std::vector<LanguageEntry> walked = Drain(list.CreateIterator());
    ASSERT_EQ(walked.size(), 4u);
    EXPECT_EQ(NamesOf(std::vector<LanguageData>{walked[0].first, walked[1].first, walked[2].first, walked[3].first}),
              (Texts{"交易共通語", "魔法文明語", "妖精語", "交易共通語"}));
    EXPECT_TRUE(walked[0].second[kLanguageSpeakBit] && walked[0].second[kLanguageReadBit]);
    EXPECT_TRUE(!walked[1].second[kLanguageSpeakBit] && walked[1].second[kLanguageReadBit]);
    EXPECT_TRUE(walked[2].second.none());
    EXPECT_TRUE(walked[3].second[kLanguageSpeakBit] && !walked[3].second[kLanguageReadBit]);
    EXPECT_EQ(walked[2].first.speakable, 1);
    EXPECT_EQ(walked[2].first.readable, 0);
    EXPECT_EQ(list.GetLanguages().size(), 4u);
    // A default LanguageBits equals the bits made from "00".
    EXPECT_EQ(list.GetLanguages()[2].second, LanguageBits());
}

// Each list's iterator walks a copy taken when it was made.
TEST_F(SkillLists, IteratorsKeepTheEntriesOfTheirMoment) {
    // After every list is changed below, each old iterator still yields exactly its one old entry.
    // The feat iterator gives the standard code "打撃+2" even though the list is now revised.
    SkillList skills;
    skills.SetSkills({Skill("ファイター,Fi:戦士表:HP+2", 1)});
    BattleSkillList feats;
    feats.SetSkills(0, {"強打"});
    SecretBattleSkillList secrets;
    secrets.SetSkills({"霞斬り"});
    TechniqueMap techniques;
    techniques.SetTechniques({{"A", {Parsed<TechniqueData>("a1:A:")}}});
    LanguageList languages;
    languages.SetLanguages({Language("妖精語:会話", "01")});

    std::unique_ptr<Iterator<SkillEntry>> skillIterator(skills.CreateIterator());
    std::unique_ptr<Iterator<BattleSkillData>> featIterator(feats.CreateIterator());
    std::unique_ptr<Iterator<SecretBattleSkillData>> secretIterator(secrets.CreateIterator());
    std::unique_ptr<Iterator<TechniqueGroup>> techniqueIterator(techniques.CreateIterator());
    std::unique_ptr<Iterator<LanguageEntry>> languageIterator(languages.CreateIterator());

    skills.SetSkills({});
    feats.SetSkills(1, {"見切り", "強打"});
    secrets.SetSkills({"影縫い", "影縫い"});
    techniques.SetTechniques({{"0", {}}, {"Z", {}}});
    languages.SetLanguages({});

    ASSERT_TRUE(skillIterator->HasNext());
    EXPECT_EQ(skillIterator->Next().first.name, "ファイター");
    EXPECT_FALSE(skillIterator->HasNext());
    ASSERT_TRUE(featIterator->HasNext());
    EXPECT_EQ(featIterator->Next().code, "打撃+2");
    EXPECT_FALSE(featIterator->HasNext());
    ASSERT_TRUE(secretIterator->HasNext());
    EXPECT_EQ(secretIterator->Next().name, "霞斬り");
    EXPECT_FALSE(secretIterator->HasNext());
    ASSERT_TRUE(techniqueIterator->HasNext());
    EXPECT_EQ(techniqueIterator->Next().first, "A");
    EXPECT_FALSE(techniqueIterator->HasNext());
    ASSERT_TRUE(languageIterator->HasNext());
    EXPECT_EQ(languageIterator->Next().first.name, "妖精語");
    EXPECT_FALSE(languageIterator->HasNext());

    // A new iterator sees the change.
    EXPECT_EQ(NamesOf(Drain(feats.CreateIterator())), (Texts{"見切り", "強打"}));
}

// The database may change under a list (tests reset it); the list keeps the
// records it copied.
TEST_F(SkillLists, ListsHoldCopiesOfTheirRecords) {
    // After the reset the table no longer holds 強打, yet the list still returns the record and its
    // code.
    BattleSkillList feats;
    feats.SetSkills(0, {"強打"});
    ResetDatabaseForTests();
    EXPECT_EQ(NamesOf(Drain(feats.CreateIterator())), Texts{"強打"});
    EXPECT_EQ(feats.GetCodes(), Texts{"打撃+2"});
}

// Copy construction and assignment carry the flag, entries and codes. Setting the copy afterwards
// leaves the original's flag and codes as they were.
TEST_F(SkillLists, CopiesCarryEntriesFlagAndCodesAndStayApart) {
    BattleSkillList feats;
    feats.SetSkills(1, {"見切り"});
    BattleSkillList copy = feats;
    EXPECT_EQ(copy.IsRevised(), 1);
    EXPECT_EQ(copy.GetCodes(), Texts{"回避力+2"});
    EXPECT_EQ(NamesOf(Drain(copy.CreateIterator())), Texts{"見切り"});
    copy.SetSkills(0, {"受け流し"});
    EXPECT_EQ(feats.IsRevised(), 1);
    EXPECT_EQ(feats.GetCodes(), Texts{"回避力+2"});

    TechniqueMap techniques;
    techniques.SetTechniques({{"A", {Parsed<TechniqueData>("a1:A:HP+1")}}});
    TechniqueMap assigned;
    assigned = techniques;
    EXPECT_EQ(assigned.GetCodes(), Texts{"HP+1"});
    EXPECT_EQ(assigned.GetTechniques().at("A").size(), 1u);
}

// `codes` is public; UpdateCodes rebuilds it from the entries alone.
TEST_F(SkillLists, UpdateCodesRebuildsFromTheEntries) {
    SkillList skills;
    skills.SetSkills({Skill("ファイター,Fi:戦士表:HP+2", 1)});
    BattleSkillList feats;
    feats.SetSkills(0, {"強打"});
    SecretBattleSkillList secrets;
    secrets.SetSkills({"霞斬り"});
    TechniqueMap techniques;
    techniques.SetTechniques({{"A", {Parsed<TechniqueData>("a1:A:MP+1")}}});

    // Each list is reached through its RevisionCode base. UpdateCodes replaces the two stale
    // strings with one code per entry, taken from the records each list holds.
    std::vector<RevisionCode*> lists = {&skills, &feats, &secrets, &techniques};
    for (RevisionCode* list : lists) {
        list->codes = {"stale", "stale"};
        list->UpdateCodes();
    }
    EXPECT_EQ(skills.GetCodes(), Texts{"HP+2"});
    EXPECT_EQ(feats.GetCodes(), Texts{"打撃+2"});
    EXPECT_EQ(secrets.GetCodes(), Texts{"命中力+1"});
    EXPECT_EQ(techniques.GetCodes(), Texts{"MP+1"});
}

}  // namespace
