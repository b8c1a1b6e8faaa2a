#pragma once

#include "engine/platform/Clock.hpp"

#include <functional>

// The wall clock of a dated run (--date): it starts at the given calendar
// time and moves with the game's own time (the stepped time when headless),
// so play times, time stamps and the training log's month are exact. The
// calendar is read as UTC so that a run gives the same result in every zone.
class SteppedClock : public eng::Clock {
public:
    using Elapsed = std::function<double()>;

    SteppedClock(const LocalTime& start, Elapsed elapsed);

    double secondsSinceEpoch() const override;
    LocalTime localTime() const override;

private:
    double start_ = 0.0;
    Elapsed elapsed_;
};
