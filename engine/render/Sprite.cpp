/*
 * Keeps three things in step for a sprite: the texture, the part of it shown and the frame it came
 * from. The factories run an initialiser through make, and the initialisers and setters pass their
 * picture to show, then decide separately whether the content size follows it. Lookups by name go
 * through findFrame, which shares one set of reported names among all sprites. At draw time the
 * shown part is stretched onto the content size, so the two may differ.
 */
#include "engine/render/Sprite.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"

#include <new>
#include <set>

namespace eng {

namespace {

// Null gives an empty rectangle, so callers may pass a missing texture straight on; a 64 x 32
// picture gives (0, 0, 64, 32).
Rect wholeOf(const Texture2D* t)
{
    return t ? Rect(0.f, 0.f, float(t->getPixelsWide()), float(t->getPixelsHigh())) : Rect();
}

std::set<std::string>& reportedFrames()
{
    static std::set<std::string> reported;
    return reported;
}

// A missing frame name is reported once, not at every pose change.
SpriteFrame* findFrame(const std::string& name)
{
    // A found name is never inserted, so a frame that goes missing later is still reported once.
    SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!f && reportedFrames().insert(name).second)
        Log::warning("sprite", "sprite frame not found: \"" + name + "\"");
    return f;
}

// The sprite is handed to the autorelease pool, so a caller that wants to keep it must retain it
// or add it to a parent.
template <class Init>
Sprite* make(Sprite* s, Init init)
{
    if (!s)
        return nullptr;
    // A missing picture still gives a usable, empty sprite.
    (void)init(s);
    s->autorelease();
    return s;
}

} // namespace

Sprite::Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::create()
{
    return make(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

bool Sprite::init()
{
    show(nullptr, Rect(), nullptr);
    setContentSize(Size());
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file)
{
    // Null is passed on too, because the rectangle overload then empties whatever the sprite
    // showed before.
    Texture2D* t = TextureCache::getInstance().addImage(file);
    initWithTexture(t);
    return t != nullptr;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* f = findFrame(frameName);
    initWithSpriteFrame(f);
    return f != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || frame->isEmpty()) {
        show(nullptr, Rect(), nullptr);
        setContentSize(Size());
        return false;
    }
    show(frame->getTexture(), frame->getRect(), frame);
    setContentSize(frame->getOriginalSize());
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    return initWithTexture(texture, wholeOf(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture) {
        show(nullptr, Rect(), nullptr);
        setContentSize(Size());
        return false;
    }
    show(texture, rect, nullptr);
    setContentSize(rect.size);
    return true;
}

// Leaves the content size alone: setTexture relies on that to keep the old size, and the other
// callers set it themselves.
void Sprite::show(Texture2D* texture, const Rect& rect, SpriteFrame* frame)
{
    texture_ = texture;
    rect_ = rect;
    frame_ = frame;
}

void Sprite::setTexture(Texture2D* texture)
{
    // With the same texture and no frame, a part chosen by setTextureRect survives. With a frame
    // set, the call goes on and widens the view to the whole picture.
    if (texture == texture_.get() && !frame_)
        return;
    const bool wasEmpty = getContentSize() == Size();
    show(texture, wholeOf(texture), nullptr);
    if (wasEmpty && texture)
        setContentSize(rect_.size);
}

void Sprite::setTexture(const std::string& file)
{
    // A file that cannot be loaded leaves the current picture in place, whereas a null texture
    // pointer empties it.
    if (Texture2D* t = TextureCache::getInstance().addImage(file))
        setTexture(t);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    show(frame->getTexture(), frame->getRect(), frame);
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    setSpriteFrame(findFrame(frameName));
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    if (frame_)
        return frame_.get();
    // Made from a picture: a frame over the part of the picture shown.
    return texture_ ? SpriteFrame::createWithTexture(texture_.get(), rect_) : SpriteFrame::createEmpty();
}

// Compares texture and rectangle, not identity, so two frames with different names over the same
// pixels both count as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setTextureRect(const Rect& rect)
{
    rect_ = rect;
    // The old frame no longer matches the rectangle; were it kept, getSpriteFrame would return it
    // instead of building one for the new part.
    frame_.reset();
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (!texture_)
        return;
    renderer.drawTexture(*texture_, rect_, getContentSize(), transform, getDisplayedColor(), getDisplayedOpacity(),
                         blend_);
}

void Sprite::forgetReportedFrames()
{
    reportedFrames().clear();
}

} // namespace eng
