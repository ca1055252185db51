#include "window/DialogControls.h"

#include <algorithm>

void DialogControls::Take(HWND dialog) {
    dialog_ = dialog;
    inOrder_.clear();
    byId_.clear();
    if (!dialog) return;
    // One walk of the children, once: each step is a server request under
    // Wine, as every GetDlgItem would be.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        inOrder_.push_back(child);
        byId_.emplace_back(GetDlgCtrlID(child), child);
    }
    std::stable_sort(byId_.begin(), byId_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

HWND DialogControls::operator[](int id) const {
    const auto found = std::lower_bound(byId_.begin(), byId_.end(), id,
                                        [](const auto& entry, int key) { return entry.first < key; });
    return found != byId_.end() && found->first == id ? found->second : nullptr;
}
