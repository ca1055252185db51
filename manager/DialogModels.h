#pragma once

#include <array>
#include <string>
#include <vector>

#include "character/DialogRecords.h"

class CharacterData;
class RulebookData;
class TitleData;

// What the dialogs of the character manager show and commit, apart from
// their windows.

// The combat-feat dialog.

// One combo box as the dialog reads it on OK.
struct ComboPick {
    int selection = -1;  // -1 no selection; 0 the empty entry
    std::string text;
};

// The candidates of a feat tab: 0 the standard feats, else the revised ones.
const std::vector<std::string>& FeatCandidates(const BattleSkillChoice& choice, int tab);
// The texts of the picks in order, skipping the empty entry and combos
// without a selection (gaps close up) and, when asked, separator entries.
std::vector<std::string> CollectPickedNames(const std::vector<ComboPick>& picks, bool skipSeparators);
void CommitBattleSkillChoice(BattleSkillChoice& choice, int tab, const std::vector<ComboPick>& levelPicks,
                             const std::vector<ComboPick>& secretPicks);

// The fairy-contract dialog.

// The summary rows and fields of a contract grid, per element.
struct FairyTotals {
    std::array<int, kFairyElements> count = {};   // 計
    std::array<int, kFairyElements> rank = {};    // rank
    std::array<int, kFairyElements> summon = {};  // 召喚
    int basic = 0;                                // 基本
    int special = 0;                              // 特殊
};

FairyTotals CountFairyContract(const FairyContract& contract);
// A box can be clicked when its row is in force and the row does not
// already hold two contracts that exclude it.
bool IsFairyBoxEnabled(const FairyContract& contract, int row, int element);
// What a box shows: its cell in a row in force, else empty.
bool IsFairyBoxChecked(const FairyContract& contract, int row, int element);
// The up-down's position moved by one step, kept within 0 to 15.
int StepFairyLevel(int position, int delta);
void ClearFairyRows(FairyContract& contract);
// The record after OK: the working level and the rows below it; rows at and
// above the level stay as the record had them.
void CommitFairyContract(FairyContract& record, const FairyContract& work);

// The rulebook dialog: each choice's owned flag from its row's box; rows
// the list does not show leave their choices alone.
void CommitRulebookChoices(std::vector<RulebookChoice>& choices, const std::vector<bool>& checked);

// The application dialog.

std::string RulebookEditionMark(bool hasOld, bool hasRevised);

struct EntryOptions {
    std::string lowest;   // the band's texts as typed
    std::string highest;  // 0 (or empty) means 15
    bool secondLineOnly = false;
    bool withSupplements = false;
    bool allPages = false;
};

// The application texts of the characters in the adventurer-level band,
// with CR LF line ends. Every character keeps its current page.
std::string MakeEntryCharactersText(std::vector<CharacterData>& characters, const EntryOptions& options);
// "ルルブ,サプリ:" with the core-book editions and the supplements' short
// labels, from the player's owned-rulebooks text.
std::string MakeOwnedRulebooksLine(const std::string& ownedRulebooks, const std::vector<RulebookData>& supplements);

// The title search.

struct TitleRow {
    std::string name;
    std::string honour;
    std::string reference;
};

// One row per word of a title that the text contains.
std::vector<TitleRow> SearchTitles(const std::string& text, const std::vector<TitleData>& titles);
