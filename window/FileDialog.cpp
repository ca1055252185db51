#include "window/FileDialog.h"

#include <commdlg.h>

#include <algorithm>

#include "window/ModalDialogs.h"

namespace {

// The path chosen last: the next dialog starts from it.
std::string lastOpenPath;

}  // namespace

// The owner is disabled while the dialog is open: nothing the dialog's
// result is meant for can change meanwhile.
std::string ChooseOpenFileName(HWND owner, const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& defaultExtension) {
    // Pairs of zero-terminated texts, closed by an empty one.
    std::string filter;
    for (const auto& [description, pattern] : filters) {
        filter += description;
        filter += '\0';
        filter += pattern;
        filter += '\0';
    }
    filter += '\0';

    std::vector<char> path(MAX_PATH, '\0');
    std::copy_n(lastOpenPath.begin(), std::min(lastOpenPath.size(), path.size() - 1), path.begin());

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST;
    const ModalScope scope(DialogEdits::None);
    if (!GetOpenFileNameA(&dialog)) return {};
    path.back() = '\0';
    lastOpenPath = path.data();
    return lastOpenPath;
}
