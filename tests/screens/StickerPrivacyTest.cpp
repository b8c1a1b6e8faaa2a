/*
 * Tests two screens that share the stage but treat the ads differently: the sticker carousel stops
 * them while it is open and resumes them on leaving, the privacy policy leaves them alone. Each
 * fixture opens its screen by an explicit call, so a test can change the game state first. Time is
 * run by hand around the carousel's waits and the fades, and leaving is seen in the recorded
 * routes. Fade lengths tell which of two requests to leave won.
 */
#include "engine/input/EventListenerKeyboard.hpp"
#include "screens/IntroStickerScene.hpp"
#include "screens/PrivacyPolicyScene.hpp"
#include "tests/screens/InfoStage.hpp"

#include <gtest/gtest.h>

namespace {

class StickerScreen : public infotest::InfoStage {
protected:
    void open()
    {
        layer = IntroStickerScene::create();
        scene->addChild(layer);
        frames(1);
    }
    eng::Node* sample() const { return layer->getChildByTag(IntroStickerScene::kTagSample); }
    bool showsSample(int n) const { return shows(dynamic_cast<eng::Sprite*>(sample()), IntroStickerScene::sampleName(n)); }
    // Skips tagged menus such as the store's, and empty ones, on which menuItem would have no
    // child to return.
    eng::Node* quitItem() const
    {
        for (const auto& c : layer->getChildren())
            if (c->getLocalZOrder() == 40 && c->getTag() < 0 && !c->getChildren().empty())
                return menuItem(c.get());
        return nullptr;
    }
    IntroStickerScene* layer = nullptr;
};

TEST_F(StickerScreen, SamplesChangeAfter3sThenEvery5sAndWrapAfter40)
{
    open();
    EXPECT_EQ(shellCalls, std::vector<std::string>{"stopAd"});
    EXPECT_TRUE(showsSample(1));
    EXPECT_EQ(sample()->getChildByTag(IntroStickerScene::kTagCaption)->getParent(), sample());
    // The checks fall at 2.9 and 3.1 s, on either side of the first change at 3 s. The old sample
    // is still sliding out at 3.1 s and gone by 3.4 s. At 8.2 s the 5 s wait has passed once.
    run(2.9f);
    EXPECT_TRUE(showsSample(1));
    run(0.2f);
    EXPECT_TRUE(showsSample(2));
    EXPECT_NE(layer->getChildByTag(IntroStickerScene::kTagLeaving), nullptr);
    run(0.3f);
    EXPECT_EQ(layer->getChildByTag(IntroStickerScene::kTagLeaving), nullptr); // removed itself
    run(4.8f);
    EXPECT_TRUE(showsSample(3));
    EXPECT_EQ(IntroStickerScene::nextSample(40), 1);
    EXPECT_EQ(IntroStickerScene::nextSample(0), 1);
    EXPECT_EQ(IntroStickerScene::nextSample(7), 8);
}

TEST_F(StickerScreen, TapShowsTheNextSampleOnceAndRestartsTheWait)
{
    open();
    run(1.0f);
    // Forgets the sounds of opening, so that only those of the two taps are compared.
    audio->clear();
    const eng::Vec2 c = worldCentre(sample());
    tap(c);
    tap(c, 2); // within 0.2 s: no second change
    // Both taps click, yet only the first changes the sample: the sound does not depend on the
    // change being accepted.
    EXPECT_EQ(audio->playedFiles(), (std::vector<std::string>{"cursor1.mp3", "cursor1.mp3"}));
    run(0.25f);
    EXPECT_TRUE(showsSample(2));
    run(0.5f);
    EXPECT_TRUE(showsSample(2));
    run(4.6f); // 5 s after the tap's change
    EXPECT_TRUE(showsSample(3));
    // A tap beside the sample must not turn it. The 0.3 s that follow are well short of the next
    // timed change.
    tap({20, 500}); // elsewhere
    run(0.3f);
    EXPECT_TRUE(showsSample(3));
}

TEST_F(StickerScreen, StoreLinkQuitBackKeyAndAdsResumed)
{
    open();
    tap(worldCentre(menuItem(layer->getChildByTag(IntroStickerScene::kTagStoreMenu))));
    run(0.4f);
    EXPECT_EQ(shellCalls, (std::vector<std::string>{"stopAd", "launchUrl https://stickers.example.com/dorv/set"}));
    // Only the scheme is spoiled, https to http. The file is rewritten while the screen is open,
    // so the second tap also shows that the link is read anew when the button is pressed.
    eng::ValueMap bad = infotest::links();
    bad["StickerShopUrl"] = eng::Value("http://stickers.example.com/");
    writeLinks(bad);
    tap(worldCentre(menuItem(layer->getChildByTag(IntroStickerScene::kTagStoreMenu))));
    run(0.4f);
    EXPECT_EQ(shellCalls.size(), 2u);
    EXPECT_EQ(loggedCount("refused link of the sticker shop"), 1);

    tap(worldCentre(quitItem()));
    eng::EventDispatcher::getInstance().keyReleased(eng::KeyCode::Back);
    frames(2);
    // The back key acts at once and the button only after its squash, so a fade this early is the
    // key's.
    EXPECT_FLOAT_EQ(fadeNow(), 0.2f);
    run(1.0f);
    EXPECT_EQ(asked, std::vector<Route>{Route::Title});
    EXPECT_EQ(shellCalls.back(), "ResumeAd"); // the screen was replaced
}

TEST_F(StickerScreen, AdsStayOffInTheKidsBuild)
{
    gm()->KidsFlg = true;
    open();
    // Removing the layer is what would bring ResumeAd in the ordinary build. With KidsFlg set, the
    // list must still end with stopAd.
    scene->removeChild(layer);
    EXPECT_EQ(shellCalls, std::vector<std::string>{"stopAd"});
}

class PrivacyScreen : public infotest::InfoStage {
protected:
    void open()
    {
        layer = PrivacyPolicyScene::create();
        scene->addChild(layer);
        frames(1);
    }
    eng::Node* drag() const { return layer->getChildByTag(PrivacyPolicyScene::kTagDrag); }
    eng::Node* policy() const { return drag()->getChildByTag(PrivacyPolicyScene::kTagPolicy); }
    // The first value is the press and the last the release; only those between are sent as moves.
    // A swipe therefore repeats its last position, or the final stretch would not arrive as a
    // move.
    void swipe(std::vector<float> ys)
    {
        auto& d = eng::EventDispatcher::getInstance();
        d.touchBegan(4, {320, ys.front()});
        for (std::size_t i = 1; i + 1 < ys.size(); ++i)
            d.touchMoved(4, {320, ys[i]});
        d.touchEnded(4, {320, ys.back()});
    }
    PrivacyPolicyScene* layer = nullptr;
};

TEST_F(PrivacyScreen, PolicyHangsUnderTheTopBandAndDragsWithinItsLimits)
{
    open();
    EXPECT_TRUE(shows(dynamic_cast<eng::Sprite*>(policy()), "Msg_PrivacyPolicy0002.png"));
    EXPECT_EQ(policy()->getColor(), (eng::Color3B{0, 0, 0}));
    // Upper edge 1.5 quit-button heights under the 100-unit band.
    EXPECT_FLOAT_EQ(policy()->getPositionY() + 700.f, 960.f - 100.f - 105.f);
    // Pulled down: stops at a tenth of the window (96) and stays until the finger turns back.
    swipe({500, 400, 360, 200, 220, 220});
    // The policy moves by three quarters of the finger's way. 500 to 400 gives -75; the next step
    // of -30 would reach -105, past -96, and is refused whole, as is the one to 200. Turning back
    // by 20 adds 15, which leaves -60.
    EXPECT_FLOAT_EQ(drag()->getPositionY(), -75.f + 15.f);
    run(1.1f);
    // Pushed up by at most three quarters of its height (1050).
    swipe({100, 900, 960, 960});
    // 800 and 60 units of finger travel count as 600 and 45, so -60 becomes 585. The next swipe
    // adds 450 and reaches 1035.
    EXPECT_FLOAT_EQ(drag()->getPositionY(), -60.f + 600.f + 45.f);
    swipe({100, 700, 700});
    EXPECT_FLOAT_EQ(drag()->getPositionY(), 585.f + 450.f);
    swipe({100, 200, 200});
    EXPECT_FLOAT_EQ(drag()->getPositionY(), 1035.f); // 1110 would pass 1050
    EXPECT_TRUE(shellCalls.empty()); // the ads are left alone
}

TEST_F(PrivacyScreen, QuitAndBackKeyLeaveOnce)
{
    open();
    eng::Node* quit = nullptr;
    for (const auto& c : layer->getChildren())
        if (c->getLocalZOrder() == 40 && c->getTag() < 0)
            quit = menuItem(c.get());
    ASSERT_NE(quit, nullptr);
    // Another key must not leave the screen. The check comes before the back key is sent, while
    // the list of routes is still empty.
    eng::EventDispatcher::getInstance().keyReleased(eng::KeyCode::None);
    run(0.1f);
    EXPECT_TRUE(asked.empty());
    eng::EventDispatcher::getInstance().keyReleased(eng::KeyCode::Back);
    tap(worldCentre(quit));
    frames(2);
    EXPECT_FLOAT_EQ(fadeNow(), 0.2f); // the back key's
    run(1.0f);
    EXPECT_EQ(asked, std::vector<Route>{Route::Title});
}

TEST_F(PrivacyScreen, QuitButtonFadesForHalfASecond)
{
    open();
    eng::Node* quit = nullptr;
    for (const auto& c : layer->getChildren())
        if (c->getLocalZOrder() == 40 && c->getTag() < 0)
            quit = menuItem(c.get());
    tap(worldCentre(quit));
    // The button's handler waits for the 0.3 s squash. At 0.35 s its fade is running, and the
    // longer 0.5 s marks it off from the 0.2 s of the back key.
    run(0.35f);
    EXPECT_FLOAT_EQ(fadeNow(), 0.5f);
}

TEST_F(StickerScreen, QuitButtonFadesForAFifthOfASecond)
{
    open();
    // On the sticker screen the button and the back key fade equally long, unlike on the privacy
    // screen, so here the length does not tell them apart.
    tap(worldCentre(quitItem()));
    run(0.35f);
    EXPECT_FLOAT_EQ(fadeNow(), 0.2f);
}

} // namespace
