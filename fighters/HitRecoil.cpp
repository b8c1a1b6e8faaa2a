/*
 * Moves a node out and home again, placing it afresh from the progress value t on each update
 * instead of adding steps to its position. The start point is read when the action starts, not
 * when it is created.
 */
#include "fighters/HitRecoil.hpp"

#include "engine/scene/Node.hpp"

#include <cmath>
#include <new>

HitRecoil* HitRecoil::create(const eng::Vec2& knock, const eng::Vec2& home, float hopHeight)
{
    auto* a = new (std::nothrow) HitRecoil();
    if (!a)
        return nullptr;
    if (!a->initWithKnock(knock, home, hopHeight)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool HitRecoil::initWithKnock(const eng::Vec2& knock, const eng::Vec2& home, float hopHeight)
{
    knock_ = knock;
    home_ = home;
    hopHeight_ = hopHeight;
    return initWithDuration(kDuration);
}

void HitRecoil::startWithTarget(eng::Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void HitRecoil::update(float t)
{
    if (!target_)
        return;
    if (t >= 1.f) {
        target_->setPosition(home_);
        return;
    }
    const eng::Vec2 out = start_ + knock_;
    eng::Vec2 p = t < 0.5f ? start_ + knock_ * (2.f * t) : out + (home_ - out) * (2.f * t - 1.f);
    // Two hops over the recoil, on the ground at its middle and its end.
    const float f = std::fmod(2.f * t, 1.f);
    // 4f(1 - f) is 0 at f = 0 and 1 at f = 0.5, so the hops peak at t = 0.25 and t = 0.75.
    p.y += hopHeight_ * 4.f * f * (1.f - f);
    target_->setPosition(p);
}
