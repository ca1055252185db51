/*
 * Turns dialog templates stored in a program's resources into live windows and inspects them. It
 * lists the template names, creates each template with a procedure that handles nothing, and
 * measures each direct child's text in the control's own font against the room the control leaves.
 * FindCutTexts picks a method by class: list views are measured on a hidden scratch list
 * (ListRuler), tabs by their item rectangles, and statics and buttons with DrawText.
 * SurveyedDialog and SaveWindowPicture both call Settle, so pending paints have run before pixels
 * are read. The picture is a copy of screen pixels, so the window must be uncovered at that
 * moment.
 */
#include "tests/ui/DialogSurvey.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/ui/ProgramDriver.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"
#include "window/Win32Handles.h"

namespace {

// Enumeration callback for EnumResourceNamesA; `names` carries the address of the vector to fill.
// A string name is copied as it is, and an integer id such as 123 becomes "#123", the form
// ResourceName turns back into an id. Returning TRUE every time keeps the enumeration going
// through the last template.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
    auto* list = reinterpret_cast<std::vector<std::string>*>(names);
    if (!IS_INTRESOURCE(name)) {
        list->push_back(name);
        return TRUE;
    }
    std::string numbered(1, '#');
    numbered += std::to_string(reinterpret_cast<ULONG_PTR>(name));
    list->push_back(numbered);
    return TRUE;
}

// "#123" names the template numbered 123.
LPCSTR ResourceName(const std::string& name) {
    // Only a '#' followed by at least one more character is read as a number. Otherwise the
    // returned pointer is `name`'s own buffer, valid only while that string lives unchanged.
    if (name.size() > 1 && name[0] == '#') return MAKEINTRESOURCEA(std::stoi(name.substr(1)));
    return name.c_str();
}

// The style of a template, of either layout.
DWORD TemplateStyle(HMODULE module, const std::string& name) {
    // Type 5 is the dialog resource type (RT_DIALOG). A failure to find, load or lock the
    // resource, or a resource shorter than 16 bytes, yields style 0, which SurveyedDialog treats
    // as a pop-up template.
    HRSRC found = FindResourceA(module, ResourceName(name), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!bytes || SizeofResource(module, found) < 16) return 0;
    // Template fields are little-endian: word(at) joins two bytes and dword(at) joins two words,
    // so bytes 01 02 03 04 read as 0x04030201.
    const auto word = [bytes](int at) { return static_cast<WORD>(bytes[at] | bytes[at + 1] << 8); };
    const auto dword = [&word](int at) { return static_cast<DWORD>(word(at) | word(at + 2) << 16); };
    // An extended template starts with version 1 and signature 0xFFFF, followed by the help id and
    // extended style, which puts the style at offset 12. A classic template starts with its style.
    const bool extended = word(0) == 1 && word(2) == 0xFFFF;
    return dword(extended ? 12 : 0);
}

// Returning TRUE only for WM_INITDIALOG lets the dialog manager give focus to the first control as
// usual; every other message is reported unhandled, so default processing does everything.
INT_PTR CALLBACK DoNothing(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

const char kHostClass[] = "DialogSurveyHost";

// The plain pop-up class that hosts child templates and the scratch list; the 3D-face brush gives
// it the background a dialog has.
void RegisterHostClass() {
    WNDCLASSA host = {};
    host.lpfnWndProc = DefWindowProcA;
    host.hInstance = GetModuleHandleA(nullptr);
    host.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    host.lpszClassName = kHostClass;
    RegisterClassA(&host);  // fails harmlessly when already registered
}

// Runs what is waiting for the thread's windows, painting among it.
void Settle(HWND window) {
    // Invalidates the window, its frame and every child, then repaints them at once. It then
    // drains the thread's queue so that posted messages, including those the painting causes, are
    // handled. GdiFlush sends out batched GDI calls before anyone reads pixels.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    GdiFlush();
}

// A window's device context for one scope, released on destruction; a null window gives the
// screen's DC, which SaveWindowPicture copies from. Copying is deleted so the DC is released
// exactly once.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

std::string TextOf(HWND window) {
    const int length = GetWindowTextLengthA(window);
    // The buffer is one character longer than the reported length to hold the terminator. It is
    // then trimmed to the count GetWindowTextA actually copied, so no trailing zeros remain when
    // the text is empty or shorter than reported.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

// What a control draws besides its text, in pixels across.
bool RoomForText(HWND control, int& room) {
    // Sets `room` to the client width less what the control draws besides its text. It returns
    // whether the control is one this check measures: a plain-text static, push button, check box,
    // radio button or group box. Every other control returns false and FindCutTexts skips it,
    // although `room` is still set.
    const std::string kind = ClassOf(control);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    RECT client = {};
    GetClientRect(control, &client);
    room = client.right;
    if (lstrcmpiA(kind.c_str(), "Static") == 0) {
        const LONG type = style & SS_TYPEMASK;
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
               type == SS_SIMPLE;
    }
    if (lstrcmpiA(kind.c_str(), "Button") != 0) return false;
    switch (style & BS_TYPEMASK) {
        // With SM_CXEDGE of 2, a 75-pixel push button leaves 75 - 2 × (2 + 2) = 67 pixels for its
        // text.
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // The frame and the focus rectangle inside it.
            room -= 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
            return true;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            // The box and the gap behind it; a push-like one is drawn as a
            // button.
            if (style & BS_PUSHLIKE)
                room -= 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
            else
                room -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
            return true;
        case BS_GROUPBOX:
            // A group box gives up a fixed eight pixels at each end.
            room -= 2 * 8;
            return true;
    }
    return false;
}

// The widths a list view needs to show a text whole in a column, taken on
// a hidden list of the same kind and font: the width of the text plus what
// the list draws around it. For a cell that is the list's own automatic
// width (LVSCW_AUTOSIZE) of a one-letter text less the letter, less what
// that automatic width leaves beyond what the drawing needs, as the
// pictures show it (a later column shows "0/0" whole in 28 pixels, "銃/B"
// cut in 24); for a title, the header's margins of three edges on either
// side.
class ListRuler {
public:
    // Builds a hidden 600×200 pop-up holding a list view with the measured list's style, extended
    // style and font, so widths come out as the real list would draw them. The owner-draw flag is
    // dropped so the scratch list draws and sizes items itself, and WS_VISIBLE is dropped so it
    // stays unseen.
    explicit ListRuler(HWND list) {
        RegisterHostClass();
        host_ = CreateWindowExA(WS_EX_TOOLWINDOW, kHostClass, "", WS_POPUP, 0, 0, 600, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        const LONG style = GetWindowLongA(list, GWL_STYLE) & ~(LVS_OWNERDRAWFIXED | WS_VISIBLE);
        scratch_ = CreateWindowExA(0, WC_LISTVIEWA, "", static_cast<DWORD>(style) | WS_CHILD, 0, 0, 600, 200,
                                   host_, nullptr, GetModuleHandleA(nullptr), nullptr);
        const auto extended = static_cast<DWORD>(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
        SendMessageA(scratch_, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
        SendMessageA(scratch_, WM_SETFONT, SendMessageA(list, WM_GETFONT, 0, 0), FALSE);
        // A third column: the last one's automatic width fills the list.
        for (int column = 0; column < 3; ++column) {
            LVCOLUMNA header = {};
            header.mask = LVCF_WIDTH | LVCF_TEXT;
            header.cx = 50;
            header.pszText = const_cast<char*>("");
            SendMessageA(scratch_, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
        }
        const int letter = StringWidth("x");
        // Three edges on either side, so 12 pixels when SM_CXEDGE is 2.
        titlePadding_ = 6 * GetSystemMetrics(SM_CXEDGE);
        // The first column's label begins further in than its automatic
        // width allows for ("フェアリーテイマー" whole in 115 pixels,
        // "魔動機術" cut in 54).
        cellPadding_[0] = Fitted(0, "x") - letter - 5;
        // Cell padding is the automatic width of a one-letter cell less the letter. For example,
        // an automatic width of 20 for an "x" 6 pixels wide gives 20 - 6 - 2 = 12 for later
        // columns, and 20 - 6 - 5 = 9 for the first.
        cellPadding_[1] = Fitted(1, "x") - letter - 2;
    }
    // Destroying the host also destroys the scratch list, which is its child.
    ~ListRuler() {
        if (host_) DestroyWindow(host_);
    }
    ListRuler(const ListRuler&) = delete;
    ListRuler& operator=(const ListRuler&) = delete;

    int Title(const std::string& text) const { return StringWidth(text) + titlePadding_; }
    // Column 0 has its own padding; every later column shares the second one.
    int Cell(int column, const std::string& text) const {
        return StringWidth(text) + cellPadding_[column == 0 ? 0 : 1];
    }

private:
    int StringWidth(const std::string& text) const {
        return static_cast<int>(SendMessageA(scratch_, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // The list's own width for the text as the cell of its one row.
    int Fitted(int column, const std::string& text) {
        // Each call empties the list first, so rows left by earlier calls never widen the result.
        // It leaves a single row whose only non-empty cell holds `text` in `column`, asks the list
        // to size that column to fit, and reads the width back. The text is copied because LVITEMA
        // takes a non-const pointer.
        SendMessageA(scratch_, LVM_DELETEALLITEMS, 0, 0);
        std::string copy = text;
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<char*>("");
        SendMessageA(scratch_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = column;
        item.pszText = copy.data();
        SendMessageA(scratch_, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
        SendMessageA(scratch_, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        return static_cast<int>(SendMessageA(scratch_, LVM_GETCOLUMNWIDTH, column, 0));
    }

    HWND host_ = nullptr;
    HWND scratch_ = nullptr;
    int titlePadding_ = 0;
    int cellPadding_[2] = {};
};

// Every column title and cell of a report-view list that its column, or
// the list's edge, cuts. Free text in the last column (remarks) that runs to the list's edge is
// shown as far as the list is wide, as any text longer than the list: its
// cells are named only while the column stops short of the edge (less
// the room of a vertical scroll bar when the list has none).
void FindCutListTexts(HWND list, std::vector<CutText>& cut) {
    // Only report view has column titles and cells to cut; any other view adds nothing.
    if ((GetWindowLongA(list, GWL_STYLE) & LVS_TYPEMASK) != LVS_REPORT) return;
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    // A header with no items means there are no columns to check, and the ruler is never built.
    if (columns <= 0) return;
    const ListRuler ruler(list);
    const int id = GetDlgCtrlID(list);
    RECT client = {};
    GetClientRect(list, &client);
    const bool scrollBar = (GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0;
    // `edge` is how far the last column must reach for its free text to count as running to the
    // list's edge. It is the client's right side, less a scroll bar's width when the list has none
    // to take that room.
    const int edge = client.right - (scrollBar ? 0 : GetSystemMetrics(SM_CXVSCROLL));
    int left = 0;
    for (int column = 0; column < columns; ++column) {
        const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        // What lies past the edge shows only when scrolled to.
        const int room = std::max(0, std::min(width, static_cast<int>(client.right) - left));
        // `left` accumulates column widths. In a 300-pixel list with columns 120, 150 and 100, the
        // third column starts at 270 and gets room min(100, 30) = 30; a column starting past 300
        // gets room 0.
        left += width;
        const std::string where = "column " + std::to_string(column);
        const std::string title = GetListViewColumnTitle(list, column);
        if (!title.empty() && ruler.Title(title) > room)
            cut.push_back({id, title, ruler.Title(title), room, where});
        // In that example `left` ends at 370, which is at or past `edge`, so the last column's
        // cells are skipped while its title is still checked.
        if (column == columns - 1 && left >= edge) continue;
        for (int row = 0; row < rows; ++row) {
            const std::string text = GetListViewCellText(list, row, column);
            if (!text.empty() && ruler.Cell(column, text) > room)
                cut.push_back({id, text, ruler.Cell(column, text), room, "row " + std::to_string(row) + " " + where});
        }
    }
}

// Every tab label that its tab does not show whole: a tab beyond the
// control's edge, or a label wider than its tab.
void FindCutTabLabels(HWND tab, std::vector<CutText>& cut) {
    RECT client = {};
    GetClientRect(tab, &client);
    const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    const int id = GetDlgCtrlID(tab);
    for (int index = 0; index < count; ++index) {
        const std::string label = GetTabText(tab, index);
        RECT box = {};
        SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&box));
        const std::string where = "tab " + std::to_string(index);
        // A label needs its text width plus three pixels on each side. A tab that runs past the
        // control's right side is reported with its right side as `needed` and the client width as
        // `room`, and its label width is then not checked.
        const int needed = TextWidth(tab, label) + 2 * 3;
        if (box.right > client.right)
            cut.push_back({id, label, static_cast<int>(box.right), client.right, where});
        else if (needed > box.right - box.left)
            cut.push_back({id, label, needed, static_cast<int>(box.right - box.left), where});
    }
}

// PNG: 8-bit RGB rows, stored without compression.
class PngWriter {
public:
    // Each row gets a leading filter byte 0, so `raw` holds height × (3 × width + 1) bytes; `rgb`
    // must hold at least 3 × width × height. The zlib data is a series of stored deflate blocks of
    // at most 65535 bytes, each headed by a last-block flag, its length and the length's one's
    // complement. For example, 400×300 gives 360,300 raw bytes: five full blocks and a last one of
    // 32,625.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
        std::vector<std::uint8_t> raw;
        raw.reserve(static_cast<std::size_t>(height) * (3u * width + 1u));
        for (int y = 0; y < height; ++y) {
            raw.push_back(0);  // no filter
            const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(3) * width * y;
            raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(3) * width);
        }
        // The two-byte zlib header; the deflate blocks follow, and the Adler-32 of the raw data
        // closes the stream.
        std::vector<std::uint8_t> zlib = {0x78, 0x01};
        for (std::size_t at = 0; at < raw.size();) {
            const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
            zlib.push_back(at + length == raw.size() ? 1 : 0);  // the last block says so
            Append16le(zlib, static_cast<std::uint16_t>(length));
            Append16le(zlib, static_cast<std::uint16_t>(~length));
            zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                        raw.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
        }
        Append32be(zlib, Adler32(raw));

        std::vector<std::uint8_t> header;
        Append32be(header, static_cast<std::uint32_t>(width));
        Append32be(header, static_cast<std::uint32_t>(height));
        // Width and height, then bit depth 8, colour type 2 (RGB), and zero for the compression,
        // filter and interlace methods.
        header.insert(header.end(), {8, 2, 0, 0, 0});

        // The PNG file signature.
        std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        AppendChunk(file, "IHDR", header);
        AppendChunk(file, "IDAT", zlib);
        AppendChunk(file, "IEND", {});
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        // False when the file could not be opened or fully written.
        return static_cast<bool>(out);
    }

private:
    // Stored-block lengths in deflate are little-endian, whereas PNG and zlib integers are
    // big-endian.
    static void Append16le(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    static void Append32be(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    static std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes) {
        // Two running sums modulo 65521. The single byte 1 gives a = 2 and b = 2, so the result is
        // 0x00020002; an empty vector gives 1.
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t byte : bytes) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        return b << 16 | a;
    }
    static std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
        // CRC-32 as PNG defines it: the reflected table is built on the first call, and the
        // register starts and ends inverted.
        static const std::array<std::uint32_t, 256> table = [] {
            std::array<std::uint32_t, 256> t = {};
            for (std::uint32_t n = 0; n < 256; ++n) {
                std::uint32_t c = n;
                for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::uint8_t byte : bytes) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
        return c ^ 0xFFFFFFFFu;
    }
    static void AppendChunk(std::vector<std::uint8_t>& file, const char* type,
                            const std::vector<std::uint8_t>& data) {
        Append32be(file, static_cast<std::uint32_t>(data.size()));
        // A chunk's CRC covers its four type bytes and its data, but not its length.
        std::vector<std::uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        file.insert(file.end(), typed.begin(), typed.end());
        Append32be(file, Crc32(typed));
    }
};

}  // namespace

// The program is loaded as a data file, so none of its code runs and only its resources are
// reachable. When the path cannot be loaded, module_ is null, and Get() reports that to the
// caller.
ProgramResources::ProgramResources(const std::string& path)
    : module_(LoadLibraryExA(WindowsPath(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}

ProgramResources::~ProgramResources() {
    if (module_) FreeLibrary(module_);
}

std::vector<std::string> ProgramResources::DialogTemplates() const {
    std::vector<std::string> names;
    // A module that failed to load gives an empty list.
    if (module_)
        EnumResourceNamesA(module_, MAKEINTRESOURCEA(5), CollectName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

SurveyedDialog::SurveyedDialog(HMODULE module, const std::string& name, bool shown) {
    // A template with WS_CHILD needs a parent, so it gets a host pop-up that starts at 10×10 and
    // is resized once the dialog's size is known. If either window cannot be created, dialog_
    // stays null and construction stops; callers detect this through Dialog().
    const bool child = (TemplateStyle(module, name) & WS_CHILD) != 0;
    if (child) {
        RegisterHostClass();
        host_ = CreateWindowExA(WS_EX_TOOLWINDOW, kHostClass, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 10, 10,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!host_) return;
    }
    dialog_ = CreateDialogParamA(module, ResourceName(name), host_, DoNothing, 0);
    if (!dialog_) return;
    RECT outer = {};
    GetWindowRect(dialog_, &outer);
    // The child dialog sits at the host's client origin and the host takes its outer size. A
    // pop-up is moved to the screen's top-left corner and raised, keeping its size.
    if (child) {
        SetWindowPos(host_, HWND_TOP, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOACTIVATE);
        SetWindowPos(dialog_, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        SetWindowPos(dialog_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Showing goes through Frame() so a host and its child appear together, and Settle paints them
    // before any picture is taken.
    if (shown) {
        ShowWindow(Frame(), SW_SHOWNOACTIVATE);
        Settle(Frame());
    }
}

SurveyedDialog::~SurveyedDialog() {
    // The dialog is destroyed before its host, because destroying the host first would also
    // destroy the child dialog and leave dialog_ naming a destroyed window.
    if (dialog_) DestroyWindow(dialog_);
    if (host_) DestroyWindow(host_);
}

std::vector<CutText> FindCutTexts(HWND dialog) {
    std::vector<CutText> cut;
    // Walks only the dialog's direct children in z-order; controls inside child windows are not
    // visited.
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        const std::string kind = ClassOf(control);
        if (lstrcmpiA(kind.c_str(), WC_LISTVIEWA) == 0) {
            FindCutListTexts(control, cut);
            continue;
        }
        if (lstrcmpiA(kind.c_str(), WC_TABCONTROLA) == 0) {
            FindCutTabLabels(control, cut);
            continue;
        }
        int room = 0;
        const std::string text = TextOf(control);
        // Controls without text, and controls RoomForText does not measure, are skipped.
        if (text.empty() || !RoomForText(control, room)) continue;
        WindowDc dc(control);
        // The control's own font is selected into its DC so the measurement matches what the
        // control draws.
        SelectedObject font(dc.Get(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc.Get(), &metrics);
        RECT client = {};
        GetClientRect(control, &client);
        const bool noPrefix =
            ClassOf(control) == "Static" && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX);
        // A static with SS_NOPREFIX shows '&' literally, so it is measured with DT_NOPREFIX; for
        // every other control '&' is taken as a mnemonic marker and not measured. The class name
        // is compared case-sensitively here.
        const UINT prefix = noPrefix ? DT_NOPREFIX : 0;
        RECT needed = {0, 0, room, 0};
        // A control two lines high wraps its text; a lower one shows one line.
        if (client.bottom >= 2 * metrics.tmHeight) {
            DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &needed,
                      DT_CALCRECT | DT_WORDBREAK | prefix);
            // When the text is wrapped at `room`, too many lines are reported by height. A text
            // that fits in height but still comes out wider than `room`, such as one word too long
            // to break, is reported by width.
            if (needed.bottom > client.bottom)
                cut.push_back({GetDlgCtrlID(control), text, static_cast<int>(needed.bottom), client.bottom, ""});
            else if (needed.right > room)
                cut.push_back({GetDlgCtrlID(control), text, static_cast<int>(needed.right), room, ""});
            continue;
        }
        DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_SINGLELINE | prefix);
        // A one-line control is judged by width alone; height is not checked.
        if (needed.right > room)
            cut.push_back({GetDlgCtrlID(control), text, static_cast<int>(needed.right), room, ""});
    }
    return cut;
}

std::string DescribeCutText(const CutText& text) {
    // For example, {1053, "OK", 40, 30, ""} reads control 1053 "OK" needs 40 pixels, has 30. A
    // non-empty part goes between the id and the text.
    std::string described = "control " + std::to_string(text.id);
    if (!text.part.empty()) described += " " + text.part;
    return described + " \"" + text.text + "\" needs " + std::to_string(text.needed) + " pixels, has " +
           std::to_string(text.room);
}

std::vector<std::string> SurveyShownWindow(const std::string& program, const std::string& name, HWND window,
                                           HWND frame) {
    std::vector<std::string> found;
    for (const CutText& text : FindCutTexts(window)) found.push_back(program + " " + name + ": " + DescribeCutText(text));
    const char* folder = std::getenv("SW_SHOTS");
    // Without SW_SHOTS, or with it empty, the list is returned with nothing saved or printed. With
    // it set, a picture that cannot be written is added as a line, and every line is printed and
    // flushed.
    if (!folder || !*folder) return found;
    const std::filesystem::path where = std::filesystem::path(WindowsPath(folder)) / program;
    std::filesystem::create_directories(where);
    const std::string picture = (where / (name + ".png")).string();
    if (!SaveWindowPicture(frame, picture)) found.push_back(picture + ": cannot be written");
    for (const std::string& line : found) std::printf("survey: %s\n", line.c_str());
    std::fflush(stdout);
    return found;
}

// One line only, with no '&' prefix handling and no wrapping.
int TextWidth(HWND control, const std::string& text) {
    WindowDc dc(control);
    SelectedObject font(dc.Get(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

bool SaveWindowPicture(HWND window, const std::string& path) {
    // The copy is taken from screen pixels, so it shows whatever lies on top of the window at that
    // moment.
    Settle(window);
    RECT outer = {};
    GetWindowRect(window, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // A window of zero or negative size has nothing to copy.
    if (width <= 0 || height <= 0) return false;

    WindowDc screen(nullptr);
    MemoryDc memory(CreateCompatibleDC(screen.Get()));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // A 32-bit DIB section gives direct access to pixels stored as blue, green, red and an unused
    // byte; the loop below reorders them to RGB and drops the fourth byte.
    GdiBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.Get() || !bits) return false;
    {
        // The bitmap stays selected only for the copy, and the scope deselects it before its bits
        // are read.
        SelectedObject selected(memory.Get(), bitmap.Get());
        BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), outer.left, outer.top, SRCCOPY);
        GdiFlush();
    }
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        rgb.push_back(pixels[4 * i + 2]);
        rgb.push_back(pixels[4 * i + 1]);
        rgb.push_back(pixels[4 * i]);
    }
    return PngWriter::Write(path, width, height, rgb);
}
