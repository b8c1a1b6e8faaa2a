/*
 * Builds autoreleased frames, with every factory ending in the texture-and-rectangle one.
 */
#include "engine/render/SpriteFrame.hpp"

#include <new>

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture)
{
    if (!texture)
        return createEmpty();
    return createWithTexture(texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    auto* f = new (std::nothrow) SpriteFrame();
    if (!f)
        return nullptr;
    f->texture_ = texture;
    // Without a texture the given rectangle is ignored, so an empty frame keeps its default
    // rectangle and size.
    if (texture)
        f->rect_ = rect;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createEmpty()
{
    return createWithTexture(nullptr, Rect());
}

} // namespace eng
