// The training sandbag: share of health per hit, side pictures, swing, rest.
#include "fighters/SandbagSprite.hpp"

#include "engine/action/MoveTo.hpp"
#include "fighters/GaugeSprite.hpp"
#include "tests/fighters/FighterStage.hpp"

using namespace fightertest;

namespace {

class SandbagTest : public FighterStage {
protected:
    void SetUp() override
    {
        FighterStage::SetUp();
        // The hit pictures differ in size: a hit must not resize the bag.
        pictures->add("Obj_Sandbag10001.png", 80, 160);
        pictures->add("Obj_Sandbag10002.png", 90, 150);
        pictures->add("Obj_Sandbag10003.png", 70, 170);
        pictures->add("Obj_Sandbag10004.png", 100, 100);
        gm()->PlayMode = Mode_Training;
    }

    SandbagSprite* makeBag(bool withGauge = true)
    {
        SandbagSprite* b = SandbagSprite::create();
        b->initWithImage(1);
        b->setPosition(256.f, 400.f);
        scene->addChild(b, 20, 58);
        b->setOrgPos();
        if (withGauge) {
            GaugeSprite* g = GaugeSprite::create();
            g->initWithImage(1);
            scene->addChild(g, 60, 56);
            g->setMax(100);
            g->setScale(0.5f);
            b->setGauge(g);
        }
        return b;
    }
};

TEST_F(SandbagTest, EveryHitTakesTwentyPointsWhateverItsPower)
{
    SandbagSprite* b = makeBag();
    EXPECT_EQ(b->State, BoxerState_Fight);
    const int powers[] = {30, 3, 0, -9, 1000};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(b->isDown()) << i;
        b->damage(powers[i], 1, 0.f);
        EXPECT_EQ(b->getGauge()->Vol, 80 - 20 * i) << "power " << powers[i];
        run(0.6f);
    }
    EXPECT_TRUE(b->isDown());
    // No return to rest after the fifth hit.
    run(1.f);
    EXPECT_TRUE(shows(b, "Obj_Sandbag10003.png"));
    b->down();
    EXPECT_EQ(b->State, BoxerState_Down);
    EXPECT_TRUE(shows(b, "Obj_Sandbag10004.png"));
}

TEST_F(SandbagTest, SidePicturesAndKnockBackAreTheReverseOfTheBoxers)
{
    // Bag 80 x 160.
    struct Case {
        int side;
        const char* picture;
        float dx, dy;
    } cases[] = {{1, "Obj_Sandbag10003.png", -16.f, 0.f},
                 {2, "Obj_Sandbag10002.png", 16.f, 0.f},
                 {3, "Obj_Sandbag10004.png", 0.f, 32.f}};
    for (const Case& c : cases) {
        SandbagSprite* b = makeBag();
        b->damage(5, c.side, 0.2f);
        EXPECT_TRUE(shows(b, c.picture)) << c.side;
        EXPECT_EQ(b->getContentSize(), eng::Size(80.f, 160.f));
        run(0.15f);
        EXPECT_EQ(b->getPosition(), b->OrgPos);
        run(0.15f); // 0.1 s after the delay: pushed out, the hop on the ground
        EXPECT_NEAR(b->getPositionX(), 256.f + c.dx, 0.05f) << c.side;
        EXPECT_NEAR(b->getPositionY(), 400.f + c.dy, 0.05f) << c.side;
        run(0.2f); // 0.5 s: back to rest
        EXPECT_NEAR(b->getPositionX(), 256.f, 1e-3);
        EXPECT_TRUE(shows(b, "Obj_Sandbag10001.png"));
        EXPECT_EQ(b->getColor(), eng::Color3B(255, 255, 255));
        b->removeFromParent();
    }
}

TEST_F(SandbagTest, AfterHitsTheBagRestsExactlyAtHome)
{
    // One hit, or a second while the first still swings and hops; the
    // battle's delays are the glove's flight time plus 0.1 s.
    struct Case {
        int first, second;
        float delay, gap;
    } cases[] = {{1, 0, 0.16f, 0.f}, {2, 0, 0.2f, 0.f}, {3, 0, 0.25f, 0.f},
                 {1, 2, 0.16f, 0.1f}, {3, 1, 0.2f, 0.05f}, {2, 3, 0.f, 0.13f}};
    for (const Case& c : cases) {
        SandbagSprite* b = makeBag();
        b->damage(9, c.first, c.delay);
        if (c.second) {
            run(c.gap);
            b->damage(9, c.second, c.delay);
        }
        for (int i = 0; i < 30; ++i) {
            frames(1);
            // Never below home: the hops only lift it.
            EXPECT_GE(b->getPositionY(), b->OrgPos.y) << c.first << " frame " << i;
        }
        EXPECT_EQ(b->getPosition(), b->OrgPos) << c.first << " then " << c.second;
        b->removeFromParent();
    }
}

TEST_F(SandbagTest, ARecoilStillToComeDoesNotPullADestroyedBagHome)
{
    SandbagSprite* b = makeBag();
    b->getGauge()->DownVol(80);
    b->damage(9, 1, 0.2f); // the last hit: the battle's fly-off starts at once
    ASSERT_TRUE(b->isDown());
    b->down();
    b->runAction(eng::MoveTo::create(0.4f, eng::Vec2(6.f, 700.f)));
    run(1.f);
    EXPECT_EQ(b->getPosition(), eng::Vec2(6.f, 700.f));
}

TEST_F(SandbagTest, AnEarlierHitsRestComesBackBeforeTheLaterHitsOwn)
{
    SandbagSprite* b = makeBag();
    b->damage(5, 1, 0.f);
    run(0.3f);
    b->damage(5, 2, 0.f);
    EXPECT_TRUE(shows(b, "Obj_Sandbag10002.png"));
    run(0.25f); // 0.55 s after the first hit
    EXPECT_TRUE(shows(b, "Obj_Sandbag10001.png"));
}

TEST_F(SandbagTest, ADestroyedBagStaysDestroyedThroughAnEarlierHitsRest)
{
    SandbagSprite* b = makeBag();
    b->getGauge()->DownVol(60); // two hits left
    b->damage(5, 1, 0.f);
    run(0.3f);
    b->damage(5, 1, 0.f); // empties it
    ASSERT_TRUE(b->isDown());
    b->down(); // the battle's fly-off starts
    run(1.f);
    EXPECT_EQ(b->State, BoxerState_Down);
    EXPECT_TRUE(shows(b, "Obj_Sandbag10004.png"));
    EXPECT_EQ(b->getActionByTag(SandbagSprite::kActionRest), nullptr);
}

TEST_F(SandbagTest, WithoutAGaugeTheBagOnlyFlinches)
{
    SandbagSprite* b = makeBag(false);
    b->setGauge(nullptr);
    EXPECT_EQ(b->getGauge(), nullptr);
    b->damage(5, 1, 0.f);
    EXPECT_FALSE(b->isDown());
    run(0.6f);
    EXPECT_TRUE(shows(b, "Obj_Sandbag10001.png"));
    b->down();
    EXPECT_TRUE(b->isDown());
}

} // namespace
