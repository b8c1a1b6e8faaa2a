/*
 * Turns elapsed action time into the frame a sprite shows. A finite animation runs through
 * update() with a 0..1 share of the whole run, an endless one through advanceTo() with raw
 * seconds. Both end in showUnit(), which takes a frame-change count running on across loops and
 * touches the sprite only when that count moves.
 */
#include "engine/render/Animate.hpp"

#include "engine/render/Sprite.hpp"

#include <algorithm>
#include <cmath>
#include <new>

namespace eng {

namespace {
// Frame changes that land on a frame boundary up to rounding count as reached.
constexpr double kUnitTolerance = 1e-6;
} // namespace

Animate* Animate::create(Animation* animation)
{
    if (!animation)
        return nullptr;
    auto* a = new (std::nothrow) Animate();
    if (!a)
        return nullptr;
    a->animation_ = animation;
    const int loops = animation->getLoops();
    // Without end, one pass counts as the duration (what a sequence would see).
    const float passes = loops < 0 ? 1.f : float(std::max(loops, 1));
    // The length is fixed here: 3 frames of 0.1 s in 2 loops give 0.6 s, whatever is changed on
    // the animation afterwards.
    a->initWithDuration(animation->getDuration() * passes);
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // -1 matches no unit, so a restart shows frame 0 again.
    shownUnit_ = -1;
    showUnit(0);
}

bool Animate::isDone() const
{
    return !isForever() && ActionInterval::isDone();
}

void Animate::advanceTo(double elapsed)
{
    if (!isForever()) {
        ActionInterval::advanceTo(elapsed);
        return;
    }
    elapsed_ = elapsed;
    const double delay = animation_->getDelayPerUnit();
    // Without a delay there is nothing to divide by; the first frame stays.
    if (delay <= 0.0)
        return;
    showUnit(static_cast<long>(std::floor(elapsed / delay + kUnitTolerance)));
}

void Animate::update(float t)
{
    if (!animation_)
        return;
    const long frames = static_cast<long>(animation_->getFrames().size());
    const long units = frames * std::max(animation_->getLoops(), 1);
    if (units == 0)
        return;
    // At t = 1 the product would be one past the end. With 3 frames and 2 loops, t = 0.5 gives
    // unit 3, frame 0 of the second pass.
    long unit = t >= 1.f ? units - 1 : static_cast<long>(std::floor(double(t) * double(units) + kUnitTolerance));
    showUnit(std::clamp(unit, 0L, units - 1));
}

void Animate::showUnit(long unit)
{
    if (!sprite_ || !animation_ || unit == shownUnit_)
        return;
    const auto& frames = animation_->getFrames();
    if (frames.empty())
        return;
    shownUnit_ = unit;
    sprite_->setSpriteFrame(frames[std::size_t(unit % long(frames.size()))].get());
}

} // namespace eng
