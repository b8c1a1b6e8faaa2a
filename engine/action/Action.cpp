#include "engine/action/Action.hpp"

namespace eng {

void Action::startWithTarget(Node* target)
{
    target_ = target;
}

// A stopped action has no target; composite actions check this to stop
// driving their parts when a callback stopped them mid-step.
void Action::stop()
{
    target_ = nullptr;
}

void Action::update(float) {}

bool Action::isDone() const
{
    return true;
}

} // namespace eng
