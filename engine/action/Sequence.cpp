// Composite actions: Sequence, Spawn, Repeat, RepeatForever.
#include "engine/action/Sequence.hpp"

#include "engine/action/Repeat.hpp"
#include "engine/action/RepeatForever.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/base/Log.hpp"

#include <algorithm>
#include <new>

namespace eng {

namespace {

// Shared by the create methods: the init member decides whether the new object survives. If it
// refuses, the object is deleted and null is returned. Otherwise the object goes to the
// autorelease pool, so a caller that wants to keep it past the next drain must hold its own
// reference.
template <class T, class... Args>
T* makeComposite(bool (T::*init)(Args...), Args... args)
{
    T* a = new (std::nothrow) T();
    if (a && (a->*init)(args...)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

// Parts must be timed actions (instant ones are timed actions of length 0).
bool collect(const std::vector<FiniteTimeAction*>& in, std::vector<RefPtr<ActionInterval>>& out,
             const char* who)
{
    out.clear();
    for (FiniteTimeAction* a : in) {
        // A null pointer casts to null too, so one test catches both missing and untimed parts.
        auto* ai = dynamic_cast<ActionInterval*>(a);
        if (!ai) {
            Log::error("Action", std::string(who) + ": null or untimed part");
            // All or nothing: one bad part also drops the good ones already collected.
            out.clear();
            return false;
        }
        out.emplace_back(ai);
    }
    return true;
}

} // namespace

// --- Sequence -----------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return makeComposite<Sequence, const std::vector<FiniteTimeAction*>&>(&Sequence::initWithActions, actions);
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    if (!collect(actions, actions_, "Sequence"))
        return false;
    ends_.clear();
    // Running sums are kept in double. Durations 1, 2 and 0.5 give ends_ 1, 3 and 3.5, and total_
    // 3.5; an empty list gives 0.
    double t = 0.0;
    for (const RefPtr<ActionInterval>& a : actions_) {
        t += static_cast<double>(a->getDuration());
        ends_.push_back(t);
    }
    total_ = t;
    return ActionInterval::initWithDuration(static_cast<float>(t));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The first part is only marked as pending here; advanceTo() starts it, as it does every later
    // part.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only the part under way is stopped: earlier ones have ended and later ones have not begun.
    if (currentStarted_ && current_ < actions_.size())
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    // Turns the fraction into seconds: with a total of 3.5, t = 0.5 becomes 1.75.
    advanceTo(t == 1.f ? total_ : static_cast<double>(t) * total_);
}

void Sequence::advanceTo(double elapsed)
{
    elapsed_ = elapsed;
    Node* const target = target_;
    while (current_ < actions_.size()) {
        // Our own reference keeps the part alive across the calls below, whatever they do to the
        // list.
        RefPtr<ActionInterval> a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        // A part counts from its own beginning. With ends 1, 3 and 3.5 and elapsed 3.2, the parts
        // are given 3.2, 2.2 and 0.2 in turn within one call, as long as each one before is done.
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        a->advanceTo(elapsed - begin);
        if (!target_)
            return; // a part stopped us
        if (!a->isDone())
            break;
        ++current_;
        currentStarted_ = false;
    }
    // An empty sequence skips the loop and is done at the first call.
    done_ = current_ >= actions_.size();
}

// --- Spawn --------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return makeComposite<Spawn, const std::vector<FiniteTimeAction*>&>(&Spawn::initWithActions, actions);
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    if (!collect(actions, actions_, "Spawn"))
        return false;
    // The longest part sets the duration; an empty list gives 0.
    float d = 0.f;
    for (const RefPtr<ActionInterval>& a : actions_)
        d = std::max(d, a->getDuration());
    return ActionInterval::initWithDuration(d);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Every part is started before any is advanced, so none sees changes that another makes while
    // advancing.
    for (const RefPtr<ActionInterval>& a : actions_)
        a->startWithTarget(target);
}

void Spawn::stop()
{
    // Parts that finished earlier are left alone, just as advanceTo() skips them.
    for (const RefPtr<ActionInterval>& a : actions_)
        if (!a->isDone())
            a->stop();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    advanceTo(static_cast<double>(t) * static_cast<double>(duration_));
}

void Spawn::advanceTo(double elapsed)
{
    elapsed_ = elapsed;
    // Starts true, so finished parts, or an empty list, do not hold back the end; a single
    // unfinished part does.
    bool all = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        RefPtr<ActionInterval> a = actions_[i];
        if (a->isDone())
            continue;
        a->advanceTo(elapsed);
        // The part stopped the whole spawn, so the remaining parts must not be advanced and done_
        // is left as it is.
        if (!target_)
            return;
        all = all && a->isDone();
    }
    done_ = all;
}

// --- Repeat -------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return makeComposite<Repeat, FiniteTimeAction*, unsigned>(&Repeat::initWithAction, action, times);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times)
{
    auto* ai = dynamic_cast<ActionInterval*>(action);
    if (!ai) {
        Log::error("Action", "Repeat: null or untimed action");
        return false;
    }
    inner_ = ai;
    times_ = times;
    // Zero times gives length 0 and is accepted; the count_ < times_ tests then keep the inner
    // action from being started, advanced or stopped.
    return ActionInterval::initWithDuration(ai->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    count_ = 0;
    if (times_ > 0)
        inner_->startWithTarget(target);
}

void Repeat::stop()
{
    // Once count_ reaches times_ the last run has ended and no other was started, so nothing is
    // left to stop.
    if (count_ < times_)
        inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    advanceTo(static_cast<double>(t) * static_cast<double>(inner_->getDuration()) * times_);
}

void Repeat::advanceTo(double elapsed)
{
    elapsed_ = elapsed;
    const double d = static_cast<double>(inner_->getDuration());
    while (count_ < times_) {
        // Each run gets the time since its own beginning. With d = 2, three times and elapsed 5,
        // the runs are given 5, 3 and 1, and the third goes on in the next call.
        inner_->advanceTo(elapsed - d * count_);
        if (!target_)
            return;
        if (!inner_->isDone())
            break;
        ++count_;
        // Restarted only if a run is left, so the last one is not begun again.
        if (count_ < times_)
            inner_->startWithTarget(target_);
    }
    done_ = count_ >= times_;
}

// --- RepeatForever ------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return makeComposite<RepeatForever, ActionInterval*>(&RepeatForever::initWithAction, action);
}

bool RepeatForever::initWithAction(ActionInterval* action)
{
    if (!action) {
        Log::error("Action", "RepeatForever: null action");
        return false;
    }
    inner_ = action;
    // The duration given to the base is that of one round.
    return ActionInterval::initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    innerTime_ = 0.0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::advanceTo(double elapsed)
{
    // Only the time since the last call matters; a sequence may drive us too.
    innerTime_ += elapsed - elapsed_;
    elapsed_ = elapsed;
    const double d = static_cast<double>(inner_->getDuration());
    for (;;) {
        // One call may finish several rounds. With d = 2 and innerTime_ at 5, the inner action is
        // given 5, 3 and 1, restarting after each of the first two.
        inner_->advanceTo(innerTime_);
        if (!target_)
            return;
        if (!inner_->isDone())
            break;
        // Carry the time past the end into the next round.
        innerTime_ -= d;
        // Restarting comes before the zero-length check, so the inner action is under way again
        // when the loop ends; stop() relies on this and stops it without asking.
        inner_->startWithTarget(target_);
        if (d <= kTimeTolerance)
            break; // a zero-length action runs once a frame
    }
}

} // namespace eng
