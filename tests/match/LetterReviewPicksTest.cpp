/*
 * Feeds logs of right and wrong punches to pickReviewLetters and compares the scores, the misses
 * and the two letter lists taken from them. The ranking by topThree and the horizontal placing of
 * the letters are then checked alone, with plain numbers and no scene.
 */
#include "match/PlayKekkaRules.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using kekka::Punch;

// Z < X < Y, while the logs punch X before Z, so a tie broken by order of play would give a
// different list from one broken by letter number.
constexpr int X = 12;
constexpr int Y = 30;
constexpr int Z = 7;

Punch right(int n) { return {n, false}; }
Punch wrong(int n) { return {n, true}; }

// A wrong punch costs 1 each time; a right one adds 1 unless the punch just before was on the same
// letter. In the last case Z goes -1, then nothing, then +1 after Y, which gives 0 and keeps Z out
// of best.
TEST(LetterReviewPicks, TheReviewsOwnExamples)
{
    struct Case {
        const char* what;
        std::vector<Punch> log;
        std::map<int, int> score;
        std::map<int, int> misses;
        std::vector<int> best;
        std::vector<int> missed;
    } cases[] = {
        {"X right, X right, Y wrong, Y right, Z right",
         {right(X), right(X), wrong(Y), right(Y), right(Z)},
         {{X, 1}, {Y, -1}, {Z, 1}},
         {{Y, 1}},
         {Z, X}, // equal scores: the smaller letter number first
         {Y}},
        {"wrong twice, then right",
         {wrong(X), wrong(X), right(X)},
         {{X, -2}},
         {{X, 2}},
         {},
         {X}},
        {"the same letter in both lists: X right, Y right, X wrong, Y right, X right",
         {right(X), right(Y), wrong(X), right(Y), right(X)},
         {{X, 1}, {Y, 2}},
         {{X, 1}},
         {Y, X},
         {X}},
        {"four letters with the same score: the three smallest numbers, ascending",
         {right(40), right(3), right(25), right(9)},
         {{3, 1}, {9, 1}, {25, 1}, {40, 1}},
         {},
         {3, 9, 25},
         {}},
        {"an empty log", {}, {}, {}, {}, {}},
        {"a right punch after a wrong one on the same letter does not score",
         {wrong(Z), right(Z), right(Y), right(Z)},
         {{Z, 0}, {Y, 1}},
         {{Z, 1}},
         {Y},
         {Z}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kekka::ReviewPicks p = kekka::pickReviewLetters(c.log);
        EXPECT_EQ(p.score, c.score);
        EXPECT_EQ(p.misses, c.misses);
        EXPECT_EQ(p.best, c.best);
        EXPECT_EQ(p.missed, c.missed);
    }
}

TEST(LetterReviewPicks, GreatestFirstThreeAtMostOnlyPositive)
{
    EXPECT_EQ(kekka::topThree({{1, 1}, {2, 3}, {3, 2}, {4, 5}}), (std::vector<int>{4, 2, 3}));
    // Letters 1 and 5 tie at 2, so the smaller number leads; 0 and -1 do not fill the free third
    // place.
    EXPECT_EQ(kekka::topThree({{5, 2}, {1, 2}, {9, 0}, {8, -1}}), (std::vector<int>{1, 5}));
    EXPECT_TRUE(kekka::topThree({{1, 0}, {2, -4}}).empty());
}

// Neighbours stand 1.5 widths apart, here 120: two letters lie 60 either side of 200, three at 80,
// 200 and 320.
TEST(LetterReviewPicks, LettersAreSpacedByTheirOwnWidthAroundTheCentre)
{
    EXPECT_FLOAT_EQ(kekka::reviewLetterX(400, 80, 1, 0), 200);
    EXPECT_FLOAT_EQ(kekka::reviewLetterX(400, 80, 2, 0), 140);
    EXPECT_FLOAT_EQ(kekka::reviewLetterX(400, 80, 2, 1), 260);
    EXPECT_FLOAT_EQ(kekka::reviewLetterX(400, 80, 3, 0), 80);
    EXPECT_FLOAT_EQ(kekka::reviewLetterX(400, 80, 3, 2), 320);
    EXPECT_EQ(kekka::nothingText(kekka::ScreenLang::Japanese), "とくになし。");
    EXPECT_EQ(kekka::nothingText(kekka::ScreenLang::Spanish), "Nada en concreto.");
}

} // namespace
