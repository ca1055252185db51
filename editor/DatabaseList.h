#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/TextFile.h"

// One list of datawright's database: the data files named for one section
// of the index, each with its records kept apart and in file order, so that
// every file can be written back line for line. The record-list pane and the
// save command see only this interface.
//
// A file index or position outside the list (the pane passes -1 as all bits
// set, and a section may have no file at all) makes an operation do nothing.
class DatabaseListInterface {
public:
    // Appends one data file; a file that does not open still gets its entry.
    virtual void Load(std::string path) = 0;
    // Rewrites every data file from its records. False when a file could
    // not be written; the others are written all the same.
    virtual bool Save() const = 0;
    virtual std::vector<std::string> GetFileNames() const = 0;
    // A default record at pos; pos equal to the count appends.
    virtual void Insert(std::uint32_t file, std::uint32_t pos) = 0;
    virtual void Erase(std::uint32_t file, std::uint32_t pos) = 0;
    virtual void Swap(std::uint32_t file, std::uint32_t a, std::uint32_t b) = 0;
    // A copy of the record at src, taken before the insertion, at after + 1;
    // after all bits set puts it first.
    virtual void Duplicate(std::uint32_t file, std::uint32_t src, std::uint32_t after) = 0;
    virtual std::int32_t Count(std::uint32_t file) const = 0;
    // The files that the last Save did not write, as the index names them.
    virtual std::vector<std::string> GetFilesNotWritten() const = 0;
    // Whether a save would write any file with other bytes than it held
    // when it was last read (as the list would have written it back then)
    // or written. A record changed and changed back changes nothing.
    virtual bool HasUnsavedChanges() const = 0;

protected:
    DatabaseListInterface() = default;
    DatabaseListInterface(const DatabaseListInterface&) = default;
    DatabaseListInterface& operator=(const DatabaseListInterface&) = default;
    // Lists live as long as the program and are never deleted through here.
    ~DatabaseListInterface() = default;
};

template <class T>
class DatabaseList final : public DatabaseListInterface {
public:
    // Paths exactly as the index names them, in loading order.
    std::vector<std::string> files;
    // groups[i] holds the records of files[i], in line order.
    std::vector<std::vector<T>> groups;
    // The indexes of files that were there but could not be read (another
    // program held them locked): what they hold is unknown, so a save must
    // not replace it.
    std::vector<std::size_t> unread;

    void Load(std::string path) override {
        files.push_back(path);
        before_.resize(files.size());
        std::vector<T> group;
        std::vector<std::string> lines;
        if (!ReadTextLines(path, lines) && FileExists(path)) unread.push_back(files.size() - 1);
        group.reserve(lines.size());
        for (const std::string& line : lines) {
            if (line.empty()) continue;
            T record;
            record.Parse(line);
            group.push_back(std::move(record));
        }
        groups.push_back(std::move(group));
    }

    // Writing changes no record; it only learns what the files now hold.
    bool Save() const override {
        notWritten_.clear();
        for (std::size_t i = 0; i < files.size(); ++i) {
            // An empty path names no file, and a file that was not read would
            // lose its records: nothing is written for either.
            if (!files[i].empty() && std::find(unread.begin(), unread.end(), i) == unread.end() &&
                WriteFileBytes(files[i], FileBytes(i))) {
                if (i < before_.size()) before_[i].reset();
            } else {
                notWritten_.push_back(files[i]);
            }
        }
        return notWritten_.empty();
    }

    std::vector<std::string> GetFileNames() const override { return files; }

    void Insert(std::uint32_t file, std::uint32_t pos) override {
        if (file >= groups.size() || pos > groups[file].size()) return;
        KeepBytesBeforeChange(file);
        groups[file].insert(groups[file].begin() + pos, T());
    }

    void Erase(std::uint32_t file, std::uint32_t pos) override {
        if (file >= groups.size() || pos >= groups[file].size()) return;
        KeepBytesBeforeChange(file);
        groups[file].erase(groups[file].begin() + pos);
    }

    void Swap(std::uint32_t file, std::uint32_t a, std::uint32_t b) override {
        if (file >= groups.size() || a >= groups[file].size() || b >= groups[file].size()) return;
        KeepBytesBeforeChange(file);
        std::swap(groups[file][a], groups[file][b]);
    }

    void Duplicate(std::uint32_t file, std::uint32_t src, std::uint32_t after) override {
        const std::uint32_t at = after + 1u;  // wraps to 0 for after = -1
        if (file >= groups.size() || src >= groups[file].size() || at > groups[file].size()) return;
        KeepBytesBeforeChange(file);
        T copy = groups[file][src];
        groups[file].insert(groups[file].begin() + at, std::move(copy));
    }

    std::int32_t Count(std::uint32_t file) const override {
        return file < groups.size() ? static_cast<std::int32_t>(groups[file].size()) : 0;
    }

    std::vector<std::string> GetFilesNotWritten() const override { return notWritten_; }

    bool HasUnsavedChanges() const override {
        for (std::size_t i = 0; i < before_.size() && i < groups.size(); ++i) {
            if (before_[i] && FileBytes(i) != *before_[i]) return true;
        }
        return false;
    }

    std::vector<T> GetRecords(std::uint32_t file) const {
        return file < groups.size() ? groups[file] : std::vector<T>();
    }

    void SetRecords(std::uint32_t file, std::vector<T> records) {
        if (file >= groups.size()) return;
        KeepBytesBeforeChange(file);
        groups[file] = std::move(records);
    }

    // Every group's records, group after group in file order.
    std::vector<T> GetAllRecords() const {
        std::vector<T> all;
        for (const std::vector<T>& group : groups) all.insert(all.end(), group.begin(), group.end());
        return all;
    }

private:
    // The bytes of a file as Save writes them: each line put in text-mode
    // form as it comes, as WriteTextFile would write the joined text.
    std::string FileBytes(std::size_t file) const {
        std::string bytes;
        bytes.reserve(groups[file].size() * 80);
        for (std::size_t r = 0; r < groups[file].size(); ++r) {
            if (r > 0) bytes += "\r\n";
            AppendWithCarriageReturns(bytes, groups[file][r].Serialize());
        }
        return bytes;
    }

    // What a file holds is taken only when its records first change after
    // it was read or written: a file never changed costs nothing.
    void KeepBytesBeforeChange(std::uint32_t file) {
        if (before_.size() < groups.size()) before_.resize(groups.size());
        if (!before_[file]) before_[file] = FileBytes(file);
    }

    // Per file, its bytes from before the first change since it was read or
    // written; none while its records are as they were then.
    mutable std::vector<std::optional<std::string>> before_;
    mutable std::vector<std::string> notWritten_;
};
