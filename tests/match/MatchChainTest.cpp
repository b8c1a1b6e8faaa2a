// Whole chains as a player goes through them with the scripted player: the
// pre-match screen, the battle, the result screen, the mode's course menu;
// exactly one scene change per leave, double taps included.
#include "tests/match/ScreenRun.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using matchtest::near;

class MatchChain : public matchtest::ScreenRun {
protected:
    // The classes of the scenes, in the order they were asked for.
    std::vector<std::string> scenes() const
    {
        std::vector<std::string> out;
        for (const matchtest::Event& e : log())
            if (e.kind == "scene")
                out.push_back(e.detail);
        return out;
    }
    // Plays the chain once to learn when the result screen opens, then again
    // with the taps of the result screen: the review 21 s in, the way back
    // 25 s in, each tapped twice.
    void playThrough(const std::string& args)
    {
        start(args);
        ASSERT_EQ(count("route", "result"), 1u) << "the battle never ended";
        const double r = times("route", "result")[0];
        std::ostringstream taps;
        for (double t : {r + 21.0, r + 21.05, r + 25.0, r + 25.05})
            taps << " --tap " << t << ":320,160";
        start(args + taps.str());
    }
};

TEST_F(MatchChain, GoalBattleResultChallengeMenu)
{
    playThrough("--seed 5 --start goal:1:1 --bot right --bot-delay 0.3 --tap 1:320,160 --tap 1.05:320,160"
                " --frames 6000");
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Mokuhyo", "TaisenGame", "PlayKekka", "ChallengeMenuScene"}));
    EXPECT_EQ(count("route", "battle"), 1u);
    EXPECT_TRUE(near(times("route", "battle")[0], 1.0, 0.02));
    EXPECT_EQ(count("route", "result"), 1u);
    EXPECT_EQ(count("route", "menu"), 1u);
    EXPECT_EQ(countKind("route"), 3u);
    // The bot's flawless play earns three stars: the hard variant opens.
    EXPECT_EQ(count("set", "challengeHard_1=true"), 1u);
    EXPECT_EQ(count("shell", "readyInter"), 1u);
    EXPECT_EQ(count("shell", "showAdmobInter"), 1u);
}

TEST_F(MatchChain, ExplanationBattleResultTrainingMenu)
{
    playThrough("--seed 5 --start explain:2:3 --set RoundTimeStatus=3 --bot right --bot-delay 0.3"
                " --tap 1:320,160 --tap 1.05:320,160 --frames 12000");
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Setumei", "TaisenGame", "PlayKekka", "TrainingMenuScene"}));
    EXPECT_EQ(count("route", "battle"), 1u);
    EXPECT_EQ(count("route", "menu"), 1u);
    EXPECT_EQ(countKind("route"), 3u);
    EXPECT_EQ(count("shell", "showAdmobInter"), 1u);
    EXPECT_EQ(count("set", "challengeHard_3=true"), 0u);
}

} // namespace
