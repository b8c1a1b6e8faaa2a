// One reset brings the whole engine back to a fresh start: what a test leaves
// behind (a running scene, listeners, caches, sound, settings, lookups, a fake
// clock and the report-once lists) is gone, and nothing crashes on the way.
#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/EngineReset.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/engine/render/RenderFixture.hpp"
#include "tests/support/FakeClock.hpp"

#include <gtest/gtest.h>

namespace {

using namespace eng;

class Leaving : public Layer {
public:
    explicit Leaving(bool* exited) : exited_(exited) {}
    void onExit() override
    {
        *exited_ = true;
        Layer::onExit();
    }

private:
    bool* exited_;
};

class EngineResetTest : public rendertest::RenderTest {
protected:
    void TearDown() override
    {
        resetEngine();
        RenderTest::TearDown();
    }
};

TEST_F(EngineResetTest, EverythingATestLeavesBehindIsGone)
{
    // A test's leftovers: a running scene with a listener, pictures and frames,
    // a sound, a stored setting, a fake clock, and names reported missing.
    bool exited = false;
    Scene* scene = Scene::create();
    auto* layer = new Leaving(&exited);
    layer->init();
    layer->autorelease();
    scene->addChild(layer);
    Director::getInstance().runWithScene(scene);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, layer);
    rendertest::writeSolidPng(path("A.png"), 4, 4, {1, 2, 3, 255});
    rendertest::writeText(path("A.plist"), rendertest::sheetXml("A.png", {{"A0", 0, 0, 2, 2}}));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("A.plist"));
    layer->addChild(Sprite::createWithSpriteFrameName("A0"));
    layer->addChild(Sprite::createWithSpriteFrameName("Nowhere"));
    layer->addChild(Sprite::create("Nothing.png"));
    RecordingAudioBackend& audio = RecordingAudioBackend::install();
    EXPECT_EQ(&audio, AudioEngine::getBackend());
    EXPECT_EQ(AudioEngine::play2d("a.mp3"), 1);
    SettingsStore::resetForTests(path("settings.plist"));
    SettingsStore::getInstance().setIntegerForKey("k", 5);
    testsupport::FakeClock::install(5.0);
    Director::getInstance().step(1.f / 60.f);

    resetEngine();

    EXPECT_TRUE(exited) << "the running scene ended";
    EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
    EXPECT_EQ(EventDispatcher::getInstance().listenerCount(), 0u);
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
    EXPECT_EQ(AudioEngine::getBackend(), nullptr);
    EXPECT_EQ(AudioEngine::play2d("a.mp3"), 1) << "sound ids start again";
    EXPECT_TRUE(FileUtils::getInstance().getResourceRoots().empty());
    EXPECT_NE(SettingsStore::getInstance().getFilePath(), path("settings.plist"));
    EXPECT_GT(Clock::now(), 1e9) << "the system clock is back";
    EXPECT_DOUBLE_EQ(Director::getInstance().getTotalTime(), 0.0);

    // Names reported once are reported again after the reset.
    FileUtils::getInstance().setResourceRoots({dir_});
    logged_.clear();
    Sprite::createWithSpriteFrameName("Nowhere");
    Sprite::create("Nothing.png");
    EXPECT_EQ(loggedCount("Nowhere"), 1);
    EXPECT_EQ(loggedCount("Nothing.png"), 1);
}

} // namespace
