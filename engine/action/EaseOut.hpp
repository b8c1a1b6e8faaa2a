/*
 * Starts an inner action fast and slows it down, for rates above 1.
 */
#pragma once

#include "engine/action/ActionEase.hpp"

namespace eng {

// ease(t) = t^(1/rate)
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    float ease(float t) const override;
};

} // namespace eng
