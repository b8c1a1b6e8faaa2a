/*
 * Drives the shared event dispatcher with made-up touches and keys and checks which listeners hear
 * them and in what order. Tests build a small node tree under a running root and attach listeners;
 * those from the fixture's helpers append strings to one log, which take() hands over for
 * comparison. The dispatcher is one instance for the whole process, so the fixture clears its
 * listeners before and after a test. Nodes may live on in the autorelease pool after leaving the
 * tree, so the pool is drained before a test counts the listeners that should have died with them.
 */
#include "engine/base/AutoreleasePool.hpp"
#include "engine/input/Event.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/EventListenerKeyboard.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/input/Touch.hpp"
#include "engine/scene/Node.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// A running tree of plain nodes whose listeners write what they hear into one log.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listeners left by an earlier test would otherwise appear in this test's order and
        // counts.
        d().removeAllEventListeners();
        root = Node::create();
        // No director runs the tree here, so the root is entered by hand; listeners on nodes that
        // are not running hear nothing.
        root->onEnter();
    }
    void TearDown() override
    {
        // Exit comes before release, while the tree is still whole. The drain then lets go of
        // nodes the pool still holds, and the last call removes what is tied to no node, such as
        // fixed-priority listeners.
        root->onExit();
        root.reset();
        AutoreleasePool::current().drain();
        d().removeAllEventListeners();
    }

    static EventDispatcher& d() { return EventDispatcher::getInstance(); }

    // The pointer is borrowed: the parent holds the node, so it stays good only until the node
    // leaves the tree and the pool is drained.
    Node* child(Node* parent, int z)
    {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // The listener's place in line follows its node's place in the draw sequence, and it is
    // dropped when the node dies.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false)
    {
        auto* l = makeListener(name, claim, swallow);
        d().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // These are placed by number instead of by node. A negative number does not lift them over the
    // scene: -2 is heard before 5, but after the rearmost node.
    EventListenerTouchOneByOne* listenFixed(int priority, const std::string& name, bool claim = true)
    {
        auto* l = makeListener(name, claim, false);
        d().addEventListenerWithFixedPriority(l, priority);
        return l;
    }

    // The began handler's return value is the claim; after false, the listener gets no further
    // phase of that touch. The handlers write to the fixture's log through this, so they must not
    // be called once the fixture is gone. Listener "a" hearing touch 1 begin logs "a:began1".
    EventListenerTouchOneByOne* makeListener(const std::string& name, bool claim, bool swallow)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            log.push_back(name + ":began" + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) { log.push_back(name + ":moved" + std::to_string(t->getId())); };
        l->onTouchEnded = [this, name](Touch* t, Event*) { log.push_back(name + ":ended" + std::to_string(t->getId())); };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            log.push_back(name + ":cancelled" + std::to_string(t->getId()));
        };
        return l;
    }

    // Swapping with an empty vector also clears the log, so the next expectation sees only what
    // was delivered after this call.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    RefPtr<Node> root;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Listeners are registered in a sequence unlike the expected one, so the result can come only from
// z order, nesting and priority.
TEST_F(DispatcherTest, FrontMostNodeHearsFirstThenFixedPrioritiesLowestFirst)
{
    // Draw sequence: back (z -1), root, a, a1 (child of a), b (z 1), c (z 1, added later).
    Node* a = child(root.get(), 0);
    Node* a1 = child(a, 0);
    Node* b = child(root.get(), 1);
    Node* back = child(root.get(), -1);
    Node* c = child(root.get(), 1);
    listenFixed(5, "fixed5");
    listen(root.get(), "root");
    listen(back, "back");
    listen(a, "a");
    listenFixed(-2, "fixed-2");
    listen(c, "c");
    listen(a1, "a1");
    listen(b, "b");

    d().touchBegan(1, {10, 10});
    EXPECT_EQ(take(), (Log{"c:began1", "b:began1", "a1:began1", "a:began1", "root:began1", "back:began1",
                           "fixed-2:began1", "fixed5:began1"}));

    // Raising a above its siblings puts it and its child in front.
    root->reorderChild(a, 5);
    // Touch 1 is finished and its entries are thrown away, which leaves only touch 2 in the next
    // log.
    d().touchEnded(1, {10, 10});
    take();
    d().touchBegan(2, {10, 10});
    const Log order = take();
    // Stops the test if the log is too short, as the indexing below would then read past its end.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "a1:began2");
    EXPECT_EQ(order[1], "a:began2");
    EXPECT_EQ(order[2], "c:began2");
}

// front claims without swallowing, so the touch goes on to middle; middle claims and swallows, so
// back hears no phase of it at all.
TEST_F(DispatcherTest, SwallowingClaimHidesTheTouchFromLaterListenersOnly)
{
    Node* back = child(root.get(), 0);
    Node* middle = child(root.get(), 1);
    Node* front = child(root.get(), 2);
    listen(back, "back");
    listen(middle, "middle", /*claim=*/true, /*swallow=*/true);
    listen(front, "front", /*claim=*/true, /*swallow=*/false);

    d().touchBegan(1, {0, 0});
    d().touchMoved(1, {5, 0});
    d().touchEnded(1, {9, 0});
    EXPECT_EQ(take(), (Log{"front:began1", "middle:began1", "front:moved1", "middle:moved1", "front:ended1",
                           "middle:ended1"}));
    EXPECT_EQ(d().activeTouchCount(), 0u);

    // A swallowing listener that does not claim lets the touch pass.
    Node* top = child(root.get(), 3);
    listen(top, "top", /*claim=*/false, /*swallow=*/true);
    d().touchBegan(2, {0, 0});
    d().touchCancelled(2, {0, 0});
    // top refused the touch, so it gets no cancelled entry although it stands in front of both
    // claimers.
    EXPECT_EQ(take(), (Log{"top:began2", "front:began2", "middle:began2", "front:cancelled2", "middle:cancelled2"}));
}

// Who follows a touch is settled when it begins. Turning swallowing off after that does not let
// back join touch 1 halfway; touch 2 asks anew and reaches both.
TEST_F(DispatcherTest, SwallowChangedDuringATouchAppliesFromTheNextTouch)
{
    Node* back = child(root.get(), 0);
    Node* front = child(root.get(), 1);
    listen(back, "back");
    auto* menu = listen(front, "front", true, true);

    d().touchBegan(1, {0, 0});
    menu->setSwallowTouches(false);
    d().touchMoved(1, {1, 0});
    d().touchEnded(1, {1, 0});
    EXPECT_EQ(take(), (Log{"front:began1", "front:moved1", "front:ended1"}));

    d().touchBegan(2, {0, 0});
    d().touchEnded(2, {0, 0});
    EXPECT_EQ(take(), (Log{"front:began2", "back:began2", "front:ended2", "back:ended2"}));
}

// Only touches that begin left of x = 100 are claimed, so touch 1 is followed from 10 to its end
// while touch 2, down at the same time at 200, is not.
TEST_F(DispatcherTest, SimultaneousTouchesKeepTheirOwnClaims)
{
    Node* n = child(root.get(), 0);
    auto* l = EventListenerTouchOneByOne::create();
    std::vector<std::pair<int, Vec2>> ends;
    l->onTouchBegan = [](Touch* t, Event*) { return t->getLocation().x < 100; };
    // ends is a local taken by reference while the listener stays registered until TearDown, so no
    // claimed touch may end after the test body returns.
    l->onTouchEnded = [&](Touch* t, Event*) { ends.emplace_back(t->getId(), t->getLocation()); };
    d().addEventListenerWithSceneGraphPriority(l, n);

    d().touchBegan(1, {10, 0});
    d().touchBegan(2, {200, 0}); // refused
    d().touchMoved(1, {20, 5});
    d().touchEnded(2, {200, 0});
    d().touchEnded(1, {30, 6});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, 1);
    // The location is the one given to touchEnded, not the start or the last move at (20, 5).
    EXPECT_EQ(ends[0].second, Vec2(30, 6));

    // A second begin for an id still down ends the old touch as cancelled first.
    Node* m = child(root.get(), 1);
    listen(m, "m");
    d().touchBegan(7, {0, 0});
    d().touchBegan(7, {1, 1});
    EXPECT_EQ(take(), (Log{"m:began7", "m:cancelled7", "m:began7"}));
}

TEST_F(DispatcherTest, ListenersHearOnlyWhileTheirNodeRunsAndLeaveWithIt)
{
    Node* n = child(root.get(), 0);
    listen(n, "n");
    {
        // Not in a running tree.
        RefPtr<Node> loose = Node::create();
        listen(loose.get(), "loose");
        // The listener of a node outside the running tree is registered and counted, yet only n
        // logs anything.
        EXPECT_EQ(d().listenerCount(), 2u);
        d().touchBegan(1, {0, 0});
        d().touchEnded(1, {0, 0});
        EXPECT_EQ(take(), (Log{"n:began1", "n:ended1"}));
    }
    // The block's own reference to loose is gone, but the pool may still hold the node, and its
    // listener stays until the node dies.
    AutoreleasePool::current().drain();
    EXPECT_EQ(d().listenerCount(), 1u); // dropped with its node

    // Hidden nodes still hear; only leaving the scene pauses them.
    n->setVisible(false);
    d().touchBegan(2, {0, 0});
    EXPECT_EQ(take(), (Log{"n:began2"}));
    n->onExit();
    d().touchEnded(2, {0, 0}); // paused mid-touch: nothing delivered
    d().touchBegan(3, {0, 0});
    EXPECT_EQ(take(), Log{});
    // Entering again wakes the same listener without a new registration. Touch 3 began during the
    // pause and stays unheard.
    n->onEnter();
    d().touchBegan(4, {0, 0});
    EXPECT_EQ(take(), (Log{"n:began4"}));

    n->removeFromParent();
    AutoreleasePool::current().drain();
    EXPECT_EQ(d().listenerCount(), 0u);
}

// While touch 1 is being handed round, the front handler removes one later listener, removes the
// node of another and adds a new one. The removed ones must be skipped at once, and the added one
// waits for the next touch.
TEST_F(DispatcherTest, ChangesMadeByHandlersDuringDeliveryAreSafe)
{
    Node* back = child(root.get(), 0);
    Node* middle = child(root.get(), 1);
    Node* front = child(root.get(), 2);
    auto* backListener = listen(back, "back");
    listen(middle, "middle");
    // With z 3 this node is in front of all the others, so its listener would be first in line if
    // it took part in touch 1.
    Node* added = child(root.get(), 3);

    auto* l = EventListenerTouchOneByOne::create();
    int began = 0;
    l->onTouchBegan = [&](Touch*, Event*) {
        // The edits are limited to the first call, because backListener and middle must not be
        // used again after their removal.
        if (++began == 1) {
            d().removeEventListener(backListener);
            middle->removeFromParent(); // destroys the node and its listener
            listen(added, "added");
        }
        log.push_back("front:began");
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("front:ended");
        // The handler is still running when its own node leaves the tree, so the listener has to
        // stay alive until it returns.
        front->removeFromParent(); // the node owning this very listener
    };
    d().addEventListenerWithSceneGraphPriority(l, front);

    d().touchBegan(1, {0, 0});
    EXPECT_EQ(take(), (Log{"front:began"}));
    d().touchEnded(1, {0, 0});
    EXPECT_EQ(take(), (Log{"front:ended"}));
    AutoreleasePool::current().drain(); // the removed nodes die now
    // Only added is left: back's listener was removed directly, and those of middle and front went
    // with their nodes.
    d().touchBegan(2, {0, 0});
    EXPECT_EQ(take(), (Log{"added:began2"}));
    EXPECT_EQ(d().listenerCount(), 1u);
}

// Keys need no claim: they pass from the front listener to the next until one calls
// stopPropagation().
TEST_F(DispatcherTest, BackKeyGoesFrontFirstAndStopsWhenAHandlerSaysSo)
{
    Node* back = child(root.get(), 0);
    Node* front = child(root.get(), 1);
    std::vector<std::string> heard;
    auto keys = [&](Node* node, const std::string& name, bool stop) {
        auto* k = EventListenerKeyboard::create();
        // name and stop are copied because the handler outlives the call that makes it; heard is a
        // reference and must exist whenever a key arrives.
        k->onKeyReleased = [&heard, name, stop](KeyCode code, Event* e) {
            heard.push_back(name + std::to_string(static_cast<int>(code)));
            if (stop)
                e->stopPropagation();
        };
        d().addEventListenerWithSceneGraphPriority(k, node);
        return k;
    };
    keys(back, "back", false);
    auto* frontKeys = keys(front, "front", false);
    listen(front, "touch"); // touch listeners do not hear keys

    d().keyReleased(KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"front6", "back6"}));
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);

    heard.clear();
    d().removeEventListener(frontKeys);
    // The new listener sits on the same front node, so it is asked before back and ends the event
    // there, though back is still registered.
    keys(front, "stopper", true);
    d().keyReleased(KeyCode::Back);
    d().keyPressed(KeyCode::Back); // no pressed handlers
    EXPECT_EQ(heard, (std::vector<std::string>{"stopper6"}));
    EXPECT_TRUE(take().empty());
}

} // namespace
