#pragma once

#include "engine/action/ActionEase.hpp"

namespace eng {

// ease(t) = t < 0.5 ? 0.5 (2t)^rate : 1 - 0.5 (2 - 2t)^rate
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    float ease(float t) const override;
};

} // namespace eng
