/*
 * Owns decoded pictures as RGBA surfaces. Both factories and replaceSurface() pass through
 * adopt(), which converts the pixels, installs them and refreshes the size, opacity flag and
 * version together.
 */
#include "engine/render/Texture2D.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <new>

namespace eng {

Texture2D* Texture2D::createWithFile(const std::string& fullPath, const std::string& name)
{
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        Log::error("texture", fullPath + ": cannot decode picture: " + IMG_GetError());
        return nullptr;
    }
    // Ownership of the surface passes on here, so it must not be freed below, whatever the
    // outcome.
    Texture2D* t = createWithSurface(surface, name);
    if (!t)
        Log::error("texture", fullPath + ": cannot convert picture to RGBA");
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
    // A failed adopt() has already freed the surface, so only the texture object is left to
    // delete.
    if (!t->adopt(surface)) {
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
        SDL_FreeSurface(surface);
        // Returns before any member changes, so a failed replacement keeps the old picture intact.
        if (!rgba)
            return false;
    }
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = rgba;
    opaque_ = true;
    // Stops at the first pixel whose alpha is below 255. Alpha is the fourth byte, so pixel 2 has
    // it at byte 11; rows are stepped by pitch because they may be padded.
    for (int y = 0; y < rgba->h && opaque_; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[4 * x + 3] != 255) {
                opaque_ = false;
                break;
            }
    }
    width_ = rgba->w;
    height_ = rgba->h;
    ++version_;
    return true;
}

bool Texture2D::replaceSurface(SDL_Surface* surface)
{
    if (!surface)
        return false;
    return adopt(surface);
}

Texture2D::~Texture2D()
{
    Renderer::forgetTexture(this);
    if (surface_)
        SDL_FreeSurface(surface_);
}

} // namespace eng
