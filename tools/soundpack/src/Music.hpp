#pragma once

#include "Dsp.hpp"
#include "Recipe.hpp"

#include <string>

// Renders one music loop. The buffer is exactly one loop long (a whole number of beats) and
// periodic: notes that ring past the end are wrapped onto the start, so it repeats without a seam.
[[nodiscard]] bool renderLoop(const Recipe& recipe, double rate, dsp::Buffer& out, std::string& error);
