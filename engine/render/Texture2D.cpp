/*
 * Makes textures that each own one RGBA32 surface, built from a file or from a surface the caller
 * hands over. Both routes end in adoptRgba, which changes pixels, size, opaque flag and version
 * together, so a renderer that compares versions knows when its upload is stale.
 */
#include "engine/render/Texture2D.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/ReadyPixels.hpp"
#include "engine/render/Renderer.hpp"

#include <SDL.h>

#include <new>

namespace eng {

Texture2D* Texture2D::createWithFile(const std::string& fullPath, const std::string& name)
{
    // The pack's ready pixels when they match the picture, else the picture decoded.
    bool opaque = false;
    SDL_Surface* rgba = ReadyPixels::load(fullPath, opaque);
    if (!rgba) {
        std::string error;
        rgba = ReadyPixels::decode(fullPath, opaque, error);
        if (!rgba) {
            Log::error("texture", fullPath + ": " + error);
            return nullptr;
        }
    }
    auto* t = new (std::nothrow) Texture2D();
    if (!t) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    t->name_ = name;
    t->adoptRgba(rgba, opaque);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& name)
{
    if (!surface)
        return nullptr;
    auto* t = new (std::nothrow) Texture2D();
    if (!t) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    t->name_ = name;
    if (!t->adopt(surface)) {
        // The texture is not in the autorelease pool yet, so it is deleted directly; adopt has
        // already freed the surface.
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool Texture2D::adopt(SDL_Surface* surface)
{
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed whether or not the conversion worked, so the caller is never left owning it. On
        // failure no member has changed yet and the old pixels stay in use.
        SDL_FreeSurface(surface);
        if (!rgba)
            return false;
    }
    adoptRgba(rgba, ReadyPixels::isOpaque(*rgba));
    return true;
}

void Texture2D::adoptRgba(SDL_Surface* rgba, bool opaque)
{
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = rgba;
    opaque_ = opaque;
    width_ = rgba->w;
    height_ = rgba->h;
    ++version_;
}

bool Texture2D::replaceSurface(SDL_Surface* surface)
{
    if (!surface)
        return false;
    return adopt(surface);
}

Texture2D::~Texture2D()
{
    // WindowRenderer keys its uploads by this address, and a later texture may be given the same
    // one.
    Renderer::forgetTexture(this);
    if (surface_)
        SDL_FreeSurface(surface_);
}

} // namespace eng
