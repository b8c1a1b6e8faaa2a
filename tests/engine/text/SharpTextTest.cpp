// TrueType labels are rasterised for the output's pixels, so a large screen
// shows letters as sharp as a small one, at the same size in design units.
#include "TextTestSupport.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/text/Label.hpp"

#include <cmath>
#include <memory>
#include <string>

using namespace eng;

namespace {

const std::string kFont = DORV_SYSTEM_FONT;

struct Edges {
    double partialPerEdge = 0.0; // pixels neither clear nor inked, per stroke edge
    double inkPerRow = 0.0;      // summed coverage across a row, in output pixels
    int edges = 0;
};

// A white vertical stroke ("ㅣ") on black, in the middle of a 640 x 1136 design
// area shown on a frame of w x h pixels; measured along rows through the stroke.
Edges measure(int w, int h, Size* labelSize)
{
    auto renderer = Renderer::createHeadless(w, h);
    EXPECT_NE(renderer, nullptr);
    renderer->setDesignResolution(Size(640.f, 1136.f));
    RefPtr<Node> root(Node::create());
    Label* label = Label::createWithTTF("ㅣ", kFont, 120.f);
    label->setPosition(320.f, 568.f);
    root->addChild(label);
    renderer->beginFrame(Color4F(0.f, 0.f, 0.f, 1.f));
    root->visit(*renderer, AffineTransform::identity());
    renderer->present();
    *labelSize = label->getContentSize();

    Edges e;
    const Vec2 centre = renderer->getDesignToPixel().apply(Vec2(320.f, 568.f));
    const float s = renderer->getDesignToPixel().a;
    int rows = 0;
    // Rows across the middle third of the stroke's height.
    for (int y = int(centre.y - 15.f * s); y <= int(centre.y + 15.f * s); ++y, ++rows) {
        bool inside = false;
        for (int x = 0; x < w; ++x) {
            const double v = double(renderer->readPixel(x, y) >> 24) / 255.0; // red = coverage
            e.inkPerRow += v;
            const bool partial = v > 0.15 && v < 0.85;
            e.partialPerEdge += partial;
            if (!inside && v >= 0.5) {
                inside = true;
                ++e.edges;
            } else if (inside && v < 0.5) {
                inside = false;
                ++e.edges;
            }
        }
    }
    e.partialPerEdge /= std::max(1, e.edges);
    e.inkPerRow /= std::max(1, rows);
    e.edges /= std::max(1, rows);
    return e;
}

class SharpText : public texttest::TextTest {};

TEST_F(SharpText, AGlyphEdgeIsAsSharpOnA1080x2400FrameAsOn640x1136)
{
    Size small, large;
    const Edges atDesign = measure(640, 1136, &small);
    const Edges onLarge = measure(1080, 2400, &large);
    const double scale = 1080.0 / 640.0;
    ASSERT_EQ(atDesign.edges, 2) << "one stroke, two edges";
    ASSERT_EQ(onLarge.edges, 2);
    // Magnifying the design-size picture would widen every edge by the scale.
    EXPECT_LE(onLarge.partialPerEdge, atDesign.partialPerEdge * 1.25 + 0.25)
        << "edge " << onLarge.partialPerEdge << " px on the large frame, " << atDesign.partialPerEdge
        << " px at design size";
    EXPECT_LT(onLarge.partialPerEdge, atDesign.partialPerEdge * scale * 0.85);
    // Same size in design units: the label's box, and the stroke's ink over the scale.
    EXPECT_EQ(small, large);
    EXPECT_NEAR(onLarge.inkPerRow / scale, atDesign.inkPerRow, atDesign.inkPerRow * 0.1);
}

TEST_F(SharpText, ThePictureForAScaleIsKeptUntilTheTextChanges)
{
    Label* label = Label::createWithTTF("가나", kFont, 40.f);
    Texture2D* design = label->getTexture();
    ASSERT_NE(design, nullptr);
    Texture2D* sharp = label->getTexture(2.f);
    ASSERT_NE(sharp, nullptr);
    EXPECT_NE(sharp, design);
    EXPECT_NEAR(sharp->getPixelsWide(), 2.f * label->getContentSize().width, 1.f);
    EXPECT_NEAR(sharp->getPixelsHigh(), 2.f * label->getContentSize().height, 1.f);
    const unsigned version = sharp->getVersion();
    EXPECT_EQ(label->getTexture(2.f)->getVersion(), version) << "kept, not rasterised again";
    EXPECT_EQ(label->getTexture(1.f), design);
    label->setString("가나다");
    EXPECT_NE(label->getTexture(2.f)->getVersion(), version);
    EXPECT_NEAR(label->getTexture(2.f)->getPixelsWide(), 2.f * label->getContentSize().width, 1.f);
}

} // namespace
