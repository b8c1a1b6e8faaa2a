#pragma once

#include "engine/base/AffineTransform.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/base/Rect.hpp"
#include "engine/base/Size.hpp"
#include "engine/render/PixelSpans.hpp"

#include <cstdint>
#include <vector>

namespace eng {

class SoftwarePicture;

// A flat picture's blended fill not laid yet: pixels::fill(run, colour, n,
// tint, true) on output columns from[i] <= x < to[i] of output row y0 + i.
// Laid on a pixel any time before anything else reads or writes it, it gives
// the same bytes as laid at once.
struct FlatFill {
    std::uint32_t colour = 0;
    pixels::Tint tint;
    int y0 = 0;
    std::vector<int> from, to;

    bool empty() const;
    // Lays its runs on output row y (the row's pixels from column x0 on at
    // `row`) over columns [x0, x1) only.
    void layRow(int y, std::uint32_t* row, int x0, int x1) const;
};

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
    // A fill kept earlier, laid by the draw on the block's pixels first,
    // except those the draw certainly covers with pixels that hide what lies
    // beneath. Its pixels outside the block are the caller's.
    const FlatFill* under = nullptr;
    // With `blend` (not additive): a flat picture's fill is kept here (output
    // coordinates) instead of being laid. Emptied first.
    FlatFill* keepFlat = nullptr;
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
