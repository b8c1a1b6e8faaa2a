// Picture styles: each draws one picture of the table into a transparent surface of its size.
#pragma once

#include "Inputs.hpp"

#include <cairo.h>

#include <string>

namespace respack {

// Draws the row's picture; false with a reason for an unknown style or argument.
[[nodiscard]] bool drawRow(cairo_t* cr, const Row& row, const Inputs& in, std::string& error);
// Styles that carry text from the text table or read the data files (their stamps include those).
bool styleUsesText(const std::string& style);
bool styleUsesData(const std::string& style);
// A split-letter picture ("Moji_hangiri10%03d.png") of one syllable, square of this side: 88, so the
// explanation screen's grid of three rows, 1.5 letters apart, fits above the chalk tray on a
// 960-high screen.
constexpr int kSplitLetterSide = 88;
void drawSplitLetter(cairo_t* cr, int w, int h, const std::string& syllable);
void drawIcon(cairo_t* cr, int w, int h, int index);

} // namespace respack
