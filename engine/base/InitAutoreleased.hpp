#pragma once

namespace eng {

// The static create() of a node: runs init on an object just allocated (null
// when out of memory) and hands it to the autorelease pool; deletes it and
// gives null when init fails.
template <class T>
T* initAutoreleased(T* object)
{
    if (!object)
        return nullptr;
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same for an init that takes arguments: `init(*object)` runs it, e.g.
// initAutoreleased(new (std::nothrow) MoveBy(), [&](MoveBy& a) { return a.initWithDuration(d, delta); }).
template <class T, class Init>
T* initAutoreleased(T* object, Init&& init)
{
    if (!object)
        return nullptr;
    if (!init(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace eng
