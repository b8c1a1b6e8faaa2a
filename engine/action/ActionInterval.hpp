#pragma once

#include "engine/action/Action.hpp"

namespace eng {

// An action that runs over a duration. Elapsed time is kept in double so that
// a chain of short steps ends where the sum of their durations says.
//
// The action is done once elapsed >= duration - kTimeTolerance; that frame
// applies update(1.0) exactly, so it leaves exactly its end value.
class ActionInterval : public FiniteTimeAction {
public:
    // The one tolerance for "has this much time passed" in actions and the scheduler.
    static constexpr double kTimeTolerance = 1e-6;

    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    // Sets the time since start and applies it. Composite actions drive their
    // parts through this, so time stays in double all the way down.
    virtual void advanceTo(double elapsed);

    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0.0;
    bool done_ = false;
};

} // namespace eng
