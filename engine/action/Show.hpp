/*
 * Declares an instant action that overrides only update() and has no fields of its own.
 */
#pragma once

#include "engine/action/ActionInstant.hpp"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

} // namespace eng
