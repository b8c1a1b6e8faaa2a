/*
 * Builds a scene root that takes the director's window size once, at init; nothing here updates
 * the size afterwards.
 */
#include "engine/scene/Scene.hpp"

#include "engine/base/InitAutoreleased.hpp"
#include "engine/director/Director.hpp"

#include <new>

namespace eng {

Scene* Scene::create()
{
    return initAutoreleased(new (std::nothrow) Scene());
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.f, 0.f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace eng
