#include "engine/render/Renderer.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/ClampToInt.hpp"
#include "engine/render/PixelSpans.hpp"
#include "engine/render/SoftwarePicture.hpp"
#include "engine/render/SoftwareQuad.hpp"
#include "engine/render/Texture2D.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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

constexpr std::uint32_t kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;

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
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        software_ = surface_ != nullptr ||
                    (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    }
    designSize_ = Size(float(getOutputWidth()), float(getOutputHeight()));
    setDesignResolution(designSize_);
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Log::error("render", "headless target needs a positive size");
        return nullptr;
    }
    // SDL's fast blends and stretches work on this byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSoftwareFormat);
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
    for (SDL_Surface* s : beneathPool_)
        SDL_FreeSurface(s);
    beneathPool_.clear();
    for (auto& [tex, up] : uploaded_)
        SDL_DestroyTexture(up.texture);
    uploaded_.clear();
    converted_.clear();
    if (scratch_)
        SDL_DestroyTexture(scratch_);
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
    const int outW = getOutputWidth(), outH = getOutputHeight();
    SDL_Rect clip{clampToInt(std::round(std::min(p0.x, p1.x)), 0, outW),
                  clampToInt(std::round(std::min(p0.y, p1.y)), 0, outH), 0, 0};
    clip.w = clampToInt(std::round(std::max(p0.x, p1.x)), clip.x, outW) - clip.x;
    clip.h = clampToInt(std::round(std::max(p0.y, p1.y)), clip.y, outH) - clip.y;
    const bool bars = clip.x > 0 || clip.y > 0 || clip.w < getOutputWidth() || clip.h < getOutputHeight();
    clip_ = PixelRect{clip.x, clip.y, clip.w, clip.h};
    clipped_ = true;
    if (surface_ && surface_->format->format == kSoftwareFormat) {
        // Headless: every pixel written once, bars and design area alike.
        SDL_RenderFlush(renderer_);
        const std::uint32_t bar = 0xFF000000u;
        const std::uint32_t fill = bar | (std::uint32_t(toByte(background.r)) << 16) |
                                   (std::uint32_t(toByte(background.g)) << 8) | toByte(background.b);
        const int w = surface_->w;
        const int x0 = std::clamp(clip.x, 0, w), x1 = std::clamp(clip.x + clip.w, x0, w);
        for (int y = 0; y < surface_->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                         std::ptrdiff_t(y) * surface_->pitch);
            if (y < clip.y || y >= clip.y + clip.h) {
                std::fill_n(row, w, bar);
                continue;
            }
            std::fill_n(row, x0, bar);
            std::fill_n(row + x0, x1 - x0, fill);
            std::fill_n(row + x1, w - x1, bar);
        }
        applyClip();
        return;
    }
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawColor(renderer_, toByte(background.r), toByte(background.g), toByte(background.b), 255);
    if (bars) {
        // Opaque: a plain fill, not a blend of every pixel.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(renderer_);
    }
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
    // A layer is opaque; on the CPU, without an alpha channel SDL lays it over
    // with its fast constant-alpha blend.
    t = SDL_CreateTexture(renderer_, software_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_TARGET, w, h);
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
    if (surface_) {
        // What lies beneath is put aside; the layer is drawn in the output with
        // every fast path of the output, then mixed with it in one pass.
        const std::size_t depth = layers_.size();
        if (beneathPool_.size() <= depth)
            beneathPool_.resize(depth + 1, nullptr);
        SDL_Surface*& beneath = beneathPool_[depth];
        if (!beneath)
            beneath = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, surface_->format->format);
        if (!beneath)
            return fail(SDL_GetError());
        SDL_RenderFlush(renderer_);
        int x0 = 0, y0 = 0, x1 = surface_->w, y1 = surface_->h;
        if (clipped_) {
            x0 = std::clamp(clip_.x, 0, x1);
            y0 = std::clamp(clip_.y, 0, y1);
            x1 = std::clamp(clip_.x + clip_.w, x0, x1);
            y1 = std::clamp(clip_.y + clip_.h, y0, y1);
        }
        const auto row = [](SDL_Surface* s, int y) {
            return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
        };
        const int w = surface_->w;
        if (beneath->pitch == surface_->pitch) {
            // The frame so far becomes what lies beneath by trading buffers
            // (SDL reads the output's pixels afresh at each draw); only the
            // bars are copied back, the design area is filled below.
            std::swap(beneath->pixels, surface_->pixels);
            for (int y = 0; y < surface_->h; ++y) {
                std::uint32_t* out = row(surface_, y);
                const std::uint32_t* below = row(beneath, y);
                if (y < y0 || y >= y1) {
                    std::memcpy(out, below, std::size_t(w) * 4);
                    continue;
                }
                std::memcpy(out, below, std::size_t(x0) * 4);
                std::memcpy(out + x1, below + x1, std::size_t(w - x1) * 4);
            }
        } else {
            std::memcpy(beneath->pixels, surface_->pixels, std::size_t(surface_->pitch) * std::size_t(surface_->h));
        }
        layers_.push_back(nullptr);
        // Filled inside the frame's clip only: the bars stay as they are.
        const std::uint32_t colour =
            SDL_MapRGB(surface_->format, toByte(fill.r), toByte(fill.g), toByte(fill.b));
        for (int y = y0; y < y1; ++y)
            std::fill_n(row(surface_, y) + x0, x1 - x0, colour);
        return true;
    }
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
    if (surface_) {
        SDL_RenderFlush(renderer_);
        mixOver(*beneathPool_[layers_.size()], toByte(opacity));
        ++drawCount_;
        return;
    }
    SDL_SetRenderTarget(renderer_, layers_.empty() ? nullptr : layers_.back());
    applyClip();
    const std::uint8_t a = toByte(opacity);
    if (a == 0)
        return;
    SDL_SetTextureAlphaMod(t, a);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    ++drawCount_;
}

void Renderer::mixOver(const SDL_Surface& beneath, std::uint8_t opacity)
{
    // output = beneath + (layer - beneath) * opacity.
    const std::uint32_t f = std::uint32_t(opacity) + (opacity >> 7); // 0..256
    for (int y = 0; y < surface_->h; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
        const auto* below =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(beneath.pixels) + y * beneath.pitch);
        pixels::mixRows(out, below, out, f, surface_->w);
    }
}

void Renderer::dropLayers()
{
    if (layers_.empty())
        return;
    layers_.clear();
    if (surface_)
        return;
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
    if (software_) {
        // In the output's byte order, so copies need no conversion per pixel.
        SDL_Surface* native = SDL_ConvertSurfaceFormat(texture.getSurface(), kSoftwareFormat, 0);
        up.texture = native ? SDL_CreateTextureFromSurface(renderer_, native) : nullptr;
        SDL_FreeSurface(native);
    } else {
        up.texture = SDL_CreateTextureFromSurface(renderer_, texture.getSurface());
    }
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

const SoftwarePicture* Renderer::nativePicture(const Texture2D& texture)
{
    if (!texture.getSurface())
        return nullptr;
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

void Renderer::forgetTexture(const Texture2D* texture)
{
    for (Renderer* r : liveRenderers()) {
        r->converted_.erase(texture);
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
    const AffineTransform m = designToPixel_ * transform;
    // Nothing sensible to draw for a position or size that is not a number.
    const float numbers[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, size.width, size.height,
                             texRect.origin.x, texRect.origin.y, texRect.size.width, texRect.size.height};
    for (float n : numbers)
        if (!std::isfinite(n))
            return;
    // On the CPU SDL fills any quad that is not an upright copy pixel by pixel
    // through its generic loop; turned and mirrored pictures are cheaper
    // sampled here and copied as one upright block.
    const bool upright = m.b == 0.f && m.c == 0.f && m.a > 0.f && m.d < 0.f;
    // Headless every picture goes through the engine's own sampling, straight
    // into the output (no upload); elsewhere upright ones are SDL copies.
    // What it cannot draw (a part wholly outside its picture, a mapping that
    // squashes it flat) shows nothing.
    if (surface_) {
        if (drawTransformed(texture, texRect, size, m, color, opacity))
            ++drawCount_;
        return;
    }
    SDL_Texture* t = textureFor(texture);
    if (!t)
        return;
    if ((upright && copyUpright(t, texture, texRect, size, m, color, opacity)) ||
        (software_ && drawTransformed(texture, texRect, size, m, color, opacity))) {
        ++drawCount_;
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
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
    // An upright one shares the diagonal from the top-left corner (3) to the
    // bottom-right one (1), the shape SDL recognises as a copy.
    if (upright) {
        static const int indices[6] = {3, 0, 1, 1, 2, 3};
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

bool Renderer::copyUpright(SDL_Texture* t, const Texture2D& texture, const Rect& texRect, const Size& size,
                           const AffineTransform& m, const Color3B& color, std::uint8_t opacity)
{
    // On the CPU SDL tints or fades a copy through its slow generic blend; the
    // engine's own path does that in its sampling instead.
    if (software_ && (opacity != 255 || color.r != 255 || color.g != 255 || color.b != 255))
        return false;
    // The source rectangle as given, when it lies on whole picture pixels (sheet
    // frames do); SDL rebuilding it from texture coordinates can land a texel off.
    const SDL_Rect src{clampToInt(std::round(texRect.getMinX())), clampToInt(std::round(texRect.getMinY())),
                       clampToInt(std::round(texRect.size.width)), clampToInt(std::round(texRect.size.height))};
    const auto whole = [](float v, int i) { return std::fabs(v - float(i)) < 1e-3f; };
    if (!whole(texRect.getMinX(), src.x) || !whole(texRect.getMinY(), src.y) ||
        !whole(texRect.size.width, src.w) || !whole(texRect.size.height, src.h) || src.x < 0 || src.y < 0 ||
        std::int64_t(src.x) + src.w > texture.getPixelsWide() || std::int64_t(src.y) + src.h > texture.getPixelsHigh())
        return false;
    // Edges on pixel boundaries: the pixels whose centres the quad covers.
    const Vec2 topLeft = m.apply(Vec2(0.f, size.height));
    const Vec2 bottomRight = m.apply(Vec2(size.width, 0.f));
    const float x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
    const float x1 = std::round(bottomRight.x), y1 = std::round(bottomRight.y);
    if (x1 <= x0 || y1 <= y0)
        return true; // covers no pixel centre
    // SDL turns a copy's place into ints on some back-ends: far-off places
    // go through the general path instead.
    constexpr float kFar = float(1 << 24);
    if (std::fabs(x0) > kFar || std::fabs(y0) > kFar || std::fabs(x1) > kFar || std::fabs(y1) > kFar)
        return false;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, opacity);
    SDL_SetTextureBlendMode(t, texture.isOpaque() && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return SDL_RenderCopyF(renderer_, t, &src, &dst) == 0;
}

SDL_Texture* Renderer::scratch(int width, int height)
{
    if (scratch_ && scratchW_ >= width && scratchH_ >= height)
        return scratch_;
    if (scratch_)
        SDL_DestroyTexture(scratch_);
    scratchW_ = std::max(width, scratchW_);
    scratchH_ = std::max(height, scratchH_);
    // The output's byte order, so SDL's copy onto it takes its fast blend.
    scratch_ = SDL_CreateTexture(renderer_, kSoftwareFormat, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
    if (!scratch_) {
        scratchW_ = scratchH_ = 0;
        return nullptr;
    }
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    return scratch_;
}

bool Renderer::drawTransformed(const Texture2D& texture, const Rect& texRect, const Size& size,
                               const AffineTransform& m, const Color3B& color, std::uint8_t opacity)
{
    const SoftwarePicture* picture = nativePicture(texture);
    if (!picture)
        return false;
    // The output pixels the quad can reach, inside the clip.
    const Rect box = m.apply(Rect(0.f, 0.f, size.width, size.height));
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
        return true; // nothing of it shows
    SoftwareBlock block;
    block.x0 = x0;
    block.y0 = y0;
    block.width = x1 - x0;
    block.height = y1 - y0;
    if (surface_ && surface_->format->format == kSoftwareFormat) {
        // Straight into the headless output, after what SDL still has queued.
        SDL_RenderFlush(renderer_);
        block.pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                        std::ptrdiff_t(y0) * surface_->pitch) + x0;
        block.pitch = surface_->pitch;
        block.blend = true;
        return drawSoftwareQuad(*picture, texture.isOpaque(), texRect, size, m, color, opacity, block);
    }
    // Into a layer (or a window): sampled into a block that SDL lays over at once.
    SDL_Texture* t = scratch(block.width, block.height);
    if (!t)
        return false;
    const SDL_Rect area{0, 0, block.width, block.height};
    void* pixels = nullptr;
    if (SDL_LockTexture(t, &area, &pixels, &block.pitch) != 0)
        return false;
    block.pixels = static_cast<std::uint32_t*>(pixels);
    const bool drawn = drawSoftwareQuad(*picture, texture.isOpaque(), texRect, size, m, color, opacity, block);
    SDL_UnlockTexture(t);
    if (!drawn)
        return false;
    const SDL_Rect dst{x0, y0, block.width, block.height};
    return SDL_RenderCopy(renderer_, t, &area, &dst) == 0;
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
    std::uint32_t v = 0;
    std::memcpy(&v, row + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

} // namespace eng
