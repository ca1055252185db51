/*
 * Carries a page model's texts into Win32 controls and back: WriteControl sends each shown text to
 * its control according to the control's kind, ReadControls collects the text of every page
 * control keyed by its id, and EnablePageFields and IsChangeNotice serve the page's enabling and
 * notification handling.
 */
#include "editor/PageWindow.h"

#include "records/TextUtil.h"

void FillChoiceBox(HWND combo, const std::vector<std::string>& entries) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

namespace {

// The box's own search picks the entry; a text it does not find (or an
// empty one) stands in the edit field with nothing selected, so that the
// box gives it back as it was.
void ShowChoice(HWND combo, const ShownControl& control) {
    LRESULT index = CB_ERR;
    // CB_SELECTSTRING with -1 searches the whole list for the first entry that begins with the
    // text, ignoring case; other searches go straight to the fallback.
    if (control.search == ChoiceSearch::Prefix && !control.text.empty())
        index = SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(control.text.c_str()));
    // The fallback search starts after entry 0 and wraps round, so entry 0 is picked only when no
    // later entry matches.
    if (index == CB_ERR && !control.fallback.empty())
        index = SendMessageA(combo, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(control.fallback.c_str()));
    if (index != CB_ERR) return;
    // A failed search leaves the old selection in place, so it is cleared before the text goes
    // into the edit field.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextA(combo, control.text.c_str());
}

}  // namespace

void WriteControl(HWND window, const ShownControl& control, NumberWriting numbers) {
    if (control.kind == ControlKind::Choice) {
        ShowChoice(window, control);
    } else if (control.kind == ControlKind::Number && numbers == NumberWriting::WhenChanged &&
               control.text != kNoValue) {
        // Only with WhenChanged and a real value; kNoValue falls through to plain text, so the
        // control shows it as written.
        SetControlNumber(window, ToInt(control.text));
    } else {
        SetWindowTextA(window, control.text.c_str());
    }
}

ControlTexts ReadControls(const DialogControls& dialog, const std::vector<PageControl>& controls) {
    ControlTexts texts;
    for (const PageControl& control : controls) {
        HWND window = dialog[control.id];
        texts[control.id] = control.kind == ControlKind::Choice ? GetComboText(window) : GetControlText(window);
    }
    return texts;
}

void EnablePageFields(const DialogControls& dialog, bool enabled) {
    for (HWND child : dialog.All()) {
        char name[16] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Static") == 0) continue;
        if (lstrcmpiA(name, "Button") == 0 && (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            continue;
        if ((IsWindowEnabled(child) != FALSE) != enabled) EnableWindow(child, enabled);
    }
}

bool IsChangeNotice(WORD code) {
    switch (code) {
        case EN_UPDATE:
        case EN_CHANGE:
        case CBN_SELCHANGE:
        case CBN_EDITUPDATE:
        case CBN_EDITCHANGE:
            return true;
    }
    return false;
}
