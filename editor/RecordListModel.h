#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/DatabaseList.h"

// The rules of the record-list pane, apart from its window: which row the
// page shows, when the page stores it, the file shown, the copied row and
// the commands of the right-click menu. The window side implements
// RecordListView; the page type offers the four page operations and GetList.

// What the pane's window does for the rules.
class RecordListView {
public:
    // Empties the file box and removes every column and row of the list.
    virtual void Clear() = 0;
    // Puts the files into the file box in order and selects the first.
    virtual void ShowFiles(const std::vector<std::string>& files) = 0;
    // The file box's selection; -1 for none.
    virtual int SelectedFile() const = 0;
    // The first selected row; -1 for none.
    virtual int FirstSelectedRow() const = 0;
    // Both raise the list's item-changed notification, which comes back into
    // RecordListModel::RowChanged while the call runs.
    virtual void SelectRow(int row) = 0;
    virtual void DeselectRow(int row) = 0;

protected:
    RecordListView() = default;
    ~RecordListView() = default;
};

enum class PaneCommand { Add, Copy, Paste, Delete, MoveUp, MoveDown };

// The command of a menu id; nothing for any other id.
std::optional<PaneCommand> PaneCommandFromId(int id);

// The right-click menu as it is shown: only with an edited row.
struct PaneMenu {
    bool shown = false;
    bool pasteEnabled = false;
    bool upEnabled = false;
    bool downEnabled = false;
};

// The lists take file indexes and positions unsigned; -1 becomes all bits
// set, which no list has, so such a call does nothing.
inline std::uint32_t ListIndex(int value) { return static_cast<std::uint32_t>(value); }

template <class Page>
class RecordListModel {
public:
    explicit RecordListModel(RecordListView& view) : view_(view) {}

    int EditedRow() const { return edited_; }
    int CurrentFile() const { return file_; }
    int CopiedRow() const { return copied_; }

    // Shows file 0 of the page's list with no row chosen. What the old
    // page shows is stored first, as leaving its row would: no edit is lost
    // by a change of page.
    void SwitchPage(Page* page) {
        StoreShown();
        // No store may run while the old page's rows go.
        edited_ = -1;
        view_.Clear();
        page_ = page;
        if (!page_) return;
        view_.ShowFiles(page_->GetList()->GetFileNames());
        page_->SetupColumns();
        edited_ = -1;
        copied_ = -1;
        file_ = 0;
        page_->FillList();
        page_->ShowRecord(0, -1);
    }

    // The list's item-changed notification: the record shown is stored, and
    // a newly chosen row is shown.
    void RowChanged() {
        if (!page_) return;
        const int selected = view_.FirstSelectedRow();
        page_->StoreRecord(file_, edited_);
        if (selected != edited_) {
            edited_ = selected;
            page_->ShowRecord(file_, edited_);
        }
    }

    // Another data file chosen: the record shown is stored into the file it
    // came from first, then the new file shows no row chosen; the copied
    // row stays.
    void FileChanged() {
        if (!page_) return;
        StoreShown();
        file_ = view_.SelectedFile();
        const int remembered = edited_;
        edited_ = -1;
        if (remembered >= 0) view_.DeselectRow(remembered);
        page_->ShowRecord(file_, -1);
        page_->FillList();
    }

    // Lets go of the page without storing anything: its dialog is gone.
    void Forget() {
        page_ = nullptr;
        edited_ = -1;
        copied_ = -1;
        file_ = 0;
    }

    PaneMenu Menu() const {
        PaneMenu menu;
        if (!page_ || edited_ < 0) return menu;
        const int count = page_->GetList()->Count(ListIndex(file_));
        menu.shown = true;
        menu.pasteEnabled = copied_ >= 0;
        menu.upEnabled = edited_ > 0;
        menu.downEnabled = edited_ < count - 1;
        return menu;
    }

    // A command of the menu. Those the menu would not offer (no edited row,
    // nothing copied, moving past either end) do nothing.
    void Run(PaneCommand command) {
        const PaneMenu menu = Menu();
        if (!menu.shown) return;
        DatabaseListInterface* list = page_->GetList();
        const std::uint32_t file = ListIndex(file_);
        switch (command) {
            case PaneCommand::Add:
                list->Insert(file, ListIndex(edited_ + 1));
                page_->FillList();
                break;
            case PaneCommand::Copy:
                page_->StoreRecord(file_, edited_);
                copied_ = view_.FirstSelectedRow();
                break;
            case PaneCommand::Paste:
                if (!menu.pasteEnabled) return;
                list->Duplicate(file, ListIndex(copied_), ListIndex(view_.FirstSelectedRow()));
                page_->FillList();
                break;
            case PaneCommand::Delete: {
                const int old = edited_;
                list->Erase(file, ListIndex(old));
                edited_ = -1;
                // A file never becomes empty here: an empty file has no rows
                // and so no menu to add one with.
                if (list->Count(file) == 0) list->Insert(file, 0);
                view_.DeselectRow(old);
                page_->ShowRecord(file_, -1);
                page_->FillList();
                break;
            }
            case PaneCommand::MoveUp:
            case PaneCommand::MoveDown: {
                const bool up = command == PaneCommand::MoveUp;
                if (!(up ? menu.upEnabled : menu.downEnabled)) return;
                const int target = up ? edited_ - 1 : edited_ + 1;
                // The record moves as it is shown, edits included;
                // selecting its new row shows it there.
                StoreShown();
                list->Swap(file, ListIndex(edited_), ListIndex(target));
                edited_ = -1;
                view_.SelectRow(target);
                page_->FillList();
                break;
            }
        }
    }

private:
    // Writes what the page shows back into the edited row, when there is one.
    void StoreShown() {
        if (page_ && edited_ >= 0) page_->StoreRecord(file_, edited_);
    }

    RecordListView& view_;
    Page* page_ = nullptr;
    int edited_ = -1;
    int file_ = 0;
    int copied_ = -1;
};
