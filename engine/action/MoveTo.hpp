#pragma once

#include "engine/action/MoveBy.hpp"

namespace eng {

// Moves the target to `to`; the start is where it is when the action starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& to);
    bool initWithDuration(float duration, const Vec2& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 to_;
};

} // namespace eng
