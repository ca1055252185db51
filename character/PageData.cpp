/*
 * Writes a page's block of the character file from chosen parts, and reads and writes the creation
 * and adventure lines as ":"-separated fields holding ","-separated pairs. Each Serialize fills a
 * fresh string through SerializeInto, and the one-argument page form writes the whole current
 * block. CreationFromAdventure and AdventureFromCreation carry the date, memo and five shared
 * numbers through one member-pointer table, so the two directions stay matched.
 */
#include "character/PageData.h"

#include <utility>
#include <vector>

#include "character/CharacterFile.h"
#include "records/TextBuilder.h"
#include "records/TextUtil.h"

// The traits marker is inverted: 0 when the traits are strengthened. The
// languages come before the weapons although the page holds them after the
// accessories.
std::string PageData::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void PageData::SerializeInto(std::string& text) const { SerializeInto(text, kPageWholeBlock); }

// Parts are written in this fixed order whatever the bits, and a part whose bit is clear writes
// nothing, not even its line end; for example kPageTitle | kPageLink gives two lines, the title
// then the link.
void PageData::SerializeInto(std::string& text, unsigned parts) const {
    if (parts & kPageHeader) {
        AppendFileField(text, title);
        text += ':';
        bool firstLabel = true;
        for (const std::string& label : rulebooks) {
            // Empty labels are skipped so no ",," appears; rulebooks is a std::set, so the labels
            // come out sorted and without duplicates.
            if (label.empty()) continue;
            if (!firstLabel) text += ',';
            AppendFileListItem(text, label);
            firstLabel = false;
        }
        text += '\n';
    }
    // What the current writer keeps of a title that filled the line.
    if (parts & kPageTitle) {
        AppendFileField(text, title);
        text += '\n';
    }
    // Either bit writes the seven inherit flags, and only kPageFlags adds the traits marker: flags
    // 0,1,0,0,0,0,0 with the traits strengthened give "0,1,0,0,0,0,0,0".
    if (parts & (kPageFlags | kPageInheritFlags)) {
        bool firstFlag = true;
        for (const std::int32_t flag : inherited) {
            if (!firstFlag) text += ',';
            AppendNumber(text, flag);
            firstFlag = false;
        }
        if (parts & kPageFlags) text += traitsStrengthened ? ",0" : ",1";
        text += '\n';
    }
    // The link line is cut at its first "," only: a ":" in the name is
    // plain text there (a link name cannot hold a ","), and the page text
    // runs to the end of the line.
    if (parts & kPageLink) {
        // Each "," in the name becomes a full-width "，", so the reader's cut at the first ","
        // falls just after the name.
        text += ReplaceAll(FileLine(reference.url.name), ",", "，");
        text += ',';
        AppendFileLine(text, reference.page);
        text += '\n';
    }
    if (parts & kPageClasses) {
        skills.SerializeInto(text);
        text += '\n';
    }
    if (parts & (kPageBattleSkills | kPageBattleSkillNames)) {
        // This marks where the battle-skill block begins; when only kPageBattleSkillNames is set,
        // that block's first line, the rules flag line, is erased up to and including its line
        // end.
        const std::size_t flagLine = text.size();
        battleSkills.SerializeInto(text);
        if (!(parts & kPageBattleSkills)) text.erase(flagLine, text.find('\n', flagLine) + 1 - flagLine);
        text += '\n';
    }
    if (parts & kPageSecretBattleSkills) {
        secretBattleSkills.SerializeInto(text);
        text += '\n';
    }
    if (parts & kPageTechniques) {
        techniques.SerializeInto(text);
        text += '\n';
    }
    if (parts & kPageLanguages) {
        languages.SerializeInto(text);
        text += '\n';
    }
    if (parts & kPageWeapons) {
        // The item lists take the field and line writers as callbacks, so their text is escaped
        // like the rest of the block.
        weapons.SerializeInto(text, AppendFileField, AppendFileLine);
        text += '\n';
    }
    if (parts & kPageProtectors) {
        protectors.SerializeInto(text, AppendFileField, AppendFileLine);
        text += '\n';
    }
    if (parts & kPageOrnaments) {
        ornaments.SerializeInto(text, AppendFileField, AppendFileLine);
        text += '\n';
    }
}

std::string CreationRecord::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void CreationRecord::SerializeInto(std::string& text) const {
    AppendFileField(text, date);
    text += ':';
    bool first = true;
    for (const int value : growth) {
        if (!first) text += ',';
        AppendNumber(text, value);
        first = false;
    }
    // With six zero growth values and the defaults, the tail reads ":0,0,0,0,0,0:3000:1200,0:0,0"
    // after the date; the memo is never written.
    AppendPieces(text, ':', Number{experience}, ':', Number{money}, ',', Number{moneyUsed}, ':', Number{honour}, ',',
                 Number{honourUsed});
}

// The honour count comes before used and lost, and the ammunition bought
// before consumed, unlike the members.
std::string AdventureRecord::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void AdventureRecord::SerializeInto(std::string& text) const {
    // Room for the five strings plus 128 bytes for the numbers and separators lets a typical line
    // append without regrowing.
    text.reserve(text.size() + date.size() + title.size() + gameMaster.size() + participants.size() +
                 growth.size() + 128);
    AppendFileField(text, date);
    text += ':';
    AppendFileField(text, title);
    text += ':';
    AppendFileField(text, gameMaster);
    text += ':';
    AppendFileField(text, participants);
    text += ':';
    AppendFileField(text, growth);
    AppendPieces(text, ':', Number{reward}, ',', Number{expense}, ':', Number{baseExperience}, ',',
                 Number{pinzoroCount}, ':', Number{honourGained}, ',', Number{honourCount}, ',', Number{honourUsed},
                 ',', Number{honourLost}, ':', Number{ammoBought}, ',', Number{ammoConsumed});
}

void CreationRecord::Parse(const std::string& line) {
    // Every index below assumes Split returns at least the requested number of pieces: five
    // fields, kAbilityCount growth values, then two per pair.
    const std::vector<std::string> fields = Split(line, ":", 5);
    date = fields[0];
    const std::vector<std::string> values = Split(fields[1], ",", kAbilityCount);
    for (int i = 0; i < kAbilityCount; ++i) growth[i] = ToInt(values[i]);
    experience = ToInt(fields[2]);
    const std::vector<std::string> moneyPair = Split(fields[3], ",", 2);
    money = ToInt(moneyPair[0]);
    moneyUsed = ToInt(moneyPair[1]);
    const std::vector<std::string> honourPair = Split(fields[4], ",", 2);
    honour = ToInt(honourPair[0]);
    honourUsed = ToInt(honourPair[1]);
}

// The pairs are written in another order than the members hold them: the
// honour count before used and lost, the ammunition bought before consumed.
void AdventureRecord::Parse(const std::string& line) {
    // The fields are read in the order SerializeInto writes them, so a line written and read again
    // keeps every number except the memo.
    const std::vector<std::string> fields = Split(line, ":", 9);
    date = fields[0];
    title = fields[1];
    gameMaster = fields[2];
    participants = fields[3];
    growth = fields[4];
    const std::vector<std::string> money = Split(fields[5], ",", 2);
    reward = ToInt(money[0]);
    expense = ToInt(money[1]);
    const std::vector<std::string> experience = Split(fields[6], ",", 2);
    baseExperience = ToInt(experience[0]);
    pinzoroCount = ToInt(experience[1]);
    const std::vector<std::string> honour = Split(fields[7], ",", 4);
    honourGained = ToInt(honour[0]);
    honourCount = ToInt(honour[1]);
    honourUsed = ToInt(honour[2]);
    honourLost = ToInt(honour[3]);
    const std::vector<std::string> ammo = Split(fields[8], ",", 2);
    ammoBought = ToInt(ammo[0]);
    ammoConsumed = ToInt(ammo[1]);
}

namespace {

// The numbers the creation and its adventure form share, pair by pair.
constexpr std::pair<int CreationRecord::*, int AdventureRecord::*> kCreationNumbers[] = {
    {&CreationRecord::experience, &AdventureRecord::baseExperience},
    {&CreationRecord::money, &AdventureRecord::reward},
    {&CreationRecord::moneyUsed, &AdventureRecord::expense},
    {&CreationRecord::honour, &AdventureRecord::honourGained},
    {&CreationRecord::honourUsed, &AdventureRecord::honourUsed},
};

}  // namespace

// Only the date, the memo and the table's five numbers carry over; growth stays all zero, and
// pinzoroCount, honourCount, honourLost and the ammunition are dropped. An adventure with
// baseExperience 3000 and reward 1200 gives experience 3000 and money 1200.
CreationRecord CreationFromAdventure(const AdventureRecord& adventure) {
    CreationRecord creation;
    creation.date = adventure.date;
    for (const auto& [own, other] : kCreationNumbers) creation.*own = adventure.*other;
    creation.memo = adventure.memo;
    return creation;
}

// The record gets the fixed creation title, while the game master, participants and growth stay
// empty and the fields outside the table stay 0.
AdventureRecord AdventureFromCreation(const CreationRecord& creation) {
    AdventureRecord adventure;
    adventure.date = creation.date;
    adventure.title = kCreationAdventureTitle;
    // The same table runs in reverse, so a pair added to kCreationNumbers is copied both ways.
    for (const auto& [own, other] : kCreationNumbers) adventure.*other = creation.*own;
    adventure.memo = creation.memo;
    return adventure;
}
