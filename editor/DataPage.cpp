/*
 * Registers every DataPage as it is constructed, so that a page address carried in a message can
 * be checked before it is used. The constructor adds the page, FindDataPage matches a number
 * against the registered addresses, and the test reset clears each page's dialog handle.
 */
#include "editor/DataPage.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "editor/EditorShellModel.h"
#include "editor/RecordListPane.h"
#include "window/ControlHelpers.h"

namespace {

// A function-local static exists before the first constructor pushes into it; entries are never
// removed.
std::vector<DataPage*>& MadePages() {
    static std::vector<DataPage*> pages;
    return pages;
}

}  // namespace

DataPage::DataPage(std::string name, DatabaseListInterface* list) : name(std::move(name)), list(list) {
    MadePages().push_back(this);
}

void DataPage::SetupColumns() { InsertListViewColumn(GetRecordList(), 0, 159, name); }

std::string DataPage::GetName() const { return name; }

DatabaseListInterface* DataPage::GetList() const { return list; }

HWND DataPage::GetWindow() const { return window; }

void DataPage::SetWindow(HWND dialog) { window = dialog; }

void DataPage::MoveToPageArea() const {
    const PageArea& area = GetPageArea();
    // Width and height are derived from the area's edges.
    MoveWindow(window, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

// Compared as numbers: nothing is read through a value that is not a page.
DataPage* FindDataPage(WPARAM value) {
    const std::vector<DataPage*>& pages = MadePages();
    auto found = std::find_if(pages.begin(), pages.end(),
                              [value](DataPage* page) { return reinterpret_cast<WPARAM>(page) == value; });
    // Null for any number that is not a registered address, zero included.
    return found == pages.end() ? nullptr : *found;
}

void ForgetPageWindowsForTests() {
    for (DataPage* page : MadePages()) page->SetWindow(nullptr);
}
