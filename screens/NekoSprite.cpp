/*
 * Builds an animated cat sprite whose moods are named animations in the shared animation cache.
 * initWithImage loads the sheet, shows the first frame and registers the moods; after that the
 * mood methods only pass a name to anime, which swaps the running action. A mood asked for before
 * the registration finds nothing in the cache unless another cat has already filled it.
 */
#include "screens/NekoSprite.hpp"

#include "engine/base/InitAutoreleased.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/Animate.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/SpriteFrameCache.hpp"

#include <initializer_list>
#include <new>
#include <string>
#include <vector>

namespace {
// Pads the number to four digits after "Neko1": 12 gives "Neko10012". It may have at most four
// characters, since the unsigned zero count would wrap below zero.
std::string frameName(int digits)
{
    const std::string d = std::to_string(digits);
    return "Neko1" + std::string(4 - d.size(), '0') + d;
}

void registerMood(const char* name, std::initializer_list<int> frames, float delay, int loops)
{
    std::vector<std::string> names;
    for (int f : frames)
        names.push_back(frameName(f));
    eng::AnimationCache::getInstance().addAnimation(eng::Animation::createWithFrameNames(names, delay, loops), name);
}
} // namespace

NekoSprite* NekoSprite::create() { return eng::initAutoreleased(new (std::nothrow) NekoSprite()); }

NekoSprite::~NekoSprite()
{
    removeAllChildrenWithCleanup(true);
}

void NekoSprite::onExit() { eng::Sprite::onExit(); }

bool NekoSprite::init() { return eng::Sprite::init(); }

// The argument is ignored and the kind is set to 1. The sheet is loaded first because the first
// frame is looked up by name.
NekoSprite* NekoSprite::initWithImage(int)
{
    NekoKind = 1;
    // A missing sheet is logged by the frame store; the moods then show nothing.
    (void)eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Neko1.plist");
    (void)initWithSpriteFrameName(frameName(0));
    setAnime();
    return this;
}

// The names here must match those used by the mood methods. A pair such as {15, 15} repeats one
// frame, so the picture holds still.
void NekoSprite::setAnime()
{
    constexpr int forever = eng::Animation::kForever;
    registerMood("neko_ani_seisi", {0, 1, 2}, 0.3f, forever);
    registerMood("neko_ani_hanasu", {3, 4, 5, 6, 3}, 0.2f, 2);
    registerMood("neko_ani_aoru", {7, 8, 9, 10}, 0.2f, forever);
    registerMood("neko_ani_aoru2", {8, 10, 8, 10, 8, 10, 7}, 0.2f, forever);
    registerMood("neko_ani_aoru3", {7, 9}, 0.2f, forever);
    registerMood("neko_ani_aoru4", {10, 9, 7, 8}, 0.2f, forever);
    registerMood("neko_ani_aoru5", {8, 10, 7, 9}, 0.2f, forever);
    registerMood("neko_ani_warau", {12, 13}, 0.1f, forever);
    registerMood("neko_ani_gakkusi", {15, 15}, 0.3f, forever);
    registerMood("neko_ani_gakkusi2", {16, 16}, 0.3f, forever);
    registerMood("neko_ani_gakkusi3", {17, 17}, 0.3f, forever);
    registerMood("neko_ani_bikkuri", {18, 19}, 0.1f, 2);
}

// The old mood stops before the lookup, so a null or unknown name leaves the cat without a mood.
// The tag limits the stop to the mood action.
void NekoSprite::anime(const char* name)
{
    stopActionByTag(kActionMood);
    eng::Animation* a = name ? eng::AnimationCache::getInstance().getAnimation(name) : nullptr;
    if (!a)
        return;
    eng::Animate* act = eng::Animate::create(a);
    act->setTag(kActionMood);
    runAction(act);
}

// The divisor must equal the table length: a draw of 12 gives index 2, "neko_ani_aoru3". A new
// variant also needs registering in setAnime.
void NekoSprite::neko_ani_aoru()
{
    static const char* const kVariants[] = {"neko_ani_aoru", "neko_ani_aoru2", "neko_ani_aoru3", "neko_ani_aoru4",
                                            "neko_ani_aoru5"};
    anime(kVariants[eng::RandomSource::draw() % 5u]);
}

void NekoSprite::neko_ani_gakkusi()
{
    static const char* const kVariants[] = {"neko_ani_gakkusi", "neko_ani_gakkusi2", "neko_ani_gakkusi3"};
    anime(kVariants[eng::RandomSource::draw() % 3u]);
}
