/*
 * Starts an inner action slowly and speeds it up, for rates above 1.
 */
#pragma once

#include "engine/action/ActionEase.hpp"

namespace eng {

// ease(t) = t^rate
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    float ease(float t) const override;
};

} // namespace eng
