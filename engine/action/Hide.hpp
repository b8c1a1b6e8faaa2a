/*
 * Makes the target invisible in a single step, keeping it in the scene.
 */
#pragma once

#include "engine/action/ActionInstant.hpp"

namespace eng {

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

} // namespace eng
