/*
 * Runs a training target that changes picture, recoils and loses gauge when hit. The owner places
 * it, then calls setOrgPos(), because damage() hands that stored position to the recoil. A hit
 * queues its own return to rest through fight() unless the gauge is down; down() then cancels what
 * earlier hits left queued and fixes the final picture.
 */
#include "fighters/SandbagSprite.hpp"

#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/director/Director.hpp"
#include "engine/render/TextureCache.hpp"
#include "fighters/GaugeSprite.hpp"
#include "fighters/HitRecoil.hpp"

#include <new>

namespace {

void showPicture(eng::Sprite* s, const char* file)
{
    // Keeps the bag's size; a missing picture (logged once) shows nothing.
    s->setTexture(eng::TextureCache::getInstance().addImage(file));
}

} // namespace

SandbagSprite* SandbagSprite::create() { return eng::initAutoreleased(new (std::nothrow) SandbagSprite()); }

SandbagSprite::~SandbagSprite() = default;

SandbagSprite* SandbagSprite::initWithImage(int)
{
    WinSize = eng::Director::getInstance().getVisibleSize();
    (void)initWithFile("Obj_Sandbag10001.png");
    State = BoxerState_Fight;
    return this;
}

void SandbagSprite::setOrgPos()
{
    OrgPos = getPosition();
}

// Ignoring null means a gauge, once set, can be replaced here but not taken away.
void SandbagSprite::setGauge(GaugeSprite* g)
{
    if (g)
        Gauge = g;
}

void SandbagSprite::damage(int, int side, float delay)
{
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // Default for sides other than 1 and 2. For a bag of 100 by 200 this is (0, 40), while side 2
    // gives (20, 0) and side 1 gives (-20, 0).
    eng::Vec2 knock(0.f, 0.2f * h);
    const char* picture = "Obj_Sandbag10004.png";
    if (side == 2) {
        knock = eng::Vec2(0.2f * w, 0.f);
        picture = "Obj_Sandbag10002.png";
    } else if (side == 1) {
        knock = eng::Vec2(-0.2f * w, 0.f);
        picture = "Obj_Sandbag10003.png";
    }
    eng::Action* recoil =
        eng::Sequence::create(eng::DelayTime::create(delay), HitRecoil::create(knock, OrgPos, 0.1f * h));
    recoil->setTag(kActionRecoil);
    runAction(recoil);
    showPicture(this, picture);
    if (Gauge)
        Gauge->DownVol(20);
    runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 0.9f),
                                    eng::ScaleTo::create(0.1f, 1.0f)));
    // Asked after the gauge loss, so the last hit queues no rest and its picture stays. Rests of
    // earlier hits may still be pending until down() cancels them.
    if (Gauge && Gauge->isDown())
        return;
    // Each hit keeps its own return to rest, even while a later hit shows.
    eng::Action* rest =
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { fight(); }));
    rest->setTag(kActionRest);
    runAction(rest);
}

// Also sets State back to fighting, so a late call would revive a bag that is down.
void SandbagSprite::fight()
{
    showPicture(this, "Obj_Sandbag10001.png");
    State = BoxerState_Fight;
    setColor(eng::Color3B(255, 255, 255));
}

bool SandbagSprite::isDown() const
{
    return State == BoxerState_Down || (Gauge && Gauge->isDown());
}

void SandbagSprite::down()
{
    // A loop, because quick hits can leave several actions under one tag and a single stop need
    // not end them all.
    while (getActionByTag(kActionRest))
        stopActionByTag(kActionRest);
    // A recoil still to come would pull the bag home during its fly-off.
    while (getActionByTag(kActionRecoil))
        stopActionByTag(kActionRecoil);
    State = BoxerState_Down;
    showPicture(this, "Obj_Sandbag10004.png");
}
