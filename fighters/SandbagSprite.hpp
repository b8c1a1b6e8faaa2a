#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/render/Sprite.hpp"
#include "fighters/BoxerState.hpp"
#include "fighters/GaugeSprite.hpp"

// The punching bag of the letter training: one picture that swings and hops
// when hit and loses 20 points of its gauge per hit.
class SandbagSprite : public eng::Sprite {
public:
    // Action tag of the return to rest queued by a hit; down() cancels it so
    // that a destroyed bag stays destroyed.
    static constexpr int kActionRest = 401;
    // Action tag of a hit's knock-back and hops (down() cancels it too).
    static constexpr int kActionRecoil = 402;

    static SandbagSprite* create(); // autoreleased, empty until initialised
    ~SandbagSprite() override;

    SandbagSprite* initWithImage(int unused);
    void setOrgPos();
    // Null is ignored.
    void setGauge(GaugeSprite* g);
    GaugeSprite* getGauge() const { return Gauge.get(); }

    // The power is not used: every hit costs 20 points.
    void damage(int power, int side, float delay);
    void fight();
    bool isDown() const;
    void down();

    eng::Size WinSize;
    int State = 0;
    eng::Vec2 OrgPos;
    eng::RefPtr<GaugeSprite> Gauge;

protected:
    SandbagSprite() = default;
};
