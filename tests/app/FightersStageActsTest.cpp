// The fighters stage in-process: what the robot act registers and plays.
#include "FightersStage.hpp"

#include "engine/render/AnimationCache.hpp"
#include "fighters/RoboNekoSprite.hpp"
#include "fighters/RoboSprite.hpp"
#include "tests/fighters/FighterStage.hpp"

namespace {

class FightersStageActs : public fightertest::FighterStage {};

TEST_F(FightersStageActs, TheRobotActRegistersTheBattlesAnimationsAndTheCatLoops)
{
    // Starts from an empty cache, so animations left by an earlier test cannot pass for those the
    // robot act registers.
    eng::AnimationCache::destroyInstance();
    FightersStage* stage = FightersStage::create();
    ASSERT_NE(stage, nullptr);
    scene->addChild(stage);
    stage->startAct(FightersStage::Act_Robot);
    for (const char* name : {"ani_punchBG1", "ani_baku", "ani_biri", "Robo_Punch_Hidari", "Robo_Punch_Migi",
                             "RoboNeko_Slow", "RoboNeko_Fast"})
        EXPECT_NE(eng::AnimationCache::getInstance().getAnimation(name), nullptr) << name;

    run(1.1f); // the stance at 1.0 s starts the cat's loop
    RoboSprite* robo = nullptr;
    // The robot sits one level down, inside an act node, under tag 52. The cast skips other kinds
    // of node with that tag, and the first match is kept.
    for (const auto& act : stage->getChildren())
        if (!robo)
            robo = dynamic_cast<RoboSprite*>(act->getChildByTag(52));
    ASSERT_NE(robo, nullptr);
    // These assertions stop the test before a null robot or cat would be used below.
    ASSERT_NE(robo->getNeko(), nullptr);
    eng::Node* cat = robo->getNeko()->getChildByTag(RoboNekoSprite::kTagNeko);
    ASSERT_NE(cat, nullptr);
    // Finding the action by its tag shows that the loop is running, not which picture it shows.
    EXPECT_NE(cat->getActionByTag(RoboNekoSprite::kActionNeko), nullptr);
}

} // namespace
