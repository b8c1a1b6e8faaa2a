/*
 * Implements the timed actions that move, jump, scale, rotate, fade and tint a node.
 * startWithTarget() records the node's current state, then step() adds frame time and advanceTo()
 * turns it into a fraction t for the subclass's update(). Moves and jumps add to changes that
 * others make to the position meanwhile, while the other actions overwrite their property at each
 * update. A stopped action has no target, so a late update() does nothing.
 */
#include "engine/action/ActionInterval.hpp"

#include "engine/base/InitAutoreleased.hpp"

#include "engine/action/DelayTime.hpp"
#include "engine/action/FadeIn.hpp"
#include "engine/action/FadeOut.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/action/JumpTo.hpp"
#include "engine/action/MoveBy.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RotateBy.hpp"
#include "engine/action/RotateTo.hpp"
#include "engine/action/ScaleBy.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/TintTo.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>
#include <new>

namespace eng {

namespace {

// Returns b itself at the end, because a + (b - a) can round: from 1e8 to 1 in float it would give
// 0.
float lerp(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }

// Fractions are dropped: 0 to 255 at t = 0.5 gives 127. The clamp matters when t leaves 0..1,
// since converting an out-of-range float to a byte is undefined.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t)
{
    if (t == 1.f)
        return b;
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f));
}

} // namespace

// --- ActionInterval -----------------------------------------------------

bool ActionInterval::initWithDuration(float duration)
{
    // A negative duration becomes 0, which makes the action finish on its first step.
    duration_ = std::max(duration, 0.f);
    return true;
}

// Overrides call this first, so that the target and clock are reset before they read their start
// values. It also lets a finished action be run again.
void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt)
{
    advanceTo(elapsed_ + static_cast<double>(dt));
}

void ActionInterval::advanceTo(double elapsed)
{
    elapsed_ = elapsed;
    const double d = static_cast<double>(duration_);
    // Duration 0 passes this test at elapsed 0, so the division below is not reached.
    if (elapsed_ >= d - kTimeTolerance) {
        // Set before update(), so code called from there already sees isDone() as true.
        done_ = true;
        update(1.f);
    } else {
        // A time before the start is treated as 0, so t does not go negative.
        update(static_cast<float>(std::max(elapsed_, 0.0) / d));
    }
}

DelayTime* DelayTime::create(float duration)
{
    return initAutoreleased(new (std::nothrow) DelayTime(), [&](DelayTime& a) { return a.initWithDuration(duration); });
}

// --- moves --------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return initAutoreleased(new (std::nothrow) MoveBy(), [&](MoveBy& a) { return a.initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta)
{
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // previous_ is the position this action last wrote; update() compares against it to notice
    // moves made by others.
    start_ = previous_ = target->getPosition();
    moved_ = false;
}

// Computes the position from the start instead of adding small steps, so rounding does not pile
// up. Two moves on one node add together, as each takes the other's shift into its own start.
void MoveBy::update(float t)
{
    if (!target_)
        return;
    // Keep what others did to the position since our last step.
    const Vec2 cur = target_->getPosition();
    if (!(cur == previous_)) {
        // With delta (100, 0), the action writes (50, 0) at t = 0.5. If something else then moves
        // the node to (50, 20), start_ becomes (0, 20) and the move ends at (100, 20).
        start_ += cur - previous_;
        moved_ = true;
    }
    const Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& to)
{
    return initAutoreleased(new (std::nothrow) MoveTo(), [&](MoveTo& a) { return a.initWithDuration(duration, to); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& to)
{
    to_ = to;
    // The zero delta is a placeholder: the distance is unknown until the action starts on a node.
    return MoveBy::initWithDuration(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // Measured at the start of the run, so the same action covers a different distance from
    // another position.
    delta_ = to_ - target->getPosition();
}

void MoveTo::update(float t)
{
    if (!target_)
        return;
    // Lands exactly on to_, free of rounding, but only if nobody else moved the node. The position
    // test catches a move since the last step, which moved_ does not show yet. Otherwise
    // MoveBy::update() keeps the outside shift and the node ends at to_ plus that shift.
    if (t == 1.f && !moved_ && target_->getPosition() == previous_) {
        target_->setPosition(to_);
        previous_ = to_;
        return;
    }
    MoveBy::update(t);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return initAutoreleased(new (std::nothrow) JumpBy(), [&](JumpBy& a) { return a.initWithDuration(duration, delta, height, jumps); });
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps)
{
    delta_ = delta;
    height_ = height;
    // At least one jump: with 0 the arc would vanish, and a negative count would turn it upside
    // down.
    jumps_ = std::max(jumps, 1);
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    moved_ = false;
}

void JumpBy::update(float t)
{
    if (!target_)
        return;
    // Outside moves are carried over as in MoveBy::update().
    const Vec2 cur = target_->getPosition();
    if (!(cur == previous_)) {
        start_ += cur - previous_;
        moved_ = true;
    }
    Vec2 p;
    if (t == 1.f) {
        // The arc is back at height 0 here, so the end is written without it.
        p = start_ + delta_;
    } else {
        // f is the progress within the current jump, and 4 * f * (1 - f) rises from 0 to 1 at f =
        // 0.5 and falls back to 0. With 2 jumps, t = 0.25 gives f = 0.5, the full height, and t =
        // 0.5 gives f = 0, the landing between them. The straight path's delta_.y * t is added on
        // top.
        const float f = std::fmod(t * static_cast<float>(jumps_), 1.f);
        const float y = height_ * 4.f * f * (1.f - f) + delta_.y * t;
        p = start_ + Vec2(delta_.x * t, y);
    }
    target_->setPosition(p);
    previous_ = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& to, float height, int jumps)
{
    return initAutoreleased(new (std::nothrow) JumpTo(), [&](JumpTo& a) { return a.initWithDuration(duration, to, height, jumps); });
}

bool JumpTo::initWithDuration(float duration, const Vec2& to, float height, int jumps)
{
    to_ = to;
    return JumpBy::initWithDuration(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Replaces the zero delta given at init; the base call above has already taken the start
    // position.
    delta_ = to_ - target->getPosition();
}

void JumpTo::update(float t)
{
    if (!target_)
        return;
    // Same rule as in MoveTo::update(): the exact end point only when nothing else moved the node.
    if (t == 1.f && !moved_ && target_->getPosition() == previous_) {
        target_->setPosition(to_);
        previous_ = to_;
        return;
    }
    JumpBy::update(t);
}

// --- scale and rotation -------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float s)
{
    return initAutoreleased(new (std::nothrow) ScaleTo(), [&](ScaleTo& a) { return a.initWithDuration(duration, s, s); });
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy)
{
    return initAutoreleased(new (std::nothrow) ScaleTo(), [&](ScaleTo& a) { return a.initWithDuration(duration, sx, sy); });
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy)
{
    endX_ = sx;
    endY_ = sy;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Both axes are written each time, so a scale set by others during the run is lost.
void ScaleTo::update(float t)
{
    if (target_)
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float s)
{
    return initAutoreleased(new (std::nothrow) ScaleBy(), [&](ScaleBy& a) { return a.initWithDuration(duration, s, s); });
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy)
{
    return initAutoreleased(new (std::nothrow) ScaleBy(), [&](ScaleBy& a) { return a.initWithDuration(duration, sx, sy); });
}

bool ScaleBy::initWithDuration(float duration, float sx, float sy)
{
    factorX_ = sx;
    factorY_ = sy;
    // The factors passed as end values are placeholders until startWithTarget() works out the real
    // ones.
    return ScaleTo::initWithDuration(duration, sx, sy);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Needs the start scale read by the base call above. Scale 2 with factor 1.5 ends at 3, and
    // running the action again multiplies once more.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    return initAutoreleased(new (std::nothrow) RotateTo(), [&](RotateTo& a) { return a.initWithDuration(duration, degrees); });
}

bool RotateTo::initWithDuration(float duration, float degrees)
{
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Goes straight from one number to the other, without looking for the shorter way round: 350 to 10
// turns back through 340 degrees.
void RotateTo::update(float t)
{
    if (target_)
        target_->setRotation(lerp(start_, end_, t));
}

RotateBy* RotateBy::create(float duration, float deltaDegrees)
{
    return initAutoreleased(new (std::nothrow) RotateBy(), [&](RotateBy& a) { return a.initWithDuration(duration, deltaDegrees); });
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees)
{
    delta_ = deltaDegrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Always counts from the start angle, so unlike MoveBy it drops rotation applied by others
// meanwhile.
void RotateBy::update(float t)
{
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

// --- opacity and colour -------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return initAutoreleased(new (std::nothrow) FadeTo(), [&](FadeTo& a) { return a.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity)
{
    end_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The fade begins at the node's present opacity, so a half-faded node does not jump.
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (target_)
        target_->setOpacity(lerpByte(start_, end_, t));
}

// A fade whose end is fixed at 255, fully opaque.
FadeIn* FadeIn::create(float duration)
{
    return initAutoreleased(new (std::nothrow) FadeIn(), [&](FadeIn& a) { return a.initWithDuration(duration, std::uint8_t{255}); });
}

// Ends at opacity 0; nothing here removes or hides the node afterwards.
FadeOut* FadeOut::create(float duration)
{
    return initAutoreleased(new (std::nothrow) FadeOut(), [&](FadeOut& a) { return a.initWithDuration(duration, std::uint8_t{0}); });
}

TintTo* TintTo::create(float duration, const Color3B& to)
{
    return initAutoreleased(new (std::nothrow) TintTo(), [&](TintTo& a) { return a.initWithDuration(duration, to); });
}

bool TintTo::initWithDuration(float duration, const Color3B& to)
{
    end_ = to;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// The three channels are blended separately, each cut to a whole byte: 0 to 200 at t = 0.25 gives
// 50.
void TintTo::update(float t)
{
    if (target_)
        target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                           lerpByte(start_.b, end_.b, t)});
}

} // namespace eng
