/*
 * Supplies the building blocks of a pop-up, which a dialog calls in the order of its life:
 * background, card, close button, entrance, and finally the way out. The functions keep no state
 * of their own; the dialog owns the card and the listener and passes them in. Entrance and exit
 * share one eased jump and one resting place below the window, so the card leaves to where it came
 * from.
 */
#include "menus/OptionDialogPopup.hpp"

#include "core/GameManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/JumpTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemSprite.hpp"
#include "engine/ui/MenuItemToggle.hpp"

namespace popup {

namespace {
constexpr int kZBack = 10;
constexpr int kZClose = 30;
constexpr float kEaseRate = 2.f;

// A single hop of kJumpHeight, eased at both ends.
eng::ActionInterval* jump(float duration, const eng::Vec2& to)
{
    return eng::EaseInOut::create(eng::JumpTo::create(duration, to, kJumpHeight, 1), kEaseRate);
}

// The full unscaled height below the edge leaves room for an enlarged card: at height 400 and
// scale 1.2, a card placed by its centre has its top at -400 + 240 = -160.
eng::Vec2 below(const eng::Node* card, const eng::Size& win)
{
    return {win.width / 2, -card->getContentSize().height};
}
} // namespace

void addDimmedBackground(eng::Node* dialog, const eng::Size& win)
{
    eng::Sprite* bg = eng::Sprite::create("Bg_black.png");
    bg->setPosition(win.width / 2, win.height / 2);
    const eng::Size s = bg->getContentSize();
    // Width and height are stretched separately, 5 percent beyond the window. A 64 by 64 picture
    // in a 640 by 960 window gets scales 10.5 and 15.75. A picture without size keeps its scale,
    // which avoids dividing by zero.
    if (s.width > 0.f && s.height > 0.f)
        bg->setScale(1.05f * win.width / s.width, 1.05f * win.height / s.height);
    dialog->addChild(bg, kZBack, kTagBackground);
}

void jumpIn(eng::Node* card, const eng::Size& win, float duration)
{
    card->setPosition(below(card, win));
    card->runAction(jump(duration, {win.width / 2, win.height / 2}));
}

MyMenuItem* addCloseButton(eng::Node* card, const char* file, float shownScale, eng::Ref* target,
                           MyMenuItem::MenuHandler handler)
{
    MyMenuItem* item = MyMenuItem::create(file, target, std::move(handler));
    if (!item)
        return nullptr;
    item->setSeNo(SeNo_Switch);
    // The button inherits the card's scale, so it is divided out here. With shownScale 1 and a
    // card at 1.2, s is 0.833, and a button 90 wide gets x = 0.75 * 90 * 0.833 = 56.25 in card
    // space.
    const float s = card->getScale() > 0.f ? shownScale / card->getScale() : shownScale;
    item->setScale(s);
    eng::Menu* menu = eng::Menu::create();
    menu->addChild(item);
    // The item sits at its menu's origin, so the menu's position alone places the button.
    item->setPosition(0.f, 0.f);
    const eng::Size w = item->getContentSize();
    menu->setPosition(0.75f * w.width * s, card->getContentSize().height - 0.75f * w.height * s);
    card->addChild(menu, kZClose);
    return item;
}

// The caller keeps the returned pointer, since it is what removes the listener later.
eng::RefPtr<eng::EventListenerTouchOneByOne> swallowTouches(eng::Node* dialog, std::function<void()> ended)
{
    eng::RefPtr<eng::EventListenerTouchOneByOne> l(eng::EventListenerTouchOneByOne::create());
    l->setSwallowTouches(true);
    // Accepting the touch is what makes its end arrive at onTouchEnded.
    l->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    l->onTouchEnded = [ended = std::move(ended)](eng::Touch*, eng::Event*) {
        // Calling an empty std::function would throw.
        if (ended)
            ended();
    };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(l.get(), dialog);
    return l;
}

void jumpOutAndRemove(eng::Node* dialog, eng::Node* card, const eng::Size& win,
                      eng::RefPtr<eng::EventListenerTouchOneByOne>& listener)
{
    // A running entrance or page turn would pull the card off its way down.
    card->stopAllActions();
    // The lambda holds the listener by reference, so that variable has to live until the action
    // ends; a member of the dialog does. The listener stays registered during the jump and keeps
    // touches off the screen below until the card is down.
    card->runAction(eng::Sequence::create(jump(kCloseTime, below(card, win)), eng::CallFunc::create([dialog, &listener] {
        // The dialog goes away from inside its card's action: keep it until this returns.
        eng::RefPtr<eng::Node> keep(dialog);
        // Already empty if the dialog's onExit has run in the meantime.
        if (listener) {
            eng::EventDispatcher::getInstance().removeEventListener(listener.get());
            listener.reset();
        }
        dialog->removeFromParent();
    })));
}

// Reads the flag at the moment of the call, so a handler that changes SoundStatus decides by its
// order whether the click is heard.
void playSwitch()
{
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("switch01.mp3", false, 1.0f);
}

int stateOf(eng::Ref* sender)
{
    // The cast gives null for a null sender or another kind of item, and both count as state 0.
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender);
    return toggle ? toggle->getSelectedIndex() : 0;
}

eng::MenuItem* toggleState(const std::string& file)
{
    eng::Sprite* normal = eng::Sprite::create(file);
    eng::Sprite* pressed = eng::Sprite::create(file);
    pressed->setScale(1.02f);
    return eng::MenuItemSprite::create(normal, pressed);
}

} // namespace popup
