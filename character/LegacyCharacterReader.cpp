#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFileReader.h"
#include "records/Database.h"
#include "records/Dice.h"
#include "records/TextUtil.h"

// The token files written before version 1500. They name most database
// entries by their place in the lists below, which are frozen with the
// format. Every number compared with `version` is the revision that added
// or dropped the values read there.

namespace {

constexpr int kPositions = 30;        // per technique kind
constexpr int kAdventurerBirth = 18;  // base values stored, not rolled

// clang-format off
constexpr const char* kRaces[] = {"人間",           "エルフ",         "ドワーフ",       "タビット",
                                  "ルーンフォーク", "ナイトメア(人)", "ナイトメア(エ)", "ナイトメア(ド)",
                                  "ナイトメア(リ)", "リルドラケン",   "グラスランナー"};

// Births per race; positions after a race's last birth are empty.
constexpr const char* kHumanBirths[] = {
    "魔動機師", "魔法使い", "軽戦士",  "一般人", "傭兵",    "神官", "妖精使い", "斥候",     "狩人",  "練体士",
    "魔術師",   "拳闘士",   "傭兵(Ⅱ)", "剣士",   "神官(Ⅱ)", "学者", "薬師",     "吟遊詩人", "冒険者"};
constexpr const char* kElfBirths[] = {"剣士", "射手",   "妖精使い", "魔術師",    "操霊術師", "神官",
                                      "薬師", "練体士", "野伏",     "魔術師(Ⅱ)", "戦士",     "吟遊詩人"};
constexpr const char* kDwarfBirths[] = {"射手",   "戦士",     "拳闘士",  "神官",    "魔動機師",
                                        "練体士", "吟遊詩人", "戦士(Ⅱ)", "神官(Ⅱ)", "軽戦士"};
constexpr const char* kTabbitBirths[] = {"妖精使い", "操霊術師", "魔術師",    "学者",        "魔動機師",
                                         "吟遊詩人", "薬師",     "魔術師(Ⅱ)", "妖精使い(Ⅱ)", "射手"};
constexpr const char* kRunefolkBirths[] = {"学者",   "射手",   "戦士",    "魔動機師", "魔術師",
                                           "趣味人", "練体士", "戦士(Ⅱ)", "軽戦士",   "魔法使い"};
constexpr const char* kNightmareBirths[] = {"魔術師",   "戦士",   "軽戦士",  "神官",      "魔動機師",
                                            "操霊術師", "趣味人", "戦士(Ⅱ)", "魔術師(Ⅱ)", "軽戦士(Ⅱ)"};
constexpr const char* kLildrakenBirths[] = {"野伏", "拳闘士", "戦士", "商人", "射手"};
constexpr const char* kGrassrunnerBirths[] = {"盗っ人", "軽戦士", "放浪者", "薬師", "趣味人"};

struct BirthList {
    const char* const* names;
    std::size_t count;
};

template <std::size_t N>
constexpr BirthList Births(const char* const (&names)[N]) {
    return {names, N};
}

// By race; the four nightmares share one list.
constexpr BirthList kBirths[] = {
    Births(kHumanBirths),     Births(kElfBirths),       Births(kDwarfBirths),      Births(kTabbitBirths),
    Births(kRunefolkBirths),  Births(kNightmareBirths), Births(kNightmareBirths),  Births(kNightmareBirths),
    Births(kNightmareBirths), Births(kLildrakenBirths), Births(kGrassrunnerBirths)};

constexpr const char* kClasses[] = {"ファイター",   "グラップラー", "フェンサー", "シューター",
                                    "ソーサラー",   "コンジャラー", "プリースト", "フェアリーテイマー",
                                    "マギテック",   "スカウト",     "レンジャー", "セージ",
                                    "エンハンサー", "バード",       "ライダー",   "アルケミスト"};
constexpr int kPriest = 6;

constexpr const char* kGods[] = {"ライフォス",   "ティダン", "シーン",       "ル=ロウド",
                                 "ザイア",       "キルヒア", "ルーフェリア", "アステリア",
                                 "グレンダール", "サカロス", "リルズ",       "ニールダ"};

constexpr const char* kWeaponCategories[] = {"ソード",     "アックス",       "スピア", "メイス", "スタッフ",
                                             "フレイル",   "ウォーハンマー", "格闘",   "投擲",   "ボウ",
                                             "クロスボウ", "ガン",           "絡み"};
constexpr const char* kArmourCategories[] = {"非金属鎧", "金属鎧", "盾"};
constexpr const char* kRanks[] = {"B", "A", "S", "SS"};
constexpr const char* kMagicKinds[] = {"真語魔法", "操霊魔法", "神聖魔法", "妖精魔法", "魔動機術"};
constexpr const char* kUrlNames[] = {"登録書", "高レベル"};

// A feat ending in "/" is completed by the category its value chooses.
constexpr const char* kFeats[] = {
    "武器習熟/", "武器習熟/", "武器習熟Ⅱ/", "武器習熟Ⅱ/", "武器の達人", "防具習熟/",
    "防具習熟/", "防具習熟Ⅱ/", "防具習熟Ⅱ/", "防具の達人", "両手利き", "双撃",
    "二刀流", "かばう", "鉄壁", "ガーディアン", "回避行動", "ブロッキング",
    "テイルスイング", "マルチアクション", "足さばき", "精密射撃", "鷹の目", "狙撃",
    "射手の体術", "影矢", "頑強", "頑強Ⅱ", "命中強化", "命中強化Ⅱ",
    "全力攻撃", "全力攻撃Ⅱ", "挑発攻撃", "必殺攻撃", "薙ぎ払い", "投げ強化",
    "踏みつけ", "インファイト", "牙折り", "跳び蹴り", "魔力撃", "魔力撃強化",
    "牽制攻撃", "牽制攻撃Ⅱ", "牽制攻撃Ⅲ", "魔法拡大/確実化", "魔法拡大/数", "魔法拡大/距離",
    "魔法拡大/時間", "魔法拡大/範囲", "魔法誘導", "魔法収束", "魔法制御", "MP軽減/",
    "MP軽減/", "魔力強化", "ワードブレイク", "キャパシティ", "錬体の極意", "ハーモニー",
    "連続賦術", "カード軽減", "賦術の極意", "賦術強化"};
constexpr int kFeatCount = static_cast<int>(std::size(kFeats));

struct TechniqueKind {
    const char* name;
    const char* techniques[kPositions];  // null where the kind has fewer
};

// The fourth kind came with version 865.
constexpr TechniqueKind kTechniqueKinds[] = {
    {"練技",
     {"アンチボディ", "オウルビジョン", "ガゼルフット", "キャッツアイ", "スケイルレギンス",
      "ストロングブラッド", "チックチック", "ドラゴンテイル", "ビートルスキン", "マッスルベアー",
      "メディテーション", "ラビットイヤー", "ケンタウロスレッグ", "シェイプアニマル", "ジャイアントアーム",
      "スフィンクスノレッジ", "デーモンフィンガー", "ファイアブレス", "リカバリィ", "ワイドウィング",
      "カメレオンカムフラージュ", "クラーケンスタビリティ", "ジィプロフェシー", "ストライダーウォーク", "スパイダーウェブ",
      "タイタンフット", "トロールバイタル", "バルーンシードショット", "フェンリルバイト", "ヘルシーボディ"}},
    {"呪歌",
     {"アーリーバード", "アンビエント", "サモン・スモールアニマル", "サモン・フィッシュ", "ノイズ",
      "バラード", "ヒーリング", "ビビッド", "モラル", "ララバイ",
      "レクイエム", "レジスタンス", "アトリビュート", "キュアリオスティ", "チャーミング",
      "チョーク", "ヌーディ", "ノスタルジィ", "ビター", "ラブソング",
      "アメージング", "クラップ", "コーラス", "ソニックヴォイス", "ダル",
      "ダンス", "フォール", "マーチ", "リダクション", "レイジィ"}},
    {"騎芸",
     {"大型制御", "騎獣回避", "騎獣の献身", "攻撃指令", "水中騎乗",
      "探索指令", "タンデム", "チャージ", "特殊攻撃指令", "振り下ろし",
      "遠隔指示", "騎獣回避Ⅱ", "空中騎乗", "人馬一体", "トランプル",
      "振り下ろしⅡ", "呼び笛", "威圧", "騎乗指揮", "スーパーチャージ",
      "縦横無尽", "八面六臂", "バランス", "振り下ろしⅢ"}},
    {"賦術",
     {"インスタントウェポン", "ヴォーパルウェポン", "クラッシュファング", "クリティカルレイ", "バークメイル",
      "パラライズミスト", "ポイズンニードル", "ミラージュデイズ", "アーマーラスト", "アンロックニードル",
      "イニシアティブブースト", "エンサイクロペディア", "グレイテストフォーチュン", "コンセントレーション", "ディスペルニードル",
      "バインドアビリティ", "ヒールスプレー", "ビビッドリキッド", "マナダウン", "リーンフォース",
      "クレイフィールド", "コンバインマテリアル", "スラッシュフィールド", "ディバイドマテリアル", "バリアフィールド",
      "フレイムフィールド", "レストフィールド"}}};

constexpr const char* kLanguages[] = {
    "交易共通語", "地方語(ザルツ)", "地方語(エイギア)", "地方語(リーゼン)", "地方語(ダグニア)",
    "地方語(フェイダン)", "地方語(リーンシェンク)", "エルフ語", "ドワーフ語", "ドラゴン語",
    "グラスランナー語", "神紀文明語", "魔法文明語", "魔動機文明語", "妖精語",
    "汎用蛮族語", "妖魔語", "ギルマン語", "マーマン語", "ケンタウロス語",
    "リザードマン語", "アードラー語", "フォルミカ語", "アンドロスコーピオン語", "ドレイク語",
    "バジリスク語", "オーガ語", "巨人語", "ミノタウロス語", "ライカンスロープ語",
    "獣人語", "ノスフェラトゥ語", "魔神語", "海獣語", "ハルピュイア語"};

// clang-format on

constexpr int kMaxWeapons = 20;
constexpr int kOrnamentSlots = 12;
constexpr int kMaxCustomLanguages = 10;

// The name at an index of a built-in list; empty outside it, so that the
// look-up gives the default record.
template <class List>
std::string Pick(const List& list, long long index) {
    if (index < 0 || index >= static_cast<long long>(std::size(list)) || list[index] == nullptr)
        return std::string();
    return list[index];
}

std::string PickBirth(int race, long long birth) {
    if (race < 0 || race >= static_cast<int>(std::size(kBirths))) return std::string();
    const BirthList& list = kBirths[race];
    return birth >= 0 && static_cast<std::size_t>(birth) < list.count ? list.names[birth] : std::string();
}

// A name the database does not hold stays by its name, as in the line
// formats: it is written back, and counts in no rule.
template <class T>
T Lookup(const DataTable<T>& table, const std::string& name) {
    return name.empty() ? T() : FindOrKeepName(table, name);
}

std::string NoneToEmpty(const std::string& text) { return text == "NONE" ? std::string() : text; }

// The file as the C library's text-mode stream gave it to the format's
// reader: "%s" tokens between white space, and whole lines. Past the end,
// tokens and lines read empty.
class LegacyFile {
public:
    explicit LegacyFile(std::string text) : text_(std::move(text)) {}

    std::string Token() {
        while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
        const std::size_t start = position_;
        while (position_ < text_.size() && !IsSpace(text_[position_])) ++position_;
        return text_.substr(start, position_ - start);
    }
    int Number() { return ToInt(Token()); }
    // A token that indexes a list; a token missing at the end of the file
    // is -1, which every list treats as none.
    int Index() {
        const std::string token = Token();
        return token.empty() ? -1 : ToInt(token);
    }
    void Skip(int count) {
        for (int i = 0; i < count; ++i) Token();
    }

    // The rest of the current line, without its line feed. The line is
    // read whole, however long.
    std::string Line() {
        const std::size_t end = text_.find('\n', position_);
        std::string line =
            text_.substr(position_, end == std::string::npos ? std::string::npos : end - position_);
        position_ = end == std::string::npos ? text_.size() : end + 1;
        return line;
    }
    bool HasText() const { return position_ < text_.size(); }
    // Nothing but white space left: every further token reads empty.
    bool AtEnd() const {
        for (std::size_t i = position_; i < text_.size(); ++i) {
            if (!IsSpace(text_[i])) return false;
        }
        return true;
    }

private:
    // The C locale's white space; no byte of a double-byte character is one.
    static bool IsSpace(char c) { return c != '\0' && std::strchr(" \t\n\v\f\r", c) != nullptr; }

    std::string text_;
    std::size_t position_ = 0;
};

// Lines up to and including the one whose last character is ";" (that ";"
// dropped), or up to the end of the file.
struct Block {
    std::vector<std::string> lines;
    bool closed = false;  // ended by a line with ";", not by the file
};

Block ReadBlock(LegacyFile& in) {
    Block block;
    while (in.HasText()) {
        std::string line = in.Line();
        block.closed = !line.empty() && line.back() == ';';
        if (block.closed) line.pop_back();
        block.lines.push_back(std::move(line));
        if (block.closed) break;
    }
    return block;
}

// Every ordinary line is followed by CR LF; only the closing ";" line is
// not, so a block that the file ends keeps its last line end.
std::string JoinMemo(const Block& block) {
    std::string memo;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        memo += block.lines[i];
        if (i + 1 < block.lines.size() || !block.closed) memo += "\r\n";
    }
    return memo;
}

// Fifteen levels (sixteen from 864) and the god. Before 83 the priest's
// token carried the god too: fifteen levels per god.
void ReadClasses(LegacyFile& in, int version, CharacterData& character) {
    long long levels[std::size(kClasses)] = {};
    const int count = version >= 864 ? 16 : 15;
    for (int i = 0; i < count; ++i) levels[i] = in.Number();
    long long god = -1;
    if (version >= 83) {
        god = in.Index();
    } else if (levels[kPriest] != 0) {
        god = (levels[kPriest] - 1) / 15;
        levels[kPriest] = (levels[kPriest] - 1) % 15 + 1;
    }
    std::vector<SkillEntry> skills;
    for (std::size_t i = 0; i < std::size(kClasses); ++i) {
        if (levels[i] != 0)
            skills.emplace_back(FindOrKeepName(database.skills, kClasses[i]), static_cast<int>(levels[i]));
    }
    character.SetSkills(skills);
    if (god != -1) character.SetFaith(Lookup(database.faiths, Pick(kGods, god)));
}

// One value per feat; positions that an older version lacked take no
// token. For the mastery feats and MP軽減 the value picks the category.
void ReadBattleSkills(LegacyFile& in, int version, CharacterData& character) {
    std::vector<std::string> names;
    for (int i = 0; i < kFeatCount; ++i) {
        if (version < 866 && i >= 60) continue;
        if (version < 66 && (i == 1 || i == 3 || i == 6 || i == 8)) continue;
        if (version < 70 && i == 54) continue;
        const long long value = in.Number();
        if (value <= 0) continue;
        std::string name = kFeats[i];
        if (i <= 3)
            name += Pick(kWeaponCategories, value - 1);
        else if (i >= 5 && i <= 8)
            name += Pick(kArmourCategories, value - 1);
        else if (i == 53 || i == 54)
            name += Pick(kMagicKinds, value - 1);
        names.push_back(std::move(name));
    }
    character.SetBattleSkills(0, names);
}

void ReadTechniques(LegacyFile& in, int version, CharacterData& character) {
    TechniqueGroups groups;
    const std::size_t kinds = version >= 865 ? 4 : 3;
    // A known technique goes under its record's kind, as the current
    // format's reader files it.
    for (std::size_t k = 0; k < kinds; ++k) {
        const TechniqueKind& kind = kTechniqueKinds[k];
        groups[kind.name];
        for (int j = 0; j < kPositions; ++j) {
            if (in.Number() > 0 && kind.techniques[j] != nullptr) {
                TechniqueData technique = FindTechniqueOrKeepName(kind.techniques[j], kind.name);
                groups[technique.kind].push_back(std::move(technique));
            }
        }
    }
    character.SetTechniques(groups);
}

// The languages of the built-in list, then the custom ones.
void ReadLanguages(LegacyFile& in, int version, CharacterData& character) {
    std::vector<LanguageEntry> languages;
    const int positions = version >= 851 ? 35 : 34;
    const bool shifted = version >= 76 && version <= 850;
    for (int j = 0; j < positions; ++j) {
        const std::string speak = in.Token();
        const std::string read = in.Token();
        if (shifted && (j == 26 || j == 27)) continue;
        const int language = shifted && j >= 18 && j <= 25 ? j + 2 : j;
        if (speak.rfind("1", 0) != 0 && read.rfind("1", 0) != 0) continue;
        LanguageBits bits;
        bits.set(kLanguageSpeakBit, ToInt(speak) != 0);
        bits.set(kLanguageReadBit, ToInt(read) != 0);
        // A language the database no longer holds keeps its name, as in the
        // current format.
        languages.emplace_back(FindOrKeepName(database.languages, kLanguages[language]), bits);
    }

    // Name, speak and read per entry; the last entry's read token carries a
    // mark after its digit, and "NONE" alone stands for no entry. Every
    // entry becomes a language that can be spoken and read, with its own
    // bits.
    for (int i = 0; i < kMaxCustomLanguages; ++i) {
        const std::string name = in.Token();
        if (name.empty() || (i == 0 && name == "NONE")) break;
        const std::string speak = in.Token();
        const std::string read = in.Token();
        LanguageData language;
        language.name = name;
        LanguageBits bits;
        bits.set(kLanguageSpeakBit, ToInt(speak) != 0);
        bits.set(kLanguageReadBit, ToInt(read.substr(0, 1)) != 0);
        languages.emplace_back(language, bits);
        if (read.size() > 1) break;
    }
    character.SetLanguages(languages);
}

// Up to twenty weapons; from 77 "NONE" ends them, before that there were
// five. Each entry starts from a default record. Here and in the lists
// below, the end of the file ends the list rather than adding empty
// entries.
void ReadWeapons(LegacyFile& in, int version, CharacterData& character) {
    character.ClearWeapons();
    for (int i = 0; i < kMaxWeapons; ++i) {
        if (version < 77 && i == 5) break;
        if (in.AtEnd()) break;
        int wanted = 1;
        if (version >= 77) {
            const std::string flag = in.Token();
            if (flag == "NONE") break;
            wanted = ToInt(flag);
        } else if (version >= 68) {
            wanted = in.Number();
        }
        WeaponData weapon;
        weapon.name = NoneToEmpty(in.Token());
        if (version >= 77) {
            weapon.category = Pick(kWeaponCategories, in.Index());
            weapon.rank = Pick(kRanks, in.Index());
        }
        weapon.usage = NoneToEmpty(in.Token());
        weapon.requiredStrength = in.Number();
        weapon.power = in.Number();
        weapon.criticalValue = in.Number();
        if (version >= 77) {
            weapon.range = in.Number();
            weapon.magazine = in.Number();
        }
        const int accuracy = in.Number();
        const int extraDamage = in.Number();
        if (version >= 77) {
            weapon.accuracy = accuracy;
            weapon.extraDamage = extraDamage;
        }
        if (version >= 854) in.Skip(6);
        weapon.remarks = NoneToEmpty(in.Token());
        character.SetWeapon(i, weapon);
        if (wanted != 0)
            character.EquipWeapon(i);
        else
            character.UnequipWeapon(i);
    }
}

// Strength, evasion and defence, then the remarks (from 80; from 855 the
// second of two tokens).
void ReadProtectorValues(LegacyFile& in, int version, ProtectorData& protector) {
    protector.requiredStrength = in.Number();
    protector.evasion = in.Number();
    protector.defence = in.Number();
    if (version >= 80) {
        std::string remarks = in.Token();
        if (version >= 855) remarks = in.Token();
        protector.remarks = NoneToEmpty(remarks);
    }
}

// Armour, then shields: one slot each, two from 852. The first armour is
// worn; the first shield as its flag says.
void ReadProtectors(LegacyFile& in, int version, CharacterData& character) {
    int shieldWanted = 1;
    if (version >= 852) {
        in.Skip(1);
        shieldWanted = in.Number();
    }
    character.ClearProtectors();
    const int slots = version >= 852 ? 2 : 1;
    for (int slot = 0; slot < slots && !in.AtEnd(); ++slot) {
        const std::string name = in.Token();
        if (name == "NONE") continue;
        ProtectorData armour;
        armour.name = name;
        if (version >= 78) armour.category = Pick(kArmourCategories, in.Index());
        ReadProtectorValues(in, version, armour);
        character.SetProtector(character.GetProtectorCount(), armour);
    }
    character.EquipProtector(0);
    for (int slot = 0; slot < slots && !in.AtEnd(); ++slot) {
        std::string name = in.Token();
        if (name == "NONE") continue;
        ProtectorData shield;
        shield.category = "盾";
        if (version >= 69 && version <= 851) {
            shieldWanted = ToInt(name);
            name = in.Token();
        }
        shield.name = name;
        ReadProtectorValues(in, version, shield);
        const int index = character.GetProtectorCount();
        character.SetProtector(index, shield);
        if (slot == 0) {
            if (shieldWanted == 0)
                character.UnequipProtector(index);
            else
                character.EquipProtector(index);
        }
    }
    if (version < 859) in.Skip(version >= 77 ? 4 : 2);
}

// Twelve slots (ten before 72) of part, name and remarks; a token ending
// in ";" closes the slot. Each accessory is carried at the end of the list
// and worn from there, so that one sent back by a second accessory on the
// same part is not overwritten.
void ReadOrnaments(LegacyFile& in, int version, CharacterData& character) {
    for (int slot = 0; slot < kOrnamentSlots && !in.AtEnd(); ++slot) {
        if (version < 72 && (slot == 5 || slot == 9)) continue;
        const std::string part = in.Token();
        if (part.empty()) break;
        if (part.back() == ';') continue;
        OrnamentData ornament;
        ornament.name = in.Token();
        if (ornament.name.empty()) break;
        if (ornament.name.back() == ';')
            ornament.name.pop_back();
        else
            ornament.remarks = in.Token();
        const int index = character.GetOrnamentCount();
        character.SetOrnament(index, ornament);
        character.EquipOrnament(part, index);
    }
}

void SkipAfterOrnaments(LegacyFile& in, int version) {
    if (version > 859) {
        in.Skip(2);
    } else if (version < 859) {
        in.Skip(2);
        if (version < 84) {
            if (version > 69) in.Skip(1);
            in.Skip(2);
        } else {
            in.Skip(1);
        }
        if (version > 857) {
            in.Skip(5);
        } else {
            for (int i = 0; i < 5; ++i) in.Skip((version > 64 ? 1 : 0) + 2 + (version > 72 ? 1 : 0) + 1);
        }
    }
}

// From 81 one report per growth; a file that ends first ends the list.
// `closed` is cleared when a report's memo is cut off by the end of the
// file.
std::vector<AdventureRecord> ReadAdventures(LegacyFile& in, int version, const AbilityValues& growth,
                                            bool& closed) {
    std::vector<AdventureRecord> records;
    if (version < 81) return records;
    long long count = 0;
    for (int value : growth) count += value;
    for (long long n = 0; n < count && !in.AtEnd(); ++n) {
        AdventureRecord record;
        record.date = in.Line();
        record.title = in.Line();
        record.gameMaster = in.Line();
        record.participants = in.Line();
        record.growth = Pick(kAbilityNames, in.Index());
        record.reward = in.Number();
        if (version >= 85) record.expense = in.Number();
        record.baseExperience = in.Number();
        record.pinzoroCount = in.Number();
        record.honourGained = in.Number();
        record.honourCount = in.Number();
        if (version >= 863) {
            record.ammoBought = in.Number();
            record.ammoConsumed = in.Number();
        }
        in.Line();
        const Block memo = ReadBlock(in);
        closed = closed && memo.closed;
        record.memo = JoinMemo(memo);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

int CharacterData::LoadLegacy(const std::string& path) { return LoadLegacyFile(path, nullptr); }

// Reads a token file into a new character through its own operations,
// which keep its single page and its derived state up to date. A file that
// ends early leaves what it lacks empty or 0; no count or index from the
// file reaches outside the built-in lists. It read cleanly when every block
// of lines ended at its ";" line, no memo line was left out, and nothing
// but white space follows the last one read.
int CharacterData::LoadLegacyFile(const std::string& path, bool* clean, bool* namesKept) {
    std::string text;
    if (!ReadTextModeFile(path, text)) return 0;
    LegacyFile in(std::move(text));

    int version = 0;
    const std::string first = in.Token();
    if (first != "ver") {
        SetNickname(NoneToEmpty(first));
    } else {
        version = in.Number();
        if (version < 79) {
            SetNickname(NoneToEmpty(in.Token()));
            if (version >= 69) SetName(NoneToEmpty(in.Token()));
        } else {
            in.Line();
            SetNickname(NoneToEmpty(in.Line()));
            SetName(in.Line());
            if (version >= 856) SetTitle(in.Line());
        }
    }

    // The sex is a place in the database's table, not a name: one the table
    // does not reach (no database read, a shorter table) cannot be kept.
    const int sex = in.Index();
    if (version > 73 && sex >= 0) {
        if (static_cast<std::size_t>(sex) < database.sexes.records.size())
            SetSex(database.sexes.records[sex]);
        else if (namesKept)
            *namesKept = false;
    }
    SetAge(NoneToEmpty(in.Token()));
    if (version >= 856) SetImpurity(in.Token());
    const std::string picture = in.Token();
    if (!picture.empty() && picture != "NONE") RestorePicture(picture);

    const int race = in.Index();
    SetRace(Lookup(database.tribes, Pick(kRaces, race)));
    const int birth = in.Index();
    const std::string birthName = PickBirth(race, birth);
    SetBirth(birthName.empty() ? BirthData() : FindBirthOrKeepName(birthName, GetRace().name));
    // Other births roll their base values anew at every reading.
    BaseValues base = {};
    const std::vector<std::string> dice = GetBirth().baseValueDice;
    for (std::size_t i = 0; i < base.size(); ++i)
        base[i] = birth == kAdventurerBirth ? in.Number() : RollDiceText(i < dice.size() ? dice[i] : "");
    SetBaseValues(base);

    AbilityValues values = {};
    for (int& value : values) value = in.Number();
    SetAbilityDice(values);
    for (int& value : values) value = in.Number();
    SetGrowth(values);

    if (version < 859) in.Skip(10);
    SetExperience(in.Number());
    if (version >= 857) {
        SetHonorUsed(in.Number());
        SetHonorTotal(in.Number());
    } else {
        // Before 82 the second number was the balance, not what was used.
        if (version < 79) in.Skip(1);
        const long long total = in.Number();
        const long long second = in.Number();
        const long long used = version >= 82 ? second : second - total;
        SetHonorUsed(ClampToInt(used));
        SetHonorTotal(ClampToInt(used + total));
    }
    in.Skip(2);

    ReadClasses(in, version, *this);
    ReadBattleSkills(in, version, *this);
    ReadTechniques(in, version, *this);
    ReadLanguages(in, version, *this);
    ReadWeapons(in, version, *this);
    ReadProtectors(in, version, *this);
    ReadOrnaments(in, version, *this);
    SkipAfterOrnaments(in, version);

    const long long money = in.Number();
    SetMoney(ClampToInt(money + in.Number()));
    if (version == 72 || version == 73) in.Skip(2);
    if (version >= 67) {
        const int url = in.Index();
        const int page = in.Number();
        if (url != -1) SetUrlLink(UrlReference(Lookup(database.urls, Pick(kUrlNames, url)), ToString(page)));
    }

    items_.clear();
    in.Line();
    const Block items = ReadBlock(in);
    for (const std::string& name : items.lines) {
        if (name.empty()) continue;
        ItemData item;
        item.name = name;
        items_.push_back(item);
    }
    bool closed = items.closed;
    if (version >= 853) closed = ReadBlock(in).closed && closed;

    const Block memo = ReadBlock(in);
    closed = closed && memo.closed;
    // "NONE" first stands for an empty memo: lines after it are not kept.
    const bool none = !memo.lines.empty() && memo.lines.front() == "NONE";
    closed = closed && !(none && memo.lines.size() > 1);
    SetMemo(none ? std::string() : JoinMemo(memo));

    const std::vector<AdventureRecord> adventures = ReadAdventures(in, version, GetGrowth(), closed);
    if (!adventures.empty()) {
        CreationRecord creation = GetCreationRecord();
        creation.date = adventures.front().date;
        SetCreationRecord(creation);
    }
    SetAdventureRecords(adventures);
    if (clean) *clean = closed && in.AtEnd();
    return 1;
}
