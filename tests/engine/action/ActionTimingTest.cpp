/*
 * Pins down on which frame actions end and which values they leave on a node. The fixture puts one
 * node into a scene; a test gives it actions, then steps the Director by hand, for a set number of
 * frames or until a callback sets a flag. With the default frame of 1/60 s, 0.1 s is 6 frames, and
 * the expected counts follow from that. Callbacks capture locals of the test by reference, so an
 * action still running must not be stepped after the test body has returned.
 */
#include "engine/action/ActionManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/FadeIn.hpp"
#include "engine/action/FadeOut.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/Hide.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/action/JumpTo.hpp"
#include "engine/action/MoveBy.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/Place.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/Repeat.hpp"
#include "engine/action/RepeatForever.hpp"
#include "engine/action/RotateBy.hpp"
#include "engine/action/RotateTo.hpp"
#include "engine/action/ScaleBy.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Show.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/action/TintTo.hpp"
#include "engine/director/Director.hpp"
#include "tests/support/EngineStage.hpp"

#include <functional>
#include <vector>

using namespace eng;

namespace {

class ActionTiming : public EngineStage {
protected:
    void SetUp() override
    {
        // The base goes first because it supplies the scene used below. The start (100, 200) is
        // off the origin, so relative and absolute moves give different results; expected
        // positions such as 110 build on it.
        EngineStage::SetUp();
        node = Node::create();
        node->setPosition(100.f, 200.f);
        scene->addChild(node);
    }
    // Frame (1-based) on which `flag` first became true, or -1.
    int framesUntil(const bool& flag, int limit = 600, float dt = kDt)
    {
        // The flag is a reference read after each step, so a callback fired in step i makes the
        // result i. Counting starts anew with each call: frames run earlier do not count, and a
        // flag that is already true yields 1. The limit of 600 frames, 10 s at 1/60 s, ends the
        // wait when the flag is never set.
        for (int i = 1; i <= limit; ++i) {
            Director::getInstance().step(dt);
            if (flag)
                return i;
        }
        return -1;
    }
    Node* node = nullptr;
};

TEST_F(ActionTiming, ThreeScaleStepsThenCallFireExactlyAtPointThreeSeconds)
{
    bool called = false;
    float scaleAtCall = 0.f;
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f, 0.8f), ScaleTo::create(0.1f, 0.9f, 1.1f),
                                     ScaleTo::create(0.1f, 1.f, 1.f), CallFunc::create([&] {
                                         called = true;
                                         // Sampled inside the callback to show that the last
                                         // ScaleTo has already set its end value when the call
                                         // fires in the same frame.
                                         scaleAtCall = node->getScaleX();
                                     })));
    EXPECT_EQ(framesUntil(called), 18); // 18 / 60 s = 0.3 s
    EXPECT_EQ(scaleAtCall, 1.f);
    EXPECT_EQ(node->getScaleY(), 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, TwoSquashesRunSideBySideAndCallTwice)
{
    int calls = 0;
    // Builds new action objects on each call, since one object cannot be running twice at the same
    // time.
    auto squash = [&] {
        return Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.f),
                                CallFunc::create([&] { ++calls; }));
    };
    node->runAction(squash());
    frames(6);
    node->runAction(squash()); // a new action never stops another
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    frames(12);
    // This is frame 18 overall: the first squash, begun at frame 0, has ended, while the second,
    // begun at frame 6, ends at 24.
    EXPECT_EQ(calls, 1);
    frames(6);
    EXPECT_EQ(calls, 2);
}

// Each action of d seconds ends after exactly d and leaves exactly its end value,
// also at frame lengths that do not divide d.
TEST_F(ActionTiming, EveryIntervalActionEndsExactlyOnItsEndValue)
{
    struct Case {
        const char* name;
        // A factory rather than an object, because each pass over the frame lengths needs a fresh
        // action.
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node*)> check;
    };
    // The checks compare exactly, not nearly. Where an end value is computed, the check repeats
    // the float terms given to the action, such as 200 + 0.3f * 960, so that rounding agrees.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.3f, Vec2(0.1f, 947.2f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 947.2f)); }},
        {"MoveBy", [] { return MoveBy::create(0.2f, Vec2(-64.f, 0.3f * 960.f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100.f - 64.f, 200.f + 0.3f * 960.f)); }},
        {"JumpTo", [] { return JumpTo::create(0.4f, Vec2(6.4f, 672.f), 30.f, 1); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(6.4f, 672.f)); }},
        {"JumpBy on the spot", [] { return JumpBy::create(0.2f, Vec2(), 12.f, 2); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100.f, 200.f)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.7f, 0.2f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.2f); EXPECT_EQ(n->getScaleY(), 0.2f); }},
        {"ScaleBy", [] { return ScaleBy::create(0.4f, 0.5f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.5f); }},
        {"RotateTo goes literally to 720", [] { return RotateTo::create(0.8f, 720.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 720.f); }},
        {"RotateTo negative", [] { return RotateTo::create(0.5f, -240.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -240.f); }},
        {"RotateBy", [] { return RotateBy::create(0.4f, -15.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -15.f); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(0.3f, 200); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 200); }},
        {"TintTo", [] { return TintTo::create(0.1f, 200, 0, 0); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(200, 0, 0)); }},
    };
    for (float dt : {1.f / 60.f, 0.07f, 1.f / 30.f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at dt " << dt);
            Node* n = Node::create();
            n->setPosition(100.f, 200.f);
            scene->addChild(n);
            auto* a = static_cast<FiniteTimeAction*>(c.make());
            const double d = a->getDuration();
            n->runAction(a);
            // An action ends on the first frame whose elapsed time reaches d. For d = 0.3 and dt =
            // 0.07 the quotient is 4.29, so that is frame 5; for dt = 1/60 it is frame 18. The
            // 1e-4 keeps a quotient that rounding lifts slightly above a whole number from
            // counting as one frame more.
            const int endFrame = static_cast<int>(std::ceil(d / dt - 1e-4));
            // The smallest endFrame in the table is 2, for 0.1 s at 0.07, so at least one frame
            // runs before the check that the action is still active.
            frames(endFrame - 1, dt);
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << "ended early";
            frames(1, dt);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "did not end on time";
            c.check(n);
        }
    }
}

TEST_F(ActionTiming, IntervalActionsInterpolateFromTheStartValue)
{
    node->setOpacity(0);
    node->runAction(MoveTo::create(0.5f, Vec2(200.f, 200.f)));
    node->runAction(FadeIn::create(0.5f));
    frames(15); // 0.25 s
    // Half of the 0.5 s has passed. x is midway between 100 and 200, and the opacity midway
    // between 0 and 255 is 127.5, which an integer cannot hold, hence the tolerance of 1.
    EXPECT_NEAR(node->getPositionX(), 150.f, 1e-3f);
    EXPECT_NEAR(node->getOpacity(), 127, 1);
    // The start is taken when the action runs: a move begun half-way starts from there.
    node->runAction(MoveTo::create(0.25f, Vec2(150.f, 0.f)));
    frames(15);
    // The first move, whose target has y 200, ends on this frame too, yet y must be the 0 of the
    // second.
    EXPECT_EQ(node->getPositionY(), 0.f);
}

TEST_F(ActionTiming, JumpRisesAboveTheLineAndRepeatForeverKeepsItsPlace)
{
    node->runAction(RepeatForever::create(JumpBy::create(0.4f, Vec2(), 19.2f, 1)));
    frames(12); // 0.2 s: top of the hop
    EXPECT_NEAR(node->getPositionY(), 200.f + 19.2f, 1e-3f);
    frames(12);
    EXPECT_NEAR(node->getPositionY(), 200.f, 1e-3f);
    // Ten hops of 24 frames and 3 frames more leave the node inside a hop, which the 21 frames
    // below complete. An error carried from one round into the next would show as drift after
    // these 12 hops in total.
    frames(24 * 10 + 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(21);
    EXPECT_NEAR(node->getPositionY(), 200.f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-4f);
}

TEST_F(ActionTiming, SpawnAndRepeatTiming)
{
    bool spawnDone = false;
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)), ScaleTo::create(0.3f, 2.f), FadeTo::create(0.1f, 60)),
        CallFunc::create([&] { spawnDone = true; })));
    EXPECT_EQ(framesUntil(spawnDone), 18); // the longest part
    // The fade and the move ended after 6 and 12 frames; their end values must survive while the
    // scale runs on to frame 18.
    EXPECT_EQ(node->getOpacity(), 60);
    EXPECT_EQ(node->getPositionX(), 110.f);

    int hits = 0;
    bool repeatDone = false;
    node->runAction(Sequence::create(Repeat::create(Sequence::create(DelayTime::create(0.1f),
                                                                     CallFunc::create([&] { ++hits; })),
                                                    4),
                                     CallFunc::create([&] { repeatDone = true; })));
    frames(6);
    EXPECT_EQ(hits, 1);
    // The whole repeat takes 4 * 6 = 24 frames, and 6 had run before this count began, so 18
    // remain for the other three rounds.
    EXPECT_EQ(framesUntil(repeatDone), 18);
    EXPECT_EQ(hits, 4);
}

TEST_F(ActionTiming, LongFrameRunsEveryStepOfASequenceInOrder)
{
    std::vector<int> order;
    node->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.1f),
                                     CallFunc::create([&] { order.push_back(2); }), MoveTo::create(0.1f, Vec2()),
                                     CallFunc::create([&] { order.push_back(3); })));
    // One step of 1 s covers the whole 0.2 s sequence. Time left over by one part has to pass on
    // to the next, or the later calls would wait for further frames.
    Director::getInstance().step(1.f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(node->getPosition(), Vec2());
}

TEST_F(ActionTiming, InstantActions)
{
    node->runAction(Sequence::create(Hide::create(), Place::create(Vec2(704.f, 10.f)), DelayTime::create(0.1f),
                                     Show::create()));
    // Hide and Place take no time, so both are done within the first frame.
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(704.f, 10.f));
    // Seven frames have run after this, one more than the 0.1 s delay needs.
    frames(6);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTiming, RemoveSelfAtTheEndOfASequenceFreesTheNode)
{
    // Reports its lifetime through a bool outside the node, so the test can ask after the node has
    // been freed.
    struct Watch : Node {
        bool* alive;
        explicit Watch(bool* a) : alive(a) { *alive = true; }
        ~Watch() override { *alive = false; }
    };
    bool alive = false;
    auto* w = new Watch(&alive);
    // Gives up the test's own count, which leaves the scene as the lasting owner. w is gone after
    // the sixth frame, so only the flags are read from then on.
    w->autorelease();
    scene->addChild(w);
    bool after = false;
    w->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; })));
    frames(5);
    EXPECT_TRUE(alive);
    frames(1);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(after) << "a removed node's sequence ends with it";
    // The manager must also forget a target that was removed while its own action was being
    // stepped.
    EXPECT_EQ(Director::getInstance().getActionManager()->getNumberOfTargets(), 0u);
}

TEST_F(ActionTiming, StopByTagStopAllAndGetByTag)
{
    Action* bounce = RepeatForever::create(JumpBy::create(0.4f, Vec2(), 10.f, 1));
    bounce->setTag(201);
    node->runAction(bounce);
    Action* standUp = Sequence::create(DelayTime::create(1.f), CallFunc::create([] {}));
    standUp->setTag(301);
    node->runAction(standUp);
    EXPECT_EQ(node->getActionByTag(201), bounce);
    EXPECT_EQ(node->getActionByTag(301), standUp);
    EXPECT_EQ(node->getActionByTag(500), nullptr);
    frames(6);
    // Six frames are a quarter of the 24-frame hop, so the node is stopped in mid-air; at the end
    // of a hop, staying in place would prove little.
    node->stopActionByTag(201);
    EXPECT_EQ(node->getActionByTag(201), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    const Vec2 p = node->getPosition();
    frames(6);
    EXPECT_EQ(node->getPosition(), p) << "a stopped action leaves the node where it was";
    node->stopActionByTag(500); // nothing with that tag
    node->stopAllActions();
    EXPECT_EQ(node->getActionByTag(301), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ACallThatStopsEverythingEndsItsOwnSequence)
{
    bool after = false;
    // The callback stops the very sequence that is calling it, in the middle of that sequence's
    // step. The second call is due in the same frame and must still not fire; the extra frame
    // shows that nothing resumes later.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { after = true; })));
    frames(2);
    EXPECT_FALSE(after);
}

TEST_F(ActionTiming, ActionRunFromACallbackStartsCountingAtThatMoment)
{
    bool inner = false;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->runAction(Sequence::create(DelayTime::create(0.1f),
                                                                          CallFunc::create([&] { inner = true; })));
                                     })));
    // The outer delay ends on frame 6. Were the new sequence also advanced within that frame, it
    // would end on 11 instead of 12.
    EXPECT_EQ(framesUntil(inner), 12); // 0.1 + 0.1 s, not one frame early
    bool fromTimer = false;
    node->scheduleOnce(
        [&](float) {
            node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { fromTimer = true; })));
        },
        "start", 0.1f);
    // The same sum with a timer as the starter: it fires on frame 6, and the action needs 6 full
    // frames after it.
    EXPECT_EQ(framesUntil(fromTimer), 12);
}

TEST_F(ActionTiming, ActionsOfANodeOffTheSceneWaitUntilItEnters)
{
    // The RefPtr keeps the node alive through the frames in which it has no parent.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(0.1f, Vec2(5.f, 5.f)));
    // Ten frames would be enough for the 0.1 s move, so an unmoved node shows that the action is
    // paused. Once in the scene it still needs its full 6 frames.
    frames(10);
    EXPECT_EQ(loose->getPosition(), Vec2());
    scene->addChild(loose.get());
    frames(6);
    EXPECT_EQ(loose->getPosition(), Vec2(5.f, 5.f));
}

TEST_F(ActionTiming, WaitThenLoopForeverInsideASequence)
{
    int loops = 0;
    node->runAction(Sequence::create(
        DelayTime::create(0.5f),
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++loops; })))));
    frames(35); // 0.5 s wait, then 0.1 s per round
    EXPECT_EQ(loops, 0);
    frames(1);
    EXPECT_EQ(loops, 1);
    frames(60);
    // 60 frames add 10 rounds of 6 to the first one. The loop has no end, so the sequence around
    // it stays active as well.
    EXPECT_EQ(loops, 11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, AnActionObjectRunsOnOneNodeAtATime)
{
    Node* other = Node::create();
    scene->addChild(other);
    Action* move = MoveBy::create(0.1f, Vec2(10.f, 0.f));
    // Holds the object for its second run; without this reference it could be freed once the first
    // run is over.
    RefPtr<Action> keep(move);
    node->runAction(move);
    other->runAction(move); // refused and logged
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    frames(6);
    EXPECT_EQ(node->getPositionX(), 110.f);
    // Once finished it may run again.
    other->runAction(move);
    frames(6);
    // other starts at x 0, so it ends at 10: the start is taken anew and not kept from the run
    // that began at 100.
    EXPECT_EQ(other->getPositionX(), 10.f);
}

} // namespace
