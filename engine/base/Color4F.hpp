/*
 * Holds a colour as four floats, all 1 by default.
 */
#pragma once

namespace eng {

// Colour with components in 0..1.
struct Color4F {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color4F() = default;
    // Values are stored as given, without clamping.
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4F&) const = default;
};

} // namespace eng
