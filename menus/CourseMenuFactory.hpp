#pragma once

#include <new>

namespace eng {
class Layer;
class Scene;
} // namespace eng

// No-throw allocation, initialisation with `args`, autorelease; null when the
// initialisation fails.
template <class T, class... A>
T* CreateMenuNode(A... args)
{
    auto* n = new (std::nothrow) T();
    if (n && n->init(args...)) {
        n->autorelease();
        return n;
    }
    delete n;
    return nullptr;
}

// A new scene holding a new layer (the scene stays empty when the layer fails).
eng::Scene* SceneWithLayer(eng::Layer* layer);
