/*
 * Exercises the app list screen: rows built from a catalogue, genre buttons, dragging, the cat
 * that reacts to taps, links and the exit. Each test writes its catalogue first and then opens the
 * screen, since the rows are built from it. Rows and the cat hang under one scroll node, so their
 * screen position depends on how far that node has moved. Exact times and a scripted random source
 * make motion and moods repeatable.
 */
#include "engine/render/AnimationCache.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "screens/DorvApp.hpp"
#include "screens/NekoSprite.hpp"
#include "tests/screens/InfoStage.hpp"
#include "tests/support/ScriptedRandomSource.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class DorvAppScreen : public infotest::InfoStage {
protected:
    DorvApp* open()
    {
        app = show<DorvApp>(DorvApp::scene());
        return app;
    }
    // Rows and the cat are children of this node; genre buttons and the exit hang on the screen
    // itself and don't scroll.
    eng::Node* scroll() const { return app->getChildByTag(DorvApp::kTagScroll); }
    // The y of the icon menus of the rows shown, by catalogue index.
    std::vector<std::pair<int, float>> rows() const
    {
        std::vector<std::pair<int, float>> out;
        // Tags are the icon base plus the catalogue index, so a row left out shows as a gap in the
        // indices. Rows past index 19 are not seen.
        for (int i = 0; i < 20; ++i)
            if (eng::Node* m = scroll()->getChildByTag(DorvApp::kTagIcon + i))
                out.push_back({i, m->getPositionY()});
        return out;
    }
    eng::Node* genreButton(int i) const
    {
        int k = 0;
        for (const auto& c : app->getChildren())
            if (c->getLocalZOrder() == 50 && k++ == i)
                return menuItem(c.get());
        return nullptr;
    }
    // The first y starts the touch, the last ends it and those between are moves. {300, 340, 340}
    // is thus one move of 40 and a release without a further step. The list must not be empty.
    void drag(float x, std::vector<float> ys)
    {
        auto& d = eng::EventDispatcher::getInstance();
        d.touchBegan(5, {x, ys.front()});
        for (std::size_t i = 1; i + 1 < ys.size(); ++i)
            d.touchMoved(5, {x, ys[i]});
        d.touchEnded(5, {x, ys.back()});
    }
    DorvApp* app = nullptr;
};

TEST_F(DorvAppScreen, GenreButtonShowsThatGenreInTheFirstRowPlaces)
{
    writeCatalogue({infotest::entry(1, "EIGO"), infotest::entry(2, "ASOBI"), infotest::entry(3, "EIGO")});
    open();
    // With three entries the rows lie at 480, 300 and 120, and the lowest y is one step further
    // down, at -60.
    const auto all = rows();
    ASSERT_EQ(all.size(), 3u);
    // Rows 1.5 icon heights apart, under the title and banner bands.
    EXPECT_FLOAT_EQ(all[0].second, 960.f - 100.f - 2.5f * 80.f - 1.5f * 120.f);
    EXPECT_FLOAT_EQ(all[0].second - all[1].second, 180.f);
    EXPECT_FLOAT_EQ(app->GetLowestRowY(), all[2].second - 180.f);

    eng::Node* eigo = genreButton(2);
    ASSERT_NE(eigo, nullptr);
    EXPECT_EQ(eigo->getTag(), 2);
    tap(worldCentre(eigo));
    run(0.4f);
    // The button's place and its genre number differ: button 2 stands for genre 4.
    EXPECT_EQ(app->GetSelectedGenre(), 4);
    const auto shown = rows();
    // Entries 0 and 2 match. Entry 2 moves up from 120 to 300, the place entry 1 had.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, 0);
    EXPECT_EQ(shown[1].first, 2);
    EXPECT_FLOAT_EQ(shown[0].second, all[0].second);
    EXPECT_FLOAT_EQ(shown[1].second, all[1].second);
    EXPECT_EQ(scroll()->getChildByTag(DorvApp::kTagIntro + 1), nullptr);
    // Lowest row kept from the visit with every genre.
    EXPECT_FLOAT_EQ(app->GetLowestRowY(), all[2].second - 180.f);
}

TEST_F(DorvAppScreen, RowWithoutItsIconIsLeftOut)
{
    writeCatalogue({infotest::entry(1, "EIGO"), infotest::entry(2, "EIGO"), infotest::entry(3, "EIGO")});
    // Removed after the catalogue is written, so the entry itself is valid and just its picture
    // can't be found.
    std::filesystem::remove(pictures->path("Icon_test2.png"));
    eng::FileUtils::getInstance().purgeCachedEntries();
    open();
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].first, 2);
    EXPECT_FLOAT_EQ(shown[0].second - shown[1].second, 180.f); // no gap
    EXPECT_EQ(loggedCount("Icon_test2.png"), 1);
}

TEST_F(DorvAppScreen, DragFollowsAtThreeQuartersInsideItsLimitsAndGlides)
{
    std::vector<eng::ValueMap> many;
    for (int i = 1; i <= 10; ++i)
        many.push_back(infotest::entry(i, "RIKA"));
    writeCatalogue(many);
    open();
    // The tenth row lies at 660 - 1800 = -1140 and the lowest y one step below, at -1320, so there
    // is plenty to scroll.
    const float lowest = app->GetLowestRowY(); // 660 - 1800 - 180
    ASSERT_LT(lowest, -1000.f);
    // 40 points at three quarters move the list by 30.
    drag(320, {300, 340, 340});
    EXPECT_FLOAT_EQ(scroll()->getPositionY(), 30.f);
    // The release added no movement, so no glide may follow.
    run(1.1f);
    EXPECT_FLOAT_EQ(scroll()->getPositionY(), 30.f);
    // Pulled down: stops short of a tenth of the window and stays until the finger turns back.
    drag(320, {500, 380, 300, 320, 320});
    // 500 to 380 moves by -90, to -60. 380 to 300 would reach -120, past the limit of -96, and is
    // refused whole. 300 to 320 then adds 15, giving -45.
    EXPECT_FLOAT_EQ(scroll()->getPositionY(), 30.f - 90.f + 15.f);
    // Pushed up with a glide on release.
    drag(320, {100, 300, 400});
    // The move of 200 gives 150 at once. The last 100, made on release, isn't applied here but
    // becomes a glide of 75.
    EXPECT_FLOAT_EQ(scroll()->getPositionY(), -45.f + 150.f);
    run(0.5f);
    // Halfway through, the glide has begun; after 1.1 s it has ended at 180.
    EXPECT_GT(scroll()->getPositionY(), 105.f);
    run(0.6f);
    EXPECT_FLOAT_EQ(scroll()->getPositionY(), 105.f + 75.f);
}

TEST_F(DorvAppScreen, FewRowsDoNotMove)
{
    writeCatalogue({infotest::entry(1, "EIGO")});
    open();
    drag(320, {300, 400, 500});
    run(1.1f);
    EXPECT_FLOAT_EQ(scroll()->getPositionY(), 0.f);
}

TEST_F(DorvAppScreen, TappedCatJumpsSoundsAndPlaysARandomMood)
{
    writeCatalogue({infotest::entry(1, "EIGO")});
    // Installed before opening, so the moods picked from then on use the scripted number.
    testsupport::ScriptedRandomSource::install({1});
    open();
    auto* neko = dynamic_cast<NekoSprite*>(scroll()->getChildByTag(DorvApp::kTagNeko));
    ASSERT_NE(neko, nullptr);
    run(2.1f); // talking after 2 s
    EXPECT_NE(neko->getActionByTag(NekoSprite::kActionMood), nullptr);
    // Shifts the list so that list and screen coordinates differ; otherwise a missing conversion
    // would go unnoticed.
    scroll()->setPositionY(50.f);
    audio->clear();
    const float restY = neko->getPositionY();
    const eng::Vec2 cat = scroll()->convertToWorldSpace(neko->getPosition());
    tap({cat.x, cat.y + 40.f}); // in the picture only because the point is converted
    frames(3);
    EXPECT_GT(neko->getPositionY(), restY); // mid-jump
    run(0.1f);
    EXPECT_FLOAT_EQ(neko->getPositionY(), restY);
    EXPECT_EQ(audio->playedFiles(), std::vector<std::string>{"se_tap.mp3"});
    run(0.5f); // startled, stops on its last frame
    EXPECT_TRUE(showsFrame(neko, "Neko10019"));
    audio->clear();
    // 200 above the cat's position is outside its picture, so there is no sound.
    tap({cat.x, cat.y + 200.f});
    EXPECT_TRUE(audio->playedFiles().empty());
}

TEST_F(DorvAppScreen, CatMoodsAndTheirVariants)
{
    writeCatalogue({infotest::entry(1, "EIGO")});
    open();
    auto* neko = dynamic_cast<NekoSprite*>(scroll()->getChildByTag(DorvApp::kTagNeko));
    // One number for each of the two moods that draw a variant, taken in order.
    testsupport::ScriptedRandomSource::install({4, 2});
    neko->neko_ani_aoru(); // 4 mod 5: the fifth variant, 0008 0010 0007 0009
    run(0.05f);
    EXPECT_TRUE(showsFrame(neko, "Neko10008"));
    // 0.25 s into the mood the second frame of the variant is due.
    run(0.2f);
    EXPECT_TRUE(showsFrame(neko, "Neko10010"));
    neko->neko_ani_gakkusi(); // 2 mod 3: the third variant
    run(0.05f);
    EXPECT_TRUE(showsFrame(neko, "Neko10017"));
    // Drops every cached animation, so the next mood finds nothing to play.
    eng::AnimationCache::destroyInstance();
    neko->neko_ani_warau(); // missing from the cache: only stops the mood
    EXPECT_EQ(neko->getActionByTag(NekoSprite::kActionMood), nullptr);
}

TEST_F(DorvAppScreen, IconOpensItsCheckedLinkAndABadOneIsRefusedAndLogged)
{
    eng::ValueMap bad = infotest::entry(2, "ASOBI", "STAMP");
    // A stamp opens its pc address, so this text would be what gets launched.
    bad["pc"] = eng::Value("javascript:alert(1)");
    eng::ValueMap badId = infotest::entry(3, "EIGO");
    badId["android"] = eng::Value("com.example&x=1");
    writeCatalogue({infotest::entry(1, "EIGO"), bad, badId});
    open();
    for (int i = 0; i < 3; ++i) {
        tap(worldCentre(menuItem(scroll()->getChildByTag(DorvApp::kTagIcon + i))));
        // Gives each press time to finish before the next icon is tapped.
        run(0.4f);
    }
    // Three icons were pressed, but the shell gets one call, for the entry with a good link.
    EXPECT_EQ(shellCalls, std::vector<std::string>{"launchUrl https://apps.example.com/android?id=com.example.app1"});
    EXPECT_EQ(loggedCount("refused link of catalogue entry 2"), 1);
    EXPECT_EQ(loggedCount("refused link of catalogue entry 3"), 1);
    // The bad id is logged by its key when the catalogue is read, and its link is refused again
    // when the icon is tapped.
    EXPECT_EQ(loggedCount("key \"android\""), 1);
}

TEST_F(DorvAppScreen, ExitPressedTwiceLeavesOnce)
{
    writeCatalogue({infotest::entry(1, "EIGO")});
    open();
    eng::Node* exitItem = nullptr;
    for (const auto& c : app->getChildren())
        if (c->getLocalZOrder() == 40)
            exitItem = menuItem(c.get());
    ASSERT_NE(exitItem, nullptr);
    tap(worldCentre(exitItem));
    run(0.1f);
    // The second press comes while the first is still fading the screen out.
    tap(worldCentre(exitItem));
    run(0.25f);
    // 0.35 s after the first press the fade is at half, so the second press has not started it
    // again.
    EXPECT_FLOAT_EQ(fadeNow(), 0.5f);
    run(1.0f);
    EXPECT_EQ(asked, std::vector<Route>{Route::Title});
}

} // namespace
