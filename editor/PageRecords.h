#pragma once

#include <string>
#include <vector>

#include "editor/DatabaseList.h"
#include "editor/RecordListModel.h"

// What every page does with its list, apart from its controls.

// The record a page shows: record index of the file, or a default record
// for -1 (an empty page) and for an index the file does not have.
template <class T>
T RecordToShow(const DatabaseList<T>& list, int file, int index) {
    if (index < 0) return T();
    const std::vector<T> records = list.GetRecords(ListIndex(file));
    return static_cast<std::size_t>(index) < records.size() ? records[static_cast<std::size_t>(index)] : T();
}

// Puts a record built from the page's controls back at index of the file;
// -1 and an index the file does not have change nothing.
template <class T>
void StoreRecordAt(DatabaseList<T>& list, int file, int index, const T& record) {
    if (index < 0) return;
    std::vector<T> records = list.GetRecords(ListIndex(file));
    if (static_cast<std::size_t>(index) >= records.size()) return;
    records[static_cast<std::size_t>(index)] = record;
    list.SetRecords(ListIndex(file), std::move(records));
}

// The rows of the record list, one per record, each a list of cell texts.
using RecordRows = std::vector<std::vector<std::string>>;

// The default rows: the record's name in column 0.
template <class T>
RecordRows NameRows(const std::vector<T>& records) {
    RecordRows rows;
    for (const T& record : records) rows.push_back({record.name});
    return rows;
}
