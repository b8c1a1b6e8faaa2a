// Upright and mirrored pictures take shortcuts: the parts of their rows that
// mix only opaque pixels go straight to the output, and a row equal to its
// neighbour is neither mixed with it nor sampled again. The bytes must be
// those of the general way (sample every row, mix, then lay over), for
// pictures whose rows hold opaque, see-through and half-see-through runs and
// plain stretches of equal rows, at several scales, offsets and mirrors,
// blended and not, whole pictures and sheet frames.
#include "engine/render/SoftwarePicture.hpp"
#include "engine/render/SoftwareQuad.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace eng;

namespace {

using Texel = std::function<std::uint32_t(int x, int y, std::mt19937& rng)>;

std::unique_ptr<SoftwarePicture> makePicture(int w, int h, const Texel& texel)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(s, nullptr);
    std::mt19937 rng(11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = texel(x, y, rng);
    auto p = SoftwarePicture::fromSurface(*s, "test");
    SDL_FreeSurface(s);
    return p;
}

std::uint32_t colour(std::mt19937& rng, std::uint32_t alpha) { return (alpha << 24) | (rng() & 0x00FFFFFFu); }

// A card: see-through corners, a half-see-through rim, an opaque inside.
std::uint32_t card(int x, int y, std::mt19937& rng)
{
    const int w = 53, h = 41, r = 6;
    const int dx = std::max({r - x, x - (w - 1 - r), 0}), dy = std::max({r - y, y - (h - 1 - r), 0});
    const int d2 = dx * dx + dy * dy;
    if (d2 > r * r)
        return colour(rng, 0);
    if (d2 > (r - 2) * (r - 2) || x == 0 || y == 0 || x == w - 1 || y == h - 1)
        return colour(rng, 90 + rng() % 100);
    return colour(rng, 255);
}

// Runs of every kind along each row, their lengths and places changing from row to row.
std::uint32_t stripes(int x, int y, std::mt19937& rng)
{
    const int kind = ((x + 3 * y) / (3 + y % 5)) % 4;
    return colour(rng, kind == 0 ? 0u : kind == 3 ? 1u + rng() % 254u : 255u);
}

// Stretches of one to six equal rows, each row of runs of every kind.
std::uint32_t plainStretches(int x, int y, std::mt19937&)
{
    const int lengths[] = {1, 3, 2, 6, 1, 4, 5, 2, 1, 1, 6, 3};
    int stretch = 0, rows = lengths[0];
    while (rows <= y)
        rows += lengths[++stretch % 12];
    std::mt19937 rowRng(std::uint32_t(stretch * 131 + x));
    const int kind = (x / (2 + stretch % 4)) % 3;
    return colour(rowRng, kind == 0 ? 255u : kind == 1 ? 0u : 1u + rowRng() % 254u);
}

struct Case {
    const char* what;
    float sx, sy, x, y; // node-to-output scale and the picture's top-left corner in output pixels
};

const Case kCases[] = {
    {"unit, whole pixels", 1.f, 1.f, 7.f, 5.f},
    {"unit across, between rows", 1.f, 1.f, 7.f, 5.37f},
    {"between columns", 1.f, 1.f, 7.61f, 5.f},
    {"mirrored, whole pixels", -1.f, 1.f, 70.f, 5.f},
    {"enlarged as the phone's title", 1.6875f, 1.6875f, 3.3f, 2.7f},
    {"enlarged more down than across", 2.5f, 3.25f, 1.2f, 0.4f},
    {"enlarged and mirrored", -2.2f, 1.9f, 130.f, 3.f},
    {"shrunk", 0.61f, 0.73f, 4.4f, 6.6f},
    {"shrunk and mirrored", -0.8f, 0.55f, 60.f, 2.f},
    {"shrunk across, enlarged down", 0.7f, 2.1f, 9.f, 1.f},
    {"enlarged, upside down", 1.9f, -2.3f, 5.f, 120.f},
    {"enlarged, mirrored both ways", -2.4f, -1.7f, 140.f, 90.f},
};

// Output of `picture` (part `tex`) drawn through a case onto a patterned
// background, blended or put in place.
std::vector<std::uint32_t> draw(const SoftwarePicture& picture, const Rect& tex, const Case& c, bool blend)
{
    const int w = 150, h = 150;
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    // Node space: (0, 0)-(tex size), y up; output y down.
    const AffineTransform m{c.sx, 0.f, 0.f, -c.sy, c.x, c.y + c.sy * tex.size.height};
    SoftwareBlock block;
    block.pixels = out.data();
    block.pitch = w * 4;
    block.width = w;
    block.height = h;
    block.blend = blend;
    EXPECT_TRUE(drawSoftwareQuad(picture, false, tex, tex.size, m, Color3B::white(), 255, block));
    return out;
}

TEST(SoftwareQuadOpaqueRuns, DrawnStraightGiveTheBytesOfTheGeneralWay)
{
    struct Picture {
        const char* what;
        int w, h;
        Texel texel;
        Rect tex;
    };
    const Picture pictures[] = {
        {"card", 53, 41, card, Rect(0, 0, 53, 41)},
        {"stripes", 47, 38, stripes, Rect(0, 0, 47, 38)},
        {"stripes, a sheet frame", 47, 38, stripes, Rect(5, 4, 31, 27)},
        {"plain stretches", 45, 40, plainStretches, Rect(0, 0, 45, 40)},
        {"plain stretches, a sheet frame", 45, 40, plainStretches, Rect(3, 5, 37, 30)},
        {"opaque but one texel", 40, 30,
         [](int x, int y, std::mt19937& rng) { return colour(rng, x == 17 && y == 9 ? 128u : 255u); },
         Rect(0, 0, 40, 30)},
    };
    for (const Picture& pic : pictures) {
        auto fast = makePicture(pic.w, pic.h, pic.texel);
        auto general = makePicture(pic.w, pic.h, pic.texel);
        ASSERT_TRUE(fast && general);
        ASSERT_GT(fast->opaqueTo(pic.h / 2), fast->opaqueFrom(pic.h / 2)) << pic.what << ": no opaque run";
        general->forgetShortcuts();
        for (const Case& c : kCases)
            for (bool blend : {true, false}) {
                SCOPED_TRACE(std::string(pic.what) + ", " + c.what + (blend ? ", blended" : ", in place"));
                const auto want = draw(*general, pic.tex, c, blend);
                const auto got = draw(*fast, pic.tex, c, blend);
                int wrong = 0;
                for (std::size_t i = 0; i < want.size(); ++i)
                    if (got[i] != want[i] && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << i % 150 << ", " << i / 150 << ": " << std::hex << got[i]
                                      << ", want " << want[i];
                EXPECT_EQ(wrong, 0);
            }
    }
}

// The runs found: the longest run of opaque pixels of each row, the spare
// column (a copy of the last) counted with it.
TEST(SoftwareQuadOpaqueRuns, LongestOpaqueRunOfEachRow)
{
    const std::vector<std::string> rows = {"..##.####.", "##########", ".........."};
    auto p = makePicture(10, 3, [&](int x, int y, std::mt19937&) {
        return rows[std::size_t(y)][std::size_t(x)] == '#' ? 0xFF102030u : 0x80102030u;
    });
    ASSERT_TRUE(p);
    EXPECT_EQ(p->opaqueFrom(0), 5);
    EXPECT_EQ(p->opaqueTo(0), 9);
    EXPECT_EQ(p->opaqueFrom(1), 0);
    EXPECT_EQ(p->opaqueTo(1), 11); // the spare column too
    EXPECT_EQ(p->opaqueTo(2), p->opaqueFrom(2));
    EXPECT_EQ(p->opaqueTo(3), p->opaqueFrom(3)); // the spare row copies the last
}

} // namespace
