/*
 * Checks what sets the street menu apart: a background built from tiles, a first page after each
 * start, and separate records for the spelling mode. Courses are opened, swiped and tapped through
 * the shared course menu stage. The page last shown lives in the game manager during a run, so
 * reopening and restarting give different pages.
 */
#include "engine/render/SpriteBatchNode.hpp"
#include "menus/StreetMenuScene.hpp"
#include "tests/menus/CourseMenuStage.hpp"
#include "tests/support/FixturePictures.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testsupport::CourseMenuStage;

class StreetMenu : public CourseMenuStage {
protected:
    // Finds the tile batch by its type, and gives null if the menu has none.
    eng::SpriteBatchNode* tiles() const
    {
        for (const auto& c : menu->getChildren())
            if (auto* b = dynamic_cast<eng::SpriteBatchNode*>(c.get()))
                return b;
        return nullptr;
    }
};

TEST_F(StreetMenu, TwoPagesOfFiveOverTilesCoveringTheWindow)
{
    ASSERT_TRUE(open(Mode_StreetSpell));
    EXPECT_EQ(gm()->SceneNum, Scene_StreetMenu);
    ASSERT_EQ(pages()->getPageCount(), 2u);
    // Six courses in all: five on the first page and the sixth alone on the second.
    EXPECT_TRUE(course(0, 1) && course(0, 5) && course(1, 6));
    EXPECT_EQ(course(1, 7), nullptr);
    ASSERT_NE(tiles(), nullptr);
    // Six by nine tiles, 54 in all.
    EXPECT_EQ(tiles()->getChildrenCount(), 6u * 9u) << "the batch grows past its first room";
}

TEST_F(StreetMenu, ATileWithoutSizeMakesNoTilesInsteadOfHanging)
{
    // The file exists but can't be decoded, so the tile has no size to step by. The loop that lays
    // tiles must not wait for a step of zero to cross the window.
    std::ofstream(resDir() + "/bg_block.png") << "not a picture";
    eng::FileUtils::getInstance().purgeCachedEntries();
    ASSERT_TRUE(open(Mode_Street));
    ASSERT_NE(tiles(), nullptr);
    EXPECT_EQ(tiles()->getChildrenCount(), 0u);
    // The course buttons are still built when the background fails.
    EXPECT_NE(course(0, 1), nullptr);
}

TEST_F(StreetMenu, OpensOnThePageShownInThisRunNotTheStoredOne)
{
    store("Box_PagePos_5", 1);
    ASSERT_TRUE(open(Mode_Street));
    EXPECT_EQ(shownPage(), 0) << "first page after a start";
    // The page shown, not the stored one, takes part in swipes from the start.
    EXPECT_EQ(page(0)->GetPageMenu()->getScrollView(), pages());
    swipe(centreOf(course(0, 3)), -300);
    seconds(0.6f);
    EXPECT_EQ(shownPage(), 1) << "a swipe that starts on a course button turns the page";
    EXPECT_TRUE(routes.empty()) << "and does not press the button";
    // This in-memory page decides the next opening within the run.
    EXPECT_EQ(gm()->LastShowPage[Mode_Street], 1);

    // Leaving and coming back in the same run opens the second page.
    tap(course(1, 6));
    seconds(1.f);
    ASSERT_EQ(routes, std::vector<std::string>{"explain"});
    EXPECT_EQ(gm()->CrsNum, 6);
    ASSERT_TRUE(open(Mode_Street));
    EXPECT_EQ(shownPage(), 1);
    // After a restart the first page again, whatever is stored.
    restart();
    ASSERT_TRUE(open(Mode_Street));
    EXPECT_EQ(shownPage(), 0);
}

TEST_F(StreetMenu, StarsAndCountsOfTheSpellingModeAreItsOwn)
{
    // Index 2 holds 3, so course 2 has three stars and course 1 none.
    store("streetSpellClear1_A_120", std::string("0030000"));
    store("Box_PlayCnt_15_2", 2);
    store("Box_LastPlayCrs_15", 2);
    // Records of the plain street mode, chosen to disagree: if they were read, course 1 would show
    // three stars and course 2 none.
    store("streetClear1_A", std::string("0303000"));
    ASSERT_TRUE(open(Mode_StreetSpell));
    EXPECT_EQ(brightStars(course(0, 1)), -1);
    EXPECT_EQ(brightStars(course(0, 2)), 3);
    EXPECT_NE(course(0, 2)->getChildByTag(Tag_PlayCnt), nullptr);
    EXPECT_NE(course(0, 2)->getChildByTag(Tag_LastPlayMrk), nullptr);
}

} // namespace
