// A boxer's hits, counters, knock-down, lying, stand-up and corner.
#include "fighters/RivalSprite.hpp"

#include "fighters/GaugeSprite.hpp"
#include "tests/fighters/BoxerPictures.hpp"
#include "tests/fighters/FighterStage.hpp"
#include "tests/support/ScriptedRandomSource.hpp"

#include <algorithm>

using namespace fightertest;

namespace {

// Puts boxers through hits, counters, falls and stand-ups, and checks pictures, position, State
// and gauge at chosen moments. damage() and counterDamage() act on the gauge at once and queue a
// later fight(); down() drops that queue and leaves the body alone to show the fallen figure.
// recover() then waits and calls the stand-up, which StopStanding() can cancel while it is
// pending. The times passed to run() sit just before and just after each expected change, so they
// belong together with the durations in the sprite.
class RivalHitsTest : public FighterStage {
protected:
    void SetUp() override
    {
        FighterStage::SetUp();
        addBases(*pictures);
        addBoxerPictures(*pictures, "Obj_Rival", "", 3);
        addBoxerPictures(*pictures, "Obj_Dorv", "", 1);
        // Opponents have one picture for falling and another for lying, the hero a single one for
        // both. The hard lying picture is not in this list; the knock-down test adds it itself.
        for (const char* n : {"Obj_RivalDownChu3.png", "Obj_RivalDown3.png", "Obj_RivalRecover3.png",
                              "Obj_RivalDownChuHard3.png", "Obj_DorvDown1.png", "Obj_DorvRecover1.png"})
            pictures->add(n, 90, 40);
        // heals() counts played files, so sound has to be on unless a test turns it off.
        gm()->SoundStatus = true;
    }

    // A health of 0 means no gauge at all, not an empty one. To get an empty gauge, a test builds
    // the boxer with points and takes them away.
    RivalSprite* makeBoxer(int mode, bool hero, int health = 100)
    {
        gm()->PlayMode = mode;
        RivalSprite* r = RivalSprite::create();
        hero ? r->initWithDorvImage() : r->initWithRivalImage(3);
        r->setPosition(300.f, 400.f);
        scene->addChild(r);
        r->setOrgPos();
        if (health > 0) {
            GaugeSprite* g = GaugeSprite::create();
            g->initWithImage(hero ? 1 : 2);
            scene->addChild(g);
            // Fills the gauge to 100, so it must come before DownVol. DownVol lowers only the
            // health: a boxer that starts with 8 points still has its full stamina of 20.
            g->setMax(100);
            if (health < 100)
                g->DownVol(100 - health);
            r->setGauge(g);
        }
        return r;
    }
    static eng::Sprite* part(RivalSprite* r, int tag) { return dynamic_cast<eng::Sprite*>(r->getChildByTag(tag)); }
    // The bounce is recognised by its action tag alone, so this holds from the call of fight() on,
    // even before the figure has moved.
    static bool bouncing(RivalSprite* r) { return r->getActionByTag(RivalSprite::kActionStep) != nullptr; }
    int heals() const
    {
        // Kept in one local so that begin and end belong to the same list. The count covers
        // everything since the last audio->clear().
        const auto files = audio->playedFiles();
        return int(std::count(files.begin(), files.end(), "heal02.mp3"));
    }
};

TEST_F(RivalHitsTest, DamageShowsTheSideFrameAtOnceAndKnocksBackAfterTheDelay)
{
    // Face 40 x 50 in the fixture.
    struct Case {
        int side;
        const char* face;
        float dx, dy;
    } cases[] = {{1, "Obj_Rival_kao30002.png", -8.f, 0.f},
                 {2, "Obj_Rival_kao30003.png", 8.f, 0.f},
                 {3, "Obj_Rival_kao30004.png", 0.f, 10.f},
                 {0, "Obj_Rival_kao30004.png", 0.f, 10.f}};
    for (const Case& c : cases) {
        RivalSprite* r = makeBoxer(Mode_Challenge, false);
        r->fight();
        // The delay of 0.5 s holds back only the movement. The picture, the loss of points and the
        // end of the bounce come with the call itself.
        r->damage(10, c.side, 0.5f);
        EXPECT_FALSE(bouncing(r));
        EXPECT_TRUE(shows(part(r, RivalSprite::kTagKao), c.face)) << c.side;
        EXPECT_EQ(r->getGauge()->Vol, 90);
        // Each hit costs one point of stamina out of 20, whatever the damage was.
        EXPECT_EQ(r->getGauge()->Stamina, 19);
        run(0.45f);
        EXPECT_EQ(r->getPosition(), r->OrgPos) << c.side;
        run(0.15f); // 0.1 s into the knock-back: fully out, the hop on the ground
        EXPECT_NEAR(r->getPositionX(), 300.f + c.dx, 0.05f) << c.side;
        EXPECT_NEAR(r->getPositionY(), 400.f + c.dy, 0.05f) << c.side;
        // Back home exactly, with the hops done.
        run(0.15f);
        // Compared exactly and not with a tolerance: small leftovers would otherwise add up over
        // many hits.
        EXPECT_EQ(r->getPosition(), r->OrgPos) << c.side;
        // fight comes 1 s after the call, not after the delay.
        run(0.2f);
        // 0.95 s after the hit. The next step reaches 1.05 s, so fight() is pinned to 1 s; counted
        // from the end of the delay it would come at 1.5 s.
        EXPECT_FALSE(bouncing(r));
        run(0.1f);
        EXPECT_TRUE(bouncing(r));
        EXPECT_TRUE(shows(part(r, RivalSprite::kTagKao), "Obj_Rival_kao30001.png"));
        r->removeFromParent();
    }
}

TEST_F(RivalHitsTest, AfterHitsTheBoxerRestsExactlyAtHome)
{
    // Hits at every moment of the idle bounce, with and without a delay, one
    // alone or a second while the first still recoils; the last empties the
    // gauge, so no fight comes to put the figure back.
    struct Case {
        float bounceFor, delay, gap;
        int sides[2];
    } cases[] = {{0.1f, 0.f, 0.f, {1, 0}},    {0.2f, 0.13f, 0.f, {2, 0}},  {0.33f, 0.2f, 0.f, {3, 0}},
                 {0.5f, 0.16f, 0.1f, {1, 2}}, {0.65f, 0.2f, 0.05f, {2, 3}}, {0.77f, 0.f, 0.15f, {3, 1}}};
    addBoxerPictures(*pictures, "Obj_Rival", "Street", 3);
    for (int mode : {Mode_Challenge, Mode_Street})
        for (const Case& c : cases) {
            const bool two = c.sides[1] != 0;
            // The health equals the points the hits will take, 20 for two and 10 for one, so the
            // last hit leaves 0. Street boxers get no gauge; their position is checked at most
            // 0.51 s after the first hit, before any fight() at 1 s could hide an error.
            RivalSprite* r = makeBoxer(mode, false, mode == Mode_Challenge ? (two ? 20 : 10) : 0);
            r->fight();
            run(c.bounceFor);
            // The hit must find the boxer away from home, or the way back would not be tested.
            ASSERT_NE(r->getPosition(), r->OrgPos) << "mid-bounce";
            r->damage(10, c.sides[0], c.delay);
            if (two) {
                run(c.gap);
                r->damage(10, c.sides[1], c.delay);
            }
            // The whole knock-back, out and back, fits into 0.25 s after the delay.
            run(c.delay + 0.25f);
            EXPECT_EQ(r->getPosition(), r->OrgPos) << mode << " after " << c.bounceFor;
            // (After two hits the first one's fight still comes: the battle
            // has called down by then.)
            if (mode == Mode_Challenge && !two) {
                run(2.f);
                EXPECT_EQ(r->getPosition(), r->OrgPos);
            }
            r->removeFromParent();
        }
}

TEST_F(RivalHitsTest, AHitThatEmptiesTheGaugeStopsTheBounceAndQueuesNothing)
{
    RivalSprite* r = makeBoxer(Mode_Challenge, false, 8);
    r->fight();
    r->damage(10, 1, 0.1f);
    // 10 points from 8 leave 0, not -2.
    EXPECT_EQ(r->getGauge()->Vol, 0);
    EXPECT_EQ(r->getGauge()->Stamina, 19);
    // isDown() is already true from the empty gauge while State still says Fight; only down()
    // changes State. Code that needs to know whether the fall has begun must look at State.
    EXPECT_TRUE(r->isDown());
    EXPECT_EQ(r->State, BoxerState_Fight);
    run(2.f);
    EXPECT_FALSE(bouncing(r));
    EXPECT_TRUE(shows(part(r, RivalSprite::kTagKao), "Obj_Rival_kao30002.png"));
}

TEST_F(RivalHitsTest, TheSparringPartnerFlinchesOnTheSpot)
{
    addBoxerPictures(*pictures, "Obj_Kirari", "", 1);
    addBoxerPictures(*pictures, "Obj_Kirari", "", 3);
    RivalSprite* k = makeBoxer(Mode_Sparring, false, 0);
    // The partner has no gauge, so the 5 points have nowhere to go. Side 2 gives frame 03 on the
    // face and both hands, the face from picture 3 and the hands from picture 1.
    k->damage(5, 2, 0.5f);
    EXPECT_TRUE(shows(part(k, RivalSprite::kTagKao), "Obj_Kirari_kao30003.png"));
    EXPECT_TRUE(shows(part(k, RivalSprite::kTagLeftHand), "Obj_Kirari_leftHand10003.png"));
    EXPECT_TRUE(shows(part(k, RivalSprite::kTagRightHand), "Obj_Kirari_rightHand10003.png"));
    // The hop starts at once (0.05 x face height), with no knock-back later.
    run(0.1f);
    EXPECT_NEAR(k->getPositionY(), 400.f + 0.05f * 50.f, 0.05f);
    run(0.5f);
    EXPECT_EQ(k->getPosition(), k->OrgPos);
    EXPECT_FLOAT_EQ(part(k, RivalSprite::kTagLeftHand)->getScale(), 1.f);
}

TEST_F(RivalHitsTest, CounterDamageCostsSevenToElevenPoints)
{
    for (std::uint32_t r = 0; r < 5; ++r) {
        // The loss is 7 + value % 5. The values 5 to 9 give 7 to 11 points: 7 % 5 = 2, so 9 points
        // go and 91 remain.
        testsupport::ScriptedRandomSource::install({r + 5});
        RivalSprite* d = makeBoxer(Mode_Challenge, true);
        d->counterDamage();
        EXPECT_EQ(d->getGauge()->Vol, 100 - 7 - int(r)) << r;
        EXPECT_EQ(d->getGauge()->Stamina, 19);
        EXPECT_TRUE(shows(part(d, RivalSprite::kTagKao), "Obj_Dorv_kao10002.png"));
        run(1.05f);
        EXPECT_TRUE(bouncing(d));
        d->removeFromParent();
    }
    // 7 points left and the smallest loss: down, and no fight follows.
    testsupport::ScriptedRandomSource::install({0});
    // Health 7 is exactly the smallest loss, which makes this the border case: reaching 0 counts
    // as down and no fight() is queued.
    RivalSprite* d = makeBoxer(Mode_Challenge, true, 7);
    d->counterDamage();
    EXPECT_TRUE(d->isDown());
    run(1.5f);
    EXPECT_FALSE(bouncing(d));
    // An opponent shows frame 04; without a gauge it fights again after 1 s.
    addBoxerPictures(*pictures, "Obj_Rival", "Street", 3);
    RivalSprite* o = makeBoxer(Mode_Street, false, 0);
    o->counterDamage();
    EXPECT_TRUE(shows(part(o, RivalSprite::kTagKao), "Obj_Rival_kaoStreet30004.png"));
    run(1.05f);
    EXPECT_TRUE(bouncing(o));
}

TEST_F(RivalHitsTest, CounterattackGuardsPunchesAndBouncesOnSchedule)
{
    testsupport::ScriptedRandomSource::install({0});
    RivalSprite* r = makeBoxer(Mode_Challenge, false);
    eng::Sprite* kao = part(r, RivalSprite::kTagKao);
    r->fight();
    // The argument delays the whole sequence: guard at 0.5 s, then the punch, the stance, and
    // finally the bounce.
    r->counterattack(0.5f);
    run(0.45f);
    EXPECT_TRUE(shows(kao, "Obj_Rival_kao30001.png"));
    run(0.1f); // 0.55: guard
    EXPECT_TRUE(shows(kao, "Obj_Rival_kao30005.png"));
    EXPECT_FALSE(bouncing(r));
    run(0.6f); // 1.15: right punch (even random value)
    // Frame 09 stays for only 0.1 s, so seeing it at 1.15 s means the punch began no earlier than
    // 1.05 s.
    EXPECT_TRUE(shows(kao, "Obj_Rival_kao30009.png"));
    run(1.0f); // 2.15: stance
    EXPECT_TRUE(shows(kao, "Obj_Rival_kao30001.png"));
    // The stance and the bounce are separate steps: at 2.15 s the pictures are back, but fight()
    // has not yet been called.
    EXPECT_FALSE(bouncing(r));
    run(0.1f); // 2.25: bouncing again
    EXPECT_TRUE(bouncing(r));
}

TEST_F(RivalHitsTest, KnockDownFallsThenLiesWithTheWholeFigurePicture)
{
    struct Case {
        int mode;
        bool hero;
        const char *falling, *lying;
        float x, y, sx, sy;
    } cases[] = {
        // Opponent base 100 x 200; hero base 120 x 180 with a body 80 high.
        {Mode_Challenge, false, "Obj_RivalDownChu3.png", "Obj_RivalDown3.png", 50.f, -140.f, 2.06f, 2.16f},
        {Mode_ChallengeHard, false, "Obj_RivalDownChuHard3.png", "Obj_RivalDownHard3.png", 50.f, -140.f, 2.06f, 2.16f},
        {Mode_Challenge, true, "Obj_DorvDown1.png", "Obj_DorvDown1.png", 60.f, 36.f, 1.75f, 0.91f},
    };
    addBoxerPictures(*pictures, "Obj_Rival", "", 3, true);
    pictures->add("Obj_RivalDownHard3.png", 90, 40);
    for (const Case& c : cases) {
        RivalSprite* r = makeBoxer(c.mode, c.hero);
        eng::Sprite* body = part(r, RivalSprite::kTagBody);
        // Copied before the fall. The body keeps its content size under the new picture, and only
        // the scale enlarges it: 60 x 80 at 2.06 x 2.16 covers 123.6 x 172.8.
        const eng::Size bodySize = body->getContentSize();
        r->fight();
        r->damage(10, 1, 0.f); // its queued fight must not survive the fall
        r->down();
        EXPECT_EQ(r->State, BoxerState_Down);
        EXPECT_EQ(r->getDownCount(), 1);
        EXPECT_TRUE(r->isDown());
        for (int tag : {20, 30, 40, 10, 60, 70}) {
            // The hero has no feet, so tags 60 and 70 give null.
            if (eng::Node* n = r->getChildByTag(tag)) {
                EXPECT_FALSE(n->isVisible()) << tag;
            }
        }
        EXPECT_TRUE(body->isVisible());
        frames(1);
        EXPECT_TRUE(shows(body, c.falling)) << c.falling;
        EXPECT_EQ(body->getContentSize(), bodySize);
        EXPECT_NEAR(body->getPositionX(), c.x, 1e-3);
        EXPECT_NEAR(body->getPositionY(), c.y, 1e-3);
        EXPECT_FLOAT_EQ(body->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(body->getScaleY(), c.sy);
        run(0.45f);
        // The switch from falling to lying comes about 0.5 s after the fall. The hero shows the
        // same picture in both phases, so only opponents can be checked here.
        EXPECT_TRUE(c.hero || !shows(body, c.lying));
        run(0.1f);
        EXPECT_TRUE(shows(body, c.lying)) << c.lying;
        // Long enough for the fight() queued by the hit to have come after 1 s, had down() not
        // removed it.
        run(2.f);
        EXPECT_EQ(r->State, BoxerState_Down);
        EXPECT_FALSE(bouncing(r));
        r->removeFromParent();
    }
}

TEST_F(RivalHitsTest, TheFallingPictureReplacesTheStandingPartsInTheSameFrame)
{
    // No frame may show the standing body with the face and hands hidden.
    addBoxerPictures(*pictures, "Obj_Rival", "", 3, true);
    for (bool hero : {false, true}) {
        RivalSprite* r = makeBoxer(Mode_Challenge, hero);
        eng::Sprite* body = part(r, RivalSprite::kTagBody);
        const char* falling = hero ? "Obj_DorvDown1.png" : "Obj_RivalDownChu3.png";
        r->fight();
        frames(3);
        // No frame is run between this call and the checks, so the picture, the hidden parts and
        // the scale must all be set inside down() itself, not by an action that starts one frame
        // later.
        r->down();
        EXPECT_TRUE(shows(body, falling)) << hero;
        EXPECT_FALSE(r->getChildByTag(RivalSprite::kTagKao)->isVisible());
        EXPECT_FLOAT_EQ(body->getScaleX(), hero ? 1.75f : 2.06f);
        // The same for the fall repeated by StopStanding.
        r->recover();
        EXPECT_TRUE(shows(body, hero ? "Obj_DorvRecover1.png" : "Obj_RivalRecover3.png"));
        // Needs the stand-up that recover() has just queued; with nothing pending it would do
        // nothing and leave the recover picture.
        r->StopStanding();
        EXPECT_TRUE(shows(body, falling)) << hero;
        r->removeFromParent();
    }
}

TEST_F(RivalHitsTest, RecoverStandsAfterItsWaitAndFightsThreeSecondsLater)
{
    // Random waits by value mod 5: 1.0, 1.4, 1.8, 2.2, 2.6 s.
    for (std::uint32_t k = 0; k < 5; ++k) {
        // The wait is 1.0 + 0.4 x (value % 5) s, so 13 gives 2.2 s. Values from 10 up show that
        // the remainder counts and not the value.
        testsupport::ScriptedRandomSource::install({k + 10});
        RivalSprite* r = makeBoxer(Mode_Challenge, false);
        r->damage(95, 1, 0.f); // 5 left, stamina 19
        r->down();
        run(0.6f);
        // Cleared after the fall, so heals() counts only the sound of this stand-up.
        audio->clear();
        r->recover();
        EXPECT_TRUE(shows(part(r, RivalSprite::kTagBody), "Obj_RivalRecover3.png"));
        EXPECT_NE(r->getActionByTag(RivalSprite::kActionStandUp), nullptr);
        const float wait = 1.0f + 0.4f * float(k);
        run(wait - 0.05f);
        EXPECT_EQ(r->State, BoxerState_Down) << k;
        EXPECT_EQ(heals(), 0);
        run(0.1f);
        EXPECT_EQ(r->State, BoxerState_Standing) << k;
        EXPECT_TRUE(r->isStanding());
        EXPECT_EQ(heals(), 1);
        EXPECT_EQ(r->getGauge()->Vol, 5 + 30); // 19 / 100 stamina to health: +30
        // Standing undoes everything down() changed: hidden parts, and the body's picture, scale
        // and position.
        for (int tag : {20, 30, 40, 10, 60, 70, 50})
            EXPECT_TRUE(r->getChildByTag(tag)->isVisible()) << tag;
        eng::Sprite* body = part(r, RivalSprite::kTagBody);
        EXPECT_TRUE(shows(body, "Obj_Rival_body30001.png"));
        EXPECT_FLOAT_EQ(body->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(body->getScaleY(), 1.f);
        EXPECT_EQ(body->getPosition(), eng::Vec2(50.f, 100.f));
        EXPECT_TRUE(shows(part(r, RivalSprite::kTagKao), "Obj_Rival_kao30001.png"));
        run(2.9f);
        // 2.95 s after standing up. State stays Standing until fight() comes at 3 s, reached by
        // the next step.
        EXPECT_EQ(r->State, BoxerState_Standing);
        run(0.15f);
        EXPECT_EQ(r->State, BoxerState_Fight);
        EXPECT_TRUE(bouncing(r));
        r->removeFromParent();
    }
}

TEST_F(RivalHitsTest, NoStaminaKeepsTheBoxerDownAndSoundFollowsTheSetting)
{
    RivalSprite* r = makeBoxer(Mode_Challenge, false);
    // Takes all 20 points of stamina. recover() then queues no stand-up, and the 5 s below outlast
    // even the longest wait of 2.6 s.
    r->getGauge()->DownStamina(20);
    r->getGauge()->DownVol(100);
    r->down();
    r->recover();
    EXPECT_EQ(r->getActionByTag(RivalSprite::kActionStandUp), nullptr);
    run(5.f);
    EXPECT_EQ(r->State, BoxerState_Down);
    EXPECT_TRUE(r->isDown());

    // The end-of-round stand without stamina still refills +20; no sound when off.
    gm()->SoundStatus = false;
    audio->clear();
    // stand() does not ask for stamina the way recover() does, so a direct call gets even an
    // exhausted boxer up, from 0 to 20 points.
    r->stand();
    EXPECT_EQ(r->getGauge()->Vol, 20);
    EXPECT_EQ(heals(), 0);
}

TEST_F(RivalHitsTest, StopStandingCancelsAPendingStandUpAndFallsAgain)
{
    testsupport::ScriptedRandomSource::install({4}); // longest wait, 2.6 s
    RivalSprite* r = makeBoxer(Mode_Challenge, false);
    r->down();
    r->recover();
    run(1.f);
    r->StopStanding();
    EXPECT_EQ(r->getActionByTag(RivalSprite::kActionStandUp), nullptr);
    EXPECT_EQ(r->State, BoxerState_Down);
    // StopStanding() repeats the fall through down(), so a cancelled stand-up raises the count by
    // one.
    EXPECT_EQ(r->getDownCount(), 2); // the repeated fall counts
    frames(1);
    EXPECT_TRUE(shows(part(r, RivalSprite::kTagBody), "Obj_RivalDownChu3.png"));
    run(5.f);
    EXPECT_EQ(r->State, BoxerState_Down);
    EXPECT_EQ(heals(), 0);

    // Nothing pending: no effect, even while standing.
    RivalSprite* s = makeBoxer(Mode_Challenge, false);
    s->down();
    s->stand();
    // Here stand() was called directly and left no pending action, so neither State nor the count
    // may change.
    s->StopStanding();
    EXPECT_EQ(s->State, BoxerState_Standing);
    EXPECT_EQ(s->getDownCount(), 1);
}

TEST_F(RivalHitsTest, StopStandingAlsoCancelsTheWaitBeforeRecover)
{
    // The battle waits up to 6.95 s before recover, while a knock-out is
    // called at 6.5 s: a boxer still waiting must stay down.
    testsupport::ScriptedRandomSource::install({0});
    RivalSprite* r = makeBoxer(Mode_Challenge, true);
    // Leaves 1 point of stamina, enough for recover() to succeed. It is therefore StopStanding()
    // that keeps the boxer down, not exhaustion.
    r->getGauge()->DownStamina(19);
    r->down();
    r->recoverAfter(6.9f);
    run(6.5f);
    // The wait before recover() carries the same action tag as the stand-up wait, which lets one
    // cancel cover both.
    EXPECT_NE(r->getActionByTag(RivalSprite::kActionStandUp), nullptr);
    r->StopStanding();
    run(10.f);
    EXPECT_EQ(r->State, BoxerState_Down);
    EXPECT_EQ(heals(), 0);

    // Left alone, the wait leads to recover and the stand-up.
    RivalSprite* o = makeBoxer(Mode_Challenge, false);
    o->down();
    o->recoverAfter(2.f);
    run(1.95f);
    EXPECT_EQ(o->getActionByTag(RivalSprite::kActionStandUp) != nullptr, true);
    run(0.1f);
    EXPECT_TRUE(shows(part(o, RivalSprite::kTagBody), "Obj_RivalRecover3.png"));
    // Ends 3.05 s after the call: 2 s until recover(), 1 s of its own wait, and a small margin.
    run(1.0f); // random 0: 1.0 s wait
    EXPECT_TRUE(o->isStanding());
}

TEST_F(RivalHitsTest, DownCountGrowsPerKnockDownAndCornerClearsIt)
{
    RivalSprite* r = makeBoxer(Mode_Challenge, false);
    for (int i = 0; i < 3; ++i) {
        r->down();
        // Standing up keeps the count, so it adds up over several falls; only corner() resets it.
        r->stand();
    }
    EXPECT_EQ(r->getDownCount(), 3);
    r->corner();
    EXPECT_EQ(r->getDownCount(), 0);
}

TEST_F(RivalHitsTest, WithoutAGaugeOnlyTheStateCounts)
{
    RivalSprite* r = makeBoxer(Mode_Street, false, 0);
    // Without a gauge no amount of damage brings the boxer down; isDown() then depends on State
    // alone.
    r->damage(100, 1, 0.f);
    EXPECT_FALSE(r->isDown());
    r->down();
    EXPECT_TRUE(r->isDown());
    testsupport::ScriptedRandomSource::install({0});
    // With no gauge there is no stamina to run out, so the boxer gets up after the normal wait,
    // 1.0 s for the value 0.
    r->recover();
    run(1.05f);
    EXPECT_TRUE(r->isStanding());
    EXPECT_FALSE(r->isDown());
}

} // namespace
