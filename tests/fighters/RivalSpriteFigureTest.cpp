// Building a boxer: picture numbers, part layout, punch animations, poses.
#include "fighters/RivalSprite.hpp"

#include "engine/render/AnimationCache.hpp"
#include "tests/fighters/BoxerPictures.hpp"
#include "tests/fighters/FighterStage.hpp"
#include "tests/support/ScriptedRandomSource.hpp"

#include <cmath>

using namespace fightertest;

namespace {

// Builds boxer figures from registered pictures and checks their nodes: which picture each part
// shows, where it sits, and which tagged actions run on it. The factories write the shared play
// mode first, then init, place and attach the figure and record its home, and a test calls poses
// or punches on the result. Time moves only through run() and frames(), so checks made straight
// after a call see what the call itself did. The play mode, texture cache and animation cache are
// shared between figures, so building a second figure can change what a lookup returns.
class RivalFigureTest : public FighterStage {
protected:
    void SetUp() override
    {
        FighterStage::SetUp();
        // Only the bases are added here; a test that looks at part pictures adds the sets it
        // needs, and the last test depends on a set that nobody has added.
        addBases(*pictures);
    }

    // The course number is passed on unwrapped, so 8 is as valid as 3. Home is (300, 400), and the
    // lunge and bounce checks below use those numbers directly.
    RivalSprite* makeRival(int mode, int course)
    {
        // Must come before init, because the picture names, the part layout and the key of the
        // punch animations all depend on the mode in force while the figure is built.
        gm()->PlayMode = mode;
        RivalSprite* r = RivalSprite::create();
        r->initWithRivalImage(course);
        r->setPosition(300.f, 400.f);
        scene->addChild(r);
        // Must follow setPosition: it stores the current position as OrgPos, the place fight()
        // returns to.
        r->setOrgPos();
        return r;
    }
    // The hero takes no course, since its picture number is fixed at 1. The mode is a parameter
    // only so that a test can show that it leaves the hero's names alone.
    RivalSprite* makeDorv(int mode = Mode_Challenge)
    {
        gm()->PlayMode = mode;
        RivalSprite* r = RivalSprite::create();
        r->initWithDorvImage();
        r->setPosition(400.f, 100.f);
        scene->addChild(r);
        r->setOrgPos();
        return r;
    }
    // Gives null when the figure has no such child or the child is not a sprite. The hero, for
    // example, has no feet, so tags 60 and 70 find nothing on it.
    static eng::Sprite* part(RivalSprite* r, int tag) { return dynamic_cast<eng::Sprite*>(r->getChildByTag(tag)); }
};

TEST_F(RivalFigureTest, PictureNumberWrapsOverFiveAndTheHeroIsAlwaysOne)
{
    struct Case {
        // The number is (course - 1) % 5 + 1: course 13 gives 12 % 5 + 1 = 3. Courses 5, 10 and 15
        // matter most, since a plain course % 5 would turn them into 0.
        int course, number;
    } cases[] = {{1, 1}, {3, 3}, {5, 5}, {6, 1}, {10, 5}, {13, 3}, {15, 5}, {21, 1}};
    for (const Case& c : cases) {
        RivalSprite* r = RivalSprite::create();
        r->initWithRivalImage(c.course);
        EXPECT_EQ(r->RivalNum, c.number) << "course " << c.course;
        EXPECT_FALSE(r->IsDorv);
        EXPECT_EQ(r->State, BoxerState_Fight);
        EXPECT_EQ(r->getDownCount(), 0);
        // A new figure has no gauge until setGauge is called, so code that uses the gauge has to
        // allow for null.
        EXPECT_EQ(r->getGauge(), nullptr);
    }
    RivalSprite* dorv = RivalSprite::create();
    dorv->initWithDorvImage();
    EXPECT_TRUE(dorv->IsDorv);
    EXPECT_EQ(dorv->RivalNum, 1);
    EXPECT_FLOAT_EQ(dorv->WinSize.width, 640.f);
}

TEST_F(RivalFigureTest, PictureNamesFollowTheFigureKind)
{
    struct Case {
        int mode;
        bool hero;
        int course;
        const char* part;
        int frame;
        // A name is figure, part, mode suffix, picture number, then the frame in four digits:
        // number 4 and frame 13 end in 40013. "Street" goes on every part tested in the street
        // modes, but "Hard" on the face only, so the hard body is plain body20001. In sparring the
        // face follows the course while the hand uses picture 1. The hero ignores both mode and
        // course.
        const char* name;
    } cases[] = {
        {Mode_Challenge, false, 1, "kao", 1, "Obj_Rival_kao10001.png"},
        {Mode_ChallengeNoLimit, false, 8, "rightHand", 9, "Obj_Rival_rightHand30009.png"},
        {Mode_Street, false, 2, "leftHand", 5, "Obj_Rival_leftHandStreet20005.png"},
        {Mode_StreetSpell, false, 4, "kao", 13, "Obj_Rival_kaoStreet40013.png"},
        {Mode_ChallengeHard, false, 12, "kao", 12, "Obj_Rival_kaoHard20012.png"},
        {Mode_ChallengeHard, false, 12, "body", 1, "Obj_Rival_body20001.png"},
        {Mode_Sparring, false, 3, "rightHand", 2, "Obj_Kirari_rightHand10002.png"},
        {Mode_SparringSpell, false, 3, "kao", 1, "Obj_Kirari_kao30001.png"},
        {Mode_Street, true, 4, "body", 1, "Obj_Dorv_body10001.png"},
        {Mode_Sparring, true, 4, "kao", 12, "Obj_Dorv_kao10012.png"},
    };
    for (const Case& c : cases) {
        gm()->PlayMode = c.mode;
        RivalSprite* r = RivalSprite::create();
        c.hero ? r->initWithDorvImage() : r->initWithRivalImage(c.course);
        // Only the name is built and compared, so the part pictures need not be registered for
        // this test.
        EXPECT_EQ(r->partPicture(c.part, c.frame), c.name) << "mode " << c.mode;
    }
}

// Expected layouts with the fixture sizes: base 100 x 200 (hero 120 x 180);
// body 60 x 80, pants 50 x 30, face 40 x 50, right hand 30 x 36,
// left hand 28 x 32, right foot 20 x 10, left foot 22 x 12.
struct Placed {
    int tag;
    float x, y, ax, ay;
};

// Children are compared by index and not looked up by tag, so the order in which the parts were
// added is checked as well. That order matters because all parts share the layer kPartZ after
// building.
void expectLayout(RivalSprite* r, const std::vector<Placed>& want, const char* what)
{
    // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
    // still goes on to its next figure.
    ASSERT_EQ(r->getChildrenCount(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const eng::Node* n = r->getChildren()[i].get();
        const Placed& p = want[i];
        EXPECT_EQ(n->getTag(), p.tag) << what << " child " << i;
        // Positions get a tolerance because fractions such as 17.6 are not exact in float; the
        // anchors are plain 0, 0.5 or 1 and are compared as such.
        EXPECT_NEAR(n->getPositionX(), p.x, 1e-3) << what << " tag " << p.tag;
        EXPECT_NEAR(n->getPositionY(), p.y, 1e-3) << what << " tag " << p.tag;
        EXPECT_FLOAT_EQ(n->getAnchorPoint().x, p.ax) << what << " tag " << p.tag;
        EXPECT_FLOAT_EQ(n->getAnchorPoint().y, p.ay) << what << " tag " << p.tag;
        EXPECT_EQ(n->getLocalZOrder(), RivalSprite::kPartZ) << what << " tag " << p.tag;
    }
}

TEST_F(RivalFigureTest, PartsArePlacedFromThePictureSizesForEveryKind)
{
    addBoxerPictures(*pictures, "Obj_Rival", "", 3);
    addBoxerPictures(*pictures, "Obj_Rival", "", 3, true);
    addBoxerPictures(*pictures, "Obj_Rival", "Street", 3);
    // A sparring partner needs two sets: picture 1 for the body and limbs, and the course's own
    // picture, here 3, for the face.
    addBoxerPictures(*pictures, "Obj_Kirari", "", 1);
    addBoxerPictures(*pictures, "Obj_Kirari", "", 3);
    addBoxerPictures(*pictures, "Obj_Dorv", "", 1);

    // The fractions fit the part sizes listed above: the right foot at 84 = 100 - 0.8 x 20, the
    // left foot at 17.6 = 0.8 x 22, the right hand at height 189.2 = 200 - 0.3 x 36. Changing a
    // fixture picture size therefore shifts these numbers too.
    const std::vector<Placed> rival = {{50, 50.f, 100.f, .5f, .5f},  {60, 84.f, -15.f, .5f, 1.f},
                                       {70, 17.6f, -15.f, .5f, 1.f}, {10, 50.f, -9.f, .5f, .5f},
                                       {20, 42.5f, 140.f, .5f, 0.f}, {30, 100.f, 189.2f, .5f, .5f},
                                       {40, 4.2f, 188.8f, .5f, .5f}};
    expectLayout(makeRival(Mode_Challenge, 3), rival, "rival");
    // Shares the table with the ordinary rival, so hard mode may change the face picture but not
    // the layout.
    expectLayout(makeRival(Mode_ChallengeHard, 3), rival, "hard rival");
    expectLayout(makeRival(Mode_SparringSpell, 3),
                 {{50, 45.f, 90.f, .5f, .5f},
                  {60, 84.f, -15.f, .5f, 1.f},
                  {70, 12.1f, -18.f, .5f, 1.f},
                  {10, 40.5f, -9.f, .5f, .5f},
                  {20, 50.f, 210.f, .5f, .5f},
                  {30, 94.f, 190.28f, .5f, .5f},
                  {40, 5.6f, 193.6f, .5f, .5f}},
                 "sparring partner");
    // The street fighter has its feet and pants before the body in the child list, while the
    // ordinary rival starts with the body. Its face is anchored at the centre and not at the
    // bottom edge, which is why its y differs so much.
    expectLayout(makeRival(Mode_Street, 3),
                 {{60, 84.f, -15.f, .5f, 1.f},
                  {70, 17.6f, -15.f, .5f, 1.f},
                  {10, 50.f, -9.f, .5f, .5f},
                  {50, 50.f, 100.f, .5f, .5f},
                  {20, 42.5f, 265.f, .5f, .5f},
                  {30, 110.f, 189.92f, .5f, .5f},
                  {40, 2.8f, 191.04f, .5f, .5f}},
                 "street fighter");
    // Five parts and no feet, starting with the right hand. Positions are relative to the hero's
    // own base of 120 x 180, so the body centre is (60, 90).
    expectLayout(makeDorv(),
                 {{30, 48.f, 94.32f, .5f, .5f},
                  {50, 60.f, 90.f, .5f, .5f},
                  {10, 65.f, 1.8f, .5f, .5f},
                  {40, 0.f, 92.24f, .5f, .5f},
                  {20, 62.f, 144.f, .5f, .5f}},
                 "hero");

    // Every part starts at frame 01 of its kind.
    RivalSprite* street = makeRival(Mode_Street, 8);
    // Course 8 wraps to picture 3, the only street set registered in this test.
    EXPECT_TRUE(shows(part(street, RivalSprite::kTagKao), "Obj_Rival_kaoStreet30001.png"));
    EXPECT_TRUE(shows(part(street, RivalSprite::kTagRightFoot), "Obj_Rival_rightFootStreet30001.png"));
    RivalSprite* kirari = makeRival(Mode_Sparring, 3);
    EXPECT_TRUE(shows(part(kirari, RivalSprite::kTagKao), "Obj_Kirari_kao30001.png"));
    EXPECT_TRUE(shows(part(kirari, RivalSprite::kTagBody), "Obj_Kirari_body10001.png"));
    RivalSprite* hard = makeRival(Mode_ChallengeHard, 3);
    EXPECT_TRUE(shows(part(hard, RivalSprite::kTagKao), "Obj_Rival_kaoHard30001.png"));
}

TEST_F(RivalFigureTest, PunchAnimationsAreRegisteredByKeyWithTheirFrames)
{
    addBoxerPictures(*pictures, "Obj_Rival", "Street", 2);
    addBoxerPictures(*pictures, "Obj_Kirari", "", 1);
    addBoxerPictures(*pictures, "Obj_Kirari", "", 3);
    addBoxerPictures(*pictures, "Obj_Dorv", "", 1);
    addBoxerPictures(*pictures, "Obj_Rival", "", 4, true);

    struct Case {
        int mode;
        bool hero;
        int course;
        const char* anim;
        // Left punches run over frames 6, 7, 7, 8 and right punches over 9, 10, 10, 11. The
        // doubled middle frame holds the extended arm for 0.2 s, so at 0.1 s per frame the
        // animation takes 0.4 s.
        std::vector<const char*> frames;
    } cases[] = {
        {Mode_Street, false, 2, "rival_punchL_leftHand",
         {"Obj_Rival_leftHandStreet20006.png", "Obj_Rival_leftHandStreet20007.png",
          "Obj_Rival_leftHandStreet20007.png", "Obj_Rival_leftHandStreet20008.png"}},
        {Mode_Street, false, 2, "rival_punchR_kao",
         {"Obj_Rival_kaoStreet20009.png", "Obj_Rival_kaoStreet20010.png", "Obj_Rival_kaoStreet20010.png",
          "Obj_Rival_kaoStreet20011.png"}},
        // The sparring partner punches with the face of picture 1.
        {Mode_Sparring, false, 3, "kirari_punchL_kao",
         {"Obj_Kirari_kao10006.png", "Obj_Kirari_kao10007.png", "Obj_Kirari_kao10007.png",
          "Obj_Kirari_kao10008.png"}},
        {Mode_Challenge, true, 1, "dorv_punchR_body",
         {"Obj_Dorv_body10009.png", "Obj_Dorv_body10010.png", "Obj_Dorv_body10010.png", "Obj_Dorv_body10011.png"}},
        {Mode_ChallengeHard, false, 4, "rival_punchR_kao",
         {"Obj_Rival_kaoHard40009.png", "Obj_Rival_kaoHard40010.png", "Obj_Rival_kaoHard40010.png",
          "Obj_Rival_kaoHard40011.png"}},
    };
    for (const Case& c : cases) {
        // The figure itself is not used; building it registers the animations. Keys hold no course
        // or mode, so each build replaces the earlier entries: rival_punchR_kao gives street
        // pictures in the second case and hard ones in the last. The lookup has to follow its own
        // build directly.
        c.hero ? makeDorv(c.mode) : makeRival(c.mode, c.course);
        eng::Animation* a = eng::AnimationCache::getInstance().getAnimation(c.anim);
        ASSERT_NE(a, nullptr) << c.anim;
        EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.1f);
        EXPECT_EQ(a->getLoops(), 1);
        ASSERT_EQ(a->getFrames().size(), c.frames.size()) << c.anim;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(a->getFrames()[i]->getTexture(),
                      eng::TextureCache::getInstance().getTextureForKey(c.frames[i]))
                << c.anim << " frame " << i << " " << c.frames[i];
    }
    // Eight per key.
    for (const char* side : {"punchL", "punchR"})
        for (const char* p : {"leftHand", "rightHand", "body", "kao"})
            for (const char* key : {"rival", "kirari", "dorv"})
                EXPECT_NE(eng::AnimationCache::getInstance().getAnimation(std::string(key) + "_" + side + "_" + p),
                          nullptr);
}

TEST_F(RivalFigureTest, PosesSwapPicturesButKeepPartSizes)
{
    addBoxerPictures(*pictures, "Obj_Dorv", "", 1);
    RivalSprite* dorv = makeDorv();
    eng::Sprite* kao = part(dorv, RivalSprite::kTagKao);
    // Copied before guard(), because the sprite's own size is what the larger frame 05 could
    // change.
    const eng::Size kaoSize = kao->getContentSize();

    dorv->guard();
    for (int tag : {RivalSprite::kTagKao, RivalSprite::kTagLeftHand, RivalSprite::kTagRightHand})
        EXPECT_TRUE(shows(part(dorv, tag), dorv->partPicture(tag == 20 ? "kao" : tag == 40 ? "leftHand" : "rightHand", 5)));
    // Frame 05 is larger in the fixture, yet the face keeps its size.
    EXPECT_EQ(kao->getContentSize(), kaoSize);

    dorv->kamae();
    EXPECT_TRUE(shows(kao, "Obj_Dorv_kao10001.png"));
    EXPECT_TRUE(shows(part(dorv, RivalSprite::kTagBody), "Obj_Dorv_body10001.png"));
    // The stance gives each part its own layer in place of the shared kPartZ. The sequence equals
    // the hero's build order, with the right hand lowest and the face highest.
    const std::pair<int, int> stance[] = {{30, 1}, {50, 2}, {10, 3}, {40, 4}, {20, 5}};
    for (auto [tag, z] : stance)
        EXPECT_EQ(dorv->getChildByTag(tag)->getLocalZOrder(), z) << tag;

    dorv->win();
    for (const char* p : {"kao", "leftHand", "rightHand", "body", "pants"})
        EXPECT_TRUE(shows(part(dorv, p == std::string("kao") ? 20 : p == std::string("leftHand") ? 40
                                       : p == std::string("rightHand") ? 30 : p == std::string("body") ? 50 : 10),
                          dorv->partPicture(p, 12)))
            << p;
    // Winning reorders the layers: the left hand drops to the bottom and the right hand moves to
    // the top. The bounce runs on after this pose, unlike after lose().
    const std::pair<int, int> winOrder[] = {{40, 1}, {50, 2}, {10, 3}, {20, 4}, {30, 5}};
    for (auto [tag, z] : winOrder)
        EXPECT_EQ(dorv->getChildByTag(tag)->getLocalZOrder(), z) << tag;
    EXPECT_NE(dorv->getActionByTag(RivalSprite::kActionStep), nullptr);

    dorv->lose();
    EXPECT_TRUE(shows(kao, "Obj_Dorv_kao10013.png"));
    EXPECT_TRUE(shows(part(dorv, RivalSprite::kTagPants), "Obj_Dorv_pants10013.png"));
    // The body stays on frame 12, the one win() used, while the face and pants move on to 13.
    EXPECT_TRUE(shows(part(dorv, RivalSprite::kTagBody), "Obj_Dorv_body10012.png"));
    EXPECT_EQ(dorv->getActionByTag(RivalSprite::kActionStep), nullptr);
}

TEST_F(RivalFigureTest, IdleBounceReturnsHomeAndNeverRunsInSparring)
{
    addBoxerPictures(*pictures, "Obj_Rival", "", 2);
    RivalSprite* r = makeRival(Mode_Challenge, 2);
    r->setPosition(10.f, 10.f); // fight() starts from home whatever the position
    r->fight();
    EXPECT_EQ(r->getPosition(), r->OrgPos);
    ASSERT_NE(r->getActionByTag(RivalSprite::kActionStep), nullptr);
    // One bounce lasts 0.8 s. Halfway, at 0.4 s, the figure is 6.4 left of home and 6.4 above it,
    // and it is home again at the end.
    run(0.4f);
    EXPECT_NEAR(r->getPositionX(), 300.f - 6.4f, 1e-3);
    EXPECT_NEAR(r->getPositionY(), 400.f + 6.4f, 1e-3);
    run(0.4f);
    EXPECT_NEAR(r->getPositionX(), 300.f, 1e-3);
    EXPECT_NEAR(r->getPositionY(), 400.f, 1e-3);

    addBoxerPictures(*pictures, "Obj_Kirari", "", 1);
    addBoxerPictures(*pictures, "Obj_Kirari", "", 2);
    RivalSprite* k = makeRival(Mode_Sparring, 2);
    k->setPosition(0.f, 0.f);
    // In sparring fight() still puts the figure back home but starts no bounce, and win() changes
    // only the pictures.
    k->fight();
    EXPECT_EQ(k->getPosition(), k->OrgPos);
    EXPECT_EQ(k->getActionByTag(RivalSprite::kActionStep), nullptr);
    k->win();
    EXPECT_EQ(k->getActionByTag(RivalSprite::kActionStep), nullptr);
    EXPECT_TRUE(shows(part(k, RivalSprite::kTagKao), "Obj_Kirari_kao20012.png"));

    // Joy shows only in sparring.
    k->kamae_yorokobi(0.f);
    // After win() left frame 12 on the face, this call sets face frame 2 and puts the hand back on
    // frame 1. In street mode below, the same call gives the ordinary face frame 1.
    EXPECT_TRUE(shows(part(k, RivalSprite::kTagKao), "Obj_Kirari_kao20002.png"));
    EXPECT_TRUE(shows(part(k, RivalSprite::kTagLeftHand), "Obj_Kirari_leftHand10001.png"));
    addBoxerPictures(*pictures, "Obj_Rival", "Street", 2);
    RivalSprite* s = makeRival(Mode_Street, 2);
    s->kamae_yorokobi(0.f);
    EXPECT_TRUE(shows(part(s, RivalSprite::kTagKao), "Obj_Rival_kaoStreet20001.png"));
}

TEST_F(RivalFigureTest, PunchSideFollowsTheLowestRandomBitAndOpponentsLunge)
{
    addBoxerPictures(*pictures, "Obj_Rival", "", 1);
    // The values are used in order, one per punch: 1 selects the left, 2 the right. Building the
    // figure must draw no random number, or the first punch would get the 2.
    testsupport::ScriptedRandomSource::install({1, 2});
    RivalSprite* r = makeRival(Mode_Challenge, 1);
    eng::Sprite* kao = part(r, RivalSprite::kTagKao);

    r->punch(); // odd: left
    frames(1);
    EXPECT_TRUE(shows(kao, "Obj_Rival_kao10006.png"));
    run(0.1f);
    // The lunge is a fifth of the face size, 40 x 50: 8 to the right and 10 down, so (308, 390).
    EXPECT_NEAR(r->getPositionX(), 300.f + 0.2f * 40.f, 1e-3);
    EXPECT_NEAR(r->getPositionY(), 400.f - 0.2f * 50.f, 1e-3);
    run(0.4f);
    EXPECT_EQ(r->getPosition(), eng::Vec2(300.f, 400.f));
    // The punch returns the figure home but leaves the last animation frame on the face; going
    // back to frame 01 takes a separate call to the stance.
    EXPECT_TRUE(shows(kao, "Obj_Rival_kao10008.png"));

    r->punch(); // even: right
    frames(1);
    EXPECT_TRUE(shows(kao, "Obj_Rival_kao10009.png"));
    run(0.4f);
    EXPECT_TRUE(shows(kao, "Obj_Rival_kao10011.png"));

    // The hero punches on the spot.
    addBoxerPictures(*pictures, "Obj_Dorv", "", 1);
    RivalSprite* d = makeDorv();
    // The side does not matter here, since only the position is checked, at the moment an opponent
    // would be furthest from home.
    d->punch();
    run(0.1f);
    EXPECT_EQ(d->getPosition(), eng::Vec2(400.f, 100.f));
}

TEST_F(RivalFigureTest, MissingPicturesAreLoggedOnceAndDrawNothing)
{
    // No part pictures at all: the figure is built, poses and punches run.
    // (Names used by no other test: each is reported once per process.)
    RivalSprite* a = makeRival(Mode_ChallengeHard, 5);
    // A second figure asks for the same names again, which is how the counts of 1 below show that
    // repeats are not logged.
    RivalSprite* b = makeRival(Mode_ChallengeHard, 5);
    a->guard();
    b->guard();
    a->punch();
    a->win();
    a->lose();
    run(1.f);
    auto* kao = dynamic_cast<eng::Sprite*>(a->getChildByTag(RivalSprite::kTagKao));
    // The part node exists even without a picture, so poses can still find it by tag; it merely
    // has no texture.
    ASSERT_NE(kao, nullptr);
    EXPECT_EQ(kao->getTexture(), nullptr);
    EXPECT_EQ(loggedCount("Obj_Rival_kaoHard50001.png"), 1);
    EXPECT_EQ(loggedCount("Obj_Rival_kaoHard50005.png"), 1);
}

} // namespace
