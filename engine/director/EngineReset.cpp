/*
 * Returns the engine's shared state to its starting point by calling the reset function of one
 * service after another in a fixed order. The pool is drained between the groups, so objects
 * released by one step are let go before the next step empties what they may use.
 */
#include "engine/director/EngineReset.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Node.hpp"
#include "engine/text/BMFont.hpp"
#include "engine/text/FontCache.hpp"

namespace eng {

namespace {

// The limit of 8 rounds ends the loop even if releases keep refilling the pool.
void drainPool()
{
    // Releasing objects may hand more to the pool; a few rounds empty it.
    for (int i = 0; i < 8 && AutoreleasePool::current().size() > 0; ++i)
        AutoreleasePool::current().drain();
}

} // namespace

void resetEngine()
{
    Director::getInstance().reset();
    EventDispatcher::getInstance().removeAllEventListeners();
    drainPool();

    AnimationCache::destroyInstance();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    drainPool();
    TextureCache::getInstance().removeAllTextures();
    TextureCache::getInstance().forgetReportedMissing();
    FontCache::getInstance().purge();
    BMFont::purgeCache();
    drainPool();

    AudioEngine::reset();
    SettingsStore::reset();
    FileUtils::getInstance().reset();
    Device::resetCurrentLanguage();
    Device::resetTargetPlatform();
    // The director's default clock, restored above, reads eng::Clock at each call, so it follows
    // this change without another reset.
    Clock::set(nullptr);
    RandomSource::set(nullptr);

    Node::resetOrderOfArrival();
    Sprite::forgetReportedFrames();
}

} // namespace eng
