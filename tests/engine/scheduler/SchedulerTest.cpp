/*
 * Checks when scheduled callbacks fire, by stepping the director and comparing the times recorded
 * with expected ones. Most tests put a timer on a node that SetUp has placed in the running scene,
 * advance a number of frames, then compare. Sixty frames make one second, so six frames equal the
 * 0.1 s interval used often here. Times are the director's total since the start of the test, so a
 * second timer in the same test has the earlier frames added to its expected times.
 */
#include "engine/scheduler/Scheduler.hpp"
#include "tests/support/EngineStage.hpp"

#include <cmath>
#include <vector>

using namespace eng;

namespace {

class SchedulerTiming : public EngineStage {
protected:
    // The base SetUp must run first, since it provides the scene that the node is added to.
    void SetUp() override
    {
        EngineStage::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    // Records the director's time at each call.
    Node::Callback recorder(std::vector<double>& at)
    {
        // The vector is captured by reference, so it must stay alive for as long as the timer can
        // fire.
        return [&at](float) { at.push_back(Director::getInstance().getTotalTime()); };
    }
    // The size check leaves this helper at once on a mismatch, which keeps the loop from indexing
    // past the shorter list.
    static void expectTimes(const std::vector<double>& got, const std::vector<double>& want, double eps = 1e-4)
    {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], eps) << "call " << i;
    }
    Node* node = nullptr;
};

TEST_F(SchedulerTiming, RepeatingTimerFirstFiresOneIntervalAfterScheduling)
{
    std::vector<double> at;
    node->schedule(recorder(at), "tick", 0.1f);
    // Five frames are about 0.083 s, short of the interval; the sixth reaches 0.1 s.
    frames(5);
    EXPECT_TRUE(at.empty());
    frames(1);
    expectTimes(at, {0.1});
    frames(54);
    ASSERT_EQ(at.size(), 10u);
    EXPECT_NEAR(at.back(), 1.0, 1e-4);
}

TEST_F(SchedulerTiming, DelayAndRepeatCountTheCalls)
{
    // First call after the delay, then every interval, repeat + 1 calls in all.
    std::vector<double> at;
    // Repeat 1 gives two calls: the first at 0.5 s, the second at 0.5 + 0.2 = 0.7 s.
    node->schedule(recorder(at), "boom", 0.2f, 1, 0.5f);
    frames(120);
    expectTimes(at, {0.5, 0.7});
    EXPECT_FALSE(node->isScheduled("boom"));
    std::vector<double> six;
    // Starts at 2.0 s, after the 120 frames above, so the six calls run from 2.1 to 2.6 s.
    node->schedule(recorder(six), "all", 0.1f, 5);
    frames(60);
    expectTimes(six, {2.1, 2.2, 2.3, 2.4, 2.5, 2.6});
}

TEST_F(SchedulerTiming, SchedulingAPendingKeyAgainRestartsIt)
{
    // Two hits 0.3 s apart, each asking for calls 0.5 s and 0.7 s later:
    // the second replaces what was left of the first.
    std::vector<double> at;
    node->schedule(recorder(at), "side1", 0.2f, 1, 0.5f);
    frames(18);
    // Eighteen frames put this at 0.3 s, giving 0.3 + 0.5 = 0.8 and 0.3 + 0.7 = 1.0. Had the first
    // schedule survived, calls at 0.5 and 0.7 would show up too.
    node->schedule(recorder(at), "side1", 0.2f, 1, 0.5f);
    frames(120);
    expectTimes(at, {0.8, 1.0});
}

TEST_F(SchedulerTiming, OneShotAndEveryFrameTimers)
{
    std::vector<double> once;
    node->scheduleOnce(recorder(once), "once", 0.5f);
    int perFrame = 0;
    node->schedule([&](float dt) { ++perFrame; EXPECT_FLOAT_EQ(dt, kDt); }, "frame", 0.f);
    frames(60);
    expectTimes(once, {0.5});
    EXPECT_EQ(perFrame, 60);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTiming, ALongFrameFiresOncePerIntervalPassed)
{
    std::vector<float> args;
    node->schedule([&](float dt) { args.push_back(dt); }, "tick", 0.1f);
    // 0.35 s holds three whole intervals and leaves 0.05 s over, which the next step completes to
    // a fourth. The callback receives the interval, not the length of the frame.
    Director::getInstance().step(0.35f);
    ASSERT_EQ(args.size(), 3u);
    for (float a : args)
        EXPECT_FLOAT_EQ(a, 0.1f);
    Director::getInstance().step(0.05f); // 0.40 s in all
    EXPECT_EQ(args.size(), 4u);
}

TEST_F(SchedulerTiming, UnscheduleFromInsideAndRescheduleFromInside)
{
    int a = 0;
    // The timer removes itself while its own callback is running, and no fourth call may follow.
    node->schedule([&](float) { if (++a == 3) node->unschedule("a"); }, "a", 0.1f);
    frames(60);
    EXPECT_EQ(a, 3);
    // A one-shot that schedules itself again keeps going, one call per delay.
    std::vector<double> at;
    // The function refers to itself by reference, so it needs a name and must outlive the last
    // call. It reuses its own key from inside the callback, so finishing the old one-shot must not
    // discard the new one.
    std::function<void(float)> again = [&](float) {
        at.push_back(Director::getInstance().getTotalTime());
        if (at.size() < 3)
            node->scheduleOnce(again, "again", 0.2f);
    };
    node->scheduleOnce(again, "again", 0.2f);
    frames(60);
    expectTimes(at, {1.2, 1.4, 1.6});
}

TEST_F(SchedulerTiming, TimerScheduledDuringAFrameStartsCountingNextFrame)
{
    std::vector<double> at;
    // The inner timer is created at 0.1 s and fires at 0.2 s. Counting the frame that created it
    // would make it fire one frame early.
    node->scheduleOnce([&](float) { node->scheduleOnce(recorder(at), "inner", 0.1f); }, "outer", 0.1f);
    frames(30);
    expectTimes(at, {0.2});
}

TEST_F(SchedulerTiming, TimersPauseOffTheSceneAndEndWithCleanup)
{
    int ticks = 0;
    RefPtr<Node> n = Node::create(); // not on the scene yet
    // Scheduling off the scene is accepted, but the timer waits until the node enters.
    n->schedule([&](float) { ++ticks; }, "t", 0.f);
    frames(5);
    EXPECT_EQ(ticks, 0);
    scene->addChild(n.get());
    frames(5);
    EXPECT_EQ(ticks, 5);
    // Called directly while the node is still on the scene, so the timers end through cleanup and
    // not through removal.
    n->cleanup();
    EXPECT_FALSE(n->isScheduled("t"));
    frames(5);
    EXPECT_EQ(ticks, 5);
}

TEST_F(SchedulerTiming, TenthOfASecondTicksNeverDriftOverAMinute)
{
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "clock", 0.1f);
    // 3600 frames are 60 s, or 600 ticks; rounding errors that built up over the minute could lose
    // or add one.
    frames(3600);
    EXPECT_EQ(ticks, 600);
}

} // namespace
