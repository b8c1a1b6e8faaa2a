// The software path's pictures against a reference worked out independently:
// every output pixel is mapped back into the picture with the node's own
// transform; where that lands well inside one coloured cell of the picture the
// frame must show exactly that colour, where it lands well outside the quad the
// frame must show the background. Mirrored, turned, scaled, tinted and sheet
// frames, headless and inside an off-screen layer.
#include "RenderFixture.hpp"

#include "engine/render/DrawNode.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Node.hpp"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr int kOut = 240;
constexpr int kCell = 8;          // picture cells of 8 x 8 texels
constexpr int kPicW = 32, kPicH = 24;

// A picture of 4 x 3 cells, each its own colour, so a mirror or a turn moves
// colours to places a reference can check.
rendertest::Rgba cellColour(int cx, int cy)
{
    return {std::uint8_t(40 + 60 * cx), std::uint8_t(30 + 90 * cy), std::uint8_t((cx + cy) % 2 ? 220 : 20), 255};
}

struct Pose {
    const char* what;
    float rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    Color3B tint = Color3B::white();
};

class SoftwareExactness : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        rendertest::writePng(path("Cells.png"), kPicW, kPicH,
                             [](int x, int y) { return cellColour(x / kCell, y / kCell); });
        // A sheet: the frame in the middle is the cells picture's top-left
        // cell, boxed by loud magenta neighbours on every side.
        rendertest::writePng(path("Sheet.png"), 3 * kCell, 3 * kCell, [](int x, int y) {
            const bool middle = x >= kCell && x < 2 * kCell && y >= kCell && y < 2 * kCell;
            return middle ? cellColour(0, 0) : rendertest::Rgba{255, 0, 255, 255};
        });
        rendertest::writeText(path("Sheet.plist"), rendertest::sheetXml("Sheet.png", {{"Mid", kCell, kCell, kCell, kCell}}));
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("Sheet.plist"));
        useHeadless();
    }

    void TearDown() override
    {
        dropWindow();
        RenderTest::TearDown();
    }

    void useHeadless()
    {
        dropWindow();
        renderer = Renderer::createHeadless(kOut, kOut);
        ASSERT_NE(renderer, nullptr);
        renderer->setDesignResolution(Size(kOut, kOut));
    }

    // Like a window on a machine without a GPU: SDL's software renderer
    // drawing into a surface the engine does not own.
    void useSoftwareWindow()
    {
        dropWindow();
        window = SDL_CreateRGBSurfaceWithFormat(0, kOut, kOut, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(window, nullptr);
        windowRenderer = SDL_CreateSoftwareRenderer(window);
        ASSERT_NE(windowRenderer, nullptr);
        renderer = Renderer::createForWindow(windowRenderer);
        renderer->setDesignResolution(Size(kOut, kOut));
    }

    void dropWindow()
    {
        renderer.reset();
        if (windowRenderer)
            SDL_DestroyRenderer(windowRenderer);
        if (window)
            SDL_FreeSurface(window);
        windowRenderer = nullptr;
        window = nullptr;
    }

    // RGBA of a pixel of whichever output is in use.
    std::uint32_t pixel(int x, int y) const
    {
        if (!window)
            return renderer->readPixel(x, y);
        std::uint32_t v = 0;
        std::memcpy(&v, static_cast<const std::uint8_t*>(window->pixels) + y * window->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(v, window->format, &r, &g, &b, &a);
        return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | 0xffu;
    }

    // Every pixel of a frame that draws `root` on blue, or inside an orange
    // layer mixed in at 0.6.
    std::vector<std::uint32_t> drawnPixels(Node& root, bool inLayer)
    {
        renderer->beginFrame(Color4F(0.2f, 0.5f, 0.9f, 1.f));
        if (inLayer) {
            EXPECT_TRUE(renderer->beginLayer(Color4F(0.9f, 0.5f, 0.1f, 1.f)));
            root.visit(*renderer, AffineTransform::identity());
            renderer->endLayer(0.6f);
        } else {
            root.visit(*renderer, AffineTransform::identity());
        }
        renderer->present();
        std::vector<std::uint32_t> px;
        for (int y = 0; y < kOut; ++y)
            for (int x = 0; x < kOut; ++x)
                px.push_back(pixel(x, y));
        return px;
    }

    // Draws one sprite in the middle of the frame (optionally inside a layer at
    // full opacity) and checks every pixel against the reference.
    void check(Sprite* sprite, const Pose& pose, int cellsX, int cellsY, bool inLayer)
    {
        SCOPED_TRACE(std::string(pose.what) + (inLayer ? " in a layer" : ""));
        RefPtr<Node> root(Node::create());
        sprite->setPosition(kOut / 2.f, kOut / 2.f);
        sprite->setRotation(pose.rotation);
        sprite->setScaleX(pose.scaleX);
        sprite->setScaleY(pose.scaleY);
        sprite->setColor(pose.tint);
        root->addChild(sprite);
        const Color4F bg(0.f, 0.f, 0.f, 1.f);
        renderer->beginFrame(bg);
        if (inLayer) {
            ASSERT_TRUE(renderer->beginLayer(bg));
            root->visit(*renderer, AffineTransform::identity());
            renderer->endLayer(1.f);
        } else {
            root->visit(*renderer, AffineTransform::identity());
        }
        renderer->present();

        // Output pixel centre -> node space -> picture texel.
        const AffineTransform toPixel = renderer->getDesignToPixel() * sprite->getNodeToWorldTransform();
        const AffineTransform back = toPixel.inverse();
        const Size size = sprite->getContentSize();
        const float texelsPerUnitX = float(cellsX * kCell) / size.width;
        const float texelsPerUnitY = float(cellsY * kCell) / size.height;
        const float margin = 1.5f; // pixels kept clear of edges, in output pixels
        const float scale = std::max(std::fabs(pose.scaleX), std::fabs(pose.scaleY));
        int checkedInside = 0, wrong = 0;
        for (int y = 0; y < kOut; ++y)
            for (int x = 0; x < kOut; ++x) {
                const Vec2 n = back.apply(Vec2(float(x) + 0.5f, float(y) + 0.5f));
                const float tu = n.x * texelsPerUnitX, tv = (size.height - n.y) * texelsPerUnitY;
                const float edge = margin / std::min(1.f, scale) * std::max(texelsPerUnitX, texelsPerUnitY);
                const std::uint32_t got = pixel(x, y);
                std::optional<std::uint32_t> want;
                const bool outside = tu < -edge || tv < -edge || tu > float(cellsX * kCell) + edge ||
                                     tv > float(cellsY * kCell) + edge;
                if (outside) {
                    want = 0x000000ffu;
                } else {
                    const float fu = std::fmod(tu, float(kCell)), fv = std::fmod(tv, float(kCell));
                    const bool clear = tu > edge && tv > edge && tu < float(cellsX * kCell) - edge &&
                                       tv < float(cellsY * kCell) - edge && fu > edge && fu < kCell - edge &&
                                       fv > edge && fv < kCell - edge;
                    if (clear) {
                        const rendertest::Rgba c = cellColour(int(tu) / kCell, int(tv) / kCell);
                        const auto mul = [](int a, int b) { return std::uint32_t((a * b + 127) / 255); };
                        want = (mul(c.r, pose.tint.r) << 24) | (mul(c.g, pose.tint.g) << 16) |
                               (mul(c.b, pose.tint.b) << 8) | 0xffu;
                        ++checkedInside;
                    }
                }
                if (want && got != *want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", want " << *want;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(checkedInside, 10) << "the reference checked too little of the picture";
    }

    std::unique_ptr<Renderer> renderer;
    SDL_Surface* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
};

TEST_F(SoftwareExactness, MirroredTurnedScaledAndTintedPicturesMatchTheReference)
{
    const std::vector<Pose> poses = {
        {"upright"},
        {"mirrored left-right", 0.f, -1.f, 1.f},
        {"mirrored top-bottom", 0.f, 1.f, -1.f},
        {"turned a right angle", 90.f},
        {"turned half round", 180.f},
        {"turned 30 degrees and enlarged", 30.f, 3.f, 3.f},
        {"turned -70 degrees, mirrored and squeezed", -70.f, -2.5f, 1.5f},
        {"enlarged upright", 0.f, 3.5f, 2.25f},
        {"tinted and mirrored", 0.f, -2.f, 2.f, Color3B(255, 128, 0)},
    };
    for (bool onWindow : {false, true}) {
        SCOPED_TRACE(onWindow ? "software window" : "headless");
        if (onWindow)
            useSoftwareWindow();
        for (bool inLayer : {false, true})
            for (const Pose& pose : poses)
                check(Sprite::create("Cells.png"), pose, kPicW / kCell, kPicH / kCell, inLayer);
    }
}

TEST_F(SoftwareExactness, SheetFramesNeverShowTheirNeighbours)
{
    const std::vector<Pose> poses = {
        {"upright"}, {"enlarged", 0.f, 5.f, 5.f}, {"turned 45 degrees and enlarged", 45.f, 6.f, 6.f},
        {"mirrored and enlarged", 0.f, -7.f, 5.f}, {"turned 13 degrees", 13.f, 4.f, 4.f},
    };
    for (bool onWindow : {false, true}) {
        SCOPED_TRACE(onWindow ? "software window" : "headless");
        if (onWindow)
            useSoftwareWindow();
        for (const Pose& pose : poses) {
            Sprite* s = Sprite::createWithSpriteFrameName("Mid");
            ASSERT_EQ(s->getContentSize(), Size(kCell, kCell));
            check(s, pose, 1, 1, false);
            // Not a trace of magenta anywhere, edges included.
            for (int y = 0; y < kOut; ++y)
                for (int x = 0; x < kOut; ++x) {
                    const std::uint32_t v = pixel(x, y);
                    const int r = int(v >> 24), g = int((v >> 16) & 0xff), b = int((v >> 8) & 0xff);
                    ASSERT_FALSE(r > 60 && b > 60 && g < 60) << pose.what << ": neighbour shows at " << x << ", " << y;
                }
        }
    }
}

} // namespace

namespace {

// Every sample of a one-texel picture reads past its edges (its right and
// lower neighbours, weighted 0): enlarged and turned, it shows its colour and
// nothing else, without a read outside the picture.
TEST_F(SoftwareExactness, OneTexelPictureFillsItsQuad)
{
    rendertest::writePng(path("Dot.png"), 1, 1, [](int, int) { return rendertest::Rgba{200, 40, 90, 255}; });
    for (float rotation : {0.f, 90.f, 33.f}) {
        RefPtr<Node> root(Node::create());
        Sprite* s = Sprite::create("Dot.png");
        s->setPosition(kOut / 2.f, kOut / 2.f);
        s->setScale(60.f);
        s->setRotation(rotation);
        root->addChild(s);
        renderer->beginFrame(Color4F(0.f, 0.f, 0.f, 1.f));
        root->visit(*renderer, AffineTransform::identity());
        renderer->present();
        int dot = 0;
        for (int y = 0; y < kOut; ++y)
            for (int x = 0; x < kOut; ++x) {
                const std::uint32_t v = pixel(x, y);
                if (v == 0xC8285AFFu)
                    ++dot;
                else
                    ASSERT_EQ(v, 0x000000FFu) << "turned " << rotation << " at " << x << ", " << y;
            }
        EXPECT_NEAR(dot, 3600, 150) << "turned " << rotation;
    }
}

// A picture of one colour is drawn as a fill: the same bytes as sampling a
// picture of that colour whose only other texel lies outside the part drawn.
TEST_F(SoftwareExactness, FlatPictureFillsWithTheSampledBytes)
{
    const rendertest::Rgba dim{0, 0, 0, 150};
    rendertest::writePng(path("Flat.png"), 33, 32, [dim](int, int) { return dim; });
    rendertest::writePng(path("Spot.png"), 33, 32,
                         [dim](int x, int) { return x == 32 ? rendertest::Rgba{255, 0, 0, 255} : dim; });
    const Pose poses[] = {{"stretched", 0.f, 7.4f, 7.9f},  {"mirrored", 0.f, -3.f, 2.f},
                          {"turned", 27.f, 4.f, 3.f},      {"tinted", 0.f, 5.f, 5.f, Color3B(255, 128, 0)},
                          {"shrunk", 12.f, 0.4f, 0.6f}};
    const auto frame = [this](const char* file, const Pose& pose, bool inLayer, std::uint8_t opacity) {
        RefPtr<Node> root(Node::create());
        Sprite* s = Sprite::createWithTexture(TextureCache::getInstance().addImage(file), Rect(0, 0, 32, 32));
        s->setPosition(kOut / 2.f + 3.3f, kOut / 2.f - 1.7f);
        s->setRotation(pose.rotation);
        s->setScaleX(pose.scaleX);
        s->setScaleY(pose.scaleY);
        s->setColor(pose.tint);
        s->setOpacity(opacity);
        root->addChild(s);
        return drawnPixels(*root, inLayer);
    };
    for (const Pose& pose : poses)
        for (bool inLayer : {false, true})
            for (std::uint8_t opacity : {std::uint8_t(255), std::uint8_t(100)}) {
                SCOPED_TRACE(std::string(pose.what) + (inLayer ? " in a layer" : "") + " opacity " +
                             std::to_string(opacity));
                const auto sampled = frame("Spot.png", pose, inLayer, opacity);
                EXPECT_EQ(frame("Flat.png", pose, inLayer, opacity), sampled);
                EXPECT_NE(sampled[std::size_t(kOut / 2 * kOut + kOut / 2)], 0x3380E6FFu) << "nothing drawn";
            }
}

} // namespace

namespace {

// An additive picture adds its light, s a, to what lies beneath, each field
// saturating at 255; its see-through part leaves the frame as it was. Worked
// values (a = 128: 200 -> 100, 100 -> 50, 40 -> 20), headless and on SDL's
// software window, upright and turned.
TEST_F(SoftwareExactness, AdditivePictureAddsItsLightAndSaturates)
{
    rendertest::writePng(path("Light.png"), 32, 16, [](int x, int) {
        return x < 16 ? rendertest::Rgba{200, 100, 40, 128} : rendertest::Rgba{255, 255, 255, 0};
    });
    // The background (204, 51, 102): red saturates, green and blue add.
    const std::uint32_t lit = 0xFF657AFFu, background = 0xCC3366FFu;
    for (bool onWindow : {false, true}) {
        SCOPED_TRACE(onWindow ? "software window" : "headless");
        if (onWindow)
            useSoftwareWindow();
        for (float rotation : {0.f, 90.f, 30.f}) {
            SCOPED_TRACE("turned " + std::to_string(rotation));
            RefPtr<Node> root(Node::create());
            Sprite* s = Sprite::create("Light.png");
            ASSERT_EQ(s->getBlendMode(), BlendMode::Normal);
            s->setBlendMode(BlendMode::Additive);
            s->setScale(4.f);
            s->setRotation(rotation);
            s->setPosition(kOut / 2.f, kOut / 2.f);
            root->addChild(s);
            renderer->beginFrame(Color4F(0.8f, 0.2f, 0.4f, 1.f));
            root->visit(*renderer, AffineTransform::identity());
            renderer->present();
            // Node points well inside each half, and one well outside the picture.
            const AffineTransform toPixel = renderer->getDesignToPixel() * s->getNodeToWorldTransform();
            const auto at = [&](float nx, float ny) {
                const Vec2 p = toPixel.apply(Vec2(nx, ny));
                return pixel(int(std::floor(p.x)), int(std::floor(p.y)));
            };
            for (float nx : {3.f, 8.f, 12.f})
                for (float ny : {3.f, 8.f, 13.f})
                    EXPECT_EQ(at(nx, ny), lit) << std::hex << "lit half at " << nx << ", " << ny;
            for (float nx : {19.f, 24.f, 29.f})
                EXPECT_EQ(at(nx, 8.f), background) << "see-through half at " << nx;
            EXPECT_EQ(pixel(2, 2), background);
        }
    }
}

} // namespace

namespace {

// A blended flat picture (a dimmer) is laid by the next draw, row by row and
// not under the pixels that draw covers with pixels that hide what lies
// beneath, or by whatever else comes first. The frame must be the bytes of a
// dimmer laid at once: a picture of the same colour that is not flat (its odd
// texel outside the part drawn), whatever follows it.
TEST_F(SoftwareExactness, WaitingDimmerGivesTheBytesOfOneLaidAtOnce)
{
    const rendertest::Rgba dim{0, 0, 0, 150};
    rendertest::writePng(path("Flat.png"), 33, 32, [dim](int, int) { return dim; });
    rendertest::writePng(path("Spot.png"), 33, 32,
                         [dim](int x, int) { return x == 32 ? rendertest::Rgba{255, 0, 0, 255} : dim; });
    // A card: see-through corners, a half-see-through rim, an opaque inside.
    rendertest::writePng(path("Card.png"), 40, 30, [](int x, int y) {
        const bool corner = (x < 3 || x > 36) && (y < 3 || y > 26);
        const bool rim = x < 2 || x > 37 || y < 2 || y > 27;
        const auto c = std::uint8_t(20 + 5 * x + 3 * y);
        return rendertest::Rgba{c, std::uint8_t(255 - c), 90, std::uint8_t(corner ? 0 : rim ? 120 : 255)};
    });

    struct Next {
        const char* what;
        std::function<void(Node* root, const char* dimmer)> add; // after the dimmer
        bool inLayer = false;
    };
    const auto card = [](Node* root, float scaleX, float scaleY, float rotation, Vec2 at) {
        Sprite* s = Sprite::create("Card.png");
        s->setScaleX(scaleX);
        s->setScaleY(scaleY);
        s->setRotation(rotation);
        s->setPosition(at);
        root->addChild(s);
        return s;
    };
    const Vec2 mid(kOut / 2.f + 0.3f, kOut / 2.f - 0.6f);
    const std::vector<Next> nexts = {
        {"nothing", [](Node*, const char*) {}},
        {"an enlarged card", [&](Node* r, const char*) { card(r, 3.3f, 3.3f, 0.f, mid); }},
        {"a card as it is", [&](Node* r, const char*) { card(r, 1.f, 1.f, 0.f, Vec2(100.f, 90.f)); }},
        {"a mirrored card partly outside", [&](Node* r, const char*) { card(r, -4.f, 2.5f, 0.f, Vec2(20.f, 200.f)); }},
        {"a turned card", [&](Node* r, const char*) { card(r, 3.f, 3.f, 20.f, mid); }},
        {"a tinted, faded card",
         [&](Node* r, const char*) {
             Sprite* s = card(r, 2.f, 2.f, 0.f, mid);
             s->setColor(Color3B(255, 128, 0));
             s->setOpacity(200);
         }},
        {"an additive card",
         [&](Node* r, const char*) { card(r, 2.5f, 2.5f, 0.f, mid)->setBlendMode(BlendMode::Additive); }},
        {"an opaque picture", [&](Node* r, const char*) {
             Sprite* s = Sprite::create("Cells.png");
             s->setScale(2.7f);
             s->setPosition(mid);
             r->addChild(s);
         }},
        {"a segment", [](Node* r, const char*) {
             DrawNode* d = DrawNode::create();
             d->drawSegment(Vec2(10.f, 10.f), Vec2(200.f, 150.f), 6.f, Color4F(0.2f, 0.9f, 0.3f, 0.7f));
             r->addChild(d);
         }},
        {"a second dimmer, then a card",
         [&](Node* r, const char* dimmer) {
             Sprite* s = Sprite::createWithTexture(TextureCache::getInstance().addImage(dimmer), Rect(0, 0, 32, 32));
             s->setScale(3.f);
             s->setPosition(mid);
             r->addChild(s);
             card(r, 2.f, 3.f, 0.f, mid);
         }},
        {"a card, in a layer", [&](Node* r, const char*) { card(r, 3.3f, 3.3f, 0.f, mid); }, true},
    };
    const auto frame = [this](const char* dimmer, const Next& next, std::uint8_t opacity) {
        RefPtr<Node> root(Node::create());
        Sprite* bg = Sprite::create("Cells.png");
        bg->setScale(kOut / 24.f);
        bg->setPosition(kOut / 2.f, kOut / 2.f);
        root->addChild(bg);
        Sprite* d = Sprite::createWithTexture(TextureCache::getInstance().addImage(dimmer), Rect(0, 0, 32, 32));
        d->setScale(1.05f * kOut / 32.f, 0.8f * kOut / 32.f); // full width, not full height
        d->setPosition(kOut / 2.f, kOut / 2.f + 7.f);
        d->setOpacity(opacity);
        root->addChild(d);
        next.add(root.get(), dimmer);
        return drawnPixels(*root, next.inLayer);
    };
    for (const Next& next : nexts)
        for (std::uint8_t opacity : {std::uint8_t(255), std::uint8_t(90)}) {
            SCOPED_TRACE(std::string("the dimmer, then ") + next.what + ", opacity " + std::to_string(opacity));
            const auto atOnce = frame("Spot.png", next, opacity);
            const auto waiting = frame("Flat.png", next, opacity);
            int wrong = 0;
            for (std::size_t i = 0; i < atOnce.size(); ++i)
                if (waiting[i] != atOnce[i] && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << i % kOut << ", " << i / kOut << ": " << std::hex << waiting[i]
                                  << ", want " << atOnce[i];
            EXPECT_EQ(wrong, 0);
        }
}

} // namespace
