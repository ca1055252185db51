#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Paths in program text are code page 932 with "\" between folders. This is
// the one place they meet the file system: on Windows they go to the ANSI
// API as they are; elsewhere they are converted to UTF-8 first and only then
// is "\" turned into "/" (a "\" byte may be the second byte of a double-byte
// character such as ソ or 表).
std::string NativePath(const std::string& path);

// Opens a file with the C library, sharing it with other programs.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Reads a whole file's bytes. False when the file does not open or a read
// fails part-way.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Reads a file as lines: LF ends a line, a CR before it is dropped, a last
// line without LF is kept. Lines keep every other byte. False (and no
// lines) when the file does not open.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Writes text as a text-mode stream would on Windows: every LF becomes
// CR LF. The bytes go to a temporary file beside the target, which then
// replaces the target in one step, so a failed write never leaves a cut-off
// file. Where Windows refuses the replace because another program holds the
// target open, the complete temporary copy is written into the target
// instead. False when the text did not reach the target.
bool WriteTextFile(const std::string& path, const std::string& text);
// The same for bytes already in their file form (no LF is changed), and the
// text-mode form appended to bytes being made: every LF as CR LF.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
void AppendWithCarriageReturns(std::string& bytes, std::string_view text);

// Writes bytes into a new file; a file already at the path is never
// replaced. The bytes go to a temporary file first, which then takes the
// name only if it is free, so the new file is never seen cut off. False
// when the name was taken or the bytes could not be written.
bool WriteNewFileBytes(const std::string& path, const std::string& bytes);

// A path that reaches beyond the files of this machine: a network path
// ("\\host\share"), a device or raw path ("\\.\", "\\?\", "\??\"), with
// "/" as well as "\", or a device name such as CON, NUL, COM1 or LPT1 as
// its last part. Opening one can make Windows connect to another host or
// talk to a device.
bool IsNetworkOrDevicePath(const std::string& path);
// Whether Windows takes a file name (no folder) for a device: CON, PRN, AUX,
// NUL, COM1-COM9 or LPT1-LPT9 in any letter case, also with an extension or
// blanks after it ("con.txt", "NUL .x").
bool IsDeviceName(const std::string& name);

bool FileExists(const std::string& path);
bool CreateFolder(const std::string& path);

// The names in a folder, files and folders alike ("." and ".." left out), in
// the order the file system gives them, at most `most` of them; none when
// the folder does not open.
std::vector<std::string> FolderEntries(const std::string& folder, std::size_t most);

// The folder of the running program as a path in program text, without a
// separator at its end.
std::string ProgramFolder();
// The working directory, the same way.
std::string CurrentFolder();
