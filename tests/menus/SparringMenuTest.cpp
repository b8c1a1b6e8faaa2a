/*
 * Opens the course menu in sparring mode on the shared stage, drives it with taps, swipes and
 * stepped time, and then reads the node tree, the game manager and the settings store. Values the
 * menu shows from the start, such as page, stars and counts, are stored before open(). Pages count
 * from 0, while course numbers start at 1 and run on across the pages. Stored keys of this menu
 * carry the mode number 4.
 */
#include "engine/ui/MenuItemToggle.hpp"
#include "menus/SparringMenuPage.hpp"
#include "menus/SparringMenuScene.hpp"
#include "tests/menus/CourseMenuStage.hpp"

#include <gtest/gtest.h>

namespace {

using testsupport::CourseMenuStage;

class SparringMenu : public CourseMenuStage {};

TEST_F(SparringMenu, BuildsThreePagesOfTenWithWordListsAndOpensOnTheStoredPage)
{
    // The stored page counts from 0, so 2 means the third page.
    store("Box_PagePos_4", 2);
    ASSERT_TRUE(open(Mode_Sparring));
    EXPECT_EQ(gm()->SceneNum, Scene_SparringMenu);
    ASSERT_EQ(pages()->getPageCount(), 3u);
    EXPECT_EQ(shownPage(), 2);
    // Twenty-one courses fall into pages of 10, 10 and 1, so course 21 stands alone on the last
    // page and 22 must not exist.
    EXPECT_TRUE(course(0, 1) && course(0, 10) && course(1, 11) && course(2, 21));
    EXPECT_EQ(course(2, 22), nullptr);
    // The list menu's tag counts the place on the page, but its item carries the course number:
    // course 21 is first on page 2, hence Tag_ListMenu + 1 holding tag 21.
    eng::Node* list = page(2)->getChildByTag(Tag_ListMenu + 1);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->getChildByTag(21), nullptr);
    EXPECT_EQ(page(2)->getChildByTag(Tag_ListMenu + 2), nullptr);
    // The page shown takes part in swipes.
    EXPECT_EQ(page(2)->GetPageMenu()->getScrollView(), pages());
    for (int tag : {Tag_ExitMenu, Tag_TimeMenu, Tag_NextPageMenu, Tag_BackPageMenu})
        EXPECT_NE(sceneChild(tag), nullptr) << tag;
}

TEST_F(SparringMenu, SpanishHasOnePageOfTenCourses)
{
    // Set before open(), so that the pages are built for Spanish.
    gm()->SetCountry_ES();
    ASSERT_TRUE(open(Mode_Sparring));
    ASSERT_EQ(pages()->getPageCount(), 1u);
    EXPECT_NE(course(0, 10), nullptr);
}

TEST_F(SparringMenu, StarsByRoundTimePlayCountAndLastPlayedMark)
{
    // The character at index n belongs to course n, and index 0 is no course. Here courses 1, 2
    // and 3 have 1, 2 and 3 stars and course 4 has none; in the 30 s string only course 4 has
    // stars, three of them.
    store("sparringClear1_A", std::string("0123000000000000000000"));
    store("sparringClear1_A_30", std::string("0000300000000000000000"));
    // Mode 4, course 2, played 4 times.
    store("Box_PlayCnt_4_2", 4);
    store("Box_LastPlayCrs_4", 3);
    ASSERT_TRUE(open(Mode_Sparring));
    EXPECT_EQ(brightStars(course(0, 1)), 1);
    EXPECT_EQ(brightStars(course(0, 2)), 2);
    EXPECT_EQ(brightStars(course(0, 3)), 3);
    // A course with digit 0 is expected as -1, not as 0 bright stars.
    EXPECT_EQ(brightStars(course(0, 4)), -1);
    EXPECT_EQ(pictureOf(course(0, 1)->getChildByTag(Tag_Star1)), "Mrk_Star0001.png");
    // A star not yet earned is still there, tinted black, so the node must exist before its colour
    // is read.
    EXPECT_EQ(course(0, 1)->getChildByTag(Tag_Star2)->getColor(), eng::Color3B::black());
    auto* count = dynamic_cast<eng::Label*>(course(0, 2)->getChildByTag(Tag_PlayCnt));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "4");
    EXPECT_EQ(course(0, 1)->getChildByTag(Tag_PlayCnt), nullptr);
    EXPECT_NE(course(0, 3)->getChildByTag(Tag_LastPlayMrk), nullptr);
    EXPECT_EQ(course(0, 2)->getChildByTag(Tag_LastPlayMrk), nullptr);

    // Four toggle taps: 90, 60, 30 (stars of the 30 s string), then 120 again; each is stored.
    eng::Node* toggle = itemOf(Tag_TimeMenu, Tag_TimeBtn);
    ASSERT_NE(toggle, nullptr);
    const int wants[] = {1, 2, 3, 0};
    for (int want : wants) {
        tap(toggle);
        frames(1);
        EXPECT_EQ(gm()->GetRoundTimeType(), want);
        EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("RoundTimeStatus", -1), want);
        // Only type 3 has a star string of its own in this test. The picture number is one above
        // the type: 0001 for type 0 and 0004 for type 3. The blink can be seen only because a
        // single frame has passed since the tap.
        if (want == 3) {
            EXPECT_EQ(brightStars(course(0, 3)), -1);
            EXPECT_EQ(brightStars(course(0, 4)), 3);
            EXPECT_EQ(pictureOf(course(0, 4)->getChildByTag(Tag_Star1)), "Mrk_Star0004.png");
            EXPECT_LT(course(0, 1)->getOpacity(), 255) << "buttons blink while the stars are redrawn";
        }
    }
    // Half a second lets the blink end. The fourth tap went back to type 0, so course 3 has its
    // three stars from the first string again.
    seconds(0.5f);
    EXPECT_EQ(course(0, 1)->getOpacity(), 255);
    EXPECT_EQ(brightStars(course(0, 3)), 3);
}

TEST_F(SparringMenu, StoredRoundTimeOutsideTheToggleShowsItsFirstState)
{
    store("RoundTimeStatus", 7);
    restart();
    ASSERT_TRUE(open(Mode_Sparring));
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(itemOf(Tag_TimeMenu, Tag_TimeBtn));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0);
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("RoundTimeStatus", 0), 7) << "nothing written back";
    // The tap steps on from the state shown, 0 to 1, and not from the stored 7.
    tap(toggle);
    frames(1);
    EXPECT_EQ(gm()->GetRoundTimeType(), 1);
}

TEST_F(SparringMenu, ArrowsTurnPagesAndDoNothingAtTheEnds)
{
    ASSERT_TRUE(open(Mode_Sparring));
    // The arrows belong to the scene and not to a page, so both pointers stay good while pages
    // turn.
    eng::Node* back = itemOf(Tag_BackPageMenu, Tag_BackPageBtn);
    eng::Node* next = itemOf(Tag_NextPageMenu, Tag_NextPageBtn);
    tap(back);
    seconds(0.6f);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(gm()->LastShowPage[Mode_Sparring], 0);
    EXPECT_EQ(stored("Box_PagePos_4"), -1) << "no turn, nothing stored";
    // The second 2 is a tap on the last page, which must leave the page and the stored value as
    // they are.
    for (int want : {1, 2, 2}) {
        tap(next);
        seconds(0.6f);
        EXPECT_EQ(shownPage(), want);
        EXPECT_EQ(gm()->LastShowPage[Mode_Sparring], want);
        // The arrows take their touches for themselves; the turn itself stores the page.
        EXPECT_EQ(stored("Box_PagePos_4"), want);
    }
    // The buttons of the page shown already let swipes through.
    EXPECT_EQ(page(2)->GetPageMenu()->getScrollView(), pages());
    tap(back);
    seconds(0.6f);
    EXPECT_EQ(stored("Box_PagePos_4"), 1);
    EXPECT_TRUE(routes.empty());
}

TEST_F(SparringMenu, SwipeSavesThePageAndTheStoredPageSurvivesARestart)
{
    ASSERT_TRUE(open(Mode_Sparring));
    // A drag of -300, to the left, turns one page forward.
    swipe({500, 200}, -300);
    seconds(0.6f);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(gm()->LastShowPage[Mode_Sparring], 1);
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("Box_PagePos_4", -1), 1);
    restart();
    ASSERT_TRUE(open(Mode_Sparring));
    EXPECT_EQ(shownPage(), 1);
}

TEST_F(SparringMenu, EveryLeavingButtonChangesTheSceneOnceEvenWhenTappedTwice)
{
    // crs is the course number expected afterwards: 4 when a course or its list was tapped, and
    // still 1 when only exit was.
    struct Case {
        const char* name;
        std::string route;
        int crs;
    };
    for (const Case& c : {Case{"course", "explain", 4}, Case{"list", "list", 4}, Case{"exit", "title", 1},
                          Case{"course then exit", "explain", 4}}) {
        // The recorded routes and the course number outlive a pass, so both are reset before the
        // menu is opened again.
        routes.clear();
        gm()->CrsNum = 1;
        ASSERT_TRUE(open(Mode_Sparring));
        const std::string n = c.name;
        eng::Node* target = n == "list" ? page(0)->getChildByTag(Tag_ListMenu + 4)->getChildByTag(4)
                            : n == "exit" ? itemOf(Tag_ExitMenu, Tag_ExitBtn)
                                          : course(0, 4);
        tap(target);
        frames(3);
        // The second tap comes three frames after the first. In the last case it hits a different
        // button, and the first choice must still win. The full second that follows gives an
        // unwanted second route time to show up.
        tap(n == "course then exit" ? itemOf(Tag_ExitMenu, Tag_ExitBtn) : target);
        seconds(1.f);
        ASSERT_EQ(routes.size(), 1u) << c.name;
        EXPECT_EQ(routes[0], c.route) << c.name;
        EXPECT_EQ(gm()->CrsNum, c.crs) << c.name;
    }
}

TEST_F(SparringMenu, BackKeyDoesNothingHere)
{
    ASSERT_TRUE(open(Mode_Sparring));
    backKey();
    seconds(1.f);
    EXPECT_TRUE(routes.empty());
}

} // namespace
