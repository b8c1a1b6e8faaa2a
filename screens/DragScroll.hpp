#pragma once

// The vertical drag of the maker's-apps list and the privacy page: a layer
// follows the finger at three quarters of its speed, only inside an open range.
namespace dragscroll {

constexpr float kFollow = 0.75f;
constexpr float kGlideSeconds = 1.f;
constexpr float kGlideRate = 3.f;

// Where the layer would go for a finger that moved from lastTouchY to touchY.
inline float next(float layerY, float touchY, float lastTouchY) { return layerY + kFollow * (touchY - lastTouchY); }

// Both ends excluded; an empty range (low >= high) holds nothing.
inline bool within(float y, float low, float high) { return low < y && y < high; }

} // namespace dragscroll
