#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class Iterator {
public:
    virtual ~Iterator() = default;
    virtual bool HasNext() = 0;
    // A copy of the current element; the position then moves on by one.
    virtual T Next() = 0;
};

template <class T>
class Iteratable {
public:
    virtual ~Iteratable() = default;
    // A new iterator over the elements, owned by the caller.
    virtual Iterator<T>* CreateIterator() = 0;
};

// Walks a private copy, so later changes to the source do not show.
template <class T>
class VectorIterator : public Iterator<T> {
public:
    explicit VectorIterator(std::vector<T> elements) : elements_(std::move(elements)) {}
    bool HasNext() override { return position_ < elements_.size(); }
    T Next() override { return elements_[position_++]; }

private:
    std::vector<T> elements_;
    std::size_t position_ = 0;
};

template <class K, class V>
class MapIterator : public Iterator<std::pair<K, V>> {
public:
    explicit MapIterator(std::map<K, V> elements)
        : elements_(std::move(elements)), position_(elements_.begin()) {}
    // The copy's own iterator must not point into the source.
    MapIterator(const MapIterator&) = delete;
    MapIterator& operator=(const MapIterator&) = delete;

    bool HasNext() override { return position_ != elements_.end(); }
    std::pair<K, V> Next() override {
        std::pair<K, V> current = *position_;
        ++position_;
        return current;
    }

private:
    std::map<K, V> elements_;
    typename std::map<K, V>::const_iterator position_;
};

// Every element of an iterator handed over by its creator, which is then
// deleted; an empty list for no iterator.
template <class T>
std::vector<T> Drain(Iterator<T>* iterator) {
    std::unique_ptr<Iterator<T>> owned(iterator);
    std::vector<T> elements;
    while (owned && owned->HasNext()) elements.push_back(owned->Next());
    return elements;
}
