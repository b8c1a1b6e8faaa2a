/*
 * Compares fonts taken from the cache, where two sizes of one file share a face, with fonts opened
 * separately at the same sizes. Metrics, measured boxes and rendered bytes must agree while the
 * two sizes are used in turn, so a size left set on the shared face by the other font would show
 * as a difference.
 */
#include "TextTestSupport.hpp"

#include "engine/text/FontCache.hpp"
#include "engine/text/TrueTypeFont.hpp"

#include <SDL.h>

#include <string>

namespace {

using texttest::TextTest;

// Takes over the surface and frees it; null gives an empty string. Expects 4 bytes per pixel.
std::string pixels(SDL_Surface* s)
{
    std::string out;
    if (!s)
        return out;
    // Copies w * 4 bytes of each row and leaves out the padding up to the pitch, whose content
    // could differ between equal pictures.
    for (int y = 0; y < s->h; ++y)
        out.append(static_cast<const char*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return out;
}

// Sizes of one file share an open face; used in turn, each still measures and
// draws as a font opened at that size alone.
TEST_F(TextTest, SizesOfOneFileShareAFaceAndKeepTheirOwnMetrics)
{
    eng::FontCache& cache = eng::FontCache::getInstance();
    const auto small = cache.getFont(DORV_SYSTEM_FONT, 18);
    const auto large = cache.getFont(DORV_SYSTEM_FONT, 47);
    ASSERT_TRUE(small && large);
    const auto ownSmall = eng::TrueTypeFont::open(DORV_SYSTEM_FONT, 18);
    const auto ownLarge = eng::TrueTypeFont::open(DORV_SYSTEM_FONT, 47);
    ASSERT_TRUE(ownSmall && ownLarge);
    EXPECT_EQ(large->getFaceIndex(), ownLarge->getFaceIndex());
    EXPECT_EQ(large->getFamilyName(), ownLarge->getFamilyName());
    const std::vector<std::string> lines = {"가나다 Boxing", "ㄱㄴ"};
    // The second round returns to the small size after the large one has used the face, which a
    // single round would not cover.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [shared, own] : {std::pair(small, ownSmall), std::pair(large, ownLarge)}) {
            EXPECT_EQ(shared->getHeight(), own->getHeight());
            EXPECT_EQ(shared->getLineSkip(), own->getLineSkip());
            int w = 0, h = 0, ow = 0, oh = 0;
            shared->measure(lines, w, h);
            own->measure(lines, ow, oh);
            EXPECT_EQ(w, ow);
            EXPECT_EQ(h, oh);
            EXPECT_EQ(pixels(shared->render(lines, w, h, eng::TextHAlignment::Center)),
                      pixels(own->render(lines, ow, oh, eng::TextHAlignment::Center)));
        }
    }
    // One entry per size; the fonts opened directly do not count.
    EXPECT_EQ(cache.getFontCount(), 2u);
    // A size of 0 gives null.
    EXPECT_EQ(cache.getFont(DORV_SYSTEM_FONT, 0), nullptr);
    EXPECT_TRUE(small->measureLine("가") > 0);
}

} // namespace
