// Rectangles from resource files and from node transforms that lie outside
// their pictures, overflow int or are not numbers at all: loading refuses the
// frames, and drawing never reads or writes outside a buffer (the sanitizer
// build turns any such access into a failure).
#include "RenderFixture.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"

#include <climits>
#include <limits>
#include <memory>

using namespace eng;
using rendertest::FrameRect;
using rendertest::sheetXml;

namespace {

// The largest int: adding so much as 1 to it, as a right edge of x + width would with x = 1, no
// longer fits int.
constexpr int kMax = INT_MAX;

// Gives each test a solid red 64 x 32 sheet and a headless renderer whose 120 x 120 pixels match
// the design size, so one design unit is one pixel. The tests probe (60, 60), the middle of the
// frame, which is the same place whether rows count from the top or the bottom.
class UntrustedRectTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        // The base goes first: the lines below write through the path() inherited from it.
        RenderTest::SetUp();
        rendertest::writeSolidPng(path("Sheet.png"), 64, 32, {255, 0, 0, 255});
        renderer = Renderer::createHeadless(120, 120);
        // A failed ASSERT leaves SetUp at once, and gtest then skips the test body, so the tests
        // may use `renderer` without checking it.
        ASSERT_NE(renderer, nullptr);
        renderer->setDesignResolution(Size(120, 120));
    }

    // Draws one whole frame on opaque blue, so a pixel that still reads blue was not painted. With
    // `inLayer` the node goes through a green layer that is put back with 0.5; when beginLayer
    // returns false the node is drawn straight into the frame and endLayer is not called.
    void draw(Node& node, bool inLayer = false)
    {
        renderer->beginFrame(Color4F(0.f, 0.f, 1.f, 1.f));
        if (inLayer && renderer->beginLayer(Color4F(0.f, 1.f, 0.f, 1.f))) {
            node.visit(*renderer, AffineTransform::identity());
            renderer->endLayer(0.5f);
        } else {
            node.visit(*renderer, AffineTransform::identity());
        }
        renderer->present();
    }

    std::unique_ptr<Renderer> renderer;
};

// `name` becomes part of the test's name; the frame carries its own name, which the sheet and the
// log line use.
struct BadFrame {
    const char* name;
    FrameRect frame;
};
// gtest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const BadFrame& b, std::ostream* os) { *os << b.name; }

class UntrustedSheetTest : public UntrustedRectTest, public ::testing::WithParamInterface<BadFrame> {};

TEST_P(UntrustedSheetTest, SheetIsRefusedNamingFileAndFrame)
{
    // A valid frame comes first in the sheet, so the count of 0 below shows that one bad frame
    // refuses the whole sheet and leaves nothing of it in the cache.
    const FrameRect& bad = GetParam().frame;
    rendertest::writeText(path("Bad.plist"), sheetXml("Sheet.png", {{"Good0000", 0, 0, 8, 8}, bad}));
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("Bad.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
    EXPECT_GE(loggedCount("Bad.plist: frame \"" + bad.name + "\""), 1) << "no log line names file and frame";

    // A sprite asking for the frame is empty and draws nothing.
    RefPtr<Node> root = Node::create();
    Sprite* s = Sprite::createWithSpriteFrameName(bad.name);
    // The sprite must exist even though its frame does not, since callers use the pointer right
    // away.
    ASSERT_NE(s, nullptr);
    s->setPosition(60, 60);
    root->addChild(s);
    draw(*root);
    // Pixels read as 0xRRGGBBAA: this is the blue of beginFrame, untouched.
    EXPECT_EQ(renderer->readPixel(60, 60), 0x0000FFFFu);
}

// The first four cases overflow int when place and size are added. The last two miss the 64 x 32
// picture by a single pixel without overflowing: 60 + 5 = 65 columns and 31 + 2 = 33 rows. The
// lambda's result goes into the test name, so the names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, UntrustedSheetTest,
    ::testing::Values(BadFrame{"WidthOverflows", {"Bad0000", 1, 0, kMax, 8}},
                      BadFrame{"HeightOverflows", {"Bad0000", 0, 1, 8, kMax}},
                      BadFrame{"BothAtTheLimit", {"Bad0000", kMax, kMax, kMax, kMax}},
                      BadFrame{"PlaceAtTheLimit", {"Bad0000", kMax, 0, 1, 1}},
                      BadFrame{"OneColumnTooWide", {"Bad0000", 60, 0, 5, 8}},
                      BadFrame{"OneRowTooHigh", {"Bad0000", 0, 31, 8, 2}}),
    [](const ::testing::TestParamInfo<BadFrame>& i) { return std::string(i.param.name); });

TEST_F(UntrustedRectTest, FramesUpToThePictureEdgeStillLoad)
{
    // The limit itself is allowed: the first frame is the whole picture, the second its last
    // pixel, with 63 + 1 = 64 and 31 + 1 = 32.
    rendertest::writeText(path("Edge.plist"), sheetXml("Sheet.png", {{"Edge0000", 0, 0, 64, 32},
                                                                       {"Edge0001", 63, 31, 1, 1}}));
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("Edge.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameCount(), 2u);
}

// Picture parts and node transforms no loader checks (a frame made by hand,
// a scale run wild): every float the renderer turns into a pixel position.
TEST_F(UntrustedRectTest, HostileRectanglesAndTransformsDrawWithinTheBuffers)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A float cannot hold 2147483647, so this rounds to 2147483648, already one above what int can
    // take.
    const float huge = 2147483647.f;
    Texture2D* picture = TextureCache::getInstance().addImage("Sheet.png");
    ASSERT_NE(picture, nullptr);
    // The last two parts are ordinary numbers: one lies wholly outside the picture, the other is
    // valid and so meets the wild transforms with real pixels to draw.
    const Rect parts[] = {
        {1.f, 0.f, huge, 8.f},   {0.f, 1.f, 8.f, huge},     {huge, huge, huge, huge}, {-huge, -huge, huge, huge},
        {nan, 0.f, 8.f, 8.f},    {0.f, 0.f, nan, nan},      {inf, 0.f, 8.f, 8.f},     {-inf, -inf, inf, inf},
        {0.f, 0.f, 1e30f, 8.f},  {100.f, 100.f, 8.f, 8.f}, {0.f, 0.f, 8.f, 8.f},
    };
    struct Place {
        float x, y, scaleX, scaleY, rotation;
    };
    const Place places[] = {
        {60.f, 60.f, 1.f, 1.f, 0.f},      {60.f, 60.f, -1.f, 1.f, 0.f},    {60.f, 60.f, 1.f, 1.f, 30.f},
        {60.f, 60.f, 1e9f, 1e9f, 0.f},    {60.f, 60.f, 1e30f, 1e30f, 45.f}, {huge, -huge, 1.f, 1.f, 0.f},
        {nan, nan, 1.f, 1.f, 0.f},        {60.f, 60.f, inf, inf, 0.f},     {60.f, 60.f, nan, 1.f, 0.f},
        {60.f, 60.f, 1.f, 1.f, nan},      {inf, -inf, 1.f, 1.f, 10.f},     {60.f, 60.f, 1e-30f, 1e30f, 0.f},
    };
    // 11 parts at 12 places, with and without a layer, make 264 frames. Nothing is said about
    // their pixels; the point is that each one finishes without a bad access.
    for (bool inLayer : {false, true})
        for (const Rect& part : parts)
            for (const Place& at : places) {
                // Names the combination in the output of a failure inside this pass.
                SCOPED_TRACE(testing::Message() << "part " << part.origin.x << "," << part.origin.y << " "
                                                << part.size.width << "x" << part.size.height << " at " << at.x
                                                << "," << at.y << " scale " << at.scaleX << "," << at.scaleY
                                                << " turn " << at.rotation << (inLayer ? " in a layer" : ""));
                RefPtr<Node> root = Node::create();
                Sprite* s = Sprite::createWithTexture(picture, part);
                ASSERT_NE(s, nullptr);
                s->setPosition(at.x, at.y);
                s->setScaleX(at.scaleX);
                s->setScaleY(at.scaleY);
                s->setRotation(at.rotation);
                root->addChild(s);
                draw(*root, inLayer);
                // Empties the pool on every pass, so released objects do not pile up until the end
                // of the test.
                AutoreleasePool::current().drain();
            }
    // The renderer still draws a sane picture afterwards.
    RefPtr<Node> root = Node::create();
    // The same renderer is used on purpose: state left behind by the wild frames, such as a layer
    // still open, would show in this plain red square on blue.
    Sprite* s = Sprite::createWithTexture(picture, Rect(0.f, 0.f, 8.f, 8.f));
    s->setPosition(60, 60);
    root->addChild(s);
    draw(*root);
    EXPECT_EQ(renderer->readPixel(60, 60), 0xFF0000FFu);
    EXPECT_EQ(renderer->readPixel(10, 10), 0x0000FFFFu);
}

} // namespace
