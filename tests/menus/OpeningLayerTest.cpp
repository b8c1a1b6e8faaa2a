/*
 * Taps through the title screen and checks where its pictures stand, which route and play mode a
 * press leads to, and how the language, script and input toggles change pictures, positions and
 * stored settings. Time is stepped by hand, so taps can be placed before, inside or after a
 * button's slide. Positions are compared after the slides have had time to end. Restarting the
 * title over the same settings shows what is remembered, and the device language decides what a
 * title without a stored choice looks like.
 */
#include "tests/menus/OpeningStage.hpp"

#include "engine/data/SettingsStore.hpp"
#include "engine/input/EventListenerKeyboard.hpp"
#include "engine/platform/Device.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "menus/OpeningTables.hpp"

#include <algorithm>
#include <cmath>

namespace {

using openingtest::OpeningStage;
using namespace opening;

// The layout, route and rest-position checks loop over this list, so a new mode button is tested
// there once its tag is added.
constexpr int kModeTags[] = {Tag_Challenge, Tag_ChallengeNoLimit, Tag_TimeAttack, Tag_Dic,
                             Tag_Street,    Tag_Sparring,         Tag_Training};

eng::SettingsStore& store()
{
    return eng::SettingsStore::getInstance();
}

struct Box {
    float x0, y0, x1, y1;
    // Strict comparisons let boxes share an edge: one from 0 to 100 and one from 100 to 200 don't
    // overlap.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box worldBox(const eng::Node* n)
{
    // Both corners go through world space, so the scale and position of parents count. Min and max
    // keep x0 <= x1 and y0 <= y1 even if a negative scale swaps the corners. Two opposite corners
    // describe an upright picture, not a rotated one.
    const eng::Size s = n->getContentSize();
    const eng::Vec2 a = n->convertToWorldSpace({0.f, 0.f});
    const eng::Vec2 b = n->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class OpeningLayerTest : public OpeningStage {
protected:
    eng::Size win() const { return eng::Director::getInstance().getWinSize(); }

    // Every mode menu at rest in its column at its row.
    void expectModeButtonsHome()
    {
        for (int tag : kModeTags) {
            SCOPED_TRACE(tag);
            eng::Node* m = menu(tag);
            // A failed ASSERT leaves this helper, not the test that called it.
            ASSERT_NE(m, nullptr);
            const float w = item(tag)->getContentSize().width;
            const ModeButton* b = modeButton(tag);
            // The two columns lie 1.1 button widths apart around the middle. On a 640 window with
            // a button 200 wide they stand at 320 - 110 = 210 and 320 + 110 = 430.
            const float x = b->left ? win().width / 2 - 0.55f * w : win().width / 2 + 0.55f * w;
            EXPECT_NEAR(m->getPositionX(), x, 0.01f);
            EXPECT_NEAR(m->getPositionY(), b->rows * item(tag)->getContentSize().height, 0.01f);
            // A menu could be passing through the right place; having no running actions shows
            // that it has come to rest.
            EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
        }
    }

    // `gap` is the time run after each tap. A short one puts the next tap inside the slide, 1 s
    // lets the slide finish. The presses go round Japanese, English, French, Spanish and back to
    // Japanese.
    void tapCountry(int times, float gap)
    {
        for (int i = 0; i < times; ++i) {
            tap(countryToggle());
            run(gap);
        }
    }

    int toggleIndex(eng::Node* toggle) const
    {
        // The cast also turns a null node into -1, which matches no real index.
        auto* t = dynamic_cast<eng::MenuItemToggle*>(toggle);
        return t ? t->getSelectedIndex() : -1;
    }
};

// --- layout -----------------------------------------------------------------------

TEST_F(OpeningLayerTest, PicturesFitTheirPlacesAtEveryDesignSize)
{
    struct Frame {
        float w, h;
    };
    // Tallest, widest, and the lowest of the 640-wide designs (640 x 928.6).
    for (const Frame f : {Frame{640, 1136}, Frame{1080, 2400}, Frame{768, 1024}, Frame{800, 1200}, Frame{1000, 1451}}) {
        for (eng::LanguageType lang : {eng::LanguageType::Japanese, eng::LanguageType::English}) {
            SCOPED_TRACE(std::to_string(int(f.w)) + "x" + std::to_string(int(f.h)) + " lang " +
                         std::to_string(int(lang)));
            // All sizes and languages run in one test, so the previous title and its listeners
            // must go before the next is built. Language and frame are set before start() because
            // the title is laid out for them when it is built.
            eng::Director::getInstance().reset();
            eng::EventDispatcher::getInstance().removeAllEventListeners();
            restart();
            eng::Device::setCurrentLanguage(lang);
            setFrame(f.w, f.h);
            start();
            const eng::Size ws = win();
            // Lower edge of the banner: with a height of 1136 and a banner of 100 it lies at 1036,
            // and the top row must end below it.
            const float bandTop = ws.height - title->bannerHeight();

            // The top row and the two toggles beside it share one band.
            std::vector<std::pair<std::string, Box>> band;
            // item gives null for a button this title lacks. The size check after the loop then
            // catches one missing by mistake: Japanese has four, English three because the sticker
            // button is left out.
            for (int tag : kTopRow)
                if (eng::Node* b = item(tag))
                    band.push_back({"top row " + std::to_string(tag), worldBox(b)});
            EXPECT_EQ(band.size(), lang == eng::LanguageType::Japanese ? 4u : 3u);
            band.push_back({"script toggle", worldBox(menu(OpeningLayer::kTagKanaMenu)->getChildByTag(
                                                 OpeningLayer::kTagKanaToggle))});
            band.push_back({"language toggle", worldBox(countryToggle())});
            for (std::size_t i = 0; i < band.size(); ++i) {
                EXPECT_GE(band[i].second.x0, 0.f) << band[i].first;
                EXPECT_LE(band[i].second.x1, ws.width) << band[i].first;
                EXPECT_LE(band[i].second.y1, bandTop) << band[i].first << " reaches into the banner band";
                // Starting at i + 1 compares each pair once: six boxes in Japanese make 15 pairs.
                for (std::size_t j = i + 1; j < band.size(); ++j)
                    EXPECT_FALSE(band[i].second.overlaps(band[j].second)) << band[i].first << " / " << band[j].first;
            }

            const Box logo = worldBox(title->getChildByTag(OpeningLayer::kTagLogo));
            eng::Node* option = nullptr;
            // The option button is found by its menu's z-order of 40, so a change of that order
            // must be made here too. The ASSERT guards the worldBox calls that follow.
            for (const auto& c : title->getChildren())
                if (c->getLocalZOrder() == 40)
                    option = c->getChildren().front().get();
            ASSERT_NE(option, nullptr);
            EXPECT_FALSE(worldBox(option).overlaps(logo)) << "the option button sits on the logo";
            EXPECT_LE(worldBox(option).x1, ws.width);
            for (const auto& [name, box] : band)
                EXPECT_FALSE(box.overlaps(logo)) << name << " on the logo";

            // The mode buttons stand apart, below the read/spell toggle.
            const Box input = worldBox(item(OpeningLayer::kTagInputMenu));
            // Seven buttons, each held against the window edges, the read/spell toggle, the logo
            // and the buttons after it in the list.
            for (std::size_t i = 0; i < std::size(kModeTags); ++i) {
                const Box a = worldBox(item(kModeTags[i]));
                EXPECT_GE(a.x0, 0.f);
                EXPECT_LE(a.x1, ws.width);
                EXPECT_GE(a.y0, 0.f);
                EXPECT_FALSE(a.overlaps(input)) << kModeTags[i] << " under the read/spell toggle";
                EXPECT_FALSE(a.overlaps(logo)) << kModeTags[i] << " under the logo";
                for (std::size_t j = i + 1; j < std::size(kModeTags); ++j)
                    EXPECT_FALSE(a.overlaps(worldBox(item(kModeTags[j])))) << kModeTags[i] << " / " << kModeTags[j];
            }
        }
    }
}

// --- mode buttons ---------------------------------------------------------------------

TEST_F(OpeningLayerTest, EveryModeButtonOpensItsRouteWithItsPlayModeAndStoresIt)
{
    for (bool read : {true, false}) {
        for (int tag : kModeTags) {
            SCOPED_TRACE(std::to_string(tag) + (read ? " read" : " spell"));
            restartAndStart();
            // The input mode is stored and survives the restart, so the toggle is tapped just when
            // the title came up in the other mode.
            if (gm()->IsInputMode_Read() != read)
                tap(item(OpeningLayer::kTagInputMenu));
            // The toggle makes the mode buttons slide; the press has to wait until they are back.
            run(1.0f);
            tap(item(tag));
            run(0.49f); // squash 0.3 s, then 0.2 s
            // At 0.49 s the route is still closed although the title already counts as leaving;
            // 0.05 s later it is open.
            EXPECT_TRUE(routes.empty());
            EXPECT_TRUE(title->isLeaving());
            run(0.05f);
            ASSERT_EQ(routes.size(), 1u);
            EXPECT_EQ(routes[0].route, modeButton(tag)->route);
            // The same button leads to different play modes by reading and by spelling, so the
            // expected mode depends on both.
            EXPECT_EQ(routes[0].playMode, playModeFor(tag, read));
            EXPECT_EQ(store().getIntegerForKey("Box_LastPlayMode"), playModeFor(tag, read));
            // The buttons left the screen on the press.
            EXPECT_TRUE(menu(tag)->getPositionX() < 0.f || menu(tag)->getPositionX() > win().width);
        }
    }
}

TEST_F(OpeningLayerTest, LeavingButtonsChangeTheSceneOncePerDoubleTapAndTogether)
{
    struct Case {
        const char* what;
        std::vector<int> taps; // menu tags, 0.1 s apart
        Route route;
    };
    const Case cases[] = {
        {"mode twice", {Tag_Sparring, Tag_Sparring}, Route::Menu},
        {"mode then privacy", {Tag_Street, Tag_Privacy}, Route::Menu},
        {"privacy twice", {Tag_Privacy, Tag_Privacy}, Route::Privacy},
        {"apps twice", {Tag_Apps, Tag_Apps}, Route::Apps},
        {"sticker then mode", {Tag_Sticker, Tag_Training}, Route::Stickers},
        {"dictionary twice", {Tag_Dic, Tag_Dic}, Route::Dictionary},
    };
    // The sticker button exists only on a title built in Japanese, and one case taps it.
    eng::Device::setCurrentLanguage(eng::LanguageType::Japanese);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartAndStart();
        // Noted before the taps, for the routes that must leave the play mode alone.
        const int mode = gm()->PlayMode;
        for (int tag : c.taps) {
            // The next tap comes 0.1 s later, before the first has opened its route.
            tap(item(tag));
            run(0.1f);
        }
        run(1.5f);
        ASSERT_EQ(routes.size(), 1u);
        EXPECT_EQ(routes[0].route, c.route);
        // Menu and Dictionary are opened by mode buttons, which set a play mode of their own, so
        // they are left out.
        if (c.route != Route::Menu && c.route != Route::Dictionary) {
            EXPECT_EQ(routes[0].playMode, mode) << "a later mode press changed the play mode";
        }
    }
}

TEST_F(OpeningLayerTest, BackKeyDoesNothingAndTheReviewButtonStaysOnTheScreen)
{
    start();
    eng::EventDispatcher::getInstance().keyPressed(eng::KeyCode::Back);
    eng::EventDispatcher::getInstance().keyReleased(eng::KeyCode::Back);
    tap(item(Tag_Review));
    run(0.4f);
    // This button opens an outside page and the title stays, so a second press counts again,
    // unlike those of the buttons that leave.
    tap(item(Tag_Review));
    run(1.0f);
    EXPECT_TRUE(routes.empty());
    EXPECT_FALSE(title->isLeaving());
    const long links = std::count_if(shellCalls.begin(), shellCalls.end(), [](const std::string& c) {
        return c == "launchUrl https://apps.example.com/android/details?id=com.example.dorv.runel";
    });
    EXPECT_EQ(links, 2) << "the review button is not guarded";
}

// --- toggles ----------------------------------------------------------------------------

TEST_F(OpeningLayerTest, LanguageToggleReskinsEverythingAndQuickPressesBringEveryButtonHome)
{
    eng::Device::setCurrentLanguage(eng::LanguageType::Japanese);
    start();
    run(0.5f);
    // Height and position are taken before the language changes, as the base for the 0.15 rise
    // checked below.
    const float rowH = item(Tag_Review)->getContentSize().height;
    const float rowY = menu(Tag_Review)->getPositionY();
    // Japanese to Spanish in three quick presses, then a press while the buttons come back.
    tapCountry(3, 0.1f);
    // The language is switched at the press, so it can be read here before the slides have ended.
    EXPECT_EQ(gm()->GetCountryNum(), Country_ES);
    run(1.0f);
    expectModeButtonsHome();
    EXPECT_TRUE(showsFrame(item(Tag_Challenge), "Btn_Menu_es0000"));
    EXPECT_TRUE(showsFrame(item(Tag_Training), "Btn_Menu_es0002"));
    EXPECT_TRUE(showsFile(item(Tag_Dic), "Btn_Dic0004.png"));
    EXPECT_TRUE(showsFile(item(Tag_Review), "RevBtn0002.png"));
    EXPECT_TRUE(showsFile(item(Tag_Privacy), "PrivacyPolicyBtn0002.png"));
    EXPECT_TRUE(showsFile(title->getChildByTag(OpeningLayer::kTagLogo), "Mrk_Logo1_en.png"));
    // The toggle's first child is the picture it shows at the moment.
    EXPECT_TRUE(showsFile(item(OpeningLayer::kTagInputMenu)->getChildren().front().get(), "ReadModeBtn0004.png"));
    EXPECT_NEAR(menu(OpeningLayer::kTagInputMenu)->getPositionX(), win().width / 2, 0.01f);
    // The top row ends 0.15 button heights higher; the sticker button stays away.
    EXPECT_NEAR(menu(Tag_Review)->getPositionY(), rowY + 0.15f * rowH, 0.01f);
    // A title built in Japanese keeps the sticker button in other languages and parks it above the
    // window, so it can come back later.
    EXPECT_GT(menu(Tag_Sticker)->getPositionY(), win().height);
    // The language press changes the script too: index 1 is Latin letters, 0 is kana.
    EXPECT_EQ(toggleIndex(menu(OpeningLayer::kTagKanaMenu)->getChildByTag(OpeningLayer::kTagKanaToggle)), 1);
    EXPECT_EQ(store().getIntegerForKey("CountryStatus"), Country_ES);
    EXPECT_EQ(store().getIntegerForKey("YomiMojiStatus"), YomiMoji_Roma);

    // Presses landing while the buttons slide back (0.3 to 0.5 s after a press).
    for (float gap : {0.35f, 0.12f, 0.45f, 0.05f}) {
        // Four presses go once round the four languages, so the title must end in Spanish again.
        // The uneven gaps hit different moments of the slide.
        tap(countryToggle());
        run(gap);
    }
    run(1.0f);
    expectModeButtonsHome();
    EXPECT_EQ(gm()->GetCountryNum(), Country_ES);
    EXPECT_TRUE(showsFrame(item(Tag_Street), "Btn_Menu_es0004"));

    // Back to Japanese: kana script, Japanese pictures, the sticker button back on the row.
    tapCountry(1, 1.0f);
    EXPECT_EQ(gm()->GetCountryNum(), Country_JP);
    EXPECT_TRUE(gm()->isYomiMoji_Kana());
    EXPECT_EQ(toggleIndex(menu(OpeningLayer::kTagKanaMenu)->getChildByTag(OpeningLayer::kTagKanaToggle)), 0);
    EXPECT_TRUE(showsFrame(item(Tag_Challenge), "Btn_Menu0000"));
    // Back inside the window: the button parked above it has come down with the Japanese title.
    EXPECT_LT(menu(Tag_Sticker)->getPositionY(), win().height);
    expectModeButtonsHome();

    // It persists across a restart.
    tapCountry(2, 1.0f);
    // Two presses from Japanese lead over English to French, which the new title must show
    // although the device is set to Japanese.
    restartAndStart();
    EXPECT_EQ(toggleIndex(countryToggle()), Country_FR);
    EXPECT_TRUE(showsFrame(item(Tag_Sparring), "Btn_Menu_fr0003"));
    EXPECT_EQ(menu(Tag_Sticker), nullptr) << "no sticker button on a title built in French";
}

TEST_F(OpeningLayerTest, TitleBuiltInEnglishReachesJapaneseAndKeepsItAcrossARestart)
{
    start(); // English device: English title, no sticker button
    ASSERT_EQ(menu(Tag_Sticker), nullptr);
    tapCountry(3, 0.1f); // English -> French -> Spanish -> Japanese
    run(1.0f);
    EXPECT_EQ(gm()->GetCountryNum(), Country_JP);
    EXPECT_TRUE(showsFrame(item(Tag_Challenge), "Btn_Menu0000"));
    EXPECT_TRUE(showsFile(item(Tag_Apps), "AdsBtn0001.png"));
    EXPECT_EQ(menu(Tag_Sticker), nullptr) << "no sticker button is made later";
    expectModeButtonsHome();

    restartAndStart();
    // The device is English, so Japanese can come only from the stored choice. It sits at index 0
    // and must not be taken for a missing value.
    EXPECT_EQ(gm()->GetCountryNum(), Country_JP) << "a chosen Japanese was read as no choice";
    EXPECT_TRUE(gm()->isYomiMoji_Kana());
    EXPECT_EQ(toggleIndex(countryToggle()), 0);
    // The restart builds the title in Japanese from the beginning, so the sticker button is made
    // this time.
    EXPECT_NE(menu(Tag_Sticker), nullptr);
}

TEST_F(OpeningLayerTest, InputToggleReskinsTheModeButtonsAndMixesWithTheLanguageToggle)
{
    // Set before start(), because the title puts the mark on the button of the last play mode
    // while it is being built.
    store().setIntegerForKey("Box_LastPlayMode", Mode_Challenge);
    start();
    ASSERT_NE(item(Tag_Challenge)->getChildByTag(OpeningLayer::kTagPunchMark), nullptr);
    tap(item(OpeningLayer::kTagInputMenu));
    // Mode and stored value change with the tap itself; the pictures follow during the slide, so
    // they are checked after the run.
    EXPECT_TRUE(gm()->IsInputMode_Spell());
    EXPECT_EQ(store().getIntegerForKey("InputMode"), InputMode_Spell);
    run(0.6f);
    expectModeButtonsHome();
    EXPECT_TRUE(showsFrame(item(Tag_Challenge), "Btn_Menu_en0001"));
    EXPECT_TRUE(showsFrame(item(Tag_ChallengeNoLimit), "Btn_Menu_en0006"));
    EXPECT_TRUE(showsFrame(item(Tag_TimeAttack), "Btn_Menu_en0007"));
    EXPECT_EQ(item(Tag_Challenge)->getChildByTag(OpeningLayer::kTagPunchMark), nullptr) << "the mark goes with the slide";

    // Input, language, input in quick succession.
    tap(item(OpeningLayer::kTagInputMenu));
    // These waits are shorter than a slide, so each press meets buttons still moving. Two input
    // presses cancel out and one language press remains: spelling as before, English turned to
    // French, hence frame fr0001.
    run(0.1f);
    tap(countryToggle());
    run(0.25f);
    tap(item(OpeningLayer::kTagInputMenu));
    run(1.0f);
    expectModeButtonsHome();
    EXPECT_TRUE(gm()->IsInputMode_Spell());
    EXPECT_TRUE(showsFrame(item(Tag_Challenge), "Btn_Menu_fr0001"));
    EXPECT_EQ(toggleIndex(item(OpeningLayer::kTagInputMenu)), 1);

    restartAndStart();
    // The spelling choice comes from the settings, while the last play mode is still the reading
    // one set at the top.
    EXPECT_TRUE(gm()->IsInputMode_Spell());
    EXPECT_EQ(toggleIndex(item(OpeningLayer::kTagInputMenu)), 1);
    EXPECT_EQ(item(Tag_Challenge)->getChildByTag(OpeningLayer::kTagPunchMark), nullptr)
        << "last play by reading, input by spelling: no mark";
}

TEST_F(OpeningLayerTest, ScriptToggleStoresTheScriptAndMovesNothing)
{
    start();
    eng::Node* kana = menu(OpeningLayer::kTagKanaMenu)->getChildByTag(OpeningLayer::kTagKanaToggle);
    EXPECT_EQ(toggleIndex(kana), 1); // English: Latin letters
    // Drops the sounds played so far, so the list below can be compared whole.
    audio->clear();
    tap(kana);
    EXPECT_TRUE(gm()->isYomiMoji_Kana());
    EXPECT_EQ(store().getIntegerForKey("YomiMojiStatus"), YomiMoji_Kana);
    EXPECT_EQ(audio->playedFiles(), std::vector<std::string>{"switch01.mp3"});
    run(0.5f);
    expectModeButtonsHome();
    restartAndStart();
    // The device is still English, which alone would give Latin letters; the stored script comes
    // first.
    EXPECT_EQ(toggleIndex(menu(OpeningLayer::kTagKanaMenu)->getChildByTag(OpeningLayer::kTagKanaToggle)), 0);
}

TEST_F(OpeningLayerTest, StoredLanguageOutOfRangeShowsTheLanguageInUse)
{
    // 7 lies outside the four languages, so the title falls back to the device language.
    store().setIntegerForKey("CountryStatus", 7);
    eng::Device::setCurrentLanguage(eng::LanguageType::French);
    start();
    EXPECT_EQ(toggleIndex(countryToggle()), Country_FR);
    EXPECT_TRUE(showsFrame(item(Tag_Street), "Btn_Menu_fr0004"));
    EXPECT_EQ(store().getIntegerForKey("CountryStatus"), 7) << "nothing is written back";
    // The press moves on from the language shown, French to Spanish, and not from the stored 7.
    tapCountry(1, 1.0f);
    EXPECT_EQ(gm()->GetCountryNum(), Country_ES);
}

} // namespace
