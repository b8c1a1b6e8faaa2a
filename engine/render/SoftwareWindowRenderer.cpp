#include "engine/render/SoftwareWindowRenderer.hpp"

#include "engine/render/SoftwareQuad.hpp"
#include "engine/render/Texture2D.hpp"

#include <SDL.h>

#include <algorithm>

namespace eng {

SoftwareWindowRenderer::~SoftwareWindowRenderer()
{
    if (scratch_)
        SDL_DestroyTexture(scratch_);
}

std::uint32_t SoftwareWindowRenderer::layerFormat() const
{
    return SDL_PIXELFORMAT_RGB888;
}

SDL_Texture* SoftwareWindowRenderer::upload(const Texture2D& texture)
{
    // In the output's byte order, so copies need no conversion per pixel.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(texture.getSurface(), nativeFormat(), 0);
    SDL_Texture* t = native ? SDL_CreateTextureFromSurface(getSdlRenderer(), native) : nullptr;
    SDL_FreeSurface(native);
    return t;
}

bool SoftwareWindowRenderer::drawPicture(Texture2D& texture, const Rect& texRect, const Size& size,
                                         const AffineTransform& m, const Color3B& color, std::uint8_t opacity,
                                         BlendMode blend)
{
    SDL_Texture* t = textureFor(texture);
    if (!t)
        return false;
    const bool upright = m.b == 0.f && m.c == 0.f && m.a > 0.f && m.d < 0.f;
    // SDL tints or fades a copy through its slow generic blend; the engine's
    // own path does that in its sampling instead.
    const bool untouched = opacity == 255 && color.r == 255 && color.g == 255 && color.b == 255;
    if ((upright && untouched && copyUpright(t, texture, texRect, size, m, color, opacity, blend)) ||
        drawSampled(texture, texRect, size, m, color, opacity, blend))
        return true;
    drawGeometry(t, texture, texRect, size, m, upright, color, opacity, blend);
    return true;
}

SDL_Texture* SoftwareWindowRenderer::scratch(int width, int height)
{
    if (scratch_ && scratchW_ >= width && scratchH_ >= height)
        return scratch_;
    if (scratch_)
        SDL_DestroyTexture(scratch_);
    scratchW_ = std::max(width, scratchW_);
    scratchH_ = std::max(height, scratchH_);
    // The output's byte order, so SDL's copy onto it takes its fast blend.
    scratch_ = SDL_CreateTexture(getSdlRenderer(), nativeFormat(), SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
    if (!scratch_) {
        scratchW_ = scratchH_ = 0;
        return nullptr;
    }
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    return scratch_;
}

bool SoftwareWindowRenderer::drawSampled(const Texture2D& texture, const Rect& texRect, const Size& size,
                                         const AffineTransform& m, const Color3B& color, std::uint8_t opacity,
                                         BlendMode blend)
{
    const SoftwarePicture* picture = nativePicture(texture);
    if (!picture)
        return false;
    SoftwareBlock block;
    if (!reachedBlock(m, size, block))
        return true; // nothing of it shows
    // Sampled into a block that SDL lays over at once.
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
    const SDL_Rect dst{block.x0, block.y0, block.width, block.height};
    // The block holds the picture's own pixels, so SDL adds or lays them over.
    SDL_SetTextureBlendMode(t, SDL_BlendMode(sdlBlendMode(blend, false)));
    return SDL_RenderCopy(getSdlRenderer(), t, &area, &dst) == 0;
}

} // namespace eng
