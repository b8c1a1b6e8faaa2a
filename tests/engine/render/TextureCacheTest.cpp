#include "RenderFixture.hpp"

#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureCache.hpp"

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

} // namespace
