#include "engine/render/Renderer.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/Texture2D.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unistd.h>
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

std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color toSdl(const Color4F& c)
{
    return SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* target) : Renderer(target, nullptr) {}

Renderer::Renderer(SDL_Renderer* target, SDL_Surface* surface) : renderer_(target), surface_(surface)
{
    liveRenderers().insert(this);
    if (renderer_)
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    designSize_ = Size(float(getOutputWidth()), float(getOutputHeight()));
    setDesignResolution(designSize_);
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Log::error("render", "headless target needs a positive size");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::error("render", std::string("cannot make the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::error("render", std::string("cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, surface));
}

Renderer::~Renderer()
{
    liveRenderers().erase(this);
    dropLayers();
    for (SDL_Texture* t : layerPool_)
        SDL_DestroyTexture(t);
    layerPool_.clear();
    for (auto& [tex, up] : uploaded_)
        SDL_DestroyTexture(up.texture);
    uploaded_.clear();
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

int Renderer::getOutputWidth() const
{
    if (surface_)
        return surface_->w;
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::getOutputHeight() const
{
    if (surface_)
        return surface_->h;
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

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
    background_ = Color4F(background.r, background.g, background.b, 1.f);
    if (!renderer_)
        return;
    // A frame cut short (a throw mid-draw) may have left a layer open.
    dropLayers();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Nothing is drawn over the bars: clip to the design area.
    const Vec2 p0 = designToPixel_.apply(Vec2(0.f, designSize_.height));
    const Vec2 p1 = designToPixel_.apply(Vec2(designSize_.width, 0.f));
    SDL_Rect clip{int(std::lround(std::min(p0.x, p1.x))), int(std::lround(std::min(p0.y, p1.y))), 0, 0};
    clip.w = int(std::lround(std::max(p0.x, p1.x))) - clip.x;
    clip.h = int(std::lround(std::max(p0.y, p1.y))) - clip.y;
    const bool bars = clip.x > 0 || clip.y > 0 || clip.w < getOutputWidth() || clip.h < getOutputHeight();
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawColor(renderer_, toByte(background.r), toByte(background.g), toByte(background.b), 255);
    if (bars)
        SDL_RenderFillRect(renderer_, &clip);
    else
        SDL_RenderClear(renderer_);
    clip_ = PixelRect{clip.x, clip.y, clip.w, clip.h};
    clipped_ = true;
    applyClip();
}

void Renderer::applyClip()
{
    if (!clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(renderer_, &clip);
}

SDL_Texture* Renderer::layerTexture(std::size_t depth)
{
    const int w = getOutputWidth(), h = getOutputHeight();
    if (layerPool_.size() <= depth)
        layerPool_.resize(depth + 1, nullptr);
    SDL_Texture*& t = layerPool_[depth];
    if (t) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        if (tw == w && th == h)
            return t;
        // The output changed size (a resized window).
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

bool Renderer::beginLayer(const Color4F& fill)
{
    if (!renderer_)
        return false;
    auto fail = [this](const std::string& why) {
        if (!layerFailureLogged_)
            Log::error("render", "cannot draw off-screen, layers are drawn straight: " + why);
        layerFailureLogged_ = true;
        return false;
    };
    if (getOutputWidth() <= 0 || getOutputHeight() <= 0)
        return fail("the output has no size");
    if (!SDL_RenderTargetSupported(renderer_))
        return fail("the renderer has no target pictures");
    SDL_Texture* t = layerTexture(layers_.size());
    if (!t)
        return fail(SDL_GetError());
    if (SDL_SetRenderTarget(renderer_, t) != 0)
        return fail(SDL_GetError());
    layers_.push_back(t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, toByte(fill.r), toByte(fill.g), toByte(fill.b), 255);
    SDL_RenderClear(renderer_);
    applyClip();
    return true;
}

void Renderer::endLayer(float opacity)
{
    if (layers_.empty()) {
        Log::error("render", "endLayer: no layer is open");
        return;
    }
    SDL_Texture* t = layers_.back();
    layers_.pop_back();
    SDL_SetRenderTarget(renderer_, layers_.empty() ? nullptr : layers_.back());
    applyClip();
    const std::uint8_t a = toByte(opacity);
    if (a == 0)
        return;
    SDL_SetTextureAlphaMod(t, a);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    ++drawCount_;
}

void Renderer::dropLayers()
{
    if (layers_.empty())
        return;
    layers_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    applyClip();
}

void Renderer::present()
{
    if (!renderer_)
        return;
    if (surface_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

SDL_Texture* Renderer::textureFor(Texture2D& texture)
{
    if (!texture.getSurface())
        return nullptr;
    Uploaded& up = uploaded_[&texture];
    if (up.texture && up.version == texture.getVersion())
        return up.texture;
    if (up.texture)
        SDL_DestroyTexture(up.texture);
    up.texture = SDL_CreateTextureFromSurface(renderer_, texture.getSurface());
    up.version = texture.getVersion();
    if (!up.texture) {
        Log::error("render", "cannot upload picture \"" + texture.getName() + "\": " + SDL_GetError());
        uploaded_.erase(&texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    return up.texture;
}

void Renderer::forgetTexture(const Texture2D* texture)
{
    for (Renderer* r : liveRenderers()) {
        auto it = r->uploaded_.find(texture);
        if (it != r->uploaded_.end()) {
            SDL_DestroyTexture(it->second.texture);
            r->uploaded_.erase(it);
        }
    }
}

void Renderer::drawTexture(Texture2D& texture, const Rect& texRect, const Size& size,
                           const AffineTransform& transform, const Color3B& color, std::uint8_t opacity)
{
    if (!renderer_ || opacity == 0 || size.width == 0.f || size.height == 0.f || texRect.size.width <= 0.f ||
        texRect.size.height <= 0.f)
        return;
    SDL_Texture* t = textureFor(texture);
    if (!t)
        return;
    const AffineTransform m = designToPixel_ * transform;
    const float tw = float(texture.getPixelsWide());
    const float th = float(texture.getPixelsHigh());
    const float u0 = texRect.getMinX() / tw, u1 = texRect.getMaxX() / tw;
    // Picture rows run top-down, node space bottom-up.
    const float vTop = texRect.getMinY() / th, vBottom = texRect.getMaxY() / th;
    const SDL_Color c{color.r, color.g, color.b, opacity};
    const Vec2 corners[4] = {{0.f, 0.f}, {size.width, 0.f}, {size.width, size.height}, {0.f, size.height}};
    const float uv[4][2] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_Vertex v[5];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.apply(corners[i]);
        v[i].position = SDL_FPoint{p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
    }
    // SDL draws a two-triangle quad that is (nearly) axis-aligned on screen as
    // a plain copy, which loses a turn by a right angle or a mirror. Any quad
    // that is not upright goes as four triangles around the centre instead.
    const bool upright = m.b == 0.f && m.c == 0.f && m.a > 0.f && m.d < 0.f;
    if (upright) {
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, t, v, 4, indices, 6);
    } else {
        const Vec2 mid = m.apply(Vec2(size.width / 2.f, size.height / 2.f));
        v[4].position = SDL_FPoint{mid.x, mid.y};
        v[4].color = c;
        v[4].tex_coord = SDL_FPoint{(u0 + u1) / 2.f, (vTop + vBottom) / 2.f};
        static const int indices[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        SDL_RenderGeometry(renderer_, t, v, 5, indices, 12);
    }
    ++drawCount_;
}

void Renderer::fillPolygon(const Vec2* pixelPoints, int count, const Color4F& color)
{
    if (!renderer_ || count < 3 || color.a <= 0.f)
        return;
    const SDL_Color c = toSdl(color);
    std::vector<SDL_Vertex> v(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        v[std::size_t(i)] = SDL_Vertex{SDL_FPoint{pixelPoints[i].x, pixelPoints[i].y}, c, SDL_FPoint{0.f, 0.f}};
    std::vector<int> indices;
    indices.reserve(std::size_t(count - 2) * 3);
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), count, indices.data(), int(indices.size()));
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
    const Vec2 p[4] = {rect.origin, {rect.getMaxX(), rect.getMinY()}, {rect.getMaxX(), rect.getMaxY()},
                       {rect.getMinX(), rect.getMaxY()}};
    drawSolidPolygon(p, 4, color, transform);
}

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
        const float a = base + kPi / 2.f - kPi * float(i) / float(kCapSteps);
        pts.push_back(to + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    for (int i = 0; i <= kCapSteps; ++i) {
        const float a = base - kPi / 2.f - kPi * float(i) / float(kCapSteps);
        pts.push_back(from + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    drawSolidPolygon(pts.data(), int(pts.size()), color, transform);
}

bool Renderer::savePng(const std::string& path) const
{
    if (!surface_) {
        Log::error("render", path + ": only a headless target can be saved");
        return false;
    }
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    if (IMG_SavePNG(surface_, tmp.c_str()) != 0) {
        Log::error("render", path + ": cannot write PNG: " + IMG_GetError());
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("render", path + ": cannot replace the file");
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

std::uint32_t Renderer::readPixel(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

} // namespace eng
