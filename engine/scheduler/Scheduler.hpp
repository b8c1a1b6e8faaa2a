#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Ref;

// Timed callbacks, one per (target, key).
//
// A repeating timer first fires `delay` seconds after it is scheduled when a
// delay is given, otherwise one interval after; then every interval, `repeat`
// + 1 times in all (or forever). Interval 0 fires every frame. Scheduling a
// key again replaces the timer and restarts its clock.
//
// Catch-up: a frame longer than the interval fires a timer once for every
// interval that has passed in it (never more), each call handed the interval.
// Timers scheduled during a frame start counting in the next frame.
//
// Targets are not retained (a node's destructor unschedules its timers); the
// target is held while its callback runs.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xfffffffe;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(const Callback& cb, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void schedule(const Callback& cb, Ref* target, const std::string& key, float interval, bool paused)
    {
        schedule(cb, target, key, interval, kRepeatForever, 0.f, paused);
    }
    void unschedule(const std::string& key, const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;
    std::size_t timerCount() const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

private:
    struct Timer;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const Ref*, unsigned> perTarget_; // live timers per target
    int updating_ = 0;
    bool needsCompact_ = false;

    Timer* find(const std::string& key, const Ref* target) const;
    void compact();
};

} // namespace eng
