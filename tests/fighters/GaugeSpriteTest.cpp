/*
 * Checks a health gauge by driving it on a stage of tiny pictures and reading back its numbers and
 * the scales of its bars. The fixture writes the pictures, its helpers build a gauge on the scene,
 * and the tests then change health or stamina. The health count changes at once while the bars
 * follow in timed actions, so a test steps frames before it reads a scale. Durations are checked
 * as frame counts at 60 frames a second, so 0.15 s is 9 frames.
 */
#include "fighters/GaugeSprite.hpp"

#include "engine/director/Director.hpp"
#include "tests/support/EngineStage.hpp"
#include "tests/support/FixturePictures.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::FixturePictures;

class GaugeTest : public EngineStage {
protected:
    void SetUp() override
    {
        EngineStage::SetUp();
        // The red bar, 80 wide, is centred on a background 100 wide and so leaves 10 at each end,
        // where the green bars are anchored. The green picture is one pixel wide, which lets its X
        // scale be read directly as a length, 100 when full.
        pictures = std::make_unique<FixturePictures>(std::vector<testsupport::FixturePicture>{
            {"Mrk_barBG.png", 100, 20}, {"Mrk_barBG_Twin.png", 100, 40}, {"Mrk_barRed.png", 80, 8},
            {"Mrk_barGreen.png", 1, 8}});
    }
    void TearDown() override
    {
        pictures.reset();
        EngineStage::TearDown();
    }

    // The gauge joins the running scene before it is changed, because its bar actions advance only
    // with the scene. setMax() also fills health up to the new maximum, so callers start from a
    // full gauge.
    GaugeSprite* single(int kind, int max)
    {
        GaugeSprite* g = GaugeSprite::create()->initWithImage(kind);
        scene->addChild(g);
        g->setMax(max);
        return g;
    }
    GaugeSprite* twin(int max = 300)
    {
        GaugeSprite* g = GaugeSprite::create()->initWithImage_RivalType_Hard();
        scene->addChild(g);
        g->setMax(max);
        return g;
    }
    static eng::Node* bar(GaugeSprite* g, int tag) { return g->getChildByTag(tag); }
    // Frames until the bar's animation has ended (-1 after `limit`).
    static int framesUntilStill(eng::Node* b, int limit = 600)
    {
        // The check follows the step, so the result counts frames really run. A bar that has no
        // action at all therefore gives 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!b->getActionByTag(GaugeSprite::kActionBar))
                return i;
        }
        return -1;
    }
    // Brings health to `vol` at once and lets the bars settle.
    static void settleAt(GaugeSprite* g, int vol)
    {
        // DownVol() drops the sign, so vol must not be above the current health: asking for 120 at
        // 100 would bring it to 80. The longest drop used here, 300 to 140, takes 0.8 s, well
        // within the 120 frames.
        g->DownVol(g->Vol - vol);
        frames(120);
    }

    std::unique_ptr<FixturePictures> pictures;
};

TEST_F(GaugeTest, SingleGaugesFillFromTheirSideOfTheRedBar)
{
    GaugeSprite* dorv = GaugeSprite::create()->initWithImage_DorvType();
    GaugeSprite* rival = GaugeSprite::create()->initWithImage_RivalType();
    for (GaugeSprite* g : {dorv, rival}) {
        EXPECT_EQ(g->getContentSize(), eng::Size(100.f, 20.f));
        EXPECT_EQ(bar(g, GaugeSprite::kTagRed)->getPosition(), eng::Vec2(50.f, 10.f));
        EXPECT_EQ(bar(g, GaugeSprite::kTagGreen)->getScaleX(), 100.f);
        EXPECT_EQ(bar(g, GaugeSprite::kTagGreen)->getLocalZOrder(), GaugeSprite::kZGreen);
        EXPECT_FALSE(g->isTwin());
        EXPECT_EQ(g->MaxVol, 0);
        EXPECT_EQ(g->Vol, 100);
        EXPECT_EQ(g->Stamina, 20);
        EXPECT_EQ(g->MaxStamina, 20);
    }
    // The red bar spans x 10 to 90. One gauge is anchored at its left end and shrinks towards 10,
    // the other at its right end and shrinks towards 90.
    EXPECT_EQ(bar(dorv, GaugeSprite::kTagGreen)->getAnchorPoint(), eng::Vec2(0.f, 0.5f));
    EXPECT_EQ(bar(dorv, GaugeSprite::kTagGreen)->getPosition(), eng::Vec2(10.f, 10.f));
    EXPECT_EQ(bar(rival, GaugeSprite::kTagGreen)->getAnchorPoint(), eng::Vec2(1.f, 0.5f));
    EXPECT_EQ(bar(rival, GaugeSprite::kTagGreen)->getPosition(), eng::Vec2(90.f, 10.f));
    EXPECT_EQ(bar(rival, GaugeSprite::kTagRed)->getColor(), eng::Color3B(255, 51, 51));
    EXPECT_EQ(bar(rival, GaugeSprite::kTagGreen)->getColor(), eng::Color3B(0, 255, 0));
}

TEST_F(GaugeTest, TwinGaugeStacksTwoBarsAroundTheMiddle)
{
    GaugeSprite* g = twin();
    EXPECT_TRUE(g->isTwin());
    EXPECT_EQ(bar(g, GaugeSprite::kTagRed)->getPosition(), eng::Vec2(50.f, 14.f)); // 20 - 0.75 x 8
    EXPECT_EQ(bar(g, GaugeSprite::kTagRedUpper)->getPosition(), eng::Vec2(50.f, 26.f));
    EXPECT_EQ(bar(g, GaugeSprite::kTagGreen)->getPosition(), eng::Vec2(90.f, 14.f));
    EXPECT_EQ(bar(g, GaugeSprite::kTagGreenUpper)->getPosition(), eng::Vec2(90.f, 26.f));
    EXPECT_EQ(bar(g, GaugeSprite::kTagGreenUpper)->getAnchorPoint(), eng::Vec2(1.f, 0.5f));
}

TEST_F(GaugeTest, MaximumAndStaminaRules)
{
    GaugeSprite* g = single(1, 100);
    // A maximum of zero or less is ignored and leaves both numbers as they were.
    g->setMax(0);
    g->setMax(-4);
    EXPECT_EQ(g->MaxVol, 100);
    EXPECT_EQ(g->Vol, 100);
    g->DownVol(-5); // the sign is dropped
    EXPECT_EQ(g->Vol, 95);
    g->UpVol(-5);
    EXPECT_EQ(g->Vol, 100);
    g->DownVol(130);
    EXPECT_EQ(g->Vol, 0);
    EXPECT_TRUE(g->isDown());

    g->SetMaxStamina(30);
    EXPECT_FLOAT_EQ(g->GetStaminaRate(), 1.f);
    g->DownStamina(28);
    // 30 - 28 leaves 2, which still allows a recovery. Taking 3 more stops at 0 instead of going
    // to -1, and at 0 isRecover() turns false.
    EXPECT_TRUE(g->isRecover());
    EXPECT_FLOAT_EQ(g->GetStaminaRate(), 2.f / 30.f);
    g->DownStamina(3);
    EXPECT_EQ(g->Stamina, 0);
    EXPECT_FALSE(g->isRecover());
}

TEST_F(GaugeTest, SingleBarAnimatesAtItsRatePerPointAsked)
{
    GaugeSprite* g = single(2, 100);
    eng::Node* green = bar(g, GaugeSprite::kTagGreen);
    settleAt(g, 90);
    EXPECT_FLOAT_EQ(green->getScaleX(), 90.f);

    g->UpVol(40); // capped at 100 but still 0.4 s
    EXPECT_EQ(g->Vol, 100);
    // The 40 points asked for take 0.01 s each, 24 frames in all, although only 10 are gained.
    // After 12 frames the bar is halfway from 90 to 100.
    frames(12);
    EXPECT_NEAR(green->getScaleX(), 95.f, 1e-3);
    EXPECT_EQ(framesUntilStill(green), 12);
    EXPECT_FLOAT_EQ(green->getScaleX(), 100.f);
    EXPECT_EQ(green->getScaleY(), 1.f);

    g->DownVol(30); // 0.005 s per point
    EXPECT_EQ(g->Vol, 70);
    EXPECT_EQ(framesUntilStill(green), 9);
    EXPECT_FLOAT_EQ(green->getScaleX(), 70.f);
}

TEST_F(GaugeTest, TwinBarsSplitAChangeThatCrossesTheHalf)
{
    // Each bar covers 150 of the 300 points with a scale of 0 to 100. Both frame counts run from
    // the moment of the change, so secondFrames includes the wait for the first bar.
    struct Case {
        int start;
        int change; // > 0 up, < 0 down
        int firstBar, firstFrames;
        float firstEnd;
        int secondBar, secondFrames;
        float secondEnd;
    };
    const Case cases[] = {
        // 160 -> 140: the upper bar empties in 0.05 s, then the lower falls to 93.3 in 0.05 s.
        {160, -20, GaugeSprite::kTagGreenUpper, 3, 0.f, GaugeSprite::kTagGreen, 6, 280.f / 3.f},
        // 140 -> 180: the lower bar fills in 0.1 s, then the upper grows to 20 in 0.3 s.
        {140, 40, GaugeSprite::kTagGreen, 6, 100.f, GaugeSprite::kTagGreenUpper, 24, 20.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        GaugeSprite* g = twin();
        settleAt(g, c.start);
        if (c.change > 0)
            g->UpVol(c.change);
        else
            g->DownVol(-c.change);
        EXPECT_EQ(g->Vol, c.start + c.change);
        eng::Node* first = bar(g, c.firstBar);
        eng::Node* second = bar(g, c.secondBar);
        // Read before any frame is stepped, to prove below that the second bar stood still until
        // the first had ended.
        const float secondStart = second->getScaleX();
        EXPECT_EQ(framesUntilStill(first), c.firstFrames);
        EXPECT_NEAR(first->getScaleX(), c.firstEnd, 1e-3);
        EXPECT_NEAR(second->getScaleX(), secondStart, 1e-3); // waited so far
        EXPECT_EQ(framesUntilStill(second), c.secondFrames - c.firstFrames);
        EXPECT_NEAR(second->getScaleX(), c.secondEnd, 1e-3);
    }
}

TEST_F(GaugeTest, TwinChangeWithinOneHalfMovesOnlyThatHalf)
{
    GaugeSprite* g = twin();
    g->DownVol(60); // 300 -> 240: upper bar only
    EXPECT_EQ(framesUntilStill(bar(g, GaugeSprite::kTagGreenUpper)), 18);
    // 240 is 90 points into the upper half, and 90 of 150 gives 60.
    EXPECT_NEAR(bar(g, GaugeSprite::kTagGreenUpper)->getScaleX(), 60.f, 1e-3);
    EXPECT_EQ(bar(g, GaugeSprite::kTagGreen)->getScaleX(), 100.f);
    settleAt(g, 100);
    g->UpVol(20); // 100 -> 120: lower bar only
    EXPECT_EQ(framesUntilStill(bar(g, GaugeSprite::kTagGreen)), 12);
    EXPECT_NEAR(bar(g, GaugeSprite::kTagGreen)->getScaleX(), 80.f, 1e-3);
    EXPECT_EQ(bar(g, GaugeSprite::kTagGreenUpper)->getScaleX(), 0.f);
}

TEST_F(GaugeTest, ANewChangeReplacesALongerAnimationStillRunning)
{
    GaugeSprite* g = single(1, 100);
    eng::Node* green = bar(g, GaugeSprite::kTagGreen);
    g->DownVol(40); // 0.2 s towards 60
    frames(2);
    g->UpVol(10); // 0.1 s towards 70
    frames(60);
    // After two frames the older action had 10 frames left and the new one needs 6. Had both kept
    // running, the older would have ended last and left the bar at 60.
    EXPECT_FLOAT_EQ(green->getScaleX(), 70.f); // not the older target

    GaugeSprite* t = twin();
    t->DownVol(200); // crosses the half: the lower bar is queued towards 66.7
    frames(3);
    t->UpVol(150); // 100 -> 250 of 300
    frames(120);
    // The dropped action would have pulled the lower bar to 66.7 after it was due to be full, so
    // 100 here shows that the queued part was cancelled along with the running one.
    EXPECT_NEAR(bar(t, GaugeSprite::kTagGreen)->getScaleX(), 100.f, 1e-3);
    EXPECT_NEAR(bar(t, GaugeSprite::kTagGreenUpper)->getScaleX(), 200.f * (250.f / 300.f - 0.5f), 1e-3);
}

TEST_F(GaugeTest, RecoverRefillsByStaminaOverMaximumHealthInSinglePrecision)
{
    struct Case {
        int max, stamina, refill;
    };
    // The refill depends on stamina divided by maximum health: 40 from 0.2 up, 30 from 0.1, 24
    // from 0.05, otherwise 20. The rows sit on and just below these limits; 15 of 300 is exactly
    // 0.05 and gives 24, while 14 gives 20.
    const Case cases[] = {
        {100, 20, 40}, {100, 21, 40}, {100, 10, 30}, {100, 19, 30}, {100, 9, 24},
        {100, 5, 24},  {100, 4, 20},  {100, 0, 20},  {300, 60, 40}, {300, 100, 40},
        {300, 30, 30}, {300, 15, 24}, {300, 14, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stamina << " of " << c.max);
        GaugeSprite* g = c.max == 300 ? twin(300) : single(1, 100);
        // This sets the current stamina too. The drop of 60 leaves room for the largest refill of
        // 40, so the cap at the maximum cannot hide a wrong amount.
        g->SetMaxStamina(c.stamina);
        g->DownVol(60);
        g->recover();
        EXPECT_EQ(g->Vol, c.max - 60 + c.refill);
    }
}

TEST_F(GaugeTest, MissingPicturesGiveAnEmptyGaugeThatStillCounts)
{
    pictures.reset();
    FixturePictures none; // an empty resource root
    GaugeSprite* g = single(1, 100);
    GaugeSprite* t = twin();
    EXPECT_EQ(g->getContentSize(), eng::Size());
    g->DownVol(30);
    t->DownVol(200);
    frames(60);
    EXPECT_EQ(g->Vol, 70);
    // The bar nodes exist even without pictures, so their scales still follow the health.
    EXPECT_FLOAT_EQ(bar(g, GaugeSprite::kTagGreen)->getScaleX(), 70.f);
    EXPECT_EQ(t->Vol, 100);
}

} // namespace
