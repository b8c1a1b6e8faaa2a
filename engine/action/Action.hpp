#pragma once

#include "engine/base/Ref.hpp"

namespace eng {

class Node;

// Base of every action. The action manager calls startWithTarget() when the
// action is run, then step(dt) every frame until isDone(), then stop().
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // t in 0..1 for timed actions.
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr; // not retained: the action manager keeps the target alive
    int tag_ = kInvalidTag;
};

// An action with a duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.f;
};

} // namespace eng
