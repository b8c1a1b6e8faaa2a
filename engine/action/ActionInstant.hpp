#pragma once

#include "engine/action/ActionInterval.hpp"

namespace eng {

// An action of no duration: its first step calls update(1.0) and it is done.
// Instant actions derive from ActionInterval with duration 0 so a sequence can
// treat every step alike.
class ActionInstant : public ActionInterval {
public:
    bool init() { return initWithDuration(0.f); }
};

} // namespace eng
