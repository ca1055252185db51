#include "window/TabControls.h"

#include <commctrl.h>

#include <algorithm>

#include "window/TextReading.h"

namespace {

// The strip from the tab's label to the control's right end, taken before
// a label is renamed. The control repaints its labels only up to
// the last one's new right edge: a shorter label would leave the old
// pixels standing. The selected label stands out a little to each
// side.
RECT LabelsFrom(HWND tab, int index) {
    RECT strip = {};
    if (!SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&strip))) return {};
    RECT client = {};
    GetClientRect(tab, &client);
    RECT display = client;
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    strip.left = std::max(client.left, strip.left - 2);
    strip.top = client.top;
    strip.right = client.right;
    strip.bottom = std::max(strip.bottom, display.top);
    return strip;
}

}  // namespace

void SetTabText(HWND tab, int index, const std::string& text) {
    if (GetTabText(tab, index) == text) return;
    const RECT strip = LabelsFrom(tab, index);
    std::string copy = text;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = copy.data();
    SendMessageA(tab, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
    if (strip.right > strip.left) InvalidateRect(tab, &strip, TRUE);
}

std::string GetTabText(HWND tab, int index) {
    return ReadWholeText([&](char* buffer, int size) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = size;
        return SendMessageA(tab, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)) ? size : -1;
    });
}

void InsertTab(HWND tab, int index, const std::string& text) {
    std::string copy = text;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = copy.data();
    SendMessageA(tab, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}
