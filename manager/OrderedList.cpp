/*
 * Builds and shows the add/remove/up/down pop-up menu of an ordered list, and recognises a
 * list-view notice that changes a row's selection. LoadListMenu loads the whole "POPUP" resource
 * and sets the greying of one sub-menu's items. TrackListMenu gets that menu from the owner's
 * module and shows the same sub-menu at the cursor.
 */
#include "manager/OrderedList.h"

namespace {

void Grey(HMENU menu, int command, bool grey) {
    EnableMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
}

}  // namespace

MenuOwner LoadListMenu(HINSTANCE instance, int position, const ListMenuCommands& commands,
                       const ListMenuState& state) {
    MenuOwner menu(LoadMenuA(instance, "POPUP"));
    HMENU items = menu.Get() ? GetSubMenu(menu.Get(), position) : nullptr;
    // A missing resource or sub-menu gives an empty owner, and TrackListMenu then shows nothing.
    // The add item is always enabled; the state greys only the other three.
    if (!items) return MenuOwner();
    Grey(items, commands.add, false);
    Grey(items, commands.remove, state.removeGrey);
    Grey(items, commands.up, state.upGrey);
    Grey(items, commands.down, state.downGrey);
    return menu;
}

// The menu comes from the module the owner was made from.
void TrackListMenu(HWND owner, int position, const ListMenuCommands& commands, const ListMenuState& state) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    const MenuOwner menu = LoadListMenu(instance, position, commands, state);
    if (!menu.Get()) return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    TrackPopupMenu(GetSubMenu(menu.Get(), position), TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, owner,
                   nullptr);
}

bool IsSelectionChange(const NMHDR* notice) {
    if (notice->code != LVN_ITEMCHANGED) return false;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(notice);
    // True only when the state bits changed and the selected bit differs between the old and new
    // state. A focus-only change leaves LVIS_SELECTED out of the XOR and is ignored.
    return (change->uChanged & LVIF_STATE) != 0 && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0;
}

