/*
 * Checks frame animations from file to screen state: a sheet of six cells is written and loaded
 * into the sprite frame cache, frame names become an Animation, and an Animate plays it on a
 * sprite. Some tests step the Animate by hand and one lets the Director drive it; the frame the
 * sprite shows tells how far it has come. Others check who keeps animations and frames alive once
 * the shared caches let go of them.
 */
#include "RenderFixture.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/director/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/render/Animate.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"

#include <string>
#include <vector>

using namespace eng;

namespace {

// 1/60 has no exact float value, so sums of these steps only come close to times such as 0.1 s.
constexpr float kFrame = 1.f / 60.f;

// Frames "Neko10000".."Neko10005", each a 10 x 10 cell of one sheet, plus an
// image file "Boxer0006.png" of another size.
class AnimationTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Six cells of 10 pixels fill the width of 60: frame 3 starts at x = 30.
        rendertest::writeSolidPng(path("Neko1.png"), 60, 10, {255, 255, 255, 255});
        std::vector<rendertest::FrameRect> frames;
        for (int i = 0; i < 6; ++i)
            frames.push_back({"Neko1000" + std::to_string(i), 10 * i, 0, 10, 10});
        rendertest::writeText(path("Neko1.plist"), rendertest::sheetXml("Neko1.png", frames));
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("Neko1.plist"));
        rendertest::writeSolidPng(path("Boxer0006.png"), 12, 34, {0, 0, 0, 255});
        // Made last, because the frame is looked up by name in the cache. It starts on 5, so the
        // first timed case can see that starting an animation changes the frame.
        sprite = Sprite::createWithSpriteFrameName("Neko10005");
    }

    // The sheet frame number the sprite shows, or -1.
    int shown() const
    {
        for (int i = 0; i < 6; ++i)
            if (sprite->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("Neko1000" + std::to_string(i))))
                return i;
        // Reached when the sprite shows something other than the six cells, such as the separate
        // image file.
        return -1;
    }

    // Runs `a` for `seconds` in 1/60 s frames; returns the frames it took to finish (-1: not done).
    int run(Animate* a, float seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest count, so 10 s gives 600 steps even if
        // the product falls slightly short.
        for (int f = 1; f <= int(seconds * 60.f + 0.5f); ++f) {
            a->step(kFrame);
            if (a->isDone())
                return f;
        }
        return -1;
    }

    // The sprite has no parent until a test adds it to a scene, so the fixture holds it.
    RefPtr<Sprite> sprite;
};

// The caller must hand the result to an owner, such as an Animate, the store or a RefPtr, before
// the pool is next drained.
Animation* nekoAnimation(std::vector<int> frames, float delay, int loops)
{
    std::vector<std::string> names;
    for (int f : frames)
        names.push_back("Neko1000" + std::to_string(f));
    return Animation::createWithFrameNames(names, delay, loops);
}

TEST_F(AnimationTest, PlaysFramesOnTimeAndEndsOnTheLast)
{
    struct Case {
        std::vector<int> frames;
        float delay;
        int loops;
        int doneAtFrame; // 1/60 s frames
        int shownAt0_15; // frame shown 0.15 s in
    };
    const Case cases[] = {
        {{0, 1, 1, 2}, 0.1f, 1, 24, 1},     // a punch: 0.4 s
        {{3, 4}, 0.2f, 1, 24, 3},
        {{0, 1, 2, 3}, 0.05f, 2, 24, 3},    // two loops: 0.4 s, ends on 3
    };
    for (const Case& c : cases) {
        RefPtr<Animate> a = Animate::create(nekoAnimation(c.frames, c.delay, c.loops));
        EXPECT_FLOAT_EQ(a->getDuration(), float(c.frames.size()) * c.delay * float(c.loops));
        a->startWithTarget(sprite.get());
        EXPECT_EQ(shown(), c.frames.front());
        // Nine steps make 0.15 s. In the first case that is halfway through the second frame; in
        // the third it is exactly where the fourth frame starts, so rounding must not leave frame
        // 2 showing.
        for (int f = 0; f < 9; ++f)
            a->step(kFrame);
        EXPECT_EQ(shown(), c.shownAt0_15);
        const int done = run(a.get(), 1.f);
        // run() counts from its own first step, so the nine steps already taken are added: 15 + 9
        // = 24, or 0.4 s. Its -1 for not done would give 8 and fail.
        EXPECT_EQ(done + 9, c.doneAtFrame);
        EXPECT_EQ(shown(), c.frames.back()) << "the last frame stays shown";
        EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    }
}

TEST_F(AnimationTest, ForeverKeepsLooping)
{
    RefPtr<Animate> a = Animate::create(nekoAnimation({4, 5}, 0.1f, Animation::kForever));
    a->startWithTarget(sprite.get());
    // 10 s are 50 loops of 0.2 s.
    EXPECT_EQ(run(a.get(), 10.f), -1);
    a->step(0.1f);
    // After so many steps the position may lie next to a frame change, so the test does not fix
    // which frame shows; one more delay of 0.1 s must bring the other.
    const int first = shown();
    a->step(0.1f);
    EXPECT_NE(shown(), first);
    EXPECT_FALSE(a->isDone());
}

TEST_F(AnimationTest, FrameNamesFallBackToImageFilesAndKeepTimingWhenMissing)
{
    Animation* anim = Animation::createWithFrameNames({"Neko10000", "Boxer0006.png", "Nothing.png"}, 0.1f);
    ASSERT_EQ(anim->getFrames().size(), 3u);
    EXPECT_EQ(anim->getFrames()[1]->getOriginalSize(), Size(12, 34));
    // The missing picture still takes up its slot, so the total remains 3 x 0.1 s.
    EXPECT_TRUE(anim->getFrames()[2]->isEmpty());
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);

    RefPtr<Animate> a = Animate::create(anim);
    a->startWithTarget(sprite.get());
    // 0.15 s is the middle of the second slot, which holds the 12 x 34 image file.
    a->step(0.15f);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 34)) << "an animation frame takes its own size";
}

TEST_F(AnimationTest, RunOnASpriteInTheSceneOutlivesTheStore)
{
    // A mood of two loops registered, played, and the store emptied meanwhile.
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    scene->addChild(sprite.get());
    AnimationCache::getInstance().addAnimation(nekoAnimation({0, 1, 2, 3}, 0.25f, 2), "neko_ani_hanasu");
    Action* a = sprite->runAction(Animate::create(AnimationCache::getInstance().getAnimation("neko_ani_hanasu")));
    a->setTag(101);
    // From here on the running action has to keep the animation alive, since the store is gone
    // before the first step.
    AnimationCache::destroyInstance();
    int frames = 0;
    // A finished action is no longer found by its tag, which ends the loop; the limit of 600
    // frames, 10 s, stops a run that never finishes.
    while (sprite->getActionByTag(101) && frames < 600) {
        director.step(kFrame);
        ++frames;
    }
    // Run during one frame, first stepped in the next: 2 s is 120 frames after that.
    EXPECT_NEAR(frames, 121, 1);
    EXPECT_EQ(shown(), 3);
    director.reset();
}

TEST_F(AnimationTest, StoreReplacesByNameAndCanBeDestroyed)
{
    AnimationCache& store = AnimationCache::getInstance();
    RefPtr<Animation> first = nekoAnimation({0}, 0.1f, 1);
    RefPtr<Animation> second = nekoAnimation({1}, 0.1f, 1);
    store.addAnimation(first.get(), "rival_punchL_kao");
    store.addAnimation(second.get(), "rival_punchL_kao");
    EXPECT_EQ(store.getAnimation("rival_punchL_kao"), second.get());
    EXPECT_EQ(store.getAnimationCount(), 1u);
    EXPECT_EQ(store.getAnimation("neko_ani_hanasu"), nullptr);

    // The pool is emptied first so that its references do not add to the count checked below.
    AutoreleasePool::current().drain();
    AnimationCache::destroyInstance();
    // Asking for the instance after its destruction gives a new store with nothing in it.
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("rival_punchL_kao"), nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u) << "the store let go of its animations";
}

TEST_F(AnimationTest, AnimationsKeepTheirFramesThroughAFrameCacheRelease)
{
    RefPtr<Animation> anim = nekoAnimation({2, 3}, 0.1f, 1);
    // Leftover pool references could make a frame look used, so they go before the release.
    AutoreleasePool::current().drain();
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    // anim holds frames 2 and 3, so they survive; nothing holds frame 1, so the cache drops it.
    EXPECT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName("Neko10002"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("Neko10001"), nullptr);
}

} // namespace
