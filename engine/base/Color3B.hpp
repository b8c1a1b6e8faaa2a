/*
 * Holds a colour as three 8-bit channels without alpha, usable in constant expressions; a default
 * one is white.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    // Equal when all three channels match; != follows from it.
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
    static constexpr Color3B yellow() { return {255, 255, 0}; }
    // The tint of a pressed or disabled button.
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

} // namespace eng
