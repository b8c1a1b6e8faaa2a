#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/Vec2.hpp"

namespace eng {

// Moves the target by `delta` over the duration. Moves stack: if something
// else moves the node meanwhile, that change is kept and added to.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
    bool moved_ = false; // the node was moved by someone else meanwhile
};

} // namespace eng
