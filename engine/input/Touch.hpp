#pragma once

#include "engine/base/Vec2.hpp"

namespace eng {

// One finger (or the mouse), in design-space coordinates with the origin at the lower left.
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 p) { previous_ = location_; location_ = p; }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace eng
