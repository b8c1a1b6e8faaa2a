#pragma once

#include "engine/action/FadeTo.hpp"

namespace eng {

// Fades to fully opaque (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

} // namespace eng
