#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Layer.hpp"

namespace eng {
class Scene;
}

// The engine demo shown until the game's title screen exists: a few pictures
// and shapes in motion, a label, and a marker that jumps to every tap.
//
// Fixed parts, for checks on screenshots (design space, 640 x 1136):
// - the compass: a 120 x 60 picture, left half white, right half green,
//   turned 90 degrees clockwise and tinted (255, 160, 0), centred at (160, 880);
//   its white half shows as (255, 160, 0) above y = 880, its green half as
//   (0, 160, 0) below;
// - the marker: a 40 x 40 red square centred on the last tap, hidden before.
class DemoLayer : public eng::Layer {
public:
    static constexpr float kCompassX = 160.f;
    static constexpr float kCompassY = 880.f;

    static eng::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    eng::Sprite* getMarker() const { return marker_.get(); }

private:
    eng::RefPtr<eng::Sprite> marker_;
};
