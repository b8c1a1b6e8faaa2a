// The battle's frame animations: names, frames, timing, and which modes get them.
#include "fighters/BattleAnimations.hpp"

#include "engine/render/Animation.hpp"
#include "engine/render/AnimationCache.hpp"
#include "tests/fighters/FighterStage.hpp"

#include <cstdio>

using namespace fightertest;

namespace {

class BattleAnimationsTest : public FighterStage {
protected:
    void SetUp() override
    {
        FighterStage::SetUp();
        std::vector<testsupport::FixtureFrame> glow, baku, ude;
        for (int i = 0; i <= 4; ++i) {
            // The number is padded to two digits, so i = 3 gives Mrk_punchBG10003. Five frames per
            // series cover indices 0 to 4, the highest used by the expected lists.
            glow.push_back({numbered("Mrk_punchBG100%02d", i), 10, 10});
            baku.push_back({numbered("Bakuhatsu00%02d", i), 8, 8});
            ude.push_back({numbered("Robo_Ude_Migi00%02d", i), 6, 9});
            ude.push_back({numbered("Robo_Ude_Hidari00%02d", i), 7, 9});
        }
        // These share a sheet with the Bakuhatsu frames, so one file serves both ani_baku and
        // ani_biri.
        for (int i = 0; i <= 2; ++i)
            baku.push_back({numbered("Biribiri00%02d", i), 4, 4});
        pictures->addSheet("Mrk_punchBG1.plist", glow);
        pictures->addSheet("RoboBaku.plist", baku);
        pictures->addSheet("Robo_Ude.plist", ude);
        // Only cats 2 and 5 get a sheet. The last test relies on cat 1 having none.
        for (int cat : {2, 5}) {
            std::vector<testsupport::FixtureFrame> neko;
            for (int i = 0; i <= 7; ++i)
                neko.push_back({numbered("RoboNeko%d00%02d", cat, i), 5, 5});
            pictures->addSheet(numbered("RoboNeko%d.plist", cat), neko);
        }
    }

    struct Want {
        const char* name;
        std::vector<std::string> frames;
        // Seconds per frame; loops is a repeat count or kForever.
        float perFrame;
        int loops;
    };

    // True when the animation shows exactly these sheet frames, in order.
    static void expectAnimation(const Want& w)
    {
        const eng::Animation* a = eng::AnimationCache::getInstance().getAnimation(w.name);
        // A failed ASSERT leaves only this helper, so the caller goes on to the next animation;
        // w.name in the message tells which one failed.
        ASSERT_NE(a, nullptr) << w.name;
        EXPECT_FLOAT_EQ(a->getDelayPerUnit(), w.perFrame) << w.name;
        EXPECT_EQ(a->getLoops(), w.loops) << w.name;
        // Checked before the loop, which indexes both lists by the same i.
        ASSERT_EQ(a->getFrames().size(), w.frames.size()) << w.name;
        for (std::size_t i = 0; i < w.frames.size(); ++i) {
            const eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(w.frames[i]);
            ASSERT_NE(f, nullptr) << w.frames[i];
            // Compares pointers, so a frame of equal size or look under another name does not
            // pass.
            EXPECT_EQ(a->getFrames()[i].get(), f) << w.name << " frame " << i;
        }
    }
};

TEST_F(BattleAnimationsTest, TimeAttackGetsTheGlowTheRobotsAndTheCatsOfItsCourse)
{
    // Course 7 wraps to cat 2, course 10 to cat 5; the sheets load on demand.
    for (auto [mode, course, cat] : {std::tuple{Mode_TimeAttack, 7, 2}, std::tuple{Mode_TimeAttackSpell, 10, 5}}) {
        // Starts from an empty cache, so the count at the end covers this round only and nothing
        // from the previous mode can satisfy a lookup.
        eng::AnimationCache::destroyInstance();
        BattleAnimations::registerAll(mode, course);
        const std::string c = "RoboNeko" + std::to_string(cat);
        // Order matters: the glow starts at frame 1 and closes with frame 0. The slow and fast
        // cats share the same two frames, 4 and 5, and differ only in timing and loops.
        const Want want[] = {
            {"ani_punchBG1",
             {"Mrk_punchBG10001", "Mrk_punchBG10002", "Mrk_punchBG10003", "Mrk_punchBG10004", "Mrk_punchBG10000"},
             0.3f, eng::Animation::kForever},
            {"ani_baku", {"Bakuhatsu0000", "Bakuhatsu0001", "Bakuhatsu0002", "Bakuhatsu0003", "Bakuhatsu0004"}, 0.2f, 1},
            {"ani_biri", {"Biribiri0000", "Biribiri0001", "Biribiri0002"}, 0.1f, 2},
            {"Robo_Punch_Hidari", {"Robo_Ude_Hidari0003", "Robo_Ude_Hidari0004"}, 0.1f, 1},
            {"Robo_Punch_Migi", {"Robo_Ude_Migi0003", "Robo_Ude_Migi0004"}, 0.1f, 1},
            {"RoboNeko_Slow", {c + "0004", c + "0005"}, 0.8f, eng::Animation::kForever},
            {"RoboNeko_Fast", {c + "0004", c + "0005"}, 0.2f, 2},
        };
        for (const Want& w : want)
            expectAnimation(w);
        // Catches additions as well: the seven listed animations have to be the only ones.
        EXPECT_EQ(eng::AnimationCache::getInstance().getAnimationCount(), std::size(want));
    }
    EXPECT_EQ(loggedCount("not found"), 0);
}

TEST_F(BattleAnimationsTest, OtherModesGetOnlyTheGlow)
{
    for (int mode : {Mode_Challenge, Mode_Training, Mode_Sparring, Mode_Street, Mode_ChallengeNoLimit, Mode_ChallengeHard}) {
        eng::AnimationCache::destroyInstance();
        // Course 3 has no cat sheet here, and none is needed, since these modes must not register
        // a cat.
        BattleAnimations::registerAll(mode, 3);
        EXPECT_NE(eng::AnimationCache::getInstance().getAnimation("ani_punchBG1"), nullptr) << mode;
        EXPECT_EQ(eng::AnimationCache::getInstance().getAnimationCount(), 1u) << mode;
    }
}

TEST_F(BattleAnimationsTest, CoursesWrapToFivePictures)
{
    // From 1 upwards the number is (course - 1) % 5 + 1, so 13 gives 12 % 5 + 1 = 3. Courses below
    // 1 fall back to 1 and do not wrap: -4 gives 1.
    const std::pair<int, int> cases[] = {{1, 1}, {5, 5}, {6, 1}, {10, 5}, {13, 3}, {15, 5}, {0, 1}, {-4, 1}};
    for (auto [course, n] : cases)
        EXPECT_EQ(BattleAnimations::pictureNumber(course), n) << course;
}

TEST_F(BattleAnimationsTest, AMissingSheetLeavesEmptyFramesWithTheirTiming)
{
    eng::AnimationCache::destroyInstance();
    BattleAnimations::registerRoboNeko(1); // no sheet for cat 1
    const eng::Animation* a = eng::AnimationCache::getInstance().getAnimation("RoboNeko_Slow");
    ASSERT_NE(a, nullptr);
    // Both slots stay although no picture was found, so the timing holds: 2 frames * 0.8 s = 1.6
    // s.
    EXPECT_EQ(a->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(a->getDuration(), 1.6f);
}

} // namespace
