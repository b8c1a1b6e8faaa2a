#pragma once

#include "engine/scene/Node.hpp"

namespace eng {

// A plain container of a given size, placed by its lower-left corner; a page
// of a PageView is one.
class Layout : public Node {
public:
    static Layout* create();
    static Layout* create(const Size& size);
    bool init() override;

protected:
    Layout() = default;
};

} // namespace eng
