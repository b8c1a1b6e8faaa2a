#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/Vec2.hpp"

// The recoil of a landed punch in 0.2 s: out by `knock` in the first half,
// back to `home` in the second, with two hops of `hopHeight` over the whole.
// One action sets the position outright, so the return cannot add up with
// the hops and always ends exactly at home.
class HitRecoil : public eng::ActionInterval {
public:
    static constexpr float kDuration = 0.2f;

    static HitRecoil* create(const eng::Vec2& knock, const eng::Vec2& home, float hopHeight);
    bool initWithKnock(const eng::Vec2& knock, const eng::Vec2& home, float hopHeight);
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

private:
    eng::Vec2 knock_;
    eng::Vec2 home_;
    float hopHeight_ = 0.f;
    eng::Vec2 start_;
};
