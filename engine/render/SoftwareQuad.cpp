#include "engine/render/SoftwareQuad.hpp"

#include "engine/render/ClampToInt.hpp"
#include "engine/render/PixelSpans.hpp"
#include "engine/render/SoftwarePicture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace eng {

bool FlatFill::empty() const
{
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i] < to[i])
            return false;
    return true;
}

void FlatFill::layRow(int y, std::uint32_t* row, int x0, int x1) const
{
    const int i = y - y0;
    if (i < 0 || i >= int(from.size()))
        return;
    const int a = std::max(from[std::size_t(i)], x0), b = std::min(to[std::size_t(i)], x1);
    if (a < b)
        pixels::fill(row + (a - x0), colour, b - a, tint, true);
}

namespace {

// Lays the block's `under` fill row by row just ahead of the draw (so each
// row is still in the cache when the picture meets it), leaving out the
// pixels the draw's row covers with pixels that hide what lies beneath.
class UnderFill {
public:
    explicit UnderFill(const SoftwareBlock& block) : block_(block), fill_(block.under) {}

    // Block row r is about to be drawn; its block columns [hideFrom, hideTo)
    // will not show what lies beneath. Rows before it not drawn get the whole fill.
    void row(int r, int hideFrom, int hideTo)
    {
        if (!fill_)
            return;
        while (next_ < r)
            lay(next_++, 0, 0);
        if (next_ == r)
            lay(next_++, hideFrom, hideTo);
    }
    // The rest, whatever the draw did.
    void finish() { row(block_.height, 0, 0); }

private:
    void lay(int r, int hideFrom, int hideTo)
    {
        if (r >= block_.height)
            return;
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(block_.pixels) +
                                                     std::ptrdiff_t(r) * block_.pitch);
        const int y = block_.y0 + r, x0 = block_.x0, x1 = block_.x0 + block_.width;
        if (hideTo <= hideFrom) {
            fill_->layRow(y, out, x0, x1);
            return;
        }
        fill_->layRow(y, out, x0, x0 + hideFrom);
        fill_->layRow(y, out + hideTo, x0 + hideTo, x1);
    }

    const SoftwareBlock& block_;
    const FlatFill* fill_;
    int next_ = 0;
};

struct Row {
    const SoftwarePicture* picture;
    int uMin, uMax, vMin, vMax; // sample bounds in 16.16
    int tx1, ty1;               // last texel inside the rectangle
};

// Pixels go through a small buffer between sampling and laying over.
constexpr int kChunk = 128;

// A sample on the rectangle's last column or row gives its neighbour a
// weight of 0, so the neighbour (the picture's spare column or row, or the
// next sheet frame) never shows.
const std::uint32_t* pictureRow(const Row& p, int iv) { return p.picture->row(iv); }

// Any turn: both sample coordinates step along the run.
void drawTurnedRun(const Row& p, std::uint32_t* out, int count, std::int64_t u, std::int64_t v, std::int64_t du,
                   std::int64_t dv, const pixels::Tint& k, bool blend)
{
    const std::uint32_t* at[kChunk];
    std::uint32_t sampled[kChunk];
    std::uint16_t fu[kChunk], fv[kChunk];
    for (int done = 0; done < count; done += kChunk) {
        const int n = std::min(kChunk, count - done);
        for (int i = 0; i < n; ++i, u += du, v += dv) {
            const int uu = int(std::clamp<std::int64_t>(u, p.uMin, p.uMax));
            const int vv = int(std::clamp<std::int64_t>(v, p.vMin, p.vMax));
            at[i] = pictureRow(p, vv >> 16) + (uu >> 16);
            fu[i] = std::uint16_t((uu >> 8) & 0xFF);
            fv[i] = std::uint16_t((vv >> 8) & 0xFF);
        }
        pixels::sampleBilinear(sampled, at, p.picture->stride(), fu, fv, n);
        pixels::finish(out + done, sampled, n, k, blend);
    }
}

// Upright or mirrored: every row samples the same columns, over the same run.
struct Columns {
    std::vector<std::int32_t> iu;
    std::vector<std::uint16_t> weight;
};

class AlignedRows {
public:
    AlignedRows(const Row& p, const Columns& cols, int unitStep, bool enlarged, bool direct, const pixels::Tint& k,
                bool blend)
        : p_(p), cols_(cols), unitStep_(unitStep), enlarged_(enlarged), direct_(direct), untinted_(!k.changes()), k_(k),
          blend_(blend)
    {
    }

    // Output pixels first..first + count - 1 of the block (as column indices)
    // on a row that samples picture rows iv and iv + 1 with weight fv; before
    // it writes, hide(from, to) is told the pixels of the run (from the run's
    // start) it will cover with pixels that hide what lies beneath.
    template <class Hide>
    void draw(int iv, std::uint32_t fv, int first, std::uint32_t* out, int count, Hide hide)
    {
        if (fv != 0u && p_.picture->repeatsBelow(iv))
            fv = 0u; // both rows alike: no mixing
        const std::uint32_t* r0 = pictureRow(p_, iv);
        const int iv1 = iv + 1;
        const int iu0 = cols_.iu[std::size_t(first)];
        const Parts parts = opaqueParts(iv, fv != 0u ? iv1 : iv, first, count);
        if (direct_)
            hide(0, count);
        else
            hide(parts.from, parts.to);
        if (fv == 0u && unitStep_ == 1) {
            // One picture pixel per output pixel, in order.
            inParts(out, count, parts, [&](std::uint32_t* o, int s, int n, bool direct) {
                if (direct)
                    std::memcpy(o, r0 + iu0 + s, std::size_t(n) * 4);
                else
                    pixels::finish(o, r0 + iu0 + s, n, k_, blend_);
            });
            return;
        }
        if (fv == 0u && unitStep_ == -1) {
            inParts(out, count, parts, [&](std::uint32_t* o, int s, int n, bool direct) {
                for (int done = 0; done < n; done += kChunk) {
                    const int m = std::min(kChunk, n - done);
                    pixels::copyReversed(direct ? o + done : sampled_, r0 + iu0 - s - done, m);
                    if (!direct)
                        pixels::finish(o + done, sampled_, m, k_, blend_);
                }
            });
            return;
        }
        if (enlarged_) {
            // Several output rows fall between the same two picture rows: each
            // picture row is sampled across once, and rows mix those samples.
            const std::uint32_t* top = across(iv, iv1, first, count);
            if (fv == 0u) {
                inParts(out, count, parts, [&](std::uint32_t* o, int s, int n, bool direct) {
                    if (direct)
                        std::memcpy(o, top + s, std::size_t(n) * 4);
                    else
                        pixels::finish(o, top + s, n, k_, blend_);
                });
                return;
            }
            const std::uint32_t* bottom = across(iv1, iv, first, count);
            inParts(out, count, parts, [&](std::uint32_t* o, int s, int n, bool direct) {
                if (direct) {
                    pixels::mixRows(o, top + s, bottom + s, fv, n);
                    return;
                }
                for (int done = 0; done < n; done += kChunk) {
                    const int m = std::min(kChunk, n - done);
                    pixels::mixRows(sampled_, top + s + done, bottom + s + done, fv, m);
                    pixels::finish(o + done, sampled_, m, k_, blend_);
                }
            });
            return;
        }
        const std::uint32_t* row = r0;
        int rowTexels = int(p_.picture->stride());
        if (fv != 0u) {
            // Between two picture rows: mix the two rows once over the columns
            // used, then each output pixel mixes two neighbours of that row.
            const int lo = std::min(iu0, cols_.iu[std::size_t(first + count - 1)]);
            const int hi = std::max(iu0, cols_.iu[std::size_t(first + count - 1)]) + 1;
            if (mixed_.size() < std::size_t(hi + 1))
                mixed_.resize(std::size_t(hi + 1));
            pixels::mixRows(mixed_.data() + lo, r0 + lo, pictureRow(p_, iv1) + lo, fv, hi - lo + 1);
            row = mixed_.data();
            rowTexels = int(mixed_.size());
        }
        const std::int32_t* iu = cols_.iu.data() + first;
        const std::uint16_t* w = cols_.weight.data() + first;
        inParts(out, count, parts, [&](std::uint32_t* o, int s, int n, bool direct) {
            if (direct) {
                pixels::sampleColumns(o, row, rowTexels, iu + s, w + s, n);
                return;
            }
            for (int done = 0; done < n; done += kChunk) {
                const int m = std::min(kChunk, n - done);
                pixels::sampleColumns(sampled_, row, rowTexels, iu + s + done, w + s + done, m);
                pixels::finish(o + done, sampled_, m, k_, blend_);
            }
        });
    }

private:
    // Run pixels [from, to) mix only opaque picture pixels (none when equal).
    struct Parts {
        int from = 0, to = 0;
    };

    // The part of a run (first, count) whose samples read only the opaque
    // runs of picture rows iv and ivBelow: an untinted picture gives those
    // pixels as they are sampled, whatever lies beneath and with or without
    // blending, just as an opaque picture does.
    Parts opaqueParts(int iv, int ivBelow, int first, int count) const
    {
        if (direct_ || !untinted_)
            return {};
        const SoftwarePicture& pic = *p_.picture;
        // A sample reads texels iu and iu + 1: both inside the runs.
        const int lo = std::max(pic.opaqueFrom(iv), pic.opaqueFrom(ivBelow));
        const int hi = std::min(pic.opaqueTo(iv), pic.opaqueTo(ivBelow)) - 2;
        if (hi < lo)
            return {};
        const std::int32_t* iu = cols_.iu.data() + first;
        const std::int32_t* end = iu + count;
        // Columns go one way along the run (upright or mirrored).
        const bool rising = iu[0] <= end[-1];
        const std::int32_t* a = rising ? std::lower_bound(iu, end, lo)
                                       : std::partition_point(iu, end, [hi](std::int32_t c) { return c > hi; });
        const std::int32_t* b = rising ? std::upper_bound(iu, end, hi)
                                       : std::partition_point(iu, end, [lo](std::int32_t c) { return c >= lo; });
        if (b <= a)
            return {};
        return {int(a - iu), int(b - iu)};
    }

    // part(out, start, n, direct) over the run in pieces: the opaque part
    // straight (direct), the rest as the picture asks.
    template <class Part>
    void inParts(std::uint32_t* out, int count, const Parts& parts, Part part) const
    {
        if (parts.to <= parts.from) {
            part(out, 0, count, direct_);
            return;
        }
        if (parts.from > 0)
            part(out, 0, parts.from, direct_);
        part(out + parts.from, parts.from, parts.to - parts.from, true);
        if (parts.to < count)
            part(out + parts.to, parts.to, count - parts.to, direct_);
    }

    // Picture row iv sampled across the run, keeping row `keep` if it is held.
    const std::uint32_t* across(int iv, int keep, int first, int count)
    {
        if (first != acrossFirst_ || count != acrossCount_) {
            for (Held& h : held_)
                h = Held{};
            acrossFirst_ = first;
            acrossCount_ = count;
        }
        // A held row, or one equal to a held row next to it (a picture's
        // plain stretches): the samples are the same.
        const SoftwarePicture& pic = *p_.picture;
        for (int slot = 0; slot < 2; ++slot) {
            Held& h = held_[slot];
            if (h.holds(iv))
                return across_[slot].data();
            if (h.from >= 0 && iv == h.to + 1 && pic.repeatsBelow(h.to)) {
                h.to = iv;
                return across_[slot].data();
            }
            if (h.from >= 0 && iv == h.from - 1 && pic.repeatsBelow(iv)) {
                h.from = iv;
                return across_[slot].data();
            }
        }
        const int slot = held_[0].holds(keep) ? 1 : 0;
        std::vector<std::uint32_t>& buf = across_[slot];
        buf.resize(std::size_t(count));
        pixels::sampleColumns(buf.data(), pictureRow(p_, iv), int(pic.stride()), cols_.iu.data() + first,
                              cols_.weight.data() + first, count);
        held_[slot] = {iv, iv};
        return buf.data();
    }

    const Row& p_;
    const Columns& cols_;
    int unitStep_;
    bool enlarged_, direct_, untinted_;
    pixels::Tint k_;
    bool blend_;
    std::uint32_t sampled_[kChunk];
    std::vector<std::uint32_t> mixed_; // indexed like a picture row
    std::vector<std::uint32_t> across_[2];
    // The picture rows from..to (all alike) whose samples each buffer holds.
    struct Held {
        int from = -1, to = -1;
        bool holds(int iv) const { return from >= 0 && from <= iv && iv <= to; }
    };
    Held held_[2];
    int acrossFirst_ = -1, acrossCount_ = -1;
};

bool drawQuad(const SoftwarePicture& picture, bool opaque, const Rect& texRect, const Size& size,
              const AffineTransform& m, const Color3B& color, std::uint8_t opacity, const SoftwareBlock& block,
              UnderFill& under)
{
    if (block.blend && block.additive) {
        under.finish();
        // The quad's own pixels first (see-through where it does not reach),
        // then their light added row by row.
        if (block.width <= 0 || block.height <= 0)
            return true;
        std::vector<std::uint32_t> own(std::size_t(block.width) * std::size_t(block.height));
        SoftwareBlock inner = block;
        inner.pixels = own.data();
        inner.pitch = block.width * 4;
        inner.blend = inner.additive = false;
        inner.under = nullptr;
        inner.keepFlat = nullptr;
        if (!drawSoftwareQuad(picture, opaque, texRect, size, m, color, opacity, inner))
            return false;
        for (int y = 0; y < block.height; ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(block.pixels) +
                                                         std::ptrdiff_t(y) * block.pitch);
            pixels::addRow(out, own.data() + std::size_t(y) * std::size_t(block.width), block.width);
        }
        return true;
    }
    // Positions are 16.16 fixed point: wider pictures do not fit.
    constexpr int kMaxSide = 32767;
    if (picture.width() > kMaxSide || picture.height() > kMaxSide)
        return false;
    const float numbers[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, size.width, size.height,
                             texRect.origin.x, texRect.origin.y, texRect.size.width, texRect.size.height};
    for (float n : numbers)
        if (!std::isfinite(n))
            return false;
    const double det = double(m.a) * m.d - double(m.b) * m.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12 || size.width <= 0.f || size.height <= 0.f)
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
    p.picture = &picture;
    const int tx0 = clampToInt(std::floor(texRect.getMinX() + 1e-3f), 0, picture.width());
    const int ty0 = clampToInt(std::floor(texRect.getMinY() + 1e-3f), 0, picture.height());
    p.tx1 = clampToInt(std::ceil(texRect.getMaxX() - 1e-3f), 0, picture.width()) - 1;
    p.ty1 = clampToInt(std::ceil(texRect.getMaxY() - 1e-3f), 0, picture.height()) - 1;
    if (p.tx1 < tx0 || p.ty1 < ty0)
        return false;
    p.uMin = tx0 << 16;
    p.uMax = p.tx1 << 16;
    p.vMin = ty0 << 16;
    p.vMax = p.ty1 << 16;
    constexpr double kOne = 65536.0;
    // A step of 2^40 already leaves any picture: steps stay small enough that
    // a run of them cannot overflow.
    constexpr std::int64_t kMaxStep = std::int64_t(1) << 40;
    const std::int64_t du = clampToInt64(std::round(A * su * kOne), kMaxStep);
    const std::int64_t dv = clampToInt64(std::round(-B * sv * kOne), kMaxStep);
    const pixels::Tint tintBy{color.r, color.g, color.b, opacity};
    // An opaque picture drawn as it is: its samples go straight to the output.
    const bool direct = opaque && !tintBy.changes();

    // A picture of one colour is a fill of the pixels the quad covers; one
    // that is blended may be kept to be laid later.
    const bool flat = picture.isFlat();
    FlatFill* keep = flat && block.blend ? block.keepFlat : nullptr;
    if (keep) {
        keep->colour = *picture.row(0);
        keep->tint = tintBy;
        keep->y0 = block.y0;
        keep->from.assign(std::size_t(std::max(block.height, 0)), 0);
        keep->to.assign(std::size_t(std::max(block.height, 0)), 0);
    }
    // A flat fill that puts its colour in place hides what lies beneath.
    const bool flatHides = flat && (!block.blend || ((tintBy.changes() ? pixels::tint(*picture.row(0), tintBy)
                                                                         : *picture.row(0)) >> 24) == 0xFFu);
    // Upright or mirrored: one table of column samples serves every row.
    const bool aligned = !flat && B == 0.0 && C == 0.0;
    Columns columns;
    int unitStep = 0;
    if (aligned) {
        const auto n = std::size_t(block.width);
        columns.iu.resize(n);
        columns.weight.resize(n);
        for (std::size_t x = 0; x < n; ++x) {
            const double nx = A * (block.x0 + double(x) + 0.5) + E;
            const int uu = int(std::clamp<std::int64_t>(clampToInt64(std::round(texU(nx) * kOne)), p.uMin, p.uMax));
            columns.iu[x] = uu >> 16;
            columns.weight[x] = std::uint16_t((uu >> 8) & 0xFF);
        }
        // Whole picture pixels one after another (a copy, or a mirrored one).
        for (int step : {1, -1}) {
            bool unit = true;
            for (std::size_t x = 0; x < n && unit; ++x)
                unit = columns.weight[x] == 0u && (x == 0 || columns.iu[x] == columns.iu[x - 1] + step);
            if (unit) {
                unitStep = step;
                break;
            }
        }
    }

    // Picture rows per output row below one: the picture is enlarged.
    std::optional<AlignedRows> alignedRows;
    if (aligned)
        alignedRows.emplace(p, columns, unitStep, std::fabs(D * sv) < 1.0, direct, tintBy, block.blend);

    // Upright or mirrored (the node's x follows the pixel's x alone, its y the
    // pixel's y): every row inside the quad has the same run.
    const bool upright = B == 0.0 && C == 0.0;
    bool runKnown = false;
    int runFirst = 0, runLast = -1;
    for (int row = 0; row < block.height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(block.pixels) +
                                                     std::ptrdiff_t(row) * block.pitch);
        const double py = block.y0 + row + 0.5;
        int first = block.x0 + block.width, last = block.x0 - 1;
        if (upright && runKnown) {
            // The same run as the rows before, if this row is inside at all.
            const double c = D * py + F;
            if (c >= 0.0 && c < h) {
                first = runFirst;
                last = runLast;
            }
        } else {
            // The run of pixel centres inside the quad, found in closed form
            // and settled by testing the centres at its ends.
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
            if (!none && hi >= lo) {
                first = std::max(block.x0, clampToInt(std::ceil(lo - 0.5), INT_MIN + 1) - 1);
                last = std::min(block.x0 + block.width - 1,
                                clampToInt(std::floor(hi - 0.5), INT_MIN, INT_MAX - 1) + 1);
                while (first <= last && !inside(first, py))
                    ++first;
                while (last >= first && !inside(last, py))
                    --last;
            }
            if (upright && !none) {
                runKnown = true;
                runFirst = first;
                runLast = last;
            }
        }
        if (!block.blend) {
            under.row(row, 0, block.width); // every pixel of the row is put in place
            const int before = std::clamp(first - block.x0, 0, block.width);
            std::memset(out, 0, std::size_t(before) * 4);
            const int after = std::clamp(last + 1 - block.x0, 0, block.width);
            std::memset(out + after, 0, std::size_t(block.width - after) * 4);
        }
        if (first > last)
            continue;
        const double px = first + 0.5;
        std::uint32_t* run = out + (first - block.x0);
        const int count = last - first + 1;
        if (keep) {
            under.row(row, 0, 0);
            keep->from[std::size_t(row)] = first;
            keep->to[std::size_t(row)] = last + 1;
            continue;
        }
        if (flat) {
            if (flatHides)
                under.row(row, first - block.x0, last + 1 - block.x0);
            else
                under.row(row, 0, 0);
            pixels::fill(run, *picture.row(0), count, tintBy, block.blend);
            continue;
        }
        const std::int64_t v = clampToInt64(std::round(texV(nodeY(px, py)) * kOne));
        if (aligned) {
            const int vv = int(std::clamp<std::int64_t>(v, p.vMin, p.vMax));
            const int at = first - block.x0;
            alignedRows->draw(vv >> 16, std::uint32_t(vv >> 8) & 0xFFu, at, run, count,
                              [&](int from, int to) { under.row(row, at + from, at + to); });
            continue;
        }
        const std::int64_t u = clampToInt64(std::round(texU(nodeX(px, py)) * kOne));
        under.row(row, 0, 0);
        drawTurnedRun(p, run, count, u, v, du, dv, tintBy, block.blend);
    }
    return true;
}

} // namespace

bool drawSoftwareQuad(const SoftwarePicture& picture, bool opaque, const Rect& texRect, const Size& size,
                      const AffineTransform& m, const Color3B& color, std::uint8_t opacity, const SoftwareBlock& block)
{
    if (block.keepFlat) {
        block.keepFlat->from.clear();
        block.keepFlat->to.clear();
    }
    UnderFill under(block);
    const bool drawn = drawQuad(picture, opaque, texRect, size, m, color, opacity, block, under);
    under.finish();
    return drawn;
}

} // namespace eng
