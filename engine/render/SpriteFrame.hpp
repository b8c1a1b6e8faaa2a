#pragma once

#include "engine/base/Rect.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/render/Texture2D.hpp"

#include <string>

namespace eng {

// A rectangle of a picture. The rectangle is in picture pixels with (x, y) the
// top-left corner, as in the sheet files. A frame without a texture is empty
// and shows nothing.
class SpriteFrame : public Ref {
public:
    // The whole picture.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // A frame that shows nothing and has size 0 x 0.
    static SpriteFrame* createEmpty();

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    // The size a sprite showing this frame takes.
    Size getOriginalSize() const { return rect_.size; }
    bool isEmpty() const { return !texture_; }
    // The frame-cache name it was first added under ("" when never cached);
    // tree dumps show it.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name)
    {
        if (name_.empty())
            name_ = name;
    }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    std::string name_;
};

} // namespace eng
