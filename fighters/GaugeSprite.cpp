/*
 * Builds the bars, then turns health changes into scale animations on the green sprites. The
 * initialisers create red and green children under fixed tags, and the other methods find the bars
 * again through those tags, so no sprite pointers are kept. UpVol() and DownVol() compute the new
 * health, pick the bar or bars that have to move, start timed scalings and store Vol straight
 * away, which means the picture trails the number. recover() chooses an amount from the stamina
 * and hands it to UpVol().
 */
#include "fighters/GaugeSprite.hpp"

#include "engine/action/DelayTime.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/base/InitAutoreleased.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// Durations grow with the amount: 40 points take 0.4 s going up and 0.2 s going down.
constexpr float kUpSecondsPerPoint = 0.01f;
constexpr float kDownSecondsPerPoint = 0.005f;
constexpr float kFull = 100.f;
const eng::Color3B kRedTint(255, 51, 51);
const eng::Color3B kGreenTint(0, 255, 0);

eng::Sprite* makeBar(const char* file, const eng::Color3B& tint)
{
    eng::Sprite* s = eng::Sprite::create(file);
    s->setColor(tint);
    return s;
}
} // namespace

GaugeSprite* GaugeSprite::create()
{
    return eng::initAutoreleased(new (std::nothrow) GaugeSprite());
}

GaugeSprite::~GaugeSprite()
{
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void GaugeSprite::onExit()
{
    eng::Sprite::onExit();
}

bool GaugeSprite::init()
{
    return eng::Sprite::init();
}

// The frame picture is loaded first because both bars are placed from its size.
GaugeSprite* GaugeSprite::initWithImage(int kind)
{
    (void)initWithFile("Mrk_barBG.png"); // a missing frame draws nothing
    const eng::Size frame = getContentSize();

    eng::Sprite* red = makeBar("Mrk_barRed.png", kRedTint);
    red->setPosition(frame.width / 2.f, frame.height / 2.f);
    addChild(red, kZRed, kTagRed);

    const float halfRed = red->getContentSize().width / 2.f;
    eng::Sprite* green = makeBar("Mrk_barGreen.png", kGreenTint);
    if (kind == 1) {
        // The anchor sits on the edge that must stay still while the X scale changes. Here it is
        // the left edge, put on the red bar's left end, so a loss shrinks the bar towards the
        // left.
        green->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        green->setPosition(red->getPositionX() - halfRed, red->getPositionY());
    } else {
        green->setAnchorPoint(eng::Vec2(1.f, 0.5f));
        green->setPosition(red->getPositionX() + halfRed, red->getPositionY());
    }
    green->setScaleX(kFull);
    addChild(green, kZGreen, kTagGreen);

    // MaxVol is still 0 at this point; UpVol() caps at MaxVol, so calling it before setMax() would
    // bring the health down to 0.
    Vol = 100;
    Stamina = 20;
    MaxStamina = 20;
    return this;
}

GaugeSprite* GaugeSprite::initWithImage_RivalType_Hard()
{
    (void)initWithFile("Mrk_barBG_Twin.png");
    const eng::Size frame = getContentSize();

    eng::Sprite* lower = makeBar("Mrk_barRed.png", kRedTint);
    eng::Sprite* upper = makeBar("Mrk_barRed.png", kRedTint);
    // Each bar moves 0.75 of its height away from the middle, which leaves a gap of half a bar: at
    // height 20 the offset is 15, the centres are 30 apart and the gap is 10.
    const float offset = 0.75f * lower->getContentSize().height * lower->getScaleY();
    lower->setPosition(frame.width / 2.f, frame.height / 2.f - offset);
    upper->setPosition(frame.width / 2.f, frame.height / 2.f + offset);
    addChild(lower, kZRed, kTagRed);
    addChild(upper, kZRed, kTagRedUpper);

    // The child added under kTagGreenUpper is also what marks the gauge as twin: isTwin(), UpVol()
    // and DownVol() look for it.
    auto addGreen = [this](eng::Sprite* red, int tag) {
        eng::Sprite* green = makeBar("Mrk_barGreen.png", kGreenTint);
        green->setAnchorPoint(eng::Vec2(1.f, 0.5f));
        green->setPosition(red->getPositionX() + red->getContentSize().width / 2.f, red->getPositionY());
        green->setScaleX(kFull);
        addChild(green, kZGreen, tag);
    };
    addGreen(lower, kTagGreen);
    addGreen(upper, kTagGreenUpper);

    Vol = 100;
    Stamina = 20;
    MaxStamina = 20;
    return this;
}

void GaugeSprite::setMax(int m)
{
    if (m < 1)
        return;
    MaxVol = m;
    Vol = m;
}

void GaugeSprite::SetMaxStamina(int n)
{
    MaxStamina = n;
    Stamina = n;
}

float GaugeSprite::GetStaminaRate() const
{
    // Both sides are cast because an integer division would give 0 for anything below full: 5 of
    // 20 must read 0.25.
    return static_cast<float>(Stamina) / static_cast<float>(MaxStamina);
}

bool GaugeSprite::isTwin() const
{
    return getChildByTag(kTagGreenUpper) != nullptr;
}

eng::Sprite* GaugeSprite::bar(int tag) const
{
    return static_cast<eng::Sprite*>(getChildByTag(tag));
}

void GaugeSprite::animateBar(eng::Sprite* b, eng::FiniteTimeAction* action)
{
    if (!b)
        return;
    // A change replaces the bar's running animation, so an older, longer one
    // never lands on its stale target after a newer one has finished.
    b->stopActionByTag(kActionBar);
    if (action) {
        // The tag has to be on the action before it runs, as the next change finds and stops it by
        // this tag. A null action only stops the bar where it is.
        action->setTag(kActionBar);
        b->runAction(action);
    }
}

namespace {
eng::ActionInterval* scaleBar(eng::Sprite* b, float seconds, float scaleX)
{
    // Passing the present Y scale keeps the bar's height. The clamp catches a duration such as T -
    // t1 that rounding has pushed slightly below zero.
    return eng::ScaleTo::create(std::max(0.f, seconds), scaleX, b->getScaleY());
}

eng::ActionInterval* waitThenScale(eng::Sprite* b, float wait, float seconds, float scaleX)
{
    return eng::Sequence::create(eng::DelayTime::create(std::max(0.f, wait)), scaleBar(b, seconds, scaleX));
}

void setBar(eng::Sprite* b, float scaleX)
{
    if (b)
        b->setScaleX(scaleX);
}
} // namespace

// Adds |amount|, capped at MaxVol. The duration follows the requested amount, not the capped one:
// from 90 of 100, +40 moves 10 points in 0.4 s. A twin gauge has three cases: the change stays in
// the lower half, stays in the upper half, or crosses the middle.
void GaugeSprite::UpVol(int amount)
{
    eng::Sprite* lower = bar(kTagGreen);
    // A gauge without bars, not yet initialised, leaves Vol unchanged.
    if (!lower)
        return;
    const int a = std::abs(amount);
    const int oldVol = Vol;
    const int now = std::min(Vol + a, MaxVol);
    const float T = static_cast<float>(a) * kUpSecondsPerPoint;
    const float maxVol = static_cast<float>(std::max(MaxVol, 1));
    const float r = static_cast<float>(now) / maxVol;
    const float oldRate = static_cast<float>(oldVol) / maxVol;

    eng::Sprite* upper = bar(kTagGreenUpper);
    if (!upper) {
        animateBar(lower, scaleBar(lower, T, r * kFull));
    } else if (r < 0.5f) {
        // The upper bar may still be running from an earlier change, so it is stopped before it is
        // set to empty. The lower bar shows twice the overall share: r = 0.3 gives scale 60.
        animateBar(upper, nullptr);
        setBar(upper, 0.f);
        animateBar(lower, scaleBar(lower, T, r * 2.f * kFull));
    } else if (oldRate >= 0.5f) {
        animateBar(lower, nullptr);
        setBar(lower, kFull);
        animateBar(upper, scaleBar(upper, T, (r - 0.5f) * 2.f * kFull));
    } else {
        // Crossing the middle splits the time. With MaxVol 100, Vol 30 and +40, T is 0.4 s and t1
        // is 0.2 s: the lower bar fills in 0.2 s, then the upper one waits that long and grows to
        // 40 in the remaining 0.2 s.
        const float t1 = static_cast<float>(MaxVol / 2 - oldVol) * kUpSecondsPerPoint;
        animateBar(upper, nullptr);
        setBar(upper, 0.f); // the upper half is empty until the lower one is full
        animateBar(lower, scaleBar(lower, t1, kFull));
        animateBar(upper, waitThenScale(upper, t1, T - t1, (r - 0.5f) * 2.f * kFull));
    }
    Vol = now;
}

// The mirror of UpVol(), with a floor of 0. A result of exactly half belongs to the upper case:
// the upper bar runs to 0 and the lower one stays full.
void GaugeSprite::DownVol(int amount)
{
    eng::Sprite* lower = bar(kTagGreen);
    if (!lower)
        return;
    const int a = std::abs(amount);
    const int oldVol = Vol;
    const int now = std::max(Vol - a, 0);
    const float T = static_cast<float>(a) * kDownSecondsPerPoint;
    const float maxVol = static_cast<float>(std::max(MaxVol, 1));
    const float r = static_cast<float>(now) / maxVol;
    const float oldRate = static_cast<float>(oldVol) / maxVol;

    eng::Sprite* upper = bar(kTagGreenUpper);
    if (!upper) {
        animateBar(lower, scaleBar(lower, T, r * kFull));
    } else if (r >= 0.5f) {
        animateBar(lower, nullptr);
        setBar(lower, kFull);
        animateBar(upper, scaleBar(upper, T, (r - 0.5f) * 2.f * kFull));
    } else if (oldRate < 0.5f) {
        animateBar(upper, nullptr);
        setBar(upper, 0.f);
        animateBar(lower, scaleBar(lower, T, r * 2.f * kFull));
    } else {
        // With MaxVol 100, Vol 70 and 40 lost, T is 0.2 s and t1 is 0.1 s: the upper bar empties
        // in 0.1 s, then the lower one shrinks to 60 in the other 0.1 s.
        const float t1 = static_cast<float>(oldVol - MaxVol / 2) * kDownSecondsPerPoint;
        animateBar(lower, nullptr);
        setBar(lower, kFull); // the lower half stays full until the upper one is empty
        animateBar(upper, scaleBar(upper, t1, 0.f));
        animateBar(lower, waitThenScale(lower, t1, T - t1, r * 2.f * kFull));
    }
    Vol = now;
}

void GaugeSprite::DownStamina(int amount)
{
    // The sign counts here, unlike in UpVol() and DownVol(). At 0 isRecover() turns false.
    Stamina = std::max(0, Stamina - amount);
}

void GaugeSprite::recover()
{
    // Stamina over maximum health, in single precision: an exact fifth, tenth
    // or twentieth lies just above the double constants and gets the higher refill.
    const float q = MaxVol > 0 ? static_cast<float>(Stamina) / static_cast<float>(MaxVol) : 0.f;
    // The comparison must stay in double. Stamina 20 of MaxVol 100 becomes 0.2f, a little more
    // than 0.2, and gives 40; 20 of 200 gives 30 and 4 of 100 gives 20.
    const double d = static_cast<double>(q);
    if (d > 0.2)
        UpVol(40);
    else if (d > 0.1)
        UpVol(30);
    else if (d > 0.05)
        UpVol(24);
    else
        UpVol(20);
}
