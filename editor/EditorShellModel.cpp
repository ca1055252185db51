#include "editor/EditorShellModel.h"

#include <cstdio>

namespace {

const double kEditorVersion = 1.003;

}  // namespace

std::string EditorCaption() {
    const char* format = "MarloweTallyroll2用データベース編集ツール ver %1.3lf";
    const int length = std::snprintf(nullptr, 0, format, kEditorVersion);
    if (length <= 0) return {};
    std::string caption(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(caption.data(), caption.size(), format, kEditorVersion);
    caption.resize(static_cast<std::size_t>(length));
    return caption;
}

bool SavePageLists(const std::vector<DatabaseListInterface*>& lists) {
    bool saved = true;
    for (DatabaseListInterface* list : lists) {
        if (list && !list->Save()) saved = false;
    }
    return saved;
}

std::string SaveStatusText(bool saved, const std::string& time) {
    return time + (saved ? " データを保存しました" : " 保存できなかったファイルがあります");
}

// Measured from the window's top, a page is as high as the display area's
// bottom edge less two pixels.
PageArea ComputePageArea(int paneWidth, const PageArea& display) {
    return {paneWidth, display.top, display.right, display.bottom + display.top - 2};
}
