#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "character/CharacterFile.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "session/SessionIds.h"
#include "session/SessionWindow.h"
#include "tests/bench/BenchData.h"
#include "tests/bench/LargeCharacter.h"
#include "tests/bench/WinTiming.h"
#include "tests/ui/UiDriver.h"

// sheetwright's main window under Wine, beside its floor measured in the
// same run, on the sample database x1 and x16: switching between a blank
// character and the large one, leaving a field with nothing changed,
// ticking an equip box, a key typed into the nickname and into a number
// field whose totals change, opening each editor of the sheet (shown and
// painted, and again only until its modal loop first goes idle) and closing
// it with Cancel and with OK, and opening, hiding and showing again the
// large character's session window. The floor is a bare window with one
// list view filled with as many rows as the large character shows,
// redrawing held off, then emptied. Every figure is the median of the runs,
// with its ratio to the floor; the controls a refresh writes are counted
// too.
//
//   bench_windows [--smoke] [--runs N] [--marks]
//
// --smoke: the sample database x1 once (the test run's proof that it
// works). --marks: each measured step between two named events, "sw-bench
// <size> <step> begin" and "end", so that a pass under a tracing Wine
// server can count the server requests of each step; the steps and their
// goals in requests are printed as "sw-bench-step <size> <step> <goal>
// <label>" lines (tools/windowbench.sh).
//
// A step is one entry of a StepLog: Time() runs and times it, or Begin()
// and End() bracket it where it ends elsewhere (inside a modal loop). To
// measure another action, add a function that runs it through the
// program's own windows and log it under a new step name with its label
// and goal; the report and tools/windowbench.sh take it from there.

namespace fs = std::filesystem;

namespace {

bool marks = false;

void Mark(const std::string& step, const char* edge) {
    if (!marks) return;
    const std::string name = "sw-bench " + step + " " + edge;
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
    if (event) CloseHandle(event);
}

// The measured steps of one size of the database, in the order they are
// reported.
class StepLog {
public:
    explicit StepLog(std::string size) : size_(std::move(size)) {}

    // The step, its paints included, in milliseconds.
    void Time(const std::string& name, const std::string& label, int goal, const std::function<void()>& run) {
        Begin(name, label, goal);
        run();
        DispatchPending();
        End(name);
    }
    void Begin(const std::string& name, const std::string& label, int goal) {
        Step& step = Find(name);
        step.label = label;
        step.goal = goal;
        Mark(size_ + " " + name, "begin");
        step.start = Now();
    }
    void End(const std::string& name) {
        Step& step = Find(name);
        step.ms.push_back(Now() - step.start);
        Mark(size_ + " " + name, "end");
    }
    double Median(const std::string& name) { return ::Median(Find(name).ms); }

    // Each step's median and its ratio to the floor; with the marks, the
    // lines that tell tools/windowbench.sh each step's label and goal.
    void Print(double floor) const {
        for (const Step& step : steps_) {
            const double ms = ::Median(step.ms);
            std::printf("%s %s: %.1f ms, %.2fx the floor\n", size_.c_str(), step.label.c_str(), ms, ms / floor);
            if (marks)
                std::printf("sw-bench-step %s %s %d %s\n", size_.c_str(), step.name.c_str(), step.goal,
                            step.label.c_str());
        }
    }

private:
    struct Step {
        std::string name;
        std::string label;
        int goal = 0;  // in Wine server requests; 0: none
        double start = 0;
        std::vector<double> ms;
    };
    Step& Find(const std::string& name) {
        for (Step& step : steps_)
            if (step.name == name) return step;
        steps_.push_back(Step{name, name, 0, 0, {}});
        return steps_.back();
    }

    std::string size_;
    std::vector<Step> steps_;
};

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

// The sheet's controls, looked up once and outside every measured step:
// the benchmark's own lookups are not the program's cost.
std::map<int, HWND> sheetItems;

HWND SheetItem(int id) {
    const auto found = sheetItems.find(id);
    if (found != sheetItems.end()) return found->second;
    return sheetItems[id] = GetDlgItem(GetMainSheet(), id);
}

int SheetRows() {
    int rows = 0;
    for (const int id : kSheetLists) rows += static_cast<int>(SendMessageA(SheetItem(id), LVM_GETITEMCOUNT, 0, 0));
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
    SendMessageA(SheetItem(IDC_WEAPON_LIST), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
}

// A key as the keyboard gives it to the focused edit, the caret at the end.
void TypeKey(int id, wchar_t key) {
    HWND edit = SheetItem(id);
    SendMessageA(edit, EM_SETSEL, 0x7FFF, 0x7FFF);
    SendMessageW(edit, WM_CHAR, key, 1);
}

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
// button the first time (made anew for each run), each other page's tab
// chosen the first time, then, with every page made, hidden by its close
// box and shown again.
const int kSessionOpenGoal = 6000;
const int kSessionPageGoal = 3000;
const int kSessionHideGoal = 1000;
const char* const kSessionPageNames[kSessionPageCount] = {"weapon", "magic",   "equipment", "effect",
                                                          "judge",  "ability", "familiar"};

// The button's handle is taken outside the steps measured.
void PressSessionButton(HWND button) {
    SendMessageA(GetMainSheet(), WM_COMMAND, MAKEWPARAM(IDC_SESSION, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void CloseSessionWindow() { SendMessageA(GetSessionWindow(), WM_CLOSE, 0, 0); }

// As a click on the tab does: the selection, then its notification.
void ChooseSessionTab(HWND tab, int index) {
    SendMessageA(tab, TCM_SETCURSEL, index, 0);
    NMHDR notice = {tab, IDC_SS_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetSessionWindow(), WM_NOTIFY, IDC_SS_TAB, reinterpret_cast<LPARAM>(&notice));
}

void DestroySessionWindow() {
    if (HWND window = GetSessionWindow()) DestroyWindow(window);
    DispatchPending();
}

void MeasureSessionWindow(StepLog& log, int runs) {
    // As a click does, the button takes the keyboard before it is pressed;
    // hiding the window gives it back there.
    HWND button = SheetItem(IDC_SESSION);
    SetFocus(button);
    DispatchPending();
    const auto press = [button] { PressSessionButton(button); };
    for (int run = 0; run < runs; ++run) {
        DestroySessionWindow();
        log.Time("session-open", "opening the session window (first time)", kSessionOpenGoal, press);
        HWND tab = GetDlgItem(GetSessionWindow(), IDC_SS_TAB);
        for (int page = kMagicPage; page < kSessionPageCount; ++page) {
            const std::string name = kSessionPageNames[page];
            log.Time("session-" + name, "choosing the session window's " + name + " page (first time)",
                     kSessionPageGoal, [tab, page] { ChooseSessionTab(tab, page); });
        }
        ChooseSessionTab(tab, kWeaponPage);
        DispatchPending();
        log.Time("session-hide", "hiding the session window (every page made)", kSessionHideGoal,
                 CloseSessionWindow);
        log.Time("session-show", "showing the session window again (every page made)", kSessionOpenGoal, press);
        CloseSessionWindow();
        DispatchPending();
    }
    DestroySessionWindow();
}

void Report(const std::string& label, double ms, double floor, double goal) {
    std::printf("%s: %.1f ms, %.2fx the floor", label.c_str(), ms, ms / floor);
    if (goal > 0) std::printf(" (goal %.2fx) %s", goal, ms / floor <= goal ? "met" : "NOT MET");
    std::printf("\n");
}

// The editors the sheet opens from its lists, on the row given.
struct Editor {
    // The steps are "open-<step>", "cancel-<step>", "ok-<step>" and
    // "idle-<step>".
    const char* step;
    const char* label;
    int list;
    int row;
    int idleGoal;  // requests until the editor's loop first goes idle; 0: none
};

const Editor kEditors[] = {
    {"weapon", "the weapon editor", IDC_WEAPON_LIST, 0, 0},
    {"armour", "the armour editor", IDC_PROTECTOR_LIST, 0, 0},
    {"accessory", "the accessory editor", IDC_ORNAMENT_LIST, 0, 0},
    {"item", "the item editor", IDC_ITEM_LIST, 0, 0},
    {"fairy", "the fairy contract editor", IDC_FAIRY_LIST, 0, 0},
    {"classes", "the classes editor", IDC_SKILL_LIST, 0, 3300},
    {"feats", "the feats editor", IDC_BATTLE_SKILL_LIST, 0, 3550},
    {"languages", "the languages editor", IDC_LANGUAGE_LIST, 0, 6800},
    {"techniques", "the techniques editor", IDC_TECHNIQUE_LIST, 0, 2500},
};

const int kKeyGoal = 300;
const int kOpenEditorGoal = 2500;
const int kCancelGoal = 600;
const int kSwitchGoal = 3500;

// Drives an editor from inside its modal loop without a hook: a message
// posted before the editor opens is the first its loop takes, and this
// window's procedure runs the step there. Hooks would be the benchmark's own
// cost: each window made or destroyed would call them, a server round trip
// each.
class EditorDriver {
public:
    EditorDriver() {
        WNDCLASSA kind = {};
        kind.lpfnWndProc = Procedure;
        kind.hInstance = GetModuleHandleA(nullptr);
        kind.lpszClassName = "sw-bench-driver";
        RegisterClassA(&kind);
        window_ = CreateWindowExA(0, kind.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, kind.hInstance,
                                  nullptr);
    }
    ~EditorDriver() { DestroyWindow(window_); }
    EditorDriver(const EditorDriver&) = delete;
    EditorDriver& operator=(const EditorDriver&) = delete;

    // `drive` runs with the editor, made and filled but not yet shown.
    void Post(std::function<void(HWND)> drive) {
        drive_ = std::move(drive);
        ran_ = false;
        PostMessageA(window_, kDrive, 0, 0);
    }
    bool Ran() const { return ran_; }

private:
    static constexpr UINT kDrive = WM_APP + 0x51;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != kDrive) return DefWindowProcA(window, message, wParam, lParam);
        HWND dialog = GetActiveWindow();
        char kind[16] = {};
        GetClassNameA(dialog, kind, sizeof kind);
        if (!drive_ || lstrcmpA(kind, "#32770") != 0) return 0;
        ran_ = true;
        drive_(dialog);
        return 0;
    }

    HWND window_ = nullptr;
    static inline std::function<void(HWND)> drive_;
    static inline bool ran_ = false;
};

// Opens the editor as a double click on its row does, shown and painted
// whole, and closes it with the button, nothing changed; the sheet's answer
// and the paints it leaves are part of the closing. A modal loop shows its
// dialog once it runs out of messages; the posted step comes first, so it
// shows the editor itself, as the loop would.
// The editor's row alone selected, as a click leaves it.
void SelectEditorRow(const Editor& editor) {
    LVITEMA row = {};
    row.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(SheetItem(editor.list), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&row));
    row.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(SheetItem(editor.list), LVM_SETITEMSTATE, editor.row, reinterpret_cast<LPARAM>(&row));
    DispatchPending();
}

void DoubleClickEditorRow(const Editor& editor) {
    NMHDR notice = {SheetItem(editor.list), static_cast<UINT_PTR>(editor.list), static_cast<UINT>(NM_DBLCLK)};
    SendMessageA(GetMainSheet(), WM_NOTIFY, editor.list, reinterpret_cast<LPARAM>(&notice));
}

void OpenAndClose(StepLog& log, EditorDriver& driver, const Editor& editor, int button) {
    SelectEditorRow(editor);
    const std::string open = std::string("open-") + editor.step;
    const std::string close = std::string(button == IDOK ? "ok-" : "cancel-") + editor.step;
    const std::string closeLabel = std::string(button == IDOK ? "OK in " : "Cancel in ") + editor.label;
    driver.Post([&](HWND dialog) {
        if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        log.End(open);
        log.Begin(close, closeLabel + " (nothing changed)", button == IDOK ? 0 : kCancelGoal);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    });
    log.Begin(open, std::string("opening ") + editor.label, kOpenEditorGoal);
    DoubleClickEditorRow(editor);
    DispatchPending();
    if (!driver.Ran()) {
        std::fprintf(stderr, "bench_windows: %s did not open\n", editor.label);
        std::exit(1);
    }
    log.End(close);
}

// The first time a modal loop runs out of messages it shows its dialog and
// tells its owner's top-level window so (WM_ENTERIDLE), before any paint.
// The main window is subclassed outside the steps measured: a procedure
// in between costs no server request, a hook would.
class IdleWatch {
public:
    IdleWatch() : window_(GetMainWindow()) {
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
    }
    ~IdleWatch() { SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_)); }
    IdleWatch(const IdleWatch&) = delete;
    IdleWatch& operator=(const IdleWatch&) = delete;

    // `idle` runs once, with the dialog, when a modal loop next goes idle.
    void Arm(std::function<void(HWND)> idle) { idle_ = std::move(idle); }
    bool Armed() const { return static_cast<bool>(idle_); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && idle_) {
            const std::function<void(HWND)> idle = std::move(idle_);
            idle_ = nullptr;
            idle(reinterpret_cast<HWND>(lParam));
        }
        return CallWindowProcA(previous_, window, message, wParam, lParam);
    }

    HWND window_;
    static inline WNDPROC previous_ = nullptr;
    static inline std::function<void(HWND)> idle_;
};

// Opens the editor as a double click does, counted until its modal loop
// first goes idle (shown, not yet painted), then closes it with Cancel
// unmeasured.
void OpenUntilIdle(StepLog& log, IdleWatch& watch, const Editor& editor) {
    SelectEditorRow(editor);
    const std::string step = std::string("idle-") + editor.step;
    watch.Arm([&](HWND dialog) {
        log.End(step);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    });
    log.Begin(step, std::string("opening ") + editor.label + " until its loop first goes idle", editor.idleGoal);
    DoubleClickEditorRow(editor);
    DispatchPending();
    if (watch.Armed()) {
        std::fprintf(stderr, "bench_windows: %s never went idle\n", editor.label);
        std::exit(1);
    }
}

// One size of the database: the program folder holds it and the two
// characters, the blank one first.
bool MeasureSize(const fs::path& sample, int factor, int runs, bool smoke) {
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
    sheetItems.clear();
    std::string size = "x";
    size += std::to_string(factor);
    StepLog log(size);

    // A first switch each way, not counted, warms both up.
    ChooseTab(1);
    DispatchPending();
    const int rows = SheetRows();
    ChooseTab(0);
    DispatchPending();
    const int blankRows = SheetRows();

    {
        BareList bare;
        for (int run = 0; run < runs; ++run) {
            log.Time("floor-fill", "floor: the bare list filled", 0, [&] { bare.Fill(rows); });
            log.Time("floor-empty", "floor: the bare list emptied", 0, [&] { bare.Empty(); });
        }
    }
    for (int run = 0; run < runs; ++run) {
        log.Time("switch-to-large", "switch blank to large", kSwitchGoal, [] { ChooseTab(1); });
        log.Time("switch-to-blank", "switch large to blank", kSwitchGoal, [] { ChooseTab(0); });
    }
    const Writes toLargeWrites = CountWrites([] { ChooseTab(1); });
    const Writes toBlankWrites = CountWrites([] { ChooseTab(0); });
    ChooseTab(1);
    SetFocus(SheetItem(IDC_NAME));
    DispatchPending();
    for (int run = 0; run < runs; ++run) {
        // Each step leaves the field the one before entered.
        const int next = run % 2 ? IDC_NAME : IDC_TITLE;
        log.Time("leave-field", "leaving a field with nothing changed", 0, [next] { SetFocus(SheetItem(next)); });
    }
    const int leaveWrites = CountWrites([] {
                                SetFocus(SheetItem(GetFocus() == SheetItem(IDC_NAME) ? IDC_TITLE : IDC_NAME));
                            }).All();
    const bool equipped = ListView_GetCheckState(SheetItem(IDC_WEAPON_LIST), 0) != 0;
    for (int run = 0; run < runs; ++run) {
        const bool ticked = run % 2 ? equipped : !equipped;
        log.Time("equip-box", "ticking an equip box", 0, [ticked] { TickFirstWeapon(ticked); });
    }
    const int tickWrites = CountWrites([&] { TickFirstWeapon(runs % 2 ? equipped : !equipped); }).All();
    MeasureSessionWindow(log, runs);

    // Keys: a letter added, then taken away again, so that every run
    // starts from the same text; the growth count's change moves the
    // totals that follow from it.
    for (const auto& [id, step, label] :
         {std::tuple<int, const char*, const char*>{IDC_NICKNAME, "key-nickname", "a key in the nickname"},
          {IDC_GROWTH_FIRST + 1, "key-growth", "a key in a growth count, totals changing"}}) {
        SetFocus(SheetItem(id));
        DispatchPending();
        for (int run = 0; run < runs; ++run)
            log.Time(step, label, kKeyGoal, [id, run] { TypeKey(id, run % 2 ? VK_BACK : L'1'); });
        if (runs % 2) TypeKey(id, VK_BACK);
        DispatchPending();
    }

    // The smoke run opens each editor once, Cancel and OK in turn.
    {
        EditorDriver driver;
        IdleWatch watch;
        for (std::size_t i = 0; i < std::size(kEditors); ++i) {
            for (int run = 0; run < runs; ++run) {
                if (!smoke || i % 2 == 0) OpenAndClose(log, driver, kEditors[i], IDCANCEL);
                if (!smoke || i % 2 == 1) OpenAndClose(log, driver, kEditors[i], IDOK);
                OpenUntilIdle(log, watch, kEditors[i]);
            }
        }
    }

    ResetMainWindowForTests();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    fs::current_path(previous);
    fs::remove_all(folder, ignored);

    const double fill = log.Median("floor-fill");
    const double empty = log.Median("floor-empty");
    const double floor = fill + empty;
    const double toLarge = log.Median("switch-to-large");
    const double toBlank = log.Median("switch-to-blank");
    std::printf("%s: the large character shows %d rows, the blank one %d; %d runs, medians\n", size.c_str(),
                rows, blankRows, runs);
    std::printf(
        "%s floor: a bare list view filled with %d rows, redrawing held off, then emptied: %.1f ms "
        "(%.1f + %.1f)\n",
        size.c_str(), rows, floor, fill, empty);
    Report(size + " switch blank to large and back", toLarge + toBlank, floor, 2.0);
    Report(size + "   blank to large (floor: the fill)", toLarge, fill, 0);
    Report(size + "   large to blank (floor: the emptying)", toBlank, empty, 0);
    std::printf(
        "%s   controls written: to large %d in lists and %d others, to blank %d in lists and %d others\n",
        size.c_str(), toLargeWrites.toLists, toLargeWrites.toOthers, toBlankWrites.toLists,
        toBlankWrites.toOthers);
    std::printf("%s   leaving a field with nothing changed: controls it writes: %d (goal 0) %s\n", size.c_str(),
                leaveWrites, leaveWrites == 0 ? "met" : "NOT MET");
    std::printf("%s   ticking an equip box: controls it writes, the box included: %d\n", size.c_str(),
                tickWrites);
    std::printf("%s every step against the floor (%.1f ms):\n", size.c_str(), floor);
    log.Print(floor);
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
        if (!MeasureSize(sampleFolder, factor, runs, smoke)) return 1;
    }
    return 0;
}
