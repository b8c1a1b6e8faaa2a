/*
 * Drives the challenge menu inside the test process. Settings are stored first, open() builds the
 * menu for a mode, then taps, back-key presses and stretches of stepped time act on it. Results
 * are read from the node tree, the settings, the game state behind gm() and routes, the list of
 * screens the menu asked for. Settings go in before open() because the checks look at what the
 * menu shows once it is open.
 */
#include "menus/ChallengeMenuPage.hpp"
#include "menus/ChallengeMenuScene.hpp"
#include "tests/menus/CourseMenuStage.hpp"

#include <gtest/gtest.h>

namespace {

using testsupport::CourseMenuStage;

// Both lookups give an empty result when nothing matches, so a missing background appears as a
// failed comparison.
class ChallengeMenu : public CourseMenuStage {
protected:
    // Items of a page menu with a tag: course button, word list, hard switch, in that order.
    std::vector<eng::Node*> itemsTagged(int pageIndex, int k) const
    {
        std::vector<eng::Node*> v;
        // A course's buttons share the course number as their tag, so the size of the result tells
        // whether a hard switch is there, and index 2 is that switch. The pointers come from get()
        // and own nothing.
        for (const auto& c : page(pageIndex)->GetPageMenu()->getChildren())
            if (c->getTag() == k)
                v.push_back(c.get());
        return v;
    }
    std::string background() const
    {
        for (const auto& c : menu->getChildren())
            if (c->getLocalZOrder() == 10)
                return pictureOf(c.get());
        return "";
    }
};

TEST_F(ChallengeMenu, EachModeOfTheFamilyWithItsBackgroundAndRoundTimeToggle)
{
    // frame is the picture of course 1's button; toggle says whether the round-time menu must
    // exist. Mode 18 shares its button picture with mode 8 but not its background.
    struct Case {
        int mode;
        const char* bg;
        bool toggle;
        const char* frame;
    };
    for (const Case& c : {Case{1, "BG_Opening.png", true, "Btn_MenuChallenge_en0000"},
                          Case{3, "BG_Opening.png", true, "Btn_MenuSpell_en0000"},
                          Case{6, "BG_Opening.png", false, "Btn_MenuChallengeNoLimit_en0000"},
                          Case{7, "BG_Opening.png", false, "Btn_MenuSpellNoLimit_en0000"},
                          Case{8, "BG_TimeAttackMenu.png", false, "Btn_MenuRivalTimeAttack_en0000"},
                          Case{18, "BG_Opening.png", false, "Btn_MenuRivalTimeAttack_en0000"}}) {
        ASSERT_TRUE(open(c.mode)) << c.mode;
        EXPECT_EQ(gm()->SceneNum, Scene_ChallengeMenu);
        EXPECT_EQ(background(), c.bg) << c.mode;
        EXPECT_EQ(sceneChild(Tag_TimeMenu) != nullptr, c.toggle) << c.mode;
        ASSERT_EQ(pages()->getPageCount(), 3u);
        ASSERT_NE(course(2, 15), nullptr);
        auto* look = dynamic_cast<eng::Sprite*>(course(0, 1)->getNormalImage());
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(c.frame)))
            << c.mode;
    }
}

TEST_F(ChallengeMenu, ClearFramesAndStarsByStarsEarned)
{
    // The character at index k holds the stars of course k: courses 1 to 3 get 1, 2 and 3, and
    // course 4 gets 0, which shows neither stars nor a clear frame.
    store("missionClear1_A", std::string("0123000000000000000000"));
    ASSERT_TRUE(open(Mode_Challenge));
    EXPECT_EQ(course(0, 4)->getChildByTag(Tag_ClearWaku), nullptr);
    EXPECT_EQ(brightStars(course(0, 4)), -1);
    // Indexed by stars. The picture numbers run the other way: stars and number add up to 4, so 3
    // stars give 0001.
    const char* frames[] = {"", "Waku_Clear_MenuChallenge0003.png", "Waku_Clear_MenuChallenge0002.png",
                            "Waku_Clear_MenuChallenge0001.png"};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(pictureOf(course(0, k)->getChildByTag(Tag_ClearWaku)), frames[k]) << k;
        EXPECT_EQ(brightStars(course(0, k)), k);
        EXPECT_EQ(pictureOf(course(0, k)->getChildByTag(Tag_Star1)), "Mrk_Star.png");
    }
}

TEST_F(ChallengeMenu, HardSwitchOnlyInTheReadingChallengeOnceUnlocked)
{
    store("challengeHard_2", true);
    store("missionClear1_A", std::string("0030000000000000000000"));
    store("missionHardClear1_A", std::string("0010000000000000000000"));
    // The order matters: the menu opened last, in Mode_Challenge, is the one the rest of the test
    // works on.
    for (int mode : {Mode_ChallengeSpell, Mode_Challenge}) {
        ASSERT_TRUE(open(mode));
        EXPECT_EQ(itemsTagged(0, 1).size(), 2u) << "course and word list";
        EXPECT_EQ(itemsTagged(0, 2).size(), mode == Mode_Challenge ? 3u : 2u) << mode;
    }
    // Normal face first; the switch (left of the course) turns it to the hard face and its stars.
    EXPECT_EQ(brightStars(course(0, 2)), 3);
    eng::Node* sw = itemsTagged(0, 2)[2];
    EXPECT_LT(centreOf(sw).x, centreOf(course(0, 2)).x);
    // Taken before the tap as the resting height; the checks during the jump (after 0.4 s) and
    // after it (0.6 s) compare with it.
    const float y = course(0, 2)->getPositionY();
    tap(sw);
    seconds(0.4f);
    EXPECT_GT(course(0, 2)->getPositionY(), y) << "the course button jumps";
    seconds(0.2f);
    EXPECT_TRUE(eng::SettingsStore::getInstance().getBoolForKey("challengeHard_Show_2", false));
    auto* look = dynamic_cast<eng::Sprite*>(course(0, 2)->getNormalImage());
    EXPECT_TRUE(look->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("Btn_MenuChallengeHard_en0001")));
    EXPECT_EQ(brightStars(course(0, 2)), 1);
    EXPECT_FLOAT_EQ(course(0, 2)->getPositionY(), y) << "the jump ends in place";
    EXPECT_TRUE(routes.empty());

    // The hard course leads to the goal screen in mode 21; coming back shows mode 1's menu, hard face kept.
    tap(course(0, 2));
    seconds(1.f);
    ASSERT_EQ(routes, std::vector<std::string>{"goal"});
    EXPECT_EQ(gm()->PlayMode, Mode_ChallengeHard);
    EXPECT_EQ(gm()->CrsNum, 2);
    ASSERT_TRUE(open(Mode_ChallengeHard));
    EXPECT_EQ(gm()->PlayMode, Mode_Challenge);
    EXPECT_EQ(brightStars(course(0, 2)), 1);
    // Switched back: the normal face and its stars; a course press stays in mode 1.
    tap(itemsTagged(0, 2)[2]);
    seconds(0.4f);
    EXPECT_EQ(brightStars(course(0, 2)), 3);
    // Drops the goal entry left by the hard course, so the comparison below sees the second press
    // alone.
    routes.clear();
    tap(course(0, 2));
    seconds(1.f);
    ASSERT_EQ(routes, std::vector<std::string>{"goal"});
    EXPECT_EQ(gm()->PlayMode, Mode_Challenge);
}

TEST_F(ChallengeMenu, BackFromAHardMatchReadsTheReadingChallengesPages)
{
    // The key ends in 1 although the menu is opened in mode 21. Page 2 being bound below shows
    // that this value was read, even though page 0 is the one on view.
    store("Box_PagePos_1", 2);
    ASSERT_TRUE(open(Mode_ChallengeHard));
    EXPECT_EQ(shownPage(), 0) << "the page last shown in this run";
    EXPECT_EQ(page(2)->GetPageMenu()->getScrollView(), pages()) << "stored page of mode 1 bound";
    EXPECT_EQ(page(0)->GetPageMenu()->getScrollView(), pages()) << "and the page shown";
}

TEST_F(ChallengeMenu, PageTurnStoresThePageAtOnceAndTheMenuReopensThere)
{
    ASSERT_TRUE(open(Mode_TimeAttack));
    eng::Node* next = itemOf(Tag_NextPageMenu, Tag_NextPageBtn);
    tap(next);
    seconds(0.6f);
    tap(next);
    seconds(0.6f);
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(stored("Box_PagePos_8"), 2);
    tap(next);
    seconds(0.6f);
    EXPECT_EQ(shownPage(), 2);
    ASSERT_TRUE(open(Mode_TimeAttack));
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 2);
}

TEST_F(ChallengeMenu, BackKeyAndExitTogetherLeaveOnce)
{
    // Order 0 presses the key and then taps exit at once, 1 taps a frame before the key, 2 presses
    // the key twice. Each must give a single title route.
    for (int order = 0; order < 3; ++order) {
        routes.clear();
        audio->clear();
        ASSERT_TRUE(open(Mode_Challenge));
        eng::Node* exit = itemOf(Tag_ExitMenu, Tag_ExitBtn);
        if (order == 0) {
            backKey();
            tap(exit);
        } else if (order == 1) {
            tap(exit);
            frames(1);
            backKey();
        } else {
            backKey();
            backKey();
        }
        seconds(1.f);
        ASSERT_EQ(routes, std::vector<std::string>{"title"}) << order;
    }
    // A course and the back key: the course wins when pressed first... after its squash.
    routes.clear();
    ASSERT_TRUE(open(Mode_Challenge));
    tap(course(0, 3));
    seconds(0.35f);
    // The course press is 0.35 s old by now; neither the key nor another button may add a route or
    // change CrsNum.
    backKey();
    tap(page(0)->GetPageMenu()->getChildren()[1].get()); // a word list
    seconds(1.f);
    ASSERT_EQ(routes, std::vector<std::string>{"goal"});
    EXPECT_EQ(gm()->CrsNum, 3);
}

} // namespace
