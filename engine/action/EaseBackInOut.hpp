#pragma once

#include "engine/action/ActionEase.hpp"

namespace eng {

// Overshoots a little at both ends (overshoot s = 1.70158 * 1.525):
// u = 2t; u < 1: u^2 ((s + 1) u - s) / 2; else with v = u - 2: v^2 ((s + 1) v + s) / 2 + 1.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* inner);
    float ease(float t) const override;
};

} // namespace eng
