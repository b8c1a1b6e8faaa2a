#pragma once

#include "engine/input/EventListener.hpp"

#include <functional>

namespace eng {

class Touch;
class Event;

// Touches one at a time. onTouchBegan returns true to claim the touch; only a
// claimed touch delivers moved, ended and cancelled to this listener. A swallowing
// listener that claims a touch hides it from the listeners after it. The swallow
// flag may change at any time; it is read when a touch begins, so a change
// applies from the next touch on.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
};

} // namespace eng
