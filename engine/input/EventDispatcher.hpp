#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/input/EventListenerKeyboard.hpp"

#include <map>
#include <vector>

namespace eng {

class EventListener;
class Node;
class Touch;

// Delivers touches and keys to listeners. Listeners with a scene-graph priority
// are asked front-most first: a node drawn on top of another hears before it.
// Listeners with a fixed priority come after them, lowest number first.
class EventDispatcher {
public:
    static EventDispatcher& getInstance();

    // Retains the listener. It hears events while `node` is running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    // Called by Node's destructor.
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    std::size_t listenerCount() const;

    // Input from the platform, in design space. Ids tell simultaneous touches apart.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

private:
    struct Impl;
    Impl& impl() const;
};

} // namespace eng
