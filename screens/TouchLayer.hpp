#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/input/EventListenerKeyboard.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"

#include <new>

namespace eng {
class Touch;
class Event;
} // namespace eng

// The layer the info screens are built on: the usual create() and scene()
// factories, and touch and key listeners tied to the layer (they hear while
// it runs and go with it).
class TouchLayer : public eng::Layer {
public:
    ~TouchLayer() override;

    virtual bool onTouchBegan(eng::Touch*, eng::Event*) { return true; }
    virtual void onTouchMoved(eng::Touch*, eng::Event*) {}
    virtual void onTouchEnded(eng::Touch*, eng::Event*) {}
    virtual void onTouchCancelled(eng::Touch*, eng::Event*) {}
    virtual void onKeyReleased(eng::KeyCode, eng::Event*) {}

protected:
    TouchLayer() = default;

    // Allocates, initialises and autoreleases a screen layer (T befriends TouchLayer); null on failure.
    template <class T>
    static T* createLayer()
    {
        return eng::initAutoreleased(new (std::nothrow) T());
    }
    // A new scene whose first child is the layer.
    template <class T>
    static eng::Scene* sceneWith(T* layer)
    {
        eng::Scene* s = eng::Scene::create();
        if (layer)
            s->addChild(layer);
        return s;
    }

    // One touch at a time, not swallowed; the first call registers, later ones do nothing.
    void listenTouches();
    bool isListeningTouches() const { return static_cast<bool>(TouchListener); }
    void listenKeys();

private:
    eng::RefPtr<eng::EventListenerTouchOneByOne> TouchListener;
    eng::RefPtr<eng::EventListenerKeyboard> KeyListener;
};
