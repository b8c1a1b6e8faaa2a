/*
 * Pins down the decisions of the result screen as plain functions: when its parts appear, which
 * step follows the score, which pictures, texts and colours a mode or language gets, and where the
 * chart draws its columns. Each test passes in numbers and compares the answer, with no scene
 * running. The star count runs through several of them, since it shifts the timeline, selects the
 * judgement picture and decides the unlock.
 */
#include "match/PlayKekkaRules.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using kekka::ScreenLang;

// Each star pushes the later parts back by 0.6 s: the judgement is at 9.0 + 0.6 x stars, the chart
// at 11.0 + 0.6 x stars, and two stars make the wait 16.0 + 1.2 = 17.2 s.
TEST(PlayKekkaRules, TimelineAndStepOrder)
{
    EXPECT_FLOAT_EQ(kekka::judgementAt(0), 9.0f);
    EXPECT_FLOAT_EQ(kekka::chartAt(0), 11.0f);
    EXPECT_FLOAT_EQ(kekka::judgementAt(3), 10.8f);
    EXPECT_FLOAT_EQ(kekka::chartAt(3), 12.8f);
    EXPECT_FLOAT_EQ(kekka::scoreWait(2), 17.2f);
    // Only the reading time attack shows its ranking; the spelling one shares
    // the records but goes straight on.
    EXPECT_EQ(kekka::stepAfterScore(8), kekka::Step_Ranking);
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 14, 15, 18, 21})
        EXPECT_EQ(kekka::stepAfterScore(mode), kekka::Step_News) << mode;
}

// The first row is the one that is due; the others change the stars, the already open flag or the
// mode. The open flag matters because without it every further three-star play would announce the
// unlock again.
TEST(PlayKekkaRules, HardVariantOpensOnlyAfterThreeStarsInTheReadingChallenge)
{
    struct Case {
        int mode, hyoka;
        bool open, due;
    } cases[] = {
        {1, 3, false, true},  {1, 2, false, false}, {1, 1, false, false}, {1, 0, false, false},
        {1, 3, true, false},  {3, 3, false, false}, {6, 3, false, false}, {7, 3, false, false},
        {21, 3, false, false}, {8, 3, false, false}, {2, 3, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kekka::hardUnlockDue(c.mode, c.hyoka, c.open), c.due) << c.mode << " " << c.hyoka << " " << c.open;
}

// Mode 99 stands for a number without an entry. The two lookups fall back differently: the
// background becomes the training picture, as for mode 2, but the label takes the colour of mode 1
// and not the white of mode 2.
TEST(PlayKekkaRules, BackgroundsColoursAndBanner)
{
    struct Case {
        int mode;
        const char* picture;
        int opacity;
        eng::Color3B colour;
    } cases[] = {
        {1, "BG_PlayKekka1.png", 255, {159, 228, 221}},  {21, "BG_PlayKekka1.png", 255, {159, 228, 221}},
        {5, "BG_Street.png", 120, {255, 153, 0}},        {15, "BG_Street.png", 120, {255, 153, 0}},
        {8, "BG_TimeAttackMenu.png", 255, {102, 255, 255}}, {18, "BG_TimeAttackMenu.png", 255, {102, 255, 255}},
        {2, "BG_Training.png", 200, {255, 255, 255}},    {14, "BG_Training.png", 200, {255, 255, 255}},
        {99, "BG_Training.png", 200, {159, 228, 221}},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(kekka::background(c.mode).picture, c.picture) << c.mode;
        EXPECT_EQ(kekka::background(c.mode).opacity, c.opacity) << c.mode;
        EXPECT_EQ(kekka::labelColour(c.mode), c.colour) << c.mode;
    }
    EXPECT_FLOAT_EQ(kekka::bannerHeight(640, false, false), 100);
    EXPECT_FLOAT_EQ(kekka::bannerHeight(768, true, false), 100);
    // The third flag takes the height to 0 whereas the second leaves it at 100, so a layout built
    // on this value gets the strip back.
    EXPECT_FLOAT_EQ(kekka::bannerHeight(640, false, true), 0);
}

// A difference of 0.5 is enough for an arrow up or down, and 0.4 is not. The raw values are
// compared: 71.0 against 70.5 is Up, although rounding both half up to whole numbers first would
// make them equal.
TEST(PlayKekkaRules, ArrowsCompareTheNumbersAlone)
{
    using kekka::Arrow;
    EXPECT_EQ(kekka::arrowFor(0.5f, 0.f), Arrow::Up); // first play: previous 0
    EXPECT_EQ(kekka::arrowFor(0.4f, 0.f), Arrow::Same);
    EXPECT_EQ(kekka::arrowFor(70.0f, 70.4f), Arrow::Same);
    EXPECT_EQ(kekka::arrowFor(70.0f, 70.5f), Arrow::Down);
    EXPECT_EQ(kekka::arrowFor(71.0f, 70.5f), Arrow::Up);
    EXPECT_STREQ(kekka::arrowPicture(Arrow::Up), "Kekka_Yajirusi0001.png");
    EXPECT_STREQ(kekka::arrowPicture(Arrow::Down), "Kekka_Yajirusi0002.png");
    EXPECT_STREQ(kekka::arrowPicture(Arrow::Same), "Kekka_Yajirusi0003.png");
}

// The same 71.43 goes into every case, so the dashes show that the has flag decides and not the
// number. With a previous play the value is cut to one decimal, 71.4. Spanish shares the English
// wording here but has its own caption picture, number 4.
TEST(PlayKekkaRules, RowTextsInEveryLanguage)
{
    using kekka::Row;
    struct Case {
        Row row;
        ScreenLang lang;
        bool has;
        const char* text;
    } cases[] = {
        {Row::Accuracy, ScreenLang::Japanese, true, "(前回 71.4 %)"},
        {Row::Accuracy, ScreenLang::French, true, "(dernière 71.4 %)"},
        {Row::Accuracy, ScreenLang::Spanish, true, "(last 71.4 %)"},
        {Row::Accuracy, ScreenLang::English, false, "(last ----)"},
        {Row::Speed, ScreenLang::Japanese, true, "(前回 71.4 発)"},
        {Row::Speed, ScreenLang::French, false, "(dernière ----)"},
        {Row::Speed, ScreenLang::English, true, "(last 71.4 p)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kekka::previousText(c.row, c.lang, c.has, 71.43f), c.text);
    EXPECT_STREQ(kekka::rowUnit(Row::Accuracy, ScreenLang::Japanese), " %");
    EXPECT_STREQ(kekka::rowUnit(Row::Speed, ScreenLang::Japanese), " 発/分");
    EXPECT_STREQ(kekka::rowUnit(Row::Speed, ScreenLang::French), " p/min");
    EXPECT_EQ(kekka::rowCaption(Row::Speed, ScreenLang::French), "Kekka_Label_Speed0003.png");
    EXPECT_EQ(kekka::rowCaption(Row::Accuracy, ScreenLang::Spanish), "Kekka_Label_Seikaku0004.png");
}

TEST(PlayKekkaRules, StarsJudgementRankingAndNews)
{
    const kekka::StarPlan three = kekka::starPlan(3);
    // The size is asserted before the elements are read, because indexing past the end of a vector
    // is undefined and would hide the real failure.
    ASSERT_EQ(three.stars.size(), 3u);
    EXPECT_EQ(three.stars[0].tag, 72);
    EXPECT_EQ(three.stars[1].tag, 71);
    EXPECT_EQ(three.stars[2].tag, 73);
    EXPECT_FLOAT_EQ(three.stars[2].delay, 0.4f);
    // The sounds have a list of their own beside the stars, 0.2 s apart, one for each of the three
    // stars.
    EXPECT_EQ(three.soundTimes, (std::vector<float>{0.2f, 0.4f, 0.6f}));
    const kekka::StarPlan two = kekka::starPlan(2);
    ASSERT_EQ(two.stars.size(), 2u); // the left and the centre star, not a centred pair
    EXPECT_EQ(two.stars[0].slot, -1);
    EXPECT_EQ(two.stars[1].slot, 0);
    EXPECT_FLOAT_EQ(two.stars[1].delay, 0.6f);
    EXPECT_EQ(kekka::starPlan(1).stars.size(), 1u);
    EXPECT_TRUE(kekka::starPlan(0).stars.empty());

    // The picture number is the star count plus one, so a play with no stars still has a
    // judgement, 0001. Japanese names carry no language part.
    EXPECT_EQ(kekka::judgementPicture(ScreenLang::Japanese, 0), "Msg_Hantei0001.png");
    EXPECT_EQ(kekka::judgementPicture(ScreenLang::English, 3), "Msg_Hantei_en0004.png");
    EXPECT_EQ(kekka::judgementPicture(ScreenLang::French, 1), "Msg_Hantei_fr0002.png");
    EXPECT_EQ(kekka::judgementPicture(ScreenLang::Spanish, 2), "Msg_Hantei_es0003.png");

    // A time of 0 means that the place has no record yet and prints dashes; real times keep two
    // decimals, so 41.5 becomes 41.50. French uses the English ordinals.
    EXPECT_EQ(kekka::rankingLine(ScreenLang::Japanese, 2, 41.5f), "2位  41.50");
    EXPECT_EQ(kekka::rankingLine(ScreenLang::Japanese, 3, 0.f), "3位  ---");
    EXPECT_EQ(kekka::rankingLine(ScreenLang::English, 1, 38.25f), "1st.  38.25");
    EXPECT_EQ(kekka::rankingLine(ScreenLang::French, 3, 0.f), "3rd.  ---");

    // Courses beyond the fifth reuse the five opponents in turn: 12 gives 2, and 10 gives 5, not
    // 0, so the remainder has to be taken from course - 1.
    EXPECT_EQ(kekka::newsRivalPicture(3), "Info_Challenge_HardOpen_Rival10003.png");
    EXPECT_EQ(kekka::newsRivalPicture(10), "Info_Challenge_HardOpen_Rival10005.png");
    EXPECT_EQ(kekka::newsRivalPicture(12), "Info_Challenge_HardOpen_Rival10002.png");
    // The balloon and the information picture number the languages separately: Spanish gets
    // balloon 2, while French gets information picture 3.
    EXPECT_EQ(kekka::newsBalloonPicture(ScreenLang::Japanese), "Info_Challenge_HardOpen_Msg10001.png");
    EXPECT_EQ(kekka::newsBalloonPicture(ScreenLang::Spanish), "Info_Challenge_HardOpen_Msg10002.png");
    EXPECT_EQ(kekka::newsInfoPicture(ScreenLang::French), "Info_Challenge_HardOpen_Info10003.png");
    EXPECT_EQ(kekka::newsInfoPicture(ScreenLang::English), "Info_Challenge_HardOpen_Info10002.png");
}

// Column i shows slot 10 - i, so time runs from left to right and the newest play stands at the
// right edge. Bars are scaled to the fastest speed in the history, while dots are scaled to a
// fixed 100 %.
TEST(PlayKekkaRules, ChartColumnsFromAHistoryWithGaps)
{
    const eng::Size frame(550, 300);
    // Slot 1 is the play just ended, slot 10 the oldest. Slots 4 and 6 to 10 are
    // empty; slot 3 had punches but no hit (no speed).
    const std::array<float, 10> acc = {92.f, 50.f, 40.f, 0.f, 75.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    const std::array<float, 10> spd = {30.f, 60.f, 0.f, 0.f, 45.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    const auto cols = kekka::chartColumns(acc, spd, frame);
    for (int i = 0; i < 10; ++i) {
        const kekka::ChartColumn& c = cols[static_cast<std::size_t>(i)];
        // Eleven equal gaps hold ten columns, so on a width of 550 they stand at 50, 100 and so on
        // up to 500, clear of both edges. The base line at 45 is 0.15 of the height.
        EXPECT_FLOAT_EQ(c.x, 550.f * static_cast<float>(i + 1) / 11.f) << i;
        EXPECT_FLOAT_EQ(c.barY, 45.f);
        EXPECT_EQ(c.latest, i == 9);
    }
    const kekka::ChartColumn& latest = cols[9]; // slot 1
    // The fastest play, 60, fills 0.56 x 300 = 168; this one has half its speed and gets 84. Its
    // dot is at 45 + 189 x 0.92 = 218.88.
    EXPECT_FLOAT_EQ(latest.barHeight, 30.f / 60.f * 0.56f * 300.f);
    EXPECT_FLOAT_EQ(latest.dotY, 45.f + 0.63f * 300.f * 0.92f);
    EXPECT_TRUE(latest.highAccuracy);
    EXPECT_FALSE(latest.topSpeed);
    const kekka::ChartColumn& fastest = cols[8]; // slot 2
    EXPECT_FLOAT_EQ(fastest.barHeight, 0.56f * 300.f);
    EXPECT_TRUE(fastest.topSpeed);
    EXPECT_FALSE(fastest.highAccuracy);
    // Speed and accuracy are shown independently: a zero speed hides that label and flattens the
    // bar, while the 40 % accuracy of the same slot stays visible.
    const kekka::ChartColumn& noHit = cols[7]; // slot 3
    EXPECT_FALSE(noHit.showSpeed);
    EXPECT_TRUE(noHit.showAccuracy);
    EXPECT_FLOAT_EQ(noHit.barHeight, 0.f);
    const kekka::ChartColumn& empty = cols[6]; // slot 4
    EXPECT_FALSE(empty.showSpeed);
    EXPECT_FALSE(empty.showAccuracy);
    // An empty slot still has a dot position, which keeps the line through the ten columns
    // unbroken.
    EXPECT_FLOAT_EQ(empty.dotY, 45.f); // on the base line
    EXPECT_FLOAT_EQ(cols[0].dotY, 45.f);
    // The labels keep a fixed distance: the accuracy is 15 above its dot, 45 + 141.75 + 15 =
    // 201.75, and the speed is 3 above the base line whatever the height of the bar.
    EXPECT_FLOAT_EQ(cols[5].accuracyY, 45.f + 0.63f * 300.f * 0.75f + 15.f);
    EXPECT_FLOAT_EQ(cols[5].speedY, 48.f);
}

// With all speeds at 0 the fastest is 0 too, and scaling by it would divide 0 by 0. The comparison
// with 0 also fails on the NaN that this would give.
TEST(PlayKekkaRules, ChartOfAPlayWithoutAHitAndNoHistoryGrowsNoBar)
{
    const std::array<float, 10> zero{};
    for (const kekka::ChartColumn& c : kekka::chartColumns(zero, zero, {550, 300})) {
        EXPECT_FLOAT_EQ(c.barHeight, 0.f);
        EXPECT_FALSE(c.showSpeed);
        EXPECT_FALSE(c.showAccuracy);
    }
}

} // namespace
