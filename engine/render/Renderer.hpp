#pragma once

#include "engine/base/AffineTransform.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/base/Color4F.hpp"
#include "engine/base/Rect.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SoftwarePicture;
class Texture2D;

// Draws the node tree through an SDL renderer: into a window, or headless into
// an off-screen RGBA surface that can be written as PNG. Nodes hand it shapes
// in design space (origin lower left, y up) with their node-to-design
// transform; the renderer maps design space to output pixels.
class Renderer {
public:
    // Draws through a window's renderer (not owned).
    explicit Renderer(SDL_Renderer* target);
    // Off-screen target of w x h pixels on the software renderer; null (and
    // logged) when it cannot be made.
    static std::unique_ptr<Renderer> createHeadless(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int getOutputWidth() const;
    int getOutputHeight() const;
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    bool isHeadless() const { return surface_ != nullptr; }
    // The off-screen output's pixels (null when drawing into a window).
    const SDL_Surface* getHeadlessSurface() const { return surface_; }

    // Shows `designSize` whole in the output, scaled uniformly and centred
    // (bars fill the rest); the same mapping GLView uses for touches.
    void setDesignResolution(const Size& designSize);
    // Or any design-to-pixel mapping (pixel y grows downwards).
    void setDesignToPixel(const AffineTransform& t) { designToPixel_ = t; }
    const AffineTransform& getDesignToPixel() const { return designToPixel_; }

    // Starts a frame: fills the output with the bar colour (black), then the
    // design area with `background`.
    void beginFrame(const Color4F& background = Color4F(0.f, 0.f, 0.f, 1.f));
    // The background of the current frame (opaque).
    const Color4F& getFrameBackground() const { return background_; }
    // Shows the frame (window) or finishes it (headless).
    void present();

    // Off-screen layer: draws between beginLayer() and endLayer() go into a
    // picture of the output's size, first filled with the opaque `fill`, and
    // clipped to the design area like the frame. endLayer() lays that picture
    // over what lies beneath with `opacity` (0..1). Layers nest.
    // False (logged once) when the renderer cannot draw into a picture: draws
    // then go straight to the output, and endLayer() must not be called.
    [[nodiscard]] bool beginLayer(const Color4F& fill);
    void endLayer(float opacity);
    std::size_t getLayerDepth() const { return layers_.size(); }

    // Draws the part `texRect` of a picture (picture pixels, (x, y) = top-left
    // corner) stretched onto the node-space rectangle (0, 0)-(size), through
    // `transform` (node to design space), tinted by `color`, with `opacity`.
    void drawTexture(Texture2D& texture, const Rect& texRect, const Size& size,
                     const AffineTransform& transform, const Color3B& color = Color3B::white(),
                     std::uint8_t opacity = 255);
    // A segment with round ends, `radius` thick on each side, in node space.
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color,
                     const AffineTransform& transform);
    // A filled node-space rectangle.
    void drawSolidRect(const Rect& rect, const Color4F& color, const AffineTransform& transform);
    // A filled convex polygon in node space.
    void drawSolidPolygon(const Vec2* points, int count, const Color4F& color,
                          const AffineTransform& transform);

    // Headless output as PNG, written atomically; logged with path and reason on failure.
    [[nodiscard]] bool savePng(const std::string& path) const;
    // Headless output pixel (x, y from the top-left corner) as RGBA; 0 outside.
    std::uint32_t readPixel(int x, int y) const;

    // Textured and solid draws issued since the last beginFrame().
    std::size_t getDrawCount() const { return drawCount_; }

    // Called by Texture2D when its pixels go away.
    static void forgetTexture(const Texture2D* texture);

private:
    Renderer(SDL_Renderer* target, SDL_Surface* surface);
    SDL_Texture* textureFor(Texture2D& texture);
    bool copyUpright(SDL_Texture* t, const Texture2D& texture, const Rect& texRect, const Size& size,
                     const AffineTransform& m, const Color3B& color, std::uint8_t opacity);
    bool drawTransformed(const Texture2D& texture, const Rect& texRect, const Size& size,
                         const AffineTransform& m, const Color3B& color, std::uint8_t opacity);
    SDL_Texture* scratch(int width, int height);
    void fillPolygon(const Vec2* pixelPoints, int count, const Color4F& color);
    SDL_Texture* layerTexture(std::size_t depth);
    void applyClip();
    void dropLayers();
    void mixOver(const SDL_Surface& beneath, std::uint8_t opacity);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // headless target, owned
    bool software_ = false;          // SDL draws on the CPU (headless, or a window without a GPU)
    // Turned pictures drawn by the engine on the CPU, then copied in one go.
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    AffineTransform designToPixel_;
    Size designSize_;
    std::size_t drawCount_ = 0;
    Color4F background_{0.f, 0.f, 0.f, 1.f};
    // Design-area clip of the frame, set again on every change of target.
    bool clipped_ = false;
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    } clip_;
    std::vector<SDL_Texture*> layers_;     // open layers, innermost last
    std::vector<SDL_Texture*> layerPool_;  // one picture per depth, kept between frames
    // Headless, a layer is drawn in the output itself; what lay beneath waits
    // here (one copy per depth, kept between frames) and is mixed back at the end.
    std::vector<SDL_Surface*> beneathPool_;
    bool layerFailureLogged_ = false;
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };
    std::map<const Texture2D*, Uploaded> uploaded_;
    // Pictures as the engine's own sampling reads them.
    struct Converted {
        std::unique_ptr<SoftwarePicture> picture;
        unsigned version = 0;
    };
    std::map<const Texture2D*, Converted> converted_;
    const SoftwarePicture* nativePicture(const Texture2D& texture);
};

} // namespace eng
