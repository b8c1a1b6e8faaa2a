// Taps and back keys during a screen's cross-fade, as a player makes them: a
// quick second tap (or a back key) lands while the next screen fades in, and
// must not act on it. The event log shows every scene change asked for.
#include "tests/support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class FadeTapProgram : public ProgramRun {
protected:
    // "<kind> <detail>" of each route and scene line, without the times.
    std::vector<std::string> changes(const std::string& log) const
    {
        std::vector<std::string> out;
        for (const char* kind : {"route", "scene"})
            for (const std::string& l : events(log, kind))
                out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
};

struct FadeCase {
    const char* what;
    const char* args;
    std::vector<std::string> changes; // routes, then scenes
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.what; }

class FadeTaps : public FadeTapProgram, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTaps, OnlyTheFirstPressChangesTheScene)
{
    const FadeCase& c = GetParam();
    ASSERT_EQ(run(std::string("--headless --lang en --event-log ev.txt ") + c.args), 0) << err();
    EXPECT_EQ(changes("ev.txt"), c.changes) << read("ev.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FadeTaps,
    ::testing::Values(
        // The result screen's leaving tap at 23 s, then a double tap on the middle
        // of the challenge menu fading in (a course button lies there).
        FadeCase{"ResultThenCourse",
                 "--start result:1:4 --result-play 1:20:0:60 --tap 20:320,568 --tap 23:320,568 --tap 23.1:320,568"
                 " --frames 1800",
                 {"route menu", "scene PlayKekka", "scene ChallengeMenuScene"}},
        // The challenge menu's back key while it fades in.
        FadeCase{"ResultThenBackKey",
                 "--start result:1:4 --result-play 1:20:0:60 --tap 20:320,568 --tap 23:320,568 --back-at 23.2"
                 " --frames 1500",
                 {"route menu", "scene PlayKekka", "scene ChallengeMenuScene"}},
        // The back key while the privacy screen fades in over the title (a 0.2 s fade).
        FadeCase{"TitleThenPrivacyBackKey", "--set MenuEnable_Start=0 --tap 1.0:230,984 --back-at 1.4 --frames 200",
                 {"route privacy", "scene OpeningLayer", "scene PrivacyPolicyScene"}},
        // A double tap on a sparring course: the second lands on the explanation screen fading in.
        FadeCase{"CourseThenExplanation", "--start menu:4 --tap 1:320,568 --tap 1.4:320,568 --frames 480",
                 {"route explain", "scene SparringMenuScene", "scene Setumei"}}),
    [](const ::testing::TestParamInfo<FadeCase>& i) { return std::string(i.param.what); });

} // namespace
