#pragma once

#include "engine/render/WindowRenderer.hpp"

namespace eng {

// A window drawn by SDL's software renderer. SDL copies untouched upright
// pictures; it tints, fades and turns through its slow generic loop, so those
// are sampled by the engine into a block that SDL lays over in one go.
class SoftwareWindowRenderer final : public WindowRenderer {
public:
    explicit SoftwareWindowRenderer(SDL_Renderer* target) : WindowRenderer(target) {}
    ~SoftwareWindowRenderer() override;

protected:
    bool drawPicture(Texture2D& texture, const Rect& texRect, const Size& size, const AffineTransform& m,
                     const Color3B& color, std::uint8_t opacity, BlendMode blend) override;
    // Opaque layers: without an alpha channel SDL lays them over with its
    // fast constant-alpha blend.
    std::uint32_t layerFormat() const override;
    SDL_Texture* upload(const Texture2D& texture) override;

private:
    bool drawSampled(const Texture2D& texture, const Rect& texRect, const Size& size, const AffineTransform& m,
                     const Color3B& color, std::uint8_t opacity, BlendMode blend);
    SDL_Texture* scratch(int width, int height);

    // Pictures sampled by the engine, then copied in one go.
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
};

} // namespace eng
