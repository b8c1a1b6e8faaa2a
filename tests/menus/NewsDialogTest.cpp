/*
 * Follows the news card on the title screen through time: when it comes up, how a tap turns its
 * page, how it closes, and when the stored flag keeps it away. The card appears about 1 s after
 * the start and clears MenuEnable_Start at that moment, so a restart shows none, closed or not.
 * While it is up it takes the touches meant for the screen below. The tests place taps inside the
 * card's movements and then check that it still rests in the centre.
 */
#include "tests/menus/OpeningStage.hpp"

#include "engine/data/SettingsStore.hpp"
#include "engine/platform/Device.hpp"
#include "menus/NewsDialog.hpp"
#include "menus/OpeningTables.hpp"
#include "menus/OptionDialogPopup.hpp"

#include <algorithm>

namespace {

using openingtest::OpeningStage;

class NewsDialogTest : public OpeningStage {
protected:
    void SetUp() override
    {
        OpeningStage::SetUp();
        // News is due at the start of each test; the title reads this flag, so it must be set
        // before start().
        eng::SettingsStore::getInstance().setBoolForKey("MenuEnable_Start", true);
        eng::SettingsStore::getInstance().flush();
    }
    // Looks the card up afresh on each call and gives null once it is gone. `title` must exist, so
    // call this after start().
    NewsDialog* news() const { return dynamic_cast<NewsDialog*>(title->getChildByTag(OpeningLayer::kTagNews)); }
    eng::Node* card() const { return news() ? news()->getChildByTag(popup::kTagCard) : nullptr; }
    // The close button: the one item in the card's menu.
    eng::Node* closeButton() const
    {
        // Takes the first child that has children of its own, which relies on the pictures before
        // it having none. Needs the card to be up.
        for (const auto& c : card()->getChildren())
            if (!c->getChildren().empty())
                return c->getChildren().front().get();
        return nullptr;
    }
    int plays(const std::string& file) const
    {
        const auto f = audio->playedFiles();
        return int(std::count(f.begin(), f.end(), file));
    }
    eng::Vec2 centre() const
    {
        const eng::Size w = eng::Director::getInstance().getWinSize();
        return {w.width / 2, w.height / 2};
    }
};

TEST_F(NewsDialogTest, FirstStartShowsTheCardOnceCentredTurnsOnePageAndCloses)
{
    eng::Device::setCurrentLanguage(eng::LanguageType::French);
    start();
    run(0.95f);
    EXPECT_EQ(news(), nullptr);
    run(0.1f);
    ASSERT_NE(news(), nullptr);
    // The default is the opposite of what is expected, so a missing key fails too.
    EXPECT_FALSE(eng::SettingsStore::getInstance().getBoolForKey("MenuEnable_Start", true))
        << "counts as shown as soon as it is up";
    run(0.25f);
    EXPECT_NEAR(card()->getPositionX(), centre().x, 0.01f);
    EXPECT_NEAR(card()->getPositionY(), centre().y, 0.01f);
    EXPECT_TRUE(showsFile(card(), "MenuAdded_fr0007.png"));
    EXPECT_EQ(plays("one31.mp3"), 1);

    // The screen below gets no touch while the card is up.
    tap(item(opening::Tag_Training));
    // A mode button needs about 0.5 s to open its route, so an empty list after 0.6 s means the
    // button never got the tap.
    run(0.6f);
    EXPECT_TRUE(routes.empty());
    EXPECT_EQ(news()->page(), 1) << "that tap turned the page";
    EXPECT_NEAR(card()->getPositionY(), centre().y, 0.01f);

    // Turning again does nothing; a double tap during the swing is one turn.
    tapAt({50, 50});
    run(0.6f);
    EXPECT_EQ(plays("one31.mp3"), 2);
    EXPECT_TRUE(showsFile(card(), "MenuAdded_fr0002.png"));

    tap(closeButton());
    run(0.05f);
    // Lands while the card is already closing. It is still there 0.4 s after the first tap and
    // gone by 0.7 s, so the second tap neither hurries nor restarts the close.
    tap(closeButton());
    run(0.35f);
    ASSERT_NE(news(), nullptr);
    EXPECT_TRUE(news()->isClosing());
    run(0.3f);
    EXPECT_EQ(news(), nullptr);
    run(0.5f);
    tap(item(opening::Tag_Training));
    run(0.6f);
    EXPECT_EQ(routes.size(), 1u) << "the screen takes touches again";

    restartAndStart();
    run(1.5f);
    EXPECT_EQ(news(), nullptr) << "never again after a restart";
}

TEST_F(NewsDialogTest, DoubleTapDuringTheSwingEndsCentredOnPageTwo)
{
    start();
    run(1.3f);
    ASSERT_NE(news(), nullptr);
    tapAt({100, 100});
    run(0.1f);
    tapAt({100, 100}); // while the card moves down
    run(0.05f);
    tapAt({100, 100});
    run(1.0f);
    EXPECT_EQ(news()->page(), 1);
    EXPECT_NEAR(card()->getPositionX(), centre().x, 0.01f);
    EXPECT_NEAR(card()->getPositionY(), centre().y, 0.01f);
    // One play for the entrance and one for the turn: the second and third taps added none.
    EXPECT_EQ(plays("one31.mp3"), 2);
    EXPECT_TRUE(showsFile(card(), "MenuAdded_en0002.png"));
}

TEST_F(NewsDialogTest, TapDuringTheEntranceStillEndsCentred)
{
    start();
    // The card is up but still on its way in, so the tap meets the entrance movement.
    run(1.05f);
    ASSERT_NE(news(), nullptr);
    tapAt({100, 100});
    run(1.0f);
    EXPECT_EQ(news()->page(), 1);
    EXPECT_NEAR(card()->getPositionY(), centre().y, 0.01f);
}

TEST_F(NewsDialogTest, ClosedAppWhileTheCardIsUpShowsItNeverAgain)
{
    start();
    run(1.1f);
    ASSERT_NE(news(), nullptr);
    // Restarts without closing the card; the flag was cleared when it appeared.
    restartAndStart();
    run(1.5f);
    EXPECT_EQ(news(), nullptr);
}

TEST_F(NewsDialogTest, ModePressBeforeTheNewsKeepsItDue)
{
    start();
    run(0.6f);
    tap(item(opening::Tag_Sparring)); // handler at 0.9 s, scene change at 1.1 s
    // Ends 1.6 s after the start, well past the moment the card would have come up.
    run(1.0f);
    EXPECT_EQ(news(), nullptr) << "no news while the title leaves";
    EXPECT_TRUE(eng::SettingsStore::getInstance().getBoolForKey("MenuEnable_Start", false));
    ASSERT_EQ(routes.size(), 1u);
}

} // namespace
