#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

// A picture as the engine's software drawing samples it: 32-bit ARGB, with one
// spare column and row past its right and lower edges (copies of the edge
// texels), so that a sample may always read its right and lower neighbours.
class SoftwarePicture {
public:
    // Null, logged with `name` and the reason, when the pixels cannot be converted.
    static std::unique_ptr<SoftwarePicture> fromSurface(const SDL_Surface& surface, const std::string& name);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels from one row to the next.
    std::ptrdiff_t stride() const { return stride_; }
    const std::uint32_t* row(int y) const { return pixels_.data() + std::ptrdiff_t(y) * stride_; }
    // Every pixel has the same value (a dimmer, a plain panel): any sample of
    // it is that value, so drawing it is a fill.
    bool isFlat() const { return flat_; }
    // Row y equals row y + 1 (the spare row copies the last one): a sample
    // between them is either, so it needs no mixing.
    bool repeatsBelow(int y) const { return repeats_[std::size_t(y)] != 0; }
    // The longest run of fully opaque pixels on row y (0 <= y <= height, the
    // spare row and column included): columns opaqueFrom(y) to opaqueTo(y) - 1,
    // none when they are equal. Any mix of them is opaque, so it hides what lies
    // beneath.
    int opaqueFrom(int y) const { return opaque_[std::size_t(y)].from; }
    int opaqueTo(int y) const { return opaque_[std::size_t(y)].to; }
    // Forgets the opaque runs and the repeated rows: every sample then takes
    // the general way (tests compare the two ways).
    void forgetShortcuts()
    {
        std::fill(opaque_.begin(), opaque_.end(), Run{});
        std::fill(repeats_.begin(), repeats_.end(), std::uint8_t(0));
    }

private:
    SoftwarePicture(int width, int height);

    int width_ = 0, height_ = 0;
    std::ptrdiff_t stride_ = 0;
    bool flat_ = false;
    std::vector<std::uint8_t> repeats_;
    struct Run {
        int from = 0, to = 0;
    };
    std::vector<Run> opaque_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace eng
