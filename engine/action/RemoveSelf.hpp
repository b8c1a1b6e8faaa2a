#pragma once

#include "engine/action/ActionInstant.hpp"

namespace eng {

// Removes the target from its parent, with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

} // namespace eng
