/*
 * Checks the choices behind the goal and explanation screens without opening them: the picture
 * language, the picture names for a mode and course, the letters that a training course asks and
 * their places in the grid. Language numbers are first mapped to a ScreenLang, which the name
 * functions then take. The grid test uses round sizes so that its positions can be worked out by
 * hand.
 */
#include "core/Mondai.hpp"
#include "match/PreMatchRules.hpp"

#include <gtest/gtest.h>

namespace {

using prematch::ScreenLang;

TEST(PreMatchRules, LanguageOfThePictures)
{
    EXPECT_EQ(prematch::screenLangOf(9), ScreenLang::Japanese);
    EXPECT_EQ(prematch::screenLangOf(2), ScreenLang::French);
    EXPECT_EQ(prematch::screenLangOf(5), ScreenLang::Spanish);
    // Numbers without pictures of their own, 0 included, fall back to English instead of failing.
    for (int other : {0, 1, 3, 4, 6, 12})
        EXPECT_EQ(prematch::screenLangOf(other), ScreenLang::English) << other;
    EXPECT_EQ(prematch::fourWay("Waku_KekkaLog", ScreenLang::Japanese), "Waku_KekkaLog0001.png");
    EXPECT_EQ(prematch::fourWay("Waku_KekkaLog", ScreenLang::Spanish), "Waku_KekkaLog0004.png");
}

TEST(PreMatchRules, GoalScreenPictures)
{
    // Five opponents serve all the courses in turn: course 12 gives 2 and course 10 gives 5. Time
    // attack wraps the same way, 7 to 2 and 15 to 5, but the theme titles keep the full course
    // number.
    EXPECT_EQ(prematch::goalOpponentPicture(1, 12), "Obj_Rival_start2.png");
    EXPECT_EQ(prematch::goalOpponentPicture(1, 10), "Obj_Rival_start5.png");
    EXPECT_EQ(prematch::goalOpponentPicture(6, 4), "Obj_Rival_start4.png");
    EXPECT_EQ(prematch::goalOpponentPicture(21, 3), "Obj_Rival_startHard3.png");
    EXPECT_EQ(prematch::goalOpponentPicture(8, 7), "Obj_Rival_start_TimeAttack10002.png");
    EXPECT_EQ(prematch::goalOpponentPicture(18, 15), "Obj_Rival_start_TimeAttack10005.png");
    EXPECT_EQ(prematch::goalBackground(1), "BG_mokuhyo1.png");
    EXPECT_EQ(prematch::goalBackground(21), "BG_mokuhyo1.png");
    EXPECT_EQ(prematch::goalBackground(18), "BG_TimeAttackMenu.png");
    EXPECT_EQ(prematch::goalBackground(6), "BG_mokuhyo2.png");
    EXPECT_EQ(prematch::goalBackground(7), "BG_mokuhyo2.png");
    EXPECT_EQ(prematch::themeTitlePicture(ScreenLang::Japanese, 3), "Title_VsTheme_ja0003.png");
    EXPECT_EQ(prematch::themeTitlePicture(ScreenLang::English, 12), "Title_VsTheme_en0012.png");
    EXPECT_EQ(prematch::themeTitlePicture(ScreenLang::French, 1), "Title_VsTheme_fr0001.png");
}

TEST(PreMatchRules, ExplanationPictures)
{
    EXPECT_EQ(prematch::explainBackground(2), "Bg_Setumei.png");
    for (int mode : {4, 14, 5, 15})
        EXPECT_EQ(prematch::explainBackground(mode), "Bg_Setumei2.png");
    struct Case {
        int mode;
        ScreenLang lang;
        int course;
        const char* message;
        const char* rule;
    } cases[] = {
        {4, ScreenLang::Japanese, 7, "Msg_Setumei_Sparring0007.png", "Msg_Setumei_Sparring_Rule.png"},
        {14, ScreenLang::English, 21, "Msg_Setumei_Sparring_en0021.png", "Msg_Setumei_Sparring_Rule_en.png"},
        {5, ScreenLang::French, 6, "Msg_Setumei_Street_fr0006.png", "Msg_Setumei_Street_Rule_fr.png"},
        {15, ScreenLang::Spanish, 2, "Msg_Setumei_Street_es0002.png", "Msg_Setumei_Street_Rule_es.png"},
    };
    for (const Case& c : cases) {
        const auto p = prematch::explainPictures(c.mode, c.lang, c.course);
        // The result is optional and is asserted before it is read. Training, mode 2, has a
        // background but gets no message and rule pictures, as the last check shows.
        ASSERT_TRUE(p) << c.mode;
        EXPECT_EQ(p->message, c.message);
        EXPECT_EQ(p->rule, c.rule);
    }
    EXPECT_FALSE(prematch::explainPictures(2, ScreenLang::English, 1));
}

TEST(PreMatchRules, CourseLettersOfACompleteSplitTable)
{
    // 19 initials by 21 vowels: a consonant course lists 10 syllables, a vowel
    // course 14, a course of both the compound ones.
    auto count = [](int a, int b) {
        // Both numbers count from 1, so a 0 in the course means that this side is not set; with
        // both at 0 nothing matches.
        int n = 0;
        for (int s = 1; s <= 19; ++s)
            for (int v = 1; v <= 21; ++v)
                n += Mondai::IsCourseLetter(a, b, s, v) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(3, 0), 10);
    EXPECT_EQ(count(0, 4), 14);
    // The syllable of initial 16 and vowel 12 lies in both groups but is listed once, hence 15 and
    // not 16.
    EXPECT_EQ(count(16, 12), 11 + 5 - 1); // initial 16 with vowels 11 to 21, vowel 12 with initials 15 to 19
    EXPECT_EQ(count(0, 0), 0);
}

// Columns are 1.2 widths apart with the third on the centre line, and rows are 1.5 heights apart
// from 1.25 heights below the middle. Index 13 is column 3 of row 2, counted from 0: x = 320 + 120
// = 440, y = 468 - 240 = 228.
TEST(PreMatchRules, GridOfFiveColumnsCentredBelowTheMiddle)
{
    const float W = 640, H = 1136, w = 100, h = 80;
    struct Case {
        int k;
        float x, y;
    } cases[] = {{0, 80, 468}, {2, 320, 468}, {4, 560, 468}, {5, 80, 348}, {13, 440, 228}};
    for (const Case& c : cases) {
        const eng::Vec2 p = prematch::gridPosition(c.k, W, H, w, h);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.k;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.k;
    }
}

} // namespace
