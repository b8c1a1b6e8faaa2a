#pragma once

#include "engine/action/ActionInstant.hpp"

#include <functional>

namespace eng {

// Calls a function once, at its place in a sequence.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> func);
    bool initWithFunction(std::function<void()> func);
    void update(float t) override;

private:
    std::function<void()> func_;
};

} // namespace eng
