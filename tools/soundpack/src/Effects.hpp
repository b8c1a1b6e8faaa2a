#pragma once

#include "Dsp.hpp"
#include "Recipe.hpp"

#include <string>

// Synthesizes one short sound effect from its recipe. Returns false for an unknown type.
[[nodiscard]] bool renderEffect(const Recipe& recipe, double rate, dsp::Buffer& out, std::string& error);

// Whether the recipe type is one renderEffect knows.
bool isEffectType(const std::string& type);
