#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Animation.hpp"

namespace eng {

class Sprite;

// Plays a frame animation on a sprite. It lasts frames x delay x loops and
// ends showing the last frame (the frame shown before is not restored). An
// animation of -1 loops never ends.
class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    bool isForever() const { return animation_ && animation_->getLoops() < 0; }

    void startWithTarget(Node* target) override;
    void advanceTo(double elapsed) override;
    void update(float t) override;
    bool isDone() const override;

private:
    Animate() = default;
    void showUnit(long unit);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr; // the target, when it is a sprite
    long shownUnit_ = -1;
};

} // namespace eng
