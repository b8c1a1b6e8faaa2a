/*
 * Puts pictures on screen through SDL textures: an upright one is first tried as a plain copy, and
 * whatever that copy turns down is drawn as geometry.
 */
#include "engine/render/GpuRenderer.hpp"

#include "engine/render/Texture2D.hpp"

#include <SDL.h>

namespace eng {

std::uint32_t GpuRenderer::layerFormat() const
{
    return SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* GpuRenderer::upload(const Texture2D& texture)
{
    return SDL_CreateTextureFromSurface(getSdlRenderer(), texture.getSurface());
}

bool GpuRenderer::drawPicture(Texture2D& texture, const Rect& texRect, const Size& size, const AffineTransform& m,
                              const Color3B& color, std::uint8_t opacity, BlendMode blend)
{
    SDL_Texture* t = textureFor(texture);
    if (!t)
        return false;
    // Upright means no rotation, skew or mirroring; d is negative because design space grows
    // upward while output rows run downward.
    const bool upright = m.b == 0.f && m.c == 0.f && m.a > 0.f && m.d < 0.f;
    if (!(upright && copyUpright(t, texture, texRect, size, m, color, opacity, blend)))
        drawGeometry(t, texture, texRect, size, m, upright, color, opacity, blend);
    return true;
}

} // namespace eng
