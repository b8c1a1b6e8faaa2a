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

} // namespace eng
