/*
 * Checks how nodes behave in a scene tree: draw order, tag lookup, enter/exit/cleanup calls, and
 * what becomes of actions, timers and memory when a node leaves. The tests build small trees under
 * the fixture's scene and advance time with frames(), which runs timers and actions and then
 * drains the autorelease pool. A node that has to outlast a frame while off the scene is therefore
 * held in a RefPtr, while raw pointers serve nodes that the scene owns or that are used before a
 * frame runs. Probe turns lifecycle calls into strings, so whole call sequences can be compared at
 * once.
 */
#include "engine/action/ActionManager.hpp"
#include "engine/action/MoveBy.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scheduler/Scheduler.hpp"
#include "tests/support/EngineStage.hpp"

#include <string>
#include <vector>

using namespace eng;

namespace {

// Records enter/exit/cleanup calls into a shared log.
class Probe : public Node {
public:
    // The pool holds the only reference on return, so the caller must add the probe to a parent or
    // keep it in a RefPtr before the next frame. The log is borrowed and must outlive the probe.
    static Probe* make(std::vector<std::string>* log, std::string name)
    {
        auto* p = new Probe();
        p->log_ = log;
        p->name_ = std::move(name);
        p->autorelease();
        return p;
    }
    // The base call runs first and reaches the children, so a child's entry lands in the log
    // before its parent's. Logging before the base call would reverse the sequences expected
    // below.
    void onEnter() override { Node::onEnter(); log_->push_back(name_ + ".enter"); }
    void onExit() override { Node::onExit(); log_->push_back(name_ + ".exit"); }
    void cleanup() override { Node::cleanup(); log_->push_back(name_ + ".cleanup"); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

class NodeTree : public EngineStage {};

TEST_F(NodeTree, DrawOrderIsZThenArrivalAndReorderCountsAsNewest)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a, 5);
    scene->addChild(b, -1);
    scene->addChild(c, 5);
    scene->addChild(d, 0);
    // b (-1) and d (0) come first by z; a and c tie at 5, so a leads because it was added earlier.
    EXPECT_EQ(scene->getChildrenInDrawOrder(), (std::vector<Node*>{b, d, a, c}));
    // The z value is unchanged, yet the call still renews a's arrival, which moves it behind c
    // within the tie at 5.
    scene->reorderChild(a, 5);
    EXPECT_EQ(scene->getChildrenInDrawOrder(), (std::vector<Node*>{b, d, c, a}));
    scene->reorderChild(d, 80);
    EXPECT_EQ(scene->getChildrenInDrawOrder().back(), d);
    // The list itself keeps the order of arrival.
    EXPECT_EQ(scene->getChildren()[0].get(), a);
}

TEST_F(NodeTree, TagLookupFindsFirstAddedAndRemoveByTag)
{
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first, 0, 7);
    scene->addChild(second, 0, 7);
    EXPECT_EQ(scene->getChildByTag(7), first);
    EXPECT_EQ(scene->getChildByTag(8), nullptr);
    // Removes a single match, the first added, which leaves the second child to answer for tag 7.
    scene->removeChildByTag(7);
    EXPECT_EQ(scene->getChildByTag(7), second);
    EXPECT_EQ(first->getParent(), nullptr);
    scene->removeChildByTag(99); // nothing to remove
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(NodeTree, EnterAndExitReachTheSubtreeInOrder)
{
    std::vector<std::string> log;
    // Held in a RefPtr because the parent is used again after the scene has let go of it.
    RefPtr<Probe> parent = Probe::make(&log, "p");
    parent->addChild(Probe::make(&log, "c"));
    EXPECT_TRUE(log.empty()); // not on the scene yet
    scene->addChild(parent.get());
    EXPECT_EQ(log, (std::vector<std::string>{"c.enter", "p.enter"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    log.clear();
    parent->addChild(Probe::make(&log, "late")); // added to a running parent: enters at once
    EXPECT_EQ(log, (std::vector<std::string>{"late.enter"}));
    log.clear();
    // The whole subtree exits before any cleanup begins, and in both passes the children precede
    // the parent.
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.exit", "late.exit", "p.exit", "c.cleanup", "late.cleanup",
                                             "p.cleanup"}));
    EXPECT_FALSE(parent->isRunning());
    parent->removeFromParent(); // no parent: nothing happens
}

TEST_F(NodeTree, RemovalWithCleanupEndsActionsAndTimersWithoutCleanupPausesThem)
{
    RefPtr<Node> kept = Node::create();
    RefPtr<Node> gone = Node::create();
    scene->addChild(kept.get());
    scene->addChild(gone.get());
    int keptTicks = 0, goneTicks = 0;
    // Both nodes get the same action and the same timer key, so the cleanup flag is the only
    // difference between them. The key "tick" does not clash because timers are looked up per
    // node.
    for (Node* n : {kept.get(), gone.get()}) {
        n->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
        // An interval of 0 means one call per frame. The loop variable n is captured by value
        // since it changes on the next pass; the counters are captured by reference.
        n->schedule([&, n](float) { ++(n == kept.get() ? keptTicks : goneTicks); }, "tick", 0.f);
    }
    frames(6);
    EXPECT_EQ(keptTicks, 6);
    kept->removeFromParentAndCleanup(false);
    gone->removeFromParentAndCleanup(true);
    EXPECT_EQ(gone->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(gone->isScheduled("tick"));
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    // The move covers 60 units in 1 s, so it is only partly done after six frames and has distance
    // left to show whether it pauses and resumes.
    const float x = kept->getPositionX();
    frames(6);
    EXPECT_EQ(keptTicks, 6) << "timers wait while the node is off the scene";
    EXPECT_EQ(kept->getPositionX(), x);
    scene->addChild(kept.get());
    frames(6);
    // The paused timer carries on from its old count, 6 + 6 = 12, without being scheduled again.
    EXPECT_EQ(keptTicks, 12);
    EXPECT_GT(kept->getPositionX(), x);
    EXPECT_EQ(goneTicks, 6);
}

TEST_F(NodeTree, NodeFreedOffTheSceneLeavesNoEntries)
{
    Director& d = Director::getInstance();
    // Timers are compared with this baseline, so entries that existed before the node do not
    // matter.
    const std::size_t timers = d.getScheduler()->timerCount();
    {
        RefPtr<Node> n = Node::create();
        scene->addChild(n.get());
        n->runAction(MoveBy::create(1.f, Vec2(1.f, 0.f)));
        // The 1 s delay is far longer than the single frame below, so the timer is still pending
        // when the node is freed.
        n->scheduleOnce([](float) {}, "once", 1.f);
        // Without cleanup the action and timer stay attached, so it is the node's destruction at
        // the end of the scope that has to remove them.
        n->removeFromParentAndCleanup(false);
        frames(1); // pool drained; only `n` holds it
    }
    EXPECT_EQ(d.getActionManager()->getNumberOfTargets(), 0u);
    EXPECT_EQ(d.getScheduler()->timerCount(), timers);
    frames(3); // nothing dangling is stepped
}

TEST_F(NodeTree, LayerAndSceneAreWindowSizedFromTheOrigin)
{
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(640.f, 960.f));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.f, 0.f));
    EXPECT_EQ(scene->getContentSize(), Size(640.f, 960.f));
    scene->addChild(layer);
    EXPECT_EQ(layer->getScene(), scene);
    Node* loose = Node::create();
    EXPECT_EQ(loose->getScene(), nullptr);
}

TEST_F(NodeTree, AutoreleasedObjectsLiveUntilTheFrameEnds)
{
    // Reports its own lifetime through a flag the test owns, because the object cannot be queried
    // once freed. The flag must outlive the object, as the destructor writes to it.
    struct Watch : Node {
        bool* alive;
        explicit Watch(bool* a) : alive(a) { *alive = true; }
        ~Watch() override { *alive = false; }
    };
    bool alive = false;
    (new Watch(&alive))->autorelease();
    EXPECT_TRUE(alive);
    EXPECT_GT(AutoreleasePool::current().size(), 0u);
    frames(1);
    EXPECT_FALSE(alive);
    // One made during a frame (here by a timer) lives to the end of that frame.
    bool alive2 = false;
    bool seenAlive = false;
    // Order matters: "make" is scheduled before "look", and both are due in the same single frame.
    // If "look" ran first it would see the flag still false, and the object would be gone by the
    // next frame.
    scene->scheduleOnce([&](float) { (new Watch(&alive2))->autorelease(); }, "make", 0.f);
    scene->schedule([&](float) { seenAlive = seenAlive || alive2; }, "look", 0.f);
    frames(1);
    EXPECT_TRUE(seenAlive);
    EXPECT_FALSE(alive2);
}

} // namespace
