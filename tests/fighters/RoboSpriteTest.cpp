// The time-attack robot and its cat pilot: assembly, poses, hits with their
// explosions, the final destruction.
#include "fighters/RoboSprite.hpp"

#include "engine/render/Animation.hpp"
#include "engine/render/AnimationCache.hpp"
#include "fighters/BattleAnimations.hpp"
#include "fighters/RoboNekoSprite.hpp"
#include "tests/fighters/FighterStage.hpp"
#include "tests/support/ScriptedRandomSource.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace fightertest;

namespace {

// Fixture for a robot on a stage whose picture sizes are set by hand, so places and move distances
// can be checked as plain numbers. Tests build a robot with makeRobo(), start a pose, a hit or the
// destruction, step time with frames() or run(), then read the child sprites by tag, the PartsFlg
// array and the list of played sounds.
class RoboTest : public FighterStage {
protected:
    void SetUp() override
    {
        // The base SetUp() comes first because the lines after it use pictures and gm(). The head
        // and cat sheets added below exist for number 3 only, which is why makeRobo() defaults to
        // course 3.
        FighterStage::SetUp();
        pictures->add("Obj_Rival_bodyNull1.png", 100, 200);
        pictures->add("Dummy64.png", 64, 64);
        pictures->add("Robo_Kabuto0003.png", 20, 10);
        pictures->addSheet("Robo_Parts.plist", {{"Robo_Asi0000", 40, 30},
                                                {"Robo_Frame0000", 50, 60},
                                                {"Robo_Hara0000", 30, 20},
                                                {"Robo_Kata_Migi0000", 10, 12},
                                                {"Robo_Mune_Migi0000", 16, 14},
                                                {"Robo_Mune_Hidari0000", 18, 16},
                                                {"Robo_Kata_Hidari0000", 12, 10}});
        std::vector<testsupport::FixtureFrame> ude, atama, neko;
        for (int i = 0; i <= 4; ++i) {
            ude.push_back({numbered("Robo_Ude_Migi00%02d", i), 24, 40});
            ude.push_back({numbered("Robo_Ude_Hidari00%02d", i), 26, 42});
        }
        for (int i = 0; i <= 7; ++i) {
            atama.push_back({numbered("Robo_Atama300%02d", i), 36, 30});
            neko.push_back({numbered("RoboNeko300%02d", i), 20, 24});
        }
        pictures->addSheet("Robo_Ude.plist", ude);
        pictures->addSheet("Robo_Atama3.plist", atama);
        pictures->addSheet("RoboNeko3.plist", neko);
        pictures->addSheet("Neko.plist", {{"Neko_Sheet0000", 30, 20}, {"Neko_Pit0000", 40, 10}, {"Neko_Milk0000", 10, 10}});
        std::vector<testsupport::FixtureFrame> baku;
        for (int i = 0; i <= 4; ++i)
            baku.push_back({numbered("Bakuhatsu00%02d", i), 32, 32});
        for (int i = 0; i <= 2; ++i)
            baku.push_back({numbered("Biribiri00%02d", i), 16, 16});
        pictures->addSheet("RoboBaku.plist", baku);
        gm()->PlayMode = Mode_TimeAttack;
        // Both settings must be on here: explosions() counts played sounds, and with SoundStatus
        // off an explosion plays none, so every count in the hit tests would stay 0.
        gm()->SoundStatus = true;
        gm()->BgmStatus = true;
    }

    // What the battle registers before the first robot.
    static void registerAnimations() { BattleAnimations::registerAll(Mode_TimeAttack, 3); }

    RoboSprite* makeRobo(int course = 3)
    {
        RoboSprite* r = RoboSprite::create();
        r->initWithImage(course);
        r->setPosition(256.f, 384.f);
        scene->addChild(r, 20, 52);
        // Comes after setPosition(), so that (256, 384) becomes the home place. The pose test
        // expects a punch to return to exactly this point.
        r->setOrgPos();
        return r;
    }

    // Matches the start of the name, so explosion09.mp3 and explosion09_low.mp3 both count. The
    // number covers everything since the last audio->clear(), so tests clear the list before the
    // hit they measure.
    int explosions() const
    {
        int n = 0;
        for (const std::string& f : audio->playedFiles())
            n += f.rfind("explosion09", 0) == 0;
        return n;
    }
    // Gives null when the tag is gone or the node is not a sprite. Tests therefore check a
    // thrown-off part through getChildByTag() and use this only for parts still attached.
    static eng::Sprite* child(eng::Node* n, int tag) { return dynamic_cast<eng::Sprite*>(n->getChildByTag(tag)); }
    int heals() const
    {
        const auto files = audio->playedFiles();
        return int(std::count(files.begin(), files.end(), "heal02.mp3"));
    }
    // PartsFlg holds true while a piece of armour is still on, indexed by the Parts_ values. A new
    // robot counts 6, and each explosion that takes a part lowers it by one.
    static int armourLeft(const RoboSprite* r) { return int(std::count(r->PartsFlg, r->PartsFlg + 6, true)); }
};

// Courses wrap round in fives as (course - 1) % 5 + 1: 13 gives 12 % 5 + 1 = 3, and 10 gives 5
// rather than 0. The robot must hand its cat the wrapped number, because the cat does not wrap by
// itself.
TEST_F(RoboTest, CourseNumberGivesThePictureNumber)
{
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {5, 5}, {6, 1}, {10, 5}, {13, 3}, {15, 5}};
    for (auto [course, num] : cases) {
        RoboSprite* r = RoboSprite::create();
        r->initWithImage(course);
        EXPECT_EQ(r->RoboNum, num) << course;
        EXPECT_EQ(r->RoboState, BoxerState_Fight);
        EXPECT_EQ(armourLeft(r), 6);
        ASSERT_NE(r->getNeko(), nullptr);
        EXPECT_EQ(r->getNeko()->RoboNum, num);
    }
    // The cat takes 1 for a number outside 1 to 5.
    for (int n : {0, 6, -2}) {
        RoboNekoSprite* c = RoboNekoSprite::create();
        c->initWithImage(n);
        EXPECT_EQ(c->RoboNum, 1) << n;
    }
}

TEST_F(RoboTest, PartsArePlacedFromThePictureSizes)
{
    RoboSprite* r = makeRobo();
    // Listed in the order of the robot's children, with z rising from 30 to 70. The loop compares
    // by index, so a part added with another z, or in another order among equals, fails even when
    // its place is right.
    struct Placed {
        int tag, z;
        float x, y;
    } want[] = {{10, 30, 8.f, -80.f},      {20, 30, 8.f, -44.f},     {80, 40, 40.f, -101.6f},
                {30, 50, 8.f, -67.f},      {40, 50, 20.f, -38.6f},   {50, 50, 17.6f, -39.1f},
                {60, 50, 1.7f, -38.88f},   {70, 50, -6.4f, -41.8f},  {90, 50, 6.2f, -8.f},
                {110, 70, 28.5f, -44.f},   {120, 70, 5.5f, -44.f}};
    ASSERT_EQ(r->getChildrenCount(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const eng::Node* n = r->getChildren()[i].get();
        EXPECT_EQ(n->getTag(), want[i].tag) << i;
        EXPECT_EQ(n->getLocalZOrder(), want[i].z) << want[i].tag;
        EXPECT_NEAR(n->getPositionX(), want[i].x, 1e-3) << want[i].tag;
        EXPECT_NEAR(n->getPositionY(), want[i].y, 1e-3) << want[i].tag;
    }
    // The helmet hangs on the head, tag 90, not on the robot, so it moves with the head and its
    // place is measured in the 36 x 30 head picture: 0.52 x 36 = 18.72 and 0.65 x 30 = 19.5.
    eng::Node* kabuto = r->getChildByTag(90)->getChildByTag(100);
    ASSERT_NE(kabuto, nullptr);
    EXPECT_NEAR(kabuto->getPositionX(), 18.72f, 1e-3);
    EXPECT_NEAR(kabuto->getPositionY(), 19.5f, 1e-3);
    EXPECT_TRUE(shows(static_cast<eng::Sprite*>(kabuto), "Robo_Kabuto0003.png"));
    EXPECT_TRUE(showsFrame(child(r, 90), "Robo_Atama30000"));

    // The cat: seat, cat, cover, milk, each placed by its own size.
    RoboNekoSprite* neko = r->getNeko();
    EXPECT_EQ(neko->getContentSize(), eng::Size(64.f, 64.f));
    struct Cat {
        int tag, z;
        float x, y;
    } cat[] = {{10, 30, 6.f, 8.f}, {20, 40, 4.f, 12.f}, {40, 50, 8.f, 2.f}, {30, 50, 2.f, 4.f}};
    // Tags 40 and 30 share z 50, so z alone cannot order them; the expected list fixes the cover
    // before the milk.
    ASSERT_EQ(neko->getChildrenCount(), std::size(cat));
    for (std::size_t i = 0; i < std::size(cat); ++i) {
        const eng::Node* n = neko->getChildren()[i].get();
        EXPECT_EQ(n->getTag(), cat[i].tag);
        EXPECT_EQ(n->getLocalZOrder(), cat[i].z);
        EXPECT_NEAR(n->getPositionX(), cat[i].x, 1e-3) << cat[i].tag;
        EXPECT_NEAR(n->getPositionY(), cat[i].y, 1e-3) << cat[i].tag;
    }
    EXPECT_TRUE(showsFrame(child(neko, 20), "RoboNeko30000"));
}

// Each side has a fixed list, and a hit takes the next two parts still on it. Side 1 loses its
// shoulder and chest first, side 2 mirrors that, and side 3 starts with the helmet. After three
// hits all six are gone, whatever the side.
TEST_F(RoboTest, EachSideLosesItsArmourInItsOwnOrder)
{
    using R = RoboSprite;
    struct Case {
        int side;
        std::vector<int> order;
    } cases[] = {
        {1, {R::Parts_KataMigi, R::Parts_MuneMigi, R::Parts_MuneHidari, R::Parts_Hara, R::Parts_KataHidari, R::Parts_Kabuto}},
        {2, {R::Parts_KataHidari, R::Parts_MuneHidari, R::Parts_MuneMigi, R::Parts_Hara, R::Parts_KataMigi, R::Parts_Kabuto}},
        {3, {R::Parts_Kabuto, R::Parts_MuneMigi, R::Parts_MuneHidari, R::Parts_Hara, R::Parts_KataHidari, R::Parts_KataMigi}},
    };
    registerAnimations();
    for (const Case& c : cases) {
        RoboSprite* r = makeRobo();
        audio->clear();
        std::vector<int> lost;
        bool flags[6];
        // A copy of the flags from before the first hit. Each true that turns false is logged once
        // and cleared here, so lost holds the parts in the order they fell.
        std::copy(r->PartsFlg, r->PartsFlg + 6, flags);
        // Four right punches, 1 s apart: two parts each, none for the fourth.
        for (int hit = 0; hit < 4; ++hit) {
            r->damage(10, c.side, 0.3f);
            for (int f = 0; f < 60; ++f) {
                // Steps one frame at a time because the two parts of a hit fall at different
                // moments. Checking only after the full second would log them by index and hide a
                // wrong order.
                frames(1);
                for (int i = 0; i < 6; ++i)
                    if (flags[i] && !r->PartsFlg[i]) {
                        flags[i] = false;
                        lost.push_back(i);
                    }
            }
            // Hits 0, 1, 2 and 3 leave 4, 2, 0 and 0 parts. The max() covers the fourth hit, where
            // 4 - 2 x 3 would be -2; that hit must add no explosion either, hence the total of 6
            // below.
            EXPECT_EQ(armourLeft(r), std::max(0, 4 - 2 * hit)) << "side " << c.side << " hit " << hit;
        }
        EXPECT_EQ(lost, c.order) << "side " << c.side;
        EXPECT_EQ(explosions(), 6);
        // Thrown-off parts are gone; the frame, legs and arms stay.
        for (int tag : {30, 40, 50, 60, 70})
            EXPECT_EQ(r->getChildByTag(tag), nullptr) << tag;
        EXPECT_EQ(r->getChildByTag(90)->getChildByTag(100), nullptr);
        for (int tag : {10, 20, 90, 110, 120})
            EXPECT_NE(r->getChildByTag(tag), nullptr) << tag;
        r->removeFromParent();
    }
}

// A second hit on the same side replaces the explosions still waiting from the first instead of
// adding its own. With no delay they come about 0.5 s and 0.7 s after a hit, so a hit at 0.3 s
// moves them to 0.8 s and 1.0 s.
TEST_F(RoboTest, TwoHitsOnOneSideWithinTheWindowGiveTwoExplosionsInAll)
{
    registerAnimations();
    RoboSprite* r = makeRobo();
    audio->clear();
    std::vector<float> at;
    int seen = 0;
    for (int f = 1; f <= 150; ++f) {
        if (f == 1)
            r->damage(10, 1, 0.f);
        // Frame 19 starts after 18 full frames, and 18 / 60 = 0.3 s. That is before the first
        // hit's own explosion at 0.5 s, so nothing has gone off yet.
        if (f == 19) // 0.3 s later
            r->damage(10, 1, 0.f);
        frames(1);
        // Adds one time per frame in which the count rose. Two entries therefore also prove that
        // the explosions did not share a frame.
        if (explosions() > seen) {
            seen = explosions();
            at.push_back(float(f) / 60.f);
        }
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 0.8f + 1.f / 60.f, 1.5f / 60.f);
    EXPECT_NEAR(at[1], 1.0f + 1.f / 60.f, 1.5f / 60.f);
    // The parts lost are the first two of side 1's list, as after a single hit.
    EXPECT_FALSE(r->PartsFlg[RoboSprite::Parts_KataMigi]);
    EXPECT_FALSE(r->PartsFlg[RoboSprite::Parts_MuneMigi]);
    EXPECT_EQ(armourLeft(r), 4);

    // Hits on different sides keep their own explosions.
    RoboSprite* s = makeRobo();
    audio->clear();
    s->damage(10, 1, 0.f);
    run(0.3f);
    // This comes at the same 0.3 s gap but on side 2, so the waiting explosions of side 1 stay.
    // Two from each side make 4, and 6 - 4 = 2 parts are left.
    s->damage(10, 2, 0.f);
    run(1.f);
    EXPECT_EQ(explosions(), 4);
    EXPECT_EQ(armourLeft(s), 2);
}

TEST_F(RoboTest, AnExplosionThrowsThePartOffAndShowsTheBlast)
{
    registerAnimations();
    testsupport::ScriptedRandomSource::install({0});
    RoboSprite* r = makeRobo();
    // Looked up before the hit, and its place is saved, because the part starts to move once it is
    // thrown off. The pointer is used only while the part is still a child; after the last run()
    // the test asks by tag instead.
    eng::Node* kata = r->getChildByTag(RoboSprite::kTagKataMigi);
    const eng::Vec2 at = kata->getPosition();
    r->damage(10, 1, 0.f);
    run(0.5f);
    ASSERT_FALSE(r->PartsFlg[RoboSprite::Parts_KataMigi]);
    // The flag falls at once, but the sprite stays for its flight. Its z of 80 lies above every
    // part of the robot, the highest of which is 70, and it is darkened.
    EXPECT_EQ(kata->getLocalZOrder(), 80);
    EXPECT_EQ(kata->getColor(), eng::Color3B(51, 0, 0));
    eng::Sprite* blast = nullptr;
    // The blast is the one child without a tag, which is how it is told from the parts. It must
    // stand where the part was before the throw.
    for (const auto& c : r->getChildren())
        if (c->getTag() == eng::Node::kInvalidTag)
            blast = dynamic_cast<eng::Sprite*>(c.get());
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->getPosition(), at);
    EXPECT_FLOAT_EQ(blast->getScale(), 2.f);
    EXPECT_EQ(blast->getLocalZOrder(), 50);
    // Even random bit: it spins to +240 and flies right.
    run(0.25f);
    // Caught in mid-flight, so only the directions are checked. By about 0.55 s after the
    // explosion the part has been removed.
    EXPECT_GT(kata->getRotation(), 0.f);
    EXPECT_GT(kata->getPositionX(), at.x);
    run(0.3f);
    EXPECT_EQ(r->getChildByTag(RoboSprite::kTagKataMigi), nullptr);
}

// SoundStatus decides whether there is a sound at all, BgmStatus only which file. The sound starts
// inside showBakuha() itself, so no frame has to pass before the list is read.
TEST_F(RoboTest, ExplosionSoundFollowsTheSettings)
{
    struct Case {
        bool sound, bgm;
        const char* file;
    } cases[] = {{true, true, "explosion09.mp3"}, {true, false, "explosion09_low.mp3"}, {false, true, nullptr},
                 {false, false, nullptr}};
    for (const Case& c : cases) {
        gm()->SoundStatus = c.sound;
        gm()->BgmStatus = c.bgm;
        RoboSprite* r = makeRobo();
        audio->clear();
        r->showBakuha(1.f, 2.f);
        if (c.file)
            EXPECT_EQ(audio->playedFiles(), std::vector<std::string>{c.file});
        else
            EXPECT_TRUE(audio->playedFiles().empty());
    }
}

TEST_F(RoboTest, PosesShowTheirFramesAndTheCatFollows)
{
    registerAnimations();
    testsupport::ScriptedRandomSource::install({0});
    RoboSprite* r = makeRobo();
    eng::Sprite* atama = child(r, RoboSprite::kTagAtama);
    eng::Sprite* cat = child(r->getNeko(), RoboNekoSprite::kTagNeko);

    r->kamae();
    // The stance runs a cat animation under kActionNeko. guard() must stop it before setting its
    // still picture, or the animation's next frame would cover that picture again.
    EXPECT_NE(cat->getActionByTag(RoboNekoSprite::kActionNeko), nullptr);
    r->guard();
    EXPECT_TRUE(showsFrame(atama, "Robo_Atama30004"));
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagUdeMigi), "Robo_Ude_Migi0002"));
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagUdeHidari), "Robo_Ude_Hidari0002"));
    EXPECT_EQ(cat->getActionByTag(RoboNekoSprite::kActionNeko), nullptr);
    EXPECT_TRUE(showsFrame(cat, "RoboNeko30001"));
    run(0.4f);

    r->punch(); // even: the right arm
    frames(1);
    EXPECT_TRUE(showsFrame(atama, "Robo_Atama30005"));
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagUdeMigi), "Robo_Ude_Migi0003"));
    run(0.1f);
    // The lunge is a fifth of 36 and 30, which are the size of the head frames: 7.2 is added to x
    // and 6 taken from y, giving (263.2, 378).
    EXPECT_NEAR(r->getPositionX(), 256.f + 0.2f * 36.f, 1e-3);
    EXPECT_NEAR(r->getPositionY(), 384.f - 0.2f * 30.f, 1e-3);
    run(0.3f);
    // Compared exactly, not nearly. Any remainder left by a punch would add up over many punches
    // and let the robot drift from its home place.
    EXPECT_EQ(r->getPosition(), eng::Vec2(256.f, 384.f));

    // A hit: arms frame 01, head by side, the cat hit, stance 1 s later.
    r->damage(10, 2, 0.f);
    EXPECT_TRUE(showsFrame(atama, "Robo_Atama30002"));
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagUdeHidari), "Robo_Ude_Hidari0001"));
    EXPECT_TRUE(showsFrame(cat, "RoboNeko30003"));
    run(0.15f);
    // The parts are tinted red for the flinch and must be white again when the stance returns, or
    // each hit would leave its colour behind.
    EXPECT_EQ(child(r, RoboSprite::kTagAsi)->getColor(), eng::Color3B(200, 0, 0));
    run(0.9f);
    EXPECT_TRUE(showsFrame(atama, "Robo_Atama30000"));
    EXPECT_EQ(child(r, RoboSprite::kTagAsi)->getColor(), eng::Color3B(255, 255, 255));
}

// The battle may hold the robot as a RivalSprite, so guard(), kamae(), damage() and
// counterattack() must reach the robot's versions through the base pointer. Without that the head
// would keep its frame and no armour would fall.
TEST_F(RoboTest, TheRobotsOwnOperationsRunThroughABoxerPointer)
{
    registerAnimations();
    RoboSprite* robo = makeRobo();
    RivalSprite* boxer = robo;
    boxer->guard();
    EXPECT_TRUE(showsFrame(child(robo, RoboSprite::kTagAtama), "Robo_Atama30004"));
    boxer->kamae();
    EXPECT_TRUE(showsFrame(child(robo, RoboSprite::kTagAtama), "Robo_Atama30000"));
    boxer->damage(10, 2, 0.f);
    run(0.55f);
    EXPECT_FALSE(robo->PartsFlg[RoboSprite::Parts_KataHidari]);
    // The boxer's counter ends in fight(); the robot's ends in its stance.
    boxer->counterattack(0.f);
    // The queued stance comes 1.6 s after the counter starts, so 2 s is enough to pass it. A step
    // action running by then would mean that the boxer's own ending was used.
    run(2.f);
    EXPECT_TRUE(showsFrame(child(robo, RoboSprite::kTagAtama), "Robo_Atama30000"));
    EXPECT_EQ(robo->getActionByTag(RivalSprite::kActionStep), nullptr);
}

TEST_F(RoboTest, BoxerOperationsThroughABoxerPointerLeaveTheRobotWhole)
{
    // What a player sees of the robot: each part's place, visibility and
    // picture, and the robot's own place and state.
    struct Look {
        // Texture and rectangle are kept together because frames of one sheet share a texture; the
        // rectangle tells them apart. The size and order of the list also count, so an added, lost
        // or reordered child is a difference.
        std::vector<std::tuple<int, bool, eng::Vec2, const eng::Texture2D*, eng::Rect>> parts;
        eng::Vec2 at;
        float rotation, scale;
        int state, downs;
        // Compares every field exactly, floats included, so even a tiny shift in place, rotation
        // or scale fails.
        bool operator==(const Look&) const = default;
    };
    auto look = [](RoboSprite* r) {
        Look l{{}, r->getPosition(), r->getRotation(), r->getScale(), r->State, r->getDownCount()};
        for (const auto& c : r->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(c.get());
            l.parts.emplace_back(c->getTag(), c->isVisible(), c->getPosition(), s ? s->getTexture() : nullptr,
                                 s ? s->getTextureRect() : eng::Rect());
        }
        return l;
    };
    registerAnimations();
    using Op = std::function<void(RivalSprite*)>;
    const std::pair<const char*, Op> ops[] = {
        {"fight", [](RivalSprite* b) { b->fight(); }},
        {"step", [](RivalSprite* b) { b->step(); }},
        {"win", [](RivalSprite* b) { b->win(); }},
        {"lose", [](RivalSprite* b) { b->lose(); }},
        {"down", [](RivalSprite* b) { b->down(); }},
        {"anime_downChu", [](RivalSprite* b) { b->anime_downChu(); }},
        {"anime_down", [](RivalSprite* b) { b->anime_down(); }},
        {"recover", [](RivalSprite* b) { b->recover(); }},
        {"recoverAfter", [](RivalSprite* b) { b->recoverAfter(0.5f); }},
        {"stand", [](RivalSprite* b) { b->stand(); }},
        {"StopStanding", [](RivalSprite* b) { b->StopStanding(); }},
        {"counterDamage", [](RivalSprite* b) { b->counterDamage(); }},
        {"kamae_yorokobi", [](RivalSprite* b) { b->kamae_yorokobi(0.f); }},
        {"corner", [](RivalSprite* b) { b->corner(); }},
    };
    for (int mode : {Mode_TimeAttack, Mode_Sparring}) {
        for (const auto& [name, op] : ops) {
            gm()->PlayMode = Mode_TimeAttack;
            // Every operation gets a new robot, so a change left by one cannot be blamed on the
            // next. The mode changes only after the robot is built and its look taken.
            RoboSprite* robo = makeRobo();
            robo->kamae();
            run(0.1f);
            const Look before = look(robo);
            gm()->PlayMode = mode; // the sparring-only joy face too
            op(robo);
            EXPECT_TRUE(look(robo) == before) << name << " at once";
            // Five seconds give delayed work, such as the 0.5 s of recoverAfter(), time to show.
            // The first comparison alone would miss it.
            run(5.f);
            EXPECT_TRUE(look(robo) == before) << name;
            EXPECT_FALSE(robo->isDown()) << name;
            EXPECT_EQ(heals(), 0) << name;
            robo->removeFromParent();
        }
    }
}

TEST_F(RoboTest, FinalDestructionBlowsOffWhatIsLeftAndSendsTheWreckAway)
{
    registerAnimations();
    testsupport::ScriptedRandomSource::install({1}); // order L every time, parts fly left
    RoboSprite* r = makeRobo();
    r->damage(10, 1, 0.f);
    run(1.f);
    ASSERT_EQ(armourLeft(r), 4);
    audio->clear();
    eng::Sprite* cat = child(r->getNeko(), RoboNekoSprite::kTagNeko);
    // Taken before the destruction and in the robot's own coordinates, so the wreck's later move
    // and shrink do not enter into the cat's offset.
    const eng::Vec2 catAt = cat->getPosition();

    r->bakuhatsuAll();
    EXPECT_EQ(r->RoboState, BoxerState_Down);
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagAtama), "Robo_Atama30007"));
    EXPECT_TRUE(showsFrame(cat, "RoboNeko30007"));
    // The arms carry no armour flag, so armourLeft() does not cover them; they are removed on
    // their own about 0.3 s in.
    run(0.35f);
    EXPECT_EQ(r->getChildByTag(RoboSprite::kTagUdeMigi), nullptr);
    EXPECT_EQ(r->getChildByTag(RoboSprite::kTagUdeHidari), nullptr);
    run(0.35f);
    // Six random explosions, four parts left: four blasts, then nothing.
    EXPECT_EQ(armourLeft(r), 0);
    EXPECT_EQ(explosions(), 4);
    EXPECT_EQ(child(r, RoboSprite::kTagAsi)->getColor(), eng::Color3B(50, 50, 50));
    run(0.7f); // 1.4 s: the jumps, spin and shrink are over
    // The end state is fixed: two full turns (720 degrees), a fifth of the size and a set offset
    // from home. The cat ends hidden at -40, -24 from its seat, the same offset that escape()
    // gives it.
    EXPECT_NEAR(r->getPositionX(), 256.f - 75.f, 1e-2);
    EXPECT_NEAR(r->getPositionY(), 384.f + 20.f, 1e-2);
    EXPECT_FLOAT_EQ(r->getRotation(), 720.f);
    EXPECT_FLOAT_EQ(r->getScale(), 0.2f);
    EXPECT_FALSE(cat->isVisible());
    EXPECT_NEAR(cat->getPositionX(), catAt.x - 40.f, 1e-2);
    EXPECT_NEAR(cat->getPositionY(), catAt.y - 24.f, 1e-2);
    EXPECT_EQ(explosions(), 4);
}

TEST_F(RoboTest, AQueuedStanceAfterTheWreckLeavesItWrecked)
{
    registerAnimations();
    testsupport::ScriptedRandomSource::install({0});
    RoboSprite* r = makeRobo();
    // A wrong answer queues guard, punch and stance; the right glove follows
    // at once and the robot is wrecked before the stance comes.
    r->counterattack(0.f);
    // The wreck starts at 0.2 s and its arms go 0.3 s later, at 0.5 s. Both queued steps, at 0.6 s
    // and 1.6 s, thus meet a robot without arms and must neither touch them nor change the head.
    run(0.2f);
    r->bakuhatsuAll();
    run(3.f); // arms gone at 0.5 s, punch at 0.6 s and stance at 1.6 s find none
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagAtama), "Robo_Atama30007"));
    EXPECT_EQ(r->getChildByTag(RoboSprite::kTagUdeMigi), nullptr);

    // A hit after the wreck flinches but brings no stance back.
    r->damage(10, 1, 0.f);
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagAtama), "Robo_Atama30001"));
    run(1.5f);
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagAtama), "Robo_Atama30001"));
    // On a wreck these two do nothing, while damage() still changed the head. The frame left by
    // the hit therefore stays.
    r->guard();
    r->kamae();
    EXPECT_TRUE(showsFrame(child(r, RoboSprite::kTagAtama), "Robo_Atama30001"));
}

TEST_F(RoboTest, MissingSheetsAndAnimationsNeverCrash)
{
    // No animations registered and no sheet for robot 4.
    RoboSprite* r = makeRobo(4);
    // Each pose asks for head and cat frames that robot 4 lacks, and for animations nobody
    // registered. The calls must pass over what they cannot find and still reach BoxerState_Down
    // at the end.
    r->kamae();
    r->guard();
    r->punch();
    r->damage(10, 3, 0.f);
    r->counterattack(0.1f);
    run(1.f);
    r->bakuhatsuAll();
    run(3.f);
    EXPECT_EQ(r->RoboState, BoxerState_Down);
    // The missing sheet is reported once, not at every pose.
    EXPECT_EQ(loggedCount("Robo_Atama4.plist"), 1);
    EXPECT_EQ(loggedCount("RoboNeko4.plist"), 1);
}

TEST_F(RoboTest, CatEscapesWithOneJumpAndHides)
{
    registerAnimations();
    RoboNekoSprite* c = RoboNekoSprite::create();
    c->initWithImage(3);
    scene->addChild(c);
    eng::Sprite* cat = child(c, RoboNekoSprite::kTagNeko);
    // The cat's battle animation starts on frame 04 and has moved to 05 by 0.8 s, which shows that
    // it plays rather than standing on one picture.
    c->fight();
    frames(1);
    EXPECT_TRUE(showsFrame(cat, "RoboNeko30004"));
    run(0.8f);
    EXPECT_TRUE(showsFrame(cat, "RoboNeko30005"));
    c->damage();
    EXPECT_EQ(cat->getActionByTag(RoboNekoSprite::kActionNeko), nullptr);
    EXPECT_TRUE(showsFrame(cat, "RoboNeko30003"));
    // An unknown name starts nothing, so no action is left under the tag and the picture stays as
    // it was.
    c->neko_anime("NoSuchAnimation");
    EXPECT_EQ(cat->getActionByTag(RoboNekoSprite::kActionNeko), nullptr);
    const eng::Vec2 at = cat->getPosition();
    c->escape();
    EXPECT_TRUE(showsFrame(cat, "RoboNeko30007"));
    // Brackets the end of the jump between 0.45 s and 0.55 s. The cat must stay visible until it
    // lands and be hidden only then.
    run(0.45f);
    EXPECT_TRUE(cat->isVisible());
    run(0.1f);
    EXPECT_FALSE(cat->isVisible());
    EXPECT_NEAR(cat->getPositionX(), at.x - 40.f, 1e-3);
    EXPECT_NEAR(cat->getPositionY(), at.y - 24.f, 1e-3);
}

} // namespace
