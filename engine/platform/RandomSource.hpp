#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// The platform's random source: unsigned 32-bit values that the game reduces by
// modulo or by masking low bits. Tests install their own source (a scripted
// sequence) with set(); set(nullptr) brings back the default generator.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t nextValue() = 0;

    // One value from the installed source.
    static std::uint32_t draw();
    // Installs a source; null restores the default generator (with a fresh unpredictable seed).
    static void set(std::unique_ptr<RandomSource> source);
    // Installs the default generator started from a fixed seed (reproducible runs).
    static void seedDefault(std::uint32_t seed);
};

} // namespace eng
