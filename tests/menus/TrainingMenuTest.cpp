/*
 * Checks the training menu, whose courses are placed on pages and grid cells by a table instead of
 * in fixed runs. Tests use the shipped table or write their own before opening, then look up
 * buttons by page and course number. The explanation picture must follow the page through swipes
 * and arrows. The last page shown is kept for the run, and leaving must happen once however many
 * buttons are tapped.
 */
#include "menus/TrainingMenuScene.hpp"
#include "tests/menus/CourseMenuStage.hpp"

#include <gtest/gtest.h>

namespace {

using testsupport::CourseMenuStage;

class TrainingMenu : public CourseMenuStage {
protected:
    // Builds one element of the course table. Its page counts from 1, while the lookup of the same
    // name counts from 0 and takes the page first. This overload hides the inherited one, which is
    // why the using declaration below it is needed.
    static eng::ValueMap course(int no, int page, int x, int y)
    {
        return {{"No", eng::Value(no)}, {"Page", eng::Value(page)}, {"x", eng::Value(x)}, {"y", eng::Value(y)}};
    }
    using CourseMenuStage::course;
    std::string explanation() const { return pictureOf(sceneChild(Tag_MenuSetumei)); }
    eng::Node* slideButton() const
    {
        // The round time menu is skipped, so a child of its own with the same tag can't be taken
        // for the slide button.
        for (const auto& c : menu->getChildren())
            if (eng::Node* b = c->getChildByTag(350); b && c->getTag() != Tag_TimeMenu)
                return b;
        return nullptr;
    }
};

TEST_F(TrainingMenu, TheShippedCoursesOnTheirPagesAndGrid)
{
    ASSERT_TRUE(open(Mode_Training));
    EXPECT_EQ(gm()->SceneNum, Scene_TraingMenu);
    ASSERT_EQ(pages()->getPageCount(), 3u);
    EXPECT_EQ(explanation(), "Mrk_trainingMenuSetumei_en0001.png");
    EXPECT_EQ(pictureOf(course(0, 1)->getNormalImage()), "Btn_TrainingCrs0001.png");
    // Course 1 at column 1, row 1: the top left of the grid.
    const eng::Size b = course(0, 1)->getContentSize();
    // Positions scale with the button: 1.8 widths left of x 320 for column 1, and 2.4 heights
    // above y 568 for row 1.
    EXPECT_NEAR(course(0, 1)->getPositionX(), 320 - 1.8f * b.width, 1e-3);
    EXPECT_NEAR(course(0, 1)->getPositionY(), 568 + 2.4f * b.height, 1e-3);
    EXPECT_NE(course(2, 45), nullptr);
}

TEST_F(TrainingMenu, ListedPlacesDuplicatesAndCoursesPastTheStarString)
{
    // The table holds course 7 twice, course 50 beyond the usual numbers and course 9 on page 0,
    // which is no page.
    writeTable("menuTraining.plist", {course(1, 1, 1, 1), course(7, 2, 2, 2), course(7, 2, 4, 5),
                                      course(50, 1, 2, 1), course(9, 0, 1, 1)});
    store("Box_LastPlayCrs_2", 50);
    ASSERT_TRUE(open(Mode_Training));
    // The highest listed page sets the count.
    ASSERT_EQ(pages()->getPageCount(), 2u);
    // The later of two elements decides: page 2, bottom right of the grid.
    ASSERT_NE(course(1, 7), nullptr);
    EXPECT_EQ(pictureOf(course(1, 7)->getNormalImage()), "Btn_TrainingCrs0007.png");
    const eng::Size b = course(1, 7)->getContentSize();
    // Column 4, row 5 mirrors column 1, row 1 about the grid centre, so the signs of both offsets
    // turn round.
    EXPECT_NEAR(course(1, 7)->getPositionX(), 320 + 1.8f * b.width, 1e-3);
    EXPECT_NEAR(course(1, 7)->getPositionY(), 568 - 2.4f * b.height, 1e-3);
    // Page 0 puts course 9 nowhere; it isn't moved to the first page.
    EXPECT_EQ(course(0, 9), nullptr);
    EXPECT_EQ(course(1, 9), nullptr);
    // Course 50 lies past the stored star string: no stars, and a play there stores its stars.
    ASSERT_NE(course(0, 50), nullptr);
    EXPECT_EQ(brightStars(course(0, 50)), -1);
    EXPECT_NE(course(0, 50)->getChildByTag(Tag_LastPlayMrk), nullptr);
    gm()->CrsNum = 50;
    gm()->Hyoka = 2;
    // Saves under the mode and course the game manager holds now, so the menu must have been
    // opened and CrsNum set first.
    gm()->Save_Hyoka();
    EXPECT_EQ(gm()->GetHyoka(Mode_Training, 50), 2);
    // Reopened because the stars on the buttons were drawn before the save.
    ASSERT_TRUE(open(Mode_Training));
    EXPECT_EQ(brightStars(course(0, 50)), 2);
}

TEST_F(TrainingMenu, SwipesAndArrowsChangeTheExplanationAndAStartOpensTheFirstPage)
{
    store("Box_PagePos_2", 2);
    ASSERT_TRUE(open(Mode_Training));
    // The stored page 2 is not used after a start.
    EXPECT_EQ(shownPage(), 0);
    swipe({500, 300}, -300);
    seconds(0.6f);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(explanation(), "Mrk_trainingMenuSetumei_en0002.png");
    tap(itemOf(Tag_NextPageMenu, Tag_NextPageBtn));
    seconds(0.35f);
    EXPECT_EQ(explanation(), "Mrk_trainingMenuSetumei_en0003.png") << "as soon as the scroll starts";
    // Lets the scroll finish, 0.65 s in all, before the next arrow is tapped.
    seconds(0.3f);
    tap(itemOf(Tag_BackPageMenu, Tag_BackPageBtn));
    seconds(0.6f);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(explanation(), "Mrk_trainingMenuSetumei_en0002.png");
    ASSERT_TRUE(open(Mode_Training));
    EXPECT_EQ(shownPage(), 1) << "same run: the page last shown";
    restart();
    ASSERT_TRUE(open(Mode_Training));
    EXPECT_EQ(shownPage(), 0);
}

TEST_F(TrainingMenu, SlideShowCourseAndExitLeaveOnce)
{
    ASSERT_TRUE(open(Mode_Training));
    ASSERT_NE(slideButton(), nullptr);
    tap(slideButton());
    frames(2);
    tap(slideButton());
    tap(course(0, 2));
    tap(itemOf(Tag_ExitMenu, Tag_ExitBtn));
    seconds(1.f);
    // Four taps on three different buttons, and the first one alone decides the route.
    ASSERT_EQ(routes, std::vector<std::string>{"slides"});
    // Cleared so the second half counts its own routes.
    routes.clear();
    ASSERT_TRUE(open(Mode_Training));
    tap(course(0, 2));
    frames(2);
    tap(course(0, 2));
    seconds(1.f);
    ASSERT_EQ(routes, std::vector<std::string>{"explain"});
    EXPECT_EQ(gm()->CrsNum, 2);
    EXPECT_EQ(gm()->PlayMode, Mode_Training);
}

} // namespace
