/*
 * Maps between window pixels and design units. Setting the frame size or a valid design resolution
 * runs updateMapping(), which derives one scale and a centring offset for both convert functions.
 * The context attributes are separate: one static copy serves all views.
 */
#include "engine/director/GLView.hpp"

#include "engine/base/Log.hpp"

#include <algorithm>
#include <new>

namespace eng {

namespace {
GLContextAttrs g_attrs;
}

GLView* GLView::create(const std::string& title)
{
    auto* v = new (std::nothrow) GLView();
    if (v && v->initWithTitle(title)) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool GLView::initWithTitle(const std::string& title)
{
    title_ = title;
    return true;
}

void GLView::setFrameSize(float width, float height)
{
    frameSize_ = Size(width, height);
    updateMapping();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // Negated comparisons, so that NaN is refused too.
    if (!(width > 0.f) || !(height > 0.f)) {
        Log::error("GLView", "design resolution must be positive");
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    hasDesign_ = true;
    updateMapping();
}

void GLView::updateMapping()
{
    // Until a design resolution is set, design units are pixels.
    if (!hasDesign_)
        designSize_ = frameSize_;
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) {
        scale_ = 1.f;
        offset_ = Vec2();
        return;
    }
    // The smaller ratio fits the whole design area: a 1000x500 frame with a 500x500 design gives
    // min(2, 1) = 1 and an offset of (250, 0).
    scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    // A frame without area gives 0, which convertPixelToDesign() would divide by.
    if (!(scale_ > 0.f))
        scale_ = 1.f;
    offset_ = Vec2((frameSize_.width - designSize_.width * scale_) / 2.f,
                   (frameSize_.height - designSize_.height * scale_) / 2.f);
}

Vec2 GLView::convertPixelToDesign(Vec2 p) const
{
    // The y axis is flipped: with that frame and design, pixel (250, 500) is design point (0, 0).
    return {(p.x - offset_.x) / scale_, (frameSize_.height - p.y - offset_.y) / scale_};
}

Vec2 GLView::convertDesignToPixel(Vec2 d) const
{
    return {d.x * scale_ + offset_.x, frameSize_.height - (d.y * scale_ + offset_.y)};
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs)
{
    g_attrs = attrs;
}

const GLContextAttrs& GLView::getGLContextAttrs()
{
    return g_attrs;
}

} // namespace eng
