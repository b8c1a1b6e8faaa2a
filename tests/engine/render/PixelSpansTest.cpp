// The pixel runs of the software path: the one-pixel formulas against worked
// values, and every run (wide or not, any length and tail) against those
// formulas applied pixel by pixel.
#include "engine/render/PixelSpans.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <random>
#include <vector>

using namespace eng;
using pixels::Tint;

namespace {

// Lengths on and around multiples of 4, 8 and 16, so that full groups and leftover pixels both
// occur: 17 is sixteen and one over, 130 is 128 and two over. Zero checks that nothing is written.
const int kLengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 63, 130};

// Random pixels whose alphas come in groups of four all clear, all solid, or
// mixed, so every shortcut of the wide paths is taken.
std::vector<std::uint32_t> pixelsFor(std::mt19937& rng, int n)
{
    // Four pixels more than asked for give the tests something to inspect past the run, and keep
    // the vector from being empty when n is 0.
    std::vector<std::uint32_t> v(std::size_t(n) + 4);
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::uint32_t p = rng() & 0x00FFFFFFu;
        // The random 0 or 1 is drawn for each pixel. Pixels 0 to 3 are therefore clear or solid, 4
        // to 7 solid or of random alpha, 8 to 11 of random alpha or clear, and then the pattern
        // repeats.
        switch ((i / 4 + rng() % 2) % 3) {
        case 0: break;
        case 1: p |= 0xFF000000u; break;
        default: p |= (rng() & 0xFFu) << 24; break;
        }
        v[i] = p;
    }
    return v;
}

TEST(PixelFormulas, WorkedValues)
{
    struct Case {
        std::uint32_t s, d, expected;
    };
    const Case blends[] = {
        {0x80FF0000u, 0xFF0000FFu, 0xFF80007Fu}, // half red over blue
        {0xFF123456u, 0x80ABCDEFu, 0xFF123456u}, // solid replaces
        {0x00123456u, 0x80ABCDEFu, 0x80ABCDEFu}, // clear leaves
        {0x40FFFFFFu, 0x00000000u, 0x40404040u}, // over nothing: alpha a, colour s a
    };
    for (const Case& c : blends)
        EXPECT_EQ(pixels::blendOver(c.s, c.d), c.expected) << std::hex << c.s << " over " << c.d;
    const Case adds[] = {
        {0x80C86428u, 0xFFCC3366u, 0xFFFF657Au}, // s a = (100, 50, 20) added; red saturates
        {0xFF102030u, 0x40F0E0D0u, 0x40FFFFFFu}, // solid adds its whole colour; alpha stays da
        {0x00FFFFFFu, 0x80123456u, 0x80123456u}, // clear adds nothing
        {0xFF000000u, 0xFF123456u, 0xFF123456u}, // black adds nothing
    };
    for (const Case& c : adds)
        EXPECT_EQ(pixels::addOnto(c.s, c.d), c.expected) << std::hex << c.s << " onto " << c.d;
    std::uint32_t row[] = {0xFFCC3366u, 0x80123456u};
    const std::uint32_t light[] = {0x80C86428u, 0x00FFFFFFu};
    pixels::addRow(row, light, 2);
    EXPECT_EQ(row[0], 0xFFFF657Au);
    EXPECT_EQ(row[1], 0x80123456u);
    EXPECT_EQ(pixels::lerp(0x11223344u, 0xAABBCCDDu, 0), 0x11223344u);
    EXPECT_EQ(pixels::lerp(0x11223344u, 0xAABBCCDDu, 256), 0xAABBCCDDu);
    EXPECT_EQ(pixels::lerp(0x00000000u, 0xFFFFFFFFu, 128), 0x7F7F7F7Fu);
    EXPECT_EQ(pixels::tint(0xFFFFFFFFu, Tint{255, 128, 0, 64}), 0x40FF8000u);
    EXPECT_EQ(pixels::tint(0x80FF00FFu, Tint{}), 0x80FF00FFu);
    EXPECT_FALSE(Tint{}.changes());
    EXPECT_TRUE((Tint{255, 255, 255, 254}.changes()));
}

TEST(PixelRuns, MixAndReverseMatchThePixelFormulas)
{
    std::mt19937 rng(7);
    for (int n : kLengths)
        for (std::uint32_t f : {0u, 1u, 77u, 128u, 255u, 256u}) {
            const auto a = pixelsFor(rng, n), b = pixelsFor(rng, n);
            for (pixels::Lanes lanes : {pixels::Lanes::One, pixels::Lanes::Four, pixels::Lanes::Widest}) {
                std::vector<std::uint32_t> out(a.size(), 0xDEADBEEFu);
                pixels::mixRows(out.data(), a.data(), b.data(), f, n, lanes);
                auto inPlace = b;
                pixels::mixRows(inPlace.data(), a.data(), inPlace.data(), f, n, lanes);
                for (int i = 0; i < n; ++i) {
                    ASSERT_EQ(out[std::size_t(i)], pixels::lerp(a[std::size_t(i)], b[std::size_t(i)], f))
                        << n << " " << i << " lanes " << int(lanes);
                    ASSERT_EQ(inPlace[std::size_t(i)], out[std::size_t(i)]);
                }
                EXPECT_EQ(out[std::size_t(n)], 0xDEADBEEFu) << "wrote past the run of " << n;
            }

            std::vector<std::uint32_t> rev(a.size(), 0u);
            if (n > 0)
                pixels::copyReversed(rev.data(), a.data() + n - 1, n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(rev[std::size_t(i)], a[std::size_t(n - 1 - i)]);
        }
}

TEST(PixelRuns, SamplingMatchesThePixelFormulas)
{
    std::mt19937 rng(11);
    constexpr int kStride = 41; // a picture of 40 x 2 with its spare column
    for (int n : kLengths) {
        const auto picture = pixelsFor(rng, 3 * kStride);
        const std::uint32_t* row = picture.data();
        const auto count = static_cast<std::size_t>(n);
        std::vector<std::int32_t> iu(count);
        std::vector<std::uint16_t> f(count), g(count);
        std::vector<const std::uint32_t*> at(count);
        for (std::size_t i = 0; i < count; ++i) {
            iu[i] = std::int32_t(rng() % 40);
            f[i] = std::uint16_t(rng() % 257);
            g[i] = std::uint16_t(rng() % 257);
            at[i] = row + iu[i] + (rng() % 2) * kStride;
        }
        std::vector<std::uint32_t> across(count + 1, 0xDEADBEEFu), both(count + 1, 0xDEADBEEFu);
        pixels::sampleColumns(across.data(), row, 3 * kStride, iu.data(), f.data(), n);
        pixels::sampleBilinear(both.data(), at.data(), kStride, f.data(), g.data(), n);
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(across[i], pixels::lerp(row[iu[i]], row[iu[i] + 1], f[i])) << n << " " << i;
            const std::uint32_t* t = at[i];
            ASSERT_EQ(both[i], pixels::lerp(pixels::lerp(t[0], t[1], f[i]), pixels::lerp(t[kStride], t[kStride + 1], f[i]),
                                            g[i]))
                << n << " " << i;
        }
        EXPECT_EQ(across[count], 0xDEADBEEFu);
        EXPECT_EQ(both[count], 0xDEADBEEFu);
    }
}

// Columns as upright pictures sample them: rising or falling by steps below
// one texel (enlarged), of one (as it is) or more (shrunk), clamped at the
// edges, and in no order at all; every width of run, each way of doing it
// giving the formula's bytes. The texels fill their buffer: a read past the
// readable ones or those the columns ask for would leave it.
TEST(PixelRuns, SampledColumnsInEveryOrderMatchTheFormula)
{
    std::mt19937 rng(5);
    struct Columns {
        const char* what;
        double start, step; // texel of column i: start + i * step, clamped to the picture
    };
    const Columns kinds[] = {{"enlarged", 0.3, 0.5926},   {"enlarged a lot", 3.7, 0.13}, {"as it is", 0.0, 1.0},
                             {"shrunk", 1.2, 1.7},        {"mirrored", 39.6, -0.59},     {"mirrored, shrunk", 39.0, -2.3},
                             {"clamped at both ends", -6.0, 0.8}, {"in no order", -1.0, 0.0}};
    constexpr int kWidth = 40; // texels, the spare one after them
    for (const Columns& kind : kinds)
        for (int n : kLengths) {
            SCOPED_TRACE(std::string(kind.what) + ", " + std::to_string(n) + " columns");
            const auto texels = pixelsFor(rng, kWidth + 1 - 4); // pixelsFor adds four
            ASSERT_EQ(texels.size(), std::size_t(kWidth + 1));
            const std::uint32_t* row = texels.data();
            const auto count = static_cast<std::size_t>(n);
            std::vector<std::int32_t> iu(count);
            std::vector<std::uint16_t> f(count);
            for (std::size_t i = 0; i < count; ++i) {
                const double at = kind.step == 0.0 ? double(rng() % kWidth) : kind.start + double(i) * kind.step;
                iu[i] = std::clamp(std::int32_t(std::floor(at)), 0, kWidth - 1);
                f[i] = std::uint16_t(rng() % 257);
            }
            // Every texel free to read, or the last few only as the columns ask for them.
            for (int readable : {kWidth + 1, kWidth - 5})
                for (pixels::Lanes lanes : {pixels::Lanes::One, pixels::Lanes::Four, pixels::Lanes::Widest}) {
                    std::vector<std::uint32_t> out(count + 1, 0xDEADBEEFu);
                    pixels::sampleColumns(out.data(), row, readable, iu.data(), f.data(), n, lanes);
                    for (std::size_t i = 0; i < count; ++i)
                        ASSERT_EQ(out[i], pixels::lerp(row[iu[i]], row[iu[i] + 1], f[i]))
                            << "lanes " << int(lanes) << ", " << readable << " readable, at " << i;
                    EXPECT_EQ(out[count], 0xDEADBEEFu);
                }
        }
}

TEST(PixelRuns, FinishTintsThenBlendsOrReplaces)
{
    std::mt19937 rng(5);
    // No change, alpha only, colour only, and a tint that clears everything.
    const Tint tints[] = {Tint{}, Tint{255, 255, 255, 128}, Tint{200, 30, 255, 255}, Tint{0, 0, 0, 0}};
    for (int n : kLengths)
        for (const Tint& k : tints)
            for (bool blend : {true, false}) {
                const auto src = pixelsFor(rng, n);
                const auto before = pixelsFor(rng, n);
                // finish() blends onto what the output already holds, so the old pixels are kept
                // for the reference and for the check past the run.
                auto out = before;
                pixels::finish(out.data(), src.data(), n, k, blend);
                for (std::size_t i = 0; i < std::size_t(n); ++i) {
                    const std::uint32_t s = pixels::tint(src[i], k);
                    // Without blending, a pixel whose alpha is 0 after the tint is stored as plain
                    // 0, with no colour bits left: 0x00123456 would become 0.
                    const std::uint32_t want = blend ? pixels::blendOver(s, before[i]) : ((s >> 24) ? s : 0u);
                    ASSERT_EQ(out[i], want) << n << " " << i << (blend ? " blend" : " replace");
                }
                for (std::size_t i = std::size_t(n); i < out.size(); ++i)
                    ASSERT_EQ(out[i], before[i]) << "wrote past the run of " << n;
            }
}

TEST(PixelRuns, FillGivesTheBytesOfFinishingAFlatRun)
{
    std::mt19937 rng(9);
    const Tint tints[] = {Tint{}, Tint{255, 255, 255, 128}, Tint{200, 30, 255, 255}, Tint{0, 0, 0, 0}};
    const std::uint32_t colours[] = {0x96000000u, 0xFF102030u, 0x00FFFFFFu, 0x01FF8040u, 0xFE7F7F7Fu};
    for (int n : kLengths)
        for (const Tint& k : tints)
            for (std::uint32_t c : colours)
                for (bool blend : {true, false}) {
                    const auto before = pixelsFor(rng, n);
                    const std::vector<std::uint32_t> flat(std::size_t(n) + 4, c);
                    auto want = before;
                    pixels::finish(want.data(), flat.data(), n, k, blend);
                    for (pixels::Lanes lanes : {pixels::Lanes::One, pixels::Lanes::Four, pixels::Lanes::Widest}) {
                        auto got = before;
                        pixels::fill(got.data(), c, n, k, blend, lanes);
                        ASSERT_EQ(got, want) << n << " " << std::hex << c << (blend ? " blend" : " replace")
                                             << " lanes " << int(lanes);
                    }
                }
}

} // namespace
