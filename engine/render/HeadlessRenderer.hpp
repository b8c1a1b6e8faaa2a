#pragma once

#include "engine/render/Renderer.hpp"
#include "engine/render/SoftwareQuad.hpp"

#include <memory>
#include <vector>

namespace eng {

// Draws into an off-screen surface of its own, on the processor: the engine
// samples every picture straight into the output, SDL's software renderer
// fills the polygons. A layer is drawn in the output itself, what lay beneath
// waiting aside, and the two are mixed in one pass at its end. A flat
// picture's blended fill (a dimmer) waits for the next draw, which lays it
// row by row just ahead of itself and not under the pixels it certainly
// covers; anything else that reads or writes the output lays it first.
class HeadlessRenderer final : public Renderer {
public:
    // Null (logged) when the surface or SDL's software renderer cannot be made.
    static std::unique_ptr<HeadlessRenderer> create(int width, int height);
    ~HeadlessRenderer() override;

    int getOutputWidth() const override;
    int getOutputHeight() const override;
    SDL_Renderer* getSdlRenderer() const override;
    const SDL_Surface* getHeadlessSurface() const override;
    void present() override;
    [[nodiscard]] bool beginLayer(const Color4F& fill) override;
    void endLayer(float opacity) override;
    std::size_t getLayerDepth() const override { return depth_; }
    [[nodiscard]] bool savePng(const std::string& path) const override;
    std::uint32_t readPixel(int x, int y) const override;

protected:
    void fillFrame(const PixelRect& clip, bool bars, const Color4F& background) override;
    bool drawPicture(Texture2D& texture, const Rect& texRect, const Size& size, const AffineTransform& m,
                     const Color3B& color, std::uint8_t opacity, BlendMode blend) override;
    void dropLayers() override { depth_ = 0; }

private:
    HeadlessRenderer(SDL_Surface* surface, SDL_Renderer* renderer);
    // Pixel row y of `s` (the output or a beneath copy, same size and format).
    static std::uint32_t* row(SDL_Surface* s, int y);
    static const std::uint32_t* row(const SDL_Surface* s, int y);
    void mixOver(const SDL_Surface& beneath, std::uint8_t opacity);
    // Lays the waiting fill, if any (the output's pixels are not the object's state).
    void layPending() const;

    SDL_Surface* surface_;   // owned
    SDL_Renderer* renderer_; // owned, draws into surface_
    std::size_t depth_ = 0;  // open layers
    // What lay beneath each open layer (one per depth, kept between frames).
    std::vector<SDL_Surface*> beneathPool_;
    mutable FlatFill pending_;
    mutable bool hasPending_ = false;
    FlatFill kept_; // what a draw keeps, then the waiting fill
};

} // namespace eng
