/*
 * Follows one touch at a time from press to release and turns it into a tap on a menu item. A
 * touch that begins on an item makes that item the selection and moves the state to TrackingTouch;
 * moves then switch its pressed look on and off, and the end or a cancel brings the state back to
 * Waiting. The state and the selection change together, and both are reset before any item code
 * runs at the end of a touch.
 */
#include "engine/ui/Menu.hpp"

#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/Touch.hpp"

#include <new>

namespace eng {

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::createWithItem(MenuItem* item)
{
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* m = new (std::nothrow) Menu();
    if (m && m->initWithArray(items)) {
        m->autorelease();
        return m;
    }
    delete m;
    return nullptr;
}

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    enabled_ = true;
    const Size win = Director::getInstance().getWinSize();
    setContentSize(win);
    setAnchorPoint(Vec2(0.f, 0.f));
    setPosition(win.width / 2, win.height / 2);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    int z = 0;
    // Null entries are skipped without using up a z value: {a, null, b} gives a 0 and b 1.
    for (MenuItem* item : items)
        if (item)
            addChild(item, z++);

    selectedItem_.reset();
    state_ = State::Waiting;

    EventDispatcher& dispatcher = EventDispatcher::getInstance();
    // On a second initialisation the earlier listener goes first, or each touch would reach the
    // handlers twice.
    if (listener_)
        dispatcher.removeEventListener(listener_.get());
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
}

void Menu::onExit()
{
    // There is no touch to pass on here, so an override of onTouchCancelled() must also cope with
    // null arguments.
    if (state_ == State::TrackingTouch)
        onTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

bool Menu::isShownInTree() const
{
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

bool Menu::itemContains(const MenuItem* item, const Vec2& worldPoint)
{
    const Vec2 local = item->convertToNodeSpace(worldPoint);
    const Size s = item->getContentSize();
    return Rect(0.f, 0.f, s.width, s.height).containsPoint(local);
}

MenuItem* Menu::getItemAt(const Vec2& worldPoint) const
{
    const std::vector<Node*> order = getChildrenInDrawOrder();
    // Walked backwards because the last child drawn lies in front. Children that are not menu
    // items fail the cast and are passed over, so they do not block an item behind them.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && itemContains(item, worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // A second finger is refused while the first is tracked, since the state is then no longer
    // Waiting.
    if (!touch || state_ != State::Waiting || !enabled_ || !isShownInTree())
        return false;
    MenuItem* item = getItemAt(touch->getLocation());
    if (!item)
        return false;
    selectedItem_ = item;
    state_ = State::TrackingTouch;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (!touch || state_ != State::TrackingTouch || !selectedItem_)
        return;
    MenuItem* item = selectedItem_.get();
    const bool on = item->isVisible() && item->isEnabled() && itemContains(item, touch->getLocation());
    // Comparing with the present look means the item is told only when the touch crosses its edge,
    // not on each move. An item hidden or disabled during the press is unpressed here too.
    if (on && !item->isSelected())
        item->selected();
    else if (!on && item->isSelected())
        item->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*)
{
    if (state_ != State::TrackingTouch)
        return;
    // The item's callback may remove the menu or change its items.
    RefPtr<Menu> keep(this);
    // The selection moves into a local reference that keeps the item alive through its callback.
    // With the state already Waiting, a callback that takes the menu off the scene does not make
    // onExit() cancel the same press again.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    state_ = State::Waiting;
    if (!item)
        return;
    item->unselected();
    if (touch && item->isVisible() && item->isEnabled() && itemContains(item.get(), touch->getLocation()))
        item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    state_ = State::Waiting;
    if (item)
        item->unselected();
}

} // namespace eng
