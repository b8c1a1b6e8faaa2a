#pragma once

#include "engine/action/ActionInterval.hpp"

namespace eng {

// Waits; changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
};

} // namespace eng
