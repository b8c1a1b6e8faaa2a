#pragma once

#include <cstdint>

namespace eng {

// The engine's own random generator (containers' random element, the word
// store's random word). A 32-bit Mersenne Twister reduced without the standard
// library's distributions, so one seed gives the same draws on every platform:
// - randomInt(lo, hi): n = hi - lo + 1; raw draws v at or above the largest
//   multiple of n below 2^32 are rejected; the result is lo + v mod n.
// - random01(): the top 24 bits of one draw times 2^-24, in [0, 1).
// Without seed() the generator starts from an unpredictable seed.
class EngineRandom {
public:
    static void seed(std::uint32_t seed);
    // Uniform integer in [lo, hi], both inclusive; hi < lo gives lo.
    static int randomInt(int lo, int hi);
    static float random01();
    // One raw 32-bit draw.
    static std::uint32_t next();
};

} // namespace eng
