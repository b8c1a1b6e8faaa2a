#include "core/GameManager.hpp"
#include "core/Routes.hpp"
#include "screens/TangoDicPaging.hpp"
#include "screens/TangoListPaging.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Vec2;

TEST(TangoListPaging, CardsPerPageFitUnderTheBandsAndNeverFallToZero)
{
    struct Case {
        float win, banner, title, card;
        int perPage;
    };
    const Case cases[] = {
        {1136.f, 100.f, 84.f, 170.f, 5}, // the game's window and card
        {960.f, 100.f, 84.f, 170.f, 4},
        {1136.f, 0.f, 84.f, 170.f, 5},   // ads off: the banner band is free
        {1136.f, 0.f, 84.f, 152.f, 6},
        {200.f, 100.f, 84.f, 152.f, 1},  // not one card fits
        {1136.f, 100.f, 84.f, 0.f, 1},   // a card picture that is missing
        {100.f, 100.f, 84.f, 152.f, 1},  // nothing left under the bands
    };
    for (const Case& c : cases)
        EXPECT_EQ(tangolist::CardsPerPage(c.win, c.banner, c.title, c.card), c.perPage) << c.win << " " << c.card;

    const int pages[][3] = {{11, 5, 3}, {10, 5, 2}, {30, 4, 8}, {1, 5, 1}, {0, 5, 0}, {7, 0, 0}};
    for (const auto& p : pages)
        EXPECT_EQ(tangolist::PageCount(p[0], p[1]), p[2]) << p[0] << "/" << p[1];

    EXPECT_FLOAT_EQ(tangolist::BannerHeight(640.f, false, false), 100.f);
    EXPECT_FLOAT_EQ(tangolist::BannerHeight(768.f, true, false), 100.f);
    EXPECT_FLOAT_EQ(tangolist::BannerHeight(640.f, false, true), 0.f);
}

TEST(TangoListPaging, StartPictureAndRoutesByMode)
{
    struct Case {
        int mode;
        int lang;
        const char* picture;
        Route start, exit;
    };
    const Case cases[] = {
        {Mode_Challenge, Lang_Japanese, "Btn_StartChallenge0001.png", Route::Goal, Route::Menu},
        {Mode_ChallengeSpell, Lang_French, "Btn_StartSpell0003.png", Route::Goal, Route::Menu},
        {Mode_Sparring, Lang_Spanish, "Btn_StartSparring0004.png", Route::Explain, Route::Menu},
        {Mode_Street, Lang_English, "Btn_StartStreet0002.png", Route::Explain, Route::Menu},
        {Mode_ChallengeNoLimit, Lang_English, "Btn_StartChallengeNoLimit0002.png", Route::Goal, Route::Menu},
        {Mode_ChallengeNoLimitSpell, Lang_Japanese, "Btn_StartSpellNoLimit0001.png", Route::Goal, Route::Menu},
        {Mode_TimeAttack, Lang_French, "Btn_StartTimeAttack0003.png", Route::Goal, Route::Menu},
        {Mode_SparringSpell, Lang_English, "Btn_StartSparring0002.png", Route::Explain, Route::Menu},
        {Mode_StreetSpell, Lang_English, "Btn_StartStreet0002.png", Route::Explain, Route::Menu},
        {Mode_TimeAttackSpell, Lang_Spanish, "Btn_StartTimeAttack0004.png", Route::Goal, Route::Menu},
        {Mode_Training, Lang_Japanese, "", Route::Title, Route::Title},
        {Mode_Dic, 7 /* another device language: English */, "", Route::Title, Route::Title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(tangolist::StartButtonPicture(c.mode, c.lang), c.picture);
        EXPECT_EQ(tangolist::StartRoute(c.mode), c.start);
        EXPECT_EQ(tangolist::ExitRoute(c.mode), c.exit);
    }
    EXPECT_EQ(tangolist::StartButtonPicture(Mode_Street, 7), "Btn_StartStreet0002.png");

    EXPECT_EQ(tangolist::ToggleSheet(Lang_Japanese), "Btn_Imi_TangoList.plist");
    EXPECT_EQ(tangolist::ToggleSheet(Lang_Spanish), "Btn_Imi_TangoList_es.plist");
    EXPECT_EQ(tangolist::ToggleSheet(Lang_French), "Btn_Imi_TangoList_fr.plist");
    EXPECT_EQ(tangolist::ToggleSheet(3), "Btn_Imi_TangoList_en.plist");
    EXPECT_EQ(tangolist::ToggleFrame(Lang_Japanese, 2), "Btn_Imi_TangoList0002");
    EXPECT_EQ(tangolist::ToggleFrame(Lang_English, 1), "Btn_Imi_TangoList_en0001");
}

TEST(TangoDicPaging, DialStepsOnePageWhenTheFingerIsPastTheThreshold)
{
    const Vec2 c(320.f, 150.f);
    struct Case {
        Vec2 last, p;
        std::optional<int> step;
    };
    const Case cases[] = {
        {{470.f, 150.f}, {470.f, 180.f}, std::nullopt}, // exactly 30 away: ignored
        {{470.f, 150.f}, {470.f, 181.f}, 1},            // up on the right: anticlockwise, next word
        {{470.f, 150.f}, {470.f, 119.f}, -1},           // down on the right: clockwise, previous word
        {{470.f, 150.f}, {470.f, 245.f}, 1},            // 95 away: still one step
        {{470.f, 150.f}, {420.f, 150.f}, 0},            // straight at the centre: no step
        {{320.f, 300.f}, {280.f, 300.f}, 1},            // left along the top: anticlockwise
    };
    for (const Case& k : cases)
        EXPECT_EQ(tangodic::DialStep(k.last, k.p, c), k.step) << k.p.x << "," << k.p.y;

    // Rotation: 6 degrees a step, kept within [0, 360).
    EXPECT_FLOAT_EQ(tangodic::TurnDial(0.f, 1), 354.f);
    EXPECT_FLOAT_EQ(tangodic::TurnDial(6.f, 1), 0.f);
    EXPECT_FLOAT_EQ(tangodic::TurnDial(354.f, -1), 0.f);
    EXPECT_FLOAT_EQ(tangodic::TurnDial(100.f, -1), 106.f);
    EXPECT_FLOAT_EQ(tangodic::TurnDial(100.f, 0), 100.f);

    // Pages wrap at both ends.
    const int steps[][4] = {{0, 1, 5, 1}, {4, 1, 5, 0}, {0, -1, 5, 4}, {3, -1, 5, 2}, {0, 1, 1, 0}, {0, -1, 0, 0}};
    for (const auto& s : steps)
        EXPECT_EQ(tangodic::StepPage(s[0], s[1], s[2]), s[3]) << s[0] << " " << s[1] << " " << s[2];
}

TEST(TangoDicPaging, WindowKeepsItsOwnCardsInShortLists)
{
    struct Case {
        int cur, count;
        std::vector<int> show, remove;
    };
    const Case cases[] = {
        {5, 20, {3, 4, 5, 6}, {2, 7}},
        {0, 20, {18, 19, 0, 1}, {17, 2}},  // the first word: the wrapped last words below it
        {19, 20, {17, 18, 19, 0}, {16, 1}},
        {0, 5, {3, 4, 0, 1}, {2}},          // cur + 2 and cur - 3 both wrap onto page 2
        {1, 4, {3, 0, 1, 2}, {}},           // every neighbour is a page of the window
        {0, 2, {0, 1, 0, 1}, {}},           // two words: the current card stays
        {0, 1, {-1, 0, 0, 0}, {}},          // one word: wrapped once the slot is still outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.count));
        const tangodic::Window w = tangodic::WindowAround(c.cur, c.count);
        EXPECT_EQ(w.show, c.show);
        EXPECT_EQ(w.remove, c.remove);
    }
}

TEST(TangoDicPaging, IndexRowsByScriptAndTheFirstPageOfEachRow)
{
    struct Case {
        const char* text;
        bool kana;
        int row;
    };
    const Case cases[] = {
        {"アギ", true, 1},   {"オモニ", true, 1}, {"カジョク", true, 2}, {"ガジョク", true, 0}, // voiced kana: no row
        {"ッ", true, 4},     {"ャ", true, 8},     {"ョ", true, 8},       {"ン", true, 10},
        {"ァ", true, 0},     {"abeoji", false, 1}, {"byeol", false, 1},  {"zz", false, 13},
        {"yeo", false, 13},  {"Abeoji", false, 0}, {"1il", false, 0},    {"", false, 0},
        {"abeoji", true, 0}, {"アギ", false, 0},
        {"\xE3\x82", true, 0}, // a reading cut off inside its first character
    };
    for (const Case& c : cases)
        EXPECT_EQ(tangodic::IndexRow(c.text, c.kana), c.row) << c.text << " " << c.kana;
    EXPECT_EQ(tangodic::IndexRowCount(true), 10);
    EXPECT_EQ(tangodic::IndexRowCount(false), 13);

    const std::vector<std::string> keys = {"Abc1", "abeoji1", "achim1", "beon4", "deul2", "ga1", "ga10", "ja5"};
    const tangodic::FirstPages first = tangodic::FirstPageOfRows(keys, false);
    EXPECT_EQ(first[1], 1); // "a b": the capital A belongs to no row
    EXPECT_EQ(first[2], 4); // "c d"
    EXPECT_EQ(first[4], 5); // "g h"
    EXPECT_EQ(first[5], 7); // "i j"
    for (int n : {0, 3, 6, 13, 14, 19})
        EXPECT_EQ(first[std::size_t(n)], -1) << n;

    // A row without a word keeps the current page.
    EXPECT_EQ(tangodic::IndexJump(first, 4, 2), 5);
    EXPECT_EQ(tangodic::IndexJump(first, 13, 2), 2);
    EXPECT_EQ(tangodic::IndexJump(first, 0, 2), 0);
}

TEST(TangoDicPaging, IndexButtonsInRowsOfFiveOrSevenOverSix)
{
    const eng::Size win(640.f, 1136.f);
    const eng::Size kana(90.f, 90.f), latin(72.f, 72.f);
    EXPECT_EQ(tangodic::IndexButtonPosition(1, true, win, kana), Vec2(50.f, 577.f));
    EXPECT_EQ(tangodic::IndexButtonPosition(5, true, win, kana), Vec2(590.f, 577.f));
    EXPECT_EQ(tangodic::IndexButtonPosition(6, true, win, kana), Vec2(50.f, 478.f));
    EXPECT_EQ(tangodic::IndexButtonPosition(7, false, win, latin), Vec2(590.f, 575.2f));
    EXPECT_EQ(tangodic::IndexButtonPosition(8, false, win, latin), Vec2(50.f, 496.f));
    // Every button of both layouts lies inside the window.
    for (bool k : {true, false}) {
        const eng::Size b = k ? kana : latin;
        for (int n = 1; n <= tangodic::IndexRowCount(k); ++n) {
            const Vec2 p = tangodic::IndexButtonPosition(n, k, win, b);
            EXPECT_GE(p.x - b.width / 2.f, 0.f) << n;
            EXPECT_LE(p.x + b.width / 2.f, win.width) << n;
        }
    }
}

} // namespace
