#include "RenderFixture.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

#include <cstdlib>
#include <memory>

using namespace eng;

namespace {

struct Px {
    int r, g, b;
};

::testing::AssertionResult pixelNear(const Renderer& r, int x, int y, Px want, int tolerance = 4)
{
    const std::uint32_t v = r.readPixel(x, y);
    const Px got{int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff)};
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g
                                         << ", " << got.b << "), want (" << want.r << ", " << want.g << ", "
                                         << want.b << ")";
}

const Color4F kRed(1.f, 0.f, 0.f, 1.f);
const Color4F kBlue(0.f, 0.f, 1.f, 1.f);
const Color4F kBlack(0.f, 0.f, 0.f, 1.f);

// 200 x 200 design area on a 100 x 300 output: scale 0.5, bars of 100 px above and below.
class RendererLayerTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        rendertest::writeSolidPng(path("Blue.png"), 10, 10, {0, 0, 255, 255});
        renderer = Renderer::createHeadless(100, 300);
        ASSERT_NE(renderer, nullptr);
        renderer->setDesignResolution(Size(200, 200));
    }
    void fill(const Color4F& c) { renderer->drawSolidRect(Rect(0, 0, 200, 200), c, AffineTransform::identity()); }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererLayerTest, LayerLiesOverTheFrameWithItsOpacityInsideTheDesignArea)
{
    renderer->beginFrame(kBlack);
    fill(kRed);
    ASSERT_TRUE(renderer->beginLayer(kBlack));
    EXPECT_EQ(renderer->getLayerDepth(), 1u);
    // A picture far larger than the design area: the layer keeps the frame's clip.
    Sprite* s = Sprite::create("Blue.png");
    ASSERT_NE(s, nullptr);
    s->setScale(100.f);
    s->setPosition(100, 100);
    s->visit(*renderer, AffineTransform::identity());
    renderer->endLayer(0.25f);
    renderer->present();
    EXPECT_EQ(renderer->getLayerDepth(), 0u);
    EXPECT_TRUE(pixelNear(*renderer, 50, 150, {191, 0, 64}));
    EXPECT_TRUE(pixelNear(*renderer, 50, 100, {191, 0, 64})) << "first row of the design area";
    EXPECT_TRUE(pixelNear(*renderer, 50, 99, {0, 0, 0})) << "upper bar";
    EXPECT_TRUE(pixelNear(*renderer, 50, 200, {0, 0, 0})) << "lower bar";
    EXPECT_EQ(renderer->getDrawCount(), 3u) << "red, blue and the layer itself";
}

TEST_F(RendererLayerTest, LayersStartFromTheirFillNestAndVanishAtOpacityZero)
{
    const struct {
        float outer, inner;
        Px want;
    } cases[] = {
        // The outer layer starts black with the left half blue; the inner one is red.
        {1.f, 1.f, {255, 0, 0}},
        {1.f, 0.5f, {128, 0, 0}},
        {0.5f, 0.5f, {191, 0, 0}}, // over the red frame: 0.5 red + 0.5 (0.5 red + 0.5 black)
        {0.f, 1.f, {255, 0, 0}},   // nothing of the outer layer reaches the frame
    };
    for (const auto& c : cases) {
        renderer->beginFrame(kBlack);
        fill(kRed);
        ASSERT_TRUE(renderer->beginLayer(kBlack));
        renderer->drawSolidRect(Rect(0, 0, 100, 200), kBlue, AffineTransform::identity());
        ASSERT_TRUE(renderer->beginLayer(kBlack));
        EXPECT_EQ(renderer->getLayerDepth(), 2u);
        renderer->drawSolidRect(Rect(100, 0, 100, 200), kRed, AffineTransform::identity());
        renderer->endLayer(c.inner);
        renderer->endLayer(c.outer);
        renderer->present();
        EXPECT_TRUE(pixelNear(*renderer, 75, 150, c.want)) << c.outer << " / " << c.inner;
        // The inner layer's black fill covers the outer one's blue.
        EXPECT_TRUE(pixelNear(*renderer, 25, 150, {int(255.f * (1.f - c.outer) + 0.5f), 0,
                                                   int(255.f * c.outer * (1.f - c.inner) + 0.5f)}))
            << c.outer << " / " << c.inner;
    }

    // Misuse is logged, and a frame left with a layer open starts clean.
    renderer->endLayer(1.f);
    EXPECT_EQ(loggedCount("no layer is open"), 1);
    ASSERT_TRUE(renderer->beginLayer(kBlue));
    renderer->beginFrame(kBlack);
    EXPECT_EQ(renderer->getLayerDepth(), 0u);
    fill(kRed);
    renderer->present();
    EXPECT_TRUE(pixelNear(*renderer, 50, 150, {255, 0, 0}));
}

} // namespace
