/*
 * Converts the start date to UTC seconds once, adds the elapsed time at each reading and turns the
 * sum back into calendar fields by the same UTC rules. Without an elapsed function the clock
 * stands still.
 */
#include "SteppedClock.hpp"

#include <cmath>
#include <ctime>

SteppedClock::SteppedClock(const LocalTime& start, Elapsed elapsed) : elapsed_(std::move(elapsed))
{
    std::tm tm{};
    tm.tm_year = start.year - 1900;
    // Months count from 0, as in tm, so only the year needs shifting.
    tm.tm_mon = start.month;
    tm.tm_mday = start.day;
    tm.tm_hour = start.hour;
    tm.tm_min = start.minute;
    tm.tm_sec = start.second;
    start_ = double(timegm(&tm));
}

double SteppedClock::secondsSinceEpoch() const
{
    return start_ + (elapsed_ ? elapsed_() : 0.0);
}

eng::Clock::LocalTime SteppedClock::localTime() const
{
    const std::time_t t = std::time_t(std::floor(secondsSinceEpoch()));
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
