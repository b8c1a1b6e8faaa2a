#pragma once

#include "engine/action/FadeTo.hpp"

namespace eng {

// Fades to fully transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

} // namespace eng
