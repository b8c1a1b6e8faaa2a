#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/RefPtr.hpp"

namespace eng {

// Runs an inner action with its time reshaped by ease(t); ease(0) = 0, ease(1) = 1.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<ActionInterval> inner_;
};

// Base of the power easings with a rate.
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* inner, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 2.f;
};

} // namespace eng
