#pragma once

#include "engine/base/AffineTransform.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/base/Color4F.hpp"
#include "engine/base/Rect.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/render/BlendMode.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class SoftwarePicture;
struct SoftwareBlock;
class Texture2D;

// Draws the node tree into an output: headless into an off-screen RGBA
// surface that can be written as PNG, or into a window through its SDL
// renderer. Nodes hand it shapes in design space (origin lower left, y up)
// with their node-to-design transform; the renderer maps design space to
// output pixels. Each kind of output is a class of its own (HeadlessRenderer,
// SoftwareWindowRenderer, GpuRenderer); this is what they share.
class Renderer {
public:
    // Off-screen target of w x h pixels, drawn by the engine on the processor;
    // null (and logged) when it cannot be made.
    static std::unique_ptr<Renderer> createHeadless(int width, int height);
    // Draws through a window's SDL renderer (not owned): SDL's software
    // renderer or a GPU one, as SDL reports it. Null (logged) for no renderer.
    static std::unique_ptr<Renderer> createForWindow(SDL_Renderer* target);
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual int getOutputWidth() const = 0;
    virtual int getOutputHeight() const = 0;
    virtual SDL_Renderer* getSdlRenderer() const = 0;
    bool isHeadless() const { return getHeadlessSurface() != nullptr; }
    // The off-screen output's pixels (null when drawing into a window).
    virtual const SDL_Surface* getHeadlessSurface() const { return nullptr; }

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
    virtual void present() = 0;

    // Off-screen layer: draws between beginLayer() and endLayer() go into a
    // picture of the output's size, first filled with the opaque `fill`, and
    // clipped to the design area like the frame. endLayer() lays that picture
    // over what lies beneath with `opacity` (0..1). Layers nest.
    // False (logged once) when the renderer cannot draw into a picture: draws
    // then go straight to the output, and endLayer() must not be called.
    [[nodiscard]] virtual bool beginLayer(const Color4F& fill) = 0;
    virtual void endLayer(float opacity) = 0;
    virtual std::size_t getLayerDepth() const = 0;

    // Draws the part `texRect` of a picture (picture pixels, (x, y) = top-left
    // corner) stretched onto the node-space rectangle (0, 0)-(size), through
    // `transform` (node to design space), tinted by `color`, with `opacity`,
    // meeting what lies beneath by `blend`.
    void drawTexture(Texture2D& texture, const Rect& texRect, const Size& size,
                     const AffineTransform& transform, const Color3B& color = Color3B::white(),
                     std::uint8_t opacity = 255, BlendMode blend = BlendMode::Normal);
    // A segment with round ends, `radius` thick on each side, in node space.
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color,
                     const AffineTransform& transform);
    // A filled node-space rectangle.
    void drawSolidRect(const Rect& rect, const Color4F& color, const AffineTransform& transform);
    // A filled convex polygon in node space.
    void drawSolidPolygon(const Vec2* points, int count, const Color4F& color,
                          const AffineTransform& transform);

    // Headless output as PNG, written atomically; logged with path and reason on failure.
    [[nodiscard]] virtual bool savePng(const std::string& path) const;
    // Headless output pixel (x, y from the top-left corner) as RGBA; 0 outside.
    virtual std::uint32_t readPixel(int x, int y) const { return 0; }

    // Textured and solid draws issued since the last beginFrame().
    std::size_t getDrawCount() const { return drawCount_; }

    // Called by Texture2D when its pixels go away.
    static void forgetTexture(const Texture2D* texture);

protected:
    // Output pixels inside the frame's clip.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    Renderer();
    // The output size becomes the design size (the factories call it once made).
    void useOutputAsDesign();

    // The part of beginFrame() a back-end does: the bars and the design area
    // `clip` filled (`bars`: the clip leaves some of the output out).
    virtual void fillFrame(const PixelRect& clip, bool bars, const Color4F& background) = 0;
    // Draws a picture through `m` (node space to output pixels, every number
    // finite); true when it counts as drawn.
    virtual bool drawPicture(Texture2D& texture, const Rect& texRect, const Size& size, const AffineTransform& m,
                             const Color3B& color, std::uint8_t opacity, BlendMode blend) = 0;
    // Closes any layer left open by a frame cut short.
    virtual void dropLayers() = 0;
    // Drops what the renderer keeps of a picture going away.
    virtual void forget(const Texture2D* texture);

    // The frame's clip as the SDL renderer's clip rectangle (none before the first frame).
    void applyClip();
    bool isClipped() const { return clipped_; }
    const PixelRect& getClip() const { return clip_; }
    void countDraw() { ++drawCount_; }
    // Logs the first failure to draw off-screen; false.
    bool layerFailed(const std::string& why);

    // The picture as the engine's own sampling reads it (kept per picture version).
    const SoftwarePicture* nativePicture(const Texture2D& texture);
    // The output pixels, inside the clip, that a quad of `size` through `m`
    // can reach, as the block's place and size; false when none.
    bool reachedBlock(const AffineTransform& m, const Size& size, SoftwareBlock& block) const;

    static std::uint8_t toByte(float v);
    // The byte order of headless outputs, engine-drawn blocks and converted uploads.
    static std::uint32_t nativeFormat();

private:
    void fillPolygon(const Vec2* pixelPoints, int count, const Color4F& color);

    AffineTransform designToPixel_;
    Size designSize_;
    std::size_t drawCount_ = 0;
    Color4F background_{0.f, 0.f, 0.f, 1.f};
    // Design-area clip of the frame, set again on every change of target.
    bool clipped_ = false;
    PixelRect clip_;
    bool layerFailureLogged_ = false;
    struct Converted {
        std::unique_ptr<SoftwarePicture> picture;
        unsigned version = 0;
    };
    std::map<const Texture2D*, Converted> converted_;
};

} // namespace eng
