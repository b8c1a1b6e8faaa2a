/*
 * Checks the lookup functions behind the course menus: play mode to menu and title, language and
 * course to picture name, page contents, button positions, and the training list read from
 * dictionary rows. No scene or window is built; sizes and numbers go in as plain arguments and the
 * results are compared with written-out values. The tests share no state, so their order doesn't
 * matter. A change to a picture number or a spacing in the tables has to be made here as well.
 */
#include "menus/CourseMenuTables.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

using namespace CourseMenuTables;

namespace {

::testing::AssertionResult at(eng::Vec2 got, float x, float y)
{
    // Positions are float results, so a thousandth of a unit of rounding is allowed on both axes.
    // The failure text prints the point found beside the one wanted.
    if (std::abs(got.x - x) < 1e-3f && std::abs(got.y - y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << "), want (" << x << ", " << y << ")";
}

TEST(CourseMenuTables, EachPlayModeOpensItsMenuAndItsTitle)
{
    // One row per play mode. The kind alone doesn't settle the title: modes 5 and 15 both open
    // Street but show pictures 0007 and 0008.
    struct Case {
        int mode;
        MenuKind kind;
        const char* titleEn;
    };
    const Case cases[] = {
        {1, MenuKind::Challenge, "Title_Mode_en0001.png"}, {3, MenuKind::Challenge, "Title_Mode_en0002.png"},
        {6, MenuKind::Challenge, "Title_Mode_en0009.png"}, {7, MenuKind::Challenge, "Title_Mode_en0010.png"},
        {8, MenuKind::Challenge, "Title_Mode_en0011.png"}, {18, MenuKind::Challenge, "Title_Mode_en0012.png"},
        {21, MenuKind::Challenge, ""},                      {2, MenuKind::Training, "Title_Mode_en0003.png"},
        {4, MenuKind::Sparring, "Title_Mode_en0005.png"},  {14, MenuKind::Sparring, "Title_Mode_en0006.png"},
        {5, MenuKind::Street, "Title_Mode_en0007.png"},    {15, MenuKind::Street, "Title_Mode_en0008.png"},
        {101, MenuKind::None, ""},                          {0, MenuKind::None, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuOfMode(c.mode), c.kind) << c.mode;
        EXPECT_EQ(titlePicture(c.mode, Lang::En), c.titleEn) << c.mode;
    }
    // Language changes the letters of the name and keeps the number: mode 5 is 0007 in Japanese
    // and Spanish as in English.
    EXPECT_EQ(titlePicture(5, Lang::Ja), "Title_Mode_ja0007.png");
    EXPECT_EQ(titlePicture(5, Lang::Es), "Title_Mode_es0007.png");
}

TEST(CourseMenuTables, LanguageVariantsOfNames)
{
    EXPECT_EQ(langOf(9), Lang::Ja);
    EXPECT_EQ(langOf(2), Lang::Fr);
    EXPECT_EQ(langOf(5), Lang::Es);
    // Codes 0 and 13 both end up as English, while 9, 2 and 5 have languages of their own.
    EXPECT_EQ(langOf(0), Lang::En);
    EXPECT_EQ(langOf(13), Lang::En);
    EXPECT_EQ(captionPicture(Lang::Fr), "Title_MenuChoose0003.png");
    EXPECT_EQ(streetSheet(Lang::En), "Btn_MenuStreet_en.plist");
    // Courses count from 1 and frames from 0, so course 1 is frame 0000 and course 6 is 0005.
    // Japanese frame names carry no language part, unlike the title pictures with their "ja".
    EXPECT_EQ(streetCourseFrame(1, Lang::Fr), "Btn_MenuStreet_fr0000");
    EXPECT_EQ(streetCourseFrame(6, Lang::Ja), "Btn_MenuStreet0005");
    EXPECT_EQ(sparringSheet(Lang::Es), "Sparring_es.plist");
    EXPECT_EQ(challengeSheet(1, true, Lang::En), "Btn_MenuChallengeHard_en.plist");
    // The hard flag changes the sheet and the frame name together; a frame is found only if both
    // agree. Course 15 is again one lower, 0014.
    EXPECT_EQ(challengeCourseFrame(1, 15, true, Lang::En), "Btn_MenuChallengeHard_en0014");
    EXPECT_EQ(challengeCourseFrame(18, 1, false, Lang::Ja), "Btn_MenuRivalTimeAttack0000");
    EXPECT_EQ(challengeCourseFrame(7, 3, false, Lang::Es), "Btn_MenuSpellNoLimit_es0002");
    EXPECT_EQ(challengeCourseFrame(2, 3, false, Lang::Ja), "");
    // Training pictures use the course number as it is: 7 gives 0007, with no shift to a zero
    // start.
    EXPECT_EQ(trainingCoursePicture(7), "Btn_TrainingCrs0007.png");
    EXPECT_EQ(trainingExplainPicture(2, Lang::En), "Mrk_trainingMenuSetumei_en0002.png");
    EXPECT_EQ(slideShowButtonPicture(Lang::Es), "Btn_RunelSetumei0004.png");
}

TEST(CourseMenuTables, SparringCoursePicturesByGroup)
{
    // Frame numbers restart with each group: course 5 is Kirari0004 and course 6 is Keiyosi0000.
    // Course 20 breaks the run by going back to Keiyosi as 0005, so the group can't be worked out
    // from ranges alone. The last row asks for 22, one past the last course.
    const std::vector<std::pair<int, std::string>> frames = {
        {1, "Btn_MenuKirari0000"},   {5, "Btn_MenuKirari0004"},   {6, "Btn_MenuKeiyosi0000"},
        {10, "Btn_MenuKeiyosi0004"}, {11, "Btn_MenuKoso0000"},    {12, "Btn_MenuSushi0000"},
        {15, "Btn_MenuSushi0003"},   {16, "Btn_MenuCalendar0000"}, {17, "Btn_MenuCalendar0001"},
        {18, "Btn_MenuTime0000"},    {19, "Btn_MenuTime0001"},    {20, "Btn_MenuKeiyosi0005"},
        {21, "Btn_MenuConj0000"},    {22, ""},
    };
    for (const auto& [k, name] : frames)
        EXPECT_EQ(sparringCourseFrame(k, Lang::Ja), name) << k;
    EXPECT_EQ(sparringCourseFrame(21, Lang::En), "Btn_MenuConj_en0000");
    // Entry 0 is a filler so that lists[k] belongs to course k. Course 20 has list 2, the same as
    // courses 6 to 8, in line with its Keiyosi frame.
    const int lists[] = {0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 5, 5, 5, 6, 6, 7, 7, 2, 8};
    // The fixed "000" prefix works because the list numbers are single digits.
    for (int k = 1; k <= 21; ++k)
        EXPECT_EQ(sparringListPicture(k), "Btn_ListMenu_Sparring000" + std::to_string(lists[k]) + ".png") << k;
    EXPECT_EQ(challengeListPicture(7), "Btn_ListMenu_Spell.png");
    EXPECT_EQ(challengeListPicture(18), "Btn_ListMenu_TimeAttack.png");
    EXPECT_EQ(challengeListPicture(6), "Btn_ListMenu_Challenge.png");
}

TEST(CourseMenuTables, StarsRoundTimeAndClearFrames)
{
    EXPECT_EQ(starPicture(120), "Mrk_Star0001.png");
    EXPECT_EQ(starPicture(90), "Mrk_Star0002.png");
    EXPECT_EQ(starPicture(60), "Mrk_Star0003.png");
    EXPECT_EQ(starPicture(30), "Mrk_Star0004.png");
    // 45 is none of the four round times above and gets the 120 s picture.
    EXPECT_EQ(starPicture(45), "Mrk_Star0001.png");
    // True means dimmed. With n stars earned the first n stay bright, so 1 gives {false, true,
    // true}; 5 is treated like 3.
    EXPECT_EQ(dimmedStars(1), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(dimmedStars(2), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(dimmedStars(3), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(dimmedStars(5), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(clearFramePicture(0), "");
    EXPECT_EQ(clearFramePicture(-1), "");
    // Picture numbers fall as the argument rises: 1 gives 0003, 2 gives 0002 and 4 gives 0001.
    EXPECT_EQ(clearFramePicture(1), "Waku_Clear_MenuChallenge0003.png");
    EXPECT_EQ(clearFramePicture(2), "Waku_Clear_MenuChallenge0002.png");
    EXPECT_EQ(clearFramePicture(4), "Waku_Clear_MenuChallenge0001.png");
    // A stored round time outside the toggle's four states shows 120 s, as the rounds are.
    const std::pair<int, int> toggle[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {99, 0}};
    for (const auto& [stored, shown] : toggle)
        EXPECT_EQ(roundTimeToggleIndex(stored), shown) << stored;
    // Toggle states count from 0 and pictures from 1, so state 3 is picture 0004.
    EXPECT_EQ(roundTimePicture(3), "Mrk_BtnTime0004.png");
}

TEST(CourseMenuTables, PagesSlotsAndTiles)
{
    EXPECT_EQ(sparringPageCount(Lang::Ja), 3);
    EXPECT_EQ(sparringPageCount(Lang::Es), 1);
    // A started page counts in full: at five courses a page, 6 courses need 2 pages and 15 need 3.
    EXPECT_EQ(streetPageCount(6), 2);
    EXPECT_EQ(challengePageCount(15), 3);
    // Arguments are page index, courses per page and total. Page 2 at ten a page starts at 2 * 10
    // + 1 = 21 and stops at the total, so it holds one course.
    EXPECT_EQ(slotCourses(2, 10, 21), std::vector<int>{21});
    EXPECT_EQ(slotCourses(1, 5, 6), std::vector<int>{6});
    EXPECT_EQ(slotCourses(0, 5, 15), (std::vector<int>{1, 2, 3, 4, 5}));
    // Tiles cover the window; a tile without size makes none instead of looping for ever.
    const TileGrid g = tileGrid(640, 1136, 128, 128);
    // Whole tiles plus one: 640 / 128 is exactly 5 and still gives 6 columns, and 1136 / 128 =
    // 8.875 gives 9 rows.
    EXPECT_EQ(g.columns, 6);
    EXPECT_EQ(g.rows, 9);
    for (const auto& [tw, th] : {std::pair{0.f, 128.f}, {128.f, 0.f}, {-5.f, 10.f}, {0.f, 0.f}}) {
        const TileGrid none = tileGrid(640, 1136, tw, th);
        // The product is 0 as soon as one count is 0, so it doesn't matter which axis came out
        // empty.
        EXPECT_EQ(none.columns * none.rows, 0) << tw << "x" << th;
    }
    EXPECT_FLOAT_EQ(bannerHeight(640, false, false), 100.f);
    EXPECT_FLOAT_EQ(bannerHeight(768, true, false), 100.f);
    EXPECT_FLOAT_EQ(bannerHeight(640, false, true), 0.f);
}

TEST(CourseMenuTables, ButtonPlaces)
{
    // Sparring: two columns of five, row spacing by the button's width, row 0 lowest.
    EXPECT_TRUE(at(sparringCoursePos(1, 640, 1136, 200, 100), 110, 328));
    // Course 5 is four rows above course 1: 328 + 4 * 120 = 808, where 120 is 0.6 of the width
    // 200.
    EXPECT_TRUE(at(sparringCoursePos(5, 640, 1136, 200, 100), 110, 808));
    // Course 6 starts the second column on the lowest row, at the same height as course 1.
    EXPECT_TRUE(at(sparringCoursePos(6, 640, 1136, 200, 100), 420, 328));
    // 568 is half the window height. Course 2 is one step of 108 above the lowest place at 310,
    // and course 3 below is two steps up, at 526.
    EXPECT_TRUE(at(streetCoursePos(2, 640, 1136, 200, 100), 320, 568 - 258 + 108));
    EXPECT_TRUE(at(challengeCoursePos(3, 640, 1136, 300, 100), 320, 568 - 258 + 216));
    // Training: 4 x 5 grid centred on the window, row 1 on top; column 4, row 5 is bottom right.
    EXPECT_TRUE(at(trainingCoursePos(1, 1, 4, 5, 640, 1136, 100, 100), 140, 808));
    // Three columns of 120 lead from 140 to 500 and four rows of 120 from 808 down to 328, which
    // puts the middle at 320, 568.
    EXPECT_TRUE(at(trainingCoursePos(4, 5, 4, 5, 640, 1136, 100, 100), 500, 328));
    const eng::Vec2 pc = playCountPos(MenuKind::Street, 200, 100, 40, 20);
    EXPECT_FLOAT_EQ(pc.x, 168.f);
    EXPECT_FLOAT_EQ(pc.y, 89.f);
}

TEST(CourseMenuTables, TrainingCourseListByNumberWithLaterDuplicatesWinning)
{
    auto row = [](std::initializer_list<std::pair<const char*, int>> kv) {
        eng::ValueMap m;
        for (const auto& [k, v] : kv)
            m[k] = eng::Value(v);
        return eng::Value(m);
    };
    // Course 3 appears twice, on pages 1 and 2. Three rows can't be used: one has no number, one
    // no page, and one is a plain integer.
    const eng::ValueVector rows = {
        row({{"No", 3}, {"Page", 1}, {"x", 1}, {"y", 1}}),
        row({{"No", 1}, {"Page", 1}, {"x", 2}, {"y", 1}}),
        row({{"No", 3}, {"Page", 2}, {"x", 4}, {"y", 5}}),
        row({{"Page", 1}, {"x", 1}}),
        row({{"No", 9}, {"x", 1}}),
        row({{"No", 7}, {"Page", 0}}),
        eng::Value(5),
        row({{"No", 8}, {"Page", 1}}),
    };
    std::vector<std::string> errors;
    const TrainingCourseList list = readTrainingCourses(rows, "menuTraining.plist", errors);
    // The highest page number, not the count of different pages: courses lie on pages 0, 1 and 2,
    // and the result is 2.
    EXPECT_EQ(list.pageCount, 2);
    EXPECT_EQ(list.courses.at(3).page, 2);
    EXPECT_EQ(list.courses.at(3).x, 4);
    EXPECT_EQ(list.courses.at(3).y, 5);
    EXPECT_EQ(list.courses.at(8).x, 0); // no column: column 0
    // Course 3 is gone from page 1 because its later row moved it. Course 8 is read although
    // unusable rows come before it.
    EXPECT_EQ(list.coursesOnPage(1), (std::vector<int>{1, 8}));
    EXPECT_EQ(list.coursesOnPage(2), std::vector<int>{3});
    EXPECT_TRUE(list.coursesOnPage(0) == std::vector<int>{7}); // shown on no page of the menu
    // Stops the test here if the count differs, since the next lines index three entries. The
    // messages count elements from 1: the integer at index 6 is element 7.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "menuTraining.plist: element 4: key \"No\" missing");
    EXPECT_EQ(errors[1], "menuTraining.plist: element 5: key \"Page\" missing");
    EXPECT_EQ(errors[2], "menuTraining.plist: element 7: not a dictionary");
}

} // namespace
