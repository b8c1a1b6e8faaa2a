/*
 * Builds a scene in two steps, allocation then init, which reads the director's window size once;
 * a failed init deletes the scene.
 */
#include "engine/scene/Scene.hpp"

#include "engine/director/Director.hpp"

#include <new>

namespace eng {

Scene* Scene::create()
{
    auto* s = new (std::nothrow) Scene();
    if (s && s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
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
