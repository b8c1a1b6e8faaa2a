/*
 * Follows scenes through the director by logging when their layers enter, exit, are cleaned up and
 * are destroyed. A replacement is only a request: it takes effect at a change point when a frame
 * is stepped, or waits for a running fade to end. The tests therefore request, clear the log, step
 * a known number of frames and compare the exact order. The last test drives the real main loop
 * with a clock of its own.
 */
#include "engine/action/ActionManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scheduler/Scheduler.hpp"
#include "tests/support/EngineStage.hpp"

#include <string>
#include <vector>

using namespace eng;

namespace {

// Global because layers still write to it from their destructors, when no fixture or scene need be
// holding them.
std::vector<std::string> g_log;

// A screen: one layer in a scene, logging its enter/exit/cleanup.
class ScreenLayer : public Layer {
public:
    // The layer is autoreleased, so after the pool drains only the scene keeps it alive.
    static Scene* scene(const std::string& name)
    {
        Scene* s = Scene::create();
        auto* l = new ScreenLayer();
        l->name_ = name;
        l->init();
        l->autorelease();
        s->addChild(l);
        return s;
    }
    void onEnter() override { Layer::onEnter(); g_log.push_back(name_ + ".enter"); }
    void onExit() override { g_log.push_back(name_ + ".exit"); Layer::onExit(); }
    void cleanup() override { g_log.push_back(name_ + ".cleanup"); Layer::cleanup(); }
    // This line in the log proves that the last reference is gone, not merely that the scene has
    // left the stage.
    ~ScreenLayer() override { g_log.push_back(name_ + ".destroyed"); }

private:
    std::string name_;
};

class DirectorScenes : public EngineStage {
protected:
    void SetUp() override
    {
        EngineStage::SetUp();
        // Reset comes before clearing the log, since ending an earlier scene may itself add lines.
        Director::getInstance().reset();
        g_log.clear();
        Director::getInstance().runWithScene(ScreenLayer::scene("A"));
        frames(1); // the pool lets go of the new scene
    }
    void TearDown() override
    {
        EngineStage::TearDown();
        g_log.clear();
    }
    Director& dir = Director::getInstance();
};

TEST_F(DirectorScenes, FirstSceneEntersAtOnce)
{
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.enter"}));
    EXPECT_TRUE(dir.getRunningScene()->isRunning());
}

TEST_F(DirectorScenes, PlainReplaceHappensAtTheNextChangePointOldExitsFirst)
{
    dir.replaceScene(ScreenLayer::scene("B"));
    EXPECT_EQ(g_log.size(), 1u) << "nothing changes in the middle of a handler";
    g_log.clear();
    frames(1);
    // The old scene is gone completely before the new one enters, so the two never run together in
    // a plain replacement.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.exit", "A.cleanup", "A.destroyed", "B.enter"}));
}

TEST_F(DirectorScenes, ReplaceFromInsideAFrameIsAppliedAtTheEndOfThatFrame)
{
    Scene* a = dir.getRunningScene();
    // A delay of 0 fires within the next frame, so the request is made while that frame is being
    // stepped and a single frame is enough to see the swap.
    a->scheduleOnce([this](float) { dir.replaceScene(ScreenLayer::scene("B")); }, "go", 0.f);
    g_log.clear();
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.exit", "A.cleanup", "A.destroyed", "B.enter"}));
}

TEST_F(DirectorScenes, CrossFadeEntersTheNewSceneAtTheStartAndEndsTheOldAtTheEnd)
{
    Scene* a = dir.getRunningScene();
    Scene* b = ScreenLayer::scene("B");
    dir.replaceScene(TransitionCrossFade::create(0.5f, b));
    g_log.clear();
    frames(1);
    // Only B logs anything, because A stays on stage until the fade is done.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.enter"}));
    EXPECT_TRUE(dir.isInTransition());
    EXPECT_TRUE(a->isRunning()) << "the outgoing screen still hears touches";
    EXPECT_TRUE(b->isRunning());
    // Both screens' clocks run during the fade.
    int ticksA = 0;
    a->schedule([&](float) { ++ticksA; }, "t", 0.f);
    // The frame above started the fade at progress 0, so 29 more leave it at 29/30. The timer with
    // interval 0 ticks once in each of them.
    frames(29);
    EXPECT_EQ(ticksA, 29);
    EXPECT_TRUE(dir.isInTransition());
    g_log.clear();
    frames(1); // 30 frames = 0.5 s
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.exit", "A.cleanup", "A.destroyed"}));
    // The director ends up running b itself, no longer the transition that wrapped it.
    EXPECT_EQ(dir.getRunningScene(), b);
    EXPECT_FALSE(dir.isInTransition());
    frames(2);
    EXPECT_EQ(dir.getActionManager()->getNumberOfTargets(), 0u);
}

TEST_F(DirectorScenes, ReplaceDuringAFadeStartsWhenTheFadeEndsLastRequestWins)
{
    dir.replaceScene(TransitionCrossFade::create(0.2f, ScreenLayer::scene("B")));
    // The first of these frames starts the fade at progress 0, leaving 10 of its 12 frames to go.
    frames(3);
    dir.replaceScene(TransitionCrossFade::create(0.2f, ScreenLayer::scene("C")));
    // Takes the place of the queued request for C, since only one can wait.
    dir.replaceScene(TransitionCrossFade::create(0.2f, ScreenLayer::scene("D")));
    g_log.clear();
    frames(10); // 12 frames of fade: it ends, and the queued one starts in the same frame
    // C never entered, so it logs its destruction but no exit or cleanup. B stays silent, as it is
    // now the outgoing scene of the fade to D.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.destroyed", "A.exit", "A.cleanup", "A.destroyed", "D.enter"}));
    g_log.clear();
    // D's fade began at progress 0 in the last frame above, so it needs its full 12 frames.
    frames(12);
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.exit", "B.cleanup", "B.destroyed"}));
    EXPECT_FALSE(dir.isInTransition());
}

TEST_F(DirectorScenes, ResetEndsTheSceneAndEverythingRunning)
{
    dir.replaceScene(TransitionCrossFade::create(0.5f, ScreenLayer::scene("B")));
    frames(3);
    // Leaves a one-second action pending on the transition, so the reset has timers, actions and
    // two live scenes to end.
    dir.getRunningScene()->runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([] {})));
    g_log.clear();
    dir.reset();
    EXPECT_EQ(dir.getRunningScene(), nullptr);
    EXPECT_EQ(dir.getScheduler()->timerCount(), 0u);
    EXPECT_EQ(dir.getActionManager()->getNumberOfTargets(), 0u);
    // Checks only that each line is present, not the order in which the two scenes end.
    for (const char* s : {"A.exit", "A.cleanup", "A.destroyed", "B.exit", "B.cleanup", "B.destroyed"})
        EXPECT_NE(std::find(g_log.begin(), g_log.end(), s), g_log.end()) << s;
}

TEST(Director, PurgeHooksLoopClockAndFlags)
{
    Director& d = Director::getInstance();
    d.reset();
    int purged = 0;
    d.addPurgeHook([&] { ++purged; });
    d.purgeCachedData();
    d.purgeCachedData();
    EXPECT_EQ(purged, 2);

    double now = 10.0;
    d.setClock([&] { return now; });
    d.mainLoop(); // first call: no time has passed
    // A sixteenth of a second is exact in binary.
    now += 0.0625;
    d.mainLoop();
    EXPECT_NEAR(d.getTotalTime(), 0.0625, 1e-9);
    EXPECT_EQ(d.getTotalFrames(), 2u);

    d.setAnimationInterval(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60.0);
    d.stopAnimation();
    EXPECT_FALSE(d.isAnimating());
    now += 100.0; // in the background
    // Restarting sets the time base anew, so the next loop steps by 0 instead of 100 s.
    d.startAnimation();
    d.mainLoop();
    EXPECT_NEAR(d.getTotalTime(), 0.0625, 1e-9) << "time in the background is not a frame";
    d.setDisplayStats(false);
    EXPECT_FALSE(d.isDisplayStats());
    d.reset();
    d.purgeCachedData();
    EXPECT_EQ(purged, 3) << "hooks stay registered across resets";
}

} // namespace
