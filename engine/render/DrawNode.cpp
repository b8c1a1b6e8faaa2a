/*
 * Stores segments and replays them on each draw in the order they were added, so later ones cover
 * earlier ones. Drawing consumes nothing; they stay until clear().
 */
#include "engine/render/DrawNode.hpp"

#include "engine/render/Renderer.hpp"

#include <new>

namespace eng {

DrawNode* DrawNode::create(float defaultLineWidth)
{
    auto* n = new (std::nothrow) DrawNode();
    if (!n)
        return nullptr;
    // Not yet autoreleased, so a failed node has to be deleted by hand.
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->lineWidth_ = defaultLineWidth;
    n->autorelease();
    return n;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    segments_.push_back(Segment{from, to, radius, color});
}

void DrawNode::clear()
{
    segments_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform)
{
    // The node's opacity fades its shapes as it does a picture.
    const float fade = float(getDisplayedOpacity()) / 255.f;
    for (const Segment& s : segments_) {
        // A copy is faded; fading the stored colour would dim it further every frame.
        Color4F c = s.color;
        c.a *= fade;
        renderer.drawSegment(s.from, s.to, s.radius, c, transform);
    }
}

} // namespace eng
