/*
 * Renders a cross-fade between two plain coloured scenes on a headless renderer and checks single
 * pixels. The frames helper moves the fade forward, while draw renders the current state without
 * advancing time, so many pixels can be read at one progress. The outgoing scene is red, the
 * incoming one blue and the background green, which lets each colour channel show how much one
 * source contributes.
 */
#include "engine/director/Director.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/support/EngineStage.hpp"

#include <cstdlib>
#include <memory>
#include <new>

using namespace eng;

namespace {

// A filled rectangle of design space.
class Block : public Node {
public:
    // Returns an autoreleased node, or null if allocation or init fails. The caller must add it to
    // a parent to keep it beyond the pool's next drain.
    static Block* create(const Rect& area, const Color4F& color)
    {
        auto* b = new (std::nothrow) Block();
        if (!b || !b->init()) {
            delete b;
            return nullptr;
        }
        b->area_ = area;
        b->color_ = color;
        b->autorelease();
        return b;
    }
    void draw(Renderer& renderer, const AffineTransform& transform) override
    {
        renderer.drawSolidRect(area_, color_, transform);
    }

private:
    Rect area_;
    Color4F color_;
};

Scene* sceneWith(const Rect& area, const Color4F& color)
{
    Scene* s = Scene::create();
    s->addChild(Block::create(area, color));
    return s;
}

struct Px {
    int r, g, b;
};

// 640 x 960 design area on a 64 x 128 output: scale 0.1, bars of 16 px above and below.
class CrossFadeDraw : public EngineStage {
protected:
    static constexpr int kW = 64, kH = 128;
    void SetUp() override
    {
        EngineStage::SetUp();
        renderer = Renderer::createHeadless(kW, kH);
        ASSERT_NE(renderer, nullptr);
        renderer->setDesignResolution(Size(640.f, 960.f));
    }
    // Renders a whole frame for each pixel asked for. The layer depth must be back at zero
    // afterwards, so a layer pushed for the fade and never popped fails here.
    Px draw(int x, int y)
    {
        renderer->beginFrame(background);
        Director::getInstance().drawScene(*renderer);
        renderer->present();
        EXPECT_EQ(renderer->getLayerDepth(), 0u);
        // Red sits in the top byte, followed by green and blue; the lowest byte is not used.
        const std::uint32_t v = renderer->readPixel(x, y);
        return {int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff)};
    }

    // Green at 0.4 reads back as 102 of 255.
    const Color4F background{0.f, 0.4f, 0.f, 1.f};
    std::unique_ptr<Renderer> renderer;
};

::testing::AssertionResult near(Px got, Px want)
{
    // Leaves room for rounding when 8-bit colours are blended.
    constexpr int kTolerance = 4;
    if (std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
        std::abs(got.b - want.b) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

TEST_F(CrossFadeDraw, OutgoingFadesOutAsIncomingFadesInOverIt)
{
    Director& dir = Director::getInstance();
    dir.replaceScene(sceneWith(Rect(0, 0, 640, 960), Color4F(1.f, 0.f, 0.f, 1.f)));
    // One frame lets the red scene become the running one, so that the fade has something to
    // leave.
    frames(1);
    // The incoming scene leaves a gap on the right (design x 480..640): there
    // the outgoing one gives way to the background.
    dir.replaceScene(TransitionCrossFade::create(0.5f, sceneWith(Rect(0, 0, 480, 960), Color4F(0.f, 0.f, 1.f, 1.f))));
    frames(1); // the fade starts, at progress 0

    // At progress 0.8 the covered pixel keeps 0.2 * 255 = 51 of red and gains 0.8 * 255 = 204 of
    // blue, with no green leaking through. In the gap the same 51 of red mixes with 0.8 * 102 = 82
    // of background green.
    const struct {
        int frames; // further frames of 1/60 s
        float progress;
        Px covered; // where the incoming scene draws
        Px gap;     // where it does not
    } steps[] = {
        {0, 0.f, {255, 0, 0}, {255, 0, 0}},
        {15, 0.5f, {128, 0, 128}, {128, 51, 0}},
        {9, 0.8f, {51, 0, 204}, {51, 82, 0}},
        {6, 1.f, {0, 0, 255}, {0, 102, 0}},
    };
    for (const auto& s : steps) {
        // The counts add up over the rows: 15, 24 and 30 frames make 0.25, 0.4 and 0.5 s of a 0.5
        // s fade.
        frames(s.frames);
        // Once the fade is over the running scene is the incoming one itself, so the cast gives
        // null and progress counts as 1.
        auto* fade = dynamic_cast<TransitionCrossFade*>(dir.getRunningScene());
        EXPECT_NEAR(fade ? fade->getProgress() : 1.f, s.progress, 1e-4f);
        EXPECT_EQ(fade == nullptr, s.progress == 1.f) << "the fade hands over when it ends";
        // At scale 0.1, output column 20 is design x 200, inside the blue block, and column 56 is
        // design x 560, in the gap.
        EXPECT_TRUE(near(draw(20, 64), s.covered)) << "covered, progress " << s.progress;
        EXPECT_TRUE(near(draw(56, 64), s.gap)) << "gap, progress " << s.progress;
        // The bars stay black, the design area keeps its edges.
        EXPECT_TRUE(near(draw(20, 8), {0, 0, 0})) << "upper bar, progress " << s.progress;
        EXPECT_TRUE(near(draw(20, 120), {0, 0, 0})) << "lower bar, progress " << s.progress;
        // The design area is 96 px tall and starts below a 16 px bar, so rows 16 and 111 are its
        // first and last.
        EXPECT_TRUE(near(draw(20, 16), s.covered)) << "top row, progress " << s.progress;
        EXPECT_TRUE(near(draw(20, 111), s.covered)) << "bottom row, progress " << s.progress;
    }
}

} // namespace
