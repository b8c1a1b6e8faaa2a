/*
 * Loads three sprites for an item, from files or from sprite-frame names, and hands them to
 * MenuItemSprite, which shows one at a time. Both init functions load in their own way and then
 * meet in initWithSprites(), where the tints are set. Whether the normal picture was found travels
 * along as a flag and becomes the result.
 */
#include "engine/ui/MenuItemImage.hpp"

#include "engine/base/Color3B.hpp"
#include "engine/render/Sprite.hpp"

#include <new>

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback)
{
    auto* item = new (std::nothrow) MenuItemImage();
    if (!item)
        return nullptr;
    (void)item->initWithNormalImage(normalFile, selectedFile, callback); // missing: an empty item
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const Callback& callback)
{
    return create(normalFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                                   const Callback& callback)
{
    auto* item = new (std::nothrow) MenuItemImage();
    if (!item)
        return nullptr;
    (void)item->initWithFrameNames(normalFrame, selectedFrame, callback); // missing: an empty item
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const Callback& callback)
{
    // Created empty and loaded in a second step, because only the init call tells whether the
    // picture was found.
    Sprite* normal = Sprite::create();
    const bool found = normal->initWithFile(normalFile);
    // Each look gets a sprite of its own even when the picture is the same, since tint, opacity
    // and visibility are set per sprite.
    Sprite* pressed = Sprite::create(selectedFile.empty() ? normalFile : selectedFile);
    return initWithSprites(normal, pressed, selectedFile.empty(), Sprite::create(normalFile), found, callback);
}

bool MenuItemImage::initWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                       const Callback& callback)
{
    Sprite* normal = Sprite::create();
    const bool found = normal->initWithSpriteFrameName(normalFrame);
    Sprite* pressed = Sprite::createWithSpriteFrameName(selectedFrame.empty() ? normalFrame : selectedFrame);
    return initWithSprites(normal, pressed, selectedFrame.empty(), Sprite::createWithSpriteFrameName(normalFrame),
                           found, callback);
}

bool MenuItemImage::initWithSprites(Sprite* normal, Sprite* pressed, bool tintPressed, Sprite* disabled, bool found,
                                    const Callback& callback)
{
    // True only when the pressed look was made from the normal picture; a picture given for it
    // keeps its own colours.
    if (tintPressed)
        pressed->setColor(Color3B::gray());
    disabled->setColor(Color3B::gray());
    disabled->setOpacity(kDisabledOpacity);
    (void)initWithNormalSprite(normal, pressed, disabled, callback);
    // Reports the normal picture alone; a missing pressed picture does not turn the result false.
    return found;
}

} // namespace eng
