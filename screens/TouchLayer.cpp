/*
 * Ties one touch and one key listener to a layer. Each is created by its listen call, passes its
 * events on to the layer's virtual handlers, and leaves the dispatcher in the destructor.
 */
#include "screens/TouchLayer.hpp"

#include "engine/input/EventDispatcher.hpp"

TouchLayer::~TouchLayer()
{
    // The callbacks hold a plain this, so they have to leave the dispatcher before the layer is
    // gone.
    eng::EventDispatcher& d = eng::EventDispatcher::getInstance();
    if (TouchListener)
        d.removeEventListener(TouchListener.get());
    if (KeyListener)
        d.removeEventListener(KeyListener.get());
    removeAllChildrenWithCleanup(true);
}

void TouchLayer::listenTouches()
{
    // A second registration would deliver each touch twice.
    if (TouchListener)
        return;
    TouchListener = eng::EventListenerTouchOneByOne::create();
    TouchListener->setSwallowTouches(false);
    // The call is virtual, so a screen only overrides the handler.
    TouchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    TouchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    TouchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    TouchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(TouchListener.get(), this);
}

void TouchLayer::listenKeys()
{
    if (KeyListener)
        return;
    KeyListener = eng::EventListenerKeyboard::create();
    KeyListener->onKeyReleased = [this](eng::KeyCode k, eng::Event* e) { onKeyReleased(k, e); };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(KeyListener.get(), this);
}
