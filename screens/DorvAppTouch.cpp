// Dragging the maker's-apps list, and tapping the cat.
#include "core/GameManager.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/RandomSource.hpp"
#include "screens/DorvApp.hpp"
#include "screens/DragScroll.hpp"
#include "screens/NekoSprite.hpp"

// Keeps the finger's height as the base the first move is measured from. The height is taken in
// this layer's own space, as in the move and end handlers, so the differences stay comparable.
bool DorvApp::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    LastTouchY = convertToNodeSpace(touch->getLocation()).y;
    return true;
}

void DorvApp::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    eng::Node* scroll = scrollLayer();
    const float ty = convertToNodeSpace(touch->getLocation()).y;
    if (scroll) {
        // Tests the whole step before applying it. With a screen 1000 high and LowestRowY at -600
        // the range is -100 to 600, so a layer at 590 whose finger rises 20 would reach 605 and
        // stays at 590.
        const float y = dragscroll::next(scroll->getPositionY(), ty, LastTouchY);
        if (dragscroll::within(y, -0.1f * WinSize.height, -LowestRowY))
            scroll->setPositionY(y);
    }
    // Updated even when the step was refused, so a finger that turns back moves the list at once
    // instead of first making up the refused distance.
    LastTouchY = ty;
}

void DorvApp::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    eng::Node* scroll = scrollLayer();
    if (!scroll)
        return;
    const float ty = convertToNodeSpace(touch->getLocation()).y;
    // Only the distance since the last move event counts here; without any, the target equals the
    // present position and the glide goes nowhere.
    const float y = dragscroll::next(scroll->getPositionY(), ty, LastTouchY);
    if (dragscroll::within(y, -0.1f * WinSize.height, -LowestRowY))
        scroll->runAction(eng::EaseInOut::create(
            eng::MoveTo::create(dragscroll::kGlideSeconds, {scroll->getPositionX(), y}), dragscroll::kGlideRate));
    tapNeko(touch);
}

void DorvApp::tapNeko(eng::Touch* touch)
{
    eng::Node* scroll = scrollLayer();
    auto* neko = scroll ? dynamic_cast<NekoSprite*>(scroll->getChildByTag(kTagNeko)) : nullptr;
    if (!neko)
        return;
    // The cat is a child of the scroll layer, so the touch is converted to that layer's space; the
    // test then holds however far the list has been dragged.
    const eng::Vec2 p = scroll->convertToNodeSpace(touch->getLocation());
    const eng::Size s = neko->getContentSize();
    // The box is the scaled size centred on the cat's position, with its borders counted as hits.
    const float w = s.width * neko->getScaleX(), h = s.height * neko->getScaleY();
    const eng::Vec2 c = neko->getPosition();
    if (p.x < c.x - w / 2 || p.x > c.x + w / 2 || p.y < c.y - h / 2 || p.y > c.y + h / 2)
        return;
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("se_tap.mp3", false, 1.0f);
    // No sideways travel: one hop of a twentieth of the unscaled height, so a cat 200 high rises
    // 10 and lands where it stood.
    neko->runAction(eng::JumpBy::create(0.1f, {0, 0}, 0.05f * s.height, 1));
    // One of the cat's six moods, at random.
    static void (NekoSprite::*const kMoods[6])() = {&NekoSprite::neko_ani_hanasu,  &NekoSprite::neko_ani_bikkuri,
                                                    &NekoSprite::neko_ani_aoru,    &NekoSprite::neko_ani_gakkusi,
                                                    &NekoSprite::neko_ani_warau,   &NekoSprite::neko_ani_seisi};
    (neko->*kMoods[eng::RandomSource::draw() % 6u])();
}
