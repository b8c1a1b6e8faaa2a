#pragma once

#include "engine/action/ScaleTo.hpp"

namespace eng {

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1.f, factorY_ = 1.f;
};

} // namespace eng
