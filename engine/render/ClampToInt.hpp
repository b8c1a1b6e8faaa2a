#pragma once

#include <climits>
#include <cstdint>

namespace eng {

// `v` as an int within [lo, hi]: any float is safe, a huge or infinite one
// lands on a bound and NaN on `lo` (a cast of an out-of-range float is undefined).
constexpr int clampToInt(double v, int lo = INT_MIN, int hi = INT_MAX)
{
    if (!(v > double(lo))) // also NaN
        return lo;
    if (v >= double(hi))
        return hi;
    return static_cast<int>(v);
}

// The same for 64-bit fixed-point values, kept within +-`limit` (at most
// 2^62) so that a position plus many steps cannot overflow; NaN gives 0.
constexpr std::int64_t clampToInt64(double v, std::int64_t limit = std::int64_t(1) << 62)
{
    if (v != v)
        return 0;
    if (v <= -double(limit))
        return -limit;
    if (v >= double(limit))
        return limit;
    return static_cast<std::int64_t>(v);
}

} // namespace eng
