/*
 * Creates the two kinds of listener as autoreleased objects, so a caller must retain or register
 * one to keep it; failed allocation gives null.
 */
#include "engine/input/EventListenerKeyboard.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"

#include <new>

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* l = new (std::nothrow) EventListenerTouchOneByOne();
    if (l)
        l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* l = new (std::nothrow) EventListenerKeyboard();
    if (l)
        l->autorelease();
    return l;
}

} // namespace eng
