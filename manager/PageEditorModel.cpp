#include "manager/PageEditorModel.h"

#include <algorithm>
#include <set>
#include <utility>

#include "character/CharacterData.h"
#include "records/CharacterRecords.h"
#include "records/Iterator.h"
#include "records/TextUtil.h"

std::vector<std::string> AdoptableRulebooks(const std::vector<RulebookData>& supplements) {
    std::vector<std::string> labels;
    for (const RulebookData& book : supplements) {
        if (!book.shortLabel.empty()) labels.push_back(book.shortLabel);
    }
    return labels;
}

PageEditor::PageEditor(const CharacterData& character, std::vector<std::string> rulebookRows)
    : pages_(Drain(character.CreatePageIterator())),
      firstPage_(character.GetFirstPage()),
      rulebookRows_(std::move(rulebookRows)) {}

std::vector<std::string> PageEditor::PageTitles() const {
    std::vector<std::string> titles;
    for (const PageData& page : pages_) titles.push_back(page.title);
    return titles;
}

// A flag other than 0 and 1 checks neither button, and storing then leaves
// it as it was.
PageSettings PageEditor::ShownSettings() const {
    PageSettings shown;
    shown.rulebooks.assign(rulebookRows_.size(), false);
    if (selected_ < 0) return shown;
    const PageData& page = pages_[selected_];
    for (int k = 0; k < kPageListKindCount; ++k) {
        if (page.inherited[k] == 0)
            shown.inherit[k] = PairChoice::kFirst;
        else if (page.inherited[k] == 1)
            shown.inherit[k] = PairChoice::kSecond;
    }
    shown.traits = page.traitsStrengthened ? PairChoice::kFirst : PairChoice::kSecond;
    for (std::size_t i = 0; i < rulebookRows_.size(); ++i) shown.rulebooks[i] = page.rulebooks.count(rulebookRows_[i]) != 0;
    return shown;
}

// Only what the rows show is taken from them: an adopted label that no row
// shows (a supplement gone from the database, or without a short label)
// stays with the page.
void PageEditor::StoreSettings(const PageSettings& shown) {
    if (selected_ < 0) return;
    PageData& page = pages_[selected_];
    const std::size_t rows = std::min(rulebookRows_.size(), shown.rulebooks.size());
    for (std::size_t i = 0; i < rows; ++i) page.rulebooks.erase(rulebookRows_[i]);
    for (std::size_t i = 0; i < rows; ++i) {
        if (shown.rulebooks[i]) page.rulebooks.insert(rulebookRows_[i]);
    }
    for (int k = 0; k < kPageListKindCount; ++k) {
        if (shown.inherit[k] == PairChoice::kFirst)
            page.inherited[k] = 0;
        else if (shown.inherit[k] == PairChoice::kSecond)
            page.inherited[k] = 1;
    }
    if (shown.traits != PairChoice::kNeither) page.traitsStrengthened = shown.traits == PairChoice::kFirst;
}

bool PageEditor::Select(int row, const PageSettings& shown) {
    if (row < 0 || row >= PageCount()) row = -1;
    if (row == selected_) return false;
    StoreSettings(shown);
    selected_ = row;
    return true;
}

void PageEditor::SetTitle(const std::string& text) {
    if (selected_ >= 0) pages_[selected_].title = text;
}

// The settings go into the page they were shown for before the pages move;
// the dialog then selects the row the result names, which shows that page.
int PageEditor::Deselect(const PageSettings& shown) {
    StoreSettings(shown);
    return std::exchange(selected_, -1);
}

int PageEditor::Add(const PageSettings& shown) {
    if (selected_ < 0) return -1;
    PageData page = firstPage_;
    page.title = "ページ" + ToString(PageCount());
    page.traitsStrengthened = true;
    const int row = Deselect(shown) + 1;
    pages_.insert(pages_.begin() + row, std::move(page));
    return row;
}

// The first page stays: every other page may inherit from it.
int PageEditor::Remove(const PageSettings& shown) {
    if (selected_ < 1) return -1;
    const int row = Deselect(shown);
    pages_.erase(pages_.begin() + row);
    return std::min(row, PageCount() - 1);
}

int PageEditor::MoveUp(const PageSettings& shown) {
    if (selected_ < 2) return -1;
    const int row = Deselect(shown);
    std::swap(pages_[row], pages_[row - 1]);
    return row - 1;
}

int PageEditor::MoveDown(const PageSettings& shown) {
    if (selected_ < 1 || selected_ + 1 >= PageCount()) return -1;
    const int row = Deselect(shown);
    std::swap(pages_[row], pages_[row + 1]);
    return row + 1;
}

// The pages may be fewer than before: the current page is brought within
// them and the modifier table follows the new pages.
void PageEditor::Commit(CharacterData& character, const PageSettings& shown) {
    StoreSettings(shown);
    character.SetPages(pages_);
    character.SetCurrentPage(character.GetCurrentPage());
}
