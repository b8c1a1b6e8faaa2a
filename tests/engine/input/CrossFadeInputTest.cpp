/*
 * Checks which screen hears touches and keys while one scene fades into another. Each screen
 * registers listeners that append its name to a shared list, so the list gives both who heard an
 * event and in what order. During the fade both screens hear, the outgoing one first; afterwards
 * only the new one does.
 */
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

    // A layer on `s` whose touch and key listeners note `name`.
    void screen(Scene* s, const std::string& name)
    {
        Layer* layer = Layer::create();
        s->addChild(layer);
        auto* touch = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, yet the other screen must still hear it, so a claim
        // alone does not stop delivery.
        touch->onTouchBegan = [this, name](Touch*, Event*) {
            heard.push_back(name);
            return true;
        };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, layer);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this, name](KeyCode, Event*) { heard.push_back(name + " key"); };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, layer);
    }

    std::vector<std::string> heard;
};

TEST_F(CrossFadeInput, TheScreenBeingLeftHearsFirstUntilTheFadeEnds)
{
    // Registered first, so only the ranking of the two scenes puts it second.
    Scene* next = Scene::create();
    screen(next, "new");
    // The stage's own scene is already running, which makes it the one being left.
    screen(scene, "old");
    Director::getInstance().replaceScene(TransitionCrossFade::create(0.5f, next));
    frames(6); // 0.1 s into the fade
    ASSERT_TRUE(Director::getInstance().isInTransition());

    EventDispatcher& input = EventDispatcher::getInstance();
    input.touchBegan(1, {10, 10});
    input.touchEnded(1, {10, 10});
    input.keyReleased(KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"old", "new", "old key", "new key"}));

    // Together with the 6 frames above this makes 46, well past the 30 or so that a 0.5 s fade
    // takes.
    frames(40);
    ASSERT_FALSE(Director::getInstance().isInTransition());
    heard.clear();
    input.touchBegan(2, {10, 10});
    input.keyReleased(KeyCode::Back);
    // The old screen's listeners must have gone with its scene.
    EXPECT_EQ(heard, (std::vector<std::string>{"new", "new key"}));
}

} // namespace
