#pragma once

#include "engine/render/WindowRenderer.hpp"

namespace eng {

// A window drawn by SDL on the GPU: upright pictures as copies with the exact
// source rectangle, any other quad as geometry.
class GpuRenderer final : public WindowRenderer {
public:
    explicit GpuRenderer(SDL_Renderer* target) : WindowRenderer(target) {}

protected:
    bool drawPicture(Texture2D& texture, const Rect& texRect, const Size& size, const AffineTransform& m,
                     const Color3B& color, std::uint8_t opacity, BlendMode blend) override;
    std::uint32_t layerFormat() const override;
    SDL_Texture* upload(const Texture2D& texture) override;
};

} // namespace eng
