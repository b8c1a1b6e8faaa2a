#pragma once

#include "engine/base/Rect.hpp"
#include "engine/base/Vec2.hpp"

#include <algorithm>

namespace eng {

// 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // Result maps a point first through `inner`, then through *this.
    constexpr AffineTransform operator*(const AffineTransform& inner) const
    {
        return {a * inner.a + c * inner.b,  b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,  b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    AffineTransform inverse() const
    {
        const float det = a * d - b * c;
        if (det == 0.f)
            return identity();
        const float id = 1.f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const
    {
        const Vec2 p[4] = {apply(r.origin), apply({r.getMaxX(), r.getMinY()}),
                           apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace eng
