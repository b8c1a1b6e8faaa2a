#include "RenderFixture.hpp"

#include "engine/render/ReadyPixels.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureCache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace rendertest;
using eng::TextureCache;

class TextureCacheTest : public RenderTest {
protected:
    void TearDown() override
    {
        TextureCache::getInstance().forgetReportedMissing();
        RenderTest::TearDown();
    }
};

// 74 bytes: a well-formed PNG whose header claims 40000 x 40000 pixels
// (6.4 GB decoded) over six bytes of picture data.
const std::string kHugeClaimPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
    "\x00\x00\x9c\x40\x00\x00\x9c\x40\x08\x06\x00\x00\x00\x51\x0c\x0e"
    "\x05\x00\x00\x00\x11\x49\x44\x41\x54\x78\x01\x01\x06\x00\xf9\xff"
    "\x00\x00\x00\x00\x00\x00\x00\x06\x00\x01\xac\xd4\x55\xfa\x00\x00"
    "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);

struct BrokenPicture {
    const char* what;
    std::string bytes;
    const char* reason; // in the one log line
};
void PrintTo(const BrokenPicture& p, std::ostream* os) { *os << p.what; }

class BrokenPictureTest : public TextureCacheTest, public ::testing::WithParamInterface<BrokenPicture> {};

// A picture that cannot be decoded is tried once: later uses, in this scene
// or after the scene change empties the cache, get nothing without decoding
// again, until the engine resets.
TEST_P(BrokenPictureTest, IsDecodedOnceAndRememberedAcrossSceneChanges)
{
    const BrokenPicture& p = GetParam();
    writeText(path("broken.png"), p.bytes);
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    cache.removeAllTextures();
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    // Each decoding that fails says why, once.
    EXPECT_EQ(loggedCount(p.reason), 1);

    cache.forgetReportedMissing();
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(loggedCount(p.reason), 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenPictureTest,
                         ::testing::Values(BrokenPicture{"huge", kHugeClaimPng, "40000 x 40000"},
                                           BrokenPicture{"garbage", "not a picture at all", "cannot decode"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The side limit is checked on the header, so a picture at the limit still loads.
TEST_F(TextureCacheTest, PictureAtTheSideLimitLoads)
{
    writeSolidPng(path("tall.png"), 1, 8192, {1, 2, 3, 255});
    eng::Texture2D* t = TextureCache::getInstance().addImage("tall.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsHigh(), 8192);
    EXPECT_TRUE(logged_.empty());
}

namespace rp = eng::ReadyPixels;

// The pixel bytes of an RGBA32 surface, row after row.
std::string pixelsOf(const SDL_Surface& s)
{
    std::string out;
    for (int y = 0; y < s.h; ++y)
        out.append(static_cast<const char*>(s.pixels) + y * s.pitch, std::size_t(s.w) * 4);
    return out;
}

std::string pixelsOf(const eng::Texture2D& t) { return pixelsOf(*t.getSurface()); }

std::string decodedPixels(const std::string& path)
{
    bool opaque = false;
    std::string error;
    SDL_Surface* s = rp::decode(path, opaque, error);
    EXPECT_NE(s, nullptr) << error;
    if (!s)
        return {};
    std::string out = pixelsOf(*s);
    SDL_FreeSurface(s);
    return out;
}

Rgba ramp(int x, int y) { return {std::uint8_t(x * 40), std::uint8_t(y * 50), 200, std::uint8_t(x == 0 ? 0 : 255)}; }

// Ready pixels stored for `png`, made from another picture of the same size
// (so a test can tell which one was read).
void storeReadyPixelsOf(const std::string& png, const std::string& madeFrom)
{
    bool opaque = false;
    std::string error;
    SDL_Surface* s = rp::decode(madeFrom, opaque, error);
    ASSERT_NE(s, nullptr) << error;
    writeText(rp::pathFor(png), rp::encode(*s, opaque, png, 3));
    SDL_FreeSurface(s);
}

using ReadyPixelsTest = TextureCacheTest;

TEST_F(ReadyPixelsTest, AreReadWhileTheyMatchTheirPicture)
{
    writePng(path("a.png"), 6, 4, ramp);
    writePng(path("other.png"), 6, 4, [](int x, int y) { return Rgba{9, 9, 9, 255}; });
    storeReadyPixelsOf(path("a.png"), path("other.png"));
    TextureCache& cache = TextureCache::getInstance();
    eng::Texture2D* t = cache.addImage("a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(pixelsOf(*t), decodedPixels(path("other.png")));
    EXPECT_TRUE(t->isOpaque());

    // The picture replaced: its ready pixels no longer match it.
    cache.removeAllTextures();
    writePng(path("a.png"), 7, 4, ramp);
    t = cache.addImage("a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 7);
    EXPECT_EQ(pixelsOf(*t), decodedPixels(path("a.png")));
    EXPECT_FALSE(t->isOpaque());
}

// Damaged ready pixels are passed over for the picture, silently.
TEST_F(ReadyPixelsTest, DamagedOnesFallBackToThePicture)
{
    writePng(path("a.png"), 6, 4, ramp);
    storeReadyPixelsOf(path("a.png"), path("a.png"));
    const std::string good = *eng::FileUtils::getInstance().getStringFromFile(rp::pathFor(path("a.png")));
    auto patched = [&](std::size_t at, std::uint32_t v) {
        std::string b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    const std::string cases[] = {
        good.substr(0, good.size() - 3), // cut short
        good + "x",                      // trailing bytes
        patched(0, 0x58585858),          // not ready pixels
        patched(4, 2),                   // another version
        patched(8, 9000),                // wider than the limit
        patched(8, 5),                   // not the width the payload holds
        good.substr(0, 44) + std::string(good.size() - 44, '\x7f'), // payload not zstd
    };
    TextureCache& cache = TextureCache::getInstance();
    for (const std::string& bytes : cases) {
        writeText(rp::pathFor(path("a.png")), bytes);
        cache.removeAllTextures();
        eng::Texture2D* t = cache.addImage("a.png");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPixelsWide(), 6);
        EXPECT_EQ(pixelsOf(*t), decodedPixels(path("a.png")));
    }
    EXPECT_TRUE(logged_.empty());
}

// The build stores ready pixels beside the pack's pictures; they hold exactly
// what decoding the picture gives (a sample of them, every 25th).
TEST(ReadyPixelsPack, HoldWhatDecodingThePicturesGives)
{
    std::vector<std::string> pngs;
    for (const auto& e : std::filesystem::recursive_directory_iterator(DORV_GENERATED_RESOURCES))
        if (e.path().extension() == ".png")
            pngs.push_back(e.path().string());
    std::sort(pngs.begin(), pngs.end());
    ASSERT_GT(pngs.size(), 100u);
    for (std::size_t i = 0; i < pngs.size(); i += 25) {
        bool opaque = false, decodedOpaque = false;
        SDL_Surface* ready = rp::load(pngs[i], opaque);
        ASSERT_NE(ready, nullptr) << pngs[i] << ": no ready pixels, or stale";
        std::string error;
        SDL_Surface* decoded = rp::decode(pngs[i], decodedOpaque, error);
        ASSERT_NE(decoded, nullptr) << error;
        EXPECT_EQ(ready->w, decoded->w);
        EXPECT_EQ(ready->h, decoded->h);
        EXPECT_EQ(opaque, decodedOpaque) << pngs[i];
        EXPECT_TRUE(pixelsOf(*ready) == pixelsOf(*decoded)) << pngs[i];
        SDL_FreeSurface(ready);
        SDL_FreeSurface(decoded);
    }
}

} // namespace
