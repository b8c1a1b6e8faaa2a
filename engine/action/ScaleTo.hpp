#pragma once

#include "engine/action/ActionInterval.hpp"

namespace eng {

// Scales linearly from the scale at start to the given one.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1.f, endY_ = 1.f;
    float startX_ = 1.f, startY_ = 1.f;
};

} // namespace eng
