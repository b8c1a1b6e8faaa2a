#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/Size.hpp"

#include <string>

struct SDL_Surface;

namespace eng {

// A decoded picture. It keeps its pixels in memory (RGBA, 8 bits a channel),
// so its size is known without any renderer; each Renderer uploads it lazily
// the first time it draws it.
//
// One picture pixel is one design unit: a sprite's content size is the
// picture's pixel size.
class Texture2D : public Ref {
public:
    // Decodes a PNG (or any format SDL_image reads) from a full path, or reads
    // its ready pixels when the pack stores them beside it. Null, and logged
    // with the path and reason, when it cannot be read or claims more than
    // ReadyPixels::kMaxSide pixels on a side.
    static Texture2D* createWithFile(const std::string& fullPath, const std::string& name);
    // Takes over `surface` (any pixel format; converted to RGBA). Null when
    // `surface` is null or cannot be converted; the surface is freed either way.
    static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& name = {});

    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // The name it was loaded under (the resource name for cached pictures).
    const std::string& getName() const { return name_; }
    // RGBA32 pixels, owned by the texture.
    SDL_Surface* getSurface() const { return surface_; }
    // No pixel lets anything through (renderers copy such pictures without blending).
    bool isOpaque() const { return opaque_; }
    // Bumped whenever the pixels change, so renderers upload them again.
    unsigned getVersion() const { return version_; }

    // Replaces the pixels (labels re-render into the same texture). Same
    // ownership rule as createWithSurface; false leaves the old pixels.
    [[nodiscard]] bool replaceSurface(SDL_Surface* surface);

private:
    Texture2D() = default;
    bool adopt(SDL_Surface* surface);
    void adoptRgba(SDL_Surface* rgba, bool opaque);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    unsigned version_ = 0;
    bool opaque_ = false;
    std::string name_;
};

} // namespace eng
