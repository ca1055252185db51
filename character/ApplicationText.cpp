/*
 * Builds a character's text exports: the roster entry (a header line, one row, a summary line and
 * the page URL) and the adventure-record export. MakeEntryText writes the header of class
 * abbreviations and then asks MakeEntryRow for the matching row, whose columns follow the
 * database's class records in the same order. GetEquipmentText supplies the declared equipment at
 * the row's end. MakeAdventureRecordText numbers each record's MakeReportText, and
 * WriteAdventureRecord writes that text to a file.
 */
#include "character/ApplicationText.h"

#include <memory>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/CharacterFile.h"
#include "records/Database.h"
#include "records/Iterator.h"
#include "records/TextFile.h"
#include "records/TextUtil.h"

namespace {

// The class whose record and every record after it belong to supplements.
constexpr char kFirstSupplementClass[] = "アルケミスト";

std::string Feat(const std::string& name) { return "《" + name + "》"; }

}  // namespace

std::string FormatNumberWide(int number) {
    const std::string text = ToString(number);
    return number >= 0 && number <= 9 ? ToFullWidth(text) : text;
}

std::string CharacterData::MakeEntryText(int flag) const {
    std::string text = "名前　　　|種族　";
    for (const SkillData& skill : database.skills.records) {
        // With flag 0, the walk stops at the first supplement class, so only the core classes get
        // columns. Any other flag lists every class. An empty abbreviation is still appended here
        // and adds nothing.
        if (flag == 0 && skill.name == kFirstSupplementClass) break;
        text += skill.abbreviation;
    }
    text += "| HP/ MP|命/回/防/魔/生/精|《戦闘特技》\n";
    text += MakeEntryRow(flag) + "\n";
    const std::string summary = GetSummaryText();
    if (!summary.empty()) text += summary + "\n";
    return text + GetUrl();
}

// The class walk tests the abbreviation before the supplement name, unlike
// the header's walk: a supplement class without abbreviation is passed over
// here and the classes after it still get their columns.
std::string CharacterData::MakeEntryRow(int flag) const {
    std::string row = PadRight(GetNickname(), 10) + "|" + GetRace().shortLabel + GetSex().shortLabel;
    for (const SkillData& skill : database.skills.records) {
        if (skill.abbreviation.empty()) continue;
        if (flag == 0 && skill.name == kFirstSupplementClass) break;
        // A class with no experience table gets only a "|" divider in place of a level column.
        if (skill.experienceTable.empty()) {
            row += "|";
            continue;
        }
        const int level = GetSkillLevel(skill.name);
        // A level of 0 or below fills its column with a full-width space. A level of 3 gives "３",
        // and 12 gives "12".
        row += level >= 1 ? FormatNumberWide(level) : "　";
    }

    // Pieces are appended one by one: a literal followed by a temporary
    // string sets off a false -Wrestrict warning in mingw's g++ 12.
    const int mp = GetMP();
    row += "|";
    // Both values are left-padded to 3 columns: HP 25 gives " 25". An MP of 0 is shown as 無.
    row += PadLeft(ToString(GetHP()), 3) + "/" + PadLeft(mp == 0 ? "無" : ToString(mp), 3);

    // This is the best accuracy among the equipped weapons only. It stays 0 when none is equipped
    // or all are negative.
    int bestHit = 0;
    for (int i = 0; i < GetWeaponCount(); ++i) {
        if (!IsWeaponEquipped(i)) continue;
        const int hit = GetWeaponAccuracy(i);
        if (hit >= bestHit) bestHit = hit;
    }
    int bestPower = 0;
    // This takes the highest power over every magic kind in the database. It is 0 when none is
    // positive.
    for (const MagicKindData& kind : database.magicKinds.records) {
        const int power = GetMagicPower(kind.name);
        if (power > bestPower) bestPower = power;
    }
    row += "|";
    row += FormatNumberWide(bestHit) + "/" + FormatNumberWide(GetEvasion()) + "/" +
           FormatNumberWide(GetDefense()) + "/" + FormatNumberWide(bestPower) + "/" +
           FormatNumberWide(GetCheckValue("生命抵抗力")) + "/" +
           FormatNumberWide(GetCheckValue("精神抵抗力"));

    row += "|";
    // Each feat's rowText is appended as it stands, with no divider between feats.
    for (const BattleSkillData& feat : Drain(CreateBattleSkillIterator())) row += feat.rowText;
    row += " ";
    row += ToString(GetGrowthTotal()) + " " + playerInfo.GetPlayerName();

    const std::string declared = GetEquipmentText(*this);
    if (!declared.empty()) row += " 申告:" + declared;
    return row;
}

std::string CharacterData::GetSummaryText() const {
    std::string text;
    const std::string faith = GetFaith().name;
    if (!faith.empty()) text += "信仰:" + faith + " ";
    for (const TechniqueGroup& group : Drain(CreateTechniqueIterator())) {
        // A group with no techniques is skipped, so no bare "name:" heading appears.
        if (group.second.empty()) continue;
        text += group.first + ":";
        for (const TechniqueData& technique : group.second) text += "【" + technique.name + "】";
    }
    for (const BattleSkillData& feat : Drain(CreateBattleSkillIterator())) {
        // Only the chosen feats with flag 1 are named here. The automatic and secret feats below
        // are all named.
        if (feat.flag == 1) text += Feat(feat.name);
    }
    for (const AutoBattleSkillData& feat : Drain(CreateAutoBattleSkillIterator())) text += Feat(feat.name);
    for (const SecretBattleSkillData& feat : Drain(CreateSecretBattleSkillIterator()))
        text += Feat(feat.name);
    return text;
}

std::string GetEquipmentText(const CharacterData& character) {
    std::string text;
    const auto declare = [&text](const auto& record) {
        // Each declared piece is prefixed with ",". Return then drops the first comma: pieces A
        // and B give ",A,B", which becomes "A,B".
        if (record.declared != 0) text += "," + record.name;
    };
    for (int i = 0; i < character.GetWeaponCount(); ++i) declare(character.GetWeapon(i));
    for (int i = 0; i < character.GetProtectorCount(); ++i) declare(character.GetProtector(i));
    // Worn accessories are visited in the order of the character's body parts.
    for (const PartData& part : character.GetParts()) declare(character.GetEquippedOrnament(part.name));
    for (int i = 0; i < character.GetOrnamentCount(); ++i) declare(character.GetOrnament(i));
    for (int i = 0; i < character.GetItemCount(); ++i) declare(character.GetItem(i));
    return text.empty() ? text : text.substr(1);
}

// The pinzoro bonus is printed at its true size: the product of a count
// read from a file may not fit an int.
std::string AdventureRecord::MakeReportText() const {
    std::string text = date + "\n";
    text += "タイトル:" + title + "\n";
    text += "GM:" + gameMaster + "\n";
    text += "参加PC:" + participants + "\n";
    text += "成長:" + growth + "\n";
    text += "報酬:" + ToString(reward) + "\n";
    text += "支出:" + ToString(expense) + "\n";
    // A count of 3 prints "+150(1ゾロ3)".
    text += "経験点:" + ToString(baseExperience) + "+" + std::to_string(50LL * pinzoroCount) +
            "(1ゾロ" + ToString(pinzoroCount) + ")\n";
    text += "名誉点:" + ToString(honourGained) + "(" + ToString(honourCount) + "つ)\n";
    text += "名誉点使用:" + ToString(honourUsed) + "\n";
    text += "名誉点減少:" + ToString(honourLost) + "\n";
    return text + memo;
}

std::string MakeAdventureRecordText(const CharacterData& character) {
    std::string text;
    int number = 1;
    for (const AdventureRecord& record : character.GetAdventureRecords()) {
        text += "#";
        // CR LF pairs in the report become LF, so a memo typed with Windows line ends matches the
        // other lines.
        text += ToString(number++) + " " + ReplaceAll(record.MakeReportText(), "\r\n", "\n") + "\n\n";
    }
    return text;
}

int CharacterData::WriteAdventureRecord(const std::string& path) const {
    // WriteTextFile's success maps to 1, its failure to 0.
    return WriteTextFile(path, MakeAdventureRecordText(*this)) ? 1 : 0;
}
