#pragma once

#include "engine/platform/Clock.hpp"

#include <memory>

namespace testsupport {

// A wall clock that only moves when a test moves it. The calendar time is set
// on its own (it does not follow advance()).
class FakeClock : public eng::Clock {
public:
    explicit FakeClock(double seconds = 1700000000.0) : seconds_(seconds) {}
    double secondsSinceEpoch() const override { return seconds_; }
    LocalTime localTime() const override { return local_; }

    void setSeconds(double s) { seconds_ = s; }
    void advance(double dt) { seconds_ += dt; }
    void setLocalTime(const LocalTime& t) { local_ = t; }

    // Installs a fake clock and returns a pointer to it (owned by Clock).
    static FakeClock* install(double seconds = 1700000000.0)
    {
        auto c = std::make_unique<FakeClock>(seconds);
        FakeClock* raw = c.get();
        eng::Clock::set(std::move(c));
        return raw;
    }

private:
    double seconds_;
    LocalTime local_;
};

} // namespace testsupport
