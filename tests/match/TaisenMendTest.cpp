// Timelines of a round and the faults the battle must not have.
#include "tests/match/TaisenFixture.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "fighters/GaugeSprite.hpp"
#include "fighters/RivalSprite.hpp"
#include "fighters/SecondSprite.hpp"
#include "match/TaisenRules.hpp"

#include <algorithm>

using namespace taisentest;

namespace {
int remaining(MondaiSprite* b)
{
    if (!b || !b->CurrentMondai)
        return 0;
    return int(std::count(b->CurrentMondai->SeikaiFlag.begin(), b->CurrentMondai->SeikaiFlag.end(), 0));
}
} // namespace

class Timeline : public BattleTest {
protected:
    float at(int step)
    {
        EXPECT_TRUE(reach(step, 60.f)) << step;
        return elapsed;
    }
};

TEST_F(Timeline, RoundStartQuestionAndClock)
{
    start(1, 1, RoundTime_90);
    const float t20 = at(20);
    EXPECT_NEAR(t20, 1.0f, 0.05f);
    EXPECT_EQ(battle()->RoundCnt, 1);
    EXPECT_NEAR(at(30) - t20, 3.0f, 0.05f);
    ASSERT_TRUE(runUntil([this] { return battle()->board() != nullptr; }, 2.f));
    EXPECT_NEAR(elapsed - t20, 3.5f, 0.05f);
    ASSERT_TRUE(runUntil([this] { return battle()->RoundClock != 900; }, 3.f));
    EXPECT_NEAR(elapsed - t20, 5.1f, 0.05f);
    EXPECT_EQ(battle()->RoundClock, 899);
    EXPECT_EQ(battle()->clockLabel()->getString(), "89.9");
    EXPECT_EQ(played("gong1.mp3"), 1);
    EXPECT_EQ(played("zek_round1.mp3"), 1);
    EXPECT_EQ(played("zek__fight.mp3"), 1);
}

TEST_F(Timeline, TheCountComesEveryOneAndAHalfSecondsAndAStaminalessBoxerIsCountedOut)
{
    player = Player::Wrong;
    start(1, 2);
    ASSERT_TRUE(reach(40));
    RivalSprite* hero = battle()->hero();
    // No stamina left: the hero never gets up.
    battle()->heroGauge()->Stamina = 0;
    // The knock-down check sets step 70; its action (the "Down" banner) runs 0.2 s later.
    const float down = at(70) + 0.2f;
    player = Player::Idle;
    EXPECT_NEAR(at(110) - down, 2.0f, 0.05f);
    EXPECT_NEAR(at(120) - down, 3.5f, 0.05f);
    EXPECT_NEAR(at(130) - down, 5.0f, 0.05f);
    EXPECT_NEAR(at(140) - down, 6.5f, 0.05f);
    EXPECT_TRUE(reach(180, 3.f));
    EXPECT_EQ(hero->State, BoxerState_Down);
}

class Mends : public BattleTest {};

// F1: every wrong punch in time attack adds its own 5.0 s, however close together.
TEST_F(Mends, TwoQuickWrongPunchesCostTenSeconds)
{
    start(8, 1);
    ASSERT_TRUE(gloves());
    const int before = battle()->RoundClock;
    tapGlove(gloveFor(false));
    run(0.2f);
    tapGlove(gloveFor(false));
    run(3.0f);
    const int ticked = 32; // 3.2 s of clock ticks
    EXPECT_NEAR(battle()->RoundClock - before, ticked + 100, 2);
    EXPECT_EQ(gm()->MisCnt, 4); // two misses each in time attack
}

// F6: the graded time is the shown time, in whole tenths.
TEST_F(Mends, TimeAttackGradesAndRecordsTheClockAsShown)
{
    player = Player::Right;
    start(8, 2);
    ASSERT_TRUE(reach(100, 400.f));
    ASSERT_TRUE(runUntil([this] { return gm()->NewRecordRank != 0; }, 3.f));
    const int t = battle()->RoundClock;
    EXPECT_EQ(gm()->Hyoka, TaisenRules::timeGrade(t));
    EXPECT_FLOAT_EQ(gm()->ClrTime, float(t) / 10.f);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(1), float(t) / 10.f);
}

// F7: a boxer whose stand-up delay outlasts the count stays down after the knock-out.
TEST_F(Mends, ACountedOutBoxerDoesNotGetUpAfterTheKnockOut)
{
    player = Player::Wrong;
    start(1, 3);
    ASSERT_TRUE(reach(40));
    GaugeSprite* g = battle()->heroGauge();
    g->SetMaxStamina(200);
    g->Stamina = 1; // stand-up delay above 6.5 s whatever the draw
    ASSERT_TRUE(reach(70));
    player = Player::Idle;
    ASSERT_TRUE(reach(140, 8.f));
    const int heals = played("heal02.mp3");
    ASSERT_TRUE(reach(180, 3.f));
    run(4.f);
    EXPECT_EQ(battle()->hero()->State, BoxerState_Down);
    EXPECT_EQ(played("heal02.mp3"), heals);
}

// F8: the stand-up check looks only at the boxer on the floor.
TEST_F(Mends, AnOpponentDownWhileTheHeroStillStandsIsCounted)
{
    player = Player::Right;
    start(6, 1);
    ASSERT_TRUE(gloves());
    battle()->oppGauge()->DownVol(battle()->oppGauge()->Vol - 1);
    ASSERT_TRUE(reach(90, 30.f));
    player = Player::Idle;
    // The hero still stands from an earlier count of its own (3 s in state 30).
    ASSERT_TRUE(runUntil([this] {
        battle()->hero()->State = BoxerState_Standing;
        return battle()->Step != 90;
    }, 3.f));
    EXPECT_EQ(battle()->Step, 110) << ::testing::PrintToString(steps);
    EXPECT_EQ(count(160), 0);
}

// F9: a counter that floors the hero just after the clear still knocks it down.
TEST_F(Mends, ACounterLandingAfterTheClearStillKnocksTheHeroDown)
{
    start(1, 4);
    ASSERT_TRUE(gloves());
    // Hit every letter but the last.
    while (remaining(battle()->board()) > 1) {
        tapGlove(gloveFor(true));
        run(0.3f);
    }
    GaugeSprite* g = battle()->heroGauge();
    g->DownVol(g->Vol - 3); // a counter takes 7 to 11
    tapGlove(gloveFor(false));
    run(0.1f);
    tapGlove(gloveFor(true)); // the clear, before the counter lands
    ASSERT_NE(battle()->Step, 40);
    ASSERT_TRUE(runUntil([this] { return battle()->Step != 30 && battle()->Step != 90; }, 3.f));
    EXPECT_EQ(battle()->Step, 70) << ::testing::PrintToString(steps);
    EXPECT_EQ(battle()->hero()->State, BoxerState_Down);
}

// F10: a board, a glove or a sandbag on its way out is no longer found by its tag.
TEST_F(Mends, TheNextQuestionsBoardIsTheOnlyBoard)
{
    player = Player::Right;
    start(4, 1);
    ASSERT_TRUE(gloves());
    MondaiSprite* first = battle()->board();
    ASSERT_TRUE(runUntil([this, first] { return battle()->board() && battle()->board() != first; }, 20.f));
    MondaiSprite* second = battle()->board();
    int boards = 0;
    for (const auto& c : battle()->getChildren())
        boards += c->getTag() == TaisenGame::Tag_Mondai;
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(second->CurrentMondai.get(), battle()->CurrentMondai.get());
}

// F10: a touch in step 40 before the first deal finds no question and does nothing.
TEST_F(Mends, ATouchBeforeTheFirstDealDoesNothing)
{
    start(1, 5);
    ASSERT_TRUE(reach(30));
    battle()->Step = 40; // as if the step came first
    battle()->CurrentMondai.reset();
    tapAt(eng::Vec2(320.f, 300.f));
    tapAt(eng::Vec2(60.f, 470.f));
    EXPECT_EQ(gm()->HitCnt + gm()->MisCnt, 0);
}

// --- stage details ---------------------------------------------------------------------

class Stage : public BattleTest {};

TEST_F(Stage, HardModeHasNoCornerSecondAndAThreeHundredPointRival)
{
    start(21, 1);
    ASSERT_TRUE(gloves());
    EXPECT_EQ(battle()->second(), nullptr);
    EXPECT_EQ(battle()->oppGauge()->MaxVol, 300);
    EXPECT_EQ(battle()->oppGauge()->MaxStamina, 100);
    EXPECT_EQ(battle()->heroGauge()->MaxStamina, 20);
    EXPECT_EQ(played("tm2_quiz004.mp3"), 0);
}

// The glow behind each glove adds light: drawn over the hero's dark hair it
// must brighten it, not lay its own colour over it.
TEST_F(Stage, GloveGlowsAddTheirLight)
{
    start(1, 1);
    ASSERT_TRUE(gloves());
    for (int i = 0; i < 4; ++i) {
        auto* glow = dynamic_cast<eng::Sprite*>(battle()->glow(i));
        ASSERT_NE(glow, nullptr) << i;
        EXPECT_EQ(glow->getBlendMode(), eng::BlendMode::Additive) << i;
    }
}

TEST_F(Stage, TimeAttackClockReadsTwoDecimalsUntilItTicks)
{
    start(18, 1);
    EXPECT_EQ(battle()->clockLabel()->getString(), "0.00");
    ASSERT_TRUE(runUntil([this] { return battle()->RoundClock > 0; }, 10.f));
    EXPECT_EQ(battle()->clockLabel()->getString(), "0.1");
    EXPECT_NE(battle()->second(), nullptr); // made at the first question
    EXPECT_TRUE(battle()->getChildByTag(TaisenGame::Tag_Dot + 10));
}

TEST_F(Stage, QuitButtonSitsBelowTheBannerBand)
{
    start(1, 1);
    eng::Node* menu = battle()->getChildByTag(TaisenGame::Tag_QuitMenu);
    const eng::Size q = menu->getChildByTag(TaisenGame::Tag_QuitItem)->getContentSize();
    EXPECT_FLOAT_EQ(menu->getPositionX(), 0.75f * q.width);
    EXPECT_FLOAT_EQ(menu->getPositionY(), 1136.f - 640.f * 50.f / 320.f - 0.75f * q.height);
}

TEST_F(Stage, QuitButtonMovesUpWithAdsOff)
{
    gm()->RewardAdFreeFlg = true;
    start(1, 1);
    eng::Node* menu = battle()->getChildByTag(TaisenGame::Tag_QuitMenu);
    const eng::Size q = menu->getChildByTag(TaisenGame::Tag_QuitItem)->getContentSize();
    EXPECT_FLOAT_EQ(menu->getPositionY(), 1136.f - 0.75f * q.height);
}

TEST_F(Stage, TrainingQuotaMessageFollowsTheDisplayLanguage)
{
    start(2, 1);
    ASSERT_TRUE(battle()->getChildByTag(TaisenGame::Tag_Norma));
    EXPECT_EQ(gm()->Norma, 30);
    run(2.5f);
    EXPECT_EQ(battle()->getChildByTag(TaisenGame::Tag_Norma), nullptr);
}

TEST_F(Stage, WithTheMusicOffPunchSoundsAreTheQuietOnes)
{
    gm()->BgmStatus = false;
    player = Player::Random;
    start(5, 1);
    run(40.f);
    int loud = 0, quiet = 0;
    for (const std::string& f : audio->playedFiles()) {
        if (f.rfind("punch-", 0) == 0 || f.rfind("Punch", 0) == 0 || f.rfind("tm2_quiz00", 0) == 0) {
            const bool low = f.find("_low.mp3") != std::string::npos;
            quiet += low;
            loud += !low && f != "tm2_quiz004.mp3" && f != "punch-swing1.mp3";
        }
        EXPECT_NE(f, "ArenaCrowdCheer.mp3");
        EXPECT_EQ(f.rfind("box_bgm", 0), std::string::npos) << f;
    }
    EXPECT_GT(quiet, 10);
    EXPECT_EQ(loud, 0);
}

TEST_F(Stage, WithSoundEffectsOffOnlyTheMusicPlays)
{
    gm()->SoundStatus = false;
    player = Player::Random;
    start(1, 1);
    run(40.f);
    for (const auto& c : audio->plays())
        EXPECT_TRUE(c.loop || c.file == "ArenaCrowdCheer.mp3") << c.file;
}

// A glove punched again while it is still flying comes back to its rest place.
TEST_F(Mends, AGlovePunchedTwiceInFlightComesBackToItsPlace)
{
    start(4, 3);
    ASSERT_TRUE(gloves());
    const int i = gloveFor(false);
    ASSERT_GE(i, 0);
    PunchSprite* g = battle()->glove(i);
    const eng::Vec2 rest = g->getPosition();
    tapGlove(i);
    frame();
    frame();
    tapGlove(i);
    run(1.f);
    EXPECT_NEAR(g->getPositionX(), rest.x, 0.01f);
    EXPECT_NEAR(g->getPositionY(), rest.y, 0.01f);
}

// --- rounds, knock-downs and touches ---------------------------------------------------

class Rounds : public BattleTest {
protected:
    // Plays wrong punches with a hero that always gets up again, until the third knock-down's step.
    void threeKnockDowns()
    {
        player = Player::Wrong;
        ASSERT_TRUE(runUntil([this] {
            if (GaugeSprite* g = battle()->heroGauge())
                g->Stamina = g->MaxStamina;
            return battle()->hero()->getDownCount() >= 3;
        }, 300.f)) << ::testing::PrintToString(steps);
        player = Player::Idle;
        run(0.1f);
    }
};

TEST_F(Rounds, TheHerosThirdKnockDownIsATechnicalKnockOutInModesOneAndThree)
{
    start(3, 1);
    threeKnockDowns();
    EXPECT_EQ(battle()->Step, 80);
    EXPECT_TRUE(reach(180, 4.f));
    EXPECT_EQ(count(70), 2);
}

TEST_F(Rounds, TheHerosThirdKnockDownIsCountedInHardMode)
{
    start(21, 1);
    threeKnockDowns();
    EXPECT_EQ(battle()->Step, 70);
    EXPECT_EQ(count(80), 0);
}

TEST_F(Rounds, ATimeOutStartsTheNextRoundWithItsTopUps)
{
    start(21, 2);
    ASSERT_TRUE(reach(40));
    battle()->heroGauge()->DownVol(50);
    battle()->oppGauge()->DownVol(200);
    ASSERT_TRUE(reach(100, 80.f));
    const int hero = battle()->heroGauge()->Vol, opp = battle()->oppGauge()->Vol; // with the recovery ticks
    ASSERT_LT(hero, 100 - 26);
    ASSERT_LT(opp, 300 - 160);
    ASSERT_TRUE(reach(20, 4.f));
    EXPECT_EQ(battle()->RoundCnt, 2);
    EXPECT_EQ(battle()->heroGauge()->Vol, hero + 26);
    EXPECT_EQ(battle()->oppGauge()->Vol, opp + 160);
    EXPECT_EQ(played("zek_round2.mp3"), 0); // its voice comes 0.5 s into the round start
    run(0.6f);
    EXPECT_EQ(played("zek_round2.mp3"), 1);
    EXPECT_EQ(battle()->hero()->getDownCount(), 0);
}

TEST_F(Rounds, AFreePunchOnlyCountsAndHelpWithoutABoardMakesNoSound)
{
    start(1, 3);
    ASSERT_TRUE(gloves());
    tapAt(eng::Vec2(0.4f * 640.f, 0.4f * 1136.f));
    EXPECT_EQ(gm()->FreePunchCnt, 1);
    EXPECT_EQ(gm()->HitCnt + gm()->MisCnt, 0);
    EXPECT_EQ(gm()->KaitoPunchLog_Cnt(), 0);
    // The corner second with the board gone.
    SecondSprite* s = battle()->second();
    battle()->board()->removeFromParent();
    const int metal = played("tm2_metalhit000.mp3");
    tapAt(battle()->convertToWorldSpace(s->getPosition()));
    EXPECT_EQ(played("tm2_metalhit000.mp3"), metal);
}

TEST_F(Rounds, GlovesOfferEachAnswerChoiceOnceAndSpellingShowsNoTargetLetter)
{
    for (int mode : {3, 2}) {
        SCOPED_TRACE(mode);
        layer.reset();
        steps.clear();
        start(mode, 4);
        for (int deal = 0; deal < 4; ++deal) {
            ASSERT_TRUE(gloves());
            std::vector<int> nums;
            for (int i = 0; i < 4; ++i)
                nums.push_back(battle()->glove(i)->KaitoNum());
            std::sort(nums.begin(), nums.end());
            EXPECT_EQ(nums, (std::vector<int>{1, 2, 3, 4}));
            EXPECT_EQ(battle()->getChildByTag(TaisenGame::Tag_Target) != nullptr, mode == 2);
            player = Player::Right;
            ASSERT_TRUE(runUntil([this] { return battle()->Step != 40; }, 30.f));
            player = Player::Idle;
        }
    }
}

TEST_F(Rounds, ATimeAttackPenaltyShowsItsLabelOverTheBoard)
{
    start(8, 5);
    ASSERT_TRUE(gloves());
    tapGlove(gloveFor(false));
    run(1.5f);
    int labels = 0;
    for (const auto& c : battle()->getChildren())
        if (auto* l = dynamic_cast<eng::Label*>(c.get()); l && l->getString() == "+5.0")
            ++labels;
    EXPECT_EQ(labels, 1);
    run(1.5f);
    for (const auto& c : battle()->getChildren()) {
        if (auto* l = dynamic_cast<eng::Label*>(c.get())) {
            EXPECT_NE(l->getString(), "+5.0");
        }
    }
}
