// Placeholder so the engine links while the dispatcher is written.
#include "engine/input/EventDispatcher.hpp"

#include "engine/input/EventListener.hpp"

namespace eng {

struct EventDispatcher::Impl {};

EventDispatcher& EventDispatcher::getInstance()
{
    static EventDispatcher d;
    return d;
}

EventDispatcher::Impl& EventDispatcher::impl() const
{
    static Impl i;
    return i;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener*, Node*) {}
void EventDispatcher::addEventListenerWithFixedPriority(EventListener*, int) {}
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::removeAllEventListeners() {}
std::size_t EventDispatcher::listenerCount() const { return 0; }
void EventDispatcher::touchBegan(int, Vec2) {}
void EventDispatcher::touchMoved(int, Vec2) {}
void EventDispatcher::touchEnded(int, Vec2) {}
void EventDispatcher::touchCancelled(int, Vec2) {}
void EventDispatcher::keyPressed(KeyCode) {}
void EventDispatcher::keyReleased(KeyCode) {}

} // namespace eng
