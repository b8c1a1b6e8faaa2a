/*
 * Steps a real battle layer frame by frame inside the test process, with clock, audio backend,
 * platform shell and writable folder replaced by fakes and the random sources seeded. A test picks
 * a player, calls start, then steps with run, runUntil or the helpers built on them. Stepping goes
 * through frame, which moves the clock, steps the director, notes the battle's step and lets the
 * automatic player tap. Taps enter through the event dispatcher, as touches do. Afterwards the
 * test reads the battle layer, the recorded steps, routes and sounds, or the stored settings and
 * log.
 */
#pragma once

// A battle played in-process on the game's real data and generated pictures,
// stepped at 1/60 s with a fake wall clock and a seeded random source. A
// small player taps the gloves as a player would, from what the board and
// the gloves show.

#include "core/GameManager.hpp"
#include "core/PlatformShell.hpp"
#include "core/RouteStandIn.hpp"
#include "core/Routes.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/EngineRandom.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "fighters/MondaiSprite.hpp"
#include "fighters/PunchSprite.hpp"
#include "match/TaisenGame.hpp"
#include "tests/support/CoreFixture.hpp"
#include "tests/support/FakeClock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace taisentest {

// Random chooses between the right and the wrong glove anew at every tap. The match test indexes
// its name table by these values, so the order must stay in step with it.
enum class Player { Right, Wrong, Idle, Random };

class BattleTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        temp.emplace("dorv-battle");
        root = temp->path();
        std::filesystem::create_directories(root + "/w");
        eng::SettingsStore::resetForTests(root + "/w/settings.plist");
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        // Saved before they are replaced, so that TearDown can put them back for later tests.
        savedRoots = fu.getResourceRoots();
        fu.setResourceRoots({DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
        fu.setSearchPaths({"Published-iOS"});
        fu.setSearchResolutionsOrder({"resources-iphonehd"});
        fu.setWritablePath(root + "/w/");
        fu.purgeCachedEntries();
        eng::Device::setCurrentLanguage(eng::LanguageType::English);
        eng::Device::setTargetPlatform(eng::TargetPlatform::Android);
        eng::Director& d = eng::Director::getInstance();
        d.reset();
        eng::GLView* view = eng::GLView::create("test");
        // Frame and design size are equal, so the view scales by 1 and a design position can serve
        // directly as a touch position.
        view->setFrameSize(640.f, 1136.f);
        view->setDesignResolutionSize(640.f, 1136.f, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
        audio = &eng::RecordingAudioBackend::install();
        PlatformShell::set(std::make_unique<testsupport::RecordingShell>(&shellCalls));
        clock = testsupport::FakeClock::install();
        // trainingLogPath and trainingLogDay have this year, month and day written into their
        // names; change them together.
        clock->setLocalTime({2026, 11, 27, 20, 30, 0});
        eng::RandomSource::seedDefault(11);
        eng::EngineRandom::seed(11);
        GameManager::resetForTests();
        capture.emplace(errors, testsupport::LogCapture::Keep::Errors);
        Routes::clear();
        Routes::set(Route::Battle, &TaisenGame::scene);
        for (Route r : {Route::Menu, Route::Result, Route::Title})
            Routes::set(r, [this, r] {
                routes.push_back(r);
                return RouteStandIn::scene(r);
            });
    }

    // The battle is taken apart first: the scene, then the fixture's own reference, then whatever
    // waits in the autorelease pool, all while clock, shell and audio backend are still installed.
    // The temporary folder goes last, once the resource roots no longer point into it.
    void TearDown() override
    {
        eng::Director::getInstance().reset();
        layer.reset();
        // The route functions hold this fixture's address and must not outlive it.
        Routes::clear();
        GameManager::resetForTests();
        eng::AutoreleasePool::current().drain();
        capture.reset();
        eng::Clock::set(nullptr);
        PlatformShell::set(nullptr);
        eng::AudioEngine::setBackend(nullptr);
        eng::Device::resetCurrentLanguage();
        eng::Device::resetTargetPlatform();
        eng::FileUtils::getInstance().setResourceRoots(savedRoots);
        eng::FileUtils::getInstance().purgeCachedEntries();
        temp.reset();
    }

    GameManager* gm() { return GameManager::sharedGameManager(); }

    // Opens the battle of `mode` and `course` as the pre-match screens do.
    void start(int mode, int course, int roundTimeType = RoundTime_30)
    {
        gm()->RoundTimeType = roundTimeType;
        gm()->PlayMode = mode;
        gm()->CrsNum = course;
        // The layer is looked up among the scene's children by type and kept. Steps, routes and
        // elapsed are not cleared here, so a test that starts a second match has to reset what it
        // reads.
        eng::Scene* sc = TaisenGame::scene();
        for (const auto& c : sc->getChildren())
            if (auto* t = dynamic_cast<TaisenGame*>(c.get()))
                layer = t;
        eng::Director::getInstance().runWithScene(sc);
        frame();
    }

    // The battle layer of the match started last (kept after it has been left).
    TaisenGame* battle() const { return layer.get(); }

    // The clock moves before the director, so code run in this step already sees the new time. The
    // battle's step is noted before the player taps; a change made by the tap itself is recorded
    // one frame later.
    void frame()
    {
        clock->advance(kDt);
        eng::Director::getInstance().step(kDt);
        elapsed += kDt;
        // Only changes seen at the end of a frame are kept: a step entered and left within one
        // frame leaves no entry, and staying in a step adds no second one.
        if (TaisenGame* b = battle(); b && (steps.empty() || steps.back() != b->Step))
            steps.push_back(b->Step);
        play();
    }

    // Steps until `done` holds or `seconds` have passed; true when it held.
    bool runUntil(const std::function<bool()>& done, float seconds)
    {
        // Rounds to whole frames: 0.2 s gives int(12.5), so 12 frames.
        const int n = int(seconds * 60.f + 0.5f);
        for (int i = 0; i < n; ++i) {
            if (done())
                return true;
            frame();
        }
        // One last look, since the condition may have come true in the final frame.
        return done();
    }
    void run(float seconds)
    {
        runUntil([] { return false; }, seconds);
    }
    // Steps until the battle hands over (or is left) and the fade is over.
    bool playToEnd(float seconds = 900.f)
    {
        // The route is recorded when the next scene is made, while the fade may still be running,
        // hence both conditions.
        return runUntil([this] { return !routes.empty() && !eng::Director::getInstance().isInTransition(); },
                        seconds);
    }

    // --- the player ---------------------------------------------------------------
    void tapAt(eng::Vec2 p)
    {
        eng::EventDispatcher& ev = eng::EventDispatcher::getInstance();
        ev.touchBegan(1, p);
        ev.touchEnded(1, p);
    }
    // Index of a glove showing the due letter (or, for `right` false, another one), or -1.
    int gloveFor(bool right) const
    {
        TaisenGame* b = battle();
        MondaiSprite* board = b ? b->board() : nullptr;
        if (!board)
            return -1;
        const std::string due = board->TargetMojiRunel();
        // The comparison with `right` serves both searches. With "b" due and gloves a, b, c, d,
        // true gives 1 and false gives 0, the first glove that differs.
        for (int i = 0; i < 4; ++i)
            if (PunchSprite* g = b->glove(i); g && g->getMojiRunel() && (due == g->getMojiRunel()) == right)
                return i;
        return -1;
    }
    void tapGlove(int i)
    {
        // An index of -1 is ignored, so the result of gloveFor can be passed straight in.
        TaisenGame* b = battle();
        if (!b || i < 0)
            return;
        if (PunchSprite* g = b->glove(i))
            tapAt(b->convertToWorldSpace(g->getPosition()));
    }
    // Called once a frame. It waits `delay` seconds after the gloves become ready, taps, then
    // waits as long again; with 0.5 s that is about 30 frames between taps. Leaving step 40 or
    // losing the gloves restarts the wait.
    void play()
    {
        TaisenGame* b = battle();
        PunchSprite* first = b ? b->glove(0) : nullptr;
        // Ready once the gloves are on the screen.
        if (player == Player::Idle || !b || b->Step != 40 || !first || first->getPositionX() < 0.f ||
            first->getPositionX() > b->winSize.width) {
            readySince = -1.f;
            return;
        }
        if (readySince < 0.f)
            readySince = elapsed;
        if (elapsed - readySince < delay)
            return;
        readySince = elapsed;
        bool right = player == Player::Right;
        if (player == Player::Random)
            right = double(eng::EngineRandom::random01()) < chance;
        tapGlove(gloveFor(right));
        // Counts attempts, including those where gloveFor found no glove.
        ++taps;
    }

    // Taps the quit button (its handler runs when the button's squash ends, 0.3 s later).
    void pressQuit()
    {
        TaisenGame* b = battle();
        eng::Node* menu = b ? b->getChildByTag(TaisenGame::Tag_QuitMenu) : nullptr;
        eng::Node* item = menu ? menu->getChildByTag(TaisenGame::Tag_QuitItem) : nullptr;
        ASSERT_TRUE(item);
        tapAt(menu->convertToWorldSpace(item->getPosition()));
    }
    bool reach(int step, float seconds = 400.f)
    {
        return runUntil([this, step] { return battle() && battle()->Step == step; }, seconds);
    }
    // Runs until the gloves are in place and accept a punch.
    bool gloves(float seconds = 30.f)
    {
        // Stricter than the test in play: the first glove must also have no action running, so its
        // position is its rest place.
        return runUntil([this] {
            TaisenGame* b = battle();
            PunchSprite* g = b ? b->glove(0) : nullptr;
            return b && b->Step == 40 && g && g->getNumberOfRunningActions() == 0 && g->getPositionX() > 0.f;
        }, seconds);
    }
    // A resource root searched before the game's own, for broken data files.
    void overrideResource(const std::string& name, const std::string& content)
    {
        // The folders repeat the search path and resolution set in SetUp, otherwise the file would
        // not be found ahead of the real one. The other roots stay behind it for all other files.
        const std::string dir = root + "/over/Published-iOS/resources-iphonehd";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/" + name) << content;
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        fu.setResourceRoots({root + "/over", DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
        fu.purgeCachedEntries();
    }

    // --- what was stored ----------------------------------------------------------------
    eng::SettingsStore& store() { return eng::SettingsStore::getInstance(); }
    int history(const char* kind, int slot = 1)
    {
        // For kind "hit", course 4 and slot 1 the key ends in "_hit_lv_4_1". Mode and course come
        // from the manager's current values, so read this before changing them.
        return store().getIntegerForKey(GameManager::modeStr(gm()->PlayMode) + "_" + kind + "_lv_" +
                                        std::to_string(gm()->CrsNum) + "_" + std::to_string(slot));
    }
    bool hasHistory() { return store().hasKey(GameManager::modeStr(gm()->PlayMode) + "_hit_lv_" +
                                              std::to_string(gm()->CrsNum) + "_1"); }
    std::string trainingLogPath() const { return root + "/w/TrainingLog2026_11.plist"; }
    eng::ValueMap trainingLogDay()
    {
        // The battle writes the log during the test, so cached file entries are dropped before
        // reading.
        eng::FileUtils::getInstance().purgeCachedEntries();
        const eng::ValueMap rootMap = eng::FileUtils::getInstance().getValueMapFromFile(trainingLogPath());
        auto it = rootMap.find("Log11_27");
        return it == rootMap.end() ? eng::ValueMap() : it->second.asValueMap();
    }
    static std::string text(const eng::ValueMap& m, const std::string& key)
    {
        auto it = m.find(key);
        return it == m.end() ? std::string() : it->second.asString();
    }
    // True when the music that last started has been stopped.
    bool musicStopped() const
    {
        // The first pass finds the id of the last looping play; 0 means no music was started,
        // which counts as stopped.
        int loopId = 0;
        for (const auto& c : audio->calls())
            if (c.op == eng::RecordingAudioBackend::Op::Play && c.loop)
                loopId = c.id;
        if (loopId == 0)
            return true;
        bool stopped = false;
        for (const auto& c : audio->calls()) {
            // A later start under the same id cancels an earlier stop, so the last matching call
            // decides.
            if (c.op == eng::RecordingAudioBackend::Op::Play && c.id == loopId)
                stopped = false;
            if ((c.op == eng::RecordingAudioBackend::Op::Stop && c.id == loopId) ||
                c.op == eng::RecordingAudioBackend::Op::StopAll)
                stopped = true;
        }
        return stopped;
    }
    int played(const std::string& file) const
    {
        int n = 0;
        for (const std::string& f : audio->playedFiles())
            n += f == file;
        return n;
    }

    std::string root;
    std::vector<std::string> savedRoots;
    // Keeps the layer alive after its scene is gone, so its counters can still be read on the
    // result screen.
    eng::RefPtr<TaisenGame> layer;
    eng::RecordingAudioBackend* audio = nullptr;
    std::vector<std::string> shellCalls;
    testsupport::FakeClock* clock = nullptr;
    std::vector<std::string> errors;
    std::optional<testsupport::TempFolder> temp;
    std::optional<testsupport::LogCapture> capture;
    std::vector<Route> routes;
    Player player = Player::Idle;
    float delay = 0.5f;
    double chance = 0.5;
    float elapsed = 0.f;
    // Value of elapsed when the current wait began; negative while the gloves are not ready.
    float readySince = -1.f;
    int taps = 0;
    std::vector<int> steps; // each step the battle entered, in order
    int count(int step) const
    {
        int n = 0;
        for (int s : steps)
            n += s == step;
        return n;
    }
    // The one end step (180, 190, 200, 210) the match passed, or 0.
    int endStep() const
    {
        // Returns -1 when more than one end step was recorded: 190 followed by 210 gives -1, so a
        // match that ends twice fails a comparison with any real end step.
        int e = 0;
        for (int s : steps)
            if (s >= 180 && s <= 210)
                e = e ? -1 : s;
        return e;
    }
};

} // namespace taisentest
