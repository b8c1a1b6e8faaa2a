// Easing wrappers.
#include "engine/action/ActionEase.hpp"

#include "engine/action/EaseBackInOut.hpp"
#include "engine/action/EaseIn.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/EaseOut.hpp"
#include "engine/base/Log.hpp"

#include <cmath>
#include <new>

namespace eng {

namespace {

// Either a failed allocation or a refused init() gives null. A success is autoreleased, so the
// caller must run or retain it to keep it.
template <class T>
T* makeRate(ActionInterval* inner, float rate)
{
    T* a = new (std::nothrow) T();
    if (a && a->initWithAction(inner, rate)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

} // namespace

bool ActionEase::initWithAction(ActionInterval* inner)
{
    if (!inner) {
        Log::error("Action", "easing: null inner action");
        return false;
    }
    inner_ = inner;
    return ActionInterval::initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both start together, because the inner action reads its start values from the target here
    // and update() depends on them.
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The inner action is not stepped by its own clock; it only receives the reshaped t. The end
    // is passed as exactly 1 because inner actions compare with 1 to land on their exact end
    // value.
    inner_->update(t == 1.f ? 1.f : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* inner, float rate)
{
    rate_ = rate;
    return ActionEase::initWithAction(inner);
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return makeRate<EaseIn>(inner, rate); }
EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return makeRate<EaseOut>(inner, rate); }
EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) { return makeRate<EaseInOut>(inner, rate); }

float EaseIn::ease(float t) const
{
    return std::pow(t, rate_);
}

float EaseOut::ease(float t) const
{
    return std::pow(t, 1.f / rate_);
}

float EaseInOut::ease(float t) const
{
    // With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
    if (t < 0.5f)
        return 0.5f * std::pow(2.f * t, rate_);
    return 1.f - 0.5f * std::pow(2.f - 2.f * t, rate_);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner)
{
    auto* a = new (std::nothrow) EaseBackInOut();
    if (a && a->initWithAction(inner)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

// Results leave 0..1: t = 0.25 gives about -0.1 and t = 0.75 about 1.1, so the inner action must
// cope with such values.
float EaseBackInOut::ease(float t) const
{
    constexpr float s = 1.70158f * 1.525f;
    float u = t * 2.f;
    if (u < 1.f)
        return u * u * ((s + 1.f) * u - s) / 2.f;
    u -= 2.f;
    return u * u * ((s + 1.f) * u + s) / 2.f + 1.f;
}

} // namespace eng
