#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Looks at the dialog templates of a built program: lists them, makes each
// into a window with a procedure that does nothing, finds the texts that do
// not fit their controls and takes a picture of the window.

// A program loaded as a data file: its resources, nothing run.
class ProgramResources {
public:
    explicit ProgramResources(const std::string& path);
    ~ProgramResources();
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

    HMODULE Get() const { return module_; }
    // The names of every dialog template, in resource order; a template
    // with a number for a name is given as "#" and the number.
    std::vector<std::string> DialogTemplates() const;

private:
    HMODULE module_;
};

// A template made into a window: a pop-up template as it is, a child
// template inside a plain window of its size. Placed at the top left of
// the screen; shown only when asked.
class SurveyedDialog {
public:
    SurveyedDialog(HMODULE module, const std::string& name, bool shown);
    ~SurveyedDialog();
    SurveyedDialog(const SurveyedDialog&) = delete;
    SurveyedDialog& operator=(const SurveyedDialog&) = delete;

    HWND Dialog() const { return dialog_; }
    // The outermost window: the dialog, or the window holding it.
    HWND Frame() const { return host_ ? host_ : dialog_; }

private:
    HWND host_ = nullptr;
    HWND dialog_ = nullptr;
};

// A text wider (or, wrapped, higher) than its control leaves room for, in
// pixels: of a static, button, check box or group box, a list view's column
// title or cell, or a tab's label. `part` says which of a list or tab
// ("column 2", "row 0 column 1", "tab 3"; empty for the control's text).
struct CutText {
    int id;
    std::string text;
    int needed;
    int room;
    std::string part;
};

// The texts of the window's own controls (not those of child dialogs) that
// do not fit, as they stand now.
std::vector<CutText> FindCutTexts(HWND dialog);
// "control 1053 column 0 "言語[ページ2]" needs 90 pixels, has 76".
std::string DescribeCutText(const CutText& text);

// A window of a running program looked at as the user sees it: the cut
// texts of `window`'s controls, each described after "<program> <name>: ".
// When the environment names a picture folder (SW_SHOTS, as
// tools/screenshots.sh does), `frame` is also saved there as
// <program>/<name>.png and each cut text printed after "survey: ".
std::vector<std::string> SurveyShownWindow(const std::string& program, const std::string& name, HWND window,
                                           HWND frame);

// The width in pixels of the text on one line in the control's font.
int TextWidth(HWND control, const std::string& text);

// Paints the window and everything in it now, then copies it from the
// screen into a PNG file. False when the file cannot be written.
bool SaveWindowPicture(HWND window, const std::string& path);
