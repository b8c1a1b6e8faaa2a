#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Scene.hpp"

namespace eng {

// A scene that cross-fades from the running scene to the next one (the next
// one drawn over the old with growing opacity), then hands over to the next
// one. Give it to Director::replaceScene().
//
// When the fade starts the incoming scene enters (its onEnter runs); both
// scenes stay running during the fade, but touches and keys reach only the
// outgoing one (the event dispatcher holds the incoming one back). When it ends the outgoing scene exits and is cleaned up, and the
// incoming one becomes the running scene.
class TransitionCrossFade : public Scene {
public:
    static TransitionCrossFade* create(float duration, Scene* next);
    bool initWithDuration(float duration, Scene* next);

    float getDuration() const { return duration_; }
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    // 0..1 progress of the fade.
    float getProgress() const;
    bool isFinished() const { return finished_; }

    // Called by the director.
    void start(Scene* outgoing);
    // Advances the fade; returns true on the frame it completes.
    bool advance(double dt);
    // Exits and cleans up the outgoing scene; the incoming one stays entered.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0.f;
    double elapsed_ = 0.0;
    bool finished_ = false;
};

} // namespace eng
