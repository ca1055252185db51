#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "records/RecordWriters.h"
#include "tests/unit/EditorRecordFields.h"

namespace {

using Strings = std::vector<std::string>;

struct Case {
    std::string line;
    // What the writer puts out; null when the line comes back unchanged.
    const char* written = nullptr;
};

// Each line is read, written through Data's virtual writer, and the written
// line must read back to the same record.
template <class T>
void ExpectRoundTrips(const char* kind, std::initializer_list<Case> cases) {
    SCOPED_TRACE(kind);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const T first = ParseLine<T>(c.line);
        const Data& base = first;
        const std::string written = base.Serialize();
        EXPECT_EQ(written, c.written ? std::string(c.written) : c.line);
        EXPECT_EQ(Fields(ParseLine<T>(written)), Fields(first));
    }
}

TEST(JoinTest, JoinsTextsAndNumbers) {
    EXPECT_EQ(Join({}, ","), "");
    EXPECT_EQ(Join({""}, ","), "");
    EXPECT_EQ(Join({"剣"}, ","), "剣");
    EXPECT_EQ(Join({"a", "", "b", ""}, ","), "a,,b,");
    EXPECT_EQ(Join({"a", "b"}, ">="), "a>=b");
    EXPECT_EQ(JoinInts({}, ","), "");
    EXPECT_EQ(JoinInts({0, -5, 12, INT_MAX, INT_MIN}, ","), "0,-5,12,2147483647,-2147483648");
}

TEST(RecordWriterTest, CharacterBuildingKinds) {
    ExpectRoundTrips<SexData>("SexData", {{"男,M"}, {"男", "男,"}, {"男,M,X"}, {"", ","}});
    ExpectRoundTrips<TribeData>("TribeData", {
        {"人間,人:幸運の星,適応力:2d,2d,2d,2d,2d,2d"},
        // Always six dice, the missing ones empty.
        {"猫人,猫:身軽:2d+1,2d+2,1d,1d", "猫人,猫:身軽:2d+1,2d+2,1d,1d,,"},
        {"岩人", "岩人,::,,,,,"},
    });
    ExpectRoundTrips<TraitData>("TraitData", {{"夜目:暗視:暗視+1:暗視+2"}, {"夜目", "夜目:"}});
    ExpectRoundTrips<BirthData>("BirthData", {{"戦士:人間:2d,1d+3,2d"}, {"戦士:人間", "戦士:人間:,,"}, {"a:b:1,2,3,4"}});
    ExpectRoundTrips<URLData>("URLData", {{"辞書,http://example.invalid/[番号]"}, {"辞書", "辞書,"}});
    ExpectRoundTrips<FaithData>("FaithData", {{"太陽神:光,炎"}});
    ExpectRoundTrips<SkillTableData>("SkillTableData", {{"A:0,1000,1500"}, {"B:+5,007,x", "B:5,7,0"}, {"C", "C:0"}});
    ExpectRoundTrips<SkillData>("SkillData", {{"剣士,剣:A:命中力+1"}, {"剣士:A", "剣士,:A:"}, {"剣士,剣:A:a:b"}});
    ExpectRoundTrips<BattleSkillData>("BattleSkillData", {
        {"強打,強,1:威力+2"},
        {"強打,強:威力+2", "強打,強,0:威力+2"},
        {"強打,強,01:x", "強打,強,0:x"},
        {"強打", "強打,,0:"},
    });
    ExpectRoundTrips<AutoBattleSkillData>("AutoBattleSkillData", {
        {"見切り:剣士>=5,拳士>=5:回避力+1"},
        {"連射:弓手>=5:"},
        {"x::", "x:>=0:"},
        {"y:剣士:z", "y:剣士>=0:z"},
        {"y:剣士>=+3:z", "y:剣士>=3:z"},
    });
    ExpectRoundTrips<TechniqueKindData>("TechniqueKindData", {{"練体術"}});
    ExpectRoundTrips<TechniqueData>("TechniqueData", {{"剛力:練体術:筋力+6"}, {"剛力", "剛力:"}});
    ExpectRoundTrips<LanguageData>("LanguageData", {
        {"共通語:会話,読文"},
        {"獣語:会話"},
        {"古語:読文"},
        {"無言語:"},
        {"身振り語:会話(身振りのみ)", "身振り語:会話"},
        {"逆語:読文と会話", "逆語:会話,読文"},
        {"x", "x:"},
    });
    ExpectRoundTrips<RankData>("RankData", {{"B"}, {"S:特"}});
}

TEST(RecordWriterTest, EquipmentKinds) {
    // datawright has no code for a category.
    ExpectRoundTrips<CategoryData>("CategoryData", {{"片手剣,剣:命中力+1", "片手剣,剣"}, {"盾", "盾,"}});
    // The price group keeps as many numbers as it held: three with the
    // declared number, two without; a line with fewer gets two.
    ExpectRoundTrips<WeaponData>("WeaponData", {
        {"風切りの短剣:短剣:A:片手:5,1,10,9,0,10,0:[クリティカル値]-1:4000,10,1:風をまとう:名品"},
        {"長剣:剣:B:片手:10,0,15,10,0,0,0::300,5:"},
        {"短剣:剣:B:片手:1,0,5,10,0,0,0::30,0,0:"},
        {"鉄拳:格闘:B:片手:+1,-0,08", "鉄拳:格闘:B:片手:1,0,8,0,0,0,0::0,0:"},
        {"銃:ガン:A:2H:1,0,20,10,0,30,6::1000,0,0,1:", "銃:ガン:A:2H:1,0,20,10,0,30,6::1000,0,0:"},
    });
    ExpectRoundTrips<ProtectorData>("ProtectorData", {
        {"星鉄の鎧:金属鎧:A:15,0,8:[防護点]+1,HP+5:12000,20,1:星の鉄で鍛えた鎧。"},
        {"小盾:盾:B:1,1,0::60", "小盾:盾:B:1,1,0::60,0:"},
        {"大盾:盾:B:1,1,0::60,2:"},
    });
    ExpectRoundTrips<PartData>("PartData", {{"手:指輪,腕輪"}, {"手", "手:"}, {"頭:"}});
    ExpectRoundTrips<KindData>("KindData", {{"指輪"}});
    ExpectRoundTrips<OrnamentData>("OrnamentData", {{"力の腕輪:腕輪:筋力ボーナス+1:1000,0,1:"}, {"指輪:指輪::500,5:"}});
    ExpectRoundTrips<ItemData>("ItemData", {{"聖水:魔法の品:100,0,1:不死者に:振りかける"}, {"縄:冒険道具:10,0:"}});
}

TEST(RecordWriterTest, MagicCheckAndEffectKinds) {
    ExpectRoundTrips<MagicKindData>("MagicKindData", {{"秘術:秘術師&学者"}, {"霊術", "霊術:"}});
    ExpectRoundTrips<MagicData>("MagicData", {
        {"光弾:秘術,1,攻撃:1:10,10:1体:30m/射撃:半減:一瞬:衝撃:魔力の弾:光る"},
        {"灯火:秘術,1,補助:1:,:1つ:接触:なし:1時間::"},
        // An empty power stays empty.
        {"施錠:秘術,2,補助:2::扉1つ:接触:なし:永続::", "施錠:秘術,2,補助:2:,:扉1つ:接触:なし:永続::"},
        // The reader fills the type in.
        {"癒し:神聖術,1:3:-10,10:1体:10m:任意:一瞬::傷を癒す。", "癒し:神聖術,1,回復:3:10,10:1体:10m:任意:一瞬::傷を癒す。"},
        // With a type, datawright keeps a negative power.
        {"呪い:霊術,2,支援:3:-20,9:1体:10m:消滅:1分::"},
        {"w:k,1,攻撃:1:+05,010", "w:k,1,攻撃:1:5,10::::::"},
    });
    ExpectRoundTrips<BulletData>("BulletData", {
        {"通常弾:魔動機術,1:1,1:20::魔力を込めた標準の弾丸。"},
        {"散弾:魔動機術,5:3,2:20:射程/2,(不死者){追加ダメージ+3}:近距離:撒く"},
        {"b", "b:,0:0,0:0::"},
    });
    ExpectRoundTrips<BaseData>("BaseData", {{"回避力:剣士/敏捷度,拳士/敏捷度:x,y"}, {"回避力:剣士/敏捷度", "回避力:剣士/敏捷度:"}});
    ExpectRoundTrips<JudgeData>("JudgeData", {
        {"聞き耳:斥候/知力,野伏/知力:a:1ラウンド"},
        {"聞き耳:斥候/知力:1ラウンド", "聞き耳:斥候/知力:1ラウンド:"},
        {"跳躍:a:b:c:d"},
    });
    ExpectRoundTrips<EffectData>("EffectData", {
        {"剛力の気:練体術:18:筋力+6:筋力が上がる。"},
        {"集中:状態:+1:行為判定+1:a:b", "集中:状態:1:行為判定+1:a:b"},
        {"疲労", "疲労::0::"},
    });
    ExpectRoundTrips<CodeData>("CodeData", {{"【全抵抗】:生命抵抗力+1,精神抵抗力+1"}, {"a:b:c"}});
    ExpectRoundTrips<DeclarationData>("DeclarationData", {{"全力攻撃:追加ダメージ+4:回避力-2"}});
}

TEST(RecordWriterTest, FamiliarKinds) {
    ExpectRoundTrips<BeastKindData>("BeastKindData", {{"召喚獣:霊術師:霊術で喚び出す従者:::"}, {"騎獣", "騎獣:"}});
    ExpectRoundTrips<BeastData>("BeastData", {
        {"翼竜:騎獣:7,15:30:飛行,騎乗"},
        {"軍馬:騎獣:1,10:24", "軍馬:騎獣:1,10:24:"},
        // A sixth field, which no member holds, is written back as it was.
        {"a:b:1,2:3:x:y"},
        {"a:b:1,2:3:x:y:z"},
        {"a:b:1,2:3:x:"},
    });
    ExpectRoundTrips<BeastPartData>("BeastPartData", {
        {"胴体:軍馬,1:3,2:2,4,2,1:12,6"},
        {"頭:大狼,05:4", "頭:大狼,5:4,0:0,0,0,0:0,0"},
        {"頭:大狼,3:4,3:4,6,3,2:14,8:x"},
        {"頭:大狼,3:4,3:4,6,3,2:14,8:騎乗時のみ:備考"},
        {"頭:大狼,3:4,3:4,6,3,2:14,8:"},
    });
    ExpectRoundTrips<BeastEquipData>("BeastEquipData", {{"騎獣用の鞍:騎獣:使役回避力+1"}});
}

TEST(RecordWriterTest, EmptyListsAndFlags) {
    TribeData tribe = ParseLine<TribeData>("人間,人::2d,2d,2d,2d,2d,2d");
    tribe.raceTraits.clear();
    EXPECT_EQ(tribe.Serialize(), "人間,人::2d,2d,2d,2d,2d,2d");

    AutoBattleSkillData feat;
    feat.name = "不屈";
    feat.code = "HP+5";
    EXPECT_EQ(feat.Serialize(), "不屈::HP+5");

    BattleSkillData skill = ParseLine<BattleSkillData>("強打,強:x");
    skill.flag = 1;
    EXPECT_EQ(skill.Serialize(), "強打,強,1:x");
}

TEST(RecordWriterTest, LanguageWritesExactlyItsFlags) {
    const struct {
        int speakable, readable;
        const char* written;
    } cases[] = {{1, 1, "語:会話,読文"}, {1, 0, "語:会話"}, {0, 1, "語:読文"}, {0, 0, "語:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        LanguageData language;
        language.name = "語";
        language.speakable = c.speakable;
        language.readable = c.readable;
        EXPECT_EQ(language.Serialize(), c.written);
        EXPECT_EQ(Fields(ParseLine<LanguageData>(language.Serialize())), Fields(language));
    }
}

// Every power and critical value is written as it is held; only "none" (an
// empty place when read, or emptied on the page) leaves its place empty, the
// "," between them kept. So an untouched spell writes back its own line.
TEST(RecordWriterTest, MagicPowerAndCriticalValueAreWrittenAsHeld) {
    const struct {
        int power, criticalValue;
        const char* group;
    } cases[] = {
        {kMagicNoPower, kMagicNoCritical, ","},
        {kMagicNoPower, 10, ",10"},
        {20, kMagicNoCritical, "20,"},
        {-5, 10, "-5,10"},
        {100, 8, "100,8"},
        {150, 13, "150,13"},
        {-101, 0, "-101,0"},
        {-1, 9, "-1,9"},
        {0, 7, "0,7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        MagicData spell = ParseLine<MagicData>("呪文:秘術,3,支援:4::1体:接触:なし:一瞬:炎:備考");
        spell.power = c.power;
        spell.criticalValue = c.criticalValue;
        const std::string line = std::string("呪文:秘術,3,支援:4:") + c.group + ":1体:接触:なし:一瞬:炎:備考";
        EXPECT_EQ(spell.Serialize(), line);
        EXPECT_EQ(Fields(ParseLine<MagicData>(line)), Fields(spell));
    }
}

// Untouched spells write back the line they were read from: a power beyond
// -100..100, a critical value outside 8..12, an explicit -1 with a type
// (which sheetwright reads as power 1) and an empty place each stay as they
// are.
TEST(RecordWriterTest, UntouchedSpellsWriteBackTheirLine) {
    for (const char* line : {
             "大魔法:秘術,9,攻撃:9:150,13:1体:::::",
             "祝福:神聖,1,支援:1:-1,10:1体:::::",
             "灯火:秘術,1,補助:1:,:1つ:接触:なし:1時間::",
             "結界:秘術,4,補助:2:,0:範囲:::::",
             "雷:秘術,5,攻撃:5:30,:1体:::::",
             "x:k,1,:1:,:::::::",
         }) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseLine<MagicData>(line).Serialize(), line);
    }
    // A spell made in the editor has neither power nor critical value.
    const MagicData fresh;
    EXPECT_EQ(fresh.Serialize(), ":,0,:0:,::::::");
    EXPECT_EQ(Fields(ParseLine<MagicData>(fresh.Serialize())), Fields(fresh));
}

// Nothing is escaped: the reader cuts a name at its ":".
TEST(RecordWriterTest, SeparatorsInTextsAreWrittenAsTheyAre) {
    EffectData effect = ParseLine<EffectData>("集中:状態:1:行為判定+1:a");
    effect.name = "a:b";
    EXPECT_EQ(effect.Serialize(), "a:b:状態:1:行為判定+1:a");
    const EffectData back = ParseLine<EffectData>(effect.Serialize());
    EXPECT_EQ(back.name, "a");
    EXPECT_EQ(back.category, "b");

    PartData part;
    part.name = "手";
    part.acceptedCategories = {"指輪", "", "腕,輪"};
    EXPECT_EQ(part.Serialize(), "手:指輪,,腕,輪");
    EXPECT_EQ(ParseLine<PartData>(part.Serialize()).acceptedCategories, (Strings{"指輪", "", "腕", "輪"}));
}

}  // namespace
