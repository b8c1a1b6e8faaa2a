#pragma once

namespace eng {

// Intrusive reference count. A new object starts with a count of one, owned by
// whoever made it; create() factories hand that count to the autorelease pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Gives one count to the current autorelease pool, which releases it at the end of the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

} // namespace eng
