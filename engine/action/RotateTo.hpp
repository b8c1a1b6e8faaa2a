#pragma once

#include "engine/action/ActionInterval.hpp"

namespace eng {

// Turns literally to the angle (degrees, clockwise): from 0, 720 turns twice.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float end_ = 0.f;
    float start_ = 0.f;
};

} // namespace eng
