/*
 * Answers time queries through one replaceable clock, creating the system clock on the first query
 * that finds none installed.
 */
#include "engine/platform/Clock.hpp"

#include <sys/time.h>
#include <ctime>

namespace eng {

namespace {

class SystemClock : public Clock {
public:
    double secondsSinceEpoch() const override
    {
        timeval tv {};
        ::gettimeofday(&tv, nullptr);
        return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
    }

    LocalTime localTime() const override
    {
        std::time_t t = std::time(nullptr);
        std::tm tm {};
        ::localtime_r(&t, &tm);
        LocalTime lt;
        lt.year = tm.tm_year + 1900;
        // tm_mon already counts from 0 as LocalTime does, while tm_year counts from 1900, so 125
        // becomes 2025.
        lt.month = tm.tm_mon;
        lt.day = tm.tm_mday;
        lt.hour = tm.tm_hour;
        lt.minute = tm.tm_min;
        lt.second = tm.tm_sec;
        return lt;
    }
};

std::unique_ptr<Clock>& installed()
{
    static std::unique_ptr<Clock> clock;
    return clock;
}

} // namespace

// The reference is good only until the next set(), which destroys the installed clock. After
// set(nullptr) the next call here builds a new SystemClock.
const Clock& Clock::current()
{
    auto& c = installed();
    if (!c)
        c = std::make_unique<SystemClock>();
    return *c;
}

double Clock::now()
{
    return current().secondsSinceEpoch();
}

Clock::LocalTime Clock::localNow()
{
    return current().localTime();
}

void Clock::set(std::unique_ptr<Clock> clock)
{
    installed() = std::move(clock);
}

} // namespace eng
