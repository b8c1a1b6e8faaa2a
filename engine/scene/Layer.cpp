/*
 * Makes a node anchored at its lower-left corner that takes the window's size once, in init; later
 * size changes are not followed.
 */
#include "engine/scene/Layer.hpp"

#include "engine/base/InitAutoreleased.hpp"
#include "engine/director/Director.hpp"

#include <new>

namespace eng {

Layer* Layer::create()
{
    return initAutoreleased(new (std::nothrow) Layer());
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.f, 0.f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace eng
