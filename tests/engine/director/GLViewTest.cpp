/*
 * Checks the mapping between window pixels and design space, along with the window size the
 * director reports from it. The ShowAll policy uses one scale for both axes and centres the design
 * area, leaving bars on the longer side. The last test covers the two pieces of process-wide
 * state, the context attributes and the application instance.
 */
#include "engine/director/Application.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/base/RefPtr.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

TEST(GLView, DesignSizeStaysFloatAndIsTheWindowSize)
{
    Director& d = Director::getInstance();
    d.reset();
    // Without a view the size is zero rather than an error.
    EXPECT_EQ(d.getWinSize(), Size());
    GLView* v = GLView::create("DorvRunel");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getTitle(), "DorvRunel");
    v->setFrameSize(1000.f, 1480.f);
    EXPECT_EQ(v->getDesignResolutionSize(), Size(1000.f, 1480.f)) << "no design size yet: pixels";
    // The ratio is 1.48, so the design height becomes 640 * 1.48 = 947.2. Rounding it to a whole
    // number anywhere on the way would fail the check below.
    const float r = v->getFrameSize().height / v->getFrameSize().width;
    v->setDesignResolutionSize(640.f, 640.f * r, ResolutionPolicy::ShowAll);
    d.setOpenGLView(v);
    EXPECT_FLOAT_EQ(d.getWinSize().height, 947.2f);
    EXPECT_EQ(d.getWinSize(), d.getVisibleSize());
    EXPECT_EQ(v->getVisibleOrigin(), Vec2());
    d.reset();
}

TEST(GLView, ShowAllLetterboxMapsPixelsToDesignAndBack)
{
    struct Case {
        Size frame, design;
        float scale;
        Vec2 offset;
    };
    // The scale is the smaller of the two ratios. For 1200 x 1200 with a 640 x 960 design these
    // are 1.875 and 1.25, so 1.25 wins, the area is 800 px wide and (1200 - 800) / 2 = 200 px
    // remain on each side.
    const Case cases[] = {
        {{640, 960}, {640, 960}, 1.f, {0, 0}},
        {{1080, 2400}, {640, 1385}, 1.6875f, {0, (2400 - 1385 * 1.6875f) / 2}},
        {{2000, 1000}, {640, 960}, 1000.f / 960.f, {(2000 - 640 * 1000.f / 960.f) / 2, 0}}, // bars left and right
        {{1536, 2048}, {768, 1024}, 2.f, {0, 0}},
        {{1200, 1200}, {640, 960}, 1.25f, {200, 0}},
        {{1000, 3000}, {640, 960}, 1000.f / 640.f, {0, (3000 - 960 * 1000.f / 640.f) / 2}}, // bars top and bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        RefPtr<GLView> v = makeRef<GLView>();
        v->setFrameSize(c.frame.width, c.frame.height);
        v->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::ShowAll);
        EXPECT_FLOAT_EQ(v->getScale(), c.scale);
        EXPECT_NEAR(v->getViewportOffset().x, c.offset.x, 1e-3);
        EXPECT_NEAR(v->getViewportOffset().y, c.offset.y, 1e-3);
        // The top-left pixel of the design area is the design point (0, height).
        const Vec2 topLeft = v->convertPixelToDesign(c.offset);
        EXPECT_NEAR(topLeft.x, 0.f, 1e-3);
        // Pixel y grows downwards and design y upwards, so the top edge maps to the full design
        // height.
        EXPECT_NEAR(topLeft.y, c.design.height, 1e-2);
        // A point with unequal coordinates, so swapped axes in one direction would not cancel out
        // unseen.
        const Vec2 p(123.f, 456.f);
        const Vec2 back = v->convertPixelToDesign(v->convertDesignToPixel(p));
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
}

TEST(GLView, ContextAttributesAndApplicationInstance)
{
    // Fields left alone keep their defaults, which is how redBits reads 8 below.
    GLContextAttrs a;
    a.depthBits = 24;
    a.stencilBits = 8;
    a.multisamplingCount = 0;
    GLView::setGLContextAttrs(a);
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(GLView::getGLContextAttrs().redBits, 8);

    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
    };
    // Holds only while no Application object is alive: constructing one registers it and
    // destroying it clears the pointer again.
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        App app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

} // namespace
