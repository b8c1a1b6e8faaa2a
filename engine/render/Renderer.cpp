/*
 * Holds what the renderers have in common: the mapping from design coordinates to output pixels,
 * the frame's clip, solid shapes and a cache of converted pictures. setDesignResolution builds the
 * mapping, beginFrame derives the clip from it, and drawing then multiplies it into the caller's
 * transform. Segments and rectangles become polygons, which fillPolygon hands to SDL as triangles,
 * while textures go on to drawPicture once their numbers are checked. Renderers register
 * themselves while they live, so that forgetTexture can reach each one's cache.
 */
#include "engine/render/Renderer.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/ClampToInt.hpp"
#include "engine/render/GpuRenderer.hpp"
#include "engine/render/HeadlessRenderer.hpp"
#include "engine/render/SoftwarePicture.hpp"
#include "engine/render/SoftwareQuad.hpp"
#include "engine/render/SoftwareWindowRenderer.hpp"
#include "engine/render/Texture2D.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace eng {

namespace {

// Every live renderer, so a texture going away can drop its uploads everywhere.
// Never destroyed: pictures freed at exit still ask it.
std::set<Renderer*>& liveRenderers()
{
    static auto* all = new std::set<Renderer*>();
    return *all;
}

} // namespace

std::uint8_t Renderer::toByte(float v)
{
    // Clamped before scaling, so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

std::uint32_t Renderer::nativeFormat()
{
    // SDL's fast blends and stretches work on this byte order.
    return SDL_PIXELFORMAT_ARGB8888;
}

Renderer::Renderer()
{
    // forgetTexture calls into every entry of this set, so an entry must last exactly as long as
    // its object.
    liveRenderers().insert(this);
}

Renderer::~Renderer()
{
    liveRenderers().erase(this);
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height)
{
    std::unique_ptr<Renderer> r = HeadlessRenderer::create(width, height);
    if (r)
        r->useOutputAsDesign();
    return r;
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Renderer* target)
{
    if (!target) {
        Log::error("render", "a window renderer needs SDL's renderer");
        return nullptr;
    }
    SDL_RendererInfo info{};
    std::unique_ptr<Renderer> r;
    // If SDL cannot describe the renderer, it is treated as a GPU one.
    if (SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        r = std::make_unique<SoftwareWindowRenderer>(target);
    else
        r = std::make_unique<GpuRenderer>(target);
    r->useOutputAsDesign();
    return r;
}

void Renderer::useOutputAsDesign()
{
    designSize_ = Size(float(getOutputWidth()), float(getOutputHeight()));
    setDesignResolution(designSize_);
}

// Fits the design area into the output at one scale for both axes and centres it, leaving bars on
// the longer side. A design of 800 x 600 in 1920 x 1080 gets s = min(2.4, 1.8) = 1.8, is 1440
// pixels wide, and so has ox = 240 and oy = 0; design y = 0 lands on pixel row 1080 and y = 600 on
// row 0. When either size is empty the previous mapping stays in force.
void Renderer::setDesignResolution(const Size& designSize)
{
    designSize_ = designSize;
    const float ow = float(getOutputWidth());
    const float oh = float(getOutputHeight());
    if (designSize.width <= 0.f || designSize.height <= 0.f || ow <= 0.f || oh <= 0.f)
        return;
    const float s = std::min(ow / designSize.width, oh / designSize.height);
    const float ox = (ow - designSize.width * s) / 2.f;
    const float oy = (oh - designSize.height * s) / 2.f;
    // Design y grows upwards, pixel y downwards.
    designToPixel_ = AffineTransform{s, 0.f, 0.f, -s, ox, oy + designSize.height * s};
}

void Renderer::beginFrame(const Color4F& background)
{
    drawCount_ = 0;
    // The kept copy is opaque whatever alpha was passed; fillFrame below still receives the colour
    // as given.
    background_ = Color4F(background.r, background.g, background.b, 1.f);
    SDL_Renderer* sdl = getSdlRenderer();
    // A frame cut short (a throw mid-draw) may have left a layer open.
    dropLayers();
    // The clip of the previous frame is lifted so that it is not in force while fillFrame runs.
    // The new one is applied only after that, since the bars lie outside it.
    SDL_RenderSetClipRect(sdl, nullptr);
    // Nothing is drawn over the bars: clip to the design area.
    const Vec2 p0 = designToPixel_.apply(Vec2(0.f, designSize_.height));
    const Vec2 p1 = designToPixel_.apply(Vec2(designSize_.width, 0.f));
    const int outW = getOutputWidth(), outH = getOutputHeight();
    PixelRect clip{clampToInt(std::round(std::min(p0.x, p1.x)), 0, outW),
                   clampToInt(std::round(std::min(p0.y, p1.y)), 0, outH), 0, 0};
    // The far edge is rounded first and the near edge subtracted, so both edges sit on whole
    // pixels. Using clip.x as the lower bound keeps the width from going negative. The 800 x 600
    // design in 1920 x 1080 gives x 240, w 1440, and bars is true.
    clip.w = clampToInt(std::round(std::max(p0.x, p1.x)), clip.x, outW) - clip.x;
    clip.h = clampToInt(std::round(std::max(p0.y, p1.y)), clip.y, outH) - clip.y;
    const bool bars = clip.x > 0 || clip.y > 0 || clip.w < outW || clip.h < outH;
    clip_ = clip;
    clipped_ = true;
    fillFrame(clip, bars, background);
    applyClip();
}

void Renderer::applyClip()
{
    SDL_Renderer* sdl = getSdlRenderer();
    if (!clipped_) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(sdl, &clip);
}

// Always returns false, so a caller can report and fail in one statement. The flag keeps a failure
// that recurs every frame from flooding the log.
bool Renderer::layerFailed(const std::string& why)
{
    if (!layerFailureLogged_)
        Log::error("render", "cannot draw off-screen, layers are drawn straight: " + why);
    layerFailureLogged_ = true;
    return false;
}

// Returns the texture's pixels converted for software drawing, redone when its version has
// changed. The cache owns the result: the pointer holds only until the next conversion of this
// texture or until forget.
const SoftwarePicture* Renderer::nativePicture(const Texture2D& texture)
{
    if (!texture.getSurface())
        return nullptr;
    // Creates an empty entry for a texture not seen before. If the conversion fails the entry is
    // erased below, so the next call tries again.
    Converted& c = converted_[&texture];
    if (c.picture && c.version == texture.getVersion())
        return c.picture.get();
    c.picture = SoftwarePicture::fromSurface(*texture.getSurface(), texture.getName());
    c.version = texture.getVersion();
    if (!c.picture) {
        converted_.erase(&texture);
        return nullptr;
    }
    return c.picture.get();
}

void Renderer::forget(const Texture2D* texture)
{
    // Entries are keyed by address. One left behind could be taken for a new texture created at
    // the same place.
    converted_.erase(texture);
}

void Renderer::forgetTexture(const Texture2D* texture)
{
    for (Renderer* r : liveRenderers())
        r->forget(texture);
}

// Expects m to lead to output pixels already. Writes block only when it returns true; a quad
// wholly outside the clip or the output gives false.
bool Renderer::reachedBlock(const AffineTransform& m, const Size& size, SoftwareBlock& block) const
{
    // The output pixels the quad can reach, inside the clip.
    const Rect box = m.apply(Rect(0.f, 0.f, size.width, size.height));
    // Rounded outwards so that partly covered pixels count: a box from 10.2 to 12.5 reaches
    // columns 10 up to, but not including, 13, a width of 3.
    int x0 = clampToInt(std::floor(box.getMinX())), y0 = clampToInt(std::floor(box.getMinY()));
    int x1 = clampToInt(std::ceil(box.getMaxX())), y1 = clampToInt(std::ceil(box.getMaxY()));
    int cx0 = 0, cy0 = 0, cx1 = getOutputWidth(), cy1 = getOutputHeight();
    if (clipped_) {
        cx0 = std::max(cx0, clip_.x);
        cy0 = std::max(cy0, clip_.y);
        cx1 = std::min(cx1, clip_.x + clip_.w);
        cy1 = std::min(cy1, clip_.y + clip_.h);
    }
    x0 = std::max(x0, cx0);
    y0 = std::max(y0, cy0);
    x1 = std::min(x1, cx1);
    y1 = std::min(y1, cy1);
    if (x1 <= x0 || y1 <= y0)
        return false;
    block.x0 = x0;
    block.y0 = y0;
    block.width = x1 - x0;
    block.height = y1 - y0;
    return true;
}

void Renderer::drawTexture(Texture2D& texture, const Rect& texRect, const Size& size,
                           const AffineTransform& transform, const Color3B& color, std::uint8_t opacity,
                           BlendMode blend)
{
    // A negative size passes this test, unlike a negative texRect size; only zero is refused for
    // the target.
    if (opacity == 0 || size.width == 0.f || size.height == 0.f || texRect.size.width <= 0.f ||
        texRect.size.height <= 0.f)
        return;
    // The caller's transform applies first, then the design mapping. The product is what gets
    // checked below, so an overflow to infinity in the multiplication is caught as well.
    const AffineTransform m = designToPixel_ * transform;
    // Nothing sensible to draw for a position or size that is not a number.
    const float numbers[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, size.width, size.height,
                             texRect.origin.x, texRect.origin.y, texRect.size.width, texRect.size.height};
    for (float n : numbers)
        if (!std::isfinite(n))
            return;
    // Only pictures that drawPicture reports as drawn are counted.
    if (drawPicture(texture, texRect, size, m, color, opacity, blend))
        ++drawCount_;
}

// Takes points already in output pixels. They should run round a convex outline, because the
// triangles all fan out from point 0.
void Renderer::fillPolygon(const Vec2* pixelPoints, int count, const Color4F& color)
{
    if (count < 3 || color.a <= 0.f)
        return;
    const SDL_Color c{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    std::vector<SDL_Vertex> v(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        v[std::size_t(i)] = SDL_Vertex{SDL_FPoint{pixelPoints[i].x, pixelPoints[i].y}, c, SDL_FPoint{0.f, 0.f}};
    std::vector<int> indices;
    indices.reserve(std::size_t(count - 2) * 3);
    // Five points give (0,1,2), (0,2,3) and (0,3,4): always count - 2 triangles.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(getSdlRenderer(), nullptr, v.data(), count, indices.data(), int(indices.size()));
    ++drawCount_;
}

void Renderer::drawSolidPolygon(const Vec2* points, int count, const Color4F& color,
                                const AffineTransform& transform)
{
    if (count < 3)
        return;
    const AffineTransform m = designToPixel_ * transform;
    std::vector<Vec2> px(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        px[std::size_t(i)] = m.apply(points[i]);
    fillPolygon(px.data(), count, color);
}

void Renderer::drawSolidRect(const Rect& rect, const Color4F& color, const AffineTransform& transform)
{
    // The corners go round the edge in order; swapping two would make the fan's triangles overlap
    // and leave part of the rectangle empty.
    const Vec2 p[4] = {rect.origin, {rect.getMaxX(), rect.getMinY()}, {rect.getMaxX(), rect.getMaxY()},
                       {rect.getMinX(), rect.getMaxY()}};
    drawSolidPolygon(p, 4, color, transform);
}

// Builds the line and its round ends as one convex outline, so a see-through colour is not laid
// twice where the ends meet the middle. The radius is in the caller's units and scales with
// transform.
void Renderer::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color,
                           const AffineTransform& transform)
{
    if (radius <= 0.f)
        return;
    constexpr int kCapSteps = 8; // points per half circle
    constexpr float kPi = 3.14159265358979f;
    const Vec2 d = to - from;
    const float len = d.length();
    // Direction of the segment; a point becomes a dot.
    const float base = len > 0.f ? std::atan2(d.y, d.x) : 0.f;
    std::vector<Vec2> pts;
    pts.reserve(2 * (kCapSteps + 1));
    // Round end around `to`: from +90 degrees through 0 to -90; then around `from`.
    for (int i = 0; i <= kCapSteps; ++i) {
        // Steps of 22.5 degrees: i = 0 is +90 from the direction, i = 4 straight ahead, i = 8 is
        // -90.
        const float a = base + kPi / 2.f - kPi * float(i) / float(kCapSteps);
        pts.push_back(to + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    // Carries on from -90 to -270 degrees, which is +90 again, so the outline closes. The long
    // sides need no points of their own: they are the edges between the two arcs.
    for (int i = 0; i <= kCapSteps; ++i) {
        const float a = base - kPi / 2.f - kPi * float(i) / float(kCapSteps);
        pts.push_back(from + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    drawSolidPolygon(pts.data(), int(pts.size()), color, transform);
}

bool Renderer::savePng(const std::string& path) const
{
    Log::error("render", path + ": only a headless target can be saved");
    return false;
}

} // namespace eng
