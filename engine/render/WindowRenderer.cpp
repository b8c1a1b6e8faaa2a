/*
 * Draws pictures and layers through an SDL renderer that it does not own. Each picture is uploaded
 * on first use, kept by texture address and version, then drawn as a plain copy or as geometry.
 * Layers form a stack of target textures: beginLayer redirects drawing into one, and endLayer
 * copies it onto the one below or the window. The SDL renderer must outlive this object, because
 * the destructor still uses it.
 */
#include "engine/render/WindowRenderer.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/ClampToInt.hpp"
#include "engine/render/Texture2D.hpp"

#include <SDL.h>

#include <cmath>

namespace eng {

WindowRenderer::WindowRenderer(SDL_Renderer* target) : renderer_(target)
{
    // The resting state for coloured fills; fillFrame switches away from it briefly and puts it
    // back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

WindowRenderer::~WindowRenderer()
{
    // Comes first so that no pooled texture is still the render target when it is destroyed.
    dropLayers();
    for (SDL_Texture* t : layerPool_)
        SDL_DestroyTexture(t);
    for (auto& [tex, up] : uploaded_)
        SDL_DestroyTexture(up.texture);
}

int WindowRenderer::getOutputWidth() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int WindowRenderer::getOutputHeight() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void WindowRenderer::fillFrame(const PixelRect& clip, bool bars, const Color4F& background)
{
    if (bars) {
        // Black goes over the whole output first; the background then covers only the clip area,
        // and what stays black forms the bars.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawColor(renderer_, toByte(background.r), toByte(background.g), toByte(background.b), 255);
    if (bars) {
        // Opaque: a plain fill, not a blend of every pixel.
        const SDL_Rect area{clip.x, clip.y, clip.w, clip.h};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(renderer_);
    }
}

// Returns the pooled target texture for one nesting depth, made or remade to match the output
// size. The pool slot is held by reference, so the result is stored as it is created; a failed
// creation leaves null there and the next call tries again.
SDL_Texture* WindowRenderer::layerTexture(std::size_t depth)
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
    t = SDL_CreateTexture(renderer_, layerFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // The layer has the output's size and is copied one to one, so no filtering is wanted.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

bool WindowRenderer::beginLayer(const Color4F& fill)
{
    if (getOutputWidth() <= 0 || getOutputHeight() <= 0)
        return layerFailed("the output has no size");
    if (!SDL_RenderTargetSupported(renderer_))
        return layerFailed("the renderer has no target pictures");
    // The number of open layers is the depth of the new one: the first uses slot 0, one nested
    // inside it slot 1.
    SDL_Texture* t = layerTexture(layers_.size());
    if (!t)
        return layerFailed(SDL_GetError());
    if (SDL_SetRenderTarget(renderer_, t) != 0)
        return layerFailed(SDL_GetError());
    // Pushed only once the target is set, so a failed begin leaves the stack as it was and must
    // not be matched by endLayer.
    layers_.push_back(t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, toByte(fill.r), toByte(fill.g), toByte(fill.b), 255);
    SDL_RenderClear(renderer_);
    // SDL keeps clipping per render target, so the current clip is applied again after each switch
    // of target, here and in endLayer and dropLayers.
    applyClip();
    return true;
}

void WindowRenderer::endLayer(float opacity)
{
    if (layers_.empty()) {
        Log::error("render", "endLayer: no layer is open");
        return;
    }
    SDL_Texture* t = layers_.back();
    layers_.pop_back();
    // Drawing returns to the enclosing layer, or to the window when this was the outermost. This
    // happens before the opacity test, so an invisible layer is still closed properly.
    SDL_SetRenderTarget(renderer_, layers_.empty() ? nullptr : layers_.back());
    applyClip();
    const std::uint8_t a = toByte(opacity);
    if (a == 0)
        return;
    // The texture is reused between frames and keeps its last alpha, so it is set before each
    // copy.
    SDL_SetTextureAlphaMod(t, a);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    countDraw();
}

void WindowRenderer::dropLayers()
{
    if (layers_.empty())
        return;
    // The open layers are abandoned without being copied anywhere. Their textures stay in the pool
    // for later use.
    layers_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    applyClip();
}

void WindowRenderer::present()
{
    SDL_RenderPresent(renderer_);
}

void WindowRenderer::forget(const Texture2D* texture)
{
    Renderer::forget(texture);
    auto it = uploaded_.find(texture);
    if (it != uploaded_.end()) {
        SDL_DestroyTexture(it->second.texture);
        uploaded_.erase(it);
    }
}

SDL_Texture* WindowRenderer::textureFor(Texture2D& texture)
{
    if (!texture.getSurface())
        return nullptr;
    // Adds an empty entry for a picture not seen before, which is why the failure branch below
    // erases it again; the next draw then retries the upload.
    Uploaded& up = uploaded_[&texture];
    // If the pixels were uploaded at version 1 and then replaced, the texture reports 2, and the
    // old upload is destroyed and remade.
    if (up.texture && up.version == texture.getVersion())
        return up.texture;
    if (up.texture)
        SDL_DestroyTexture(up.texture);
    up.texture = upload(texture);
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

int WindowRenderer::sdlBlendMode(BlendMode blend, bool opaque)
{
    if (blend == BlendMode::Additive)
        return SDL_BLENDMODE_ADD;
    // An opaque picture can overwrite what lies below it, giving the same result as blending
    // without reading the target. Additive drawing ignores the flag, since it must add to what is
    // there.
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// False means nothing was drawn here and the picture needs drawGeometry instead. True means the
// work is done, which includes a quad too thin to cover a pixel.
bool WindowRenderer::copyUpright(SDL_Texture* t, const Texture2D& texture, const Rect& texRect, const Size& size,
                                 const AffineTransform& m, const Color3B& color, std::uint8_t opacity,
                                 BlendMode blend)
{
    // The source rectangle as given, when it lies on whole picture pixels (sheet
    // frames do); SDL rebuilding it from texture coordinates can land a texel off.
    const SDL_Rect src{clampToInt(std::round(texRect.getMinX())), clampToInt(std::round(texRect.getMinY())),
                       clampToInt(std::round(texRect.size.width)), clampToInt(std::round(texRect.size.height))};
    // Allows for float error of under a thousandth: 32.0004 passes as 32, while 32.5 rounds to 33,
    // is off by 0.5 and fails.
    const auto whole = [](float v, int i) { return std::fabs(v - float(i)) < 1e-3f; };
    // The sums are made in 64 bits because a clamped coordinate can be the largest int, and adding
    // a width to that would overflow.
    if (!whole(texRect.getMinX(), src.x) || !whole(texRect.getMinY(), src.y) ||
        !whole(texRect.size.width, src.w) || !whole(texRect.size.height, src.h) || src.x < 0 || src.y < 0 ||
        std::int64_t(src.x) + src.w > texture.getPixelsWide() || std::int64_t(src.y) + src.h > texture.getPixelsHigh())
        return false;
    // Edges on pixel boundaries: the pixels whose centres the quad covers.
    const Vec2 topLeft = m.apply(Vec2(0.f, size.height));
    // Output rows run downwards while node space runs upwards, so the node's top-left corner is
    // (0, height) and its bottom-right (width, 0).
    const Vec2 bottomRight = m.apply(Vec2(size.width, 0.f));
    // Each edge is rounded by itself, not the width: edges at 10.4 and 20.6 become 10 and 21, an
    // 11-pixel copy. A neighbour starting at 20.6 also rounds to 21, so the two meet without gap
    // or overlap.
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
    // Blending is skipped only at full opacity; at 254 even an opaque picture has to mix with the
    // target.
    SDL_SetTextureBlendMode(t, SDL_BlendMode(sdlBlendMode(blend, texture.isOpaque() && opacity == 255)));
    return SDL_RenderCopyF(renderer_, t, &src, &dst) == 0;
}

void WindowRenderer::drawGeometry(SDL_Texture* t, const Texture2D& texture, const Rect& texRect, const Size& size,
                                  const AffineTransform& m, bool upright, const Color3B& color, std::uint8_t opacity,
                                  BlendMode blend)
{
    // The same SDL texture may carry the tint and opacity of an earlier copyUpright. Here both
    // travel in the vertex colours, so the texture's own are set back to neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    // Passed as not opaque even for an opaque picture: without blending, the opacity in the vertex
    // colours would have no effect.
    SDL_SetTextureBlendMode(t, SDL_BlendMode(sdlBlendMode(blend, false)));
    const float tw = float(texture.getPixelsWide());
    const float th = float(texture.getPixelsHigh());
    // Pixel edges become fractions of the picture: a frame at x 64, 32 wide, in a 256-wide picture
    // runs from 0.25 to 0.375.
    const float u0 = texRect.getMinX() / tw, u1 = texRect.getMaxX() / tw;
    // Picture rows run top-down, node space bottom-up.
    const float vTop = texRect.getMinY() / th, vBottom = texRect.getMaxY() / th;
    const SDL_Color c{color.r, color.g, color.b, opacity};
    const Vec2 corners[4] = {{0.f, 0.f}, {size.width, 0.f}, {size.width, size.height}, {0.f, size.height}};
    // In the same order as the corners, starting bottom-left and going round; the two arrays must
    // change together.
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
        // An affine transform keeps midpoints, so the centre with averaged texture coordinates
        // fits the four triangles without bending the picture.
        const Vec2 mid = m.apply(Vec2(size.width / 2.f, size.height / 2.f));
        v[4].position = SDL_FPoint{mid.x, mid.y};
        v[4].color = c;
        v[4].tex_coord = SDL_FPoint{(u0 + u1) / 2.f, (vTop + vBottom) / 2.f};
        static const int indices[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        SDL_RenderGeometry(renderer_, t, v, 5, indices, 12);
    }
}

} // namespace eng
