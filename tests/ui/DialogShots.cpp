// dialog_shots FOLDER PROGRAM.exe...
// Renders every dialog template of each program to FOLDER/<program>/<template>.png
// and names the texts that do not fit their controls. The templates are
// read from the programs' resources, so a dialog added later is included.
// The programs' windows as they run are surveyed by the window tests
// (WindowSurveyTest.cpp, EditorSurveyTest.cpp).
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/ui/DialogSurvey.h"
#include "tests/ui/ProgramDriver.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dialog_shots FOLDER PROGRAM.exe...\n");
        return 2;
    }
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    const std::filesystem::path folder = WindowsPath(argv[1]);
    int pictures = 0;
    int cut = 0;
    bool failed = false;
    for (int i = 2; i < argc; ++i) {
        const ProgramResources program(argv[i]);
        const std::string stem = std::filesystem::path(WindowsPath(argv[i])).stem().string();
        if (!program.Get()) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            failed = true;
            continue;
        }
        std::filesystem::create_directories(folder / stem);
        for (const std::string& name : program.DialogTemplates()) {
            const SurveyedDialog dialog(program.Get(), name, true);
            if (!dialog.Dialog()) {
                std::fprintf(stderr, "%s %s: the template makes no window\n", stem.c_str(), name.c_str());
                failed = true;
                continue;
            }
            const std::string picture = (folder / stem / (name + ".png")).string();
            if (!SaveWindowPicture(dialog.Frame(), picture)) {
                std::fprintf(stderr, "%s: cannot be written\n", picture.c_str());
                failed = true;
                continue;
            }
            ++pictures;
            for (const CutText& text : FindCutTexts(dialog.Dialog())) {
                std::printf("%s %s: %s\n", stem.c_str(), name.c_str(), DescribeCutText(text).c_str());
                ++cut;
            }
        }
    }
    std::printf("%d pictures in %s; %d texts do not fit\n", pictures, argv[1], cut);
    return failed ? 1 : 0;
}
