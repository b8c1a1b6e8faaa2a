#pragma once

#include "engine/base/Ref.hpp"
#include "engine/platform/EngineRandom.hpp"

#include <cassert>
#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// Insertion-ordered map from an int or text key to a retained object.
// insert() of a key that is present releases the stored object and moves the
// key to the end, so the order is that of the last insertion of each key.
// Lookups and positional access (from 0, in that order) borrow.
template <class K, class T>
class RefMap {
    static_assert(std::is_base_of_v<Ref, T>, "RefMap holds reference-counted objects");
    static_assert(std::is_same_v<K, int> || std::is_same_v<K, std::string>, "keys are int or std::string");

public:
    using Entry = std::pair<K, T*>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    RefMap() = default;
    explicit RefMap(std::size_t capacity)
    {
        entries_.reserve(capacity);
        index_.reserve(capacity);
    }
    RefMap(const RefMap& o) : entries_(o.entries_), index_(o.index_)
    {
        for (auto& e : entries_)
            e.second->retain();
    }
    RefMap(RefMap&& o) noexcept : entries_(std::move(o.entries_)), index_(std::move(o.index_))
    {
        o.entries_.clear();
        o.index_.clear();
    }
    RefMap& operator=(RefMap o) noexcept
    {
        swap(o);
        return *this;
    }
    ~RefMap() { clear(); }

    void swap(RefMap& o) noexcept
    {
        entries_.swap(o.entries_);
        index_.swap(o.index_);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void insert(const K& key, T* object)
    {
        assert(object);
        object->retain();  // first: object may be the one stored under key
        T* old = nullptr;
        auto it = index_.find(key);
        if (it != index_.end()) {
            std::size_t pos = it->second;
            old = entries_[pos].second;
            removeAt(pos);
        }
        index_[key] = entries_.size();
        entries_.emplace_back(key, object);
        if (old)
            old->release();
    }

    // Borrowed object under key, or null.
    T* at(const K& key) const { return find(key); }
    T* find(const K& key) const
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second;
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }

    // Removes key and releases its object; false when the key is absent.
    bool erase(const K& key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        std::size_t pos = it->second;
        T* old = entries_[pos].second;
        removeAt(pos);
        old->release();
        return true;
    }
    void clear()
    {
        std::vector<Entry> old;
        old.swap(entries_);
        index_.clear();
        for (auto& e : old)
            e.second->release();
    }

    // Object at position i in insertion order.
    T* atIndex(std::size_t i) const
    {
        assert(i < entries_.size());
        return entries_[i].second;
    }
    const K& keyAt(std::size_t i) const
    {
        assert(i < entries_.size());
        return entries_[i].first;
    }
    std::vector<K> keys() const
    {
        std::vector<K> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_)
            out.push_back(e.first);
        return out;
    }

    // An object drawn with equal chance by the engine's generator; null when empty.
    T* getRandomObject() const
    {
        if (entries_.empty())
            return nullptr;
        return entries_[static_cast<std::size_t>(EngineRandom::randomInt(0, static_cast<int>(entries_.size()) - 1))]
            .second;
    }

    // Iterates (key, object) pairs in insertion order.
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    // Drops the entry at pos from both tables without releasing it.
    void removeAt(std::size_t pos)
    {
        index_.erase(entries_[pos].first);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < entries_.size(); ++i)
            index_[entries_[i].first] = i;
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};

} // namespace eng
