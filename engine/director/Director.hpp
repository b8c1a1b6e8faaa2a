#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TransitionCrossFade;

// Runs the game: one scene at a time, advanced frame by frame.
//
// step(dt) runs one frame: the scheduler, the actions, the progress of a
// cross-fade, then a pending change of scene, then the autorelease pool is
// drained. A change of scene requested at any time is applied at that point
// of the next (or current) frame, never in the middle of a handler.
// A replace requested while a cross-fade runs waits until that fade ends and
// then starts; of several such requests the last one wins.
class Director {
public:
    using Clock = std::function<double()>;

    static Director& getInstance();

    // Ends the running scene (exit and clean-up), drops a pending one and the
    // view, clears timers and actions and drains the pool: a fresh start for tests.
    void reset();

    // --- scenes ---------------------------------------------------------
    // Runs the first scene at once (onEnter now). With a scene already running
    // it behaves as replaceScene().
    void runWithScene(Scene* scene);
    // The running scene is replaced at the next scene-change point; a
    // TransitionCrossFade fades over to its scene.
    void replaceScene(Scene* scene);
    // The scene being shown; during a fade, the transition.
    Scene* getRunningScene() const { return running_.get(); }
    // The scene waiting to replace the running one, or null.
    Scene* getNextScene() const { return next_.get(); }
    bool isInTransition() const;

    // --- frames ---------------------------------------------------------
    void step(float dt);
    // One frame of the real loop: steps by the clock's time since the previous
    // frame, at most kMaxFrameStep, so a stall slows the game for a moment
    // instead of skipping whole animations. The first frame (and the first
    // after startAnimation()) steps 0.
    void mainLoop();
    static constexpr double kMaxFrameStep = 0.1;
    // Seconds until the next frame of the real loop is due at the animation
    // interval, from the previous mainLoop(); 0 when it is due.
    double timeUntilNextFrame() const;
    // Total time advanced by step(), and the number of frames.
    double getTotalTime() const { return totalTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    bool isInFrame() const { return inFrame_; }
    // Seconds read by mainLoop(); the default is the engine's clock (eng::Clock).
    void setClock(Clock clock);
    double now() const;

    void drawScene(Renderer& renderer);

    // Time between frames of the real loop (a fixed-step loop ignores it).
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // The render loop runs while animating; the platform loop honours the flag.
    void startAnimation();
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- view -----------------------------------------------------------
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    // Under show-all both are the design size; (0, 0) without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;

    // --- services -------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }

    // Engine caches register what "purge cached data" empties.
    void addPurgeHook(std::function<void()> hook);
    void purgeCachedData();

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void applyNextScene();
    void setRunning(Scene* scene);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<GLView> view_;
    std::vector<std::function<void()>> purgeHooks_;
    Clock clock_;
    double lastTick_ = -1.0;
    double totalTime_ = 0.0;
    std::uint64_t totalFrames_ = 0;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    bool inFrame_ = false;
};

} // namespace eng
