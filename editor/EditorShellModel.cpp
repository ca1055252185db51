/*
 * Window-free helpers for the shell: caption text, status texts, saving a set of lists, checking
 * them for changes, and page geometry. SavePageLists yields a SaveOutcome that SaveStatusText
 * turns into a line prefixed with the given time.
 */
#include "editor/EditorShellModel.h"

#include <algorithm>
#include <cstdio>

#include "editor/EditorDatabase.h"
#include "records/DatabaseIndex.h"
#include "records/TextUtil.h"

namespace {

const double kEditorVersion = 1.003;

}  // namespace

std::string EditorCaption() {
    const char* format = "MarloweTallyroll2用データベース編集ツール ver %1.3lf";
    // The null-buffer call only measures. The string gets one extra byte for the terminator, which
    // the resize drops.
    const int length = std::snprintf(nullptr, 0, format, kEditorVersion);
    if (length <= 0) return {};
    std::string caption(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(caption.data(), caption.size(), format, kEditorVersion);
    caption.resize(static_cast<std::size_t>(length));
    return caption;
}

std::string StartStatusText(const std::string& databaseNotRead) {
    return databaseNotRead.empty() ? "ステータスバー" : DatabaseNotReadText(databaseNotRead);
}

SaveOutcome SavePageLists(const std::vector<DatabaseListInterface*>& lists, std::vector<std::string>* notWritten) {
    bool named = false;
    bool saved = true;
    for (DatabaseListInterface* list : lists) {
        if (!list) continue;
        // With no non-empty file name in any list, the outcome is NothingToSave even when every
        // Save succeeded.
        for (const std::string& file : list->GetFileNames()) named = named || !file.empty();
        // Lists after a failed one are still saved.
        if (list->Save()) continue;
        saved = false;
        if (notWritten) {
            const std::vector<std::string> files = list->GetFilesNotWritten();
            notWritten->insert(notWritten->end(), files.begin(), files.end());
        }
    }
    if (!named) return SaveOutcome::NothingToSave;
    return saved ? SaveOutcome::Saved : SaveOutcome::Failed;
}

std::string SaveStatusText(SaveOutcome outcome, const std::string& time, const std::vector<std::string>& notWritten) {
    switch (outcome) {
        case SaveOutcome::Saved:
            return time + " データを保存しました";
        case SaveOutcome::Failed:
            if (!notWritten.empty()) return time + " 保存できなかったファイルがあります: " + NameList(notWritten);
            return time + " 保存できなかったファイルがあります";
        case SaveOutcome::NothingToSave:
            break;
    }
    return time + " 保存するデータファイルがありません";
}

bool HasUnsavedChanges(const std::vector<DatabaseListInterface*>& lists) {
    return std::any_of(lists.begin(), lists.end(),
                       [](const DatabaseListInterface* list) { return list && list->HasUnsavedChanges(); });
}

// Measured from the window's top, a page is as high as the display area's
// bottom edge less two pixels.
PageArea ComputePageArea(int paneWidth, const PageArea& display) {
    // Example: pane width 200, display top 30 and bottom 400 give left 200, top 30 and bottom 428.
    return {paneWidth, display.top, display.right, display.bottom + display.top - 2};
}
