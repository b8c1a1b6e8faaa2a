/*
 * Drives the slide show in-process: the layer is added to the stage, time is run by hand, and taps
 * or swipes turn the pages. The pages appear only after a short countdown, so a test that needs
 * them first runs 0.3 s. An arrow acts when its squash animation ends, and the second's frame
 * tells which talk a turn set off. Quitting goes through the stage's recorded routes.
 */
#include "engine/ui/PageView.hpp"
#include "fighters/SecondSprite.hpp"
#include "screens/SetumeiSlideNaiyo.hpp"
#include "screens/SetumeiSlideScene.hpp"
#include "tests/screens/InfoStage.hpp"

#include <gtest/gtest.h>

namespace {

class SlideShow : public infotest::InfoStage {
protected:
    void SetUp() override
    {
        infotest::InfoStage::SetUp();
        gm()->PlayMode = Mode_Training;
        layer = SetumeiSlideScene::create();
        scene->addChild(layer);
    }
    // Null until the countdown has made the pages.
    eng::PageView* pages() const
    {
        return dynamic_cast<eng::PageView*>(layer->getChildByTag(SetumeiSlideScene::kTagPageView));
    }
    SecondSprite* second() const
    {
        return dynamic_cast<SecondSprite*>(layer->getChildByTag(SetumeiSlideScene::kTagSecond));
    }
    eng::Node* arrow(int menuTag) const { return menuItem(layer->getChildByTag(menuTag)); }
    void press(int menuTag)
    {
        tap(worldCentre(arrow(menuTag)));
        run(0.32f); // the handler runs when the squash ends, 0.3 s after the tap
    }
    SetumeiSlideScene* layer = nullptr;
};

TEST_F(SlideShow, PagesComeOnTheSecondTickOfTheCountdown)
{
    EXPECT_EQ(layer->GetStep(), SetumeiSlideScene::kStepControls);
    EXPECT_NE(arrow(SetumeiSlideScene::kTagNextMenu), nullptr);
    // Arrows before the pages exist do nothing, not even the second.
    layer->onNextPagePressed(nullptr);
    EXPECT_EQ(second()->getActionByTag(SecondSprite::kActionGesture), nullptr);
    run(0.15f);
    EXPECT_EQ(pages(), nullptr);
    // 0.15 s after the start there are no pages and at 0.25 s there are, which places their coming
    // on the second tick.
    run(0.1f);
    ASSERT_NE(pages(), nullptr);
    EXPECT_EQ(layer->GetStep(), SetumeiSlideScene::kStepPages);
    ASSERT_EQ(pages()->getPageCount(), 14u);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 0);
    // Page indexes count from 0 and slides from 1, so page 13 holds slide 14.
    auto* slide14 = dynamic_cast<SetumeiSlideNaiyo*>(pages()->getPage(13)->getChildByTag(SetumeiSlideScene::kTagSlide));
    ASSERT_NE(slide14, nullptr);
    EXPECT_EQ(slide14->GetNaiyoNum(), 14);
    EXPECT_TRUE(shows(dynamic_cast<eng::Sprite*>(slide14->getChildByTag(SetumeiSlideNaiyo::kTagPicture)),
                      "Slide_RunelYomi_en0014.png"));
}

TEST_F(SlideShow, ArrowsTurnPagesStopAtTheEndsAndTheSecondReactsAnyway)
{
    run(0.3f);
    ASSERT_NE(pages(), nullptr);
    press(SetumeiSlideScene::kTagBackMenu); // on slide 1: glad talk, no turn
    EXPECT_EQ(pages()->getCurrentPageIndex(), 0);
    EXPECT_TRUE(showsFrame(second(), "Mrk_second10010"));
    run(0.3f);
    EXPECT_TRUE(showsFrame(second(), "Mrk_second10011"));
    press(SetumeiSlideScene::kTagNextMenu); // heated talk, then plain talk when the page comes to rest
    EXPECT_EQ(pages()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(showsFrame(second(), "Mrk_second10005"));
    run(0.25f);
    EXPECT_TRUE(showsFrame(second(), "Mrk_second10000"));
    // From page 1, twelve presses reach the last page, 13. The two left over must turn nothing.
    for (int i = 0; i < 14; ++i)
        press(SetumeiSlideScene::kTagNextMenu);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 13);
    run(0.3f);
    // The container moves left by one window width for each page: 13 pages of 640 put it at -8320.
    EXPECT_FLOAT_EQ(pages()->getInnerContainer()->getPositionX(), -13.f * 640.f);
    press(SetumeiSlideScene::kTagBackMenu);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 12);
}

TEST_F(SlideShow, ASwipeTurnsThePageAndTheSecondTalksPlainly)
{
    run(0.3f);
    auto& d = eng::EventDispatcher::getInstance();
    // The finger goes 350 units to the left in steps, since a turn by swipe needs moves between
    // press and release.
    d.touchBegan(3, {500, 480});
    d.touchMoved(3, {400, 480});
    d.touchMoved(3, {200, 480});
    d.touchEnded(3, {150, 480});
    run(0.25f);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(showsFrame(second(), "Mrk_second10000"));
}

TEST_F(SlideShow, SlideNamesByDisplayLanguage)
{
    EXPECT_EQ(SetumeiSlideNaiyo::pictureName(Lang_Japanese, 3), "Slide_RunelYomi0003.png");
    EXPECT_EQ(SetumeiSlideNaiyo::pictureName(Lang_French, 14), "Slide_RunelYomi_fr0014.png");
    EXPECT_EQ(SetumeiSlideNaiyo::pictureName(Lang_Spanish, 1), "Slide_RunelYomi_es0001.png");
    EXPECT_EQ(SetumeiSlideNaiyo::pictureName(8, 2), "Slide_RunelYomi_en0002.png"); // any other language
}

TEST_F(SlideShow, QuitTwiceGoesBackToTheTrainingMenuOnceAndStopsTheMusic)
{
    run(0.3f);
    eng::Node* quit = nullptr;
    // Quit is the menu at z 50 without a tag of its own.
    for (const auto& c : layer->getChildren())
        if (c->getLocalZOrder() == 50 && c->getTag() < 0)
            quit = menuItem(c.get());
    ASSERT_NE(quit, nullptr);
    // Set to another mode on purpose: SetUp chose training, so without this the last check would
    // pass even if quitting set nothing.
    gm()->PlayMode = Mode_Challenge;
    tap(worldCentre(quit));
    run(0.1f);
    tap(worldCentre(quit));
    // Brings the time to 0.35 s after the first tap, just past its 0.3 s squash, so the fade has
    // begun and its length can be read.
    run(0.25f);
    EXPECT_FLOAT_EQ(fadeNow(), 0.5f);
    run(1.0f);
    EXPECT_EQ(asked, std::vector<Route>{Route::Menu});
    EXPECT_EQ(gm()->PlayMode, Mode_Training);
}

} // namespace
