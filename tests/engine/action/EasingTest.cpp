/*
 * Compares easing curves with formulas written out here, then checks eased actions on a node in a
 * scene. The first test calls ease directly at chosen times and steps no frames. The others run
 * frames and read positions, where t is the frames run divided by the frames of the whole action.
 */
#include "engine/action/EaseBackInOut.hpp"
#include "engine/action/EaseIn.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/EaseOut.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/Sequence.hpp"
#include "tests/support/EngineStage.hpp"

#include <cmath>
#include <functional>

using namespace eng;

namespace {

double backInOut(double t)
{
    const double s = 1.70158 * 1.525;
    double u = 2 * t;
    if (u < 1)
        return u * u * ((s + 1) * u - s) / 2;
    u -= 2;
    return u * u * ((s + 1) * u + s) / 2 + 1;
}

class Easing : public EngineStage {};

TEST_F(Easing, CurvesFollowTheirFormulas)
{
    struct Case {
        const char* name;
        std::function<ActionEase*(ActionInterval*)> make;
        std::function<double(double)> formula;
    };
    const Case cases[] = {
        {"in 2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, [](double t) { return t * t; }},
        {"out 2", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, [](double t) { return std::sqrt(t); }},
        {"in-out 2", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); },
         [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 2) : 1 - 0.5 * std::pow(2 - 2 * t, 2); }},
        {"in-out 3", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); },
         [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 3) : 1 - 0.5 * std::pow(2 - 2 * t, 3); }},
        {"in-out 5", [](ActionInterval* a) { return EaseInOut::create(a, 5.f); },
         [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 5) : 1 - 0.5 * std::pow(2 - 2 * t, 5); }},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }, backInOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The move only gives the ease something to wrap; it is not run here.
        ActionEase* e = c.make(MoveTo::create(1.f, Vec2()));
        for (double t : {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.97, 1.0})
            EXPECT_NEAR(e->ease(static_cast<float>(t)), c.formula(t), 1e-5) << "t = " << t;
    }
    // Back in-out overshoots on both sides.
    EXPECT_LT(backInOut(0.1), 0.0);
    EXPECT_GT(backInOut(0.9), 1.0);
}

TEST_F(Easing, EasedMoveOvershootsMidwayAndEndsExactly)
{
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(EaseBackInOut::create(MoveTo::create(0.5f, Vec2(100.f, 0.f))));
    frames(27); // t = 0.9
    // 27 of 30 frames have run, so x is about 100 * 1.0375 = 103.75, past the target.
    EXPECT_NEAR(n->getPositionX(), 100.f * backInOut(0.9), 1e-2);
    EXPECT_GT(n->getPositionX(), 100.f);
    frames(3);
    EXPECT_EQ(n->getPositionX(), 100.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Easing, EasingAroundASequenceReshapesTheWholeSequence)
{
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(EaseInOut::create(
        Sequence::create(MoveTo::create(0.5f, Vec2(100.f, 0.f)), MoveTo::create(0.5f, Vec2(0.f, 0.f))), 2.f));
    frames(15); // t = 0.25 -> eased 0.125 -> first move at 0.25 of its way
    EXPECT_NEAR(n->getPositionX(), 25.f, 1e-2);
    // These bring the total to 60 frames, the 1 s of both moves together: easing changes the pace
    // within the sequence but not its length.
    frames(45);
    EXPECT_EQ(n->getPositionX(), 0.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

} // namespace
