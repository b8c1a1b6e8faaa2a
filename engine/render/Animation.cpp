/*
 * Builds the frame list of an animation from frame pointers, names or image files. All the ways in
 * end in addSpriteFrame(), which appends one entry per call, so the frame count, and with it the
 * duration, follows what was asked for and not what could be found.
 */
#include "engine/render/Animation.hpp"

#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"

#include <new>

namespace eng {

Animation* Animation::create(float delayPerUnit, int loops)
{
    auto* a = new (std::nothrow) Animation();
    if (!a)
        return nullptr;
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops)
{
    Animation* a = create(delayPerUnit, loops);
    if (a)
        for (SpriteFrame* f : frames)
            a->addSpriteFrame(f);
    return a;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit, int loops)
{
    Animation* a = create(delayPerUnit, loops);
    if (a)
        for (const std::string& n : names)
            a->addSpriteFrameWithName(n);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // Null takes a place too: two frames and a null at 0.5 s still last 1.5 s.
    frames_.emplace_back(frame ? frame : SpriteFrame::createEmpty());
}

void Animation::addSpriteFrameWithName(const std::string& name)
{
    // A cached frame wins over an image file of the same name.
    if (SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        addSpriteFrame(f);
        return;
    }
    addSpriteFrameWithFile(name);
}

void Animation::addSpriteFrameWithFile(const std::string& file)
{
    // A missing picture is logged once by the cache and stays an empty frame.
    addSpriteFrame(SpriteFrame::createWithTexture(TextureCache::getInstance().addImage(file)));
}

} // namespace eng
