// The result screen's interstitial, in process: prepared on entering, shown
// once on leaving, never while ads are off (a rewarded ad-free period).
#include "core/Routes.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "match/PlayKekka.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class ResultAds : public testsupport::CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The dispatcher is one object for the whole process, so listeners left by an earlier test
        // would also receive the taps of this one.
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(640, 1136);
        view->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance().setOpenGLView(view);
        Routes::clear();
        // The menu is replaced by a counter that hands back another route's scene, so the number
        // of times the result screen asks for the menu can be read afterwards.
        Routes::set(Route::Menu, [this] {
            ++menus;
            return Routes::make(Route::Title);
        });
    }
    void TearDown() override
    {
        // The menu route captures this fixture; left in place, it would point to a destroyed
        // object once the test is over.
        Routes::clear();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        CoreTest::TearDown();
    }
    static void seconds(double s)
    {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: 2.5 s are 150 steps.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            eng::Director::getInstance().step(1.f / 60.f);
    }
    static void tap()
    {
        eng::EventDispatcher& d = eng::EventDispatcher::getInstance();
        d.touchBegan(1, {320, 500});
        d.touchEnded(1, {320, 500});
    }
    // Through the reveal, the review and two taps to leave, then two more taps.
    void playThrough()
    {
        gm()->PlayMode = Mode_Challenge;
        gm()->CrsNum = 2;
        // One star keeps the hard variant's news out of the sequence, so the first tap leads
        // straight to the review.
        gm()->Hyoka = 1;
        eng::Director::getInstance().runWithScene(PlayKekka::scene());
        seconds(20);
        tap(); // step 40 -> 50
        seconds(2.5);
        tap(); // step 60: leave
        tap();
        seconds(0.2);
        tap();
        seconds(1);
    }
    // Whole strings are compared, so a shell call with anything appended would not be counted.
    std::size_t calls(const std::string& c) const { return std::count(shellCalls.begin(), shellCalls.end(), c); }

    int menus = 0;
};

TEST_F(ResultAds, PreparedOnEnteringShownOnceOnLeaving)
{
    playThrough();
    EXPECT_EQ(calls("readyInter"), 1u);
    EXPECT_EQ(calls("showAdmobInter"), 1u);
    EXPECT_EQ(menus, 1);
}

TEST_F(ResultAds, NoneWhileAdsAreOff)
{
    // The flag is set before the screen is created because the ad is prepared on entering. Leaving
    // still has to reach the menu once without an ad.
    gm()->RewardAdFreeFlg = true;
    playThrough();
    EXPECT_EQ(calls("readyInter"), 0u);
    EXPECT_EQ(calls("showAdmobInter"), 0u);
    EXPECT_EQ(menus, 1);
}

} // namespace
