#pragma once

#include "engine/base/Ref.hpp"

#include <cstddef>
#include <utility>

namespace eng {

// Owning handle over a Ref: holds one count for as long as it lives, so game
// code never balances retain and release by hand.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Shares ownership: retains p.
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Takes over the count that `new` gave p (no extra retain).
    static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

// Allocates a T and returns the sole owner of it.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace eng
