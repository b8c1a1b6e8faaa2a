#include "engine/base/AutoreleasePool.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/EventListenerKeyboard.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "tests/support/EngineStage.hpp"

#include <string>
#include <vector>

using namespace eng;

namespace {

class CrossFadeInput : public EngineStage {
protected:
    void SetUp() override
    {
        // The dispatcher is a singleton, so listeners would otherwise carry over between tests.
        // They are cleared before the stage is set up and again after it is torn down.
        EventDispatcher::getInstance().removeAllEventListeners();
        EngineStage::SetUp();
    }
    void TearDown() override
    {
        EngineStage::TearDown();
        EventDispatcher::getInstance().removeAllEventListeners();
    }

    // A layer on `s` whose touch and key listeners note `name` and what they heard.
    // Its touch listener claims every touch; `swallow` hides it from the layers behind.
    void screen(Scene* s, const std::string& name, bool swallow = false)
    {
        Layer* layer = Layer::create();
        s->addChild(layer);
        auto* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(swallow);
        touch->onTouchBegan = [this, name](Touch*, Event*) {
            heard.push_back(name);
            return true;
        };
        touch->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + " moved"); };
        touch->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + " ended"); };
        touch->onTouchCancelled = [this, name](Touch*, Event*) { heard.push_back(name + " cancelled"); };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, layer);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this, name](KeyCode, Event*) { heard.push_back(name + " key"); };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, layer);
    }

    // Fades from the running scene to a new one (listeners "old" and "new", the
    // new one registered first so only the fade's rule keeps it from hearing first),
    // 0.1 s into a 0.5 s fade.
    void startFade()
    {
        Scene* next = Scene::create();
        screen(next, "new", true);
        screen(scene, "old");
        Director::getInstance().replaceScene(TransitionCrossFade::create(0.5f, next));
        frames(6);
        ASSERT_TRUE(Director::getInstance().isInTransition());
    }
    static void endFade()
    {
        frames(40);
        ASSERT_FALSE(Director::getInstance().isInTransition());
    }

    EventDispatcher& input = EventDispatcher::getInstance();
    std::vector<std::string> heard;
};

TEST_F(CrossFadeInput, OnlyTheScreenBeingLeftHearsUntilTheFadeEnds)
{
    startFade();
    input.touchBegan(1, {10, 10});
    input.touchMoved(1, {12, 10});
    input.touchEnded(1, {12, 10});
    input.keyReleased(KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"old", "old moved", "old ended", "old key"}));

    endFade();
    heard.clear();
    input.touchBegan(2, {10, 10});
    input.touchEnded(2, {10, 10});
    input.keyReleased(KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"new", "new ended", "new key"}));
}

TEST_F(CrossFadeInput, ATouchBegunDuringTheFadeNeverReachesTheIncomingScene)
{
    startFade();
    input.touchBegan(1, {10, 10});
    input.touchMoved(1, {11, 10});
    endFade();
    // The screen left has gone and the new one never saw the touch begin.
    input.touchMoved(1, {12, 10});
    input.touchEnded(1, {12, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"old", "old moved"}));
    EXPECT_EQ(input.activeTouchCount(), 0u);

    // The next touch is the new scene's.
    heard.clear();
    input.touchBegan(1, {10, 10});
    input.touchEnded(1, {10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"new", "new ended"}));
}

TEST_F(CrossFadeInput, AKeyPressedDuringTheFadeIsNotReleasedOnTheIncomingScene)
{
    startFade();
    input.keyPressed(KeyCode::Back);
    endFade();
    // Held through the end of the fade: the new screen never saw it go down.
    input.keyReleased(KeyCode::Back);
    EXPECT_TRUE(heard.empty());
    // The next press is the new screen's.
    input.keyPressed(KeyCode::Back);
    input.keyReleased(KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"new key"}));
}

TEST_F(CrossFadeInput, FixedPriorityListenersHearThroughTheFade)
{
    auto* global = EventListenerKeyboard::create();
    global->onKeyReleased = [this](KeyCode, Event*) { heard.push_back("global key"); };
    input.addEventListenerWithFixedPriority(global, 1);
    startFade();
    input.keyReleased(KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"old key", "global key"}));
}

} // namespace
