#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/SpriteFrame.hpp"

#include <string>
#include <vector>

namespace eng {

// A frame animation: frames shown one after the other, `delayPerUnit` seconds
// each, played `loops` times (-1: without end).
class Animation : public Ref {
public:
    static constexpr int kForever = -1;

    static Animation* create(float delayPerUnit = 0.f, int loops = 1);
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, int loops = 1);
    // Each name is a frame of the frame cache or else an image file. A name
    // that is neither keeps its place as an empty frame (logged), so the
    // timing stays as built.
    static Animation* createWithFrameNames(const std::vector<std::string>& names,
                                           float delayPerUnit, int loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the frame cache, else an image file.
    void addSpriteFrameWithName(const std::string& name);
    // An image file (through the texture cache).
    void addSpriteFrameWithFile(const std::string& file);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d; }
    int getLoops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops; }
    // One pass over the frames.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.f;
    int loops_ = 1;
};

} // namespace eng
