/*
 * Declares a timed action that keeps both ends of a colour blend as fields.
 */
#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/Color3B.hpp"

namespace eng {

// Changes the colour linearly from its value at start.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& to);
    // Packs the channels and forwards, so both forms share one factory.
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return create(duration, Color3B(r, g, b));
    }
    bool initWithDuration(float duration, const Color3B& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Both colours are white until they are set.
    Color3B end_;
    Color3B start_;
};

} // namespace eng
