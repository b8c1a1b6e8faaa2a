#pragma once

#include "engine/render/Renderer.hpp"

#include <map>
#include <vector>

struct SDL_Texture;

namespace eng {

// What the two window back-ends share: a window's SDL renderer (not owned),
// pictures uploaded as SDL textures, layers as SDL target textures.
class WindowRenderer : public Renderer {
public:
    ~WindowRenderer() override;

    int getOutputWidth() const override;
    int getOutputHeight() const override;
    SDL_Renderer* getSdlRenderer() const override { return renderer_; }
    void present() override;
    [[nodiscard]] bool beginLayer(const Color4F& fill) override;
    void endLayer(float opacity) override;
    std::size_t getLayerDepth() const override { return layers_.size(); }

protected:
    explicit WindowRenderer(SDL_Renderer* target);

    void fillFrame(const PixelRect& clip, bool bars, const Color4F& background) override;
    void dropLayers() override;
    void forget(const Texture2D* texture) override;

    // The pixel format of a layer's picture.
    virtual std::uint32_t layerFormat() const = 0;
    // A new SDL texture of the picture's pixels (null on failure).
    virtual SDL_Texture* upload(const Texture2D& texture) = 0;

    // The picture's upload (made again when its pixels changed); null, logged, on failure.
    SDL_Texture* textureFor(Texture2D& texture);
    // The picture as an SDL copy onto an upright quad, with the exact source
    // rectangle; false when it is not such a copy.
    bool copyUpright(SDL_Texture* t, const Texture2D& texture, const Rect& texRect, const Size& size,
                     const AffineTransform& m, const Color3B& color, std::uint8_t opacity, BlendMode blend);
    // The picture as SDL geometry: any quad, sampled by SDL.
    void drawGeometry(SDL_Texture* t, const Texture2D& texture, const Rect& texRect, const Size& size,
                      const AffineTransform& m, bool upright, const Color3B& color, std::uint8_t opacity,
                      BlendMode blend);
    // SDL's blend mode for a picture drawn with `blend` (`opaque`: nothing of it lets through).
    static int sdlBlendMode(BlendMode blend, bool opaque);

private:
    SDL_Texture* layerTexture(std::size_t depth);

    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> layers_;    // open layers, innermost last
    std::vector<SDL_Texture*> layerPool_; // one picture per depth, kept between frames
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };
    std::map<const Texture2D*, Uploaded> uploaded_;
};

} // namespace eng
