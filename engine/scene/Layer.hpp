#pragma once

#include "engine/scene/Node.hpp"

namespace eng {

// A window-sized node that carries a screen's content; children are placed
// from its lower-left corner at its position.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace eng
