#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/RefPtr.hpp"

namespace eng {

// Runs an action `times` times; each run starts from the values the previous left.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double elapsed) override;

private:
    RefPtr<ActionInterval> inner_;
    unsigned times_ = 1;
    unsigned count_ = 0;
};

} // namespace eng
