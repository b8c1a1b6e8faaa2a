#pragma once

#include "core/Routes.hpp"
#include "engine/scene/Layer.hpp"

namespace eng {
class Ref;
class Scene;
} // namespace eng

// What a route shows while its screen is not built: the route's name with the
// play mode and course (so a screenshot says where the game would go) and an
// exit button back to the title route.
class RouteStandIn : public eng::Layer {
public:
    static eng::Scene* scene(Route route);
    static RouteStandIn* create(Route route);

    bool initWithRoute(Route route);
    void onExitButtonPressed(eng::Ref* sender);

    // Tags of the caption label and the exit button's menu.
    static constexpr int kTagCaption = 1;
    static constexpr int kTagExitMenu = 317;

private:
    Route route_ = Route::Title;
    bool leaving_ = false;
};
