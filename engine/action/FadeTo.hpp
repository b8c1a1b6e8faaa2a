#pragma once

#include "engine/action/ActionInterval.hpp"

#include <cstdint>

namespace eng {

// Changes the opacity linearly from its value at start.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

} // namespace eng
