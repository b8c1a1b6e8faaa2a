#include "engine/director/Director.hpp"

#include "engine/base/EventTrace.hpp"
#include "engine/base/TypeName.hpp"

#include "engine/action/ActionManager.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/base/Log.hpp"
#include "engine/director/GLView.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scheduler/Scheduler.hpp"

#include <algorithm>

namespace eng {

namespace {

// The engine's clock, the one reaction times are measured on, so game time
// and measured time agree (and a test's fake clock drives both).
double clockSeconds()
{
    return eng::Clock::now();
}

} // namespace

Director& Director::getInstance()
{
    // Never destroyed: nodes still alive at exit reach back to it from their destructors.
    static Director* d = new Director();
    return *d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      clock_(clockSeconds)
{
}

Director::~Director() = default;

void Director::reset()
{
    next_.reset();
    if (RefPtr<Scene> s = running_) {
        running_.reset();
        s->onExit();
        s->cleanup();
    }
    view_.reset();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    actionManager_->endFrame();
    // Releasing objects may hand more to the pool; a few rounds empty it.
    for (int i = 0; i < 8 && AutoreleasePool::current().size() > 0; ++i)
        AutoreleasePool::current().drain();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    clock_ = clockSeconds;
    lastTick_ = -1.0;
    totalTime_ = 0.0;
    totalFrames_ = 0;
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    displayStats_ = false;
    inFrame_ = false;
}

// --- scenes -------------------------------------------------------------

namespace {
// A scene is known by its content: the class of its first child (its layer).
void traceSceneChange(Scene* scene)
{
    if (!EventTrace::active())
        return;
    if (auto* t = dynamic_cast<TransitionCrossFade*>(scene); t && t->getInScene())
        scene = t->getInScene();
    const auto& children = scene->getChildren();
    EventTrace::emit("scene", children.empty() ? typeName(*scene) : typeName(*children.front()));
}
} // namespace

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        Log::error("Director", "runWithScene: null scene");
        return;
    }
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    traceSceneChange(scene);
    if (auto* t = dynamic_cast<TransitionCrossFade*>(scene))
        t->start(nullptr);
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        Log::error("Director", "replaceScene: null scene");
        return;
    }
    traceSceneChange(scene);
    next_ = scene;
}

bool Director::isInTransition() const
{
    auto* t = dynamic_cast<TransitionCrossFade*>(running_.get());
    return t && !t->isFinished();
}

void Director::applyNextScene()
{
    if (!next_ || isInTransition())
        return;
    RefPtr<Scene> next = std::move(next_);
    next_.reset();
    RefPtr<Scene> old = running_;
    if (auto* t = dynamic_cast<TransitionCrossFade*>(next.get())) {
        // The outgoing scene keeps running until the fade ends.
        t->start(old.get());
        running_ = next;
        t->onEnter();
        return;
    }
    running_ = next;
    if (old) {
        old->onExit();
        old->cleanup();
        old.reset(); // the old screen is gone before the new one enters
    }
    next->onEnter();
}

// --- frames -------------------------------------------------------------

void Director::step(float dt)
{
    if (inFrame_) {
        Log::error("Director", "step: called from inside a frame");
        return;
    }
    inFrame_ = true;
    ++totalFrames_;
    totalTime_ += static_cast<double>(dt);
    actionManager_->beginFrame();
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (auto* t = dynamic_cast<TransitionCrossFade*>(running_.get())) {
        if (!t->isFinished() && t->advance(static_cast<double>(dt))) {
            RefPtr<TransitionCrossFade> hold(t);
            t->finish();
            running_ = t->getInScene();
        }
    }
    applyNextScene();
    actionManager_->endFrame();
    inFrame_ = false;
    AutoreleasePool::current().drain();
    // Whatever the frame stored goes to disk as one change; a frame that saved
    // no settings writes one waiting file instead.
    if (!SettingsStore::flushIfOpen())
        FileUtils::getInstance().writeOldestQueued();
}

void Director::mainLoop()
{
    const double t = now();
    const double dt = lastTick_ < 0.0 ? 0.0 : std::clamp(t - lastTick_, 0.0, kMaxFrameStep);
    lastTick_ = t;
    step(static_cast<float>(dt));
}

double Director::timeUntilNextFrame() const
{
    const double t = now();
    // A clock set back is no reason to wait.
    if (lastTick_ < 0.0 || t < lastTick_)
        return 0.0;
    return std::max(0.0, lastTick_ + animationInterval_ - t);
}

void Director::setClock(Clock clock)
{
    clock_ = clock ? std::move(clock) : Clock(clockSeconds);
    lastTick_ = -1.0;
}

double Director::now() const
{
    return clock_();
}

void Director::drawScene(Renderer& renderer)
{
    if (running_)
        running_->visit(renderer, AffineTransform::identity());
}

void Director::startAnimation()
{
    animating_ = true;
    // The time spent stopped is not a frame.
    lastTick_ = -1.0;
}

// --- view ---------------------------------------------------------------

void Director::setOpenGLView(GLView* view)
{
    view_ = view;
}

Size Director::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const
{
    return view_ ? view_->getVisibleSize() : Size();
}

// --- services -----------------------------------------------------------

void Director::addPurgeHook(std::function<void()> hook)
{
    if (hook)
        purgeHooks_.push_back(std::move(hook));
}

void Director::purgeCachedData()
{
    const std::vector<std::function<void()>> hooks = purgeHooks_;
    for (const auto& h : hooks)
        h();
}

} // namespace eng
