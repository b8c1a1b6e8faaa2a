#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/MenuItem.hpp"

#include <vector>

namespace eng {

class Event;
class Touch;

// A layer of menu items that turns touches into taps.
//
// A touch is taken only while the menu is waiting, enabled and visible with
// all its ancestors, and only when it begins on an enabled, visible item
// (hit-tested in the item's own space, front-most item first). That item is
// shown pressed while the touch stays on it and is activated when the touch
// ends on it; a cancel unpresses it without activating.
//
// By default the menu fills the window and puts its origin at the window's
// centre, so an item at (0, 0) sits in the middle of the screen; screens place
// their menus themselves. Items are children of the menu; any MenuItem child
// counts, including those added after creation.
//
// The menu registers its own swallowing listener when it is initialised with
// initWithArray(). A subclass that sets itself up differently (initialising
// the layer with Layer::init() and making its own listener) uses the
// protected state, selection and touch handlers below; the handlers accept a
// null touch and event for a cancel that comes from elsewhere.
class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    // The listener made by initWithArray(); null for a subclass that made its own.
    EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }

    // A menu that leaves the scene drops its press.
    void onExit() override;

protected:
    Menu() = default;

    void setState(State s) { state_ = s; }
    void setSelectedItem(MenuItem* item) { selectedItem_ = item; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The front-most enabled, visible item under a point in world space; null when none.
    MenuItem* getItemAt(const Vec2& worldPoint) const;
    // Whether the point lies on the item, in the item's own space.
    static bool itemContains(const MenuItem* item, const Vec2& worldPoint);
    // The menu and every ancestor are visible.
    bool isShownInTree() const;

private:
    bool enabled_ = false;
    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

} // namespace eng
