#pragma once

#include "engine/base/AffineTransform.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/base/Rect.hpp"
#include "engine/base/Size.hpp"

#include <cstdint>

namespace eng {

class SoftwarePicture;

// A block of 32-bit ARGB output pixels: pixel (x, y) of the output (x0 <= x <
// x0 + width, y0 <= y < y0 + height) lies at `pixels` + (y - y0) * pitch bytes
// + (x - x0) * 4. With `blend` the picture is laid over what is there (straight
// alpha, as SDL's blend mode); without it the block receives the picture's
// pixels, transparent where the picture does not reach. With `additive` (and
// `blend`) the picture's light is added to what is there instead
// (pixels::addOnto).
struct SoftwareBlock {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0, width = 0, height = 0;
    bool blend = false;
    bool additive = false;
};

// Draws the part `texRect` of `picture` (`opaque` when no pixel lets anything
// through; picture pixels, (x, y) = top-left corner) stretched onto the node
// rectangle (0, 0)-(size), through `m`
// (node space to output pixels, any turn, mirror or scale), tinted by `color`
// and faded by `opacity`, into the block. A pixel is drawn when its centre lies
// in the quad; samples are bilinear and never leave `texRect`, so a sheet
// frame shows none of its neighbours. False when the mapping is degenerate.
bool drawSoftwareQuad(const SoftwarePicture& picture, bool opaque, const Rect& texRect, const Size& size,
                      const AffineTransform& m, const Color3B& color, std::uint8_t opacity, const SoftwareBlock& block);

} // namespace eng
