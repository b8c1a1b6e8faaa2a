/*
 * Lets a button menu share its touches with the page view it scrolls in. The engine menu does the
 * actual tracking; the overrides refuse touches outside the page view and pass later events on
 * only while a press is tracked. A scroll reaches the menu through HookLink and cancels the press.
 * Call setScrollView after initialising, because initWithArray installs a fresh listener that
 * swallows touches.
 */
#include "core/MyMenu.hpp"

#include "engine/base/Rect.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/PageView.hpp"

#include <new>

MyMenu* MyMenu::create()
{
    auto* m = new (std::nothrow) MyMenu();
    if (m && m->initWithArray({})) {
        m->autorelease();
        return m;
    }
    // Not yet autoreleased at this point, so a failed menu is deleted directly.
    delete m;
    return nullptr;
}

MyMenu::~MyMenu()
{
    // A running hook call may hold the link alive through lock(), so the pointer is cleared as
    // well.
    if (Hook)
        Hook->menu = nullptr;
    // The listener's callbacks capture this and must not be called after the menu is gone.
    if (Listener)
        eng::EventDispatcher::getInstance().removeEventListener(Listener.get());
}

bool MyMenu::init()
{
    return initWithArray({});
}

bool MyMenu::initWithArray(const std::vector<eng::MenuItem*>& items)
{
    if (!eng::Layer::init())
        return false;
    setEnabled(true);
    setContentSize(eng::Size(0.f, 0.f));

    int z = 0;
    for (eng::MenuItem* item : items) {
        if (item)
            addChild(item, z);
        // Empty entries still use up a z value: {a, null, b} puts a at 0 and b at 2.
        ++z;
    }

    setSelectedItem(nullptr);
    setState(State::Waiting);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    eng::EventDispatcher& dispatcher = eng::EventDispatcher::getInstance();
    // On a repeated call the old listener must go first, or each touch would be handled twice.
    if (Listener)
        dispatcher.removeEventListener(Listener.get());
    Listener = eng::EventListenerTouchOneByOne::create();
    Listener->setSwallowTouches(true);
    Listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    Listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    Listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    Listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(Listener.get(), this);
    return true;
}

void MyMenu::setScrollView(eng::PageView* view)
{
    ScrollView = view;
    if (Listener)
        Listener->setSwallowTouches(false);
    if (!view)
        return;
    if (!Hook) {
        Hook = std::make_shared<HookLink>();
        Hook->menu = this;
    }
    // Held weakly, so the page view's callback does not keep the link alive after the menu.
    std::weak_ptr<HookLink> link = Hook;
    view->setScrollEventListener([link](eng::Ref*, eng::PageView::ScrollEventType type) {
        if (type != eng::PageView::ScrollEventType::ContainerMoved)
            return;
        // No touch belongs to a scroll, hence the nulls; the override drops the call unless a
        // press is pending.
        if (auto l = link.lock(); l && l->menu)
            l->menu->onTouchCancelled(nullptr, nullptr);
    });
}

bool MyMenu::onTouchBegan(eng::Touch* touch, eng::Event* event)
{
    if (!touch)
        return false;
    if (ScrollView) {
        // Only touches on the page view's area reach the buttons.
        const eng::Vec2 local = ScrollView->convertToNodeSpace(touch->getLocation());
        const eng::Size s = ScrollView->getContentSize();
        if (!eng::Rect(0.f, 0.f, s.width, s.height).containsPoint(local))
            return false;
    }
    return eng::Menu::onTouchBegan(touch, event);
}

void MyMenu::onTouchMoved(eng::Touch* touch, eng::Event* event)
{
    // After a scroll has cancelled the press, the same finger still sends events; the state test
    // keeps them from the engine menu.
    if (getState() == State::TrackingTouch)
        eng::Menu::onTouchMoved(touch, event);
}

void MyMenu::onTouchEnded(eng::Touch* touch, eng::Event* event)
{
    if (getState() == State::TrackingTouch)
        eng::Menu::onTouchEnded(touch, event);
}

void MyMenu::onTouchCancelled(eng::Touch* touch, eng::Event* event)
{
    if (getState() == State::TrackingTouch)
        eng::Menu::onTouchCancelled(touch, event);
}
