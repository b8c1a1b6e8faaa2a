/*
 * Converts an SDL surface into the padded ARGB copy that the quad drawing samples, and works out
 * beforehand which rows and runs can skip mixing or blending. The pixels and their padding are
 * filled first, because the scans that follow read the padding too. A failure is logged and gives
 * null, so a finished picture has at least one pixel.
 */
#include "engine/render/SoftwarePicture.hpp"

#include "engine/base/Log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng {

// A 4 x 3 picture gets a stride of 5 and 5 * 4 = 20 pixels. stride_ must stay declared before
// pixels_, whose size is computed from it.
SoftwarePicture::SoftwarePicture(int width, int height)
    : width_(width), height_(height), stride_(std::ptrdiff_t(width) + 1),
      pixels_(std::size_t(stride_) * std::size_t(height + 1))
{
}

std::unique_ptr<SoftwarePicture> SoftwarePicture::fromSurface(const SDL_Surface& surface, const std::string& name)
{
    if (surface.w <= 0 || surface.h <= 0) {
        Log::error("render", "cannot convert picture \"" + name + "\": it has no pixels");
        return nullptr;
    }
    // SDL only reads the surface, but its signature is not const.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        Log::error("render", "cannot convert picture \"" + name + "\": " + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SoftwarePicture> p(new SoftwarePicture(argb->w, argb->h));
    for (int y = 0; y < argb->h; ++y) {
        auto* row = p->pixels_.data() + std::ptrdiff_t(y) * p->stride_;
        // Copied row by row, since the surface's pitch may exceed w * 4 bytes.
        std::memcpy(row, static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch,
                    std::size_t(argb->w) * 4);
        row[argb->w] = row[argb->w - 1];
    }
    // Comes after the loop so that the last row already has its spare pixel, which then fills the
    // corner.
    std::memcpy(p->pixels_.data() + std::ptrdiff_t(argb->h) * p->stride_,
                p->pixels_.data() + std::ptrdiff_t(argb->h - 1) * p->stride_, std::size_t(p->stride_) * 4);
    SDL_FreeSurface(argb);
    p->repeats_.resize(std::size_t(p->height_));
    for (int y = 0; y < p->height_; ++y)
        p->repeats_[std::size_t(y)] =
            std::memcmp(p->row(y), p->row(y + 1), std::size_t(p->stride_) * 4) == 0 ? 1 : 0;
    p->opaque_.resize(std::size_t(p->height_) + 1);
    for (int y = 0; y <= p->height_; ++y) {
        const std::uint32_t* r = p->row(y);
        Run& best = p->opaque_[std::size_t(y)];
        for (int x = 0; x < int(p->stride_);) {
            if ((r[x] >> 24) != 0xFFu) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < int(p->stride_) && (r[x] >> 24) == 0xFFu)
                ++x;
            // Strictly longer, so the first of equal runs stays; an opaque row 4 wide gives {0,
            // 5}.
            if (x - from > best.to - best.from)
                best = {from, x};
        }
    }
    const std::uint32_t first = p->pixels_[0];
    p->flat_ = std::all_of(p->pixels_.begin(), p->pixels_.end(), [first](std::uint32_t v) { return v == first; });
    return p;
}

} // namespace eng
