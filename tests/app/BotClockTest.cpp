// The round clock under a fast player: the scripted bot clears short words
// within two seconds of their step, before that step's clock restart is due,
// which then runs the clock through the wait for the next question and may
// run it out there.
#include "PlayerBot.hpp"

#include "match/TaisenRules.hpp"
#include "tests/match/TaisenFixture.hpp"

#include <algorithm>

using namespace taisentest;

namespace {

class BotClock : public BattleTest {
protected:
    // Plays to the end with the bot, checking every frame that the clock does
    // not run through a knock-down, a count, a time out or an end step.
    void playWith(const char* who, double delay)
    {
        using namespace TaisenRules;
        const std::vector<int> stopped = {Step_HeroDown, Step_HeroTko, Step_OppDown, Step_TimeOut, Step_Count1,
                                          Step_Count2,   Step_Count3,  Step_KnockOut, Step_OppTko, Step_Lose,
                                          Step_Win,      Step_Clear,   Step_GameOver, Step_Leave};
        std::string error;
        PlayerBot bot(*PlayerBot::parse(who, error), delay, 3u);
        double now = 0.0;
        for (int i = 0; i < 60 * 900 && routes.empty(); ++i) {
            const int step = battle()->Step;
            const int clock = battle()->RoundClock;
            bot.onFrame(now);
            frame();
            now += kDt;
            const bool ticked = battle()->RoundClock == clock + (countsUp(gm()->PlayMode) ? 1 : -1);
            if (ticked && std::find(stopped.begin(), stopped.end(), step) != stopped.end()) {
                ADD_FAILURE() << "clock " << clock << " -> " << battle()->RoundClock << " in step " << step
                              << " at " << now << " s";
                return;
            }
        }
        ASSERT_FALSE(routes.empty()) << "no end: " << ::testing::PrintToString(steps);
        taps = int(bot.taps().size());
    }
};

TEST_F(BotClock, TheClockStaysStoppedThroughDownsTimeOutsAndEndsAndRunsOutOncePerRound)
{
    struct Case {
        int mode, course;
        const char* who;
    } cases[] = {{21, 1, "right"}, {21, 2, "random:0.8"}, {6, 3, "right"}, {2, 1, "right"}, {5, 2, "random:0.7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " " + c.who);
        routes.clear();
        steps.clear();
        GameManager::resetForTests();
        start(c.mode, c.course, RoundTime_30);
        playWith(c.who, 0.3);
        EXPECT_GT(taps, 10);
        // Each time out is followed by the next round or the end, never by another.
        int rounds = 0, timeOuts = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            rounds += steps[i] == TaisenRules::Step_RoundStart;
            timeOuts += steps[i] == TaisenRules::Step_TimeOut;
            EXPECT_LE(timeOuts, rounds) << ::testing::PrintToString(steps);
        }
        // Challenge: each time out adds one whole round to the clear time.
        if (TaisenRules::groupOf(c.mode) == TaisenRules::Group::Challenge && endStep() == 210) {
            EXPECT_FLOAT_EQ(gm()->ClrTime, 90.f);
        }
    }
}

} // namespace
