/*
 * Draws numbers from one shared generator, which random_device seeds on first use.
 */
#include "engine/platform/EngineRandom.hpp"

#include <random>

namespace eng {

namespace {

std::mt19937& generator()
{
    static std::mt19937 g{std::random_device{}()};
    return g;
}

} // namespace

void EngineRandom::seed(std::uint32_t s)
{
    generator().seed(s);
}

std::uint32_t EngineRandom::next()
{
    return static_cast<std::uint32_t>(generator()());
}

int EngineRandom::randomInt(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // Widened to 64 bits because hi - lo can overflow an int; the full int range gives n = 2^32.
    const std::uint64_t n = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    const std::uint64_t span = std::uint64_t{1} << 32;
    if (n == span)
        return static_cast<int>(static_cast<std::int64_t>(lo) + next());
    // Reject the top draws that would make small results more likely.
    const std::uint64_t limit = span - span % n;
    std::uint64_t v;
    // For n = 6 the limit is 4294967292, so the top four draws are repeated.
    do {
        v = next();
    } while (v >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(v % n));
}

float EngineRandom::random01()
{
    // A float holds 24 bits exactly, so the largest result, 16777215/16777216, stays below 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

} // namespace eng
