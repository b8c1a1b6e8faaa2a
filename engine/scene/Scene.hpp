#pragma once

#include "engine/scene/Node.hpp"

namespace eng {

// The root of a screen's node tree. Its content size is the director's window
// size, its anchor (0, 0).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace eng
