#pragma once

#include <memory>

namespace eng {

// The platform's wall clock: seconds since the epoch (with microseconds) for
// reaction and play times, and the local calendar time for time stamps.
// Tests install a fake with set(); set(nullptr) restores the system clock.
class Clock {
public:
    struct LocalTime {
        int year = 1970;  // e.g. 2025
        int month = 0;    // 0 = January ... 11 = December
        int day = 1;      // 1 ... 31
        int hour = 0;     // 0 ... 23
        int minute = 0;
        int second = 0;
        friend bool operator==(const LocalTime&, const LocalTime&) = default;
    };

    virtual ~Clock() = default;
    virtual double secondsSinceEpoch() const = 0;
    virtual LocalTime localTime() const = 0;

    static double now();          // current().secondsSinceEpoch()
    static LocalTime localNow();  // current().localTime()
    static const Clock& current();
    static void set(std::unique_ptr<Clock> clock);
};

} // namespace eng
