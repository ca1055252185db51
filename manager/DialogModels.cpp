#include "manager/DialogModels.h"

#include <algorithm>

#include "character/CharacterData.h"
#include "records/CharacterRecords.h"
#include "records/TextUtil.h"

const std::vector<std::string>& FeatCandidates(const BattleSkillChoice& choice, int tab) {
    return tab != 0 ? choice.revisedCandidates : choice.standardCandidates;
}

std::vector<std::string> CollectPickedNames(const std::vector<ComboPick>& picks, bool skipSeparators) {
    std::vector<std::string> names;
    for (const ComboPick& pick : picks) {
        if (pick.selection <= 0) continue;
        if (skipSeparators && !pick.text.empty() && pick.text[0] == '-') continue;
        names.push_back(pick.text);
    }
    return names;
}

namespace {

// No user's choice leaves a combo without a selection: one left so was
// given a name its candidates lack (one the database does not hold), which
// it could not show. That name stays in its place; every other slot is read
// as CollectPickedNames reads it.
std::vector<std::string> PickedOrGiven(const std::vector<ComboPick>& picks, bool skipSeparators,
                                       const std::vector<std::string>& given,
                                       const std::vector<std::string>& candidates) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < picks.size(); ++k) {
        if (picks[k].selection < 0 && k < given.size() && !given[k].empty() &&
            std::find(candidates.begin(), candidates.end(), given[k]) == candidates.end()) {
            names.push_back(given[k]);
            continue;
        }
        std::vector<std::string> picked = CollectPickedNames({picks[k]}, skipSeparators);
        names.insert(names.end(), picked.begin(), picked.end());
    }
    return names;
}

}  // namespace

// Feats kept by their name stay only under the rules they were chosen in:
// another tab refills the combos with the other rules' feats.
void CommitBattleSkillChoice(BattleSkillChoice& choice, int tab, const std::vector<ComboPick>& levelPicks,
                             const std::vector<ComboPick>& secretPicks) {
    const bool sameRules = (tab != 0) == (choice.revised != 0);
    choice.chosenFeats =
        PickedOrGiven(levelPicks, false, sameRules ? choice.chosenFeats : std::vector<std::string>(),
                      FeatCandidates(choice, tab));
    choice.chosenSecretFeats =
        PickedOrGiven(secretPicks, true, choice.chosenSecretFeats, choice.secretCandidates);
    choice.revised = tab;
}

namespace {

int RowCount(const FairyContract& contract, int row) {
    int count = 0;
    for (int e = 0; e < kFairyElements; ++e) count += contract.rows[row][e] != 0;
    return count;
}

}  // namespace

FairyTotals CountFairyContract(const FairyContract& contract) {
    FairyTotals totals;
    const int level = contract.RowsInForce();
    for (int row = 0; row < level; ++row) {
        for (int e = 0; e < kFairyElements; ++e) totals.count[e] += contract.rows[row][e] != 0;
    }
    // Summons reach 17 only at the top level; below, the odd number at or
    // under the level.
    const int cap = level == 15 ? 17 : level >= 2 ? (level / 2) * 2 + 1 : 0;
    totals.special = 5;
    for (int e = 0; e < kFairyElements; ++e) {
        const int c = totals.count[e];
        totals.rank[e] = std::min(15, std::min(2 * c, c + (2 * level - c) / 2));
        totals.summon[e] = std::min(2 * c + (c > 0 ? 1 : 0), cap);
        totals.special = std::min(totals.special, c);
    }
    totals.basic = level;
    return totals;
}

bool IsFairyBoxEnabled(const FairyContract& contract, int row, int element) {
    if (row < 0 || row >= contract.RowsInForce() || element < 0 || element >= kFairyElements) return false;
    return RowCount(contract, row) != 2 || contract.rows[row][element] != 0;
}

bool IsFairyBoxChecked(const FairyContract& contract, int row, int element) {
    if (row < 0 || row >= contract.RowsInForce() || element < 0 || element >= kFairyElements) return false;
    return contract.rows[row][element] != 0;
}

int StepFairyLevel(int position, int delta) {
    return std::clamp(position + (delta < 0 ? -1 : 1), 0, kFairyContractLevels);
}

void ClearFairyRows(FairyContract& contract) {
    for (auto& row : contract.rows) row.fill(0);
}

void CommitFairyContract(FairyContract& record, const FairyContract& work) {
    const int level = work.RowsInForce();
    record.level = level;
    for (int row = 0; row < level; ++row) record.rows[row] = work.rows[row];
}

void CommitRulebookChoices(std::vector<RulebookChoice>& choices, const std::vector<bool>& checked) {
    const std::size_t shown = std::min(choices.size(), checked.size());
    for (std::size_t i = 0; i < shown; ++i) choices[i].owned = checked[i] ? 1 : 0;
}

std::string RulebookEditionMark(bool hasOld, bool hasRevised) {
    if (hasOld && hasRevised) return "両";
    if (hasOld) return "旧";
    if (hasRevised) return "改";
    return "無";
}

std::string MakeEntryCharactersText(std::vector<CharacterData>& characters, const EntryOptions& options) {
    const int lowest = ToTypedInt(options.lowest);
    int highest = ToTypedInt(options.highest);
    if (highest == 0) highest = 15;
    std::string text;
    for (CharacterData& character : characters) {
        const int level = character.GetSkillLevel("冒険者レベル");
        if (level < lowest || level > highest) continue;
        const int current = character.GetCurrentPage();
        const int pages = options.allPages ? character.GetPageCount() : 1;
        for (int page = 0; page < pages; ++page) {
            character.SetCurrentPage(page);
            if (page > 0) text.append("[").append(character.GetPageTitle(page)).append("]\n");
            const int flag = options.withSupplements ? 1 : 0;
            text += options.secondLineOnly ? character.MakeEntryRow(flag) : character.MakeEntryText(flag);
            text += "\n";
        }
        character.SetCurrentPage(current);
        if (!options.secondLineOnly) text += "\n";
    }
    // Every line end the edit control gets is one CR LF pair, whatever the
    // pieces brought with them.
    return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\r\n");
}

std::string MakeOwnedRulebooksLine(const std::string& ownedRulebooks, const std::vector<RulebookData>& supplements) {
    static const char* const kCoreBooks[6] = {"ルールブックⅠ", "ルールブックⅠ改訂版", "ルールブックⅡ",
                                              "ルールブックⅡ改訂版", "ルールブックⅢ", "ルールブックⅢ改訂版"};
    const std::vector<std::string> pieces = Split(ownedRulebooks, ",", 0);
    std::array<bool, 6> flags = {};
    std::string labels;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto core = std::find(std::begin(kCoreBooks), std::end(kCoreBooks), pieces[i]);
        if (core != std::end(kCoreBooks)) {
            flags[core - std::begin(kCoreBooks)] = true;
            continue;
        }
        // The supplements follow the core books in the owned text, so the
        // first one with as many pieces after it as the table has books
        // (the final empty piece included) means all of them are owned.
        if (pieces.size() - i - 1 == supplements.size()) {
            labels = ",全";
            break;
        }
        for (const RulebookData& book : supplements) {
            if (book.name != pieces[i]) continue;
            if (!book.shortLabel.empty()) labels.append(",").append(book.shortLabel);
            break;
        }
    }
    std::string line = "ルルブ,サプリ:";
    if (std::all_of(flags.begin(), flags.end(), [](bool flag) { return flag; })) {
        line += "全";
    } else {
        line.append(RulebookEditionMark(flags[0], flags[1])).append("/");
        line.append(RulebookEditionMark(flags[2], flags[3])).append("/");
        line.append(RulebookEditionMark(flags[4], flags[5]));
    }
    return line + labels;
}

std::vector<TitleRow> SearchTitles(const std::string& text, const std::vector<TitleData>& titles) {
    std::vector<TitleRow> rows;
    for (const TitleData& title : titles) {
        for (const std::string& word : Split(title.name, ",", 0)) {
            // An empty word (a stray comma in the name) is in every text.
            if (word.empty() || FindText(text, word) == std::string::npos) continue;
            rows.push_back({title.name, title.honour, title.reference});
        }
    }
    return rows;
}
