#pragma once

#include "engine/base/Ref.hpp"
#include "engine/platform/EngineRandom.hpp"

#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// Ordered vector that holds one count on every element: adding retains,
// removing (erase, replace, clear, destruction) releases. Lookups borrow.
// Null elements are not allowed.
template <class T>
class RefVector {
    static_assert(std::is_base_of_v<Ref, T>, "RefVector holds reference-counted objects");

public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    explicit RefVector(std::size_t capacity) { items_.reserve(capacity); }
    RefVector(std::initializer_list<T*> items)
    {
        items_.reserve(items.size());
        for (T* o : items)
            pushBack(o);
    }
    RefVector(const RefVector& o) : items_(o.items_) { retainAll(); }
    RefVector(RefVector&& o) noexcept : items_(std::move(o.items_)) { o.items_.clear(); }
    RefVector& operator=(const RefVector& o)
    {
        if (this != &o) {
            RefVector copy(o);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& o) noexcept
    {
        if (this != &o) {
            clear();
            items_ = std::move(o.items_);
            o.items_.clear();
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void swap(RefVector& o) noexcept { items_.swap(o.items_); }
    void reserve(std::size_t capacity) { items_.reserve(capacity); }
    std::size_t capacity() const { return items_.capacity(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    T* at(std::size_t index) const
    {
        assert(index < items_.size());
        return items_[index];
    }
    T* front() const { return at(0); }
    T* back() const { return at(items_.size() - 1); }

    bool contains(const T* object) const { return indexOf(object) != npos; }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t indexOf(const T* object) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == object)
                return i;
        return npos;
    }

    void pushBack(T* object)
    {
        assert(object);
        object->retain();
        items_.push_back(object);
    }
    // Inserts before position index (index == size() appends).
    void insert(std::size_t index, T* object)
    {
        assert(object && index <= items_.size());
        object->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    // Puts object at index; the object that was there is released.
    void replace(std::size_t index, T* object)
    {
        assert(object && index < items_.size());
        object->retain();  // first: object may be the one being replaced
        T* old = items_[index];
        items_[index] = object;
        old->release();
    }
    void erase(std::size_t index)
    {
        assert(index < items_.size());
        T* old = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        old->release();
    }
    // Removes the first occurrence of object; false when it is not held.
    bool eraseObject(const T* object)
    {
        std::size_t i = indexOf(object);
        if (i == npos)
            return false;
        erase(i);
        return true;
    }
    void popBack()
    {
        assert(!items_.empty());
        erase(items_.size() - 1);
    }
    void clear()
    {
        // Released after the vector is emptied, so a destructor that touches
        // this container sees it consistent.
        std::vector<T*> old;
        old.swap(items_);
        for (T* o : old)
            o->release();
    }

    // An element drawn with equal chance by the engine's generator; null when empty.
    T* getRandomObject() const
    {
        if (items_.empty())
            return nullptr;
        return items_[static_cast<std::size_t>(EngineRandom::randomInt(0, static_cast<int>(items_.size()) - 1))];
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void retainAll()
    {
        for (T* o : items_)
            o->retain();
    }

    std::vector<T*> items_;
};

} // namespace eng
