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

// A text of a static, button, check box or group box wider (or, wrapped,
// higher) than its control leaves room for, in pixels.
struct CutText {
    int id;
    std::string text;
    int needed;
    int room;
};

std::vector<CutText> FindCutTexts(HWND dialog);

// The width in pixels of the text on one line in the control's font.
int TextWidth(HWND control, const std::string& text);

// Paints the window and everything in it now, then copies it from the
// screen into a PNG file. False when the file cannot be written.
bool SaveWindowPicture(HWND window, const std::string& path);
