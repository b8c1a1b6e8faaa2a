#pragma once

#include "engine/render/Sprite.hpp"

#include <string>

// The cat pilot in the robot's cockpit: seat, cat, cockpit cover and milk on
// a dummy picture. Its poses are frames of "RoboNeko<N>.plist".
class RoboNekoSprite : public eng::Sprite {
public:
    static constexpr int kTagSeat = 10;
    static constexpr int kTagNeko = 20;
    static constexpr int kTagMilk = 30;
    static constexpr int kTagPit = 40;
    // Action tag of the cat's animation; every pose change stops it first.
    static constexpr int kActionNeko = 500;

    static RoboNekoSprite* create(); // autoreleased, empty until initialised

    // Numbers outside 1 to 5 become 1.
    RoboNekoSprite* initWithImage(int roboNum);
    void setBodyParts();

    void fight();
    void gaurd();
    void damage();
    void escape();
    // Runs the named animation once on the cat as action 500 (nothing when
    // it is not registered).
    void neko_anime(const char* name);
    // Loads the cat's sheet when `frame` is not cached yet.
    void ChkFrameCache(const std::string& frame);
    std::string nekoFrame(int pose) const;

    int RoboNum = 0;

protected:
    RoboNekoSprite() = default;

private:
    void showPose(int pose);
};
