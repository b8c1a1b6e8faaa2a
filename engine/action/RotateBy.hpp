#pragma once

#include "engine/action/ActionInterval.hpp"

namespace eng {

// Turns by the angle (degrees, clockwise) from the rotation at start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool initWithDuration(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0.f;
    float start_ = 0.f;
};

} // namespace eng
