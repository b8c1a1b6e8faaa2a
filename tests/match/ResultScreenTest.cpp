// The result screen as a player sees it: the desktop program started on it
// with what a battle hands over, stepped headless.
#include "tests/match/ScreenRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using matchtest::near;
using testsupport::DumpNode;

// One slot of the ten-play history of a mode's prefix and course.
std::string slot(const std::string& prefix, int course, int s, int hits, int misses, double seconds)
{
    const std::string k = "_lv_" + std::to_string(course) + "_" + std::to_string(s);
    return " --set " + prefix + "_hit" + k + "=" + std::to_string(hits) + " --set " + prefix + "_mis" + k + "=" +
           std::to_string(misses) + " --set " + prefix + "_clr" + k + "=" + std::to_string(seconds);
}

class ResultScreen : public matchtest::ScreenRun {
protected:
    // Centre of the quit button, from a short run of the same screen.
    std::string quitButton(const std::string& startArgs)
    {
        EXPECT_EQ(run("--headless " + startArgs + " --dump-tree-at 0.5:quit.json"), 0) << err();
        const DumpNode t = tree("quit.json");
        const DumpNode* b = t.byTag(310);
        EXPECT_NE(b, nullptr);
        return b ? b->tapPoint() : "0,0";
    }
};

// A 3-star challenge play on course 3 whose hard variant is still locked:
// every reveal at its time, the news, the review after a tap, the way back
// after the next one.
TEST_F(ResultScreen, RevealsEachPartOnItsTimeline)
{
    const std::string play = "--lang en --start result:1:3 --result-play 3:20:5:60:0:1-1,1-1,2-5,2-2,3-3" +
                             slot("missionClear1", 3, 1, 20, 5, 60) + slot("missionClear1", 3, 2, 10, 10, 60);
    const std::string quit = quitButton(play);
    // Taps away from the course menu's buttons, which come in during the fade.
    start(play + " --tap 16:320,160 --tap 24:320,160 --tap 25:320,160 --tap 27:320,160 --tap 27.05:320,160"
                 " --tap 27.1:" + quit + " --back-at 5 --back-at 26.8"
                 " --dump-tree-at 2.1:d20.json --dump-tree-at 6.1:d60.json --dump-tree-at 10.1:d100.json"
                 " --dump-tree-at 12.9:d129.json --dump-tree-at 14.9:d149.json --dump-tree-at 20.1:d201.json"
                 " --dump-tree-at 23:d230.json --dump-tree-at 24.9:d249.json --dump-tree-at 26.5:d265.json"
                 " --screenshot-at 4.5:accuracy.png --screenshot-at 9:speed.png --screenshot-at 11:stars.png"
                 " --screenshot-at 14:judgement.png --screenshot-at 16.5:chart.png --screenshot-at 23:news.png"
                 " --screenshot-at 26.5:review.png --frames 1680");

    EXPECT_EQ(count("track", "Runel PlayKekka_1"), 1u);
    EXPECT_EQ(count("loop", "box_bgm_kekka.mp3"), 1u);
    // Step 20 at 2.0 s: the accuracy caption lands 0.2 s in, its number at 1.7 s, its arrow (up) at 2.9 s;
    // the speed row the same 4.0 s later.
    const auto tojo = times("play", "decision16.mp3");
    ASSERT_EQ(tojo.size(), 5u);
    EXPECT_TRUE(near(tojo[0], 2.2));
    EXPECT_TRUE(near(tojo[1], 3.7));
    EXPECT_TRUE(near(tojo[2], 6.2));
    EXPECT_TRUE(near(tojo[3], 7.7));
    const auto up = times("play", "decision24.mp3");
    ASSERT_EQ(up.size(), 2u);
    EXPECT_TRUE(near(up[0], 4.9));
    EXPECT_TRUE(near(up[1], 8.9));
    // Stars 8.0 s in, three of them 0.2 s apart.
    const auto stars = times("play", "tm2_metalhit000.mp3");
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_TRUE(near(stars[0], 10.2));
    EXPECT_TRUE(near(stars[2], 10.6));
    // The judgement at 9.0 + 0.6 x 3 s, landing 0.3 s later; the chart at 11.0 + 1.8 s.
    EXPECT_TRUE(near(tojo[4], 13.1));
    ASSERT_EQ(count("play", "kids_yeah.mp3"), 1u);
    EXPECT_TRUE(near(times("play", "kids_yeah.mp3")[0], 14.1));
    ASSERT_EQ(count("play", "one23.mp3"), 1u);
    EXPECT_TRUE(near(times("play", "one23.mp3")[0], 14.8));
    // Step 40 at 18.0 + 1.8 s: the unlock stored, then the news.
    ASSERT_EQ(count("set", "challengeHard_3=true"), 1u);
    EXPECT_TRUE(near(times("set", "challengeHard_3=true")[0], 19.8));
    ASSERT_EQ(count("play", "punch-swing1.mp3"), 1u);
    EXPECT_TRUE(near(times("play", "punch-swing1.mp3")[0], 19.8));
    ASSERT_EQ(count("play", "punch-high1.mp3"), 1u);
    EXPECT_TRUE(near(times("play", "punch-high1.mp3")[0], 20.8));
    ASSERT_EQ(count("play", "decision5.mp3"), 1u);
    EXPECT_TRUE(near(times("play", "decision5.mp3")[0], 22.8));
    // The tap at 24 s brings step 50 0.1 s later and the review 0.5 s after that;
    // the taps at 16 and 25 s (steps 20 and 50) do nothing.
    ASSERT_EQ(count("play", "button31.mp3"), 1u);
    EXPECT_TRUE(near(times("play", "button31.mp3")[0], 24.6));
    // The tap at 27 s leaves: one interstitial, one sound, one scene change,
    // whatever else comes during the fade (a second tap, the quit button); the back
    // key, before, did nothing.
    EXPECT_EQ(count("shell", "readyInter"), 1u);
    ASSERT_EQ(count("shell", "showAdmobInter"), 1u);
    EXPECT_TRUE(near(times("shell", "showAdmobInter")[0], 27.0));
    EXPECT_EQ(count("play", "decision4.mp3"), 1u);
    ASSERT_EQ(countKind("route"), 1u);
    EXPECT_EQ(count("route", "menu"), 1u);
    EXPECT_EQ(countKind("scene"), 2u); // this screen, then the course menu
    EXPECT_EQ(count("track", "Runel PlayKekkaExit"), 0u);

    auto has = [&](const std::string& dump, int tag) { return tree(dump).byTag(tag) != nullptr; };
    EXPECT_TRUE(has("d20.json", 320));
    EXPECT_FALSE(has("d20.json", 330));
    EXPECT_TRUE(has("d60.json", 330));
    EXPECT_FALSE(has("d60.json", 71));
    for (int tag : {71, 72, 73})
        EXPECT_TRUE(has("d100.json", tag)) << tag;
    EXPECT_FALSE(has("d100.json", 60));
    EXPECT_TRUE(has("d129.json", 60));
    EXPECT_FALSE(has("d129.json", 701));
    EXPECT_TRUE(has("d149.json", 701));
    EXPECT_TRUE(has("d201.json", 340));
    EXPECT_FALSE(has("d201.json", 701)); // slid away for the news
    EXPECT_TRUE(has("d230.json", 341));
    EXPECT_TRUE(has("d230.json", 342));
    const DumpNode review = tree("d249.json");
    for (int tag : {320, 321, 322, 323, 330, 331, 332, 333, 340, 341, 342, 60, 71, 72, 73, 701})
        EXPECT_EQ(review.byTag(tag), nullptr) << tag;
    // Letters 1 and 3 known, 2 missed.
    const DumpNode* best = review.byTag(400);
    const DumpNode* missed = review.byTag(500);
    ASSERT_NE(best, nullptr);
    ASSERT_NE(missed, nullptr);
    EXPECT_NE(best->byTag(401), nullptr);
    EXPECT_NE(best->byTag(402), nullptr);
    EXPECT_EQ(best->byTag(403), nullptr);
    EXPECT_NE(best->byTag(451), nullptr);
    EXPECT_NE(best->byTag(601), nullptr);
    EXPECT_NE(missed->byTag(501), nullptr);
    EXPECT_EQ(missed->byTag(502), nullptr);
    EXPECT_NE(missed->byTag(602), nullptr);
    // Both frames slid in to the middle, the best letters above.
    const DumpNode settled = tree("d265.json");
    const DumpNode* b = settled.byTag(400);
    const DumpNode* m = settled.byTag(500);
    ASSERT_TRUE(b && m);
    EXPECT_NEAR(b->centreX(), 320, 1);
    EXPECT_NEAR(m->centreX(), 320, 1);
    EXPECT_GT(b->centreY(), m->centreY());
    EXPECT_EQ(settled.byTag(341), nullptr);

    for (const char* shot : {"accuracy.png", "speed.png", "stars.png", "judgement.png", "chart.png", "news.png",
                             "review.png"})
        expectShot(shot);
}

// The time-attack ranking comes only after a reading time attack, with this
// play's rank larger and in yellow; the spelling time attack goes straight on.
TEST_F(ResultScreen, TimeAttackShowsItsRanking)
{
    start("--lang ja --start result:8:5 --result-play 2:10:0:41.25:2 --set timeAttackRecord5_1=38.5"
          " --set timeAttackRecord5_2=41.25" + slot("timeAttackClear1", 5, 1, 10, 0, 41.25) +
          " --dump-tree-at 22:ranking.json --screenshot-at 22:ranking.png --frames 1400");
    // Step 30 at 2.0 + 16.0 + 1.2 s; the lines 0.5 s apart.
    const auto lines = times("play", "button25.mp3");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(near(lines[0], 19.7));
    EXPECT_TRUE(near(lines[2], 20.7));
    const DumpNode t = tree("ranking.json");
    ASSERT_NE(t.byTag(345), nullptr);
    EXPECT_EQ(t.byTag(345)->text, "~RANKING~");
    const DumpNode* first = t.byTag(51);
    const DumpNode* second = t.byTag(52);
    const DumpNode* third = t.byTag(53);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->text, "1位  38.50");
    EXPECT_EQ(second->text, "2位  41.25");
    EXPECT_EQ(third->text, "3位  ---");
    EXPECT_GT(second->h, first->h); // this play's rank, larger
    // Evenly spaced rows, the larger line's text clear of its neighbours.
    EXPECT_NEAR(first->centreY() - second->centreY(), second->centreY() - third->centreY(), 0.5);
    EXPECT_NEAR(second->centreY() - third->centreY(), 1.1f * third->h, 0.5);
    EXPECT_GT(second->centreY() - third->centreY(), (second->h + third->h) / 2 * 0.85f);
    EXPECT_EQ(t.byTag(701), nullptr); // the chart made way
    EXPECT_EQ(t.byTag(340), nullptr);
    expectShot("ranking.png");

    start("--lang ja --start result:18:5 --result-play 3:10:0:41.25:2 --dump-tree-at 22:spell.json --frames 1400");
    EXPECT_EQ(count("play", "button25.mp3"), 0u);
    EXPECT_EQ(tree("spell.json").byTag(345), nullptr);
    EXPECT_NE(tree("spell.json").byTag(701), nullptr); // step 40 without news keeps the chart
}

TEST_F(ResultScreen, OnlyAThreeStarReadingChallengeOpensTheHardVariant)
{
    struct Case {
        int mode, hyoka;
        const char* extra;
        bool opens;
    } cases[] = {
        {1, 3, "", true},
        {1, 2, "", false},
        {1, 1, "", false},
        {1, 3, " --set challengeHard_3=1", false}, // already open: no news again
        {3, 3, "", false},
        {6, 3, "", false},
        {7, 3, "", false},
        {21, 3, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + std::to_string(c.hyoka) + " stars" + c.extra);
        start("--start result:" + std::to_string(c.mode) + ":3 --result-play " + std::to_string(c.hyoka) +
              ":20:0:60" + c.extra + " --dump-tree-at 20.5:news.json --frames 1240");
        EXPECT_EQ(count("set", "challengeHard_3=true"), c.opens ? 1u : 0u);
        EXPECT_EQ(tree("news.json").byTag(340) != nullptr, c.opens);
        EXPECT_EQ(count("play", "punch-swing1.mp3"), c.opens ? 1u : 0u);
    }
}

// The quit button works during the reveal; a 3-star challenge play keeps its
// unlock although the news never came. Pressing it twice leaves once.
TEST_F(ResultScreen, QuittingBeforeTheNewsKeepsTheUnlockAndLeavesOnce)
{
    const std::string play = "--start result:1:4 --result-play 3:20:0:60";
    const std::string quit = quitButton(play);
    start(play + " --tap 5:" + quit + " --tap 5.1:" + quit + " --tap 5.2:320,500 --frames 1500");
    ASSERT_EQ(count("set", "challengeHard_4=true"), 1u);
    EXPECT_TRUE(near(times("set", "challengeHard_4=true")[0], 5.3)); // after the button's squash
    EXPECT_EQ(count("play", "punch-swing1.mp3"), 0u);
    EXPECT_EQ(count("play", "one23.mp3"), 0u); // no step ran after the leave
    EXPECT_EQ(count("shell", "showAdmobInter"), 1u);
    EXPECT_EQ(count("track", "Runel PlayKekkaExit"), 1u);
    EXPECT_EQ(count("play", "decision4.mp3"), 0u); // the button plays its own sound
    EXPECT_EQ(countKind("route"), 1u);
    EXPECT_EQ(countKind("scene"), 2u); // this screen, then the course menu

    // No unlock for two stars, however the screen is left.
    start("--start result:1:4 --result-play 2:20:0:60 --tap 5:" + quit + " --frames 600");
    EXPECT_EQ(count("set", "challengeHard_4=true"), 0u);
    EXPECT_EQ(countKind("route"), 1u);
}

// A tap that clears the news just before its balloon is due: the balloon and
// the information picture never come, so nothing is left over the review.
TEST_F(ResultScreen, NewsClearedEarlyLeavesNothingOverTheReview)
{
    start("--start result:1:2 --result-play 3:20:0:60 --tap 20.65:320,500 --dump-tree-at 23:review.json"
          " --screenshot-at 23:review.png --frames 1400");
    EXPECT_EQ(count("play", "punch-swing1.mp3"), 1u);
    EXPECT_EQ(count("play", "punch-high1.mp3"), 0u);
    EXPECT_EQ(count("play", "decision5.mp3"), 0u);
    const DumpNode t = tree("review.json");
    for (int tag : {340, 341, 342})
        EXPECT_EQ(t.byTag(tag), nullptr) << tag;
    EXPECT_NE(t.byTag(400), nullptr);
}

// The chart from a history of four plays: the play just ended (slot 1), a
// faster one before it, a play without punches, and an accurate slow one;
// slots 5 to 10 were never played.
TEST_F(ResultScreen, TenPlayChartDrawnToScale)
{
    start("--lang fr --start result:4:9 --result-play 2:20:5:60" + slot("sparringClear1", 9, 1, 20, 5, 60) +
          slot("sparringClear1", 9, 2, 30, 10, 60) + slot("sparringClear1", 9, 3, 0, 0, 45) +
          slot("sparringClear1", 9, 4, 5, 0, 60) + " --dump-tree-at 16:chart.json --screenshot-at 16:chart.png"
          " --frames 980");
    const DumpNode t = tree("chart.json");
    const DumpNode* frame = t.byTag(701);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->picture, "Waku_KekkaLog0003.png");
    const float fw = frame->w, fh = frame->h;
    EXPECT_NEAR(frame->y + fh / 2, 0.55f * fh, 0.5); // slid in to 0.55 of its height
    // slot k in column 10 - k: speed (hits per minute) and accuracy
    const float speed[10] = {0, 0, 0, 0, 0, 0, 5, 0, 30, 20};
    const float accuracy[10] = {0, 0, 0, 0, 0, 0, 100, 0, 75, 80};
    const float base = frame->y + 0.15f * fh;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        const float x = frame->x + fw * static_cast<float>(i + 1) / 11.f;
        const DumpNode* bar = frame->byTag(760 + i);
        const DumpNode* dot = frame->byTag(910 + i);
        ASSERT_TRUE(bar && dot);
        EXPECT_EQ(bar->picture, "GraphBar.png");
        EXPECT_NEAR(bar->centreX(), x, 0.5);
        EXPECT_NEAR(bar->y, base, 0.5);
        EXPECT_NEAR(bar->h, speed[i] / 30.f * 0.56f * fh, 0.5);
        EXPECT_NEAR(dot->centreX(), x, 0.5);
        EXPECT_NEAR(dot->centreY(), base + 0.63f * fh * accuracy[i] / 100.f, 0.5);
        EXPECT_EQ(frame->byTag(710 + i) != nullptr, speed[i] > 0);
        EXPECT_EQ(frame->byTag(810 + i) != nullptr, accuracy[i] > 0);
    }
    EXPECT_EQ(frame->byTag(718)->text, "30.0");
    EXPECT_EQ(frame->byTag(819)->text, "80.0");
    // Nine segments join the ten dots.
    EXPECT_EQ(frame->findAll([](const DumpNode& n) { return n.cls == "DrawNode"; }).size(), 9u);
    expectShot("chart.png");
}

// Training reviews split letters; a letter number without a record keeps its
// place in the row, empty.
TEST_F(ResultScreen, ReviewOfTrainingLettersWithAnUnknownOne)
{
    start("--lang en --start result:2:1 --result-play 1:2:1:30:0:28-28,99999-99999,1-2 --tap 19:320,160"
          " --dump-tree-at 21:review.json --screenshot-at 21:review.png --frames 1270");
    const DumpNode t = tree("review.json");
    const DumpNode* best = t.byTag(400);
    const DumpNode* missed = t.byTag(500);
    ASSERT_TRUE(best && missed);
    const DumpNode* letter = best->byTag(401);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->text, "갸");
    EXPECT_EQ(best->byTag(451)->text, "gya");
    EXPECT_EQ(best->byTag(402), nullptr);
    // Two places: the known letter keeps the left one.
    EXPECT_NEAR(letter->centreX(), best->centreX() - 0.75f * letter->w, 0.5);
    ASSERT_NE(missed->byTag(501), nullptr);
    EXPECT_EQ(missed->byTag(501)->text, "가");
    expectShot("review.png");
}

// A malformed hand-over is refused with one line, before anything starts (the
// parser's own table test checks every malformed form), and so is one given
// to another screen.
TEST_F(ResultScreen, BadResultPlayIsRefused)
{
    EXPECT_EQ(run("--headless --start result:1:1 --frames 1 --result-play 4:20:0:60"), 2);
    const std::string e = err();
    EXPECT_NE(e.find("--result-play"), std::string::npos) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_EQ(run("--headless --start goal:1:1 --frames 1 --result-play 3:20:0:60"), 2);
    EXPECT_NE(err().find("--start result"), std::string::npos) << err();
}

} // namespace
