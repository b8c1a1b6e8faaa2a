// The real loop's game time: stepped by the engine clock's elapsed time, at the
// animation interval, with one step capped.
#include "engine/director/Director.hpp"
#include "tests/support/EngineStage.hpp"
#include "tests/support/FakeClock.hpp"

#include <functional>
#include <vector>

namespace {

using eng::Director;
using testsupport::FakeClock;

class FrameClock : public EngineStage {
protected:
    void SetUp() override
    {
        EngineStage::SetUp();
        clock = FakeClock::install(1000.0);
        start = clock->secondsSinceEpoch();
    }

    // The window loop's shape: wait until a frame is due, step it, then the
    // frame costs `cost(k)` seconds of real time (drawing, a slow machine, a stall).
    void runUntil(double realSeconds, const std::function<double(int)>& cost)
    {
        Director& d = Director::getInstance();
        for (int k = 0; clock->secondsSinceEpoch() - start < realSeconds; ++k) {
            if (const double wait = d.timeUntilNextFrame(); wait > 0.0) {
                clock->advance(wait);
                continue;
            }
            d.mainLoop();
            stepped.push_back(d.getTotalTime());
            clock->advance(cost(k));
        }
    }
    double real() const { return clock->secondsSinceEpoch() - start; }

    FakeClock* clock = nullptr;
    double start = 0.0;
    std::vector<double> stepped; // game time after each frame
};

TEST_F(FrameClock, GameTimeFollowsTheClockThroughSlowAndUnevenFrames)
{
    struct Case {
        const char* what;
        std::function<double(int)> cost;
    };
    const std::vector<Case> cases = {
        {"slow frames (25 fps)", [](int) { return 0.04; }},
        {"uneven frames", [](int k) { return std::vector<double>{0.005, 0.047, 0.021, 0.09, 0.012}[k % 5]; }},
        {"frames faster than the interval", [](int) { return 0.001; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::resetEngine();
        clock = FakeClock::install(1000.0);
        start = clock->secondsSinceEpoch();
        stepped.clear();
        runUntil(3.0, c.cost);
        // Game time lags the clock by at most the frame in progress.
        EXPECT_NEAR(Director::getInstance().getTotalTime(), real(), 0.1);
        EXPECT_GE(real() - Director::getInstance().getTotalTime(), -1e-9);
    }
}

TEST_F(FrameClock, FastFramesArePacedAtTheAnimationInterval)
{
    Director& d = Director::getInstance();
    d.setAnimationInterval(1.0 / 30.0);
    runUntil(2.0, [](int) { return 0.002; });
    // 30 frames a second (the first frame steps 0), each a whole interval.
    EXPECT_NEAR(double(stepped.size()), 61.0, 1.0);
    for (std::size_t i = 2; i < stepped.size(); ++i)
        EXPECT_NEAR(stepped[i] - stepped[i - 1], 1.0 / 30.0, 1e-6) << "frame " << i;
}

TEST_F(FrameClock, AStallCostsOneCappedStep)
{
    Director& d = Director::getInstance();
    // 60 fps, one frame stalls for two seconds, then 60 fps again.
    runUntil(4.0, [](int k) { return k == 30 ? 2.0 : 1.0 / 60.0; });
    double longest = 0.0;
    for (std::size_t i = 1; i < stepped.size(); ++i)
        longest = std::max(longest, stepped[i] - stepped[i - 1]);
    EXPECT_NEAR(longest, Director::kMaxFrameStep, 1e-6) << "the stall is one step of the cap";
    EXPECT_NEAR(d.getTotalTime(), real() - (2.0 - Director::kMaxFrameStep), 0.05);
}

TEST_F(FrameClock, TimeStoppedIsNotAFrameAndTheClockGoingBackIsNoStep)
{
    Director& d = Director::getInstance();
    runUntil(1.0, [](int) { return 1.0 / 60.0; });
    const double before = d.getTotalTime();
    d.stopAnimation();
    clock->advance(50.0);
    d.startAnimation();
    EXPECT_EQ(d.timeUntilNextFrame(), 0.0);
    d.mainLoop();
    EXPECT_DOUBLE_EQ(d.getTotalTime(), before);
    clock->advance(-30.0); // the wall clock set back
    d.mainLoop();
    EXPECT_DOUBLE_EQ(d.getTotalTime(), before);
    clock->advance(0.02);
    d.mainLoop();
    EXPECT_NEAR(d.getTotalTime(), before + 0.02, 1e-9);
}

} // namespace
