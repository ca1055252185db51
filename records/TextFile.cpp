#include "records/TextFile.h"

#include <cstdio>

#ifdef _WIN32
#include <share.h>
#include <windows.h>
#else
#include <iconv.h>
#include <sys/stat.h>
#include <sys/types.h>
#endif

#ifdef _WIN32

std::string NativePath(const std::string& path) { return path; }

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return _fsopen(path.c_str(), mode, _SH_DENYNO);
}

static bool ReplaceFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CreateFolder(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

#else

// Code page 932 to UTF-8 first; only then is every "\" a folder separator.
// A path that is not valid code page 932 maps to an empty path, which no
// file system opens.
std::string NativePath(const std::string& path) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string();
    std::string input = path;
    std::string output(path.size() * 3 + 1, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) return std::string();
    output.resize(output.size() - outLeft);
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

static bool ReplaceFile(const std::string& from, const std::string& to) {
    return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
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

#endif

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    std::string content;
    char buffer[8192];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) content.append(buffer, n);
    std::fclose(file);

    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        std::size_t length = end - start;
        if (length > 0 && content[end - 1] == '\r') --length;
        lines.push_back(content.substr(start, length));
        start = end + 1;
    }
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    const std::string temporary = path + ".tmp";
    std::FILE* file = OpenFile(temporary, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || !ReplaceFile(temporary, path)) {
        std::remove(NativePath(temporary).c_str());
        return false;
    }
    return true;
}
