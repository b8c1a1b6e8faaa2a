#pragma once

#include "engine/base/Color4F.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/scene/Node.hpp"

#include <vector>

namespace eng {

// A node that draws the shapes given to it, in its own space.
class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2.f;

    static DrawNode* create(float defaultLineWidth = kDefaultLineWidth);

    // A segment with round ends, `radius` wide on each side of the line.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Forgets every shape.
    void clear();

    float getLineWidth() const { return lineWidth_; }
    void setLineWidth(float w) { lineWidth_ = w; }
    std::size_t getSegmentCount() const { return segments_.size(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    struct Segment {
        Vec2 from;
        Vec2 to;
        float radius;
        Color4F color;
    };
    std::vector<Segment> segments_;
    float lineWidth_ = kDefaultLineWidth;
};

} // namespace eng
