#pragma once

#include <cstdint>

// Runs of 32-bit ARGB pixels (A in the top byte), the inner loops of the
// engine's own software drawing. Exact integer arithmetic: the wide (SIMD)
// paths give the same bytes as the one-pixel functions below.
namespace eng::pixels {

// Weights are 0..256 (of the second pixel).
std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f);
// SDL's blend of `s` over `d`: rgb = s a + d (1 - a), alpha = a + da (1 - a).
std::uint32_t blendOver(std::uint32_t s, std::uint32_t d);
// SDL's additive blend of `s` onto `d`: rgb = d + s a, each field at most
// 255; alpha stays da.
std::uint32_t addOnto(std::uint32_t s, std::uint32_t d);

// A colour and opacity each field is multiplied by (255 = unchanged).
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool changes() const { return (r & g & b & a) != 255; }
};
std::uint32_t tint(std::uint32_t argb, const Tint& k);

// How many pixels a run may do at a time: the widest the processor has
// (eight with AVX2, four with SSE2), or fewer (tests compare them).
enum class Lanes { One, Four, Widest };

// out[i] = lerp(a[i], b[i], f); `out` may be `a` or `b`.
void mixRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, std::uint32_t f, int n,
             Lanes lanes = Lanes::Widest);

// out[i] = lerp(row[iu[i]], row[iu[i] + 1], f[i]). Texels row[0] to
// row[readable - 1] may be read (the wide way loads texels ahead of those
// asked for), and any the columns ask for.
void sampleColumns(std::uint32_t* out, const std::uint32_t* row, int readable, const std::int32_t* iu,
                   const std::uint16_t* f, int n, Lanes lanes = Lanes::Widest);

// Texel at[i], its right neighbour and the two below them (`stride` pixels
// on), mixed by fu[i] across and fv[i] down:
// out[i] = lerp(lerp(t00, t01, fu[i]), lerp(t10, t11, fu[i]), fv[i]).
void sampleBilinear(std::uint32_t* out, const std::uint32_t* const* at, std::ptrdiff_t stride,
                    const std::uint16_t* fu, const std::uint16_t* fv, int n);

// out[i] = src[-i].
void copyReversed(std::uint32_t* out, const std::uint32_t* src, int n);

// Each src pixel tinted by `k`, then laid over out[i] (`blend`) or put in its
// place, a see-through pixel as 0.
void finish(std::uint32_t* out, const std::uint32_t* src, int n, const Tint& k, bool blend);

// out[i] = addOnto(src[i], out[i]).
void addRow(std::uint32_t* out, const std::uint32_t* src, int n);

// finish() of a run whose every src pixel is `src`: the same bytes, without
// reading a source.
void fill(std::uint32_t* out, std::uint32_t src, int n, const Tint& k, bool blend, Lanes lanes = Lanes::Widest);

} // namespace eng::pixels
