// The goal and explanation screens as a player sees them, through the
// desktop program started on them.
#include "tests/match/ScreenRun.hpp"
#include "tests/support/FixturePictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using matchtest::near;
using testsupport::DumpNode;

// The two fixtures add nothing to ScreenRun; they give the tests of each screen a suite name of
// their own.
class GoalScreen : public matchtest::ScreenRun {};
class ExplanationScreen : public matchtest::ScreenRun {};

TEST_F(GoalScreen, StartsTheBattleAfterFiveSecondsOnce)
{
    // The dump and the picture are taken at 3.5 s, after the slide in and before the start at 5 s.
    // At 60 frames a second the run lasts 7 s, long enough for a repeated start to show up in the
    // counts.
    start("--lang en --start goal:1:12 --dump-tree-at 3.5:goal.json --screenshot-at 3.5:goal.png --frames 420");
    EXPECT_EQ(count("track", "Runel Mokuhyo"), 1u);
    ASSERT_EQ(count("play", "taiko02.mp3"), 1u);
    EXPECT_TRUE(near(times("play", "taiko02.mp3")[0], 0.0));
    // Counting the whole kind as well as the battle route rules out a change to some other scene.
    ASSERT_EQ(countKind("route"), 1u);
    ASSERT_EQ(count("route", "battle"), 1u);
    EXPECT_TRUE(near(times("route", "battle")[0], 5.0));
    EXPECT_EQ(count("play", "button26.mp3"), 1u);

    // The tree is kept in a variable because the node pointers below point into it.
    const DumpNode t = tree("goal.json");
    EXPECT_NE(t.byPicture("BG_mokuhyo1.png"), nullptr);
    EXPECT_NE(t.byPicture("Title_VsTheme_en0012.png"), nullptr);
    const DumpNode* hero = t.byPicture("Obj_Dorv_start1.png");
    const DumpNode* rival = t.byPicture("Obj_Rival_start2.png"); // course 12 reuses opponent 2
    ASSERT_TRUE(hero && rival);
    // Both slid in: the hero on the right, the opponent on the left.
    EXPECT_NEAR(hero->centreX(), 640 - 0.4f * hero->w, 0.5);
    // Heights are measured from the bottom edge: a centre at 0.45 of the height leaves 0.05 of the
    // picture below the window.
    EXPECT_NEAR(hero->centreY(), 0.45f * hero->h, 0.5);
    // The opponent's centre is 0.3 of its width from the left edge, so a fifth of the picture
    // stays outside.
    EXPECT_NEAR(rival->centreX(), 0.3f * rival->w, 0.5);
    EXPECT_NEAR(rival->centreY(), 0.4f * rival->h, 0.5);
    expectShot("goal.png");
}

TEST_F(GoalScreen, TheFirstTouchStartsAndTheTimerThenDoesNothing)
{
    // The second tap comes 0.05 s after the first and the third well after the fade should begin,
    // while 400 frames also outlast the five-second timer. The tree is dumped at 0.05 s, before
    // the first tap leaves the screen.
    start("--start goal:21:3 --tap 0.1:320,500 --tap 0.15:100,100 --tap 2:320,500 --dump-tree-at 0.05:hard.json"
          " --frames 400");
    ASSERT_EQ(countKind("route"), 1u);
    EXPECT_TRUE(near(times("route", "battle")[0], 0.1, 0.02));
    EXPECT_EQ(count("play", "button26.mp3"), 1u);
    EXPECT_NE(tree("hard.json").byPicture("Obj_Rival_startHard3.png"), nullptr);
}

TEST_F(GoalScreen, SilentWithSoundOffAndTimeAttackOpponents)
{
    // With the sound off the timer must still start the battle, so the run goes on to 5.5 s, just
    // past it.
    start("--lang fr --start goal:8:7 --set soundStatus=0 --dump-tree-at 0.5:ta.json --frames 330");
    EXPECT_EQ(countKind("play"), 0u);
    EXPECT_EQ(count("route", "battle"), 1u);
    const DumpNode t = tree("ta.json");
    EXPECT_NE(t.byPicture("Obj_Rival_start_TimeAttack10002.png"), nullptr);
    EXPECT_NE(t.byPicture("BG_TimeAttackMenu.png"), nullptr);
    EXPECT_NE(t.byPicture("Title_VsTheme_fr0007.png"), nullptr);
}

// A theme title wider than 90 % of the window is narrowed, not shrunk.
TEST_F(GoalScreen, AWideThemeTitleIsNarrowedHorizontallyOnly)
{
    // The test puts its own picture under the title's name into a resource folder of its own, so
    // the width does not depend on the real artwork.
    const std::string dir = file("res/Published-iOS/resources-iphonehd");
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(testsupport::writeSolidPng(dir + "/Title_VsTheme_en0003.png", 800, 120));
    start("--lang en --resources " + file("res") + " --start goal:1:3 --dump-tree-at 1:wide.json --frames 70");
    const auto dump = tree("wide.json"); // the node below lives in it
    const DumpNode* title = dump.byPicture("Title_VsTheme_en0003.png");
    ASSERT_NE(title, nullptr);
    // 800 is wider than 0.9 x 640 = 576, so the horizontal scale is 0.72; a uniform scale would
    // bring the height down to 86.4 instead of leaving it at 120.
    EXPECT_NEAR(title->w, 0.9f * 640, 0.5);
    EXPECT_NEAR(title->h, 120, 0.5);
    EXPECT_NEAR(title->centreY(), 0.6f * 1136, 0.5);
}

// The letters of a training course, in rows of five under the middle.
std::vector<const DumpNode*> gridOf(const DumpNode& t)
{
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. The pointers belong to the given tree, so the caller has to keep it alive as long as
    // the list.
    std::vector<const DumpNode*> g = t.findAll([](const DumpNode& n) {
        return n.picture.rfind("Moji_hangiri10", 0) == 0;
    });
    return g;
}

TEST_F(ExplanationScreen, TrainingShowsTheLetterItsReadingAndTheLettersItAsks)
{
    start("--lang en --start explain:2:3 --dump-tree-at 1:consonant.json --screenshot-at 1:consonant.png"
          " --frames 70");
    const DumpNode c = tree("consonant.json");
    EXPECT_NE(c.byPicture("Bg_Setumei.png"), nullptr);
    // These two are asserted, not just expected, since the next comparison reads through both
    // pointers.
    ASSERT_NE(c.byText("ㄷ"), nullptr);
    ASSERT_NE(c.byText("d/t"), nullptr);
    // y grows upwards, so the greater value puts the reading above the letter.
    EXPECT_GT(c.byText("d/t")->centreY(), c.byText("ㄷ")->centreY());
    const auto grid = gridOf(c);
    ASSERT_EQ(grid.size(), 10u); // the ten basic vowels: two rows of five
    // The spacing is expressed in the size of the drawn letter, so the check holds for whatever
    // size the pictures have.
    const float w = grid[0]->w, h = grid[0]->h;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        SCOPED_TRACE(k);
        // Starting 2.4 widths left of 320 in steps of 1.2 puts the third column on the centre
        // line. k % 5 is the column, and the whole-number k / 5 on the next line is the row.
        EXPECT_NEAR(grid[k]->centreX(), 320 - 2.4f * w + static_cast<float>(k % 5) * 1.2f * w, 0.5);
        EXPECT_NEAR(grid[k]->centreY(), 568 - 1.25f * h - static_cast<float>(k / 5) * 1.5f * h, 0.5);
    }
    EXPECT_NE(c.byText("da"), nullptr);
    EXPECT_NE(c.byText("di"), nullptr);
    expectShot("consonant.png");

    start("--lang ja --start explain:2:20 --dump-tree-at 1:vowel.json --screenshot-at 1:vowel.png --frames 70");
    const DumpNode v = tree("vowel.json");
    const auto vowel = gridOf(v);
    ASSERT_EQ(vowel.size(), 14u); // the fourteen basic consonants: rows of 5, 5 and 4
    // Index 13 is in the third row, two rows of 1.5 heights below the first, which makes 3
    // heights.
    EXPECT_NEAR(vowel[13]->centreY(), vowel[0]->centreY() - 3.f * vowel[0]->h, 0.5);
    EXPECT_NE(v.byText("ア"), nullptr); // kana readings with Japanese
    expectShot("vowel.png");
}

TEST_F(ExplanationScreen, SparringAndStreetShowTheCourseMessageAndTheRule)
{
    struct Case {
        const char* args;
        const char* message;
        const char* rule;
    } cases[] = {
        {"--lang ja --start explain:4:7", "Msg_Setumei_Sparring0007.png", "Msg_Setumei_Sparring_Rule.png"},
        {"--lang en --start explain:14:21", "Msg_Setumei_Sparring_en0021.png", "Msg_Setumei_Sparring_Rule_en.png"},
        {"--lang fr --start explain:15:2", "Msg_Setumei_Street_fr0002.png", "Msg_Setumei_Street_Rule_fr.png"},
        {"--lang es --start explain:5:6", "Msg_Setumei_Street_es0006.png", "Msg_Setumei_Street_Rule_es.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        start(std::string(c.args) + " --dump-tree-at 1:e.json --screenshot-at 1:e.png --frames 70");
        const DumpNode t = tree("e.json");
        EXPECT_NE(t.byPicture("Bg_Setumei2.png"), nullptr);
        const DumpNode* m = t.byPicture(c.message);
        const DumpNode* r = t.byPicture(c.rule);
        ASSERT_TRUE(m && r);
        // The message is raised by a fifth of the window's width, not its height: 568 + 128 = 696.
        EXPECT_NEAR(m->centreY(), 568 + 0.2f * 640, 0.5);
        // A centre one picture height above the bottom edge leaves half a height free under the
        // rule.
        EXPECT_NEAR(r->centreY(), r->h, 0.5);
        EXPECT_NE(t.byClass("SecondSprite"), nullptr);
        expectShot("e.png");
    }
}

// A second tap during the fade must not start a second battle over the first.
TEST_F(ExplanationScreen, ATapStartsTheBattleOnce)
{
    // Both later taps fall within 0.3 s of the first, and the run goes on to 2 s so that a battle
    // they started would be counted.
    start("--start explain:4:1 --tap 1:320,500 --tap 1.1:320,500 --tap 1.3:200,200 --frames 120");
    ASSERT_EQ(countKind("route"), 1u);
    EXPECT_TRUE(near(times("route", "battle")[0], 1.0, 0.02));
    EXPECT_EQ(count("play", "button26.mp3"), 1u);

    // The counts below belong to this second run alone; the first one played a sound, so zero
    // would otherwise be impossible.
    start("--start explain:2:1 --set soundStatus=0 --tap 1:320,500 --frames 120");
    EXPECT_EQ(countKind("play"), 0u);
    EXPECT_EQ(count("route", "battle"), 1u);
}

} // namespace
