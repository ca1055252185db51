#pragma once

#include <string>
#include <vector>

#include "records/Iterator.h"
#include "records/TextFile.h"

// The table of one record kind. Records keep their order of arrival, except
// that a record replacing another takes the last place.
template <class T>
class DataTable {
public:
    std::vector<T> records;

    // Every non-empty line of the file becomes one record; a file that does
    // not open adds nothing.
    void LoadFile(const std::string& path) {
        std::vector<std::string> lines;
        if (!ReadTextLines(path, lines)) return;
        for (const std::string& line : lines) {
            if (line.empty()) continue;
            T record;
            record.Parse(line);
            AddOrReplace(record);
        }
    }

    // Removes the first record with the same key (the kind's own
    // operator==), then appends.
    void AddOrReplace(T record) {
        for (auto it = records.begin(); it != records.end(); ++it) {
            if (*it == record) {
                records.erase(it);
                break;
            }
        }
        records.push_back(std::move(record));
    }

    // A copy of the first match, or a default record.
    T FindByName(const std::string& key) const {
        for (const T& record : records) {
            if (record.Matches(key)) return record;
        }
        return T();
    }

    // Over a copy of the records; the caller deletes it.
    Iterator<T>* CreateIterator() const { return new VectorIterator<T>(records); }
};
