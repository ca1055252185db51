#include "records/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "records/TextUtil.h"

#ifdef _WIN32
#include <share.h>
#include <windows.h>
#else
#include <dirent.h>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

// A folder path as long as any sane file system allows; a longer answer is
// taken as a failure rather than grown without end.
static constexpr std::size_t kLongestPath = 1 << 16;

enum class Replacement { Done, TargetInUse, Failed };

#ifdef _WIN32

std::string NativePath(const std::string& path) { return path; }

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return _fsopen(path.c_str(), mode, _SH_DENYNO);
}

// Windows refuses to replace a file that another program holds open
// without allowing its deletion (an editor, a viewer, a backup tool), where
// writing into it would still work.
// Without the replace flag the move fails when the name is taken.
static bool MoveToFreeName(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

static Replacement ReplaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Replacement::Done;
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ? Replacement::TargetInUse
                                                                            : Replacement::Failed;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CreateFolder(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> FolderEntries(const std::string& folder, std::size_t most) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (names.size() < most && FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// A drive's root ("C:\") loses its separator too: callers add one.
std::string CurrentFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(path.size()), path.data());
        if (length == 0) return ".";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // Too small: the length asked for counts the closing zero.
        if (length > kLongestPath) return ".";
        path.resize(length);
    }
    if (!path.empty() && FindLastText(path, "\\", path.size()) == path.size() - 1) path.pop_back();
    return path;
}

// The module path is cut before its last "\"; a "\" byte that ends a
// double-byte character (ソ, 表) is not a separator.
std::string ProgramFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return ".";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= kLongestPath) return ".";
        path.resize(path.size() * 2);
    }
    const std::size_t separator = FindLastText(path, "\\", path.size());
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

#else

namespace {

// One converter per thread for the whole run: opening one per path costs
// more than the conversion itself. Code page 932 keeps no shift state, but
// the converter is reset before each path all the same.
class PathConverter {
public:
    PathConverter() : converter_(iconv_open("UTF-8", "CP932")) {}
    ~PathConverter() {
        if (Usable()) iconv_close(converter_);
    }
    PathConverter(const PathConverter&) = delete;
    PathConverter& operator=(const PathConverter&) = delete;

    bool Usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

    // False when the path is not valid code page 932.
    bool Convert(const std::string& path, std::string& output) {
        if (!Usable()) return false;
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        std::string input = path;
        output.assign(path.size() * 3 + 1, '\0');
        char* in = input.data();
        char* out = output.data();
        std::size_t inLeft = input.size();
        std::size_t outLeft = output.size();
        if (iconv(converter_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return false;
        output.resize(output.size() - outLeft);
        return true;
    }

private:
    iconv_t converter_;
};

}  // namespace

// Code page 932 to UTF-8 first; only then is every "\" a folder separator.
// A path that is not valid code page 932 maps to an empty path, which no
// file system opens.
std::string NativePath(const std::string& path) {
    thread_local PathConverter converter;
    std::string output;
    if (!converter.Convert(path, output)) return std::string();
    for (char& c : output) {
        if (c == '\\') c = '/';
    }
    return output;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    const std::string native = NativePath(path);
    if (native.empty()) return nullptr;
    return std::fopen(native.c_str(), mode);
}

// A rename would replace what has the name; a link fails when it is taken.
static bool MoveToFreeName(const std::string& from, const std::string& to) {
    const std::string source = NativePath(from);
    if (link(source.c_str(), NativePath(to).c_str()) != 0) return false;
    std::remove(source.c_str());
    return true;
}

// An open file never stops a rename here.
static Replacement ReplaceFile(const std::string& from, const std::string& to) {
    return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0 ? Replacement::Done
                                                                              : Replacement::Failed;
}

bool FileExists(const std::string& path) {
    struct stat info;
    const std::string native = NativePath(path);
    return !native.empty() && stat(native.c_str(), &info) == 0;
}

bool CreateFolder(const std::string& path) {
    const std::string native = NativePath(path);
    if (native.empty()) return false;
    if (mkdir(native.c_str(), 0777) == 0) return true;
    struct stat info;
    return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

// A path of the file system brought from UTF-8 into program text, "/" as
// "\\". A name that code page 932 cannot spell stays UTF-8, which NativePath
// then fails to open rather than taking it for another folder's name.
std::string FromNativePath(std::string path) {
    // ASCII is the same in both: most names need no converter.
    const bool ascii = std::all_of(path.begin(), path.end(), [](char c) { return (c & 0x80) == 0; });
    iconv_t converter = ascii ? reinterpret_cast<iconv_t>(-1) : iconv_open("CP932", "UTF-8");
    if (converter != reinterpret_cast<iconv_t>(-1)) {
        std::string output(path.size() * 2 + 1, '\0');
        char* in = path.data();
        char* out = output.data();
        std::size_t inLeft = path.size();
        std::size_t outLeft = output.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        iconv_close(converter);
        if (result != static_cast<std::size_t>(-1)) {
            output.resize(output.size() - outLeft);
            path = std::move(output);
        }
    }
    // "/" (0x2F) is never the second byte of a double-byte character.
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace

std::vector<std::string> FolderEntries(const std::string& folder, std::size_t most) {
    std::vector<std::string> names;
    const std::string native = NativePath(folder);
    DIR* directory = native.empty() ? nullptr : opendir(native.c_str());
    if (!directory) return names;
    while (names.size() < most) {
        const dirent* entry = readdir(directory);
        if (!entry) break;
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(FromNativePath(name));
    }
    closedir(directory);
    return names;
}

std::string CurrentFolder() {
    std::string path(256, '\0');
    while (!getcwd(path.data(), path.size())) {
        if (errno != ERANGE || path.size() >= kLongestPath) return ".";
        path.resize(path.size() * 2);
    }
    path.resize(std::strlen(path.c_str()));
    if (path == "/") path.clear();
    return FromNativePath(path);
}

// The folder of /proc/self/exe, in program text.
std::string ProgramFolder() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return ".";
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        if (path.size() >= kLongestPath) return ".";
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.rfind('/');
    return FromNativePath(slash == std::string::npos ? std::string(".") : path.substr(0, slash));
}

#endif

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Windows reads a device name up to its first "." or ":", blanks at its end
// dropped.
bool IsDeviceName(const std::string& name) {
    std::string base;
    for (char c : name) {
        if (c == '.' || c == ':') break;
        base += Upper(c);
    }
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

// "\\" and "//" (also mixed) start a network, device or raw path; "\??\"
// hands the rest to the kernel as it stands. The last part is found by
// character: "\" may be the second byte of ソ or 表.
bool IsNetworkOrDevicePath(const std::string& path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
    if (path.size() >= 4 && IsSeparator(path[0]) && path[1] == '?' && path[2] == '?' && IsSeparator(path[3]))
        return true;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); i = NextCharacter(path, i)) {
        if (IsSeparator(path[i]) || (i == 1 && path[i] == ':')) start = i + 1;
    }
    return IsDeviceName(path.substr(start));
}

namespace {

// The size is asked first so that the bytes arrive in one read; a file that
// grows meanwhile is read on to its end, one that shrinks is cut to what
// came. A size beyond any text file (a folder opened on Linux says
// LONG_MAX) is not believed: such a file is read in pieces. Closes the
// file; false on a read error.
bool ReadOpenFile(std::FILE* file, std::string& bytes) {
    constexpr long kLargestSizeBelieved = 256L * 1024 * 1024;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::rewind(file);
    if (size > 0 && size <= kLargestSizeBelieved) {
        bytes.resize(static_cast<std::size_t>(size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    }
    char buffer[8192];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

}  // namespace

// A read that fails part-way is a failure: a caller that went on with the
// bytes that came would save the file cut short.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* file = OpenFile(path, "rb");
    return file && ReadOpenFile(file, bytes);
}

// Each line is made once, straight from its place in the file's bytes.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::string content;
    if (!ReadFileBytes(path, content)) return false;
    const char* const begin = content.data();
    const char* const end = begin + content.size();
    lines.reserve(static_cast<std::size_t>(std::count(begin, end, '\n')) + 1);
    for (const char* start = begin; start < end;) {
        const char* feed = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
        if (!feed) {
            lines.emplace_back(start, end);
            break;
        }
        const char* last = feed > start && feed[-1] == '\r' ? feed - 1 : feed;
        lines.emplace_back(start, last);
        start = feed + 1;
    }
    return true;
}

namespace {

bool WriteAll(std::FILE* file, const std::string& bytes) {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

// The runs between LFs are copied whole.
void AppendWithCarriageReturns(std::string& bytes, std::string_view text) {
    const char* start = text.data();
    const char* const end = start + text.size();
    while (start < end) {
        const char* feed = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
        if (!feed) {
            bytes.append(start, end);
            break;
        }
        bytes.append(start, feed);
        bytes += "\r\n";
        start = feed + 1;
    }
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    AppendWithCarriageReturns(bytes, text);
    return WriteFileBytes(path, bytes);
}

// The temporary copy is complete before the target is touched. When the
// replace is refused only because another program holds the target open,
// the copy's bytes are written into the target in place, and the copy goes
// once they are there; should that write fail after the target was opened,
// the copy stays beside it, the one whole version of the new text.
bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = OpenFile(temporary, "wb");
    if (!file) return false;  // whatever stands at that name is not ours
    const Replacement replaced = WriteAll(file, bytes) ? ReplaceFile(temporary, path) : Replacement::Failed;
    if (replaced == Replacement::Done) return true;
    std::string copy;
    if (replaced == Replacement::TargetInUse && ReadFileBytes(temporary, copy) && copy == bytes) {
        if (std::FILE* target = OpenFile(path, "wb")) {
            if (!WriteAll(target, copy)) return false;
            std::remove(NativePath(temporary).c_str());
            return true;
        }
    }
    std::remove(NativePath(temporary).c_str());
    return false;
}

bool WriteNewFileBytes(const std::string& path, const std::string& bytes) {
    if (FileExists(path)) return false;
    const std::string temporary = path + ".tmp";
    std::FILE* file = OpenFile(temporary, "wb");
    if (!file) return false;
    if (WriteAll(file, bytes) && MoveToFreeName(temporary, path)) return true;
    std::remove(NativePath(temporary).c_str());
    return false;
}
