#include "engine/render/SoftwareQuad.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng {

namespace {

constexpr std::uint32_t kRB = 0x00FF00FFu;

// Two 8-bit fields at a time: (a (256 - f) + b f) / 256, f in 0..256.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f)
{
    const std::uint32_t g = 256u - f;
    const std::uint32_t rb = (((a & kRB) * g + (b & kRB) * f) >> 8) & kRB;
    const std::uint32_t ag = (((a >> 8) & kRB) * g + ((b >> 8) & kRB) * f) & ~kRB;
    return rb | ag;
}

// x / 255 rounded, for each 16-bit field of a pair (x <= 255 * 255 + 255).
inline std::uint32_t div255Pair(std::uint32_t x)
{
    x += 0x00800080u;
    return ((x + ((x >> 8) & kRB)) >> 8) & kRB;
}

inline std::uint32_t mul255(std::uint32_t x, std::uint32_t k)
{
    const std::uint32_t t = x * k + 128u;
    return (t + (t >> 8)) >> 8;
}

// An ARGB picture pixel, tinted and faded.
template <bool Tinted>
inline std::uint32_t tint(std::uint32_t argb, std::uint32_t cr, std::uint32_t cg, std::uint32_t cb, std::uint32_t ca)
{
    if constexpr (!Tinted)
        return argb;
    const std::uint32_t r = mul255((argb >> 16) & 0xFFu, cr), g = mul255((argb >> 8) & 0xFFu, cg),
                        b = mul255(argb & 0xFFu, cb), a = mul255(argb >> 24, ca);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// SDL's blend: rgb = s a + d (1 - a), alpha = a + da (1 - a).
inline std::uint32_t blendOver(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    if (a == 255u)
        return s;
    const std::uint32_t ia = 255u - a;
    const std::uint32_t rb = div255Pair((s & kRB) * a + (d & kRB) * ia);
    // Green, and alpha with a source of 255 so that it becomes a + da (1 - a).
    const std::uint32_t sag = ((s >> 8) & 0xFFu) | 0x00FF0000u;
    const std::uint32_t ag = div255Pair(sag * a + ((d >> 8) & kRB) * ia);
    return rb | (ag << 8);
}

struct Row {
    const std::uint8_t* texels;
    int pitch;
    int uMin, uMax, vMin, vMax; // sample bounds in 16.16
    int tx1, ty1;               // last texel inside the rectangle
};

template <bool Blend>
inline void put(std::uint32_t* out, std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24;
    if constexpr (Blend) {
        if (a == 255u)
            *out = argb;
        else if (a != 0u)
            *out = blendOver(argb, *out);
    } else {
        *out = a ? argb : 0u;
    }
}

// Any turn: both sample coordinates step along the run.
template <bool Tinted, bool Blend>
void drawRun(const Row& p, std::uint32_t* out, int count, std::int64_t u, std::int64_t v, std::int64_t du,
             std::int64_t dv, std::uint32_t cr, std::uint32_t cg, std::uint32_t cb, std::uint32_t ca)
{
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        const int uu = int(std::clamp<std::int64_t>(u, p.uMin, p.uMax));
        const int vv = int(std::clamp<std::int64_t>(v, p.vMin, p.vMax));
        const int iu = uu >> 16, iv = vv >> 16;
        const std::uint32_t fu = std::uint32_t(uu >> 8) & 0xFFu, fv = std::uint32_t(vv >> 8) & 0xFFu;
        const auto* r0 = reinterpret_cast<const std::uint32_t*>(p.texels + std::ptrdiff_t(iv) * p.pitch);
        const auto* r1 = reinterpret_cast<const std::uint32_t*>(p.texels +
                                                                std::ptrdiff_t(std::min(iv + 1, p.ty1)) * p.pitch);
        const int iu1 = std::min(iu + 1, p.tx1);
        const std::uint32_t c = lerp(lerp(r0[iu], r0[iu1], fu), lerp(r1[iu], r1[iu1], fu), fv);
        put<Blend>(out + i, tint<Tinted>(c, cr, cg, cb, ca));
    }
}

// Upright or mirrored: the columns' samples are the same on every row.
struct Column {
    int iu, iu1;
    std::uint32_t fu;
};

template <bool Tinted, bool Blend, bool Vertical>
void drawAlignedRun(const std::uint32_t* r0, const std::uint32_t* r1, std::uint32_t fv, const Column* cols,
                    std::uint32_t* out, int count, std::uint32_t cr, std::uint32_t cg, std::uint32_t cb,
                    std::uint32_t ca)
{
    for (int i = 0; i < count; ++i) {
        const Column& k = cols[i];
        std::uint32_t c = lerp(r0[k.iu], r0[k.iu1], k.fu);
        if constexpr (Vertical)
            c = lerp(c, lerp(r1[k.iu], r1[k.iu1], k.fu), fv);
        put<Blend>(out + i, tint<Tinted>(c, cr, cg, cb, ca));
    }
}

// One picture pixel per output pixel, in order or mirrored.
template <bool Tinted, bool Blend>
void drawUnitRun(const std::uint32_t* r0, int iu, int step, std::uint32_t* out, int count, std::uint32_t cr,
                 std::uint32_t cg, std::uint32_t cb, std::uint32_t ca)
{
    for (int i = 0; i < count; ++i, iu += step)
        put<Blend>(out + i, tint<Tinted>(r0[iu], cr, cg, cb, ca));
}

template <bool Tinted, bool Blend>
void drawAligned(const std::uint32_t* r0, const std::uint32_t* r1, std::uint32_t fv, const Column* cols,
                 std::uint32_t* out, int count, std::uint32_t cr, std::uint32_t cg, std::uint32_t cb, std::uint32_t ca,
                 int unitStep, bool opaque)
{
    if (fv == 0u && unitStep == 1 && !Tinted && (opaque || !Blend)) {
        std::memcpy(out, r0 + cols[0].iu, std::size_t(count) * 4);
        return;
    }
    if (fv == 0u && unitStep != 0) {
        drawUnitRun<Tinted, Blend>(r0, cols[0].iu, unitStep, out, count, cr, cg, cb, ca);
        return;
    }
    if (fv == 0u) {
        drawAlignedRun<Tinted, Blend, false>(r0, r1, fv, cols, out, count, cr, cg, cb, ca);
        return;
    }
    // Between two picture rows: mix the two rows once over the columns used,
    // then each output pixel mixes two neighbours of that row.
    const int lo = std::min(cols[0].iu, cols[count - 1].iu);
    const int hi = std::max(cols[0].iu1, cols[count - 1].iu1);
    thread_local std::vector<std::uint32_t> mixed; // indexed like a picture row
    if (mixed.size() < std::size_t(hi + 1))
        mixed.resize(std::size_t(hi + 1));
    for (int u = lo; u <= hi; ++u)
        mixed[std::size_t(u)] = lerp(r0[u], r1[u], fv);
    drawAlignedRun<Tinted, Blend, false>(mixed.data(), nullptr, 0u, cols, out, count, cr, cg, cb, ca);
}

} // namespace

bool drawSoftwareQuad(const SDL_Surface& picture, bool opaque, const Rect& texRect, const Size& size,
                      const AffineTransform& m, const Color3B& color, std::uint8_t opacity, const SoftwareBlock& block)
{
    const double det = double(m.a) * m.d - double(m.b) * m.c;
    if (std::fabs(det) < 1e-12 || size.width <= 0.f || size.height <= 0.f || !picture.pixels)
        return false;
    // Output pixel -> node space.
    const double A = m.d / det, C = -double(m.c) / det, B = -double(m.b) / det, D = m.a / det;
    const double E = (double(m.c) * m.ty - double(m.d) * m.tx) / det;
    const double F = (double(m.b) * m.tx - double(m.a) * m.ty) / det;
    const double w = size.width, h = size.height;
    const auto nodeX = [&](double px, double py) { return A * px + C * py + E; };
    const auto nodeY = [&](double px, double py) { return B * px + D * py + F; };
    const auto inside = [&](int x, double py) {
        const double px = x + 0.5, nx = nodeX(px, py), ny = nodeY(px, py);
        return nx >= 0.0 && nx < w && ny >= 0.0 && ny < h;
    };
    // Node -> picture sample position (texel centres at whole numbers).
    const double su = double(texRect.size.width) / w, sv = double(texRect.size.height) / h;
    const auto texU = [&](double nx) { return texRect.getMinX() + nx * su - 0.5; };
    const auto texV = [&](double ny) { return texRect.getMaxY() - ny * sv - 0.5; };

    Row p{};
    p.texels = static_cast<const std::uint8_t*>(picture.pixels);
    p.pitch = picture.pitch;
    const int tx0 = std::max(0, int(std::floor(texRect.getMinX() + 1e-3f)));
    const int ty0 = std::max(0, int(std::floor(texRect.getMinY() + 1e-3f)));
    p.tx1 = std::min(picture.w, int(std::ceil(texRect.getMaxX() - 1e-3f))) - 1;
    p.ty1 = std::min(picture.h, int(std::ceil(texRect.getMaxY() - 1e-3f))) - 1;
    if (p.tx1 < tx0 || p.ty1 < ty0)
        return false;
    p.uMin = tx0 << 16;
    p.uMax = p.tx1 << 16;
    p.vMin = ty0 << 16;
    p.vMax = p.ty1 << 16;
    constexpr double kOne = 65536.0;
    const std::int64_t du = std::llround(A * su * kOne), dv = std::llround(-B * sv * kOne);
    const bool tinted = opacity != 255 || color.r != 255 || color.g != 255 || color.b != 255;
    const std::uint32_t cr = color.r, cg = color.g, cb = color.b, ca = opacity;

    // Upright or mirrored: one table of column samples serves every row.
    const bool aligned = B == 0.0 && C == 0.0;
    std::vector<Column> columns;
    int unitStep = 0;
    if (aligned) {
        columns.resize(std::size_t(block.width));
        for (int x = 0; x < block.width; ++x) {
            const double nx = A * (block.x0 + x + 0.5) + E;
            const int uu = int(std::clamp<std::int64_t>(std::llround(texU(nx) * kOne), p.uMin, p.uMax));
            columns[std::size_t(x)] = Column{uu >> 16, std::min((uu >> 16) + 1, p.tx1), std::uint32_t(uu >> 8) & 0xFFu};
        }
        // Whole picture pixels one after another (a copy, or a mirrored one).
        for (int step : {1, -1}) {
            bool unit = true;
            for (std::size_t x = 0; x < columns.size() && unit; ++x)
                unit = columns[x].fu == 0u && (x == 0 || columns[x].iu == columns[x - 1].iu + step);
            if (unit) {
                unitStep = step;
                break;
            }
        }
    }

    for (int row = 0; row < block.height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(block.pixels) +
                                                     std::ptrdiff_t(row) * block.pitch);
        const double py = block.y0 + row + 0.5;
        // The run of pixel centres inside the quad, found in closed form and
        // settled by testing the centres at its ends.
        double lo = block.x0, hi = block.x0 + block.width;
        bool none = false;
        const auto limit = [&](double k, double c, double maxV) {
            if (std::fabs(k) < 1e-15) {
                none = none || c < 0.0 || c >= maxV;
                return;
            }
            double a = -c / k, b = (maxV - c) / k;
            if (a > b)
                std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(A, C * py + E, w);
        limit(B, D * py + F, h);
        int first = block.x0 + block.width, last = block.x0 - 1;
        if (!none && hi >= lo) {
            first = std::max(block.x0, int(std::ceil(lo - 0.5)) - 1);
            last = std::min(block.x0 + block.width - 1, int(std::floor(hi - 0.5)) + 1);
            while (first <= last && !inside(first, py))
                ++first;
            while (last >= first && !inside(last, py))
                --last;
        }
        if (!block.blend) {
            const int before = std::clamp(first - block.x0, 0, block.width);
            std::memset(out, 0, std::size_t(before) * 4);
            const int after = std::clamp(last + 1 - block.x0, 0, block.width);
            std::memset(out + after, 0, std::size_t(block.width - after) * 4);
        }
        if (first > last)
            continue;
        const double px = first + 0.5;
        const std::int64_t u = std::llround(texU(nodeX(px, py)) * kOne);
        const std::int64_t v = std::llround(texV(nodeY(px, py)) * kOne);
        std::uint32_t* run = out + (first - block.x0);
        const int count = last - first + 1;
        if (aligned) {
            const int vv = int(std::clamp<std::int64_t>(v, p.vMin, p.vMax));
            const int iv = vv >> 16;
            const std::uint32_t fv = std::uint32_t(vv >> 8) & 0xFFu;
            const auto* r0 = reinterpret_cast<const std::uint32_t*>(p.texels + std::ptrdiff_t(iv) * p.pitch);
            const auto* r1 =
                reinterpret_cast<const std::uint32_t*>(p.texels + std::ptrdiff_t(std::min(iv + 1, p.ty1)) * p.pitch);
            const Column* cols = columns.data() + (first - block.x0);
            if (block.blend) {
                if (tinted)
                    drawAligned<true, true>(r0, r1, fv, cols, run, count, cr, cg, cb, ca, unitStep, opaque);
                else
                    drawAligned<false, true>(r0, r1, fv, cols, run, count, cr, cg, cb, ca, unitStep, opaque);
            } else {
                if (tinted)
                    drawAligned<true, false>(r0, r1, fv, cols, run, count, cr, cg, cb, ca, unitStep, opaque);
                else
                    drawAligned<false, false>(r0, r1, fv, cols, run, count, cr, cg, cb, ca, unitStep, opaque);
            }
            continue;
        }
        if (block.blend) {
            if (tinted)
                drawRun<true, true>(p, run, count, u, v, du, dv, cr, cg, cb, ca);
            else
                drawRun<false, true>(p, run, count, u, v, du, dv, cr, cg, cb, ca);
        } else {
            if (tinted)
                drawRun<true, false>(p, run, count, u, v, du, dv, cr, cg, cb, ca);
            else
                drawRun<false, false>(p, run, count, u, v, du, dv, cr, cg, cb, ca);
        }
    }
    return true;
}

} // namespace eng
