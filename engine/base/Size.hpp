/*
 * A width and height pair, zero by default, compared exactly and scaled by one factor on both
 * axes.
 */
#pragma once

namespace eng {

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

} // namespace eng
