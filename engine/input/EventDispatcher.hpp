#pragma once

#include "engine/base/Vec2.hpp"
#include "engine/input/EventListenerKeyboard.hpp"

#include <cstddef>
#include <memory>

namespace eng {

class EventListener;
class Node;
class Touch;

// Delivers touches and keys to listeners.
//
// Listeners with a scene-graph priority are asked front-most first: a node
// drawn on top of another hears before it (later in the draw-order walk of
// the tree = on top). They hear only while their node is running. During a
// cross-fade both scenes run, but only the outgoing one hears: the screen being
// left keeps its input until the fade ends, and the incoming one hears nothing
// of a touch that began before (no moved or ended without its began), nor the
// release of a key pressed before it ended. Listeners with a fixed
// priority come after all of them, lowest number first; equal ranks keep the
// order of registration.
//
// A touch is offered to listeners in that order until one that swallows
// claims it (or a handler stops the event). Moved, ended and cancelled go to
// every listener that claimed the touch, in the order they claimed it.
// Listeners added while an event is delivered hear the next event; listeners
// removed meanwhile hear nothing more.
class EventDispatcher {
public:
    static EventDispatcher& getInstance();

    // Retains the listener. It hears events while `node` is running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    // Called by Node's destructor.
    void removeEventListenersForTarget(Node* node);
    // Drops every listener and every touch in progress (for tests and restarts).
    void removeAllEventListeners();
    std::size_t listenerCount() const;
    // Touches begun and not yet ended that some listener claimed.
    std::size_t activeTouchCount() const;

    // Input from the platform, in design space. Ids tell simultaneous touches apart.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

private:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    struct Impl;
    std::unique_ptr<Impl> impl_;

    void endTouch(int id, Vec2 location, bool cancelled);
};

} // namespace eng
