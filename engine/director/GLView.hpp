#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/director/GLContextAttrs.hpp"

#include <string>

namespace eng {

enum class ResolutionPolicy {
    // The whole design area is visible, scaled uniformly; bars fill the rest.
    ShowAll,
};

// The window the game draws into: its frame size in pixels and the design
// resolution the game lays itself out in. Sizes stay float (a design height
// of 947.2 is valid).
//
// Pixel coordinates have their origin at the window's top-left corner, y down;
// design coordinates at the lower-left corner of the design area, y up.
class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    bool initWithTitle(const std::string& title);

    const std::string& getTitle() const { return title_; }

    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Under show-all the whole design area is visible.
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }

    // Pixels per design unit (the same on both axes under show-all).
    float getScale() const { return scale_; }
    // Offset of the design area inside the window, in pixels (the bars' width and height).
    Vec2 getViewportOffset() const { return offset_; }
    // Size of the design area in pixels.
    Size getViewportSize() const { return designSize_ * scale_; }

    Vec2 convertPixelToDesign(Vec2 windowPixel) const;
    Vec2 convertDesignToPixel(Vec2 designPoint) const;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

private:
    void updateMapping();

    std::string title_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scale_ = 1.f;
    Vec2 offset_;
    bool hasDesign_ = false;
};

} // namespace eng
