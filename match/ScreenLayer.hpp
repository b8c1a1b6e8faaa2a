#pragma once

#include "engine/base/InitAutoreleased.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>

// The static factories every screen of the match folder shares.

using eng::initAutoreleased;

// A new scene holding the layer (an empty scene for null).
inline eng::Scene* sceneWith(eng::Node* layer)
{
    eng::Scene* s = eng::Scene::create();
    if (layer)
        s->addChild(layer);
    return s;
}

// Scales a background uniformly so that it covers the window, centred on it.
inline void coverWindow(eng::Node* picture, eng::Size win)
{
    const eng::Size p = picture->getContentSize();
    if (p.width > 0.f && p.height > 0.f)
        picture->setScale(std::max(win.width / p.width, win.height / p.height));
    picture->setPosition(win.width / 2, win.height / 2);
}
