/*
 * Drives GameManager and GameApp through the shared fixture and compares results with tables of
 * expected values. gm() gives the manager, and restart() makes the next gm() start again from the
 * settings store and the device language, so a test sets those up before it asks for the manager.
 * Sound and native calls are not heard or shown but read back from the fixture's audio recorder
 * and its shellCalls list. The later tests start the application itself and follow it from launch
 * through background to foreground.
 */
#include "core/GameApp.hpp"
#include "core/GameManager.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

namespace {

using testsupport::CoreTest;

class GameManagerTest : public CoreTest {
protected:
    // Gives the director a fresh view with the wanted frame and a fixed 640 x 1136 design size.
    // Margin tests read sizes against that design, while the start-up tests let changeDisplayHd()
    // replace it.
    void setFrame(float w, float h)
    {
        eng::GLView* view = eng::GLView::create("t");
        view->setFrameSize(w, h);
        view->setDesignResolutionSize(640.f, 1136.f, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance().setOpenGLView(view);
    }
};

// With no stored choice the country, reading script and language all come from the device. Korean
// has no row of its own in the result: it gets the US country, Latin readings and English. Only
// Japanese starts with kana.
TEST_F(GameManagerTest, FirstStartFollowsTheDeviceLanguageAndWritesNothing)
{
    struct Case {
        eng::LanguageType device;
        int country;
        int yomi;
        int lang;
    } cases[] = {
        {eng::LanguageType::Korean, Country_US, YomiMoji_Roma, Lang_English},
        {eng::LanguageType::Japanese, Country_JP, YomiMoji_Kana, Lang_Japanese},
        {eng::LanguageType::French, Country_FR, YomiMoji_Roma, Lang_French},
        {eng::LanguageType::Spanish, Country_ES, YomiMoji_Roma, Lang_Spanish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        // The restart comes before the language change, so the gm() below cannot answer with the
        // country taken in the previous round.
        restart();
        eng::Device::setCurrentLanguage(c.device);
        GameManager* g = gm();
        EXPECT_EQ(g->CountryNum, c.country);
        EXPECT_EQ(g->YomiMojiStatus, c.yomi);
        EXPECT_EQ(g->GetLangType(), c.lang);
        EXPECT_EQ(g->InputMode, InputMode_Read);
        EXPECT_EQ(g->GetRoundTime(), 120);
        EXPECT_TRUE(g->SoundStatus);
        EXPECT_TRUE(g->BgmStatus);
        // Starting must only read. If it stored the derived country, a later change of device
        // language would no longer be followed.
        EXPECT_FALSE(eng::SettingsStore::getInstance().hasKey("CountryStatus"));
        EXPECT_FALSE(eng::SettingsStore::getInstance().hasKey("YomiMojiStatus"));
    }
}

// Each setter has to write its value through, because only the store outlives the restart. Sound
// differs from the others: the public field is changed first and setSoundStatus() then saves what
// the field holds.
TEST_F(GameManagerTest, ChosenSettingsSurviveARestart)
{
    eng::Device::setCurrentLanguage(eng::LanguageType::English);
    gm()->SetCountry_JP(); // stored as 0, the value that also means "no choice"
    gm()->SetRoundTime_60();
    gm()->SetInputMode_Spell();
    gm()->setYomiMoji_Roma();
    gm()->SoundStatus = false;
    gm()->setSoundStatus();
    restart();
    EXPECT_EQ(gm()->CountryNum, Country_JP);
    EXPECT_EQ(gm()->GetLangType(), Lang_Japanese);
    EXPECT_EQ(gm()->GetRoundTime(), 60);
    EXPECT_TRUE(gm()->IsInputMode_Spell());
    EXPECT_FALSE(gm()->isYomiMoji_Kana()); // a stored script survives the language
    EXPECT_FALSE(gm()->SoundStatus);
    // The default of -1 tells a stored 0 from an absent key, which a default of 0 would hide.
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("CountryStatus", -1), 0);
}

// Unknown numbers raise no error and are not mapped to a valid choice everywhere. Country 7 falls
// back to the device language and round time 9 to 120 seconds, but input mode 4 stays as it is, so
// neither input predicate holds. Code that branches on one predicate must not assume the other is
// true.
TEST_F(GameManagerTest, StoredValuesOutOfRangeAreTakenAsTheyAre)
{
    eng::SettingsStore& s = eng::SettingsStore::getInstance();
    s.setIntegerForKey("CountryStatus", 7);
    s.setIntegerForKey("RoundTimeStatus", 9);
    s.setIntegerForKey("InputMode", 4);
    s.flush();
    restart();
    eng::Device::setCurrentLanguage(eng::LanguageType::French);
    EXPECT_EQ(gm()->GetLangType(), Lang_French); // the device language
    EXPECT_EQ(gm()->GetRoundTime(), 120);
    EXPECT_FALSE(gm()->IsInputMode_Read());
    EXPECT_FALSE(gm()->IsInputMode_Spell());
}

// The two properties are independent: modes 3, 14 and 15 are both timed and spelling, 7 and 18 are
// spelling only, and 6, 8, 101 and 0 are neither. A new mode has to be considered for both lists.
TEST_F(GameManagerTest, ModePredicates)
{
    const int timed[] = {1, 2, 3, 4, 5, 14, 15, 21};
    const int spell[] = {3, 7, 14, 15, 18};
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 18, 21, 101, 0}) {
        gm()->PlayMode = mode;
        EXPECT_EQ(gm()->IsRoundTime_Ari(), std::find(std::begin(timed), std::end(timed), mode) != std::end(timed))
            << mode;
        EXPECT_EQ(gm()->IsSpellMode(), std::find(std::begin(spell), std::end(spell), mode) != std::end(spell))
            << mode;
    }
}

// The scene decides first: the result scene has its own track, and only in Scene_Taisen does the
// mode choose. Modes share tracks, for example 2, 14 and 15 use box_bgm2.mp3. Mode 101 has none.
TEST_F(GameManagerTest, MusicFollowsSceneAndMode)
{
    struct Case {
        int scene;
        int mode;
        const char* file; // nullptr: nothing plays
    } cases[] = {
        {Scene_Kekka, 1, "box_bgm_kekka.mp3"}, {Scene_Taisen, 1, "box_bgm1.mp3"},  {Scene_Taisen, 3, "box_bgm1.mp3"},
        {Scene_Taisen, 6, "box_bgm3.mp3"},     {Scene_Taisen, 7, "box_bgm3.mp3"},  {Scene_Taisen, 2, "box_bgm2.mp3"},
        {Scene_Taisen, 14, "box_bgm2.mp3"},    {Scene_Taisen, 15, "box_bgm2.mp3"}, {Scene_Taisen, 8, "box_bgm4.mp3"},
        {Scene_Taisen, 18, "box_bgm4.mp3"},    {Scene_Taisen, 21, "box_bgm1.mp3"}, {Scene_Taisen, 101, nullptr},
        {Scene_Opening, 1, nullptr},
    };
    for (const Case& c : cases) {
        // Clearing the recorder each round makes the single expected play belong to this case
        // alone.
        audio->clear();
        gm()->SceneNum = c.scene;
        gm()->PlayMode = c.mode;
        gm()->PlayBGM();
        const auto plays = audio->plays();
        if (c.file) {
            ASSERT_EQ(plays.size(), 1u) << c.scene << "/" << c.mode;
            EXPECT_EQ(plays[0].file, c.file);
            EXPECT_TRUE(plays[0].loop);
            EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
            EXPECT_EQ(gm()->BgmId, plays[0].id);
        } else {
            EXPECT_TRUE(plays.empty()) << c.scene << "/" << c.mode;
        }
        // The flag is set even when no track matches, so it says that music is switched on and
        // requested, not that a file is sounding.
        EXPECT_TRUE(gm()->BgmPlayingFlg);
    }
}

// PlayBGM() does not notice that the same track is already running. Callers that want the music to
// go on without a break must not call it again.
TEST_F(GameManagerTest, MusicOffStopsAndPlaysNothingAndASecondCallRestarts)
{
    gm()->SceneNum = Scene_Taisen;
    gm()->PlayMode = 1;
    gm()->PlayBGM();
    const int first = gm()->BgmId;
    gm()->PlayBGM();
    EXPECT_NE(gm()->BgmId, first); // restarted from the beginning under a new id
    ASSERT_EQ(audio->plays().size(), 2u);

    // Emptied here so that calls()[0] is the first thing the next PlayBGM() does. With music off
    // that is a stop, and the playing flag drops to false.
    audio->clear();
    gm()->BgmStatus = false;
    gm()->PlayBGM();
    EXPECT_TRUE(audio->plays().empty());
    ASSERT_FALSE(audio->calls().empty());
    EXPECT_EQ(audio->calls()[0].op, eng::RecordingAudioBackend::Op::Stop);
    EXPECT_FALSE(gm()->BgmPlayingFlg);
}

// Margins appear only on the iPhone, and height over width alone does not settle them: 1170 x 2532
// is about 2.164 and gets 75 and 58, while 640 x 1386 is about 2.166 and gets none. The band is
// 100 without margins and 175 with them.
TEST_F(GameManagerTest, BannerBandAndNotchMargins)
{
    struct Case {
        eng::TargetPlatform platform;
        float w, h;
        float top, bottom, cm;
    } cases[] = {
        {eng::TargetPlatform::IPhone, 1170, 2532, 75, 58, 175},
        {eng::TargetPlatform::IPhone, 1080, 2268, 0, 0, 100}, // 2.1 falls below in single precision
        {eng::TargetPlatform::IPhone, 640, 1386, 0, 0, 100},
        {eng::TargetPlatform::Android, 1170, 2532, 0, 0, 100},
    };
    for (const Case& c : cases) {
        eng::Device::setTargetPlatform(c.platform);
        setFrame(c.w, c.h);
        EXPECT_FLOAT_EQ(gm()->SafeMarginTop(), c.top) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(gm()->Ad_Height(), c.bottom);
        EXPECT_FLOAT_EQ(gm()->CmHeight(), c.cm);
    }
    // The last case left the height at 100, so the 0 comes from the reward flag alone.
    gm()->RewardAdFreeFlg = true;
    EXPECT_FLOAT_EQ(gm()->CmHeight(), 0.f);
}

// The expected strings are the shell's own names, whose spelling and capitals differ from the
// methods, as ShowInter() arriving as "showAdmobInter" shows.
TEST_F(GameManagerTest, AdOperationsReachTheShell)
{
    gm()->StopAd();
    gm()->ResumeAd();
    gm()->ReadyInter();
    gm()->ShowInter();
    EXPECT_EQ(shellCalls, (std::vector<std::string>{"stopAd", "ResumeAd", "readyInter", "showAdmobInter"}));
    EXPECT_TRUE(gm()->InterShownFlg);
}

// --- start-up ---------------------------------------------------------------

class GameAppTest : public GameManagerTest {};

// Height divided by width picks the design size. From 1.45 to 1.5 the width stays 640 and the
// height follows the frame, so 1000 x 1480 gives 640 * 1.48 = 947.2. Ratios 1.34 and 1.4 give 768
// x 1105, squarer or landscape frames 768 x 1024, 1.6 up to 2.1 give 640 x 1136, and 1080 x 2400
// gives 640 x 1385.
TEST_F(GameAppTest, DesignResolutionByFrameShape)
{
    struct Case {
        float w, h, dw, dh;
    } cases[] = {
        {1080, 2400, 640, 1385}, {1080, 1920, 640, 1136}, {800, 1200, 640, 960},   {1000, 1480, 640, 947.2f},
        {1000, 1400, 768, 1105}, {1536, 2048, 768, 1024}, {1080, 2268, 640, 1136}, {1200, 1920, 640, 1136},
        {1000, 1450, 640, 928},  {1000, 1340, 768, 1105}, {1920, 1080, 768, 1024},
    };
    for (const Case& c : cases) {
        setFrame(c.w, c.h);
        GameApp::changeDisplayHd();
        const eng::Size d = eng::Director::getInstance().getOpenGLView()->getDesignResolutionSize();
        EXPECT_FLOAT_EQ(d.width, c.dw) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(d.height, c.dh) << c.w << "x" << c.h;
    }
    // After a call for every case the lists still hold one entry each, so repeated calls do not
    // pile up search paths.
    EXPECT_EQ(eng::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"Published-iOS"});
    EXPECT_EQ(eng::FileUtils::getInstance().getSearchResolutionsOrder(),
              std::vector<std::string>{"resources-iphonehd"});
}

TEST_F(GameAppTest, LaunchBackgroundAndForeground)
{
    writeTable("runel_moji.plist", {testsupport::letterRow(1, "가", "カ", "ga", 1, 1, 0)});
    setFrame(1080, 1920);
    GameApp app;
    app.initGLContextAttrs();
    EXPECT_EQ(eng::GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(eng::GLView::getGLContextAttrs().stencilBits, 8);
    bool titleMade = false;
    // The factory replaces the real title scene and captures a local by reference. It is set back
    // to nullptr right after launch so that no later launch calls it once titleMade is gone.
    GameApp::setTitleSceneFactory([&] {
        titleMade = true;
        return eng::Scene::create();
    });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GameApp::setTitleSceneFactory(nullptr);
    eng::Director& d = eng::Director::getInstance();
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(d.getOpenGLView()->getDesignResolutionSize(), eng::Size(640, 1136));
    EXPECT_NE(gm()->GetMojiObj("가"), nullptr); // tables found through the search path
    EXPECT_TRUE(titleMade);
    // The running scene is looked at only after one step of the director has been made.
    d.step(1.f / 60);
    EXPECT_NE(d.getRunningScene(), nullptr);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(d.isAnimating());
    app.applicationWillEnterForeground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(d.isAnimating());
    // Entering the foreground twice keeps the director animating, yet "readyInter" is listed
    // twice: the request is not limited to a real change from background.
    EXPECT_EQ(shellCalls, (std::vector<std::string>{"startAdmob", "stopAd", "readyInter", "readyInter"}));
}

} // namespace
