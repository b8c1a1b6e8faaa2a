/*
 * Checks which sheet the second uses and how its gestures play. The sheet is chosen from the play
 * mode when the sprite is built, so second() sets the mode before creating it. A gesture runs as
 * one action under kActionGesture; the tests start it, step time in frames of 1/60 s, and look at
 * that action and at the picture shown. Three sheets with the same frame names but different
 * widths reveal which one was taken.
 */
#include "fighters/SecondSprite.hpp"

#include "core/GameManager.hpp"
#include "engine/render/Animate.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/AnimationCache.hpp"
#include "tests/fighters/FighterStage.hpp"
#include "tests/support/ScriptedRandomSource.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every frame a sheet may name, with a width that tells the sheets apart.
std::vector<testsupport::FixtureFrame> sheetFrames(int width)
{
    std::vector<testsupport::FixtureFrame> frames;
    // 10014 is left out, so a gesture asking for it would find no frame. The glad talk shows 10013
    // twice at its end and never needs it.
    for (int d = 10000; d <= 10041; ++d)
        if (d != 10014)
            frames.push_back({SecondSprite::frameName(d), width, 40});
    return frames;
}

class SecondTest : public fightertest::FighterStage {
protected:
    void SetUp() override
    {
        FighterStage::SetUp();
        // A failed ASSERT here keeps the test body from running, so a sheet that was not added
        // shows up here and not as wrong pictures later.
        ASSERT_TRUE(pictures->addSheet("Mrk_second1.plist", sheetFrames(11)));
        ASSERT_TRUE(pictures->addSheet("Mrk_secondTimeAttack.plist", sheetFrames(12)));
        ASSERT_TRUE(pictures->addSheet("Mrk_secondDic.plist", sheetFrames(13)));
    }

    SecondSprite* second(int playMode)
    {
        gm()->PlayMode = playMode;
        SecondSprite* s = SecondSprite::create()->initWithImage();
        scene->addChild(s);
        return s;
    }
    static bool gesturing(SecondSprite* s) { return s->getActionByTag(SecondSprite::kActionGesture) != nullptr; }
    // Frames until the running gesture has ended (-1 after `limit`).
    static int framesUntilStill(SecondSprite* s, int limit = 1200)
    {
        // Counts from 1, so the result is the number of frames the gesture took: 0.2 s gives 12.
        // The limit of 1200 frames, 20 s, ends the loop for a gesture that repeats for ever.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!gesturing(s))
                return i;
        }
        return -1;
    }
};

TEST_F(SecondTest, SheetFollowsThePlayModeAtBuilding)
{
    struct Case {
        int mode;
        float width;
        const char* first;
    };
    const Case cases[] = {{Mode_Challenge, 11.f, "Mrk_second10004"},
                          {Mode_TimeAttack, 12.f, "Mrk_second10004"},
                          {Mode_TimeAttackSpell, 11.f, "Mrk_second10004"}, // not the time-attack sheet
                          {Mode_Dic, 13.f, "Mrk_second10000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SecondSprite* s = second(c.mode);
        EXPECT_TRUE(showsFrame(s, c.first));
        // The first three modes start on the same frame name, so only the width shows which sheet
        // it came from.
        EXPECT_EQ(s->getContentSize().width, c.width);
    }
}

TEST_F(SecondTest, TalksRunNineFramesOfAFifthOfASecondAndKeepTheirLastFrame)
{
    struct Case {
        const char* name;
        void (SecondSprite::*play)();
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"futu_hanasu", &SecondSprite::futu_hanasu,
         {10000, 10001, 10002, 10003, 10000, 10001, 10022, 10003, 10004}},
        {"geki_hanasu", &SecondSprite::geki_hanasu,
         {10005, 10006, 10007, 10008, 10005, 10006, 10027, 10008, 10009}},
        {"yoroko_hanasu", &SecondSprite::yoroko_hanasu, // the glad talk ends on 10013 twice
         {10010, 10011, 10012, 10013, 10010, 10011, 10032, 10013, 10013}},
        {"zanen_hanasu", &SecondSprite::zanen_hanasu,
         {10015, 10016, 10017, 10018, 10015, 10016, 10037, 10018, 10019}},
    };
    SecondSprite* s = second(Mode_Challenge);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Animation* a = eng::AnimationCache::getInstance().getAnimation(c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.2f);
        EXPECT_EQ(a->getLoops(), 1);
        ASSERT_EQ(a->getFrames().size(), c.frames.size());
        (s->*c.play)();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Looks one frame into each picture, then steps the other 11: 12 frames are 0.2 s.
            // After nine pictures 108 frames have passed and the action must be gone.
            frames(1);
            EXPECT_TRUE(showsFrame(s, SecondSprite::frameName(c.frames[i]))) << "frame " << i;
            frames(11);
        }
        EXPECT_FALSE(gesturing(s)); // 9 x 0.2 s = 1.8 s
        frames(30);
        EXPECT_TRUE(showsFrame(s, SecondSprite::frameName(c.frames.back())));
    }
}

TEST_F(SecondTest, DictionaryGesturesHaveTheirOwnTimesAndLoops)
{
    struct Case {
        const char* name;
        int frames;
        int last;
    };
    // frames of 1/60 s until the gesture ends
    const Case cases[] = {{"miteru", 12, 10000},  {"hanasu", 60, 10008}, {"yokumiru", 120, 10013},
                          {"hoo", 120, 10006},    {"eee", 240, 10005},   {"hatsuon", 36, 10008},
                          {"hee", 120, 10007},    {"mumu", 240, 10009}};
    // One sprite plays all eight in turn, so each must start cleanly from the last picture of the
    // one before.
    SecondSprite* s = second(Mode_Dic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->anime(c.name);
        EXPECT_EQ(framesUntilStill(s), c.frames);
        EXPECT_TRUE(showsFrame(s, SecondSprite::frameName(c.last)));
    }
}

TEST_F(SecondTest, SearchingCyclesUntilAnotherGestureReplacesIt)
{
    SecondSprite* s = second(Mode_Dic);
    s->sagasu();
    frames(600);
    EXPECT_TRUE(gesturing(s));
    bool seen[3] = {};
    // The search may be anywhere in its round after 600 frames. The loop therefore notes each
    // picture whenever it appears: 3 x 6 frames cover one full round.
    for (int i = 0; i < 18; ++i) { // one more round of 3 x 0.1 s
        frames(1);
        for (int f = 0; f < 3; ++f)
            seen[f] = seen[f] || showsFrame(s, SecondSprite::frameName(10001 + f));
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    s->hatsuon();
    EXPECT_EQ(framesUntilStill(s), 36);
    // Zero actions in all proves that the search was removed when hatsuon() began, and did not run
    // on beside it.
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);

    // The dictionary look has no talk set: a talk only stops the search.
    s->sagasu();
    frames(3);
    s->futu_hanasu();
    EXPECT_FALSE(gesturing(s));
    s->sagasu();
    s->anime("no_such_gesture");
    EXPECT_FALSE(gesturing(s));
}

TEST_F(SecondTest, RandomReactionTakesTheDrawModuloSeven)
{
    SecondSprite* s = second(Mode_Dic);
    const char* const expected[] = {"hanasu", "yokumiru", "hoo", "eee", "hee", "mumu", "miteru", "eee"};
    // The largest draw checks that the remainder is taken unsigned. Read as a signed number it
    // would be -1, whose remainder is -1, and no reaction has that index.
    testsupport::ScriptedRandomSource::install({0, 1, 2, 3, 4, 5, 6, 0xFFFFFFFFu}); // 2^32 - 1 = 7 x 613566756 + 3
    for (int i = 0; i < 8; ++i) {
        s->rand_reaction_dic();
        auto* running = dynamic_cast<eng::Animate*>(s->getActionByTag(SecondSprite::kActionGesture));
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(running->getAnimation(), eng::AnimationCache::getInstance().getAnimation(expected[i])) << i;
    }
    // Leaves no scripted source installed, so later draws do not depend on these values.
    eng::RandomSource::set(nullptr);
}

TEST_F(SecondTest, MissingSheetsGiveAnEmptySecondThatStillGestures)
{
    // Drops the sheets added in SetUp(), so the second is built from a set with none.
    pictures.reset();
    testsupport::FixturePictures none;
    SecondSprite* s = second(Mode_Challenge);
    EXPECT_EQ(s->getContentSize(), eng::Size());
    s->yoroko_hanasu();
    // 108 frames are the full nine pictures of 0.2 s. The length of a gesture must not depend on
    // whether its pictures were found.
    EXPECT_EQ(framesUntilStill(s), 108);
    EXPECT_EQ(loggedCount("Mrk_second1.plist"), 1);
}

} // namespace
