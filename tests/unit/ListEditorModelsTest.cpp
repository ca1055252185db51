#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"
#include "manager/ListEditorModels.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

class ListEditorTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        AddRecords(database.skillTables, {"主:1000,1000,1500,1500", "副:500,1000"});
        // "剣" and "剣士" begin alike; the separator row cannot be stored.
        AddRecords(database.skills,
                   {"剣:主:", "剣士,剣:主:", "斥候,斥:副:", "（区切り）,|::", "学者,学:副:言語+古語(読文)", "幻:無い表:"});
        AddRecords(database.languages, {"共通語:会話,読文", "獣語:会話", "古語:読文", "身振り:"});
        AddRecords(database.techniqueKinds, {"歌曲", "錬成術"});
        AddRecords(database.techniques, {"守りの歌:歌曲:", "勇気の歌:歌曲:回避力+1", "火炎の粉:錬成術:",
                                         "眠りの歌:歌曲:", "鋼の粉:錬成術:"});
    }

    static std::vector<std::pair<std::string, int>> Skills(const std::vector<SkillEntry>& skills) {
        std::vector<std::pair<std::string, int>> result;
        for (const SkillEntry& entry : skills) result.emplace_back(entry.first.name, entry.second);
        return result;
    }
};

TEST_F(ListEditorTest, ClassLevelLimitIsTheLengthOfItsExperienceTable) {
    EXPECT_EQ(ClassNames(), (Strings{"剣", "剣士", "斥候", "（区切り）", "学者", "幻"}));
    EXPECT_EQ(ClassLevelLimit("剣士"), 4);
    EXPECT_EQ(ClassLevelLimit("斥候"), 2);
    EXPECT_EQ(ClassLevelLimit("幻"), 0);  // its table is missing
    EXPECT_EQ(ClassLevelLimit("（区切り）"), 0);
    EXPECT_EQ(ClassLevelLimit("無名"), 0);
}

// The rows show the first 15 classes, each level within its class's limit.
TEST_F(ListEditorTest, ClassRowsShowTheFirstFifteenClasses) {
    CharacterData character;
    std::vector<SkillEntry> skills = {ClassEntry("剣士", 3), ClassEntry("斥候", 9)};
    for (int i = 0; i < 16; ++i) skills.push_back(ClassEntry("学者", 1));
    character.SetSkills(skills);
    const std::vector<ClassRow> rows = ClassEditorRows(character);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].name, "剣士");
    EXPECT_EQ(rows[0].level, 3);
    EXPECT_EQ(rows[0].limit, 4);
    EXPECT_EQ(rows[1].level, 2);
    EXPECT_EQ(rows[1].limit, 2);
}

// A level is read as every number field reads a typed number: full-width
// digits, signs and spaces as the input method gives them, and ー as a
// minus, within the limit. Only text that holds no number at all falls
// back: to the up-down's position, and for a class row that had no level
// yet to the lowest one, so that its class is not lost. 0 typed drops it.
TEST_F(ListEditorTest, ALevelIsTheTypedNumberWithinTheLimit) {
    const struct {
        const char* typed;
        int position;
        int limit;
        int level;     // ReadClassLevel, the position for text without a number
        int rowLevel;  // ReadClassRowLevel
    } cases[] = {
        {"3", 1, 4, 3, 3},
        {"0", 2, 4, 0, 0},
        {"99999999999", 1, 4, 4, 4},
        {"-2", 1, 4, 0, 0},
        {"", 2, 4, 2, 2},
        {"abc", 3, 4, 3, 3},
        {"2x", 1, 4, 2, 2},
        {"", 7, 4, 4, 4},
        {"5", 5, 0, 0, 0},
        {"３", 1, 4, 3, 3},
        {"－１", 2, 4, 0, 0},
        {"3３", 1, 40, 33, 33},
        {"＋３", 1, 4, 3, 3},
        {"ー３", 2, 4, 0, 0},
        {"　３", 1, 4, 3, 3},
        {" 3", 1, 4, 3, 3},
        {"+3", 1, 4, 3, 3},
        {"＋２", 0, 4, 2, 2},
        {"３　", 1, 4, 3, 3},
        {"-2147483649", 3, 4, 0, 0},
        // No number at all.
        {"ー", 2, 4, 2, 2},
        {"+", 2, 4, 2, 2},
        {"　", 3, 4, 3, 3},
        {"＋ー３", 1, 4, 1, 1},
        {"x3", 2, 4, 2, 2},
        {"abc", 0, 4, 0, 1},
        {"", 0, 4, 0, 1},
        {"ー", 0, 4, 0, 1},
        {"abc", 0, 0, 0, 0},  // a row without a class
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" " << c.position << " " << c.limit);
        EXPECT_EQ(ReadClassLevel(c.typed, c.position, c.limit), c.level);
        EXPECT_EQ(ReadClassRowLevel(c.typed, c.position, c.limit), c.rowLevel);
    }
    // A new row's class typed with a full-width plus reaches the character.
    const int level = ReadClassRowLevel("＋２", 0, ClassLevelLimit("剣士"));
    EXPECT_EQ(Skills(CollectClasses({{"剣士", level}})),
              (std::vector<std::pair<std::string, int>>{{"剣士", 2}}));
}

// OK walks the table, not the rows: a class stands once with its upper
// row's level; level 0, unknown names and classes without a table drop.
TEST_F(ListEditorTest, CollectedClassesFollowTheTable) {
    const std::vector<ClassPick> rows = {{"斥候", 2},      {"剣士", 3}, {"剣士", 1}, {"学者", 0},
                                         {"（区切り）", 1}, {"無名", 2}, {"剣", 1},   {"", 4}};
    EXPECT_EQ(Skills(CollectClasses(rows)),
              (std::vector<std::pair<std::string, int>>{{"剣", 1}, {"剣士", 3}, {"斥候", 2}}));
    const std::vector<SkillEntry> collected = CollectClasses({{"剣士", 3}});
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].first.abbreviation, "剣");
    EXPECT_EQ(collected[0].first.experienceTable, "主");
}

// A class a file named that the table no longer holds shows with the level
// the character has (its row cannot go higher) and stays on OK as the
// character had it; a row set to 0 drops it, and a typed name that only
// looks like it stays unknown and drops.
TEST_F(ListEditorTest, ClassesTheTableLacksStayAsTheCharacterHadThem) {
    CharacterData character;
    SkillData lost;
    lost.name = "消えた技能";
    character.SetSkills({ClassEntry("剣士", 2), {lost, 5}});
    const std::vector<SkillEntry>& held = character.GetSkills();
    const std::vector<ClassRow> rows = ClassEditorRows(character);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "消えた技能");
    EXPECT_EQ(rows[1].level, 5);
    EXPECT_EQ(rows[1].limit, 5);
    EXPECT_EQ(ClassLevelLimit("消えた技能", held), 5);
    EXPECT_EQ(ClassLevelLimit("剣士", held), 4);
    EXPECT_EQ(ClassLevelLimit("無名", held), 0);

    const struct {
        std::vector<ClassPick> rows;
        std::vector<std::pair<std::string, int>> expected;
    } cases[] = {
        {{{"剣士", 2}, {"消えた技能", 5}}, {{"剣士", 2}, {"消えた技能", 5}}},
        {{{"消えた技能", 3}, {"消えた技能", 1}, {"剣士", 2}}, {{"消えた技能", 3}, {"剣士", 2}}},
        {{{"剣士", 2}, {"消えた技能", 0}}, {{"剣士", 2}}},
        {{{"剣士", 2}, {"消えた技能X", 5}}, {{"剣士", 2}}},
    };
    for (const auto& c : cases) {
        const std::vector<SkillEntry> collected = CollectClasses(c.rows, held);
        EXPECT_EQ(Skills(collected), c.expected);
    }
    EXPECT_EQ(Skills(CollectClasses({{"消えた技能", 5}})), (std::vector<std::pair<std::string, int>>{}));
}

// OK on rows that read as they were shown leaves the list exactly as the
// character had it: a class the table lacks in its place, classes out of
// table order, a level above the limit or 0, a class without a table, the
// classes past the last row. Once a row is changed, the table orders the
// classes it holds, and each class it lacks stays after the class of the
// row above it.
TEST_F(ListEditorTest, ClassRowsAsShownLeaveTheClassesAsTheyWere) {
    SkillData lost;
    lost.name = "消えた技能";
    SkillData other;
    other.name = "古い技能";
    std::vector<SkillEntry> tooMany;
    for (int i = 0; i < kClassRows + 2; ++i) tooMany.push_back(ClassEntry(i % 2 ? "剣士" : "斥候", 1));
    const std::vector<SkillEntry> lists[] = {
        {{lost, 3}, ClassEntry("剣士", 2)},
        {ClassEntry("斥候", 1), {lost, 3}, ClassEntry("剣士", 2)},
        {ClassEntry("剣士", 9), ClassEntry("斥候", 0), ClassEntry("幻", 2), ClassEntry("学者", 1)},
        tooMany,
    };
    const auto shownRows = [](const CharacterData& character) {
        std::vector<ClassPick> rows;
        for (const ClassRow& row : ClassEditorRows(character)) rows.push_back({row.name, row.level});
        rows.resize(kClassRows);
        return rows;
    };
    for (const std::vector<SkillEntry>& held : lists) {
        CharacterData character;
        character.SetSkills(held);
        EXPECT_EQ(Skills(CollectClasses(shownRows(character), character.GetSkills())), Skills(held));
    }

    CharacterData character;
    character.SetSkills({ClassEntry("斥候", 1), {lost, 3}, ClassEntry("剣士", 2), {other, 1}});
    std::vector<ClassPick> rows = shownRows(character);
    rows[0].level = 2;
    EXPECT_EQ(Skills(CollectClasses(rows, character.GetSkills())),
              (std::vector<std::pair<std::string, int>>{{"剣士", 2}, {"古い技能", 1}, {"斥候", 2}, {"消えた技能", 3}}));
    rows[0].level = 1;
    EXPECT_EQ(Skills(CollectClasses(rows, character.GetSkills())), Skills(character.GetSkills()));

    // Two the table lacks after one class keep their order behind it.
    character.SetSkills({ClassEntry("剣士", 2), {lost, 3}, {other, 1}, ClassEntry("斥候", 1)});
    rows = shownRows(character);
    rows[3].level = 2;
    EXPECT_EQ(Skills(CollectClasses(rows, character.GetSkills())),
              (std::vector<std::pair<std::string, int>>{{"剣士", 2}, {"消えた技能", 3}, {"古い技能", 1}, {"斥候", 2}}));
}

TEST_F(ListEditorTest, LanguageRowsShowTheStoredAbilitiesAndChecks) {
    EXPECT_EQ(LanguageNames(), (Strings{"共通語", "獣語", "古語", "身振り"}));
    const struct {
        const char* name;
        bool speak;
        bool read;
    } abilities[] = {{"共通語", true, true}, {"獣語", true, false}, {"古語", false, true},
                     {"身振り", false, false}, {"未知語", true, true}};
    for (const auto& c : abilities) {
        EXPECT_EQ(LanguageAbilitiesOf(c.name).speak, c.speak) << c.name;
        EXPECT_EQ(LanguageAbilitiesOf(c.name).read, c.read) << c.name;
    }

    CharacterData character;
    std::vector<LanguageEntry> languages = {{database.languages.FindByName("獣語"), LanguageBits("01")},
                                            {database.languages.FindByName("共通語"), LanguageBits("10")}};
    for (int i = 0; i < 40; ++i) languages.emplace_back(database.languages.FindByName("古語"), LanguageBits("10"));
    character.SetLanguages(languages);
    const std::vector<LanguageRow> rows = LanguageEditorRows(character);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows[0].name, "獣語");
    EXPECT_TRUE(rows[0].abilities.speak);
    EXPECT_FALSE(rows[0].abilities.read);
    EXPECT_TRUE(rows[0].speak);
    EXPECT_FALSE(rows[0].read);
    EXPECT_FALSE(rows[1].speak);
    EXPECT_TRUE(rows[1].read);
}

// OK keeps the rows in order with the bits of their boxes; a row with no
// box checked drops even with a language chosen; a typed name that the
// table lacks becomes a language that can be spoken and read.
TEST_F(ListEditorTest, CollectedLanguagesKeepTheRowsWithABoxChecked) {
    const std::vector<LanguageEntry> languages =
        CollectLanguages({{"古語", false, true}, {"獣語", false, false}, {"", true, false}, {"未知語", true, true}});
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[0].first.name, "古語");
    EXPECT_EQ(languages[0].first.speakable, 0);
    EXPECT_EQ(languages[0].second, LanguageBits("10"));
    EXPECT_EQ(languages[1].first.name, "");
    EXPECT_EQ(languages[1].second, LanguageBits("01"));
    EXPECT_EQ(languages[2].first.name, "未知語");
    EXPECT_EQ(languages[2].first.speakable, 1);
    EXPECT_EQ(languages[2].first.readable, 1);
    EXPECT_EQ(languages[2].second, LanguageBits("11"));
}

// The same for languages: one with neither box checked and those past the
// last row stay while the rows read as shown; a changed row collects them.
TEST_F(ListEditorTest, LanguageRowsAsShownLeaveTheLanguagesAsTheyWere) {
    LanguageData unknown;
    unknown.name = "未知語";
    unknown.speakable = 0;
    std::vector<LanguageEntry> held = {{database.languages.FindByName("古語"), LanguageBits("00")},
                                       {unknown, LanguageBits("11")}};
    for (int i = 0; i < kLanguageRows; ++i) held.emplace_back(database.languages.FindByName("獣語"), LanguageBits("01"));
    CharacterData character;
    character.SetLanguages(held);
    std::vector<LanguagePick> rows;
    for (const LanguageRow& row : LanguageEditorRows(character)) rows.push_back({row.name, row.speak, row.read});
    rows.resize(kLanguageRows);
    const auto described = [](const std::vector<LanguageEntry>& languages) {
        std::vector<std::string> result;
        for (const LanguageEntry& entry : languages)
            result.push_back(entry.first.name + ":" + ToString(entry.first.speakable) + entry.second.to_string());
        return result;
    };
    EXPECT_EQ(described(CollectLanguages(rows, character.GetLanguages())), described(held));
    rows[2].speak = false;
    const std::vector<LanguageEntry> changed = CollectLanguages(rows, character.GetLanguages());
    ASSERT_EQ(changed.size(), static_cast<std::size_t>(kLanguageRows) - 2);
    EXPECT_EQ(changed[0].first.name, "未知語");
}

TEST_F(ListEditorTest, TechniqueTabsFollowTheKindTable) {
    CharacterData character;
    // A kind that the table no longer holds stays in the working map.
    character.SetTechniques({{"錬成術", {database.techniques.FindByName("鋼の粉")}},
                             {"古い術", {database.techniques.FindByName("守りの歌")}}});
    TechniqueEditorModel model(character);
    EXPECT_EQ(model.Kinds(), (Strings{"歌曲", "錬成術"}));
    EXPECT_EQ(model.Caption(), "歌曲/錬成術");
    EXPECT_EQ(model.Choices("歌曲"), (Strings{"守りの歌", "勇気の歌", "眠りの歌"}));
    EXPECT_EQ(model.Choices("歌"), Strings{});
    EXPECT_EQ(model.Shown("錬成術"), Strings{"鋼の粉"});
    EXPECT_EQ(model.Shown("歌曲"), Strings{});
    EXPECT_EQ(model.Working().size(), 3u);
    EXPECT_EQ(model.Working().count("古い術"), 1u);

    // Picked in reverse, stored in table order; each technique once; other
    // kinds untouched.
    model.Rebuild("歌曲", {"眠りの歌", "", "守りの歌", "眠りの歌", "無い歌"});
    EXPECT_EQ(NamesOf(model.Working().at("歌曲")), (Strings{"守りの歌", "眠りの歌"}));
    EXPECT_EQ(NamesOf(model.Working().at("錬成術")), Strings{"鋼の粉"});
    EXPECT_EQ(model.Working().at("歌曲")[0].code, "");
    character.SetTechniques(model.Working());
    EXPECT_EQ(character.GetTechniques().size(), 3u);
}

// A technique a file named that the table no longer holds stays while a
// combo of its kind still names it, after the table's; an emptied combo
// drops it, and a typed unknown name is not made up into one.
TEST_F(ListEditorTest, TechniquesTheTableLacksStayWhileNamed) {
    TechniqueData lost;
    lost.name = "失われた歌";
    lost.kind = "歌曲";
    CharacterData character;
    character.SetTechniques({{"歌曲", {lost, database.techniques.FindByName("勇気の歌")}}});
    TechniqueEditorModel model(character);
    EXPECT_EQ(model.Shown("歌曲"), (Strings{"失われた歌", "勇気の歌"}));
    model.Rebuild("歌曲", {"失われた歌", "勇気の歌", "守りの歌"});
    EXPECT_EQ(NamesOf(model.Working().at("歌曲")), (Strings{"失われた歌", "守りの歌", "勇気の歌"}));
    EXPECT_EQ(model.Working().at("歌曲")[0].kind, "歌曲");
    model.Rebuild("歌曲", {"失われた歌", "失われた歌", "無い歌"});
    EXPECT_EQ(NamesOf(model.Working().at("歌曲")), Strings{"失われた歌"});
    model.Rebuild("歌曲", {"", "勇気の歌"});
    EXPECT_EQ(NamesOf(model.Working().at("歌曲")), Strings{"勇気の歌"});
    // Another kind's combos do not keep it.
    model.Rebuild("錬成術", {"失われた歌"});
    EXPECT_EQ(NamesOf(model.Working().at("錬成術")), Strings{});
}

// Combos that read as they were shown give back the kind's list as it
// was: out of table order, with a technique the table lacks in its place.
// A changed combo orders the kind by the table, the lacking technique after
// the technique of the combo above it; changed back, the list is as it was.
TEST_F(ListEditorTest, TechniqueCombosAsShownLeaveTheKindAsItWas) {
    TechniqueData lost;
    lost.name = "失われた歌";
    lost.kind = "歌曲";
    CharacterData character;
    character.SetTechniques(
        {{"歌曲", {database.techniques.FindByName("眠りの歌"), lost, database.techniques.FindByName("守りの歌")}}});
    TechniqueEditorModel model(character);
    std::vector<std::string> texts = model.Shown("歌曲");
    texts.resize(kTechniqueRows);
    model.Rebuild("歌曲", texts);
    EXPECT_EQ(NamesOf(model.Working().at("歌曲")), (Strings{"眠りの歌", "失われた歌", "守りの歌"}));
    texts[2] = "勇気の歌";
    model.Rebuild("歌曲", texts);
    EXPECT_EQ(NamesOf(model.Working().at("歌曲")), (Strings{"勇気の歌", "眠りの歌", "失われた歌"}));
    texts[2] = "守りの歌";
    model.Rebuild("歌曲", texts);
    EXPECT_EQ(NamesOf(model.Working().at("歌曲")), (Strings{"眠りの歌", "失われた歌", "守りの歌"}));

    // Two the table lacks after one technique keep their order behind it.
    TechniqueData gone = lost;
    gone.name = "消えた歌";
    character.SetTechniques(
        {{"歌曲", {database.techniques.FindByName("眠りの歌"), lost, gone, database.techniques.FindByName("守りの歌")}}});
    TechniqueEditorModel two(character);
    texts = two.Shown("歌曲");
    texts.resize(kTechniqueRows);
    texts[3] = "勇気の歌";
    two.Rebuild("歌曲", texts);
    EXPECT_EQ(NamesOf(two.Working().at("歌曲")), (Strings{"勇気の歌", "眠りの歌", "失われた歌", "消えた歌"}));
}

// A technique of another kind named in a kind's combo goes to its own
// kind's list, as if chosen there, and only while a combo names it; once
// the combos are filled anew (another tab), it stays there.
TEST_F(ListEditorTest, ATechniqueOfAnotherKindGoesToItsOwnKind) {
    CharacterData character;
    character.SetTechniques({{"錬成術", {database.techniques.FindByName("鋼の粉")}}});
    TechniqueEditorModel model(character);
    model.Shown("歌曲");
    model.Rebuild("歌曲", {"勇気の歌", "火炎の粉"});
    EXPECT_EQ(NamesOf(model.Working().at("歌曲")), Strings{"勇気の歌"});
    ASSERT_EQ(NamesOf(model.Working().at("錬成術")), (Strings{"鋼の粉", "火炎の粉"}));
    EXPECT_EQ(model.Working().at("錬成術")[1].kind, "錬成術");
    model.Rebuild("歌曲", {"勇気の歌", ""});
    EXPECT_EQ(NamesOf(model.Working().at("錬成術")), Strings{"鋼の粉"});
    model.Rebuild("歌曲", {"勇気の歌", "火炎の粉", "鋼の粉"});
    EXPECT_EQ(NamesOf(model.Working().at("錬成術")), (Strings{"鋼の粉", "火炎の粉"}));
    EXPECT_EQ(model.Shown("錬成術"), (Strings{"鋼の粉", "火炎の粉"}));
    model.Shown("歌曲");
    model.Rebuild("歌曲", {"勇気の歌"});
    EXPECT_EQ(NamesOf(model.Working().at("錬成術")), (Strings{"鋼の粉", "火炎の粉"}));
}

// A technique without a name is never kept: not one the character holds
// (on a tab that is never shown too), nor a record of the table without a
// name, which the empty combos would otherwise name.
TEST_F(ListEditorTest, ATechniqueWithoutANameIsNotKept) {
    AddRecords(database.techniques, {":歌曲:"});
    TechniqueData unnamed;
    unnamed.kind = "歌曲";
    CharacterData character;
    character.SetTechniques({{"歌曲", {unnamed, database.techniques.FindByName("守りの歌")}},
                             {"錬成術", {database.techniques.FindByName("鋼の粉"), unnamed}}});
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        TechniqueEditorModel model(character);
        std::vector<std::string> texts = model.Shown("歌曲");
        texts.resize(kTechniqueRows);
        if (changed) texts[3] = "勇気の歌";
        model.Rebuild("歌曲", texts);
        EXPECT_EQ(NamesOf(model.Working().at("歌曲")), (changed ? Strings{"守りの歌", "勇気の歌"} : Strings{"守りの歌"}));
        EXPECT_EQ(NamesOf(model.Working().at("錬成術")), Strings{"鋼の粉"});
    }
}

TEST_F(ListEditorTest, TechniqueCombosShowTheFirstFifteen) {
    CharacterData character;
    std::vector<TechniqueData> many(20, database.techniques.FindByName("守りの歌"));
    character.SetTechniques({{"歌曲", many}});
    TechniqueEditorModel model(character);
    EXPECT_EQ(model.Shown("歌曲").size(), 15u);
    EXPECT_EQ(model.Shown("無い種別"), Strings{});
}

}  // namespace
