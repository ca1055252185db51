#pragma once

#include <array>
#include <string>
#include <vector>

#include "character/PageData.h"
#include "manager/ListMenuModel.h"

class CharacterData;
class RulebookData;

// The page editor "PAGEDLG": a working copy of the character's pages, the
// selected page and what its controls show. Nothing reaches the character
// before Commit.

// A radio pair as the dialog shows it.
enum class PairChoice { kNeither, kFirst, kSecond };

// The controls of the selected page's settings.
struct PageSettings {
    // Per list kind: 新規 (first) or 参照 (second).
    std::array<PairChoice, kPageListKindCount> inherit = {};
    // 種族特徴強化: あり (first) or なし (second).
    PairChoice traits = PairChoice::kNeither;
    // One check per rulebook row.
    std::vector<bool> rulebooks;
};

// The short labels of the supplements that have one, in table order: the
// rows of the rulebook list.
std::vector<std::string> AdoptableRulebooks(const std::vector<RulebookData>& supplements);

class PageEditor {
public:
    PageEditor() = default;
    PageEditor(const CharacterData& character, std::vector<std::string> rulebookRows);

    const std::vector<PageData>& Pages() const { return pages_; }
    const std::vector<std::string>& RulebookRows() const { return rulebookRows_; }
    int Selected() const { return selected_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page list's rows: the titles.
    std::vector<std::string> PageTitles() const;

    // What the settings show for the selected page; all clear without one.
    PageSettings ShownSettings() const;
    // The controls that follow the selection: all of them enabled with a
    // selection, except the 参照 buttons on the first page.
    bool SettingsEnabled() const { return selected_ >= 0; }
    bool ReferenceEnabled() const { return selected_ > 0; }

    // Stores the shown settings into the selected page, then selects the row
    // (-1 or a row beyond the pages: none). False when the selection stays.
    bool Select(int row, const PageSettings& shown);
    // The label edit: the selected page's title.
    void SetTitle(const std::string& text);

    ListMenuState MenuState() const { return FixedFirstRowMenu(selected_, PageCount()); }
    // The list commands. Each stores the shown settings into the selected
    // page first and then leaves no page selected; the result is the row to
    // select next (-1 when the command did nothing).
    int Add(const PageSettings& shown);
    int Remove(const PageSettings& shown);
    int MoveUp(const PageSettings& shown);
    int MoveDown(const PageSettings& shown);

    // OK: the shown settings, then the pages into the character, whose
    // current page is kept within them.
    void Commit(CharacterData& character, const PageSettings& shown);

private:
    void StoreSettings(const PageSettings& shown);
    int Deselect(const PageSettings& shown);

    std::vector<PageData> pages_;
    PageData firstPage_;  // the character's stored first page, the pattern of 追加
    std::vector<std::string> rulebookRows_;
    int selected_ = -1;
};
