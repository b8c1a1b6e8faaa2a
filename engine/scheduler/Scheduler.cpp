/*
 * Fires timed callbacks from one list of timers, driven by update. Ending a timer marks it dead,
 * and compact erases the dead ones when no update is running, so callbacks may schedule and
 * unschedule while the list is walked. perTarget_ counts the live timers of each target and must
 * change along with the dead marks; lookups and pauses use it to leave early.
 */
#include "engine/scheduler/Scheduler.hpp"

#include "engine/action/ActionInterval.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <algorithm>

namespace eng {

struct Scheduler::Timer {
    Callback callback;
    Ref* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    double elapsed = 0.0;  // since scheduling
    double nextFire = 0.0; // elapsed time of the next call
    double lastFire = 0.0;
    unsigned fired = 0;
    bool paused = false;
    bool pending = false;  // scheduled during this frame's update
    bool dead = false;
};

namespace {
constexpr double kTolerance = ActionInterval::kTimeTolerance;
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const std::string& key, const Ref* target) const
{
    auto it = perTarget_.find(target);
    if (it == perTarget_.end())
        return nullptr;
    // Dead timers are skipped, since a replaced key leaves its old timer in the list until compact
    // runs.
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key)
            return t.get();
    return nullptr;
}

void Scheduler::schedule(const Callback& cb, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!cb || !target) {
        Log::error("Scheduler", "schedule: null callback or target for \"" + key + "\"");
        return;
    }
    // Replace and restart: the old timer ends here.
    if (Timer* old = find(key, target)) {
        old->dead = true;
        old->callback = nullptr;
        // The count may reach 0 here without erasing the entry, because the new timer raises it
        // again below.
        --perTarget_[target];
        needsCompact_ = true;
    }
    auto t = std::make_unique<Timer>();
    t->callback = cb;
    t->target = target;
    t->key = key;
    t->interval = std::max(0.0, static_cast<double>(interval));
    t->delay = std::max(0.0, static_cast<double>(delay));
    t->repeat = repeat;
    // Interval 0.5 with delay 2 gives calls at 2.0, 2.5 and 3.0; with no delay, at 0.5, 1.0 and
    // 1.5.
    t->nextFire = t->delay > 0.0 ? t->delay : t->interval;
    t->paused = paused;
    // The running update has its count fixed already; this keeps a nested update from reaching the
    // new timer too.
    t->pending = updating_ > 0;
    timers_.push_back(std::move(t));
    ++perTarget_[target];
    if (updating_ == 0 && needsCompact_)
        compact();
}

void Scheduler::unschedule(const std::string& key, const Ref* target)
{
    if (Timer* t = find(key, target)) {
        t->dead = true;
        --perTarget_[target];
        if (perTarget_[target] == 0)
            perTarget_.erase(target);
        needsCompact_ = true;
        if (updating_ == 0)
            compact();
    }
}

void Scheduler::unscheduleAllForTarget(const Ref* target)
{
    auto it = perTarget_.find(target);
    if (it == perTarget_.end())
        return;
    perTarget_.erase(it);
    // Addresses are compared and never followed, so a destructor can call this.
    for (const auto& t : timers_)
        if (t->target == target)
            t->dead = true;
    needsCompact_ = true;
    if (updating_ == 0)
        compact();
}

void Scheduler::unscheduleAll()
{
    for (const auto& t : timers_)
        t->dead = true;
    perTarget_.clear();
    needsCompact_ = true;
    if (updating_ == 0)
        compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return find(key, target) != nullptr;
}

std::size_t Scheduler::timerCount() const
{
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

void Scheduler::pauseTarget(const Ref* target)
{
    if (perTarget_.find(target) == perTarget_.end())
        return;
    for (const auto& t : timers_)
        if (t->target == target)
            t->paused = true;
}

void Scheduler::resumeTarget(const Ref* target)
{
    if (perTarget_.find(target) == perTarget_.end())
        return;
    for (const auto& t : timers_)
        if (t->target == target)
            t->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    for (const auto& t : timers_)
        if (!t->dead && t->target == target)
            return t->paused;
    return false;
}

void Scheduler::update(float dt)
{
    ++updating_;
    // Callbacks may append timers and move the vector's storage. The count, the index and the
    // timers' own heap blocks stay valid because compact waits.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->paused || t->pending)
            continue;
        t->elapsed += static_cast<double>(dt);
        RefPtr<Ref> hold; // taken on the first call only
        // With interval 0.1 and dt 0.35 the timer fires at 0.1, 0.2 and 0.3, and nextFire stops at
        // 0.4. A callback that unschedules its timer ends the loop through dead.
        while (!t->dead && t->elapsed >= t->nextFire - kTolerance) {
            if (!hold)
                hold = RefPtr<Ref>(t->target);
            // Interval 0 runs once a frame whatever the frame's length.
            const bool everyFrame = t->interval <= 0.0;
            // lastFire starts at 0, so the first call after a delay is handed the delay.
            const float arg = everyFrame ? dt : static_cast<float>(t->nextFire - t->lastFire);
            t->lastFire = t->nextFire;
            t->nextFire += t->interval;
            ++t->fired;
            // Repeat 2 allows three calls: fired is 3 on the last one.
            const bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
            if (last) {
                // Ends before the call, so the callback may schedule its key anew.
                t->dead = true;
                if (--perTarget_[t->target] == 0)
                    perTarget_.erase(t->target);
                needsCompact_ = true;
            }
            Callback cb = t->callback; // the callback may unschedule itself
            cb(arg);
            // nextFire does not move with interval 0, so the loop would not end by itself.
            if (everyFrame)
                break;
        }
    }
    --updating_;
    // Just the outermost update may release pending timers and erase dead ones; an outer loop
    // still relies on its indexes.
    if (updating_ == 0) {
        for (const auto& t : timers_)
            t->pending = false;
        if (needsCompact_)
            compact();
    }
}

void Scheduler::compact()
{
    needsCompact_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }),
                  timers_.end());
}

} // namespace eng
