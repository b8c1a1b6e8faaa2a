// The scripted player against a small stage of its own: a question board and
// four answer gloves that take punches as the battle does.
#include "PlayerBot.hpp"

#include "DesktopOptions.hpp"

#include "core/Mondai.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/input/Touch.hpp"
#include "engine/scene/Layer.hpp"
#include "fighters/MondaiSprite.hpp"
#include "fighters/PunchSprite.hpp"
#include "tests/support/CoreFixture.hpp"

#include "engine/scene/Scene.hpp"

#include <algorithm>

namespace {

// Holds one question at a time and plays the battle's part towards the bot: ask sets up board and
// gloves, play runs the frames, and the touch listener turns the bot's taps into entries in
// punches. Tests then compare those entries with the bot's own record.
class PlayerBotStage : public testsupport::CoreTest {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override
    {
        CoreTest::SetUp();
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        // The roots are set before the cache is purged, so that lookups made under earlier roots
        // are not reused.
        fu.setResourceRoots({DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
        fu.purgeCachedEntries();
        eng::Director& d = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("test");
        // Frame and design resolution are equal, so the scale is 1 and window points can be
        // compared directly with node positions.
        view->setFrameSize(640.f, 1136.f);
        view->setDesignResolutionSize(640.f, 1136.f, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        d.runWithScene(scene);
        d.step(float(kDt));
    }

    void TearDown() override
    {
        // The touch callback captures this fixture, so it has to be gone before the fixture is.
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        CoreTest::TearDown();
    }

    // One question of the mode on a board, with its gloves dealt as the
    // battle deals them, and a listener that punches as the battle does.
    void ask(int mode, int course = 1)
    {
        // The mode must be set before the gloves are made, as IsSpellMode is asked below to choose
        // what they show.
        gm()->PlayMode = mode;
        gm()->CrsNum = course;
        q = Mondai::create();
        q->init(mode, course);
        board = MondaiSprite::create()->initWithImage(mode);
        board->setPosition(320.f, 900.f);
        board->setMondai(q.get());
        layer->addChild(board, 50, PlayerBot::kTagBoard);
        // Letters count from 1, so this deals answers for the first letter with the second as the
        // next one. Training keeps the answers that init gave it.
        if (mode != Mode_Training)
            q->SetKaitoPtn_ByMojiRetu(q->getMondaiMojiChar(1), q->getMondaiMojiChar(2));
        const eng::Vec2 rest[4] = {{110.f, 400.f}, {530.f, 400.f}, {120.f, 220.f}, {520.f, 220.f}};
        // Answers are numbered from 1 but tags from 0: the glove tagged kTagGlove + 0 carries
        // answer 1. A question with fewer than four answers gets fewer gloves.
        for (int i = 0; i < q->getKaitoCnt() && i < 4; ++i) {
            PunchSprite* p = PunchSprite::create();
            p->setMoji(q->getKaitoMoji(i + 1));
            p->SetKaitoNum(i + 1);
            gm()->IsSpellMode() ? p->showRunel() : p->showYomi();
            p->initWithImage(i % 2 ? 1 : 2, 0);
            p->setPosition(rest[i]);
            layer->addChild(p, 40, PlayerBot::kTagGlove + i);
        }
        auto* l = eng::EventListenerTouchOneByOne::create();
        // A touch has to be claimed here, or its end, which throws the punch, would not be
        // delivered.
        l->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
        l->onTouchEnded = [this](eng::Touch* t, eng::Event*) { punch(layer->convertToNodeSpace(t->getLocation())); };
        eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(l, layer);
    }

    // Takes a point in the layer's own space. The first glove in tag order whose box holds it
    // takes the punch, so one tap gives one entry even where boxes overlap.
    void punch(eng::Vec2 p)
    {
        for (int i = 0; i < 4; ++i) {
            auto* g = dynamic_cast<PunchSprite*>(layer->getChildByTag(PlayerBot::kTagGlove + i));
            if (!g || !g->getBoundingBox().containsPoint(p))
                continue;
            // The board judges the text and moves its target on after a right punch, so the new
            // deal below must read the targets after this call.
            const bool right = board->punchHit(PlayerBot::gloveText(g).c_str());
            punches.push_back({now, right});
            if (right && gm()->PlayMode != Mode_Training && !board->isClear()) {
                q->SetKaitoPtn_ByMojiRetu(board->TargetMojiRunel(), board->NextTargetMojiRunel());
                // The gloves stay where they are and only their text changes, looked up by the
                // answer number each was given in ask.
                for (int k = 0; k < 4; ++k)
                    if (auto* o = dynamic_cast<PunchSprite*>(layer->getChildByTag(PlayerBot::kTagGlove + k)))
                        o->ResetMoji(q->getKaitoMoji(o->KaitoNum()));
            }
            return;
        }
        punches.push_back({now, false, true});
    }

    // Runs the bot and the director as the headless runner does; with
    // `again`, a cleared question is followed by a new one at once.
    void play(PlayerBot& bot, double seconds, bool again = false)
    {
        // Adding 0.5 rounds to the nearest frame: 0.55 s is 33 frames and 5.01 s is 301.
        const long frames = long(seconds * 60.0 + 0.5);
        for (long k = 0; k < frames; ++k) {
            // The bot sees the frame's time before the director steps, and the clock moves last,
            // so a punch from either call is stamped with the time the bot was given.
            bot.onFrame(now);
            eng::Director::getInstance().step(float(kDt));
            // Multiplying the frame count avoids the rounding error a running sum would gather,
            // which the 1e-6 tolerances depend on.
            now = double(++frame) * kDt;
            if (again && board->isClear()) {
                clear();
                ask(gm()->PlayMode, gm()->CrsNum);
            }
        }
    }

    // The listener has to go with the nodes, since ask adds a new one and two would record a tap
    // twice. The board pointer must not be used afterwards until ask has replaced it.
    void clear()
    {
        layer->removeAllChildren();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
    }

    // The number of right punches that clears the question, with blanks taken off the letter
    // count.
    int letters() const { return q->getMondaiMojiCnt() - q->getMondaiKuhakuCnt(); }

    struct Punch {
        double time;
        bool right;
        bool missed = false; // no glove under the tap
    };
    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;
    // Keeps the question alive while the board works on it; board itself is a plain pointer to a
    // node the layer holds.
    eng::RefPtr<Mondai> q;
    MondaiSprite* board = nullptr;
    std::vector<Punch> punches;
    // Runs on across the bots and questions of one test, so timings are measured from a value
    // saved beforehand.
    double now = 0.0;
    long frame = 0;
};

PlayerBot make(const char* player, double delay = 0.5, std::uint32_t seed = 1)
{
    std::string error;
    auto p = PlayerBot::parse(player, error);
    // A fatal assertion cannot be used in a function that returns a value, so a bad name is
    // reported here and a default player stands in.
    EXPECT_TRUE(p) << error;
    return PlayerBot(p.value_or(PlayerBot::Player{}), delay, seed);
}

TEST(PlayerBotOption, PlayersAreNamedAndTheChanceIsAProbability)
{
    std::string error;
    // For refused texts the kind and chance are fillers and are not compared. The chance includes
    // both ends, 0 and 1, and names are case sensitive.
    struct Case {
        const char* text;
        bool ok;
        PlayerBot::Kind kind;
        double chance;
    } cases[] = {{"right", true, PlayerBot::Kind::Right, 1.0},      {"wrong", true, PlayerBot::Kind::Wrong, 0.0},
                 {"idle", true, PlayerBot::Kind::Idle, 0.0},        {"random:0.25", true, PlayerBot::Kind::Random, 0.25},
                 {"random:1", true, PlayerBot::Kind::Random, 1.0},  {"random:0", true, PlayerBot::Kind::Random, 0.0},
                 {"random:", false, {}, 0},  {"random:1.5", false, {}, 0}, {"random:-0.1", false, {}, 0},
                 {"random:x", false, {}, 0}, {"random:nan", false, {}, 0}, {"Right", false, {}, 0},
                 {"", false, {}, 0}};
    for (const Case& c : cases) {
        auto p = PlayerBot::parse(c.text, error);
        ASSERT_EQ(bool(p), c.ok) << c.text;
        if (p) {
            EXPECT_EQ(p->kind, c.kind) << c.text;
            EXPECT_DOUBLE_EQ(p->rightChance, c.chance) << c.text;
        } else {
            EXPECT_NE(error.find("--bot"), std::string::npos) << error;
        }
    }
}

TEST(PlayerBotOption, TheProgramTakesTheBotAndItsDelay)
{
    std::string error;
    const char* both[] = {"dorv_runel", "--headless", "--bot", "random:0.7", "--bot-delay", "0.25"};
    auto o = DesktopOptions::parse(6, both, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->bot, "random:0.7");
    EXPECT_DOUBLE_EQ(o->botDelay, 0.25);
    const char* plain[] = {"dorv_runel", "--bot", "right"};
    o = DesktopOptions::parse(3, plain, error);
    ASSERT_TRUE(o) << error;
    EXPECT_DOUBLE_EQ(o->botDelay, 0.5);
    // An argc of 1 hides the rest of the array from the parser, so this is a command line without
    // options.
    EXPECT_TRUE(DesktopOptions::parse(1, plain, error)->bot.empty());

    const std::vector<std::vector<const char*>> bad = {
        {"dorv_runel", "--bot", "left"}, {"dorv_runel", "--bot"}, {"dorv_runel", "--bot-delay", "-1"},
        {"dorv_runel", "--bot-delay", "soon"}};
    for (const auto& argv : bad) {
        EXPECT_FALSE(DesktopOptions::parse(int(argv.size()), argv.data(), error)) << argv.back();
        EXPECT_NE(error.find("--bot"), std::string::npos) << error;
    }
}

TEST_F(PlayerBotStage, TheRightPlayerClearsEachKindOfQuestionOneTapPerDelay)
{
    // Reading by Latin letters and by kana, spelling, and training letters.
    struct Case {
        int mode;
        bool kana;
    } cases[] = {{Mode_Challenge, false}, {Mode_Challenge, true}, {Mode_ChallengeSpell, false},
                 {Mode_Training, false},  {Mode_TimeAttack, true}, {Mode_StreetSpell, false}};
    for (const Case& c : cases) {
        c.kana ? gm()->setYomiMoji_Kana() : gm()->setYomiMoji_Roma();
        ask(c.mode);
        punches.clear();
        const double start = now;
        PlayerBot bot = make("right", 0.4);
        // The extra second leaves room for two more taps at this delay, so the exact count below
        // also shows that the bot stops once the board is clear.
        play(bot, 0.4 * letters() + 1.0);
        EXPECT_TRUE(board->isClear()) << c.mode;
        ASSERT_EQ(int(punches.size()), letters()) << c.mode;
        for (std::size_t i = 0; i < punches.size(); ++i) {
            EXPECT_TRUE(punches[i].right) << c.mode << " tap " << i;
            // A full delay passes before the first tap as well: the taps fall at 0.4, 0.8 and 1.2
            // s.
            EXPECT_NEAR(punches[i].time - start, 0.4 * double(i + 1), 1e-6) << c.mode;
        }
        clear();
    }
}

TEST_F(PlayerBotStage, TheWrongPlayerAlwaysMissesAndTheIdleOneNeverTaps)
{
    ask(Mode_Challenge, 2);
    PlayerBot idle = make("idle", 0.1);
    play(idle, 3.0);
    EXPECT_TRUE(punches.empty());
    EXPECT_TRUE(idle.taps().empty());

    PlayerBot wrong = make("wrong", 0.3);
    // The tenth tap falls exactly 3.0 s after the start, which is frame 180 counted from 0. The
    // extra 0.01 s rounds the run up to 181 frames so that this frame is included.
    play(wrong, 3.01);
    ASSERT_EQ(punches.size(), 10u);
    for (const Punch& p : punches) {
        EXPECT_FALSE(p.right);
        EXPECT_FALSE(p.missed); // it always hits a glove
    }
    // Wrong punches leave the target on the first letter.
    EXPECT_EQ(board->TargetIndex, 0u);
}

TEST_F(PlayerBotStage, TheRandomPlayerIsRightAsOftenAsAskedAndSeedsRepeat)
{
    auto rights = [](const PlayerBot& b) {
        std::string s;
        for (const PlayerBot::Tap& t : b.taps())
            s += t.right ? 'R' : 'w';
        return s;
    };
    ask(Mode_ChallengeNoLimit, 3);
    // Only wrong punches keep the question live: random:0 and a long run.
    PlayerBot never = make("random:0", 0.05);
    // A delay of 0.05 s is 3 frames, so 301 frames hold exactly 100 taps, the last on frame 300.
    play(never, 5.01);
    EXPECT_EQ(rights(never), std::string(100, 'w'));

    // With chance 0.5 the mix differs by seed and repeats with it.
    auto mix = [&](std::uint32_t seed) {
        clear();
        ask(Mode_ChallengeNoLimit, 3);
        PlayerBot b = make("random:0.5", 0.05, seed);
        // Each call plays one frame, so the run stops as soon as there are 40 taps. At 3 frames a
        // tap that takes about 120 frames; the limit of 600 ends the loop if the bot stalls.
        for (int k = 0; k < 600 && b.taps().size() < 40; ++k)
            play(b, kDt, true);
        EXPECT_EQ(b.taps().size(), 40u);
        return rights(b);
    };
    const std::string five = mix(5);
    EXPECT_EQ(mix(5), five);
    EXPECT_NE(mix(99), five);
    const auto right = std::count(five.begin(), five.end(), 'R');
    // Wide bounds around the expected 20 of 40, enough to catch a chance that is ignored.
    EXPECT_GT(right, 10);
    EXPECT_LT(right, 30);
}

TEST_F(PlayerBotStage, ItTapsOnlyWhileGlovesAcceptAndWaitsAgainForEachNewChance)
{
    ask(Mode_Challenge, 1);
    // These references keep the gloves alive while they are off the layer.
    std::vector<eng::RefPtr<eng::Node>> gloves;
    for (int i = 0; i < 4; ++i) {
        gloves.emplace_back(layer->getChildByTag(PlayerBot::kTagGlove + i));
        gloves.back()->removeFromParent();
    }
    PlayerBot bot = make("right", 0.5);
    play(bot, 2.0); // a board without gloves: nothing to punch
    EXPECT_TRUE(punches.empty());
    for (int i = 0; i < 4; ++i)
        layer->addChild(gloves[i].get(), 40, PlayerBot::kTagGlove + i);
    const double dealt = now;
    // Shorter than the 0.5 s delay, so the bot is still waiting when the gloves go.
    play(bot, 0.3);
    for (int i = 0; i < 4; ++i) // taken away before the wait is over
        gloves[i]->removeFromParent();
    play(bot, 1.0);
    EXPECT_TRUE(punches.empty());
    for (int i = 0; i < 4; ++i)
        layer->addChild(gloves[i].get(), 40, PlayerBot::kTagGlove + i);
    const double back = now;
    play(bot, 0.55);
    ASSERT_EQ(punches.size(), 1u);
    // The wait starts afresh when the gloves return. Had the earlier 0.3 s been kept, the tap
    // would have come at back + 0.2.
    EXPECT_NEAR(punches[0].time, back + 0.5, 1e-6);
    EXPECT_GT(punches[0].time, dealt + 0.5);
}

TEST_F(PlayerBotStage, ItTapsOnlyAGloveAtRestInTheWindowUnderAReadableBoardAndWaitsFromThen)
{
    ask(Mode_Challenge, 1);
    PlayerBot bot = make("right", 0.5);
    // A board still fading in cannot be read.
    board->setOpacity(254);
    // Twice the delay, so a bot that ignored the opacity, one step below full, would have tapped
    // by now.
    play(bot, 1.0);
    EXPECT_TRUE(punches.empty());
    board->setOpacity(255);
    // Every glove off the window's edge, then sliding in for 0.3 s.
    std::vector<eng::Vec2> rest;
    for (int i = 0; i < 4; ++i) {
        eng::Node* g = layer->getChildByTag(PlayerBot::kTagGlove + i);
        rest.push_back(g->getPosition());
        // Moves the gloves 400 out to their own side of a 640 wide window: 110 becomes -290 and
        // 530 becomes 930.
        g->setPosition(g->getPositionX() + (i % 2 ? 400.f : -400.f), g->getPositionY());
    }
    play(bot, 1.0);
    EXPECT_TRUE(punches.empty());
    for (int i = 0; i < 4; ++i)
        layer->getChildByTag(PlayerBot::kTagGlove + i)->runAction(eng::MoveTo::create(0.3f, rest[std::size_t(i)]));
    const double slide = now;
    // The tap is due 0.8 s after the slide begins and a second one at about 1.3 s, so one second
    // holds exactly one.
    play(bot, 1.0);
    ASSERT_EQ(punches.size(), 1u);
    EXPECT_TRUE(punches[0].right);
    // In place from the last frame of the slide; the delay counts from there.
    EXPECT_NEAR(punches[0].time, slide + 0.3 + 0.5, kDt + 1e-6);
    // The frame of tolerance above applies to lateness alone; a tap before the gloves have come to
    // rest and the delay has passed fails here.
    EXPECT_GE(punches[0].time, slide + 0.3 + 0.5 - 1e-6);
}

TEST_F(PlayerBotStage, ItTapsTheGlovesCentreWhereverTheStageHasMoved)
{
    // The battle shakes its layer; the tap still lands on the glove's centre.
    ask(Mode_Challenge, 1);
    layer->setPosition(0.f, 11.f);
    PlayerBot bot = make("right", 0.2);
    play(bot, 0.25);
    ASSERT_EQ(bot.taps().size(), 1u);
    ASSERT_EQ(punches.size(), 1u);
    EXPECT_TRUE(punches[0].right);
    const eng::Node* g = layer->getChildByTag(bot.taps()[0].gloveTag);
    ASSERT_NE(g, nullptr);
    // The bot reports a window point, so it includes the layer's shift of 11, while the glove's
    // own position does not.
    EXPECT_EQ(bot.taps()[0].at, eng::Vec2(g->getPositionX(), g->getPositionY() + 11.f));
}

TEST_F(PlayerBotStage, ABoardBeingClearedOrMissingIsNoChance)
{
    // An old, cleared board leaving beside the new one: the bot reads the new one.
    ask(Mode_Challenge, 1);
    MondaiSprite* first = board;
    PlayerBot bot = make("right", 0.1);
    // The 0.05 s on top lets the last tap's frame run: with three letters the tap is due at 0.3 s
    // and play goes on to 0.35 s.
    play(bot, 0.1 * letters() + 0.05);
    ASSERT_TRUE(first->isClear());
    const std::size_t before = punches.size();
    play(bot, 1.0);
    EXPECT_EQ(punches.size(), before); // a clear board: nothing due

    EXPECT_FALSE(PlayerBot::look(nullptr).accepting());
    // The scene still has its gloves here, but the board in it is clear.
    EXPECT_FALSE(PlayerBot::look(scene).accepting());
    auto second = eng::RefPtr<Mondai>(Mondai::create());
    second->init(Mode_Challenge, 1);
    MondaiSprite* next = MondaiSprite::create()->initWithImage(Mode_Challenge);
    next->setMondai(second.get());
    // Shares its tag with the cleared board, which was added earlier and is still on the layer, so
    // look cannot simply take the first node with that tag. The first question's gloves are still
    // there to be punched.
    layer->addChild(next, 50, PlayerBot::kTagBoard);
    const PlayerBot::Sight s = PlayerBot::look(scene);
    EXPECT_EQ(s.board, next);
    EXPECT_TRUE(s.accepting());
}

} // namespace
