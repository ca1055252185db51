#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "character/CharacterFile.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "session/SessionWindow.h"
#include "tests/bench/BenchData.h"
#include "tests/bench/LargeCharacter.h"
#include "tests/bench/WinTiming.h"
#include "tests/ui/UiDriver.h"

// sheetwright's main window under Wine, beside its floor measured in the
// same run: switching between a blank character and the large one, leaving
// a field with nothing changed, ticking an equip box and opening, hiding and
// showing again the large one's session window, on the sample
// database x1 and x16. The floor is a bare window with one list view
// filled with as many rows as the large character shows, redrawing held
// off, then emptied. Every figure is the median of the runs, with its
// ratio to the floor; the controls a refresh writes are counted too.
//
//   bench_windows [--smoke] [--runs N] [--marks]
//
// --smoke: the sample database x1 once (the test run's proof that it
// works). --marks: each measured step between two named events, "sw-bench
// <step> begin" and "end", so that a pass under a tracing Wine server can
// count the server requests of each step (tools/windowbench.sh).

namespace fs = std::filesystem;

namespace {

bool marks = false;

void Mark(const std::string& step, const char* edge) {
    if (!marks) return;
    const std::string name = "sw-bench " + step + " " + edge;
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
    if (event) CloseHandle(event);
}

// The step, its paints included, in milliseconds.
double Time(const std::string& step, const std::function<void()>& run) {
    Mark(step, "begin");
    const double start = Now();
    run();
    DispatchPending();
    const double ms = Now() - start;
    Mark(step, "end");
    return ms;
}

// The floor: a bare window with one list view.
class BareList {
public:
    BareList() {
        window_ = CreateWindowExA(0, "STATIC", "floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 620, 440,
                                window_, nullptr, GetModuleHandleA(nullptr), nullptr);
        char title[] = "rows";
        LVCOLUMNA column = {};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.cx = 200;
        column.pszText = title;
        SendMessageA(list_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
        DispatchPending();
    }
    ~BareList() {
        DestroyWindow(window_);
        DispatchPending();
    }
    BareList(const BareList&) = delete;
    BareList& operator=(const BareList&) = delete;

    void Fill(int rows) {
        SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
        for (int row = 0; row < rows; ++row) {
            std::string text = "row " + std::to_string(row);
            LVITEMA item = {};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.pszText = text.data();
            SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list_, nullptr, TRUE);
    }
    void Empty() {
        SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
        SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
        SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list_, nullptr, TRUE);
    }

private:
    HWND window_ = nullptr;
    HWND list_ = nullptr;
};

const int kSheetLists[] = {IDC_SKILL_LIST, IDC_BATTLE_SKILL_LIST, IDC_TECHNIQUE_LIST, IDC_LANGUAGE_LIST,
                           IDC_FAIRY_LIST, IDC_WEAPON_LIST,       IDC_PROTECTOR_LIST, IDC_ORNAMENT_LIST,
                           IDC_MAGIC_LIST, IDC_ITEM_LIST};

int SheetRows() {
    int rows = 0;
    for (const int id : kSheetLists)
        rows += static_cast<int>(SendMessageA(GetDlgItem(GetMainSheet(), id), LVM_GETITEMCOUNT, 0, 0));
    return rows;
}

void ChooseTab(int index) {
    SendMessageA(GetMainTab(), TCM_SETCURSEL, index, 0);
    NMHDR notice = {GetMainTab(), IDC_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetMainWindow(), WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&notice));
}

void TickFirstWeapon(bool ticked) {
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1);
    SendMessageA(GetDlgItem(GetMainSheet(), IDC_WEAPON_LIST), LVM_SETITEMSTATE, 0,
                 reinterpret_cast<LPARAM>(&item));
}

HWND SheetItem(int id) { return GetDlgItem(GetMainSheet(), id); }

// The control writes of one step.
struct Writes {
    int toLists = 0;
    int toOthers = 0;
    int All() const { return toLists + toOthers; }
};

Writes CountWrites(const std::function<void()>& run) {
    ControlWriteLog log({GetMainWindow(), GetMainSheet()});
    run();
    DispatchPending();
    Writes writes;
    for (const ControlWriteLog::Write& write : log.Writes()) {
        char kind[32] = {};
        GetClassNameA(write.window, kind, sizeof kind);
        (lstrcmpiA(kind, WC_LISTVIEWA) == 0 ? writes.toLists : writes.toOthers)++;
    }
    return writes;
}

// The session window on the large character: opened from the sheet's
// button the first time (made anew for each run), hidden by its close box
// and shown again.
struct SessionTimes {
    std::vector<double> open, hide, show;
};

// The button's handle is taken outside the steps measured.
void PressSessionButton(HWND button) {
    SendMessageA(GetMainSheet(), WM_COMMAND, MAKEWPARAM(IDC_SESSION, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void CloseSessionWindow() { SendMessageA(GetSessionWindow(), WM_CLOSE, 0, 0); }

void DestroySessionWindow() {
    if (HWND window = GetSessionWindow()) DestroyWindow(window);
    DispatchPending();
}

SessionTimes MeasureSessionWindow(const std::string& size, int runs) {
    // As a click does, the button takes the keyboard before it is pressed;
    // hiding the window gives it back there.
    HWND button = SheetItem(IDC_SESSION);
    SetFocus(button);
    DispatchPending();
    const auto press = [button] { PressSessionButton(button); };
    SessionTimes times;
    for (int run = 0; run < runs; ++run) {
        DestroySessionWindow();
        times.open.push_back(Time(size + " session-open", press));
        times.hide.push_back(Time(size + " session-hide", CloseSessionWindow));
        times.show.push_back(Time(size + " session-show", press));
        CloseSessionWindow();
        DispatchPending();
    }
    DestroySessionWindow();
    return times;
}

void Report(const std::string& label, double ms, double floor, double goal) {
    std::printf("%s: %.1f ms, %.2fx the floor", label.c_str(), ms, ms / floor);
    if (goal > 0) std::printf(" (goal %.2fx) %s", goal, ms / floor <= goal ? "met" : "NOT MET");
    std::printf("\n");
}

// One size of the database: the program folder holds it and the two
// characters, the blank one first.
bool MeasureSize(const fs::path& sample, int factor, int runs) {
    const fs::path folder = fs::temp_directory_path() / ("sw-windowbench-x" + std::to_string(factor));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    WriteScaledDatabase(sample, folder, factor);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    ResetDatabaseForTests();
    LoadDatabase();
    const std::string data = DataFolder(folder.string());
    fs::create_directories(data);
    if (CharacterData().Save(CharacterFilePath(data, 0)) != 1 ||
        MakeLargeCharacter().Save(CharacterFilePath(data, 1)) != 1) {
        std::fprintf(stderr, "bench_windows: could not write the characters in %s\n", data.c_str());
        return false;
    }
    ResetDatabaseForTests();
    if (!RegisterMainWindowClass(GetModuleHandleA(nullptr)) ||
        !CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOW, folder.string())) {
        std::fprintf(stderr, "bench_windows: the main window did not open\n");
        return false;
    }
    DispatchPending();
    std::string size = "x";
    size += std::to_string(factor);

    // A first switch each way, not counted, warms both up.
    ChooseTab(1);
    DispatchPending();
    const int rows = SheetRows();
    ChooseTab(0);
    DispatchPending();
    const int blankRows = SheetRows();

    std::vector<double> fill, empty, toLarge, toBlank, leave, tick;
    {
        BareList bare;
        for (int run = 0; run < runs; ++run) {
            fill.push_back(Time(size + " floor-fill", [&] { bare.Fill(rows); }));
            empty.push_back(Time(size + " floor-empty", [&] { bare.Empty(); }));
        }
    }
    for (int run = 0; run < runs; ++run) {
        toLarge.push_back(Time(size + " switch-to-large", [] { ChooseTab(1); }));
        toBlank.push_back(Time(size + " switch-to-blank", [] { ChooseTab(0); }));
    }
    const Writes toLargeWrites = CountWrites([] { ChooseTab(1); });
    const Writes toBlankWrites = CountWrites([] { ChooseTab(0); });
    ChooseTab(1);
    SetFocus(SheetItem(IDC_NAME));
    DispatchPending();
    for (int run = 0; run < runs; ++run) {
        // Each step leaves the field the one before entered.
        const int next = run % 2 ? IDC_NAME : IDC_TITLE;
        leave.push_back(Time(size + " leave-field", [next] { SetFocus(SheetItem(next)); }));
    }
    const int leaveWrites = CountWrites([] {
                                SetFocus(SheetItem(GetFocus() == SheetItem(IDC_NAME) ? IDC_TITLE : IDC_NAME));
                            }).All();
    const bool equipped = ListView_GetCheckState(SheetItem(IDC_WEAPON_LIST), 0) != 0;
    for (int run = 0; run < runs; ++run) {
        const bool ticked = run % 2 ? equipped : !equipped;
        tick.push_back(Time(size + " equip-box", [ticked] { TickFirstWeapon(ticked); }));
    }
    const int tickWrites = CountWrites([&] { TickFirstWeapon(runs % 2 ? equipped : !equipped); }).All();
    const SessionTimes session = MeasureSessionWindow(size, runs);

    ResetMainWindowForTests();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    fs::current_path(previous);
    fs::remove_all(folder, ignored);

    const double floor = Median(fill) + Median(empty);
    const double round = Median(toLarge) + Median(toBlank);
    std::printf("%s: the large character shows %d rows, the blank one %d; %d runs, medians\n", size.c_str(),
                rows, blankRows, runs);
    std::printf(
        "%s floor: a bare list view filled with %d rows, redrawing held off, then emptied: %.1f ms "
        "(%.1f + %.1f)\n",
        size.c_str(), rows, floor, Median(fill), Median(empty));
    Report(size + " switch blank to large and back", round, floor, 2.0);
    Report(size + "   blank to large (floor: the fill)", Median(toLarge), Median(fill), 0);
    Report(size + "   large to blank (floor: the emptying)", Median(toBlank), Median(empty), 0);
    std::printf(
        "%s   controls written: to large %d in lists and %d others, to blank %d in lists and %d others\n",
        size.c_str(), toLargeWrites.toLists, toLargeWrites.toOthers, toBlankWrites.toLists,
        toBlankWrites.toOthers);
    Report(size + " leaving a field with nothing changed", Median(leave), floor, 0);
    std::printf("%s   controls it writes: %d (goal 0) %s\n", size.c_str(), leaveWrites,
                leaveWrites == 0 ? "met" : "NOT MET");
    Report(size + " ticking an equip box", Median(tick), floor, 0);
    std::printf("%s   controls it writes, the box included: %d\n", size.c_str(), tickWrites);
    Report(size + " opening the session window (first time)", Median(session.open), floor, 0);
    Report(size + " showing the session window again", Median(session.show), floor, 0);
    Report(size + " hiding the session window", Median(session.hide), floor, 0);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--smoke") {
            smoke = true;
        } else if (argument == "--marks") {
            marks = true;
        } else if (argument == "--runs" && i + 1 < argc) {
            runs = std::clamp(std::atoi(argv[++i]), 1, 101);
        } else {
            std::fprintf(stderr, "usage: bench_windows [--smoke] [--runs N] [--marks]\n");
            return 2;
        }
    }
    if (smoke) runs = 1;
    const char* sample = std::getenv("SW_SAMPLE");
    const fs::path sampleFolder = sample ? fs::path(sample) : fs::path(SW_SAMPLE_FOLDER);
    // Keyboard focus stays with this program, whatever else runs.
    UseOwnDesktop();
    InitCommonControls();
    for (const int factor : smoke ? std::vector<int>{1} : std::vector<int>{1, 16}) {
        if (!MeasureSize(sampleFolder, factor, runs)) return 1;
    }
    return 0;
}
