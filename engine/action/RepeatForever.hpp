#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/RefPtr.hpp"

namespace eng {

// Runs an action again and again until stopped; never done.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advanceTo(double elapsed) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    double innerTime_ = 0.0;
};

} // namespace eng
