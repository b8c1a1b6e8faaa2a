// The battle's tables and formulas.
#include "match/TaisenRules.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

using namespace TaisenRules;

namespace {
// The twelve modes that the group table puts in a group other than None. The static_assert in the
// wrong-punch test ties its row count to this list, so a mode added here needs a row there too.
const int kModes[] = {1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 18, 21};
}

TEST(TaisenRules, ModeGroupsAndWhatEachGroupHas)
{
    // Rows are filled by position: the seven flags follow the order of this declaration, and
    // swapping two of them would still compile.
    struct Row {
        int mode;
        Group group;
        bool boxing, spell, up, quota, second, heroTko, oppTko;
        Menu menu;
        int courses;
    };
    // Mode 21 is the odd one in Challenge: it has no second at the start and no TKO of the hero,
    // yet keeps the TKO of the opponent. Modes 101 and 0 stand for numbers without a battle, which
    // must give None and no courses.
    const Row rows[] = {
        {1, Group::Challenge, true, false, false, false, true, true, true, Menu::Challenge, 15},
        {3, Group::Challenge, true, true, false, false, true, true, true, Menu::Challenge, 15},
        {21, Group::Challenge, true, false, false, false, false, false, true, Menu::Challenge, 15},
        {6, Group::NoLimit, true, false, true, false, true, false, false, Menu::Challenge, 15},
        {7, Group::NoLimit, true, true, true, false, true, false, false, Menu::Challenge, 15},
        {2, Group::Training, false, false, false, true, false, false, false, Menu::Training, 45},
        {4, Group::Sparring, false, false, false, true, true, false, false, Menu::Sparring, 21},
        {14, Group::Sparring, false, true, false, true, true, false, false, Menu::Sparring, 21},
        {5, Group::Street, false, false, false, true, true, false, false, Menu::Street, 6},
        {15, Group::Street, false, true, false, true, true, false, false, Menu::Street, 6},
        {8, Group::TimeAttack, false, false, true, false, false, false, false, Menu::Challenge, 15},
        {18, Group::TimeAttack, false, true, true, false, false, false, false, Menu::Challenge, 15},
        {101, Group::None, false, false, false, false, false, false, false, Menu::None, 0},
        {0, Group::None, false, false, false, false, false, false, false, Menu::None, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        EXPECT_EQ(groupOf(r.mode), r.group);
        EXPECT_EQ(isPlayMode(r.mode), r.group != Group::None);
        EXPECT_EQ(isBoxing(r.mode), r.boxing);
        EXPECT_EQ(isSpell(r.mode), r.spell);
        EXPECT_EQ(countsUp(r.mode), r.up);
        EXPECT_EQ(isQuotaMode(r.mode), r.quota);
        EXPECT_EQ(hasSecondAtStart(r.mode), r.second);
        EXPECT_EQ(heroTkoOnThirdDown(r.mode), r.heroTko);
        EXPECT_EQ(opponentTkoOnThirdDown(r.mode), r.oppTko);
        EXPECT_EQ(returnMenu(r.mode), r.menu);
        // The 45 passed in comes back only for mode 2; the other groups have fixed counts of 15,
        // 21 or 6, and a mode without a battle has 0.
        EXPECT_EQ(courseCount(r.mode, 45), r.courses);
    }
}

TEST(TaisenRules, StepTableWaitsAndNextSteps)
{
    // A next of -1 means the table names no following step, and a wait of -1 means it names no
    // wait. Step 100 has a wait but no next step, because the outcome of a time out depends on
    // mode, round and hits (see stepAfterTimeOut).
    struct Row {
        int step, next, wait;
    };
    // Waits are in tenths of a second. In mode 1 the path 10, 20, 30 to the question at 40 takes
    // 10 + 30 + 5 = 45 tenths, or 4.5 s.
    const Row rows[] = {
        {10, 20, 10}, {20, 30, 30}, {30, 40, 5}, {40, -1, -1}, {70, 110, 20}, {80, 180, 30},
        {90, 110, 20}, {100, -1, 30}, {105, 30, 20}, {108, 30, 20}, {110, 120, 15}, {120, 130, 15},
        {130, 140, 15}, {140, -1, 20}, {150, 190, 20}, {160, 30, 5}, {170, 30, 5}, {180, 220, 10},
        {190, 220, 30}, {200, 220, 30}, {210, 220, 30}, {220, -1, -1}, {50, -1, -1}, {0, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        EXPECT_EQ(stepRow(r.step, 1).next, r.next);
        EXPECT_EQ(stepRow(r.step, 1).waitTenths, r.wait);
    }
    EXPECT_EQ(stepRow(10, 2).waitTenths, 20); // training shows its quota first
    // The unknown step 50 gives the same -1, -1 row as the real steps 40 and 220, so only
    // isKnownStep can tell them apart.
    EXPECT_FALSE(isKnownStep(50));
    EXPECT_TRUE(isKnownStep(40));
    EXPECT_TRUE(isKnownStep(220));
}

TEST(TaisenRules, ClockInWholeTenths)
{
    // Seconds become tenths where the clock counts down. Modes 6 and 18 count up, so they start at
    // 0 whatever round time is passed.
    EXPECT_EQ(roundTimeTenths(120, 1), 1200);
    EXPECT_EQ(roundTimeTenths(30, 2), 300);
    EXPECT_EQ(roundTimeTenths(120, 6), 0);
    EXPECT_EQ(roundTimeTenths(120, 18), 0);
    // The clock stops at both ends: counting down it stays at 0, counting up it stays at 9999.
    EXPECT_EQ(tickClock(1, 1), 0);
    EXPECT_EQ(tickClock(0, 1), 0);
    EXPECT_EQ(tickClock(9998, 8), 9999);
    EXPECT_EQ(tickClock(9999, 8), 9999);
    // 900 ticks are exactly 90.0 s: the grade sees what the clock shows.
    int t = 0;
    // Adding 0.1 as a float 900 times could drift off 90.0. The grade changes exactly at 900
    // tenths, so such a drift could show one time and grade another.
    for (int i = 0; i < 900; ++i)
        t = tickClock(t, 8);
    EXPECT_EQ(clockText(t), "90.0");
    EXPECT_EQ(timeGrade(t), 2);
    EXPECT_EQ(clockText(0), "0.0");
    EXPECT_EQ(clockText(1199), "119.9");
    EXPECT_EQ(clockText(9999), "999.9");
}

TEST(TaisenRules, PunchPowerFlightTimeAndSide)
{
    // Each limit belongs to the weaker band: 0.4999 still gives 10, but 0.5 gives 6, 1.0 gives 3
    // and 2.0 gives 2, with no further drop up to 30.
    const std::pair<double, int> power[] = {{0.0, 10}, {0.4, 10}, {0.4999, 10}, {0.5, 6}, {0.99, 6},
                                            {1.0, 3},  {1.99, 3}, {2.0, 2},     {30.0, 2}};
    for (const auto& [r, w] : power)
        EXPECT_EQ(punchPower(r), w) << r;
    // Mode 21 weakens a punch by one here (10 to 9, 2 to 1), mode 2 turns 6 into 18, and mode 1
    // leaves the power as it is.
    EXPECT_EQ(powerForMode(10, 21), 9);
    EXPECT_EQ(powerForMode(2, 21), 1);
    EXPECT_EQ(powerForMode(6, 2), 18);
    EXPECT_EQ(powerForMode(6, 1), 6);
    // The row is the number passed in and the column the flag, false first. Numbers 1 to 6 share
    // times in pairs; 0 and 7 lie outside and give no flight time.
    const float flight[][2] = {{0.f, 0.f}, {0.03f, 0.06f}, {0.03f, 0.06f}, {0.06f, 0.10f}, {0.06f, 0.10f},
                               {0.10f, 0.15f}, {0.10f, 0.15f}, {0.f, 0.f}};
    for (int n = 0; n <= 7; ++n) {
        EXPECT_FLOAT_EQ(flightTime(n, false), flight[n][0]) << n;
        EXPECT_FLOAT_EQ(flightTime(n, true), flight[n][1]) << n;
    }
    // The comparison is strict: on a width of 640, a touch exactly at the middle, 320, counts as
    // side 2.
    EXPECT_EQ(punchSide(321.f, 640.f), 1);
    EXPECT_EQ(punchSide(320.f, 640.f), 2);
    for (int m : kModes)
        EXPECT_EQ(missesPerWrong(m), (m == 4 || m == 14 || m == 8 || m == 18) ? 2 : 1) << m;
}

TEST(TaisenRules, WrongPunchAnswerAndHelpByMode)
{
    struct Row {
        int mode;
        WrongAnswer wrong;
        bool counterCosts; // the rival's counter takes health
        Help help;
    };
    // The costs column cannot be derived from the kind of answer: modes 5 and 15 counter like mode
    // 1 but take no health. The help does follow the spell flag: spell modes show the reading, the
    // others the meaning, and training nothing.
    const Row rows[] = {
        {1, WrongAnswer::Counter, true, Help::Meaning},      {2, WrongAnswer::Sounds, false, Help::None},
        {3, WrongAnswer::Counter, true, Help::Reading},      {4, WrongAnswer::Guard, false, Help::Meaning},
        {5, WrongAnswer::Counter, false, Help::Meaning},     {6, WrongAnswer::Counter, true, Help::Meaning},
        {7, WrongAnswer::Counter, true, Help::Reading},      {8, WrongAnswer::RoboCounter, false, Help::Meaning},
        {14, WrongAnswer::Guard, false, Help::Reading},      {15, WrongAnswer::Counter, false, Help::Reading},
        {18, WrongAnswer::RoboCounter, false, Help::Reading}, {21, WrongAnswer::Counter, true, Help::Meaning},
    };
    static_assert(std::size(rows) == std::size(kModes));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        EXPECT_EQ(wrongAnswer(r.mode), r.wrong);
        EXPECT_EQ(counterCosts(r.mode), r.counterCosts);
        EXPECT_EQ(helpKind(r.mode), r.help);
    }
    EXPECT_EQ(helpKind(101), Help::None);
}

TEST(TaisenRules, StandUpDelayLiesBetweenItsBounds)
{
    // All four values fit 6.95 - 5 * stamina - 0.05 * (r mod 9). Full stamina with remainder 8
    // gives 6.95 - 5 - 0.40 = 1.55, the shortest delay; no stamina with remainder 0 gives the
    // longest.
    EXPECT_NEAR(standUpDelay(1.f, 8), 1.55f, 1e-5);  // full stamina, r mod 9 = 8
    EXPECT_NEAR(standUpDelay(0.f, 0), 6.95f, 1e-5);  // none left, r mod 9 = 0
    EXPECT_NEAR(standUpDelay(0.5f, 9), 4.45f, 1e-5); // 9 mod 9 = 0
    EXPECT_NEAR(standUpDelay(1.f / 20.f, 0), 6.70f, 1e-5); // one stamina point of 20: beyond the 6.5 s count
}

TEST(TaisenRules, TopUpsAndKnockDownSteps)
{
    // The top-up shrinks by two each time, as 30 - 2n: 28, 26, 24 and 6 for n = 12. For 13 that
    // would be 4, but the result is held at 5.
    EXPECT_EQ(heroTopUp(1), 28);
    EXPECT_EQ(heroTopUp(2), 26);
    EXPECT_EQ(heroTopUp(3), 24);
    EXPECT_EQ(heroTopUp(12), 6);
    EXPECT_EQ(heroTopUp(13), 5);
    EXPECT_EQ(opponentTopUp(2, 1), 26);
    // Mode 21 needs a far larger refill because its opponent gauge holds 300.
    EXPECT_EQ(opponentTopUp(2, 21), 160);

    // The opponent's third knock-down in a round: a TKO in 1, 3 and 21, a count in no-limit.
    for (int m : {1, 3, 21, 6, 7}) {
        // The arguments are the mode, whether the opponent went down, the knock-downs so far, the
        // questions cleared and the total. With nobody down, the boxing modes go straight to the
        // next question at 30.
        EXPECT_EQ(stepAfterClear(m, false, 0, 1, 10), 30) << m;
        EXPECT_EQ(stepAfterClear(m, true, 2, 1, 10), 90) << m;
        EXPECT_EQ(stepAfterClear(m, true, 3, 1, 10), (m == 6 || m == 7) ? 90 : 150) << m;
    }
    // In training a knock-down only inserts step 105, which leads back to 30 in the step table.
    EXPECT_EQ(stepAfterClear(2, true, 0, 1, 10), 105);
    EXPECT_EQ(stepAfterClear(2, false, 0, 1, 10), 30);
    for (int m : {4, 14, 5, 15})
        EXPECT_EQ(stepAfterClear(m, true, 3, 1, 10), 30) << m;
    // Time attack looks at the questions instead: 9 of 10 passes through 108 and on to 30, while
    // 10 of 10 ends the run at 100.
    EXPECT_EQ(stepAfterClear(8, false, 0, 9, 10), 108);
    EXPECT_EQ(stepAfterClear(18, false, 0, 10, 10), 100);
    // The hero's third knock-down: a TKO only in 1 and 3.
    for (int m : {1, 3, 21, 6, 7}) {
        EXPECT_EQ(stepAfterHeroDown(m, 2), 70) << m;
        // Mode 21 goes to the count at 70 even on the third knock-down, in line with its missing
        // hero TKO in the group table.
        EXPECT_EQ(stepAfterHeroDown(m, 3), (m == 1 || m == 3) ? 80 : 70) << m;
    }
    // The opponent is tested first at the knock-out.
    EXPECT_EQ(stepAfterKnockOut(true, true), 190);
    // 180 is the loss and 190 the win; when neither side is out, the match resumes at 30.
    EXPECT_EQ(stepAfterKnockOut(false, true), 180);
    EXPECT_EQ(stepAfterKnockOut(false, false), 30);
}

TEST(TaisenRules, TimeOutOutcomeByMode)
{
    // Rounds 1 and 2 of a challenge lead to step 20, the next round. After round 3 the match is
    // lost at 210, even with 500 as the third argument.
    EXPECT_EQ(stepAfterTimeOut(1, 1, 0, 0), 20);
    EXPECT_EQ(stepAfterTimeOut(21, 2, 0, 0), 20);
    EXPECT_EQ(stepAfterTimeOut(3, 3, 500, 0), 210);
    // Reaching the quota exactly is enough: 30 of 30 clears at 200, 29 fails at 210.
    EXPECT_EQ(stepAfterTimeOut(2, 1, 30, 30), 200);
    EXPECT_EQ(stepAfterTimeOut(2, 1, 29, 30), 210);
    EXPECT_EQ(stepAfterTimeOut(14, 1, 35, 35), 200);
    EXPECT_EQ(stepAfterTimeOut(15, 1, 39, 40), 210);
    EXPECT_EQ(stepAfterTimeOut(8, 0, 0, 0), 200);
}

TEST(TaisenRules, Grades)
{
    // The round decides first, and the second argument counts only in round 3, with limits at 100
    // and 200. A win in round 3 can therefore earn 3 where round 2 gives 2.
    EXPECT_EQ(challengeGrade(1, 0), 3);
    EXPECT_EQ(challengeGrade(2, 500), 2);
    EXPECT_EQ(challengeGrade(3, 99), 1);
    EXPECT_EQ(challengeGrade(3, 100), 2);
    EXPECT_EQ(challengeGrade(3, 199), 2);
    EXPECT_EQ(challengeGrade(3, 200), 3);
    const std::pair<int, int> times[] = {{0, 3}, {899, 3}, {900, 2}, {1199, 2}, {1200, 1}, {9999, 1}};
    for (const auto& [t, g] : times)
        EXPECT_EQ(timeGrade(t), g) << t;
    EXPECT_EQ(norma(2), 30);
    EXPECT_EQ(norma(4), 35);
    EXPECT_EQ(norma(15), 40);
    EXPECT_EQ(norma(1), 0);
    // Each full ten hits above the quota adds a grade, up to 3: for a quota of 30 the limits are
    // 30, 40 and 50, and below the quota the grade is 0.
    const std::pair<int, int> quota[] = {{29, 0}, {30, 1}, {39, 1}, {40, 2}, {49, 2}, {50, 3}, {90, 3}};
    for (const auto& [hits, g] : quota)
        EXPECT_EQ(quotaGrade(hits, 30), g) << hits;
}

TEST(TaisenRules, ClearTimeRules)
{
    // Challenge: whole rounds at each time out, the used part of the last one at the end.
    EXPECT_FLOAT_EQ(clearTimeAtTimeOut(1, 0.f, 120, 0), 120.f);
    EXPECT_FLOAT_EQ(clearTimeAtTimeOut(1, 120.f, 120, 0), 240.f);
    // The clock counts down, so 455 tenths left of 120 s means 120 - 45.5 = 74.5 s used, added to
    // the 240 s of the two earlier rounds.
    EXPECT_FLOAT_EQ(clearTimeAtEnd(1, 240.f, 120, 455), 240.f + 74.5f);
    EXPECT_FLOAT_EQ(clearTimeAtEnd(21, 0.f, 30, 0), 30.f);
    // A clock that counts up already holds the whole time, so the 7 s passed in is replaced, not
    // added to. The quota modes replace it too, with the round length.
    EXPECT_FLOAT_EQ(clearTimeAtEnd(6, 7.f, 120, 899), 89.9f);
    EXPECT_FLOAT_EQ(clearTimeAtTimeOut(2, 0.f, 60, 0), 60.f);
    EXPECT_FLOAT_EQ(clearTimeAtTimeOut(14, 3.f, 90, 0), 90.f);
    EXPECT_FLOAT_EQ(clearTimeAtTimeOut(8, 0.f, 120, 1053), 105.3f);
}

TEST(TaisenRules, StagePicturesAndEntrances)
{
    EXPECT_EQ(background(1), "BG_Taisen.png");
    EXPECT_EQ(background(21), "BG_Taisen.png");
    EXPECT_EQ(background(7), "BG_NoLimitTaisen.png");
    EXPECT_EQ(background(2), "BG_Training.png");
    EXPECT_EQ(background(14), "BG_Training.png");
    EXPECT_EQ(background(5), "BG_Street.png");
    EXPECT_EQ(background(18), "BG_TimeAttack.png");
    EXPECT_EQ(bottomBoard(3), "Mrk_roundBoard1.png");
    EXPECT_EQ(bottomBoard(8), "Mrk_timeAttackBoard1.png");
    EXPECT_EQ(bottomBoard(6), "Mrk_timeBoard1.png");
    EXPECT_EQ(bottomBoard(2), "Mrk_timeBoard1.png");
    EXPECT_EQ(normaMessage(9), "Msg_Training_Norma0001.png");
    EXPECT_EQ(normaMessage(0), "Msg_Training_Norma0002.png");
    EXPECT_EQ(normaMessage(2), "Msg_Training_Norma0003.png");
    EXPECT_EQ(normaMessage(5), "Msg_Training_Norma0004.png");
    // The first entry only fills index 0, so that k can index directly. Of ten questions, 1 to 4,
    // 5 to 7 and 8 to 10 share a mark.
    const char* marks[] = {"", "0002", "0002", "0002", "0002", "0003", "0003", "0003", "0004", "0004", "0004"};
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(dotMark(k, 10), std::string("Mrk_ClearMondaiDot") + marks[k] + ".png") << k;

    const GaugeSetUp hard = gauges(21);
    EXPECT_EQ(hard.oppMax, 300);
    EXPECT_EQ(hard.oppStamina, 100);
    EXPECT_EQ(hard.heroStamina, 20);
    EXPECT_TRUE(hard.oppTwin);
    EXPECT_EQ(gauges(6).heroStamina, 30);
    EXPECT_EQ(gauges(3).oppStamina, 20);
    EXPECT_EQ(gauges(4).heroMax, 0);

    EXPECT_FLOAT_EQ(showPunchDelay(1), 0.2f);
    EXPECT_FLOAT_EQ(showPunchDelay(7), 0.2f);
    EXPECT_FLOAT_EQ(showPunchDelay(2), 0.5f);
    EXPECT_FLOAT_EQ(showPunchDelay(15), 1.0f);
    EXPECT_FLOAT_EQ(showPunchDelay(8), 1.0f);
    EXPECT_FLOAT_EQ(targetLabelDelay(2), 0.5f);
    EXPECT_FLOAT_EQ(targetLabelDelay(4), 1.5f);
    EXPECT_TRUE(boardLeavesUpward(21));
    EXPECT_TRUE(boardLeavesUpward(5));
    EXPECT_FALSE(boardLeavesUpward(6));
    EXPECT_FALSE(boardLeavesUpward(2));
    EXPECT_FALSE(boardLeavesUpward(18));
    EXPECT_FLOAT_EQ(clearBoardPause(2), 0.f);
    EXPECT_FLOAT_EQ(clearBoardPause(4), 1.5f);
}

TEST(TaisenRules, GloveLayoutMirrorsLeftAndRight)
{
    const float W = 640, H = 1136, gw = 100, gh = 80;
    // Glove 0 starts beyond the left edge and rests 60 inside it; glove 1 mirrors it with the
    // opposite angle and a rest of 640 - 60 = 580. Heights are taken from the middle, 1136 / 2 =
    // 568.
    const GloveLayout g0 = gloveLayout(0, W, H, gw, gh);
    EXPECT_EQ(g0.kind, 2);
    EXPECT_EQ(g0.angle, 15);
    EXPECT_FLOAT_EQ(g0.startX, -160.f);
    EXPECT_FLOAT_EQ(g0.startY, 568.f - 80.f);
    EXPECT_FLOAT_EQ(g0.glowY, 568.f - 100.f);
    EXPECT_FLOAT_EQ(g0.restX, 60.f);
    const GloveLayout g1 = gloveLayout(1, W, H, gw, gh);
    EXPECT_EQ(g1.kind, 1);
    EXPECT_EQ(g1.angle, -15);
    EXPECT_FLOAT_EQ(g1.restX, W - 60.f);
    EXPECT_FLOAT_EQ(g1.restY, g0.restY);
    const GloveLayout g3 = gloveLayout(3, W, H, gw, gh);
    EXPECT_FLOAT_EQ(g3.startX, W + 170.f);
    EXPECT_FLOAT_EQ(g3.restY, 568.f - 200.f);
    EXPECT_FLOAT_EQ(g3.glowY, g3.startY);
    const GloveLayout none = gloveLayout(4, W, H, gw, gh);
    EXPECT_FLOAT_EQ(none.restX, 0.f);
}

TEST(TaisenRules, BannersVoicesAndSoundsWithQuietVariants)
{
    // Banner numbers start at 1, so banner 6 is the picture "3"; 0 and 13 lie outside the table
    // and name no picture.
    const char* banners[] = {"Down", "TKO", "KO", "Ready", "Fight", "3", "2", "1", "Win", "Lose", "Clear", "GAMEOVER"};
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(bannerPicture(n), std::string("Mrk_moji_") + banners[n - 1] + ".png");
    EXPECT_EQ(bannerPicture(0), "");
    EXPECT_EQ(bannerPicture(13), "");
    EXPECT_EQ(countVoice(1), "zek__one.mp3");
    EXPECT_EQ(countVoice(3), "zek__three.mp3");
    EXPECT_EQ(roundStartPicture(1, 1), "Mrk_moji_Round1.png");
    EXPECT_EQ(roundStartPicture(21, 2), "Mrk_moji_Round2.png");
    EXPECT_EQ(roundStartPicture(3, 3), "Mrk_moji_FinalRound.png");
    EXPECT_EQ(roundStartPicture(6, 1), "Mrk_moji_Ready.png");
    EXPECT_EQ(roundStartVoice(1, 2), "zek_round2.mp3");
    EXPECT_EQ(roundStartVoice(1, 3), "zek__final.mp3");
    EXPECT_EQ(roundStartVoice(8, 0), "zek__ready.mp3");
    EXPECT_EQ(roundEndPicture(18), "Mrk_moji_Finish.png");
    EXPECT_EQ(roundEndPicture(2), "Mrk_moji_TimeUp.png");
    EXPECT_EQ(timeOutGong(1), "gong1.mp3");
    EXPECT_EQ(timeOutGong(2), "gong3.mp3");

    const char* hits[] = {"punch-high1", "punch-high2", "punch-middle2"};
    // The random number picks by remainder of 3, so 4 gives punch-high2. A false flag selects the
    // quiet file with _low before the extension.
    for (std::uint32_t r = 0; r < 6; ++r) {
        EXPECT_EQ(punchHitSound(r, true), std::string(hits[r % 3]) + ".mp3");
        EXPECT_EQ(punchHitSound(r, false), std::string(hits[r % 3]) + "_low.mp3");
    }
    std::set<std::string> guards;
    // Going past 3 tests the wrap, and the largest value would give a negative remainder if it
    // were turned into a signed number. The set shows that all four names occur and no other.
    for (std::uint32_t r : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu})
        guards.insert(punchGuardSound(r, true));
    EXPECT_EQ(guards, (std::set<std::string>{"Punch1.mp3", "Punch2.mp3", "Punch3.mp3", "Punch4.mp3"}));
    EXPECT_EQ(punchGuardSound(7, false), "Punch4_low.mp3");
    EXPECT_EQ(seikaiSound(true), "tm2_quiz001good.mp3");
    EXPECT_EQ(seikaiSound(false), "tm2_quiz001good_low.mp3");
    EXPECT_EQ(fuseikaiSound(false), "tm2_quiz002bad_low.mp3");
}
