/*
 * Implements the counting of shared objects and the single pool that keeps the counts given up by
 * autorelease() until drain() releases them.
 */
#include "engine/base/Ref.hpp"

#include "engine/base/AutoreleasePool.hpp"

#include <algorithm>
#include <cassert>

namespace eng {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(refCount_ > 0);
    ++refCount_;
}

void Ref::release()
{
    assert(refCount_ > 0);
    if (--refCount_ == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    // Swapped out first, so a destructor that autoreleases something fills the next batch, not the
    // vector being walked.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* o : batch)
        o->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace eng
