#pragma once

#include "engine/action/JumpBy.hpp"

namespace eng {

// Jumps to `to`; ends exactly there unless something else moved the node.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& to, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& to, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 to_;
};

} // namespace eng
