#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/Data.h"
#include "records/Iterator.h"
#include "records/TextFile.h"

// A kind found and replaced by a composite key instead of its name. It
// gives its own key (GetKey, a tuple), the key a look-up text names (KeyOf,
// the one Matches compares with), and the key under which a new record of
// it replaces an old one (ReplaceKey, the one operator== compares with).
template <class T>
concept CompositeKeyed = requires(const T& record, const std::string& text) {
    record.GetKey();
    T::KeyOf(text);
    record.ReplaceKey();
};

// A kind that compares by Data's own name rule.
template <class T>
concept NameKeyed = std::is_same_v<decltype(&T::Matches), bool (Data::*)(const std::string&) const>;

// Hashes a name or a composite key; a key of references hashes as the same
// key of values.
struct TableKeyHash {
    std::size_t operator()(const std::string& key) const { return std::hash<std::string>()(key); }
    template <class... Parts>
    std::size_t operator()(const std::tuple<Parts...>& key) const {
        std::size_t seed = 0;
        std::apply(
            [&seed](const auto&... part) {
                ((seed ^= std::hash<std::decay_t<decltype(part)>>()(part) + 0x9e3779b9 + (seed << 6) + (seed >> 2)),
                 ...);
            },
            key);
        return seed;
    }
};

// What a cache built over a table's records remembers of them, to know when
// it must be built again; the default stamp is no table's.
struct TableStamp {
    std::uint64_t generation = static_cast<std::uint64_t>(-1);
    std::size_t size = 0;
    const void* data = nullptr;
    bool operator==(const TableStamp&) const = default;
};

// The table of one record kind. Records keep their order of arrival, except
// that a record replacing another takes the last place. An index from each
// record's key to its position makes adding and finding independent of the
// table's size: open addressing over positions, the keys compared against
// the records themselves, so the index holds no copy of any key. A kind
// with a key of its own that is not described to the index (no GetKey) is
// walked record by record instead.
//
// Only LoadFile and AddOrReplace change `records`; everybody else reads it.
template <class T>
class DataTable {
public:
    std::vector<T> records;

    // Every non-empty line of the file becomes one record; a file that does
    // not open adds nothing. The records replaced are taken out once the
    // file is read, so a file costs one pass however many lines replace.
    void LoadFile(const std::string& path) {
        std::vector<std::string> lines;
        if (!ReadTextLines(path, lines)) return;
        records.reserve(records.size() + lines.size());
        Batch batch(*this, lines.size());
        for (const std::string& line : lines) {
            if (line.empty()) continue;
            T record;
            record.Parse(line);
            batch.Add(std::move(record));
        }
    }

    // Removes the first record with the same key (the kind's own
    // operator==), then appends.
    void AddOrReplace(T record) {
        Batch batch(*this, 1);
        batch.Add(std::move(record));
    }

    // The first record that matches the key (the kind's own Matches), or
    // null; valid until the table next changes.
    const T* Find(const std::string& key) const {
        if constexpr (kIndexed) {
            if (indexedSize_ != records.size()) Rebuild(records.size(), nullptr);
            const std::size_t slot = Locate(LookupKey(key));
            return slot == kNone ? nullptr : &records[slots_[slot] - 1];
        } else {
            for (const T& record : records) {
                if (record.Matches(key)) return &record;
            }
            return nullptr;
        }
    }

    // A copy of the first match, or a default record.
    T FindByName(const std::string& key) const {
        const T* found = Find(key);
        return found ? *found : T();
    }

    // Over a copy of the records; the caller deletes it.
    Iterator<T>* CreateIterator() const { return new VectorIterator<T>(records); }

    // For what is built over the records: changes with every change the
    // table makes to them (to a generation no table of this kind had
    // before), and with their size and place, which also change should
    // anyone add or remove records behind the table's back.
    TableStamp Stamp() const { return {generation_, records.size(), records.data()}; }

private:
    static constexpr bool kComposite = CompositeKeyed<T>;
    static constexpr bool kIndexed = kComposite || NameKeyed<T>;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Slot values: 0 is empty, kGone a record taken out, else position + 1.
    static constexpr std::size_t kGone = static_cast<std::size_t>(-1);

    static decltype(auto) StoredKey(const T& record) {
        if constexpr (kComposite) return record.GetKey();
        else return (record.name);
    }
    static decltype(auto) LookupKey(const std::string& text) {
        if constexpr (kComposite) return T::KeyOf(text);
        else return (text);
    }
    static decltype(auto) ReplacedKey(const T& record) {
        if constexpr (kComposite) return record.ReplaceKey();
        else return (record.name);
    }

    // The slot holding a record of the key, or kNone.
    template <class Key>
    std::size_t Locate(const Key& key) const {
        if (slots_.empty()) return kNone;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = TableKeyHash()(key) & mask;; slot = (slot + 1) & mask) {
            const std::size_t value = slots_[slot];
            if (value == 0) return kNone;
            if (value != kGone && StoredKey(records[value - 1]) == key) return slot;
        }
    }

    // A record replaces the one of its own key, except where a composite
    // key text reads back otherwise (a name holding ":").
    static bool ReplacesByOwnKey(const T& record) {
        if constexpr (kComposite) return record.ReplaceKey() == record.GetKey();
        else return true;
    }

    // The slot of the record with the key, or the empty slot where it
    // would go (counted as used).
    template <class Key>
    std::size_t Claim(const Key& key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = TableKeyHash()(key) & mask;; slot = (slot + 1) & mask) {
            const std::size_t value = slots_[slot];
            if (value == 0) {
                ++used_;
                return slot;
            }
            if (value != kGone && StoredKey(records[value - 1]) == key) return slot;
        }
    }

    // Files the record at the position under its key, unless a record of
    // that key is filed already (the first of a key wins, as in a walk).
    void Insert(std::size_t position) const {
        const std::size_t mask = slots_.size() - 1;
        const auto& key = StoredKey(records[position]);
        std::size_t free = kNone;
        for (std::size_t slot = TableKeyHash()(key) & mask;; slot = (slot + 1) & mask) {
            const std::size_t value = slots_[slot];
            if (value == kGone) {
                if (free == kNone) free = slot;
                continue;
            }
            if (value == 0) {
                slots_[free == kNone ? slot : free] = position + 1;
                ++used_;
                return;
            }
            if (StoredKey(records[value - 1]) == key) return;
        }
    }

    // A new index over the records not taken out, with room for `room`
    // records at half load at most.
    void Rebuild(std::size_t room, const std::vector<bool>* removed) const {
        std::size_t size = 16;
        while (size < 2 * room + 2) size *= 2;
        slots_.assign(size, 0);
        used_ = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!removed || !(*removed)[i]) Insert(i);
        }
        indexedSize_ = records.size();
    }

    // Appends records under the add-or-replace rule; the records they
    // replace leave the array when the batch ends, the survivors closing up
    // in their order.
    class Batch {
    public:
        Batch(DataTable& table, std::size_t adding) : table_(table), removed_(table.records.size(), false) {
            if constexpr (kIndexed) {
                // `records` is public: should anyone have added or removed
                // records behind the table's back, the index is built anew.
                const std::size_t room = table_.records.size() + adding;
                if (table_.indexedSize_ != table_.records.size() || 2 * room + 2 > table_.slots_.size())
                    table_.Rebuild(room, nullptr);
            }
        }
        ~Batch() {
            table_.Compact(removed_, firstRemoved_);
            table_.generation_ = NextGeneration();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        void Add(T&& record) {
            if constexpr (kIndexed) {
                if (2 * (table_.used_ + 1) + 2 > table_.slots_.size())
                    table_.Rebuild(table_.records.size() + 1, &removed_);
                const std::size_t position = table_.records.size();
                if (ReplacesByOwnKey(record)) {
                    // One probe: the slot of the record replaced, if any,
                    // now files the new one.
                    const std::size_t slot = table_.Claim(StoredKey(record));
                    if (table_.slots_[slot] != 0) Remove(table_.slots_[slot] - 1);
                    table_.slots_[slot] = position + 1;
                    table_.records.push_back(std::move(record));
                } else {
                    const std::size_t slot = table_.Locate(ReplacedKey(record));
                    if (slot != kNone) {
                        Remove(table_.slots_[slot] - 1);
                        table_.slots_[slot] = kGone;
                    }
                    table_.records.push_back(std::move(record));
                    table_.Insert(position);
                }
                table_.indexedSize_ = table_.records.size();
            } else {
                for (std::size_t i = 0; i < table_.records.size(); ++i) {
                    if (!removed_[i] && table_.records[i] == record) {
                        Remove(i);
                        break;
                    }
                }
                table_.records.push_back(std::move(record));
            }
            removed_.push_back(false);
        }

    private:
        void Remove(std::size_t position) {
            removed_[position] = true;
            if (position < firstRemoved_) firstRemoved_ = position;
        }

        DataTable& table_;
        std::vector<bool> removed_;
        std::size_t firstRemoved_ = kNone;
    };

    // The positions change: the index is built anew.
    void Compact(const std::vector<bool>& removed, std::size_t first) {
        if (first >= records.size()) return;
        std::size_t kept = first;
        for (std::size_t i = first; i < records.size(); ++i) {
            if (removed[i]) continue;
            if (i != kept) records[kept] = std::move(records[i]);
            ++kept;
        }
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept), records.end());
        if constexpr (kIndexed) Rebuild(records.size(), nullptr);
    }

    static std::uint64_t NextGeneration() {
        static std::uint64_t last = 0;
        return ++last;
    }

    std::uint64_t generation_ = 0;
    mutable std::vector<std::size_t> slots_;
    mutable std::size_t used_ = 0;
    mutable std::size_t indexedSize_ = 0;
};
