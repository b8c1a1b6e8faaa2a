#pragma once

#include "engine/action/ActionInstant.hpp"
#include "engine/base/Vec2.hpp"

namespace eng {

// Sets the target's position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool initWithPosition(const Vec2& position);
    void update(float t) override;

private:
    Vec2 position_;
};

} // namespace eng
