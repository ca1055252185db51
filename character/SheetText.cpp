/*
 * Turns a character into its plain-text sheet and writes the sheets and adventure records of a
 * list of characters into a folder. MakeSheetText reads everything through CharacterData's getters
 * and the shared database tables, appending one section after another, and FairyContractTable adds
 * the contract grid for tamers. WriteSheetText writes that text to one path. OutputCharacterTexts
 * names each character's two files from ExportFileStem of its nickname, so characters no file name
 * may hold are replaced first.
 */
#include "character/SheetText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "character/ApplicationText.h"
#include "character/CharacterData.h"
#include "records/Database.h"
#include "records/Iterator.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"

namespace {

// The number as text, padded on the left to the given width so the ability columns line up.
std::string PL(int value, int width) { return PadLeft(ToString(value), width); }

// The parentheses appear only when there are remarks: name "剣" with remarks "" stays "剣", and with
// remarks "魔法" it becomes "剣(魔法)".
std::string WithRemarks(const std::string& name, const std::string& remarks) {
    return remarks.empty() ? name : name + "(" + remarks + ")";
}

// The contract grid holds 15 levels; a tamer level read from a file may
// claim more, and those rows are not written.
std::string FairyContractTable(const CharacterData& character, int level) {
    const FairyContract contract = character.GetFairyContract();
    std::string text = "妖精魔法契約\nレベル｜基｜土｜水｜炎｜風｜光｜闇｜特\n";
    std::array<int, kFairyElements> counts = {};
    const int rows = std::min(level, kFairyContractLevels);
    for (int k = 1; k <= rows; ++k) {
        // Single-digit rows get two full-width spaces and two-digit rows get one, so every row
        // number ends in the same column.
        text += (k < 10 ? "　　" : "　") + ToFullWidth(ToString(k)) + "｜―｜";
        for (int j = 0; j < kFairyElements; ++j) {
            // After the loop, counts[j] is the number of written rows that have element j set.
            const bool set = contract.rows[k - 1][j] != 0;
            if (set) ++counts[j];
            text += set ? "○｜" : "　｜";
        }
        text += "―\n";
    }
    text += "――――――――――――――――――――\n";

    // The lowest count over all elements, held to at most 5; it fills the last column of the class
    // and rank rows.
    const int smallest = std::min(5, *std::min_element(counts.begin(), counts.end()));
    // Taken wide: twice a tamer level from a file may not fit an int.
    const long long wideLevel = level;
    std::string classRow = "クラス｜" + FormatNumberWide(level) + "｜";
    std::string rankRow = "ランク｜" + FormatNumberWide(level) + "｜";
    std::string summonRow = "召喚　｜―｜";
    // The summon cap is 0 below level 2 and 17 at exactly 15; otherwise it is the odd number at or
    // just above the level. Level 6 and level 7 both give 7.
    const long long cap = level < 2 ? 0 : level == 15 ? 17 : 2 * (wideLevel / 2) + 1;
    for (int j = 0; j < kFairyElements; ++j) {
        const long long c = counts[j];
        // Level 6 with c = 3 gives min((12 − 3) / 2 + 3 = 7, 6, 15) = 6. With c = 0 the middle
        // term makes the rank 0.
        const long long rank = std::min({(2 * wideLevel - c) / 2 + c, 2 * c, 15LL});
        // The summon value is twice the count plus one when the count is non-zero, held to the
        // cap. Level 6 with c = 3 gives min(7, 7) = 7, and c = 0 gives 0.
        const long long summon = std::min(2 * c + (c > 0 ? 1 : 0), cap);
        classRow += FormatNumberWide(counts[j]) + "｜";
        rankRow += FormatNumberWide(ClampToInt(rank)) + "｜";
        summonRow += FormatNumberWide(ClampToInt(summon)) + "｜";
    }
    text += classRow + FormatNumberWide(smallest) + "\n";
    text += rankRow + FormatNumberWide(smallest) + "\n";
    return text + summonRow + "―\n";
}

}  // namespace

std::string MakeSheetText(const CharacterData& character) {
    std::string text = "名前:" + character.GetNickname() + "(" + character.GetName() + ")\n";
    text += "称号:" + character.GetTitle() + "\n";
    text += "性別:" + character.GetSex().name + "\n";
    text += "年齢:" + character.GetAge() + "\n";
    text += "穢れ度:" + character.GetImpurity() + "\n";
    text += "種族:" + character.GetRace().name + "\n";
    text += "生まれ:" + character.GetBirth().name + "\n";
    text += "\n";

    text += "能力値\n";
    const BaseValues base = character.GetBaseValues();
    const AbilityValues dice = character.GetAbilityDice();
    const AbilityValues growth = character.GetGrowth();
    for (int i = 0; i < kAbilityCount; ++i) {
        const std::string name = kAbilityNames[i];
        // Abilities i and i+1 share base value i/2. Each row reads base + dice + growth +
        // modifiers = total, followed by the bonus in parentheses.
        text += PadRight(name, 6) + ":" + PL(base[i / 2], 2) + "+" + PL(dice[i], 2) + "+" + PL(growth[i], 2) +
                "+" + PL(character.GetRevisionTotal(name, ""), 2) + "=" + PL(character.GetAbility(name), 2) +
                "(+" + ToString(character.GetAbilityBonus(name, 0)) + ")\n";
    }
    text += "HP:" + ToString(character.GetHP()) + "\t\tMP:" + ToString(character.GetMP()) + "\n";
    text += "生命抵抗力:" + ToString(character.GetCheckValue("生命抵抗力")) +
            "\t精神抵抗力:" + ToString(character.GetCheckValue("精神抵抗力")) + "\n";
    text += "\n";

    text += "冒険者レベル:" + ToString(character.GetSkillLevel("冒険者レベル")) + "\n";
    for (const SkillEntry& skill : character.GetSkills()) {
        text += PadRight(skill.first.name, 20) + ":" + PL(skill.second, 2) + "\n";
    }
    // The faith line is written only when the faith has a name.
    if (!character.GetFaith().name.empty()) text += "信仰:" + character.GetFaith().name + "\n";
    text += "戦闘特技:";
    // Standard and automatic feats share one line; secret feats follow on the next line.
    for (const BattleSkillData& feat : Drain(character.CreateBattleSkillIterator())) {
        text += "《" + feat.name + "》";
    }
    for (const AutoBattleSkillData& feat : Drain(character.CreateAutoBattleSkillIterator())) {
        text += "《" + feat.name + "》";
    }
    text += "\n秘伝:";
    for (const SecretBattleSkillData& feat : Drain(character.CreateSecretBattleSkillIterator())) {
        text += "《" + feat.name + "》";
    }
    text += "\n\n";

    text += "魔力\n";
    // Magic kinds are listed in database order, and only those the character knows.
    for (const MagicKindData& kind : database.magicKinds.records) {
        if (character.KnowsMagicKind(kind))
            text += kind.name + ":" + ToString(character.GetMagicPower(kind.name)) + "\n";
    }
    text += "\n";
    const int tamerLevel = character.GetSkillLevel("フェアリーテイマー");
    // The grid appears only for a tamer level above 0, but the blank line after it is written
    // either way.
    if (tamerLevel > 0) text += FairyContractTable(character, tamerLevel);
    text += "\n";

    for (const TechniqueGroup& group : Drain(character.CreateTechniqueIterator())) {
        // A kind that holds no techniques writes no line at all, not even its name.
        if (group.second.empty()) continue;
        text += group.first + ":";
        for (const TechniqueData& technique : group.second) text += "【" + technique.name + "】";
        text += "\n";
    }
    text += "\n";

    text += "言語　　　　　　　　　　会話　読文\n";
    for (const LanguageEntry& language : character.GetEffectiveLanguages()) {
        text += PadRight(language.first.name, 24) + (language.second[kLanguageSpeakBit] ? " ○ " : "　　") +
                "　" + (language.second[kLanguageReadBit] ? " ○ " : "　　") + "\n";
    }
    text += "\n";

    text += "●装備\n・武器(■:装備中)\n";
    // Derived figures are asked of the character by index i. The copied record supplies only the
    // name, category, rank, usage and remarks.
    for (int i = 0; i < character.GetWeaponCount(); ++i) {
        const WeaponData weapon = character.GetWeapon(i);
        text += (character.IsWeaponEquipped(i) ? "■" : "・") + weapon.name + "\n";
        text += "カテゴリ:" + weapon.category + "/" + weapon.rank + " 用法:" + weapon.usage + "\n";
        text += "必要筋力:" + ToString(character.GetWeaponRequiredStrength(i)) +
                " 威力:" + ToString(character.GetWeaponPower(i)) +
                " C値:" + ToString(character.GetWeaponCritical(i)) +
                " 命中:" + ToString(character.GetWeaponAccuracy(i)) +
                " 追加ダメージ:" + ToString(character.GetWeaponExtraDamage(i)) +
                " 射程:" + ToString(character.GetWeaponRange(i)) +
                " 装弾数:" + ToString(character.GetWeaponMagazine(i)) + "\n";
        // The remarks line is written even when it is empty, which leaves a blank line under the
        // weapon.
        text += weapon.remarks + "\n";
    }
    text += "\n";

    text += "・防具(■:装備中)\n";
    for (int i = 0; i < character.GetProtectorCount(); ++i) {
        const ProtectorData protector = character.GetProtector(i);
        text += (character.IsProtectorEquipped(i) ? "■" : "・") + protector.name + "\n";
        text += "必要筋力:" + ToString(character.GetProtectorRequiredStrength(i)) +
                " 回避力:" + ToString(character.GetProtectorEvasion(i)) +
                " 防護点:" + ToString(character.GetProtectorDefense(i)) + "\n";
        text += protector.remarks + "\n";
    }
    text += "\n";

    text += "・装飾品\n";
    // One line is written per part in database order, showing what is worn there.
    for (const PartData& part : database.parts.records) {
        const OrnamentData worn = character.GetEquippedOrnament(part.name);
        text += PadRight(part.name, 6) + ":" + WithRemarks(worn.name, worn.remarks) + "\n";
    }
    text += "非装備装飾品\n";
    for (int i = 0; i < character.GetOrnamentCount(); ++i) {
        const OrnamentData carried = character.GetOrnament(i);
        text += WithRemarks(carried.name, carried.remarks) + "\n";
    }
    text += "\n";

    text += "●所持品\n";
    for (int i = 0; i < character.GetItemCount(); ++i) {
        const ItemData item = character.GetItem(i);
        // A quantity above 1 is shown after "×": a name with quantity 3 becomes name×3. A quantity
        // of 1 or less shows the name alone.
        const std::string counted = item.quantity > 1 ? item.name + "×" + ToString(item.quantity) : item.name;
        text += WithRemarks(counted, item.remarks) + "\n";
    }
    text += "\n";

    text += "所持金　　:" + ToString(character.GetMoney()) + "\n";
    text += "残り経験点:" + ToString(character.GetRemainingExperience()) + "\n";
    text += "使用経験点:" + ToString(character.GetUsedExperience()) + "\n";
    text += "総経験点　:" + ToString(character.GetExperience()) + "\n";
    text += "所持名誉点:" + ToString(character.GetHonorBalance()) + "\n";
    text += "使用名誉点:" + ToString(character.GetHonorUsed()) + "\n";
    text += "合計名誉点:" + ToString(character.GetHonorTotal()) + "\n";
    text += "冒険回数　:" + ToString(character.GetGrowthTotal()) + "\n";
    text += "\n";

    // Memo line ends are made plain line feeds to match the rest of the sheet, and the application
    // text closes it.
    text += ReplaceAll(character.GetMemo(), "\r\n", "\n") + "\n\n";
    return text + character.MakeEntryText(0);
}

int CharacterData::WriteSheetText(const std::string& path) const {
    // Returns 1 when the file was written and 0 otherwise.
    return WriteTextFile(path, MakeSheetText(*this)) ? 1 : 0;
}

// Walked by character: a second byte "\" or "|" (ソ, 表) is part of its
// character, not a separator.
std::string ExportFileStem(const std::string& nickname) {
    std::string stem;
    for (std::size_t i = 0; i < nickname.size();) {
        // next is where the following character starts, so a one-byte character has next == i + 1.
        const std::size_t next = NextCharacter(nickname, i);
        const unsigned char byte = static_cast<unsigned char>(nickname[i]);
        // Only one-byte characters are tested, so a second byte 0x5C or 0x7C inside a double-byte
        // character is copied unchanged.
        const bool forbidden = next == i + 1 && (byte < 0x20 || std::strchr("<>:\"/\\|?*", byte) != nullptr);
        if (forbidden)
            stem += '_';
        else
            stem.append(nickname, i, next - i);
        i = next;
    }
    // Windows takes "CON.txt" for the console: the sheet of a nickname CON
    // must be a file.
    if (IsDeviceName(stem + ".txt")) stem.insert(0, "_");
    return stem;
}

void OutputCharacterTexts(const std::vector<CharacterData>& characters, const std::string& folder) {
    for (const CharacterData& character : characters) {
        // Two characters with the same nickname get the same stem and therefore the same two
        // paths.
        const std::string base = folder + "\\" + ExportFileStem(character.GetNickname());
        // The results of both writes are dropped, so a failed file does not stop the remaining
        // characters.
        character.WriteSheetText(base + ".txt");
        character.WriteAdventureRecord(base + "-冒険記録.txt");
    }
}
