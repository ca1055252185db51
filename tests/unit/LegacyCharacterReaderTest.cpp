#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFileReader.h"
#include "records/Seams.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFixture.h"

namespace {

using Strings = std::vector<std::string>;

std::string OnDisk(const Strings& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// count tokens "0", with the given values at their positions.
std::string Tokens(int count, const std::map<int, std::string>& values = {}) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += " ";
        const auto found = values.find(i);
        text += found == values.end() ? "0" : found->second;
    }
    return text;
}

// The tokens of a version up to its growth counts: names, sex 1, age 17,
// (impurity 0,) no portrait, race 0 and birth 18 with base values 7 8 9,
// ability dice 1 to 6.
std::string Head(int version, const std::string& growth = "0 0 0 0 0 0") {
    std::string head = "ver " + std::to_string(version);
    if (version >= 79)
        head += version >= 856 ? "\r\nソラ\r\nソラ・ミナト\r\n見習い\r\n" : "\r\nソラ\r\nソラ・ミナト\r\n";
    else
        head += version >= 69 ? " ソラ ソラ・ミナト\r\n" : " ソラ\r\n";
    return head + "1 17 " + (version >= 856 ? "0 " : "") + "NONE 0 18 7 8 9\r\n1 2 3 4 5 6\r\n" + growth +
           "\r\n";
}

// Then experience 1500, the honour pair, no classes or god, no feats and
// no techniques, up to the first language token.
std::string UpToLanguages(int version) {
    std::string text = Head(version);
    if (version < 859) text += Tokens(10) + " ";
    text += version < 79 ? "1500 0 3 10 0 0\r\n" : "1500 3 10 0 0\r\n";
    text += Tokens(version >= 864 ? 16 : 15) + (version >= 83 ? " -1" : "") + "\r\n";
    const int feats = 64 - (version < 866 ? 4 : 0) - (version < 66 ? 4 : 0) - (version < 70 ? 1 : 0);
    text += Tokens(feats) + "\r\n" + Tokens(30 * (version >= 865 ? 4 : 3)) + "\r\n";
    return text;
}

// Then no language, weapon, protector or accessory, up to the money.
std::string UpToMoney() {
    return UpToLanguages(866) + Tokens(70) + " NONE NONE 0 1 NONE NONE NONE NONE\r\n" +
           "頭; 顔; 耳; 首; 背中; 右手; 左手; 腰; 足; 他1; 他2; 他3; 0 0\r\n";
}

std::string LanguageRow(const LanguageEntry& entry) {
    return entry.first.name + "," + (entry.second[kLanguageSpeakBit] ? "1" : "0") + "," +
           (entry.second[kLanguageReadBit] ? "1" : "0");
}

Strings LanguageRows(const CharacterData& character) {
    Strings rows;
    for (const LanguageEntry& entry : character.GetLanguages()) rows.push_back(LanguageRow(entry));
    return rows;
}

std::map<std::string, Strings> TechniqueNames(const CharacterData& character) {
    std::map<std::string, Strings> names;
    for (const auto& [kind, techniques] : character.GetTechniques()) names[kind] = NamesOf(techniques);
    return names;
}

Strings BattleSkillNames(const CharacterData& character) {
    return NamesOf(Drain(character.CreateBattleSkillIterator()));
}

Strings SkillRows(const CharacterData& character) {
    Strings rows;
    for (const SkillEntry& entry : character.GetSkills())
        rows.push_back(entry.first.name + "," + std::to_string(entry.second));
    return rows;
}

// Each weapon and protector as its line, "+" in front when equipped.
Strings WeaponRows(const CharacterData& character) {
    Strings rows;
    for (int i = 0; i < character.GetWeaponCount(); ++i)
        rows.push_back(
            std::string(character.IsWeaponEquipped(i) ? "+" : "").append(character.GetWeapon(i).Serialize()));
    return rows;
}

Strings ProtectorRows(const CharacterData& character) {
    Strings rows;
    for (int i = 0; i < character.GetProtectorCount(); ++i)
        rows.push_back(std::string(character.IsProtectorEquipped(i) ? "+" : "")
                           .append(character.GetProtector(i).Serialize()));
    return rows;
}

// Worn accessories as part "=" line, then the carried ones.
Strings OrnamentRows(const CharacterData& character) {
    Strings rows;
    const OrnamentList list = character.GetOrnamentList();
    for (const auto& [part, ornament] : list.worn) rows.push_back(part + "=" + ornament.Serialize());
    for (const OrnamentData& ornament : list.carried) rows.push_back(ornament.Serialize());
    return rows;
}

Strings ItemNames(const CharacterData& character) {
    Strings names;
    for (int i = 0; i < character.GetItemCount(); ++i) names.push_back(character.GetItem(i).name);
    return names;
}

// Version 866, the last: every kind of value, the weapon list ended by
// "NONE", two adventures.
const Strings kVersion866 = {
    "ver 866",
    "ソラ",
    "ソラ・ミナト",
    "見習い",
    "1 17 1 sora.bmp",
    "0 18 7 8 9",
    "1 2 3 4 5 6",
    "0 1 0 0 1 0",
    "1500 3 10 0 0",
    "2 0 0 0 0 0 1 0 0 3 0 0 0 0 0 1 1",
    Tokens(64, {{0, "2"}, {30, "1"}, {54, "1"}, {63, "1"}}),
    Tokens(30, {{2, "1"}}),
    Tokens(30, {{5, "1"}}),
    Tokens(30, {{7, "1"}, {25, "1"}}),
    Tokens(30, {{16, "1"}}),
    Tokens(70, {{0, "1"}, {1, "1"}, {14, "1"}, {25, "1"}, {36, "2"}, {37, "2"}, {68, "1"}, {69, "1"}}),
    "古代語 1 0 獣語 0 1;",
    "1 ロングソード 0 0 1H 13 13 10 0 0 1 2 0 0 0 0 0 0 NONE",
    "0 ショートボウ 9 1 2H 5 18 10 30 0 0 0 0 0 0 0 0 0 予備",
    "0 NONE 1 0 NONE 0 0 0 0 0 0 0 0 0 0 0 0 0 NONE",
    "NONE",
    "0 0",
    "ソフトレザー 0 7 0 3 NONE 軽い",
    "NONE",
    "バックラー 1 1 0 NONE NONE",
    "NONE",
    "頭 帽子 羽根付き 顔; 耳; 首; 背中; 右手 指輪; 左手; 腰; 足; 他1; 他2; 他3;",
    "0 0",
    "100 50 1 34",
    "ロープ",
    "",
    "たいまつ;",
    "何か",
    "ここまで;",
    "一行目",
    "二行目;",
    "2008/01/01",
    "初陣",
    "ゲームマスター",
    "仲間たち",
    "1 1000 200 1000 1 10 2 12 6",
    "楽しかった;",
    "2008/02/01",
    "二回目",
    "GM2",
    "仲間",
    "4 500 0 800 0 5 1 0 0",
    "a",
    "b;",
};

// Version 70: names on the version line, god in the priest level, five
// weapons, one armour and one shield, ten accessory slots, no adventures.
const Strings kVersion70 = {
    "ver 70 ユキ 雪乃",
    "1 30 NONE 1 0",
    "6 5 4 3 2 1",
    "1 0 0 0 0 0",
    "9 9 9 9 9 9 9 9 9 9 2500 9 3 5 9 9",
    "1 0 0 0 0 0 19 0 0 0 0 0 0 0 0",
    Tokens(60, {{0, "1"}, {30, "1"}, {54, "1"}}),
    Tokens(30, {{0, "1"}}),
    Tokens(30),
    Tokens(30),
    Tokens(68, {{0, "1"}, {1, "1"}, {38, "1"}, {67, "1"}}),
    "NONE",
    "1 ダガー 1H 1 2 3 4 5 NONE",
    "0 スピア 2H 10 20 10 0 0 長い",
    "1 NONE NONE 0 0 0 0 0 NONE",
    "1 NONE NONE 0 0 0 0 0 NONE",
    "1 NONE NONE 0 0 0 0 0 NONE",
    "ハードレザー 13 0 4",
    "0 ラウンドシールド 8 1 1",
    "9 9",
    "頭; 顔; 耳; 首 ネックレス 鎖 背中; 左手; 腰; 足; 他1; 他2;",
    Tokens(25, {{0, "9"}}),
    "300 -50 0 12",
    "水袋;",
    "NONE;",
};

class LegacyCharacterReaderTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        // Every die shows 1 unless a test says otherwise.
        SetRandomSource([] { return 0; });
        AddRecords(database.sexes, {"男,M", "女,F"});
        AddRecords(database.tribes, {"人間,H::", "エルフ,E::"});
        AddRecords(database.births, {"冒険者:人間:", "剣士:人間:2d,2d,2d", "剣士:エルフ:1d,1d,1d"});
        AddRecords(database.urls,
                   {"登録書,http://example.invalid/[番号]", "高レベル,http://example.invalid/h/[番号]"});
        AddRecords(database.faiths, {"ライフォス", "ティダン"});
        AddRecords(database.skills,
                   {"ファイター,Fig::", "プリースト,Pri::", "スカウト,Sco::", "アルケミスト,Alc::"});
        AddRecords(database.battleSkills, {"武器習熟/アックス,,0:", "武器習熟/ソード,,0:", "全力攻撃,,0:",
                                           "MP軽減/真語魔法,,0:", "連続賦術,,0:", "賦術強化,,0:"});
        AddRecords(database.techniques, {"アンチボディ:練技:", "ガゼルフット:練技:", "バラード:呪歌:",
                                         "チャージ:騎芸:", "ヒールスプレー:賦術:"});
        AddRecords(database.languages, {"交易共通語:会話,読文", "エルフ語:会話,読文", "魔法文明語:読文",
                                        "マーマン語:会話", "ケンタウロス語:会話", "リザードマン語:会話",
                                        "オーガ語:会話", "ミノタウロス語:会話", "ハルピュイア語:会話"});
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        CharacterFixture::TearDown();
    }

    CharacterData Load(const std::string& bytes) {
        folder.Write("0.txt", bytes);
        CharacterData character;
        EXPECT_EQ(character.Load(folder.File("0.txt")), 1);
        return character;
    }

    TempFolder folder;
};

TEST_F(LegacyCharacterReaderTest, Version866FileGivesEveryValue) {
    const CharacterData c = Load(OnDisk(kVersion866));

    EXPECT_EQ(c.GetNickname(), "ソラ");
    EXPECT_EQ(c.GetName(), "ソラ・ミナト");
    EXPECT_EQ(c.GetTitle(), "見習い");
    EXPECT_EQ(c.GetSex().name, "女");
    EXPECT_EQ(c.GetAge(), "17");
    EXPECT_EQ(c.GetImpurity(), "1");
    EXPECT_EQ(c.GetPictureFile(), "sora.bmp");
    EXPECT_EQ(c.GetRace().name, "人間");
    EXPECT_EQ(c.GetBirth().name, "冒険者");
    EXPECT_EQ(c.GetBaseValues(), (BaseValues{7, 8, 9}));
    EXPECT_EQ(c.GetAbilityDice(), (AbilityValues{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.GetGrowth(), (AbilityValues{0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(c.GetExperience(), 1500);
    EXPECT_EQ(c.GetHonorUsed(), 3);
    EXPECT_EQ(c.GetHonorTotal(), 10);

    EXPECT_EQ(SkillRows(c), (Strings{"ファイター,2", "プリースト,1", "スカウト,3", "アルケミスト,1"}));
    EXPECT_EQ(c.GetFaith().name, "ティダン");
    // A value 2 at position 0 chooses アックス, 1 at position 54 真語魔法.
    EXPECT_EQ(BattleSkillNames(c), (Strings{"武器習熟/アックス", "全力攻撃", "MP軽減/真語魔法", "賦術強化"}));
    EXPECT_EQ(c.GetBattleSkillList().IsRevised(), 0);
    // Position 25 of 騎芸 holds no technique.
    EXPECT_EQ(TechniqueNames(c), (std::map<std::string, Strings>{{"練技", {"ガゼルフット"}},
                                                                 {"呪歌", {"バラード"}},
                                                                 {"騎芸", {"チャージ"}},
                                                                 {"賦術", {"ヒールスプレー"}}}));
    // "2 2" begins with no "1": skipped. The custom languages follow.
    EXPECT_EQ(LanguageRows(c), (Strings{"交易共通語,1,1", "エルフ語,1,0", "魔法文明語,0,1",
                                        "ハルピュイア語,1,1", "古代語,1,0", "獣語,0,1"}));
    const std::vector<LanguageEntry> languages = c.GetLanguages();
    EXPECT_EQ(languages[4].first.speakable, 1);
    EXPECT_EQ(languages[4].first.readable, 1);

    // The third weapon is named "NONE": an empty name, every other value
    // its own.
    EXPECT_EQ(WeaponRows(c), (Strings{"+ロングソード:ソード:B:1H:13,1,13,10,2,0,0::0,0,0:",
                                      "ショートボウ:ボウ:A:2H:5,0,18,10,0,30,0::0,0,0:予備",
                                      ":アックス:B::0,0,0,0,0,0,0::0,0,0:"}));
    EXPECT_EQ(ProtectorRows(c),
              (Strings{"+ソフトレザー:非金属鎧::7,0,3::0,0,0:軽い", "バックラー:盾::1,1,0::0,0,0:"}));
    EXPECT_EQ(OrnamentRows(c), (Strings{"右手=指輪:::0,0,0:", "頭=帽子:::0,0,0:羽根付き"}));

    EXPECT_EQ(c.GetMoney(), 150);
    EXPECT_EQ(c.GetUrlLink().url.name, "高レベル");
    EXPECT_EQ(c.GetUrlLink().page, "34");
    EXPECT_EQ(c.GetUrl(), "http://example.invalid/h/34");
    EXPECT_EQ(ItemNames(c), (Strings{"ロープ", "たいまつ"}));
    EXPECT_EQ(c.GetItem(0).quantity, 0);
    EXPECT_EQ(c.GetMemo(), "一行目\r\n二行目");

    const std::vector<AdventureRecord> adventures = c.GetAdventureRecords();
    ASSERT_EQ(adventures.size(), 2u);
    const AdventureRecord& first = adventures[0];
    EXPECT_EQ(first.date, "2008/01/01");
    EXPECT_EQ(first.title, "初陣");
    EXPECT_EQ(first.gameMaster, "ゲームマスター");
    EXPECT_EQ(first.participants, "仲間たち");
    EXPECT_EQ(first.growth, "敏捷度");
    EXPECT_EQ(first.reward, 1000);
    EXPECT_EQ(first.expense, 200);
    EXPECT_EQ(first.baseExperience, 1000);
    EXPECT_EQ(first.pinzoroCount, 1);
    EXPECT_EQ(first.honourGained, 10);
    EXPECT_EQ(first.honourCount, 2);
    EXPECT_EQ(first.ammoBought, 12);
    EXPECT_EQ(first.ammoConsumed, 6);
    EXPECT_EQ(first.memo, "楽しかった");
    EXPECT_EQ(adventures[1].growth, "知力");
    EXPECT_EQ(adventures[1].baseExperience, 800);
    EXPECT_EQ(adventures[1].memo, "a\r\nb");
    EXPECT_EQ(c.GetCreationRecord().date, "2008/01/01");

    EXPECT_EQ(c.GetPageCount(), 1);
    EXPECT_EQ(c.GetPageTitle(0), "基本");
}

TEST_F(LegacyCharacterReaderTest, Version70FileGivesEveryValue) {
    SetRandomSource([] { return 2; });  // each die shows 3
    const CharacterData c = Load(OnDisk(kVersion70));

    EXPECT_EQ(c.GetNickname(), "ユキ");
    EXPECT_EQ(c.GetName(), "雪乃");
    EXPECT_EQ(c.GetTitle(), "");
    EXPECT_EQ(c.GetSex().name, "");  // no sex before 74
    EXPECT_EQ(c.GetAge(), "30");
    EXPECT_EQ(c.GetPictureFile(), "");
    EXPECT_EQ(c.GetRace().name, "エルフ");
    EXPECT_EQ(c.GetBirth().name, "剣士");
    EXPECT_EQ(c.GetBirth().race, "エルフ");
    EXPECT_EQ(c.GetBaseValues(), (BaseValues{3, 3, 3}));
    EXPECT_EQ(c.GetAbilityDice(), (AbilityValues{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(c.GetExperience(), 2500);
    EXPECT_EQ(c.GetHonorUsed(), 2);
    EXPECT_EQ(c.GetHonorTotal(), 5);

    // プリースト 19: level 4 of the second god.
    EXPECT_EQ(SkillRows(c), (Strings{"ファイター,1", "プリースト,4"}));
    EXPECT_EQ(c.GetFaith().name, "ティダン");
    EXPECT_EQ(BattleSkillNames(c), (Strings{"武器習熟/ソード", "全力攻撃", "MP軽減/真語魔法"}));
    EXPECT_EQ(TechniqueNames(c),
              (std::map<std::string, Strings>{{"練技", {"アンチボディ"}}, {"呪歌", {}}, {"騎芸", {}}}));
    // Position 19 is ケンタウロス語 before 76; 海獣語 is not in the
    // database and keeps its name and bits, as a language that can be
    // spoken and read.
    EXPECT_EQ(LanguageRows(c), (Strings{"交易共通語,1,1", "ケンタウロス語,1,0", "海獣語,0,1"}));
    EXPECT_EQ(c.GetLanguages()[2].first.speakable, 1);
    EXPECT_EQ(c.GetLanguages()[2].first.readable, 1);

    // Five weapons without category, rank, range, magazine, hit or extra
    // damage.
    EXPECT_EQ(
        WeaponRows(c),
        (Strings{"+ダガー:::1H:1,0,2,3,0,0,0::0,0,0:", "スピア:::2H:10,0,20,10,0,0,0::0,0,0:長い",
                 "+::::0,0,0,0,0,0,0::0,0,0:", "+::::0,0,0,0,0,0,0::0,0,0:", "+::::0,0,0,0,0,0,0::0,0,0:"}));
    EXPECT_EQ(ProtectorRows(c),
              (Strings{"+ハードレザー:::13,0,4::0,0,0:", "ラウンドシールド:盾::8,1,1::0,0,0:"}));
    EXPECT_EQ(OrnamentRows(c), (Strings{"首=ネックレス:::0,0,0:鎖"}));

    EXPECT_EQ(c.GetMoney(), 250);
    EXPECT_EQ(c.GetUrlLink().url.name, "登録書");
    EXPECT_EQ(c.GetUrlLink().page, "12");
    EXPECT_EQ(ItemNames(c), (Strings{"水袋"}));
    EXPECT_EQ(c.GetMemo(), "");
    EXPECT_TRUE(c.GetAdventureRecords().empty());
    EXPECT_EQ(c.GetCreationRecord().date, "");
}

// The file's own languages, which no database holds, keep their names
// through the next save in the current format.
TEST_F(LegacyCharacterReaderTest, OwnLanguagesSurviveTheNextSave) {
    const CharacterData c = Load(OnDisk(kVersion866));
    ASSERT_EQ(c.Save(folder.File("1.txt")), 1);
    CharacterData again;
    ASSERT_EQ(again.Load(folder.File("1.txt")), 1);
    EXPECT_EQ(LanguageRows(again), LanguageRows(c));
    EXPECT_EQ(again.GetPictureFile(), "sora.bmp");
}

// Every cut of a file loads, and what it gives never exceeds the whole,
// but for one entry named by a cut-off "NONE" that should have closed its
// list.
TEST_F(LegacyCharacterReaderTest, EveryCutOffPrefixLoads) {
    for (const Strings* lines : {&kVersion866, &kVersion70}) {
        const std::string bytes = OnDisk(*lines);
        const CharacterData whole = Load(bytes);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(length);
            const CharacterData cut = Load(bytes.substr(0, length));
            EXPECT_EQ(cut.GetPageCount(), 1);
            EXPECT_LE(cut.GetWeaponCount(), whole.GetWeaponCount() + 1);
            EXPECT_LE(cut.GetProtectorCount(), whole.GetProtectorCount() + 1);
            EXPECT_LE(cut.GetOrnamentList().worn.size(), whole.GetOrnamentList().worn.size());
            EXPECT_LE(cut.GetLanguages().size(), whole.GetLanguages().size() + 1);
            EXPECT_LE(cut.GetItemCount(), whole.GetItemCount());
            EXPECT_LE(cut.GetAdventureRecords().size(), whole.GetAdventureRecords().size());
        }
    }
}

// A file that ends early leaves the rest empty or 0: a missing index names
// nothing, and no list is filled with empty entries.
TEST_F(LegacyCharacterReaderTest, MissingValuesStayEmpty) {
    const CharacterData c = Load(Head(866));
    EXPECT_EQ(c.GetNickname(), "ソラ");
    EXPECT_EQ(c.GetRace().name, "人間");
    EXPECT_EQ(c.GetAbilityDice(), (AbilityValues{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.GetExperience(), 0);
    EXPECT_EQ(c.GetMoney(), 0);
    EXPECT_EQ(c.GetFaith().name, "");
    EXPECT_TRUE(c.GetSkills().empty());
    EXPECT_TRUE(BattleSkillNames(c).empty());
    EXPECT_TRUE(c.GetLanguages().empty());
    EXPECT_EQ(c.GetWeaponCount(), 0);
    EXPECT_EQ(c.GetProtectorCount(), 0);
    EXPECT_TRUE(OrnamentRows(c).empty());
    EXPECT_EQ(c.GetUrlLink().url.name, "");
    EXPECT_EQ(c.GetUrlLink().page, "");
    EXPECT_EQ(c.GetItemCount(), 0);
    EXPECT_EQ(c.GetMemo(), "");
    EXPECT_TRUE(c.GetAdventureRecords().empty());

    const CharacterData bare = Load("ver 866\r\n");
    EXPECT_EQ(bare.GetSex().name, "");
    EXPECT_EQ(bare.GetRace().name, "");
    EXPECT_EQ(bare.GetBirth().name, "");
    EXPECT_EQ(bare.GetBaseValues(), (BaseValues{0, 0, 0}));
}

// What comes before the sex token, and the sex itself, by version.
TEST_F(LegacyCharacterReaderTest, NamesAndSexByVersion) {
    struct Case {
        std::string bytes;
        const char* nickname;
        const char* name;
        const char* title;
        const char* sex;
        const char* age;
    };
    const Case cases[] = {
        // No "ver": version 0, the first token is the nickname and the
        // second the sex, which is ignored.
        {"ソラ 1 17 NONE 0", "ソラ", "", "", "", "17"},
        {"NONE 1 17 NONE 0", "", "", "", "", "17"},
        {"ver 68 ソラ 1 17", "ソラ", "", "", "", "17"},
        {"ver 73 ソラ ソラ・ミナト 1 17", "ソラ", "ソラ・ミナト", "", "", "17"},
        {"ver 78 ソラ NONE 1 17", "ソラ", "", "", "女", "17"},
        {"ver 855\r\nソラ\r\nソラ・ミナト\r\n1 17 NONE", "ソラ", "ソラ・ミナト", "", "女", "17"},
        {"ver 856\r\nソラ\r\nソラ・ミナト\r\n見習い\r\n0 17 2 NONE", "ソラ", "ソラ・ミナト", "見習い", "男",
         "17"},
        // From 79 the name lines are taken as they are, "NONE" but for the
        // nickname; -1 and indexes outside the table leave the sex unset.
        {"ver 80 \r\nNONE\r\nNONE\r\n-1 NONE", "", "NONE", "", "", ""},
        {"ver 80\r\nソラ ミナト\r\n\r\n2 17", "ソラ ミナト", "", "", "", "17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const CharacterData character = Load(c.bytes);
        EXPECT_EQ(character.GetNickname(), c.nickname);
        EXPECT_EQ(character.GetName(), c.name);
        EXPECT_EQ(character.GetTitle(), c.title);
        EXPECT_EQ(character.GetSex().name, c.sex);
        EXPECT_EQ(character.GetAge(), c.age);
    }
}

TEST_F(LegacyCharacterReaderTest, HonourByVersion) {
    struct Case {
        int version;
        const char* tokens;  // after the growth counts
        int used;
        int total;
    };
    const Case cases[] = {
        // Before 82 the second number is the balance.
        {82, "9 9 9 9 9 9 9 9 9 9 1500 3 5", 5, 8},
        {81, "9 9 9 9 9 9 9 9 9 9 1500 3 5", 2, 5},
        {78, "9 9 9 9 9 9 9 9 9 9 1500 9 3 5", 2, 5},
        {857, "9 9 9 9 9 9 9 9 9 9 1500 3 5", 3, 5},
        {859, "1500 3 5", 3, 5},
        {81, "9 9 9 9 9 9 9 9 9 9 1500 -2147483648 2147483647", INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const CharacterData character = Load(Head(c.version) + c.tokens);
        EXPECT_EQ(character.GetExperience(), 1500);
        EXPECT_EQ(character.GetHonorUsed(), c.used);
        EXPECT_EQ(character.GetHonorTotal(), c.total);
    }
}

TEST_F(LegacyCharacterReaderTest, ClassesAndGodByVersion) {
    struct Case {
        int version;
        std::string tokens;  // after the growth counts
        Strings skills;
        const char* faith;
    };
    // Before 79 one more token came before the honour pair.
    const std::string before79 = "9 9 9 9 9 9 9 9 9 9 1500 9 3 5 9 9 ";
    const std::string before859 = "9 9 9 9 9 9 9 9 9 9 1500 3 5 9 9 ";
    const Case cases[] = {
        // Before 83 the priest's level holds the god: (19 - 1) / 15 = 1,
        // (19 - 1) mod 15 + 1 = 4.
        {70, before79 + "0 0 0 0 0 0 19 0 0 0 0 0 0 0 0", {"プリースト,4"}, "ティダン"},
        {70, before79 + "0 0 0 0 0 0 15 0 0 0 0 0 0 0 0", {"プリースト,15"}, "ライフォス"},
        {70, before79 + "2 0 0 0 0 0 0 0 0 0 0 0 0 0 0", {"ファイター,2"}, ""},
        {83, before859 + "0 0 0 0 0 0 19 0 0 0 0 0 0 0 0 0", {"プリースト,19"}, "ライフォス"},
        // From 864 a sixteenth level; -1 is no god.
        {864, "1500 3 5 9 9 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 -1", {"アルケミスト,1"}, ""},
        {863, "1500 3 5 9 9 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 -1", {}, "ティダン"},
        // A god outside the list names no faith record.
        {864, "1500 3 5 9 9 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 12", {}, ""},
        // Far outside: the level wraps as in C, the god names nothing.
        {70, before79 + "0 0 0 0 0 0 -2147483648 0 0 0 0 0 0 0 0", {"プリースト,-8"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const CharacterData character = Load(Head(c.version) + c.tokens);
        EXPECT_EQ(SkillRows(character), c.skills);
        EXPECT_EQ(character.GetFaith().name, c.faith);
    }
}

// A token file read cleanly when every block of lines ends at its ";" line
// and nothing but white space follows the last one.
TEST_F(LegacyCharacterReaderTest, ReadsCleanlyUpToItsLastClosingLine) {
    const std::string full = OnDisk(kVersion866);
    const auto memo = [&full](const std::string& lines) {
        std::string bytes = full;
        return bytes.replace(bytes.find("一行目\r\n二行目;"), std::string("一行目\r\n二行目;").size(), lines);
    };
    const struct {
        const char* what;
        std::string bytes;
        bool clean;
    } cases[] = {
        {"a whole file", full, true},
        {"an empty memo", memo("NONE;"), true},
        // Read as an empty memo: the lines after "NONE" are not kept.
        {"a memo whose first line is NONE", memo("NONE\r\n二行目;"), false},
        {"a whole file of version 70", OnDisk(kVersion70), true},
        {"white space after the last line", full + "\r\n \r\n", true},
        {"the last report's memo cut off", full.substr(0, full.size() - 3), false},
        {"a line after the last", full + "余り\r\n", false},
        {"cut before the items", full.substr(0, full.find("ロープ")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectReadCleanly(folder, c.bytes, c.clean);
    }
}

// A class or technique of the built-in lists that the database does not
// hold keeps its name (a technique its kind), so that a save writes it
// back; its level counts in no rule.
TEST_F(LegacyCharacterReaderTest, ClassesAndTechniquesTheDatabaseLacksKeepTheirNames) {
    const CharacterData character = Load(Head(866) + "1500 3 5 9 9\r\n" + Tokens(16, {{0, "2"}, {1, "3"}}) +
                                         " -1\r\n" + Tokens(64) + "\r\n" + Tokens(30, {{0, "1"}, {1, "1"}}) + " " +
                                         Tokens(30) + " " + Tokens(30, {{0, "1"}}) + " " + Tokens(30));
    EXPECT_EQ(SkillRows(character), (Strings{"ファイター,2", "グラップラー,3"}));
    EXPECT_EQ(character.GetSkillLevel("グラップラー"), 0);
    EXPECT_EQ(character.GetSkillLevel("ファイター"), 2);
    const std::map<std::string, Strings> techniques = TechniqueNames(character);
    EXPECT_EQ(techniques.at("練技"), (Strings{"アンチボディ", "オウルビジョン"}));
    EXPECT_EQ(techniques.at("騎芸"), Strings{"大型制御"});
    EXPECT_EQ(character.GetTechniques().at("騎芸")[0].kind, "騎芸");
}

// Names of the built-in lists that the database does not hold (here: no
// database at all) are kept as the line formats keep them: race, birth,
// god, feats, link, classes, techniques and languages. The sex is a place
// in the database's table: without it, the sex cannot be kept and the file
// does not read cleanly; with the table, the same file does.
TEST_F(LegacyCharacterReaderTest, NamesTheDatabaseLacksKeepTheirNames) {
    ResetDatabaseForTests();
    folder.Write("0.txt", OnDisk(kVersion866));
    CharacterData c;
    CharacterFileRead read;
    ASSERT_EQ(c.Load(folder.File("0.txt"), read), 1);
    EXPECT_FALSE(read.namesKept);
    EXPECT_FALSE(read.clean);
    EXPECT_EQ(c.GetSex().name, "");
    EXPECT_EQ(c.GetRace().name, "人間");
    EXPECT_EQ(c.GetBirth().name, "冒険者");
    EXPECT_EQ(c.GetBirth().race, "人間");
    EXPECT_EQ(c.GetBaseValues(), (BaseValues{7, 8, 9}));
    EXPECT_EQ(c.GetFaith().name, "ティダン");
    EXPECT_EQ(BattleSkillNames(c), (Strings{"武器習熟/アックス", "全力攻撃", "MP軽減/真語魔法", "賦術強化"}));
    EXPECT_EQ(c.GetUrlLink().url.name, "高レベル");
    EXPECT_EQ(c.GetUrlLink().page, "34");
    EXPECT_EQ(SkillRows(c), (Strings{"ファイター,2", "プリースト,1", "スカウト,3", "アルケミスト,1"}));
    EXPECT_EQ(TechniqueNames(c).at("賦術"), Strings{"ヒールスプレー"});
    EXPECT_EQ(LanguageRows(c)[0], "交易共通語,1,1");

    AddRecords(database.sexes, {"男,M", "女,F"});
    CharacterData withSexes;
    ASSERT_EQ(withSexes.Load(folder.File("0.txt"), read), 1);
    EXPECT_TRUE(read.namesKept);
    EXPECT_TRUE(read.clean);
    EXPECT_EQ(withSexes.GetSex().name, "女");
    // The file the save writes reads back the same with no database.
    ASSERT_EQ(withSexes.Save(folder.File("1.txt")), 1);
    ResetDatabaseForTests();
    CharacterData again;
    ASSERT_EQ(again.Load(folder.File("1.txt"), read), 1);
    EXPECT_TRUE(read.clean);
    EXPECT_EQ(again.FileText(), withSexes.FileText());
}

// A technique of the built-in lists that the database files under another
// kind goes under the database's kind, as the current format's reader
// files it: what a save writes reads back as the same character.
TEST_F(LegacyCharacterReaderTest, ATechniqueGoesUnderItsRecordsKind) {
    AddRecords(database.techniques, {"オウルビジョン:呪歌:"});
    const CharacterData character = Load(Head(866) + "1500 3 5 9 9\r\n" + Tokens(16) + " -1\r\n" + Tokens(64) +
                                         "\r\n" + Tokens(30, {{0, "1"}, {1, "1"}}) + " " + Tokens(90));
    const std::map<std::string, Strings> techniques = TechniqueNames(character);
    EXPECT_EQ(techniques.at("練技"), Strings{"アンチボディ"});
    EXPECT_EQ(techniques.at("呪歌"), Strings{"オウルビジョン"});
    ASSERT_EQ(character.Save(folder.File("1.txt")), 1);
    CharacterData saved;
    ASSERT_EQ(saved.Load(folder.File("1.txt")), 1);
    EXPECT_EQ(saved.FileText(), character.FileText());
}

// 866 reads 64 feat tokens, 865 only 60: the rest then belong to the
// techniques.
TEST_F(LegacyCharacterReaderTest, FeatTokensByVersion) {
    struct Case {
        int version;
        Strings feats;
        Strings firstKind;
    };
    const Case cases[] = {
        {866, {"武器習熟/アックス", "MP軽減/真語魔法", "連続賦術"}, {}},
        {865, {"武器習熟/アックス", "MP軽減/真語魔法"}, {"アンチボディ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string feats = Tokens(64, {{0, "2"}, {54, "1"}, {60, "1"}});
        const CharacterData character = Load(Head(c.version) + "1500 3 5 9 9\r\n" + Tokens(16) + " -1\r\n" +
                                             feats + "\r\n" + Tokens(120));
        EXPECT_EQ(BattleSkillNames(character), c.feats);
        EXPECT_EQ(TechniqueNames(character)["練技"], c.firstKind);
    }

    // A category outside its list leaves the bare feat name, which the
    // database does not hold: it is kept as it stands.
    const CharacterData outside =
        Load(Head(866) + "1500 3 5 9 9\r\n" + Tokens(16) + " -1\r\n" + Tokens(64, {{0, "2147483647"}}));
    EXPECT_EQ(BattleSkillNames(outside), (Strings{"武器習熟/"}));
}

// Between 76 and 850 positions 18-25 stand two languages further on and
// 26 and 27 are read but not taken.
TEST_F(LegacyCharacterReaderTest, LanguagePositionsByVersion) {
    struct Case {
        int version;
        Strings languages;
    };
    const Case cases[] = {
        {75, {"マーマン語,1,1", "オーガ語,1,1", "ミノタウロス語,1,1"}},
        {76, {"リザードマン語,1,1", "ミノタウロス語,1,1"}},
        {850, {"リザードマン語,1,1", "ミノタウロス語,1,1"}},
        {851, {"マーマン語,1,1", "オーガ語,1,1", "ミノタウロス語,1,1", "ハルピュイア語,1,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const int positions = c.version >= 851 ? 35 : 34;
        std::map<int, std::string> values;
        for (int position : {18, 26, 28, 34}) {
            values.emplace(2 * position, "1");
            values.emplace(2 * position + 1, "1");
        }
        const CharacterData character =
            Load(UpToLanguages(c.version) + Tokens(2 * positions, values) + " NONE");
        EXPECT_EQ(LanguageRows(character), c.languages);
    }
}

// The custom languages: every entry becomes a language with its bits; the
// block ends after a read token with a mark, after ten entries, or at
// "NONE". The next token is the first weapon's.
TEST_F(LegacyCharacterReaderTest, CustomLanguages) {
    struct Case {
        const char* tokens;
        Strings languages;
    };
    const Case cases[] = {
        {"NONE", {}},
        {"古代語 1 1;", {"古代語,1,1"}},
        {"古代語 1 0 獣語 0 1;", {"古代語,1,0", "獣語,0,1"}},
        {"a 1 0 b 0 1 c 1 1 d 0 0 e 1 0 f 1 0 g 1 0 h 1 0 i 1 0 j 0 1",
         {"a,1,0", "b,0,1", "c,1,1", "d,0,0", "e,1,0", "f,1,0", "g,1,0", "h,1,0", "i,1,0", "j,0,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokens);
        const CharacterData character = Load(UpToLanguages(866) + Tokens(70) + "\r\n" + c.tokens +
                                             "\r\n1 剣 0 0 1H 1 2 3 0 0 0 0 0 0 0 0 0 0 NONE\r\nNONE");
        EXPECT_EQ(LanguageRows(character), c.languages);
        ASSERT_EQ(character.GetWeaponCount(), 1);
        EXPECT_EQ(character.GetWeapon(0).name, "剣");
    }
}

// Other births roll their base values from the birth's dice at each
// reading; 18 reads them from the file.
TEST_F(LegacyCharacterReaderTest, BaseValuesAreRolledAnewAtEachReading) {
    const std::string bytes = "ver 866\r\nソラ\r\n\r\n\r\n0 17 0 NONE 0 13\r\n1 2 3 4 5 6\r\n";
    SetRandomSource([] { return 0; });
    const CharacterData low = Load(bytes);
    EXPECT_EQ(low.GetBirth().name, "剣士");
    EXPECT_EQ(low.GetBaseValues(), (BaseValues{2, 2, 2}));
    SetRandomSource([] { return 5; });
    EXPECT_EQ(Load(bytes).GetBaseValues(), (BaseValues{12, 12, 12}));
    // The six ability dice come right after the birth: nothing was taken
    // for the base values.
    EXPECT_EQ(Load(bytes).GetAbilityDice(), (AbilityValues{1, 2, 3, 4, 5, 6}));
}

// A part named twice sends its first accessory back to the carried ones,
// where the next slot must not overwrite it.
TEST_F(LegacyCharacterReaderTest, TwoAccessoriesOnOnePart) {
    const CharacterData c = Load(UpToLanguages(866) + Tokens(70) + " NONE NONE 0 1 NONE NONE NONE NONE\r\n" +
                                 "頭 帽子; 頭 冠 金 指 指輪; 顔; 耳; 首; 背中; 左手; 腰; 足; 他1; 他2;");
    EXPECT_EQ(OrnamentRows(c), (Strings{"指=指輪:::0,0,0:", "頭=冠:::0,0,0:金", "帽子:::0,0,0:"}));
}

// An empty file of every version with distinct values after the skipped
// tokens: they land where they belong only when every version test takes
// its tokens.
TEST_F(LegacyCharacterReaderTest, EveryVersionReadsUpToTheEnd) {
    for (int version :
         {1,  65, 66, 67,  68,  69,  70,  71,  72,  73,  74,  76,  77,  78,  79,  80,  81,  82,
          83, 84, 85, 850, 851, 852, 853, 854, 855, 856, 857, 858, 859, 860, 863, 864, 865, 866}) {
        SCOPED_TRACE(version);
        std::string text = UpToLanguages(version) + Tokens(2 * (version >= 851 ? 35 : 34)) + " NONE\r\n";
        // Weapons: "NONE" ends them from 77; before, five nameless ones.
        if (version >= 77) {
            text += "NONE\r\n";
        } else {
            for (int i = 0; i < 5; ++i)
                text += std::string(version >= 68 ? "1 " : "") + "NONE NONE 0 0 0 0 0 NONE\r\n";
        }
        const int slots = version >= 852 ? 2 : 1;
        if (version >= 852) text += "0 1 ";
        for (int i = 0; i < 2 * slots; ++i) text += "NONE ";
        if (version < 859) text += version >= 77 ? "0 0 0 0\r\n" : "0 0\r\n";
        for (int i = 0; i < (version >= 72 ? 12 : 10); ++i) text += "部位; ";
        int skipped = 0;
        if (version > 859) {
            skipped = 2;
        } else if (version < 859) {
            skipped = 2 + (version < 84 ? (version > 69 ? 3 : 2) : 1) +
                      (version > 857 ? 5 : 5 * ((version > 64 ? 1 : 0) + 3 + (version > 72 ? 1 : 0)));
        }
        text += Tokens(skipped) + "\r\n100 23" + (version == 72 || version == 73 ? " 0 0" : "") +
                (version >= 67 ? " 1 7" : "") + "\r\nロープ;\r\n" + (version >= 853 ? "読まない;\r\n" : "") +
                "メモ;\r\n";

        const CharacterData c = Load(text);
        EXPECT_EQ(c.GetNickname(), "ソラ");
        EXPECT_EQ(c.GetExperience(), 1500);
        EXPECT_EQ(c.GetWeaponCount(), version >= 77 ? 0 : 5);
        EXPECT_EQ(c.GetProtectorCount(), 0);
        EXPECT_EQ(c.GetMoney(), 123);
        EXPECT_EQ(c.GetUrlLink().url.name, version >= 67 ? "高レベル" : "");
        EXPECT_EQ(c.GetUrlLink().page, version >= 67 ? "7" : "");
        EXPECT_EQ(ItemNames(c), (Strings{"ロープ"}));
        EXPECT_EQ(c.GetMemo(), "メモ");
    }
}

// Line blocks: items skip empty lines, the memo keeps them; "NONE" first
// means no memo; a block ends at ";" or at the end of the file.
TEST_F(LegacyCharacterReaderTest, ItemAndMemoBlocks) {
    struct Case {
        Strings lines;  // after the money and link line
        Strings items;
        const char* memo;
    };
    const Case cases[] = {
        {{";", "NONE;"}, {}, ""},
        {{"", "剣", "", "盾;", "読まない", "x;", "", "b", ";"}, {"剣", "盾"}, "\r\nb\r\n"},
        {{"剣;", ";", "NONE", "b;"}, {"剣"}, ""},
        // Ended by the file: every line is an ordinary one, CR LF after it.
        {{"剣;", ";", "a", "b"}, {"剣"}, "a\r\nb\r\n"},
        {{"剣", "盾"}, {"剣", "盾"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.lines));
        const CharacterData character = Load(UpToMoney() + "0 0 -1 0\r\n" + OnDisk(c.lines));
        EXPECT_EQ(ItemNames(character), c.items);
        EXPECT_EQ(character.GetMemo(), c.memo);
    }
}

// Counts, indexes and numbers far outside their range, and files of
// nothing but separators, load as far as they go without reading outside
// a list or running on.
TEST_F(LegacyCharacterReaderTest, CorruptFiles) {
    const std::string huge = "2147483647";
    const std::string corrupt[] = {
        "",
        " \r\n\t\r\n",
        std::string(300, ';'),
        std::string(100, '\r'),
        OnDisk(Strings(50, "NONE")),
        "ver -5 x",
        "ver " + huge + "\r\n",
        "ver 99999999999999999999\r\na\r\nb\r\nc\r\n",
        Head(866, "2147483647 2147483647 2147483647 2147483647 2147483647 2147483647") + "1 1 1",
        Head(866, "-1 -1 -1 -1 -1 -1"),
        "ver 866\r\nx\r\ny\r\nz\r\n" + huge + " 1 -1 NONE " + huge + " " + huge + "\r\n",
        "ver 866\r\nx\r\ny\r\nz\r\n-2147483648 1 1 NONE -2147483648 -2147483648\r\n",
        UpToLanguages(866) + Tokens(70) + " a 1 10 b 1",
        UpToLanguages(866) + Tokens(70) + " NONE " + std::string(100000, 'x'),
        UpToLanguages(866) + Tokens(70) + " NONE " +
            OnDisk(Strings(30, "1 a 99 99 b 1 1 1 1 1 1 1 1 1 1 1 1 1 c")),
    };
    for (const std::string& bytes : corrupt) {
        SCOPED_TRACE(bytes.substr(0, 60));
        const CharacterData c = Load(bytes);
        EXPECT_EQ(c.GetPageCount(), 1);
        EXPECT_LE(c.GetWeaponCount(), 20);
        EXPECT_LE(c.GetProtectorCount(), 4);
    }

    // Sums are kept inside the int range.
    const CharacterData rich = Load(UpToMoney() + huge + " " + huge);
    EXPECT_EQ(rich.GetMoney(), INT_MAX);
}

// Load hands a file to the legacy reader when its first line's number is
// below 1500; that reader takes a first token other than "ver" as the
// nickname.
TEST_F(LegacyCharacterReaderTest, LoadDispatchesByFirstLine) {
    struct Case {
        const char* firstLine;
        const char* nickname;
    };
    for (const Case& c : {Case{"0", "0"}, Case{"1499", "1499"}, Case{"1500", "ニック"}}) {
        SCOPED_TRACE(c.firstLine);
        const CharacterData character = Load(OnDisk({c.firstLine, "", "ニック", "名前", "称号"}));
        EXPECT_EQ(character.GetNickname(), c.nickname);
    }

    CharacterData untouched;
    untouched.SetNickname("元");
    EXPECT_EQ(untouched.LoadLegacy(folder.File("missing.txt")), 0);
    EXPECT_EQ(untouched.GetNickname(), "元");
}

}  // namespace
