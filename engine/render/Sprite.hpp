#pragma once

#include "engine/base/Rect.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/BlendMode.hpp"
#include "engine/render/SpriteFrame.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"

#include <string>

namespace eng {

// A node that shows a picture (a whole texture or a sheet frame) over its
// content rectangle, anchored at its centre.
//
// A missing picture never gives null: the sprite is empty (0 x 0, draws
// nothing) and the name is logged once.
class Sprite : public Node {
public:
    // An empty sprite.
    static Sprite* create();
    // The picture of a resource file, through the texture cache.
    static Sprite* create(const std::string& file);
    // A frame of a sheet already added to the frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Missing frame names are reported again (the engine reset).
    static void forgetReportedFrames();

    bool init() override;
    // (Re-)initialise in place from a picture, taking its size. They return
    // false when the picture is missing; the sprite is then empty but usable.
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Replaces the picture but keeps the content size: the new picture is
    // drawn into the size the sprite already has. An empty sprite takes the
    // picture's size. Null empties the picture (the size stays).
    void setTexture(Texture2D* texture);
    // Same, with the picture taken from the texture cache by file name.
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }

    // Shows a frame and takes its size (what frame animations do).
    void setSpriteFrame(SpriteFrame* frame);
    // By frame-cache name; a missing name leaves the sprite as it is (logged once).
    void setSpriteFrame(const std::string& frameName);
    // The frame shown (a frame over the whole texture when made from a file).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Picture pixels shown, (x, y) = top-left corner.
    const Rect& getTextureRect() const { return rect_; }
    void setTextureRect(const Rect& rect);

    // How the picture meets what lies beneath (default: laid over).
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite();

private:
    void show(Texture2D* texture, const Rect& rect, SpriteFrame* frame);

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_; // set when a frame is shown, so the cache keeps it
    Rect rect_;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace eng
