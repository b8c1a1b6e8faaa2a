#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/Vec2.hpp"

namespace eng {

// Moves by `delta` in `jumps` parabolic hops of the given height:
// y(t) = height * 4 f (1 - f) + delta.y * t with f = frac(t * jumps). Stacks
// with other moves like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float height_ = 0.f;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
    bool moved_ = false;
};

} // namespace eng
