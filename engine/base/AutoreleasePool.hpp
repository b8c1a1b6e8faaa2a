#pragma once

#include <vector>

namespace eng {

class Ref;

// Objects handed over by Ref::autorelease() are released when the pool is
// drained; the director drains it at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far (objects added while draining wait for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace eng
