/*
 * Maps the record menu's command ids to pane commands; any other id gives no command, which the
 * pane's dialog leaves unhandled.
 */
#include "editor/RecordListModel.h"

#include "editor/EditorIds.h"

std::optional<PaneCommand> PaneCommandFromId(int id) {
    switch (id) {
        case ID_RECORD_ADD:
            return PaneCommand::Add;
        case ID_RECORD_COPY:
            return PaneCommand::Copy;
        case ID_RECORD_PASTE:
            return PaneCommand::Paste;
        case ID_RECORD_DELETE:
            return PaneCommand::Delete;
        case ID_RECORD_UP:
            return PaneCommand::MoveUp;
        case ID_RECORD_DOWN:
            return PaneCommand::MoveDown;
    }
    return std::nullopt;
}
