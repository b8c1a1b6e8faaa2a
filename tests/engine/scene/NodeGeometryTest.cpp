/*
 * Checks node geometry and cascading colour without drawing anything. Expected points are worked
 * out by hand from one rule: take the anchor offset from the local point, scale, rotate clockwise,
 * then add the position. The later tests build on that with nested nodes, bounding boxes, and
 * opacity and colour passed from parent to child.
 */
#include "engine/scene/Node.hpp"
#include "tests/support/EngineStage.hpp"

#include <cmath>

using namespace eng;

namespace {

// Rotations go through sine and cosine in float, so exact equality would be too strict.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float sx, sy, rotation;
    Vec2 local;    // a point in the node
    Vec2 inParent; // where it lands in the parent
};

TEST(NodeGeometry, NodeToParentTransformTable)
{
    // The last row traced: (20, 10) minus the anchor offset (10, 10) is (10, 0), a clockwise
    // quarter turn makes it (0, -10), and adding (50, 50) gives (50, 40). In the scale row, (-50,
    // -25) becomes (-100, -75) and lands at (100, 25).
    const TransformCase cases[] = {
        {"identity", {0, 0}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20}, {10, 20}},
        {"anchor centre", {200, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 25}, {200, 100}},
        {"anchor corner maps to position-offset", {200, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {0, 0}, {150, 75}},
        {"per-axis scale about the anchor", {200, 100}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, {0, 0}, {100, 25}},
        {"positive rotation turns clockwise", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {10, 0}, {0, -10}},
        {"rotation about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, {20, 10}, {50, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = makeRef<Node>();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.inParent);
    }
}

TEST(NodeGeometry, WorldConversionRoundTripsThroughNestedNodes)
{
    RefPtr<Node> root = makeRef<Node>();
    RefPtr<Node> mid = makeRef<Node>();
    RefPtr<Node> leaf = makeRef<Node>();
    root->addChild(mid.get());
    mid->addChild(leaf.get());
    root->setPosition(0.f, 0.01f * 960.f);
    mid->setPosition(100.f, 200.f);
    mid->setScale(2.f);
    mid->setRotation(30.f);
    leaf->setPosition(10.f, 5.f);
    leaf->setAnchorPoint({0.5f, 0.5f});
    leaf->setContentSize({40.f, 20.f});
    const Vec2 local(3.f, 4.f);
    const Vec2 world = leaf->convertToWorldSpace(local);
    // The round trip only shows that the two conversions undo each other; the anchor check after
    // it ties the result to mid's space.
    expectNear(leaf->convertToNodeSpace(world), local);
    // The anchor point of the leaf sits at its position in mid's space.
    expectNear(leaf->convertToWorldSpace({20.f, 10.f}), mid->convertToWorldSpace({10.f, 5.f}));
}

TEST(NodeGeometry, BoundingBoxCoversTheScaledRotatedContent)
{
    RefPtr<Node> n = makeRef<Node>();
    n->setContentSize({100.f, 50.f});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(300.f, 200.f);
    n->setScale(2.f, 1.f);
    Rect r = n->getBoundingBox();
    // The width is 100 x 2 = 200 centred on x = 300, so the left edge is at 200; the bottom is 200
    // - 25 = 175.
    EXPECT_FLOAT_EQ(r.origin.x, 200.f);
    EXPECT_FLOAT_EQ(r.origin.y, 175.f);
    EXPECT_FLOAT_EQ(r.size.width, 200.f);
    EXPECT_FLOAT_EQ(r.size.height, 50.f);
    n->setScale(1.f);
    n->setRotation(90.f);
    r = n->getBoundingBox();
    // A quarter turn swaps the sides, 100 x 50 becoming 50 x 100.
    EXPECT_NEAR(r.size.width, 50.f, 1e-3f);
    EXPECT_NEAR(r.size.height, 100.f, 1e-3f);
}

TEST(NodeGeometry, OpacityAndColourCascadeOnlyWhereTheParentAsks)
{
    RefPtr<Node> parent = makeRef<Node>();
    RefPtr<Node> child = makeRef<Node>();
    parent->addChild(child.get());
    // Zero opacity and black would wipe out the child's values if they cascaded without being
    // asked to.
    parent->setOpacity(0);
    parent->setColor({0, 0, 0});
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200); // off by default
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    // The switches are set on the parent, and the child needs none of its own.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    // Integer division: 25600 / 255 gives 100. The child's own colour is white, so the parent's
    // colour comes through unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(child->getOpacity(), 200); // own value untouched
}

} // namespace
