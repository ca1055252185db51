#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/bench/WinTiming.h"

// Starts a program several times and measures each start: from the moment
// the process is created to the moment a visible top-level window of the
// given class exists. The program is then ended. Prints every time and the
// median, in milliseconds.
//
//   startup_probe <program.exe> <window class> <runs>

namespace {

// -1 when the window did not show within the limit.
double MeasureOnce(const std::string& program, const std::string& windowClass) {
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    const double start = Now();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    double shown = -1;
    while (Now() - start < 30000) {
        HWND window = FindWindowA(windowClass.c_str(), nullptr);
        if (window && IsWindowVisible(window)) {
            shown = Now() - start;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
        Sleep(1);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return shown;
}


}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_probe <program.exe> <window class> <runs>\n");
        return 2;
    }
    const int runs = std::clamp(std::atoi(argv[3]), 1, 100);
    // The probe's own window functions (and, under Wine, its display
    // driver) are loaded before the first start is timed.
    FindWindowA(argv[2], nullptr);
    IsWindowVisible(GetDesktopWindow());
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = MeasureOnce(argv[1], argv[2]);
        if (ms < 0) {
            std::fprintf(stderr, "startup_probe: %s showed no window of class %s\n", argv[1], argv[2]);
            return 1;
        }
        times.push_back(ms);
        std::printf("%.1f ", ms);
    }
    std::printf("\nmedian %.1f\n", Median(times));
    return 0;
}
