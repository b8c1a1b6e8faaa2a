/*
 * Creates autoreleased nodes that take the director's window size when initialised.
 */
#include "engine/scene/Layer.hpp"

#include "engine/director/Director.hpp"

#include <new>

namespace eng {

Layer* Layer::create()
{
    auto* l = new (std::nothrow) Layer();
    if (l && l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.f, 0.f));
    // The size is read once here; this code does not follow later window changes.
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace eng
