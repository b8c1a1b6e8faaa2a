/*
 * Draws small node trees with a headless renderer and compares single output pixels with values
 * worked out by hand. A test hangs nodes under root, calls drawFrame to run beginFrame, visit and
 * present, and then reads pixels back. Design y grows upwards while pixel rows grow downwards, so
 * on the fixture's 200 x 200 output a design height y lies at row 200 - y. The letterbox test
 * replaces the fixture's renderer with one of another shape.
 */
#include "RenderFixture.hpp"

#include "engine/render/DrawNode.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteBatchNode.hpp"
#include "engine/scene/Node.hpp"

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace eng;

namespace {

struct Px {
    int r, g, b;
};

// readPixel packs red into the top byte, then green, blue and alpha; alpha is dropped here.
Px at(const Renderer& r, int x, int y)
{
    const std::uint32_t v = r.readPixel(x, y);
    return {int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff)};
}

void expectNear(const Renderer& r, int x, int y, Px want, int tolerance = 3)
{
    const Px got = at(r, x, y);
    EXPECT_TRUE(std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                std::abs(got.b - want.b) <= tolerance)
        << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b << "), want ("
        << want.r << ", " << want.g << ", " << want.b << ")";
}

// A 40 x 20 picture: left half white, right half cyan.
class RendererTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        rendertest::writePng(path("Half.png"), 40, 20, [](int x, int) {
            return x < 20 ? rendertest::Rgba{255, 255, 255, 255} : rendertest::Rgba{0, 255, 255, 255};
        });
        rendertest::writeSolidPng(path("Red.png"), 10, 10, {255, 0, 0, 255});
        renderer = Renderer::createHeadless(200, 200);
        ASSERT_NE(renderer, nullptr);
        // Output and design area are the same size, so one design unit is one pixel and the tests
        // need no scaling.
        renderer->setDesignResolution(Size(200, 200));
        root = Node::create();
    }

    // The default background's blue of 0.2 reads back as 0.2 x 255 = 51, the {0, 0, 51} that tests
    // expect wherever nothing was drawn.
    void drawFrame(const Color4F& bg = Color4F(0.f, 0.f, 0.2f, 1.f))
    {
        renderer->beginFrame(bg);
        root->visit(*renderer, AffineTransform::identity());
        renderer->present();
    }

    std::unique_ptr<Renderer> renderer;
    // Holding a reference keeps the tree alive for the whole test, whatever the autorelease pool
    // lets go.
    RefPtr<Node> root;
};

TEST_F(RendererTest, TintedRotatedSpriteLandsWhereItMust)
{
    Sprite* s = Sprite::create("Half.png");
    s->setPosition(100, 100);
    s->setRotation(90.f); // clockwise: the picture's left half ends up on top
    s->setColor(Color3B(255, 200, 100));
    root->addChild(s);
    drawFrame();

    // Design y = 100..120 (left half, tinted white) is pixel rows 80..100.
    expectNear(*renderer, 100, 85, {255, 200, 100});
    // The turned picture covers x 90..110 and rows 80..120, so this point and (105, 105) sit 5
    // pixels inside, on either side of the colour border at row 100.
    expectNear(*renderer, 95, 95, {255, 200, 100});
    // The right half (cyan x tint) below it.
    expectNear(*renderer, 100, 115, {0, 200, 100});
    expectNear(*renderer, 105, 105, {0, 200, 100});
    // Outside the turned picture: the background, though the unturned one would cover it.
    expectNear(*renderer, 85, 100, {0, 0, 51});
    // x = 115 is outside the turned picture's 90..110 but inside the 80..120 it would cover
    // unturned.
    expectNear(*renderer, 115, 100, {0, 0, 51});
    expectNear(*renderer, 100, 75, {0, 0, 51});
}

TEST_F(RendererTest, ScaleAnchorOpacityAndZOrder)
{
    Sprite* low = Sprite::create("Half.png");
    low->setAnchorPoint(Vec2(0.f, 0.f));
    low->setPosition(20, 20);
    low->setScale(2.f, 1.f); // 80 x 20 at design (20..100, 20..40)
    Sprite* high = Sprite::create("Red.png");
    high->setPosition(50, 30);
    // 128 / 255 is about a half: over white, green and blue drop to 255 x 127 / 255 = 127 while
    // red stays at 255.
    high->setOpacity(128);
    root->addChild(high, 5);
    root->addChild(low, 1);
    drawFrame(Color4F(0.f, 0.f, 0.f, 1.f));

    // The stretched picture covers rows 160..180 and changes from white to cyan at x = 60, so x =
    // 25 and x = 95 test one half each.
    expectNear(*renderer, 25, 170, {255, 255, 255});
    expectNear(*renderer, 95, 170, {0, 255, 255});
    // Half-transparent red over white, drawn on top despite being added first.
    expectNear(*renderer, 50, 170, {255, 127, 127}, 4);
    // Row 185 is design y = 15, just below the lower sprite's bottom edge at y = 20.
    expectNear(*renderer, 25, 185, {0, 0, 0});

    // Invisible and fully transparent nodes draw nothing.
    high->setVisible(false);
    low->setOpacity(0);
    drawFrame(Color4F(0.f, 0.f, 0.f, 1.f));
    expectNear(*renderer, 50, 170, {0, 0, 0});
    // The previous frame drew both sprites, so a zero also shows that the count starts again with
    // each frame.
    EXPECT_EQ(renderer->getDrawCount(), 0u) << "nothing but the background";
}

TEST_F(RendererTest, ShowAllLetterboxKeepsTheDesignAreaWholeAndClipped)
{
    renderer = Renderer::createHeadless(100, 300);
    renderer->setDesignResolution(Size(200, 200)); // scale 0.5, bars of 100 px above and below
    Sprite* s = Sprite::create("Red.png");
    s->setAnchorPoint(Vec2(0.f, 0.f));
    // 10 x 40 = 400 units, twice the design area's side, so without clipping the red would run
    // into both bars.
    s->setScale(40.f); // far larger than the design area
    s->setPosition(0, 0);
    root->addChild(s);
    drawFrame();
    // The bars are black and not the frame's background, whose blue of 51 is far beyond the
    // tolerance.
    expectNear(*renderer, 50, 50, {0, 0, 0});     // upper bar
    expectNear(*renderer, 50, 250, {0, 0, 0});    // lower bar
    expectNear(*renderer, 50, 150, {255, 0, 0});  // inside
}

TEST_F(RendererTest, SegmentsDrawWithRadiusAndColour)
{
    DrawNode* d = DrawNode::create();
    // With a radius of 1.5 the line covers y 98.5..101.5 and, even with round ends, starts no
    // further left than x = 18.5. Row 95 and x = 10 therefore stay white.
    d->drawSegment(Vec2(20, 100), Vec2(180, 100), 1.5f, Color4F(0.6f, 0.2f, 0.2f, 1.f));
    root->addChild(d);
    drawFrame(Color4F(1.f, 1.f, 1.f, 1.f));
    expectNear(*renderer, 100, 100, {153, 51, 51}, 6);
    expectNear(*renderer, 100, 95, {255, 255, 255});
    expectNear(*renderer, 10, 100, {255, 255, 255});
    // The node stays in the tree; only its segments go, so the next frame shows bare background.
    d->clear();
    drawFrame(Color4F(1.f, 1.f, 1.f, 1.f));
    expectNear(*renderer, 100, 100, {255, 255, 255});
}

TEST_F(RendererTest, BatchNodeHoldsMoreTilesThanItsCapacity)
{
    // Room for 29 is asked for and 40 tiles are added, so the batch has to accept children beyond
    // that number.
    SpriteBatchNode* batch = SpriteBatchNode::create("Red.png", 29);
    ASSERT_NE(batch->getTexture(), nullptr);
    // 20 x 2 tiles of 10 x 10 centred at ((2j + 1) 5, (2r + 1) 5).
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 20; ++j) {
            Sprite* tile = Sprite::createWithTexture(batch->getTexture());
            tile->setPosition(float(2 * j + 1) * 5.f, float(2 * r + 1) * 5.f);
            batch->addChild(tile);
        }
    root->addChild(batch, 10);
    drawFrame();
    // Each tile counts as a draw of its own; batching does not merge them in this count.
    EXPECT_EQ(renderer->getDrawCount(), 40u);
    // Design (195, 15) is the centre of the last tile added, j = 19 and r = 1. The tiles fill rows
    // 180..199, so row 175 below is background.
    expectNear(*renderer, 195, 185, {255, 0, 0});
    expectNear(*renderer, 5, 199, {255, 0, 0});
    expectNear(*renderer, 100, 175, {0, 0, 51});
}

TEST_F(RendererTest, SavedPngHoldsTheFrameAndRepeatsExactly)
{
    Sprite* s = Sprite::create("Half.png");
    s->setPosition(60, 140);
    s->setRotation(30.f);
    s->setColor(Color3B(10, 200, 30));
    root->addChild(s);
    drawFrame();
    ASSERT_TRUE(renderer->savePng(path("a.png")));
    drawFrame();
    ASSERT_TRUE(renderer->savePng(path("b.png")));

    SDL_Surface* a = IMG_Load(path("a.png").c_str());
    SDL_Surface* b = IMG_Load(path("b.png").c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // IMG_Load picks the pixel format from the file, so both pictures are brought to the same byte
    // order before comparing.
    SDL_Surface* ra = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* rb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(ra->w, 200);
    ASSERT_EQ(ra->h, 200);
    bool same = true;
    // Only the 200 x 4 bytes of real pixels in a row are compared, as padding up to the pitch has
    // no defined content.
    for (int y = 0; y < 200 && same; ++y)
        same = std::memcmp(static_cast<char*>(ra->pixels) + y * ra->pitch,
                           static_cast<char*>(rb->pixels) + y * rb->pitch, 200 * 4) == 0;
    EXPECT_TRUE(same) << "two draws of the same tree differ";
    // Pixel (60, 60) is the sprite's centre, design (60, 140). Its bytes are packed in readPixel's
    // order, so file and frame must agree exactly, alpha included.
    const auto* p = static_cast<const std::uint8_t*>(ra->pixels) + 60 * ra->pitch + 60 * 4;
    EXPECT_EQ(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3],
              renderer->readPixel(60, 60));
    for (SDL_Surface* x : {a, b, ra, rb})
        SDL_FreeSurface(x);

    // A missing folder makes savePng return false; it does not create the folder.
    EXPECT_FALSE(renderer->savePng(path("no-such-dir/c.png")));
}

} // namespace
